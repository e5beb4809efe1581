/*
 * Gives the application a per-installation push token and a registration flow that reports back to
 * the application delegate. The token is 32 random bytes, read from a file in the data folder or
 * created and written there on first use. Registration runs asynchronously and sets a process-wide
 * flag on success; the chosen alert kinds live in the same static state. deliver() hands a payload
 * to QpApplication under a temporary application state.
 */
#include "QpPushService.h"
#include "QpClock.h"
#include "QpDataFile.h"
#include "QpPaths.h"
#include <QFile>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {
constexpr int kTokenLength = 32;

struct PushState {
    int types = QpPushService::TypeNone;
    bool registered = false;
};
PushState& pushState() {
    static PushState s;
    return s;
}

QByteArray readToken(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Reading one byte beyond the length exposes a file that is too long, so only a file of
    // exactly 32 bytes counts as a token.
    const QByteArray token = file.read(kTokenLength + 1);
    return token.size() == kTokenLength ? token : QByteArray();
}

}

const QString QpPushService::kLaunchOptionsRemoteNotificationKey = u"remoteNotification"_s;

QString QpPushService::tokenFilePath() { return QpPaths::data() + u"/push-device-token"_s; }

QByteArray QpPushService::deviceToken() {
    const QString path = tokenFilePath();
    QByteArray token = readToken(path);
    if (!token.isEmpty()) return token;
    // 32 bytes fill eight 32-bit words from the system random generator.
    quint32 words[kTokenLength / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(words);
    token = QByteArray(reinterpret_cast<const char*>(words), kTokenLength);
    // A token that could not be written is not returned, so the next call does not hand out a
    // different token from the one in the file.
    return QpDataFile::write(path, token) ? token : QByteArray();
}

void QpPushService::registerForRemoteNotifications() {
    QpDispatch::async(nullptr, [] {
        QpApplicationDelegate* delegate = QpApplication::delegate();
        const QByteArray token = deviceToken();
        if (token.isEmpty()) {
            if (delegate) delegate->didFailToRegisterForRemoteNotifications(u"no device token"_s);
            return;
        }
        // Only success sets the flag; a later failure leaves it as it was.
        pushState().registered = true;
        if (delegate) delegate->didRegisterForRemoteNotifications(token);
    });
}

void QpPushService::registerUserNotificationSettings(int types) {
    // Bits outside the three known kinds are dropped, so 0xF is stored as 7.
    pushState().types = types & (TypeBadge | TypeSound | TypeAlert);
}

void QpPushService::registerForRemoteNotificationTypes(int types) {
    registerUserNotificationSettings(types);
    registerForRemoteNotifications();
}

int QpPushService::enabledTypes() { return pushState().types; }

bool QpPushService::isRegisteredForRemoteNotifications() { return pushState().registered; }

void QpPushService::deliver(const QVariantMap& payload, QpApplication::State appState) {
    const QpApplication::State before = QpApplication::applicationState();
    QpApplication::setApplicationState(appState);
    QpApplication::deliverRemoteNotification(payload);
    // The earlier state comes back whatever the delivery did to it.
    QpApplication::setApplicationState(before);
}

QVariantMap QpPushService::launchOptions(const QVariantMap& payload) {
    return {{kLaunchOptionsRemoteNotificationKey, payload}};
}
