// A charity project in detail. status is yes while donations are accepted. `desc` reads the key
// "description".
#pragma once

#include "QpModelBase.h"

class QpModelCharityDetailItem : public QpModelDerived<QpModelCharityDetailItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber publicWelfareId;
    QpText name;
    QpText desc;
    QpNumber targetAmount;
    QpNumber totalAmount;
    QpNumber totalUsers;
    QpNumber merchantId;
    QpText merchantName;
    QpText logo;
    QpText detailUrl;
    QpText protocolUrl;
    bool status = false;
};
