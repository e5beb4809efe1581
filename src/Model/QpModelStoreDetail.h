// The answer of the store detail: the store, its quick-payment limit, share link and flags.
#pragma once

#include "QpModelPkgBase.h"
#include "QpModelStoreItem.h"

class QpModelStoreDetail : public QpModelDerived<QpModelStoreDetail, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelStoreItem> store;
    quint64 storeCount = 0;
    bool display = false;
    QpText quickpasslimit;
    QpText shareLink;
    bool favorited = false;
};
