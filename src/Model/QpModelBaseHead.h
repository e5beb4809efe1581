// The head of every answer: the outcome status and the server's message, version, identifier and times.
// commonErrorHasHandled is a local flag: NO when mapped, set by the common status hook.
#pragma once

#include "QpModelBase.h"

class QpModelBaseHead : public QpModelDerived<QpModelBaseHead, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber status;
    QpText exception;
    QpText version;
    QpText id;
    QpNumber beginTime;
    QpNumber endTime;
    bool commonErrorHasHandled = false;
};
