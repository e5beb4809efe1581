// The answer of the company-card list (usable or unusable ones): one page of cards.
#pragma once

#include "QpModelCompanyVoucherItem.h"
#include "QpModelPkgBase.h"

class QpModelCompanyVoucherList : public QpModelDerived<QpModelCompanyVoucherList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    QpModelList<QpModelCompanyVoucherItem> list;
};
