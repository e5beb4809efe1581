// The invoice options of a proposed order. receiptType ("个人" or "公司"), receiptContent and receiptTitle
// are not mapped: the confirmation screen keeps the user's invoice choice in them.
#pragma once

#include "QpModelPkgBase.h"
#include "QpModelReceiptItem.h"

class QpModelReceipt : public QpModelDerived<QpModelReceipt, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpModelReceiptItem> receiptContentList;
    QpModelList<QpModelReceiptItem> receiptTypeList;
    QpText receiptType;
    QpText receiptContent;
    QpText receiptTitle;
};
