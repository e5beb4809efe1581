/*
 * Holds the demo accounts read from a JSON table, with a verification code and two refusal
 * descriptions from the same table, and answers sign-in, lookup and edit calls against them.
 * load() must succeed before any other call: it fills the list, and add() and first() rely on the
 * list not being empty. Lookups by user name scan the list and never match an empty name; entry()
 * is the writable form of what find() returns as a copy. Ids are list positions at load and the
 * last id plus one on add, and no edit changes them.
 */
#include "QpSandboxAccounts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

bool QpSandboxAccounts::load(const QString& file, QString* error) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = u"cannot read %1"_s.arg(file);
        return false;
    }
    QJsonParseError parseError;
    const QJsonObject table = QJsonDocument::fromJson(f.readAll(), &parseError).object();
    m_accounts.clear();
    for (const QJsonValue& value : table.value(u"accounts"_s).toArray()) {
        const QJsonObject entry = value.toObject();
        // Ids follow list position, so the first listed account gets 0 and the second 1; a missing
        // key becomes an empty string.
        m_accounts.append({int(m_accounts.size()), entry.value(u"userName"_s).toString(),
                           entry.value(u"password"_s).toString(), entry.value(u"variant"_s).toString()});
    }
    // A read that fails to parse also leaves the table empty, so it lands here, and the reason
    // carries the parser's message.
    if (m_accounts.isEmpty()) {
        *error = u"%1 lists no account: %2"_s.arg(file, parseError.errorString());
        return false;
    }
    m_code = table.value(u"code"_s).toString();
    m_rejection = table.value(u"rejection"_s).toObject();
    m_codeRejection = table.value(u"codeRejection"_s).toObject();
    return true;
}

std::optional<QpSandboxAccounts::Account> QpSandboxAccounts::signIn(const QString& userName, const QString& password) const {
    const std::optional<Account> account = find(userName);
    // An empty password never signs in, even against an empty stored one. The digest comparison
    // ignores case, so "ABC1" matches "abc1".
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
    // load() refuses an empty table, so last() has an element. Ids only grow, so the last id plus
    // one is unused.
    m_accounts.append({m_accounts.last().id + 1, userName, password, variant});
    return m_accounts.last();
}

bool QpSandboxAccounts::changePhone(const QString& userName, const QString& newUserName) {
    Account* account = entry(userName);
    // Keeping the same number is allowed; a number already owned by another account is refused.
    if (!account || newUserName.isEmpty() || (newUserName != userName && entry(newUserName)))
        return false;
    account->userName = newUserName;
    return true;
}

bool QpSandboxAccounts::isCode(const QJsonValue& code) const {
    // valueText turns both the JSON number 123456 and the string " 123456 " into "123456", so
    // either form matches. An empty stored code matches nothing.
    return !m_code.isEmpty() && QpSandboxAnswers::valueText(code) == m_code;
}

QpSandboxReply QpSandboxAccounts::signInRefusal(const QString& path) const {
    // The status falls back to 301 when the rejection object carries none.
    return QpSandboxAnswers::refusal(path, m_rejection.value(u"status"_s).toInt(301),
                                     m_rejection.value(u"exception"_s).toString());
}

QpSandboxReply QpSandboxAccounts::codeRefusal(const QString& path) const {
    return QpSandboxAnswers::refusal(path, m_codeRejection.value(u"status"_s).toInt(301),
                                     m_codeRejection.value(u"exception"_s).toString());
}
