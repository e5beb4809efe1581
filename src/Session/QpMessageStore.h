#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "QpModelList.h"
#include "QpModelPushMessage.h"
#include "QpModelRef.h"

// The message list of the signed-in user: the pull from the server after the newest stored message,
// the local message database and the unread count.
class QpMessageStore {
public:
    // The pushes posted to the screens: "message" carries a QpModelPushMessage, "order" a
    // QpModelPushNotification, each as a QpModelRef<QpModelObject> under "pushContent" of the user info.
    static const QString kPushContentKey;       // "pushContent"
    static const QString kMessageNotification;  // "message"
    static const QString kOrderNotification;    // "order"
    using QpPushMessages = QList<QpModelRef<QpModelPushMessage>>;

    // Pulls the messages after the current user's newest stored one; the completion gets the list (absent
    // after a transport error) and is not called when the status hook handled the answer.
    static void getMessagesFromServer(std::function<void(const QpModelList<QpModelPushMessage>&)> completion);
    static void saveMessageToDB(const QpModelList<QpModelPushMessage>& messages);
    // The stored, not deleted messages of the current user and those to everybody.
    static QpPushMessages getMessageFromDB();
    // Calls the block at once with the stored messages; with update, pulls, stores, and calls it again.
    static void getMessagesFromDBUpdate(bool update, std::function<void(const QpPushMessages&)> block);
    // The current user's unread count, also given to the block; with update, the block gets the count
    // again after a pull.
    static int getUnreadMessageNumUpdate(bool update, std::function<void(int)> block);
};
