// The answer of account activation: the user and the employee record.
#pragma once

#include "QpModelEmployee.h"
#include "QpModelPkgBase.h"
#include "QpModelUser.h"

class QpModelActivateUser : public QpModelDerived<QpModelActivateUser, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelEmployee> employee;
    QpModelRef<QpModelUser> user;
};
