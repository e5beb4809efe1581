/*
 * Thin helpers over the answers module's value text and key-path lookup, plus the id parsing and
 * money conversion the handlers share.
 */
#include "QpSandboxJson.h"

#include "QpSandboxAnswers.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace QpSandboxJson {

QString interfacePath(const QString& name) { return u"app/interface/"_s + name; }

QString text(const QJsonValue& value) { return QpSandboxAnswers::valueText(value); }

QJsonValue valueAt(const QJsonValue& root, const QString& keyPath) { return QpSandboxAnswers::valueAt(root, keyPath); }

QStringList ids(const QJsonValue& value) {
    QStringList out;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            out << text(item);
    } else {
        for (const QString& part : text(value).split(QLatin1Char(','), Qt::SkipEmptyParts))
            out << part.trimmed();
    }
    // Blank items are dropped, so "3, ,5" gives 3 and 5, since the middle part trims to empty.
    out.removeAll(QString());
    return out;
}

qint64 cents(const QJsonValue& value) {
    const double yuan = value.isString() ? value.toString().toDouble() : value.toDouble();
    // Rounds to the nearest cent: 19.99 times 100 is slightly under 1999 in floating point, and
    // rounding still gives 1999, where truncating would give 1998.
    return std::llround(yuan * 100.0);
}

double yuan(qint64 cents) { return double(cents) / 100.0; }

QString now() { return QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s); }

QJsonValue number(const QJsonValue& value) {
    bool ok = false;
    const double n = text(value).toDouble(&ok);
    return ok ? QJsonValue(n) : value;
}

int indexOf(const QJsonArray& list, const QString& keyPath, const QString& id) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (text(valueAt(list.at(i), keyPath)) == id)
            return int(i);
    return -1;
}

}  // namespace QpSandboxJson
