// The answer of the identity list: the employee records the user can switch to.
#pragma once

#include "QpModelPkgBase.h"
#include "QpmodelIdentity.h"

class QpModelIdentityList : public QpModelDerived<QpModelIdentityList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    qint64 count = 0;
    QpModelList<QpmodelIdentity> list;
};
