/*
 * Declares the account's class and turns its coded gender and identity-document type into display
 * texts, each passed through QpUtility::NSlocalizedStingKey.
 */
#include "QpModelUser.h"

#include "QpUtility.h"

using namespace Qt::StringLiterals;

// The key paths are Extended, yet every property is declared by member name alone, with no "body"
// prefix.
const QpModelClass& QpModelUser::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelUser>(
        "QpModelUser", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelUser::userId>("userId"),
            qpProperty<&QpModelUser::userName>("userName"),
            qpProperty<&QpModelUser::phoneNo>("phoneNo"),
            qpProperty<&QpModelUser::nickName>("nickName"),
            qpProperty<&QpModelUser::email>("email"),
            qpProperty<&QpModelUser::fullName>("fullName"),
            qpProperty<&QpModelUser::gender>("gender"),
            qpProperty<&QpModelUser::birthday>("birthday"),
            qpProperty<&QpModelUser::idType>("idType"),
            qpProperty<&QpModelUser::idNum>("idNum"),
            qpProperty<&QpModelUser::headPhotoUrl>("headPhotoUrl"),
            qpProperty<&QpModelUser::headPhotoId>("headPhotoId"),
            qpProperty<&QpModelUser::activeFlag>("activeFlag"),
        });
    return cls;
}

QString QpModelUser::getStringGendar() const {
    // Any value other than 2 or 3, including the default 0, gives the unknown text.
    switch (gender) {
    case 3:
        return QpUtility::NSlocalizedStingKey(u"女"_s);
    case 2:
        return QpUtility::NSlocalizedStingKey(u"男"_s);
    default:
        return QpUtility::NSlocalizedStingKey(u"未知"_s);
    }
}

QString QpModelUser::getStringId() const {
    QString kind;
    // An idType outside 0 to 2 returns the unknown text at once, never followed by idNum; idType 0
    // with a number still gives the unknown text followed by the number.
    switch (idType) {
    case 0:
        kind = QpUtility::NSlocalizedStingKey(u"未知"_s);
        break;
    case 1:
        kind = QpUtility::NSlocalizedStingKey(u"身份证"_s);
        break;
    case 2:
        kind = QpUtility::NSlocalizedStingKey(u"护照"_s);
        break;
    default:
        return QpUtility::NSlocalizedStingKey(u"未知"_s);
    }
    // Without a document number the kind stands alone.
    if (idNum.isAbsent())
        return kind;
    // For idType 2 and idNum "E123", this gives the passport text, a space, then E123.
    return u"%1 %2"_s.arg(kind, idNum.toString());
}
