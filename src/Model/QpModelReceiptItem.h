// One invoice option offered with a proposed order; name is its text.
#pragma once

#include "QpModelPkgBase.h"

class QpModelReceiptItem : public QpModelDerived<QpModelReceiptItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText name;
    QpNumber code;
    QpText receiptType;
    QpText receiptContent;
    QpText receiptTitle;
};
