// A banner entry of the charity home: its picture and the project a tap opens.
#pragma once

#include "QpModelBase.h"

class QpModelCharityAdItem : public QpModelDerived<QpModelCharityAdItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber publicWelfareId;
    QpText logo;
};
