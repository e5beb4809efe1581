// An entry of the home page's function menu; code names the function it opens (such as "M10").
#pragma once

#include "QpModelPkgBase.h"

class QpModelHomeFuncItem : public QpModelDerived<QpModelHomeFuncItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText name;
    QpNumber type;
    QpText code;
    QpText icon;
    QpNumber sequenceNumber;
    QpText url;
};
