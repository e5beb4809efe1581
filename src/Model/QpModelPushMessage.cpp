/*
 * Declares the table of a message-centre message. Seventeen rows use their own name as the key.
 * messageId, messageType, expireTime and ctimeLong are numbers, the four is* flags are booleans,
 * and the rest are texts.
 */
#include "QpModelPushMessage.h"

const QpModelClass& QpModelPushMessage::staticModelClass() {
    // The three B64 rows are built without .base64Text(), so their conversion stays None and no
    // Base64 conversion is applied to them. isExpend is made with qpUnlisted, so it has no key
    // path and is the one row left out of the key-path table.
    static const QpModelClass cls = QpModelClass::declare<QpModelPushMessage>(
        "QpModelPushMessage", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelPushMessage::messageId>("messageId"),
            qpProperty<&QpModelPushMessage::messageType>("messageType"),
            qpProperty<&QpModelPushMessage::messageTitle>("messageTitle"),
            qpProperty<&QpModelPushMessage::messageTitleB64>("messageTitleB64"),
            qpProperty<&QpModelPushMessage::messageContentB64>("messageContentB64"),
            qpProperty<&QpModelPushMessage::messagePic>("messagePic"),
            qpProperty<&QpModelPushMessage::messageDataB64>("messageDataB64"),
            qpProperty<&QpModelPushMessage::messageSenderId>("messageSenderId"),
            qpProperty<&QpModelPushMessage::messageSenderName>("messageSenderName"),
            qpProperty<&QpModelPushMessage::ctime>("ctime"),
            qpProperty<&QpModelPushMessage::userId>("userId"),
            qpProperty<&QpModelPushMessage::expireTime>("expireTime"),
            qpProperty<&QpModelPushMessage::ctimeLong>("ctimeLong"),
            qpProperty<&QpModelPushMessage::isRead>("isRead"),
            qpProperty<&QpModelPushMessage::isPull>("isPull"),
            qpProperty<&QpModelPushMessage::isHandle>("isHandle"),
            qpProperty<&QpModelPushMessage::isDelete>("isDelete"),
            qpUnlisted<&QpModelPushMessage::isExpend>("isExpend"),
        });
    return cls;
}
