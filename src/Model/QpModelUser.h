// The signed-in account. gender: 2 male, 3 female; idType: 0 not given, 1 identity card, 2 passport.
#pragma once

#include "QpModelPkgBase.h"

class QpModelUser : public QpModelDerived<QpModelUser, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber userId;
    QpText userName;
    QpText phoneNo;
    QpText nickName;
    QpText email;
    QpText fullName;
    qint64 gender = 0;
    QpText birthday;
    qint64 idType = 0;
    QpText idNum;
    QpText headPhotoUrl;
    QpText headPhotoId;
    bool activeFlag = false;

    // The display texts of the gender and of the identity document, in the current language.
    QString getStringGendar() const;
    QString getStringId() const;
};
