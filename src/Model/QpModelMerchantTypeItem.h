// One merchant type (category) offered as a filter.
#pragma once

#include "QpModelBase.h"

class QpModelMerchantTypeItem : public QpModelDerived<QpModelMerchantTypeItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber merchantTypeId;
    QpNumber parentId;
    QpText name;
    QpText code;
    bool isHomePageDisplay = false;
    QpText icon;
};
