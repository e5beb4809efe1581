// A charity project in a list; in the user's own donations also what and when the user gave.
// `desc` reads the key "description".
#pragma once

#include "QpAmount.h"

#include "QpModelBase.h"

class QpModelCharityListItem : public QpModelDerived<QpModelCharityListItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber publicWelfareId;
    QpText name;
    QpText desc;
    QpAmount totalAmount;
    QpNumber totalUsers;
    QpNumber merchantId;
    QpText merchantName;
    QpText icon;
    QpAmount amount;
    QpText donationTime;
};
