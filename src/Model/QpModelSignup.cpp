/*
 * Declares the sign-up answer's class once with Extended key paths; token and the list
 * similarEmployees are read from under "body".
 */
#include "QpModelSignup.h"

const QpModelClass& QpModelSignup::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelSignup>(
        "QpModelSignup", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelSignup::token>("token", "body.token"),
            qpProperty<&QpModelSignup::similarEmployees>("similarEmployees", "body.similarEmployees"),
        });
    return cls;
}
