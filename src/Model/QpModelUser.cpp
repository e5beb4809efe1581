#include "QpModelUser.h"

#include "QpUtility.h"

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
    switch (gender) {
    case 3:
        return QpUtility::NSlocalizedStingKey(QStringLiteral("女"));
    case 2:
        return QpUtility::NSlocalizedStingKey(QStringLiteral("男"));
    default:
        return QpUtility::NSlocalizedStingKey(QStringLiteral("未知"));
    }
}

QString QpModelUser::getStringId() const {
    QString kind;
    switch (idType) {
    case 0:
        kind = QpUtility::NSlocalizedStingKey(QStringLiteral("未知"));
        break;
    case 1:
        kind = QpUtility::NSlocalizedStingKey(QStringLiteral("身份证"));
        break;
    case 2:
        kind = QpUtility::NSlocalizedStingKey(QStringLiteral("护照"));
        break;
    default:
        return QpUtility::NSlocalizedStingKey(QStringLiteral("未知"));
    }
    // Without a document number the kind stands alone.
    if (idNum.isAbsent())
        return kind;
    return QStringLiteral("%1 %2").arg(kind, idNum.toString());
}
