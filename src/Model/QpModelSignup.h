// The answer of sign-up: the new account's token and the employee records that may belong to it.
#pragma once

#include "QpModelPkgBase.h"
#include "QpmodelIdentity.h"

class QpModelSignup : public QpModelDerived<QpModelSignup, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText token;
    QpModelList<QpmodelIdentity> similarEmployees;
};
