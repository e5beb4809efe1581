// What the sandbox remembers while it runs: per demo account (and per guest token), the changes the
// writing calls make, so that the next reading call shows them. The state of each account is kept
// by domain (profile, favourites, cart, addresses, orders, payments); each remembered path has one
// small handler in its domain that changes the state and shapes the fixture answer from it. Every
// other path is answered from its fixture, as the account sees them. The sign-in reads the account
// table. Nothing is written to disk: a restart forgets.
#pragma once

#include "QpSandboxAccounts.h"
#include "QpSandboxAnswers.h"
#include "QpSandboxPaths.h"
#include "QpSandboxUserData.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

#include <map>

class QpSandboxStore {
public:
    QpSandboxStore(const QpSandboxAnswers& answers, QpSandboxAccounts& accounts);

    // The answer to a posted path; head is the request's head (its "token" names the session).
    QpSandboxReply answer(const QString& path, const QJsonObject& head, const QJsonObject& body, const QString& baseUrl);

    // The paths whose answers come from the remembered state.
    QStringList rememberedPaths() const { return m_paths.paths(); }
    // The account table the sign-in reads; changing it changes what the next sign-in accepts.
    QpSandboxAccounts& accounts() { return m_accounts; }

private:
    QpSandboxUserData& dataOf(const QString& key, int accountId, const QString& variant, const QString& baseUrl);
    QpSandboxReply signin(const QString& path, const QJsonObject& head, const QJsonObject& body, const QString& baseUrl);
    // The account table's writers: a sign-up, its activation and a password reset.
    QpSandboxReply signup(const QString& path, const QJsonObject& head, const QJsonObject& body, const QString& baseUrl);
    QpSandboxReply activateUser(const QString& path, const QJsonObject& head, const QJsonObject& body,
                                const QString& baseUrl);
    QpSandboxReply resetPassword(const QString& path, const QJsonObject& head, const QJsonObject& body,
                                 const QString& baseUrl);
    static void summary(QpSandboxCall& call);
    void changePassword(QpSandboxCall& call);
    void changePhone(QpSandboxCall& call);

    const QpSandboxAnswers& m_answers;
    QpSandboxAccounts& m_accounts;
    QpSandboxPaths m_paths;
    std::map<QString, QpSandboxUserData> m_data;   // "account:<id>" or "token:<token>"
    QHash<QString, QString> m_tokenOwners;         // session token -> key of its account's data
    QHash<QString, QString> m_signups;             // token of a sign-up not yet activated -> its number
    qint64 m_serial = 0;
};
