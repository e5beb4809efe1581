// The answer of the user-information call: the user and the current employee record.
#pragma once

#include "QpModelEmployee.h"
#include "QpModelPkgBase.h"
#include "QpModelUser.h"

class QpModelGetUserInfo : public QpModelDerived<QpModelGetUserInfo, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelEmployee> employee;
    QpModelRef<QpModelUser> user;
};
