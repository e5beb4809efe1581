#pragma once
#include "QpApplication.h"
#include <QByteArray>
#include <QString>
#include <QVariantMap>

// Remote notifications: registration with the push service, the device token, and delivery of a
// payload to the application's delegate. Here the token is made once per installation and kept in
// the data folder; payloads come from tests or the sandbox through deliver().
class QpPushService {
public:
    // Kinds of alert a push may bring.
    enum Type { TypeNone = 0, TypeBadge = 1 << 0, TypeSound = 1 << 1, TypeAlert = 1 << 2 };

    // The launch options' entry of a push that started the application (its payload).
    static const QString kLaunchOptionsRemoteNotificationKey;   // "remoteNotification"

    // Asks for the device token. The answer comes on a later turn of the main loop: the delegate's
    // didRegisterForRemoteNotifications with the token, or didFailToRegisterForRemoteNotifications.
    static void registerForRemoteNotifications();
    // The kinds of alert the user is asked to allow.
    static void registerUserNotificationSettings(int types);
    // The older form: the kinds of alert and the registration in one call.
    static void registerForRemoteNotificationTypes(int types);
    static int enabledTypes();
    static bool isRegisteredForRemoteNotifications();

    // This installation's token: 32 random bytes, made on first use and kept in the data folder;
    // empty when it can be neither read nor written.
    static QByteArray deviceToken();
    static QString tokenFilePath();

    // Hands a payload to the delegate as the platform does, with the application in `state` while
    // it arrives; the state before is restored afterwards.
    static void deliver(const QVariantMap& payload, QpApplication::State state);
    // The launch options of an application started from a push.
    static QVariantMap launchOptions(const QVariantMap& payload);
};
