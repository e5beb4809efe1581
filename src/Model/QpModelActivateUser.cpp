/*
 * Declares the activation answer with an Extended table whose two rows read the employee and user
 * records from paths under body.
 */
#include "QpModelActivateUser.h"

const QpModelClass& QpModelActivateUser::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelActivateUser>(
        "QpModelActivateUser", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelActivateUser::employee>("employee", "body.employee"),
            qpProperty<&QpModelActivateUser::user>("user", "body.user"),
        });
    return cls;
}
