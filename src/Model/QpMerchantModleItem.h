// One entry of the merchant lists: the merchant, sent under "merchantBean".
#pragma once

#include "QpMerchantModle.h"
#include "QpModelPkgBase.h"

class QpMerchantModleItem : public QpModelDerived<QpMerchantModleItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpMerchantModle> merchant;
};
