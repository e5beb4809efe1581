// The launch sequence and the life-cycle hooks of the application delegate.
#include "AppDelegate.h"
#include "QpApplication.h"
#include "QpLog.h"
#include "QpMapManager.h"
#include "QpMapService.h"
#include "QpNetworking.h"
#include "QpUserDefaults.h"

bool AppDelegate::didFinishLaunching(const QVariantMap& launchOptions) {
    QpLog::initLogSetting();
    QpNetworking::instance();
    QpNetworking::setStatusHook(this);
    QpMapService::instance();   // starts the map package and takes a first fix
    // Pushes: register, then handle the one that started the application, if any.
    initPush();
    lanchingNotificationProcess(launchOptions);
    // The application always starts in Chinese: the setting is stored before the tables load.
    QpUserDefaults::standard().setObject(QString::number(1), kLanguageTypeKey);
    initLanguage();
    QpApplication::setApplicationIconBadgeNumber(0);
    return true;
}

// The map package pauses while the application is not in the foreground.
void AppDelegate::willResignActive() { QpMapManager::willBackGround(); }

void AppDelegate::didBecomeActive() { QpMapManager::didForeGround(); }
