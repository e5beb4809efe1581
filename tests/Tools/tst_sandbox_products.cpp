// The development sandbox's product catalogue: the list call sorted, filtered and paged as the product
// list asks, the product pages of the catalogue, and the favourite mark and cart an account keeps.
#include "QpApiMerchant.h"
#include "QpApiProduct.h"
#include "QpApiStore.h"
#include "QpApiUser.h"
#include "QpTestSandbox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The product list's ten keys: every filter off, no sort, all entries in one page.
QJsonObject listBody(const QJsonObject& changes = {}) {
    // Parses the default keys from JSON text. A pageSize of 0 with startIdx 0 returns the whole
    // list, which the counting tests rely on.
    QJsonObject b = QJsonDocument::fromJson(R"({"startIdx": 0, "pageSize": 0, "keyword": "", "productCategoryIds": "",
        "merchantId": 0, "orderBy": "", "desc": "", "pickUp": 0, "startMoney": 0, "endMoney": 0})").object();
    // Each entry in changes replaces the default with the same key or adds a new key.
    for (auto it = changes.begin(); it != changes.end(); ++it) b.insert(it.key(), it.value());
    return b;
}

// Uses the member price when it is a number and falls back to the sale price otherwise. For
// example, memberPrice 38 and salePrice 45 give 38; a missing memberPrice gives 45. The sort and
// price-range checks both use this value.
double priceToPay(const QJsonObject& item) {
    const QJsonValue member = item[u"discount"_s][u"memberPrice"_s];
    return member.isDouble() ? member.toDouble() : item[u"product"_s][u"salePrice"_s].toDouble();
}
}  // namespace

// The sandbox starts once in initTestCase and is shared by every slot. A guest session therefore
// keeps its favourites and cart across slots, so favouriteAndCartPerAccount uses a guest name of
// its own.
class TstSandboxProducts : public QObject {
    Q_OBJECT
    QpTestSandbox m_sandbox;

    // hasMore is optional. When given, it receives body.hasMore from the same answer as the
    // returned list.
    QJsonArray list(const QJsonObject& changes, bool* hasMore = nullptr) {
        const QJsonObject answer = m_sandbox.post(QpApiProduct::kGetProducts.path(), listBody(changes)).json();
        if (hasMore) *hasMore = answer[u"body"_s][u"hasMore"_s].toBool();
        return answer[u"body"_s][u"list"_s].toArray();
    }

private Q_SLOTS:
    void initTestCase() {
        QString why;
        QVERIFY2(m_sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    }

    // A merchant's page counts the products and stores it then lists (商品：n, 门店：n).
    void merchantCountsFollowItsLists_data() {
        QTest::addColumn<int>("merchantId");
        // Adds one data row per merchant id from 1001 to 1013, with each row named by its id.
        for (int id = 1001; id <= 1013; ++id) QTest::newRow(qPrintable(QString::number(id))) << id;
    }
    void merchantCountsFollowItsLists() {
        QFETCH(int, merchantId);
        const QJsonObject merchant =
            m_sandbox.post(QpApiMerchant::kGetMerchantInfo.path(), {{u"merchantId"_s, merchantId}}).json()[u"body"_s][u"merchant"_s].toObject();
        QCOMPARE(merchant[u"merchantId"_s].toInt(), merchantId);
        // The product count must equal the size of the merchant-filtered list. Because listBody
        // sets pageSize to 0, that list is not cut to one page.
        QCOMPARE(merchant[u"productCount"_s].toInt(), int(list({{u"merchantId"_s, merchantId}}).size()));
        // A page size of 100 is taken to be large enough to hold all of a merchant's stores in one
        // page.
        const QJsonObject stores = m_sandbox
                                       .post(QpApiStore::kGetStoresByMerchant.path(),
                                             {{u"merchantId"_s, merchantId}, {u"startIdx"_s, 0}, {u"pageSize"_s, 100}})
                                       .json()[u"body"_s][u"stores"_s].toObject();
        QCOMPARE(merchant[u"storeCount"_s].toInt(), int(stores[u"list"_s].toArray().size()));
    }

    void twoPages() {
        bool more = false;
        // With 19 products in all, the first page of 10 reports more entries, and the page
        // starting at index 10 holds the remaining 9 and reports none.
        QCOMPARE(list({{u"pageSize"_s, 10}}, &more).size(), 10);
        QVERIFY(more);
        const QJsonArray second = list({{u"pageSize"_s, 10}, {u"startIdx"_s, 10}}, &more);
        QVERIFY(second.size() > 0);
        QVERIFY(!more);
    }

    void sorts_data() {
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QString>("desc");
        QTest::newRow("sales") << u"saleCount"_s << u"desc"_s;
        QTest::newRow("price up") << u"price"_s << u"asc"_s;
        QTest::newRow("price down") << u"price"_s << u"desc"_s;
    }
    void sorts() {
        QFETCH(QString, orderBy);
        QFETCH(QString, desc);
        const QJsonArray items = list({{u"orderBy"_s, orderBy}, {u"desc"_s, desc}});
        // More than ten items are required, so the ordering check compares many pairs rather than
        // a trivially sorted short list.
        QVERIFY(items.size() > 10);
        // Checks each neighbouring pair. Equal values pass in both directions, so ties are
        // allowed.
        for (int i = 1; i < items.size(); ++i) {
            const QJsonObject a = items.at(i - 1).toObject(), b = items.at(i).toObject();
            const double x = orderBy == u"price" ? priceToPay(a) : a[u"product"_s][u"saleCount"_s].toDouble();
            const double y = orderBy == u"price" ? priceToPay(b) : b[u"product"_s][u"saleCount"_s].toDouble();
            QVERIFY2(desc == u"desc" ? x >= y : x <= y, qPrintable(QString::number(i)));
        }
    }

    void filters_data() {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<int>("count");
        QTest::newRow("all") << QJsonObject{} << 19;
        // The counts assume the fixture catalogue: 19 products in all, and a top-level category id
        // that also matches the products of its sub-categories.
        QTest::newRow("a top category takes its sub-categories") << QJsonObject{{u"productCategoryIds"_s, 100}} << 8;
        QTest::newRow("a sub-category") << QJsonObject{{u"productCategoryIds"_s, 201}} << 2;
        QTest::newRow("pick-up") << QJsonObject{{u"pickUp"_s, 1}} << 16;
        // The range is inclusive at both ends and applies to priceToPay, not to the sale price
        // alone.
        QTest::newRow("price range on the price to pay") << QJsonObject{{u"startMoney"_s, 36}, {u"endMoney"_s, 50}} << 4;
        QTest::newRow("merchant and keyword") << QJsonObject{{u"merchantId"_s, 1006}, {u"keyword"_s, u"耳机"_s}} << 1;
    }
    void filters() {
        QFETCH(QJsonObject, changes);
        QFETCH(int, count);
        const QJsonArray items = list(changes);
        QCOMPARE(items.size(), count);
        for (const QJsonValue& item : items) {
            // Only the pick-up and price-range rows get per-item checks; the other rows are
            // checked by their count alone.
            if (changes.contains(u"pickUp"_s)) QCOMPARE(item[u"product"_s][u"canPickUp"_s].toInt(), 1);
            if (changes.contains(u"startMoney"_s)) QVERIFY(priceToPay(item.toObject()) >= 36 && priceToPay(item.toObject()) <= 50);
        }
    }

    // Every product of the catalogue has its own page.
    void productPages() {
        // Every product id in the full list must round-trip through getProductById to the same id.
        for (const QJsonValue& item : list({})) {
            const QJsonValue id = item[u"product"_s][u"productId"_s];
            const QJsonObject page = m_sandbox.post(QpApiProduct::kGetProductById.path(), {{u"productId"_s, id}}).json();
            QCOMPARE(page[u"body"_s][u"product"_s][u"productId"_s], id);
        }
        // Returns only the body of the product page for the given id.
        const auto page = [this](int id) -> QJsonObject {
            return m_sandbox.post(QpApiProduct::kGetProductById.path(), {{u"productId"_s, id}}).json().value(u"body"_s).toObject();
        };
        // Spot checks of fixture products: a product that is not displayed, a type-3 product whose
        // exUrl carries a fragment, a stock amount, and a product with no images.
        QCOMPARE(page(5019)[u"display"_s].toBool(), false);
        QCOMPARE(page(5017)[u"product"_s][u"productType"_s].toInt(), 3);
        QVERIFY(page(5017)[u"product"_s][u"exUrl"_s].toString().contains(u'#'));
        QCOMPARE(page(5015)[u"product"_s][u"amount"_s].toInt(), 3);
        QCOMPARE(page(5018)[u"images"_s].toArray().size(), 0);
    }

    void merchantsForTheFilter() {
        const QJsonObject answer = m_sandbox.post(QpApiMerchant::kGetMerchantsByProductOrStore.path(),
                                                  {{u"type"_s, 1}, {u"startIdx"_s, 0}, {u"pageSize"_s, 0}}).json();
        QStringList letters;
        for (const QJsonValue& m : answer[u"body"_s][u"list"_s].toArray())
            letters << (m.toObject().contains(u"firstLetter"_s) ? m[u"firstLetter"_s].toString() : u"-"_s);
        QVERIFY(letters.contains(u"y"_s));
        QVERIFY(letters.contains(u"-"_s));
    }

    void favouriteAndCartPerAccount() {
        // A guest sign-in under its own user name gives a session whose favourites and cart belong
        // to that account alone.
        const QString token = m_sandbox.post(QpApiUser::kGuestSignin.path(), {{u"userName"_s, u"products-1"_s}})
                                  .json()[u"body"_s][u"token"_s].toString();
        const auto post = [&](const QString& name, const QJsonObject& body) {
            return m_sandbox.post(u"app/interface/"_s + name + u".do"_s, body, token).json();
        };
        QCOMPARE(post(u"product/getProductById"_s, {{u"productId"_s, 5013}})[u"body"_s][u"product"_s][u"isFav"_s].toInt(), 0);
        post(u"favorite/addFavoriteProduct"_s, {{u"productIds"_s, 5013}});
        QCOMPARE(post(u"product/getProductById"_s, {{u"productId"_s, 5013}})[u"body"_s][u"product"_s][u"isFav"_s].toInt(), 1);
        // The cart count is read before and after adding, so the check holds whatever the cart
        // held when this slot started.
        const int before = post(u"report/getSummaryReport"_s, {{u"containsShoppingCartSummary"_s, 1}})[u"body"_s]
                               [u"shoppingCartSummary"_s][u"itemCount"_s].toInt();
        QCOMPARE(post(u"userInfo/addToCart"_s, {{u"productId"_s, 5013}, {u"amount"_s, 2}})[u"head"_s][u"status"_s].toInt(), 200);
        const int after = post(u"report/getSummaryReport"_s, {{u"containsShoppingCartSummary"_s, 1}})[u"body"_s]
                              [u"shoppingCartSummary"_s][u"itemCount"_s].toInt();
        QVERIFY(after > before);
    }
};

QTEST_MAIN(TstSandboxProducts)
#include "tst_sandbox_products.moc"
