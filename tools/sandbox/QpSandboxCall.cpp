/*
 * Carries one posted call through its handler, which edits the answer envelope by key path or
 * marks the call refused, keeping a ready refusal reply in place of that envelope.
 */
#include "QpSandboxCall.h"

#include <QDate>

using namespace Qt::StringLiterals;

QpSandboxCall::QpSandboxCall(const QString& path, const QJsonObject& head, const QJsonObject& body,
                             const QpSandboxFixtures& fixtures, QpSandboxUserData& data, const QpSandboxAccounts& accounts,
                             qint64& serial)
    : path(path), head(head), body(body), fixtures(fixtures), data(data), accounts(accounts), m_serial(serial) {}

void QpSandboxCall::answer(const QString& keyPath, const QJsonValue& value) {
    QpSandboxAnswers::setValueAt(envelope, keyPath, value);
}

QString QpSandboxCall::newId() {
    // The shared serial is raised before use, so the first id of a run is the six date digits
    // followed by 000001.
    return QDate::currentDate().toString(u"yyMMdd"_s) + u"%1"_s.arg(++m_serial, 6, 10, QLatin1Char('0'));
}

void QpSandboxCall::refuse(const QString& exception, int status) {
    m_refused = true;
    m_refusal = QpSandboxAnswers::refusal(path, status, exception);
}
