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
