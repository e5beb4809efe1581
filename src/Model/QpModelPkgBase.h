// An answer with its head; the base of the answer models, which give their body fields as "body." key
// paths on top of {head <- "head"} (QpModelKeyPaths::Extended). Used directly for answers that carry
// nothing but the head. Item models that derive from it have an empty head.
#pragma once

#include "QpModelBase.h"
#include "QpModelBaseHead.h"

#include <QHash>

class QpModelPkgBase : public QpModelDerived<QpModelPkgBase, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelBaseHead> head;

    // {head <- "head"}.
    static QHash<QString, QString> JSONKeyPathsByPropertyKeyBase();
    // The base table with the given entries added (an entry replaces one of the same property key).
    static QHash<QString, QString> ExtendJSONKeyPathsByPropertyKey(const QHash<QString, QString>& entries);
};
