// The answer of the store lists by type or by merchant: one page under "body.stores".
#pragma once

#include "QpModelPkgBase.h"
#include "QpModelStore.h"

class QpModelStoreList : public QpModelDerived<QpModelStoreList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    QpModelList<QpModelStore> list;
};
