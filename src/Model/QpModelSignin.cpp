/*
 * Declares the sign-in answer's class once with Extended key paths; token, employee and user are
 * each read from under "body".
 */
#include "QpModelSignin.h"

const QpModelClass& QpModelSignin::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelSignin>(
        "QpModelSignin", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelSignin::token>("token", "body.token"),
            qpProperty<&QpModelSignin::employee>("employee", "body.employee"),
            qpProperty<&QpModelSignin::user>("user", "body.user"),
        });
    return cls;
}
