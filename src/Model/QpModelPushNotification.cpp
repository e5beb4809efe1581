/*
 * Declares the table of a push notification, using QpModelKeyPaths::Inherited. Every one of its
 * twelve rows is made with qpUnlisted, so none of them adds a key path of its own.
 */
#include "QpModelPushNotification.h"

const QpModelClass& QpModelPushNotification::staticModelClass() {
    // orderStatus, linkCode, bindType and orderType are qint64 members, so their rows have the
    // integer kind and point at the scalar itself. The other eight rows are texts, messageId
    // included, unlike the numeric messageId of the message-centre model.
    static const QpModelClass cls = QpModelClass::declare<QpModelPushNotification>(
        "QpModelPushNotification", QpModelKeyPaths::Inherited,
        {
            qpUnlisted<&QpModelPushNotification::messageTitle>("messageTitle"),
            qpUnlisted<&QpModelPushNotification::messageId>("messageId"),
            qpUnlisted<&QpModelPushNotification::pushType>("pushType"),
            qpUnlisted<&QpModelPushNotification::operate>("operate"),
            qpUnlisted<&QpModelPushNotification::type>("type"),
            qpUnlisted<&QpModelPushNotification::orderId>("orderId"),
            qpUnlisted<&QpModelPushNotification::appUUID>("appUUID"),
            qpUnlisted<&QpModelPushNotification::orderStatus>("orderStatus"),
            qpUnlisted<&QpModelPushNotification::linkCode>("linkCode"),
            qpUnlisted<&QpModelPushNotification::content>("content"),
            qpUnlisted<&QpModelPushNotification::bindType>("bindType"),
            qpUnlisted<&QpModelPushNotification::orderType>("orderType"),
        });
    return cls;
}
