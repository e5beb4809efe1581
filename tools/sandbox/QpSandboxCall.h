// One posted call to a remembered path: the request, the answer envelope read from the fixture
// (which the handler changes), the account's fixtures and remembered state, and a refusal when the
// server would refuse the call.
#pragma once

#include "QpSandboxAnswers.h"
#include "QpSandboxFixtures.h"

#include <QJsonObject>
#include <QString>

class QpSandboxAccounts;
struct QpSandboxUserData;

class QpSandboxCall {
public:
    QpSandboxCall(const QString& path, const QJsonObject& head, const QJsonObject& body, const QpSandboxFixtures& fixtures,
                  QpSandboxUserData& data, const QpSandboxAccounts& accounts, qint64& serial);

    const QString path;
    const QJsonObject head;
    const QJsonObject body;
    QJsonObject envelope;          // the answer, read from the fixture and changed by the handler
    const QpSandboxFixtures fixtures;
    QpSandboxUserData& data;       // what is remembered for the caller's account or guest session
    const QpSandboxAccounts& accounts;

    // Sets a value of the answer at a key path ("body.orderId").
    void answer(const QString& keyPath, const QJsonValue& value);
    // Order and trade numbers: the date and a running number of this run, never handed out twice.
    QString newId();
    // Answers the call with head status and exception and an empty body instead; nothing else changes.
    void refuse(const QString& exception, int status = 301);
    bool refused() const { return m_refused; }
    const QpSandboxReply& refusal() const { return m_refusal; }

private:
    qint64& m_serial;
    bool m_refused = false;
    QpSandboxReply m_refusal;
};
