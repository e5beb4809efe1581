// Small helpers the remembered paths share: request values as the client sends them, money kept in
// cents, and entries of a list found by an identifier.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace QpSandboxJson {

// "user/signin.do" -> "app/interface/user/signin.do".
QString interfacePath(const QString& name);
// A request or entry value as text: numbers without a needless fraction.
QString text(const QJsonValue& value);
// The value at a dotted key path; undefined when a step is missing.
QJsonValue valueAt(const QJsonValue& root, const QString& keyPath);
// An identifier list as the client sends it: one number, one text, comma-separated text or an array.
QStringList ids(const QJsonValue& value);
// Money is kept in cents; the server's numbers are yuan with two decimals (halves away from zero).
qint64 cents(const QJsonValue& value);
double yuan(qint64 cents);
// The current time as the server writes it ("2024-06-03 09:00:00").
QString now();
// A number the client may send as a number or as text, kept as a JSON number when it is one.
QJsonValue number(const QJsonValue& value);
// The position of the entry whose value at keyPath is id; -1 when there is none.
int indexOf(const QJsonArray& list, const QString& keyPath, const QString& id);

}  // namespace QpSandboxJson
