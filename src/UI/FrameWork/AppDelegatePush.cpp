// Remote notifications and the message list: registration and the device token, a payload turned
// into a message or a business notification, what each does in each application state, the
// status-bar banner.
#include "AppDelegate.h"
#include "FrameWorkViewController.h"
#include "QpClock.h"
#include "QpMessageStore.h"
#include "QpModelPushNotification.h"
#include "QpNavigationController.h"
#include "QpNotificationCenter.h"
#include "QpPushService.h"
#include "QpScreenLookup.h"
#include "QpStatusBanner.h"
#include "QpUtility.h"
#include "QpViewController.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kBannerSeconds = 3.0;
// A banner that finds another on screen waits this long, then shows without looking again.
constexpr qint64 kBannerRetryMs = 4000;

// Badge, sound and alert.
constexpr int kAlertTypes = QpPushService::TypeBadge | QpPushService::TypeSound | QpPushService::TypeAlert;

// A payload entry as it was sent; absent when the key is missing or null.
QpValue entry(const QVariantMap& payload, const QString& key) {
    const auto it = payload.constFind(key);
    return it == payload.cend() ? QpValue() : QpValue(QJsonValue::fromVariant(it.value()));
}

// "aps" -> "alert" when it is text; absent otherwise.
QpText alertText(const QVariantMap& payload) {
    const QVariant aps = payload.value(u"aps"_s);
    if (aps.typeId() != QMetaType::QVariantMap && aps.typeId() != QMetaType::QVariantHash) return {};
    const QVariant alert = aps.toMap().value(u"alert"_s);
    return alert.typeId() == QMetaType::QString ? QpText(alert.toString()) : QpText();
}

// The integer value of an entry as a number; absent when the entry is.
QpNumber integerNumber(const QpValue& value) { return value.has() ? QpNumber(value.toLongLong()) : QpNumber(); }

// A message when "pushType" is missing or holds nothing but blanks; a business notification otherwise.
QpModelRef<QpModelBase> pushModelFromPayload(const QVariantMap& payload) {
    const QString pushType = entry(payload, u"pushType"_s).toString();
    if (pushType.trimmed().isEmpty()) {
        QpModelRef<QpModelPushMessage> message;
        QpModelPushMessage& m = message.edit();
        m.messageTitle = alertText(payload);
        m.messageId = integerNumber(entry(payload, u"messageId"_s));
        m.messageType = integerNumber(entry(payload, u"messageType"_s));
        m.userId = QpText(entry(payload, u"userId"_s));
        m.expireTime = QpNumber(entry(payload, u"expireTime"_s));
        return message;
    }
    QpModelRef<QpModelPushNotification> notification;
    QpModelPushNotification& n = notification.edit();
    n.messageTitle = alertText(payload);
    n.messageId = QpText(entry(payload, u"messageId"_s));
    n.pushType = QpText(entry(payload, u"pushType"_s));
    n.operate = QpText(entry(payload, u"operate"_s));
    n.type = QpText(entry(payload, u"type"_s));
    n.orderId = QpText(entry(payload, u"orderId"_s));
    n.orderStatus = entry(payload, u"orderStatus"_s).toLongLong();
    n.bindType = entry(payload, u"bindType"_s).toLongLong();
    n.orderType = entry(payload, u"orderType"_s).toLongLong();
    return notification;
}
}

// --- Registration ---

void AppDelegate::initPush() {
    const double systemVersion = QpValue(QpUtility::getSystemVersion()).toDouble();
    if (systemVersion >= 8) {
        QpPushService::registerForRemoteNotifications();
        QpPushService::registerUserNotificationSettings(kAlertTypes);
    } else {
        QpPushService::registerForRemoteNotificationTypes(kAlertTypes);
    }
}

void AppDelegate::didRegisterForRemoteNotifications(const QByteArray& deviceToken) {
    setDeviceToken(QpUtility::stringWithHexBytes(deviceToken));
}

void AppDelegate::didFailToRegisterForRemoteNotifications(const QString&) {}

// --- Incoming pushes ---

void AppDelegate::didReceiveRemoteNotification(const QVariantMap& userInfo) {
    // Not active: the user's tap brings the application to the front, or it runs in the background.
    const bool isLaunch = QpApplication::applicationState() != QpApplication::State::Active;
    handlePushNotification(userInfo, isLaunch, false);
}

void AppDelegate::lanchingNotificationProcess(const QVariantMap& launchOptions) {
    const QVariant payload = launchOptions.value(QpPushService::kLaunchOptionsRemoteNotificationKey);
    if (payload.typeId() != QMetaType::QVariantMap && payload.typeId() != QMetaType::QVariantHash) return;
    handlePushNotification(payload.toMap(), true, true);
}

void AppDelegate::handlePushNotification(const QVariantMap& payload, bool isLaunch, bool isAppLaunch) {
    doHandlePushNotification(pushModelFromPayload(payload), isLaunch, isAppLaunch);
}

void AppDelegate::doHandlePushNotification(const QpModelRef<QpModelBase>& model, bool isLaunch, bool isAppLaunch) {
    if (const auto notification = model.as<QpModelPushNotification>()) {
        if (isLaunch) return;
        showStatus(notification->messageTitle.toString());
        notifyControllerToHandle(model, QpMessageStore::kOrderNotification);
        return;
    }
    const auto message = model.as<QpModelPushMessage>();
    if (!message) return;
    if (!isLaunch) {
        showStatus(message->messageTitle.toString());
        notifyControllerToHandle(model, QpMessageStore::kMessageNotification);
        return;
    }
    QpViewController* centre = QpMakeScreen(QpScreens::MessageMain);
    if (!centre) return;
    // A later message push replaces a pending message centre.
    QpViewController* pending = launchController();
    if (pending && pending != centre && !pending->parentWidget()) pending->deleteLater();
    setLaunchController(centre);
    FrameWorkViewController* frame = FrameWorkViewController::sharedInstance();
    QpNavigationController* nav = frame ? frame->getNavigationController() : nullptr;
    if (nav && !isAppLaunch) {
        setLaunchController(nullptr);
        nav->pushViewController(centre, true);
    }
    // Otherwise the next login step pushes it.
}

void AppDelegate::showStatus(const QString& text) {
    if (QpStatusBanner::isVisibleNow()) {
        QpDispatch::after(kBannerRetryMs, this, [text] {
            QpStatusBanner::showWithStatus(text, kBannerSeconds, QpStatusBanner::kStyleWarning);
        });
        return;
    }
    QpStatusBanner::showWithStatus(text, kBannerSeconds, QpStatusBanner::kStyleWarning);
}

void AppDelegate::notifyControllerToHandle(const QpModelRef<QpModelBase>& model, const QString& pushType) {
    const QVariantMap userInfo{{QpMessageStore::kPushContentKey, QVariant::fromValue(QpModelRef<QpModelObject>(model))}};
    QpNotificationCenter::defaultCenter().postNotificationName(pushType, QVariant(), userInfo);
}
