// The delivery addresses of one account, exactly one of them the default, and the postage of a
// delivery region (free within 上海市, 12.00 anywhere else).
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class QpSandboxCall;
class QpSandboxFixtures;
class QpSandboxPaths;

class QpSandboxAddresses {
public:
    static void addPaths(QpSandboxPaths& paths);
    void seed(const QpSandboxFixtures& fixtures);

    // The default address, else the first; empty when there is none.
    QJsonObject defaultAddress() const;
    // An address made of the address fields of a request ("address", "fullName", "regionId", …),
    // its region's full name as another address of the region spells it or as the region table does.
    QJsonObject addressFrom(QJsonObject entry, const QJsonObject& body, const QString& fixturesDir) const;
    static qint64 postageCents(const QString& fixturesDir, const QJsonValue& regionId);

    void list(QpSandboxCall& call);
    void add(QpSandboxCall& call);
    void update(QpSandboxCall& call);
    void remove(QpSandboxCall& call);
    void postage(QpSandboxCall& call);

private:
    // Exactly one default address: the one just made default, else the one that was, else the first.
    void keepOneDefault(int preferred);

    QJsonArray m_addresses;
};
