/*
 * Narrows the shared answers to one account's base address and variant, maps short interface names
 * to full paths, and builds the merchant and store lookups on the catalogue fixtures.
 */
#include "QpSandboxFixtures.h"

#include "QpSandboxAnswers.h"
#include "QpSandboxJson.h"

using namespace Qt::StringLiterals;

using namespace QpSandboxJson;

QpSandboxFixtures::QpSandboxFixtures(const QpSandboxAnswers& answers, const QString& baseUrl, const QString& variant)
    : m_answers(answers), m_baseUrl(baseUrl), m_variant(variant) {}

QJsonObject QpSandboxFixtures::read(const QString& name, const QJsonObject& body) const {
    QpSandboxReply failure;
    // The failure reply of the lookup is dropped, so callers see only the envelope, empty when
    // there is no fixture.
    return m_answers.fixture(interfacePath(name), body, m_baseUrl, m_variant, &failure);
}

QJsonValue QpSandboxFixtures::value(const QString& name, const QString& keyPath, const QJsonObject& body) const {
    return valueAt(read(name, body), keyPath);
}

QJsonObject QpSandboxFixtures::merchant(const QJsonValue& merchantId) const {
    // The merchantId is sent as the request body, so the fixture variant is chosen as for that
    // merchant's page.
    const QJsonObject merchant =
        value(u"merchant/getMerchantInfo.do"_s, u"body.merchant"_s, {{u"merchantId"_s, merchantId}})
            .toObject();
    // An unknown merchant gets the default file, which is another merchant's.
    return text(merchant.value(u"merchantId"_s)) == text(merchantId) ? merchant : QJsonObject();
}

QString QpSandboxFixtures::merchantOfStore(const QString& storeId) const {
    return text(store(storeId).value(u"merchantId"_s));
}

QJsonObject QpSandboxFixtures::store(const QString& storeId) const {
    const QJsonArray stores = value(u"store/getStoresByType.do"_s, u"body.stores.list"_s).toArray();
    // Compared as text, so a numeric storeId in the catalogue matches the string passed in.
    const int i = indexOf(stores, u"store.storeId"_s, storeId);
    return i < 0 ? QJsonObject() : valueAt(stores.at(i), u"store"_s).toObject();
}

QString QpSandboxFixtures::fixturesDir() const { return m_answers.fixturesDir(); }
