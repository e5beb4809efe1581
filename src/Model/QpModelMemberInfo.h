// A member on a member card: the card, the member and the member's number and name.
#pragma once

#include "QpModelBase.h"

class QpModelMemberInfo : public QpModelDerived<QpModelMemberInfo, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber memberCardId;
    QpNumber memberId;
    QpText memberNo;
    QpText memberName;
};
