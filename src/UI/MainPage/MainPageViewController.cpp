#include "MainPageViewController.h"
#include "AppDelegate.h"
#include "QpNavigationController.h"
#include "QpScreenRegistry.h"

QP_REGISTER_NAVIGATION(mainPageNv, "MainPage", MainPageViewController);

MainPageViewController::MainPageViewController() : QpPlaceholderViewController(QStringLiteral("MainPageViewController"), QStringLiteral("首页")) {}

void MainPageViewController::viewDidLoad() {
    QpPlaceholderViewController::viewDidLoad();
    AppDelegate::sharedDelegate()->login(false, false, false);
}
