/*
 * Builds ErrorResponse's model class once, on first call: statusCode reads the key status_code,
 * message its own name.
 */
#include "ErrorResponse.h"

const QpModelClass& ErrorResponse::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<ErrorResponse>(
        "ErrorResponse", QpModelKeyPaths::Own,
        {
            qpProperty<&ErrorResponse::statusCode>("statusCode", "status_code"),
            qpProperty<&ErrorResponse::message>("message"),
        });
    return cls;
}
