// The body of an HTTP error answer.
#pragma once

#include "QpModelClass.h"

class ErrorResponse : public QpModelDerived<ErrorResponse, QpModelObject> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber statusCode;
    QpText message;
};
