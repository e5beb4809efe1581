// A charity project in detail. status is yes while donations are accepted. `desc` reads the key
// "description".
#pragma once

#include "QpAmount.h"

#include "QpModelBase.h"

class QpModelCharityDetailItem : public QpModelDerived<QpModelCharityDetailItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber publicWelfareId;
    QpText name;
    QpText desc;
    QpAmount targetAmount;
    QpAmount totalAmount;
    QpNumber totalUsers;
    QpNumber merchantId;
    QpText merchantName;
    QpText logo;
    QpText detailUrl;
    QpText protocolUrl;
    bool status = false;
};
