// The base of every model of the system except the request parameter objects and ErrorResponse.
// It gives no key-path table: a subclass without one maps every property under its own name.
#pragma once

#include "QpModelClass.h"

class QpModelBase : public QpModelDerived<QpModelBase, QpModelObject> {
public:
    static const QpModelClass& staticModelClass();
};
