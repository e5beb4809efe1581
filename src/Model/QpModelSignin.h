// The answer of sign-in and guest sign-in: the session token, the user and the current employee record.
#pragma once

#include "QpModelEmployee.h"
#include "QpModelPkgBase.h"
#include "QpModelUser.h"

class QpModelSignin : public QpModelDerived<QpModelSignin, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText token;
    QpModelRef<QpModelEmployee> employee;
    QpModelRef<QpModelUser> user;
};
