// The launch sequence and the life-cycle hooks of the application delegate.
#include "AppDelegate.h"
#include "QpApplication.h"
#include "QpLog.h"
#include "QpNetworking.h"
#include "QpUserDefaults.h"

bool AppDelegate::didFinishLaunching(const QVariantMap& launchOptions) {
    QpLog::initLogSetting();
    QpNetworking::instance();
    QpNetworking::setStatusHook(this);
    // Pushes: register, then handle the one that started the application, if any.
    initPush();
    lanchingNotificationProcess(launchOptions);
    // The application always starts in Chinese: the setting is stored before the tables load.
    QpUserDefaults::standard().setObject(QString::number(1), kLanguageTypeKey);
    initLanguage();
    QpApplication::setApplicationIconBadgeNumber(0);
    return true;
}
