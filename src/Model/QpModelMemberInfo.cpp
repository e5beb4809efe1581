/*
 * Declares the mapping table of a member record, whose four properties use JSON keys equal to
 * their names.
 */
#include "QpModelMemberInfo.h"

const QpModelClass& QpModelMemberInfo::staticModelClass() {
    // A function-local static is built once, thread-safely, on the first call.
    static const QpModelClass cls = QpModelClass::declare<QpModelMemberInfo>(
        "QpModelMemberInfo", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelMemberInfo::memberCardId>("memberCardId"),
            qpProperty<&QpModelMemberInfo::memberId>("memberId"),
            qpProperty<&QpModelMemberInfo::memberNo>("memberNo"),
            qpProperty<&QpModelMemberInfo::memberName>("memberName"),
        });
    return cls;
}
