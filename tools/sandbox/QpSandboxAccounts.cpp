#include "QpSandboxAccounts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

bool QpSandboxAccounts::load(const QString& file, QString* error) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    QJsonParseError parseError;
    const QJsonObject table = QJsonDocument::fromJson(f.readAll(), &parseError).object();
    m_accounts.clear();
    for (const QJsonValue& value : table.value(QStringLiteral("accounts")).toArray()) {
        const QJsonObject entry = value.toObject();
        m_accounts.append({int(m_accounts.size()), entry.value(QStringLiteral("userName")).toString(),
                           entry.value(QStringLiteral("password")).toString(), entry.value(QStringLiteral("variant")).toString()});
    }
    if (m_accounts.isEmpty()) {
        *error = QStringLiteral("%1 lists no account: %2").arg(file, parseError.errorString());
        return false;
    }
    m_code = table.value(QStringLiteral("code")).toString();
    m_rejection = table.value(QStringLiteral("rejection")).toObject();
    m_codeRejection = table.value(QStringLiteral("codeRejection")).toObject();
    return true;
}

std::optional<QpSandboxAccounts::Account> QpSandboxAccounts::signIn(const QString& userName, const QString& password) const {
    const std::optional<Account> account = find(userName);
    if (account && !password.isEmpty() && account->password.compare(password, Qt::CaseInsensitive) == 0)
        return account;
    return std::nullopt;
}

std::optional<QpSandboxAccounts::Account> QpSandboxAccounts::find(const QString& userName) const {
    for (const Account& account : m_accounts)
        if (!userName.isEmpty() && account.userName == userName)
            return account;
    return std::nullopt;
}

std::optional<QpSandboxAccounts::Account> QpSandboxAccounts::byId(int id) const {
    for (const Account& account : m_accounts)
        if (account.id == id)
            return account;
    return std::nullopt;
}

QpSandboxAccounts::Account* QpSandboxAccounts::entry(const QString& userName) {
    for (Account& account : m_accounts)
        if (!userName.isEmpty() && account.userName == userName)
            return &account;
    return nullptr;
}

bool QpSandboxAccounts::setPassword(const QString& userName, const QString& password) {
    Account* account = entry(userName);
    if (!account || password.isEmpty())
        return false;
    account->password = password;
    return true;
}

std::optional<QpSandboxAccounts::Account> QpSandboxAccounts::add(const QString& userName, const QString& password,
                                                                 const QString& variant) {
    if (userName.isEmpty() || password.isEmpty() || entry(userName))
        return std::nullopt;
    m_accounts.append({m_accounts.last().id + 1, userName, password, variant});
    return m_accounts.last();
}

bool QpSandboxAccounts::changePhone(const QString& userName, const QString& newUserName) {
    Account* account = entry(userName);
    if (!account || newUserName.isEmpty() || (newUserName != userName && entry(newUserName)))
        return false;
    account->userName = newUserName;
    return true;
}

bool QpSandboxAccounts::isCode(const QJsonValue& code) const {
    return !m_code.isEmpty() && QpSandboxAnswers::valueText(code) == m_code;
}

QpSandboxReply QpSandboxAccounts::signInRefusal(const QString& path) const {
    return QpSandboxAnswers::refusal(path, m_rejection.value(QStringLiteral("status")).toInt(301),
                                     m_rejection.value(QStringLiteral("exception")).toString());
}

QpSandboxReply QpSandboxAccounts::codeRefusal(const QString& path) const {
    return QpSandboxAnswers::refusal(path, m_codeRejection.value(QStringLiteral("status")).toInt(301),
                                     m_codeRejection.value(QStringLiteral("exception")).toString());
}
