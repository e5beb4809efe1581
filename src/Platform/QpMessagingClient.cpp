/*
 * Keeps one process-wide state (registered identifier, an installed flag and a log of sent
 * requests) that every static method reads or changes. registerApp must succeed before sendReq or
 * handleOpenURL accept anything. sendReq records the request and queues a URL on the registered
 * identifier, which QpApplication::deliverOpenURL delivers as if opened by the messaging
 * application. handleOpenURL turns the "sendmessage" host into a response for the delegate and any
 * other host into a request.
 */
#include "QpMessagingClient.h"
#include "QpApplication.h"
#include "QpClock.h"

#include <QRegularExpression>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {
struct MessagingState {
    QString appId;
    bool installed = true;
    QList<QpMessagingSendRequest> sent;
};
// Built on first use as a function-local static; reset() overwrites it with a default state rather
// than replacing the object.
MessagingState& messagingState() {
    static MessagingState s;
    return s;
}
const QString kSendMessageHost = u"sendmessage"_s;
}  // namespace

const QString QpMessagingClient::kBundleIdentifier = u"example.messenger.chat"_s;

bool QpMessagingClient::registerApp(const QString& appId) {
    // "ab0123456789abcdef" matches; upper-case hex digits or a third letter fail. A failed call
    // keeps any identifier registered before.
    static const QRegularExpression pattern(u"^[A-Za-z]{2}[0-9a-f]{16}$"_s);
    if (!pattern.match(appId).hasMatch()) return false;
    messagingState().appId = appId;
    return true;
}

QString QpMessagingClient::registeredAppId() { return messagingState().appId; }

bool QpMessagingClient::isInstalled() { return messagingState().installed; }

void QpMessagingClient::setInstalled(bool installed) { messagingState().installed = installed; }

bool QpMessagingClient::handleOpenURL(const QUrl& url, QpMessagingClientDelegate* delegate) {
    // The empty check comes first, so nothing is claimed before registration; the scheme
    // comparison ignores letter case.
    if (messagingState().appId.isEmpty() || url.scheme().compare(messagingState().appId, Qt::CaseInsensitive) != 0) return false;
    const QUrlQuery query(url);
    if (url.host() == kSendMessageHost) {
        QpMessagingResponse response;
        response.type = QpMessagingResponse::Type::SendMessage;
        // A missing or non-numeric errCode reads as 0, which counts as done.
        response.errCode = query.queryItemValue(u"errCode"_s).toInt();
        response.errStr = query.queryItemValue(u"errStr"_s, QUrl::FullyDecoded);
        if (delegate) delegate->onResp(response);
    } else if (delegate) {
        delegate->onReq(QpMessagingRequest{url.host()});
    }
    // The URL is claimed even when no delegate is given.
    return true;
}

bool QpMessagingClient::sendReq(const QpMessagingSendRequest& request) {
    if (!messagingState().installed || messagingState().appId.isEmpty()) return false;
    // Refused requests are never logged, so sentRequests() holds only taken messages.
    messagingState().sent.append(request);
    // The messaging application comes back with its answer on the next turn of the main queue.
    const QUrl answer(messagingState().appId + u"://"_s + kSendMessageHost + u"?errCode=0"_s);
    // The answer is captured by value and opened with kBundleIdentifier as its source on a later
    // turn, never within this call.
    QpDispatch::async(nullptr, [answer] { QpApplication::deliverOpenURL(answer, kBundleIdentifier); });
    return true;
}

QList<QpMessagingSendRequest> QpMessagingClient::sentRequests() { return messagingState().sent; }

void QpMessagingClient::clearSentRequests() { messagingState().sent.clear(); }

void QpMessagingClient::reset() { messagingState() = MessagingState(); }
