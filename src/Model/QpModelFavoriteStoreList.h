// The answer of the favourite stores: a store list whose page lies directly under "body".
#pragma once

#include "QpModelStoreList.h"

class QpModelFavoriteStoreList : public QpModelDerived<QpModelFavoriteStoreList, QpModelStoreList> {
public:
    static const QpModelClass& staticModelClass();
};
