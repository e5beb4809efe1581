#include "QpSandboxStore.h"

#include "QpSandboxJson.h"

using namespace Qt::StringLiterals;
using namespace QpSandboxJson;

QpSandboxStore::QpSandboxStore(const QpSandboxAnswers& answers, QpSandboxAccounts& accounts)
    : m_answers(answers), m_accounts(accounts) {
    QpSandboxProfile::addPaths(m_paths);
    QpSandboxFavourites::addPaths(m_paths);
    QpSandboxCart::addPaths(m_paths);
    QpSandboxAddresses::addPaths(m_paths);
    QpSandboxOrders::addPaths(m_paths);
    QpSandboxPayments::addPaths(m_paths);
    QpSandboxGiftCards::addPaths(m_paths);
    m_paths.add(u"report/getSummaryReport.do"_s, &QpSandboxStore::summary);
    m_paths.add(u"userInfo/changePassword.do"_s, [this](QpSandboxCall& call) { changePassword(call); });
    m_paths.add(u"userInfo/changePhoneNo.do"_s, [this](QpSandboxCall& call) { changePhone(call); });
}

QpSandboxReply QpSandboxStore::answer(const QString& path, const QJsonObject& head, const QJsonObject& body,
                                      const QString& baseUrl) {
    // Every path that checks a verification code accepts the sandbox's code and refuses any other.
    const QJsonObject rule = m_answers.rule(path);
    const QString codeKey = rule.value(u"code"_s).toString();
    if (!codeKey.isEmpty() && !m_accounts.isCode(body.value(codeKey)))
        return m_accounts.codeRefusal(path);
    if (rule.value(u"account"_s).toBool())
        return signin(path, head, body, baseUrl);
    if (path == u"app/interface/user/signup.do"_s)
        return signup(path, head, body, baseUrl);
    if (path == u"app/interface/user/activateUser.do"_s)
        return activateUser(path, head, body, baseUrl);
    if (path == u"app/interface/user/resetPassword.do"_s)
        return resetPassword(path, head, body, baseUrl);

    // A token of a signed-in account names the account's data; any other token (a guest's, or one the
    // sandbox has never handed out) gets data of its own, seeded like the first account's.
    const QString token = text(head.value(u"token"_s));
    const QString key = m_tokenOwners.value(token, u"token:"_s + token);
    const QpSandboxPaths::Handler handler = m_paths.handler(path);
    if (!handler) {
        const auto owner = m_data.find(key);
        return m_answers.answer(path, body, baseUrl, owner == m_data.end() ? m_accounts.first().variant : owner->second.variant,
                                head);
    }
    QpSandboxUserData& data = dataOf(key, -1, m_accounts.first().variant, baseUrl);
    QpSandboxCall call(path, head, body, QpSandboxFixtures(m_answers, baseUrl, data.variant), data, m_accounts, m_serial);
    QpSandboxReply failure;
    call.envelope = m_answers.fixture(path, body, baseUrl, data.variant, &failure, head);
    if (call.envelope.isEmpty())
        return failure;
    handler(call);
    return call.refused() ? call.refusal() : m_answers.finish(path, call.envelope, body);
}

QpSandboxUserData& QpSandboxStore::dataOf(const QString& key, int accountId, const QString& variant, const QString& baseUrl) {
    auto it = m_data.find(key);
    if (it != m_data.end())
        return it->second;
    QpSandboxUserData& data = m_data[key];
    data.variant = variant;
    data.accountId = accountId;
    const QpSandboxFixtures fixtures(m_answers, baseUrl, variant);
    data.profile.seed(fixtures);
    data.favourites.seed(fixtures);
    data.cart.seed(fixtures);
    data.addresses.seed(fixtures);
    data.orders.seed(fixtures);
    data.payments.seed(fixtures);
    return data;
}

// The user name and password must match an account of the table; every sign-in of an account shares
// its data, and the answer's token names it from then on.
QpSandboxReply QpSandboxStore::signin(const QString& path, const QJsonObject& head, const QJsonObject& body,
                                      const QString& baseUrl) {
    const std::optional<QpSandboxAccounts::Account> account =
        m_accounts.signIn(text(body.value(u"userName"_s)), text(body.value(u"password"_s)));
    if (!account)
        return m_accounts.signInRefusal(path);
    const QString key = u"account:%1"_s.arg(account->id);
    QpSandboxUserData& data = dataOf(key, account->id, account->variant, baseUrl);
    QpSandboxCall call(path, head, body, QpSandboxFixtures(m_answers, baseUrl, data.variant), data, m_accounts, m_serial);
    data.profile.signin(call);
    if (call.envelope.isEmpty())
        return {};
    m_tokenOwners.insert(text(valueAt(call.envelope, u"body.token"_s)), key);
    return m_answers.finish(path, call.envelope, body);
}

// A number without an account gets a session token of its own, which names the sign-up until it is
// activated; the employee records proposed are the fixture's. A number with an account is refused.
QpSandboxReply QpSandboxStore::signup(const QString& path, const QJsonObject& head, const QJsonObject& body,
                                      const QString& baseUrl) {
    const QString number = text(body.value(u"phoneNo"_s));
    if (number.isEmpty() || m_accounts.find(number))
        return QpSandboxAnswers::refusal(path, 301, u"该手机号已注册"_s);
    QpSandboxReply failure;
    QJsonObject envelope = m_answers.fixture(path, body, baseUrl, m_accounts.first().variant, &failure, head);
    if (envelope.isEmpty())
        return failure;
    const QString token = u"signup-%1-%2"_s.arg(number).arg(++m_serial);
    m_signups.insert(token, number);
    QpSandboxAnswers::setValueAt(envelope, u"body.token"_s, token);
    return m_answers.finish(path, envelope, body);
}

// The sign-up of the session's token becomes an account of the table with the password's digest, so the
// number signs in from now on; the session's token names the account's data. The user answered carries
// the number and the name sent. Without an employee record the account sees the member's data.
QpSandboxReply QpSandboxStore::activateUser(const QString& path, const QJsonObject& head, const QJsonObject& body,
                                            const QString& baseUrl) {
    const QString token = text(head.value(u"token"_s));
    const QString number = text(body.value(u"phoneNo"_s));
    if (number.isEmpty() || m_signups.value(token) != number)
        return QpSandboxAnswers::refusal(path, 301, u"请先注册"_s);
    const qint64 employeeId = valueAt(body, u"employeeId"_s).toInteger();
    const QString variant = employeeId != 0 ? m_accounts.first().variant : u"member"_s;
    const std::optional<QpSandboxAccounts::Account> account =
        m_accounts.add(number, text(body.value(u"password"_s)), variant);
    if (!account)
        return QpSandboxAnswers::refusal(path, 301, u"该手机号已注册"_s);
    m_signups.remove(token);
    const QString key = u"account:%1"_s.arg(account->id);
    m_tokenOwners.insert(token, key);
    QpSandboxUserData& data = dataOf(key, account->id, variant, baseUrl);
    QpSandboxCall call(path, head, QJsonObject{{u"fullName"_s, text(body.value(u"userFullName"_s))}},
                       QpSandboxFixtures(m_answers, baseUrl, variant), data, m_accounts, m_serial);
    data.profile.userUpdate(call);
    QpSandboxReply failure;
    call.envelope = m_answers.fixture(path, body, baseUrl, variant, &failure, head);
    if (call.envelope.isEmpty())
        return failure;
    QJsonObject answer = call.envelope.value(u"body"_s).toObject();
    answer.insert(u"user"_s, data.profile.user(call));
    const QJsonValue employee =
        call.fixtures.value(u"user/signin.do"_s, u"body.employee"_s, {{u"employeeId"_s, double(employeeId)}});
    if (employeeId != 0 && employee.isObject())
        answer.insert(u"employee"_s, employee);
    else
        answer.remove(u"employee"_s);
    call.envelope.insert(u"body"_s, answer);
    return m_answers.finish(path, call.envelope, body);
}

// The account of the number takes the new password's digest; an unknown number is refused.
QpSandboxReply QpSandboxStore::resetPassword(const QString& path, const QJsonObject& head, const QJsonObject& body,
                                             const QString& baseUrl) {
    if (!m_accounts.setPassword(text(body.value(u"userName"_s)), text(body.value(u"newPassword"_s))))
        return QpSandboxAnswers::refusal(path, 301, u"该手机号未注册"_s);
    return m_answers.answer(path, body, baseUrl, m_accounts.first().variant, head);
}

// The signed-in account's password becomes the new digest when the old one is its current one; the
// next sign-in needs the new password.
void QpSandboxStore::changePassword(QpSandboxCall& call) {
    const std::optional<QpSandboxAccounts::Account> account = m_accounts.byId(call.data.accountId);
    const QString old = text(call.body.value(u"oldPassword"_s));
    const QString fresh = text(call.body.value(u"password"_s));
    if (!account || old.compare(account->password, Qt::CaseInsensitive) != 0) {
        call.refuse(u"原密码错误"_s);
        return;
    }
    if (!m_accounts.setPassword(account->userName, fresh.toUpper()))
        call.refuse(u"新密码不能为空"_s);
}

// The signed-in account moves to the new number (its password and data stay); a guest session has no
// account to move.
void QpSandboxStore::changePhone(QpSandboxCall& call) {
    const std::optional<QpSandboxAccounts::Account> account = m_accounts.byId(call.data.accountId);
    if (!account)
        return;
    if (!m_accounts.changePhone(account->userName, text(call.body.value(u"newPhoneNo"_s))))
        call.refuse(u"该手机号码已被使用"_s);
}

// The counts of the profile page follow the favourites, the cart and the orders.
void QpSandboxStore::summary(QpSandboxCall& call) {
    const QpSandboxUserData& data = call.data;
    call.answer(u"body.favoriteSummary.favoriteMerchantCount"_s, data.favourites.merchantCount());
    call.answer(u"body.favoriteSummary.favoriteStoreCount"_s, data.favourites.storeCount());
    call.answer(u"body.favoriteSummary.favoriteProductCount"_s, data.favourites.productCount());
    call.answer(u"body.shoppingCartSummary.itemCount"_s, data.cart.lineCount());
    call.answer(u"body.orderSummary.waitPayOrderCount"_s, data.orders.countWithStatus(QpSandboxOrders::AwaitingPayment));
    call.answer(u"body.orderSummary.waitReceivOnlineOrderCount"_s, data.orders.countWithStatus(QpSandboxOrders::AwaitingReceipt));
}
