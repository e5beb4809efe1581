// A business notification that arrived as a push (an order changed, a card was bound, ...). It has no
// key-path table of its own: only the push handler fills it, from the payload's keys.
#pragma once

#include "QpModelBase.h"

class QpModelPushNotification : public QpModelDerived<QpModelPushNotification, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText messageTitle;
    QpText messageId;
    QpText pushType;
    QpText operate;
    QpText type;
    QpText orderId;
    QpText appUUID;
    qint64 orderStatus = 0;
    qint64 linkCode = 0;
    QpText content;
    qint64 bindType = 0;
    qint64 orderType = 0;
};
