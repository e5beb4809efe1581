/*
 * Builds a profile update. Fields::of takes the editable fields from a user, body makes the JSON
 * request from the user plus the edited fields, and applied returns the user with the edited
 * fields written in. Nickname and birthday come from the user unchanged. The strings pass through
 * QpSafeString, while gender and idType are passed as they are.
 */
#include "QpProfileUpdate.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

namespace QpProfileUpdate {

Fields Fields::of(const QpModelUser& user) {
    Fields fields;
    fields.email = QpSafeString(user.email.toString());
    fields.fullName = QpSafeString(user.fullName.toString());
    fields.gender = user.gender;
    fields.idType = user.idType;
    fields.idNum = QpSafeString(user.idNum.toString());
    fields.headPhotoUrl = QpSafeString(user.headPhotoUrl.toString());
    fields.headPhotoId = QpSafeString(user.headPhotoId.toString());
    return fields;
}

QJsonObject body(const QpModelUser& user, const Fields& fields) {
    return {
        {u"nickName"_s, QpSafeString(user.nickName.toString())},
        {u"email"_s, QpSafeString(fields.email)},
        {u"fullName"_s, QpSafeString(fields.fullName)},
        {u"gender"_s, fields.gender},
        {u"birthday"_s, QpSafeString(user.birthday.toString())},
        {u"idType"_s, fields.idType},
        {u"idNum"_s, QpSafeString(fields.idNum)},
        {u"headPhotoUrl"_s, fields.headPhotoUrl.isNull() ? u""_s : fields.headPhotoUrl},
        {u"headPhotoId"_s, fields.headPhotoId.isNull() ? u""_s : fields.headPhotoId},
    };
}

QpModelRef<QpModelUser> applied(const QpModelRef<QpModelUser>& user, const Fields& fields) {
    // With no user there is nothing to edit, and the empty reference comes back as given.
    if (!user.has()) return user;
    QpModelRef<QpModelUser> edited = user;
    QpModelUser& record = edited.edit();
    // Only email, name, gender, id type and id number are written back here; the photo fields stay
    // as they were.
    record.email = QpText(QpSafeString(fields.email));
    record.fullName = QpText(QpSafeString(fields.fullName));
    record.gender = fields.gender;
    record.idType = fields.idType;
    record.idNum = QpText(QpSafeString(fields.idNum));
    return edited;
}

}  // namespace QpProfileUpdate
