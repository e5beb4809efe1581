#pragma once
#include <QByteArray>
#include <QVariant>

// Property lists (XML or binary) as Qt values: dictionaries become QVariantMap, arrays QVariantList,
// strings QString, integers qint64, reals double, booleans bool, data
// QByteArray. Anything unreadable gives an invalid QVariant.
class QpPropertyList {
public:
    static QVariant fromData(const QByteArray& data);
    // A bundled resource such as ("setting", "plist"); invalid when missing or unreadable.
    static QVariant fromResource(const QString& name, const QString& type);
};
