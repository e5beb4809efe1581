// An answer whose body is read as a raw dictionary.
#pragma once

#include "QpModelPkgBase.h"

class QpModelCommonPkg : public QpModelDerived<QpModelCommonPkg, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpDictionary body;
};
