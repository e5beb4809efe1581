// The launch sequence and the life-cycle hooks of the application delegate.
#include "AppDelegate.h"
#include "QpApplication.h"
#include "QpDataFile.h"
#include "QpLog.h"
#include "QpMapManager.h"
#include "QpMapService.h"
#include "QpNetworking.h"
#include "QpPaths.h"
#include "QpPaymentClient.h"
#include "QpSession.h"
#include "QpSetting.h"
#include "QpShareView.h"
#include "QpUserDefaults.h"

using namespace Qt::StringLiterals;

bool AppDelegate::didFinishLaunching(const QVariantMap& launchOptions) {
    QpLog::initLogSetting();
    // Writes a killed process cut short leave their new file beside the old one; those of the settings
    // and the keychain can hold secrets the user has since signed out of.
    QpDataFile::removeLeftovers(QpPaths::root(), QpPaths::data());
    // The stored session is settled before the first client takes its token.
    m_session->reconcileStoredSession();
    QpNetworking::instance();
    QpNetworking::setStatusHook(this);
    QpMapService::instance();   // starts the map package and takes a first fix
    // Pushes: register, then handle the one that started the application, if any.
    initPush();
    lanchingNotificationProcess(launchOptions);
    // The application always starts in Chinese: the setting is stored before the tables load.
    QpUserDefaults::standard().setObject(QString::number(1), kLanguageTypeKey);
    initLanguage();
    // Sharing: the messaging application's client, and the one share sheet with this delegate.
    if (!QpMessagingClient::registerApp(messagingAppId())) QpLog::warn(u"messaging client not registered"_s);
    if (!m_shareView) {
        QpShareView* sheet = QpShareView::viewFromNIB();   // shown over the key window, owned by this delegate
        sheet->setDelegate(this);
        connect(this, &QObject::destroyed, sheet, &QObject::deleteLater);
        m_shareView = sheet;
    }
    // The payment provider's cashier has its results signed by the provider's signing service.
    QpPaymentClient::setSigner(
        QpPaymentClient::serviceSigner(QUrl(QpSetting::settingValue(u"payment-provider-sign-url"_s).toString())));
    QpApplication::setApplicationIconBadgeNumber(0);
    return true;
}

// The map package pauses while the application is not in the foreground.
void AppDelegate::willResignActive() { QpMapManager::willBackGround(); }

void AppDelegate::didBecomeActive() { QpMapManager::didForeGround(); }
