// The answer of the message pull: one page of messages, and whether the server holds more.
#pragma once

#include "QpModelPkgBase.h"
#include "QpModelPushMessage.h"

class QpModelMessage : public QpModelDerived<QpModelMessage, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    QpModelList<QpModelPushMessage> pushMessageList;
};
