// The current employee record of the signed-in user: company, organisation and position.
#pragma once

#include "QpModelBase.h"

class QpModelEmployee : public QpModelDerived<QpModelEmployee, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber employeeId;
    QpText email;
    QpText fullName;
    QpText positionName;
    QpText companyName;
    QpText companyFullName;
    QpText orgName;
    QpText orgFullName;
};
