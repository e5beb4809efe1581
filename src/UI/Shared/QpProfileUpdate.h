#pragma once
#include "QpModelRef.h"
#include "QpModelUser.h"

#include <QJsonObject>
#include <QString>

// The one body of the profile update ("updateUserInfo.do") and the write-back of what it sent: the
// personal-information page (avatar), the profile field editor and the buyer form of non-standard
// products all send these nine keys and keep the sent values in the session's user afterwards.
namespace QpProfileUpdate {

// The values a profile update sends; `of` gives the user's own.
struct Fields {
    QString email;
    QString fullName;
    qint64 gender = 0;
    qint64 idType = 0;
    QString idNum;
    QString headPhotoUrl;
    QString headPhotoId;

    // The user's values, each trimmed ("" when missing); both photo keys from the user's record.
    static Fields of(const QpModelUser& user);
};

// The nine keys: `nickName` and `birthday` from the user (trimmed), the others from `fields`
// (texts trimmed, except the two photo keys, sent as given); gender and idType as numbers.
QJsonObject body(const QpModelUser& user, const Fields& fields);

// The user with the sent e-mail, full name, gender and document written in (a new record when the
// user is shared); an absent user stays absent.
QpModelRef<QpModelUser> applied(const QpModelRef<QpModelUser>& user, const Fields& fields);

}  // namespace QpProfileUpdate
