// The fixtures as one account sees them: its own variant files ("…@member.json") before the shared
// ones, ${base} standing for this server's address. The remembered state is seeded from them, and
// the handlers read the catalogues (products, stores, merchants) through them.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class QpSandboxAnswers;

class QpSandboxFixtures {
public:
    QpSandboxFixtures(const QpSandboxAnswers& answers, const QString& baseUrl, const QString& variant);

    // The fixture envelope of an interface path ("user/signin.do"), its variant chosen by the request
    // body as the server would; empty when there is none.
    QJsonObject read(const QString& name, const QJsonObject& body = {}) const;
    // The value at a key path of that envelope ("body.list").
    QJsonValue value(const QString& name, const QString& keyPath, const QJsonObject& body = {}) const;
    // A merchant's record as its page shows it; empty for an unknown merchant.
    QJsonObject merchant(const QJsonValue& merchantId) const;
    // The merchant a store belongs to, from the store catalogue; empty for an unknown store.
    QString merchantOfStore(const QString& storeId) const;
    // A store's record in the store catalogue; empty for an unknown store.
    QJsonObject store(const QString& storeId) const;

    QString fixturesDir() const;
    const QString& variant() const { return m_variant; }

private:
    const QpSandboxAnswers& m_answers;
    QString m_baseUrl;
    QString m_variant;
};
