/*
 * Declares the answer base: head is listed without a path, and the envelope table {head <- "head"}
 * is given separately, which the two static helpers hand to subclasses that build their key-path
 * tables.
 */
#include "QpModelPkgBase.h"

const QpModelClass& QpModelPkgBase::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelPkgBase>(
        "QpModelPkgBase", QpModelKeyPaths::Inherited,
        {
            qpUnlisted<&QpModelPkgBase::head>("head"),
        },
        {
            {"head", "head"},
        });
    return cls;
}

QHash<QString, QString> QpModelPkgBase::JSONKeyPathsByPropertyKeyBase() {
    return staticModelClass().envelopeKeyPathTable();
}

// For example, the entries {total <- "body.total"} give {head <- "head", total <- "body.total"}.
QHash<QString, QString> QpModelPkgBase::ExtendJSONKeyPathsByPropertyKey(const QHash<QString, QString>& entries) {
    return staticModelClass().extendKeyPathTable(entries);
}
