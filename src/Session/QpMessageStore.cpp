#include "QpMessageStore.h"
#include "QpApiMessage.h"
#include "QpModelMessage.h"
#include "QpNetworking.h"
#include "QpPersistence.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

const QString QpMessageStore::kPushContentKey = u"pushContent"_s;
const QString QpMessageStore::kMessageNotification = u"message"_s;
const QString QpMessageStore::kOrderNotification = u"order"_s;

void QpMessageStore::getMessagesFromServer(std::function<void(const QpModelList<QpModelPushMessage>&)> completion) {
    // The pull starts after the newest message of the signed-in user, not of whoever used the device before.
    const qint64 newest = QpPersistence::instance()->getLaskNotificationTimestamp(QpUtility::getUserId());
    const QJsonObject body{{u"ctimeLong"_s, newest}};
    QpNetworking::instance()->POST(QpApiMessage::kGetPushMessageList, body,
                                   [completion](const QpModelRef<QpModelMessage>& answer, const QpError&,
                                                const QpResponse& response) {
                                       if (response.handled() || !completion) return;
                                       // A failed pull hands on an empty list (the answer is absent then).
                                       completion(answer->pushMessageList);
                                   });
}

// The page is stored in one go (one open, one transaction); each message keeps the rule of a single save.
void QpMessageStore::saveMessageToDB(const QpModelList<QpModelPushMessage>& messages) {
    QpPersistence::instance()->savePushNotifications(messages);
}

QpMessageStore::QpPushMessages QpMessageStore::getMessageFromDB() {
    return QpPersistence::instance()->getPushNotifications(QpUtility::getUserId());
}

void QpMessageStore::getMessagesFromDBUpdate(bool update, std::function<void(const QpPushMessages&)> block) {
    if (update) {
        getMessagesFromServer([block](const QpModelList<QpModelPushMessage>& messages) {
            saveMessageToDB(messages);
            if (block) block(getMessageFromDB());
        });
    }
    if (block) block(getMessageFromDB());
}

int QpMessageStore::getUnreadMessageNumUpdate(bool update, std::function<void(int)> block) {
    if (update) {
        getMessagesFromServer([block](const QpModelList<QpModelPushMessage>& messages) {
            saveMessageToDB(messages);
            if (block) block(QpPersistence::instance()->getUnreadNotificationNum(QpUtility::getUserId()));
        });
    }
    const int unread = QpPersistence::instance()->getUnreadNotificationNum(QpUtility::getUserId());
    if (block) block(unread);
    return unread;
}
