// The favourite merchants, stores and products of one account: listed, added and removed, and
// shown as the favourite flag of a merchant's, store's or product's page.
#pragma once

#include <QJsonArray>
#include <QString>

class QpSandboxCall;
class QpSandboxFixtures;
class QpSandboxPaths;

class QpSandboxFavourites {
public:
    static void addPaths(QpSandboxPaths& paths);
    void seed(const QpSandboxFixtures& fixtures);

    int merchantCount() const { return int(m_merchants.size()); }
    int storeCount() const { return int(m_stores.size()); }
    int productCount() const { return int(m_products.size()); }

    void list(QpSandboxCall& call);
    // Adds catalogue entries (`merchantId`, `storeId`, `productIds`); the answer carries `result`
    // and, when nothing could be added, `message`.
    void add(QpSandboxCall& call);
    // Removes entries (`merchantIds`, `storeIds`, `productIds`: a number or comma-separated text).
    void remove(QpSandboxCall& call);
    void storeInfo(QpSandboxCall& call);
    void merchantInfo(QpSandboxCall& call);
    void productInfo(QpSandboxCall& call);

private:
    QJsonArray& listOf(const QString& path);

    QJsonArray m_merchants, m_stores, m_products;
};
