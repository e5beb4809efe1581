// The answer of the change history of a company card or merchant voucher: one page of changes.
#pragma once

#include "QpModelPkgBase.h"
#include "QpWalletChangeItem.h"

class QpModelWalletChange : public QpModelDerived<QpModelWalletChange, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    QpModelList<QpWalletChangeItem> list;
};
