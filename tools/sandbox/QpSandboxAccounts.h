// The account table: the demo accounts of _sandbox/accounts.json, which the sign-in reads, and the
// operations that change it (a new password, a new account, a new phone number, which is also the
// account's user name). An account keeps its id through every change, so its remembered state
// follows it. The table also holds the verification code every code check accepts and the refusals
// of a wrong sign-in and a wrong code. Kept in memory only: a restart starts from the file again.
#pragma once

#include "QpSandboxAnswers.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

class QpSandboxAccounts {
public:
    struct Account {
        int id = -1;
        QString userName;   // the mobile number
        QString password;   // the MD5 digest the application sends, in hexadecimal
        QString variant;    // fixture variant of the account's own data ("member"); empty for the first account
    };

    // Reads the table; false (with a reason) when it is missing, malformed or lists no account.
    bool load(const QString& file, QString* error);

    // The account of the user name and password (the digest in either case); none when they do not match.
    std::optional<Account> signIn(const QString& userName, const QString& password) const;
    std::optional<Account> find(const QString& userName) const;
    std::optional<Account> byId(int id) const;
    // The first account: guests see its data.
    const Account& first() const { return m_accounts.first(); }

    // A new password for the account of the user name; false for an unknown user name.
    bool setPassword(const QString& userName, const QString& password);
    // A new account; none when the user name is taken or empty.
    std::optional<Account> add(const QString& userName, const QString& password, const QString& variant = {});
    // The account's phone number, and so its user name, becomes newUserName; false for an unknown
    // account or a number another account has.
    bool changePhone(const QString& userName, const QString& newUserName);

    // Whether a code is the verification code.
    bool isCode(const QJsonValue& code) const;
    // The answers to a wrong user name or password and to a wrong code.
    QpSandboxReply signInRefusal(const QString& path) const;
    QpSandboxReply codeRefusal(const QString& path) const;

private:
    Account* entry(const QString& userName);

    QList<Account> m_accounts;
    QString m_code;
    QJsonObject m_rejection, m_codeRejection;
};
