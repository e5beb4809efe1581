/*
 * Registers the region screen in the Login storyboard and gives it a grey page with a localized
 * bar title, set each time it appears; nothing else is built on it.
 */
#include "QpLoginRegisterSelectRegionViewController.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpLoginRegisterSelectRegionViewController, QpStoryboards::Login);

QpLoginRegisterSelectRegionViewController::QpLoginRegisterSelectRegionViewController(QWidget* parent)
    : QpBaseViewController(parent) {
    setObjectName(QpScreens::LoginRegisterSelectRegion.nameString());
}

void QpLoginRegisterSelectRegionViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    // The page stays empty: only the background is filled.
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
}

void QpLoginRegisterSelectRegionViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(QpUtility::NSlocalizedStingKey(u"选择国家和地区"_s)));
}
