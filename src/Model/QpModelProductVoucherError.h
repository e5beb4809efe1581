// Why a product voucher or gift card cannot be used: type 1 or 2 the code is invalid, any other type (or
// none) the query failed; msg is the reason and email the help address shown.
#pragma once

#include "QpModelPkgBase.h"

class QpModelProductVoucherError : public QpModelDerived<QpModelProductVoucherError, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber type;
    QpText msg;
    QpText email;
    QpText name;
};
