// One employee record (identity) the user can switch to or claim.
#pragma once

#include "QpModelBase.h"

class QpmodelIdentity : public QpModelDerived<QpmodelIdentity, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber employeeId;
    QpText fullName;
    QpText positionName;
    QpText orgName;
    QpText orgFullName;
    QpText companyName;
    QpText companyFullName;
};
