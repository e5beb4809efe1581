/*
 * Maps body.employee and body.user onto nested models; a missing or non-object value at either
 * path leaves that reference absent.
 */
#include "QpModelGetUserInfo.h"

const QpModelClass& QpModelGetUserInfo::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelGetUserInfo>(
        "QpModelGetUserInfo", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelGetUserInfo::employee>("employee", "body.employee"),
            qpProperty<&QpModelGetUserInfo::user>("user", "body.user"),
        });
    return cls;
}
