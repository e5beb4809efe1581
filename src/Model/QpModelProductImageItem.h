// A picture of a product's detail page or of a product voucher.
#pragma once

#include "QpModelPkgBase.h"

class QpModelProductImageItem : public QpModelDerived<QpModelProductImageItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText url;
};
