// An advertisement of the home page. advertType says what a tap opens: 1 the web page advertParamB64,
// 2 a product, 4 a merchant, 6 a store (by the id in advertParamB64), 3, 5, 7 the product, merchant or
// store list searched by the "keyword" of the JSON in advertParamB64. The parameter comes in Base64 and
// is held decoded.
#pragma once

#include "QpModelPkgBase.h"

class QpModelHomeAdItem : public QpModelDerived<QpModelHomeAdItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber advertType;
    QpText advertParamB64;
    QpText image;
};
