// A pick-up place where a buyer collects goods. startDate and endDate ("yyyy-MM-dd") bound the dates on
// which goods can be collected. pickUpTime is not mapped: it holds the time the user chose, which the
// order and voucher requests send as pickUpTimeStr.
#pragma once

#include "QpModelPkgBase.h"

class QpModelPickUpItem : public QpModelDerived<QpModelPickUpItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText name;
    QpNumber ID;
    QpText address;
    QpText tel;
    QpText lon;
    QpText lat;
    QpText openTime;
    QpText phoneNums;
    QpText startDate;
    QpText endDate;
    QpText city;
    QpText state;
    QpNumber regionId;
    QpText pickUpTime;
};
