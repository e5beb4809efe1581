#include "QpMessagingClient.h"
#include "QpApplication.h"
#include "QpClock.h"

#include <QRegularExpression>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {
struct State {
    QString appId;
    bool installed = true;
    QList<QpMessagingSendRequest> sent;
};
State& state() {
    static State s;
    return s;
}
const QString kSendMessageHost = u"sendmessage"_s;
}  // namespace

const QString QpMessagingClient::kBundleIdentifier = u"example.messenger.chat"_s;

bool QpMessagingClient::registerApp(const QString& appId) {
    static const QRegularExpression pattern(u"^[A-Za-z]{2}[0-9a-f]{16}$"_s);
    if (!pattern.match(appId).hasMatch()) return false;
    state().appId = appId;
    return true;
}

QString QpMessagingClient::registeredAppId() { return state().appId; }

bool QpMessagingClient::isInstalled() { return state().installed; }

void QpMessagingClient::setInstalled(bool installed) { state().installed = installed; }

bool QpMessagingClient::handleOpenURL(const QUrl& url, QpMessagingClientDelegate* delegate) {
    if (state().appId.isEmpty() || url.scheme().compare(state().appId, Qt::CaseInsensitive) != 0) return false;
    const QUrlQuery query(url);
    if (url.host() == kSendMessageHost) {
        QpMessagingResponse response;
        response.type = QpMessagingResponse::Type::SendMessage;
        response.errCode = query.queryItemValue(u"errCode"_s).toInt();
        response.errStr = query.queryItemValue(u"errStr"_s, QUrl::FullyDecoded);
        if (delegate) delegate->onResp(response);
    } else if (delegate) {
        delegate->onReq(QpMessagingRequest{url.host()});
    }
    return true;
}

bool QpMessagingClient::sendReq(const QpMessagingSendRequest& request) {
    if (!state().installed || state().appId.isEmpty()) return false;
    state().sent.append(request);
    // The messaging application comes back with its answer on the next turn of the main queue.
    const QUrl answer(state().appId + u"://"_s + kSendMessageHost + u"?errCode=0"_s);
    QpDispatch::async(nullptr, [answer] { QpApplication::deliverOpenURL(answer, kBundleIdentifier); });
    return true;
}

QList<QpMessagingSendRequest> QpMessagingClient::sentRequests() { return state().sent; }

void QpMessagingClient::clearSentRequests() { state().sent.clear(); }

void QpMessagingClient::reset() { state() = State(); }
