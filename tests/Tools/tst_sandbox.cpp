// The development sandbox server: the built qp_sandbox binary is started on a free port and asked
// the way the application asks it; its fixtures are checked against the path table and the answer
// models, so that they stay in step with what the application maps.
#include "QpApiMerchant.h"
#include "QpApiOrder.h"
#include "QpApiStore.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpModelClass.h"
#include "QpModelMapper.h"
#include "QpNetworking.h"
#include "QpRsaVerifier.h"
#include "QpSetting.h"
#include "QpTestSandbox.h"

#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The fixtures live in the source tree. QP_SOURCE_DIR is a string literal joined to the rest at
// compile time.
const QString kFixtures = QStringLiteral(QP_SOURCE_DIR "/tools/sandbox/fixtures");

using Reply = QpTestSandbox::Reply;

// The value at a dotted key path; a numeric step indexes an array ("body.list.0.name").
QJsonValue at(const QJsonValue& root, const QString& keyPath) {
    QJsonValue value = root;
    // A numeric step indexes when the current value is an array; any other step looks up a key in
    // an object. Every other case returns Undefined at once. An index past the end yields
    // Undefined from QJsonArray::at, and the next step then returns Undefined too, so a missing
    // path never stops here but compares unequal later.
    for (const QString& step : keyPath.split(u'.')) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        if (isIndex && value.isArray())
            value = value.toArray().at(index);
        else if (value.isObject())
            value = value.toObject().value(step);
        else
            return QJsonValue(QJsonValue::Undefined);
    }
    return value;
}

// A value as text: numbers (order numbers among them) as integers.
QString textOf(const QJsonValue& value) {
    // Order numbers arrive as JSON doubles, and toInteger keeps all their digits. Values that are
    // neither numbers nor strings give an empty text.
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

// The path of the table that a fixture file answers: "app/interface/x/y@12.json" -> "app/interface/x/y.do".
QString pathOfFixture(const QString& relativeFile) {
    QString path = relativeFile.chopped(5);
    const qsizetype variant = path.indexOf(u'@');
    if (variant >= 0)
        path.truncate(variant);
    return path + u".do"_s;
}

QStringList answerFixtures() {
    QStringList files;
    // Walks every *.json file below the fixture root. Files under _sandbox/ are the sandbox's own
    // configuration, not answers, and are left out.
    QDirIterator it(kFixtures, {u"*.json"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(kFixtures).relativeFilePath(it.next());
        if (!relative.startsWith(u"_sandbox/"_s))
            files << relative;
    }
    // Sorted so the data rows of fixtures() come in a fixed order.
    files.sort();
    return files;
}

QByteArray readFile(const QString& file) {
    QFile f(file);
    // An unreadable file gives an empty array, which then fails the parse check in fixtures().
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Nested models and list entries that the JSON holds but the mapped model lost (a rule failed inside).
void collectLost(const QpModelObject& model, const QJsonObject& json, const QString& where, QStringList* lost) {
    // Only properties holding a nested model or a model list are compared. Each one is looked up
    // in the JSON by its key path through at().
    for (const QpModelClass::Property& property : model.modelClass().properties()) {
        const bool single = property.kind() == QpModelKind::Model;
        if (!single && property.kind() != QpModelKind::ModelList)
            continue;
        const QJsonValue sent = at(json, QString(property.keyPath));
        const QVariant value = QpModelMapper::value(model, property.propertyName());
        const QString here = where + u'/' + QString(property.keyPath);
        // A JSON object whose mapped model is null is recorded; otherwise the check descends into
        // it. When the JSON holds no object or array at that key path, nothing is recorded.
        if (single && sent.isObject()) {
            const auto nested = value.value<QpModelRef<QpModelObject>>();
            if (!nested.object())
                *lost << here;
            else
                collectLost(*nested.object(), sent.toObject(), here, lost);
        } else if (!single && sent.isArray()) {
            const QJsonArray items = sent.toArray();
            const auto list = value.value<QList<QpModelRef<QpModelObject>>>();
            // A length mismatch is recorded once, as "where/keyPath (2 of 3 entries)", and the
            // entries themselves are not compared.
            if (list.size() != items.size()) {
                *lost << here + u" (%1 of %2 entries)"_s.arg(list.size()).arg(items.size());
                continue;
            }
            for (qsizetype i = 0; i < items.size(); ++i) {
                // Entries that are not objects are skipped, and a null mapped entry is recorded
                // with its index.
                if (!items.at(i).isObject())
                    continue;
                if (!list.at(i).object())
                    *lost << here + u'/' + QString::number(i);
                else
                    collectLost(*list.at(i).object(), items.at(i).toObject(), here + u'/' + QString::number(i), lost);
            }
        }
    }
}

}  // namespace

// One sandbox process serves every test function, so all tests share the server's state.
// initTestCase starts it and stopsOnTerminate, the last slot, stops it. m_output collects
// everything the server has printed since it started.
class TstSandbox : public QObject {
    Q_OBJECT

private:
    QpTestSandbox m_sandbox;
    QByteArray m_output;

    QString base() const { return m_sandbox.base(); }
    Reply send(const QString& path, const QByteArray* postBody) { return m_sandbox.send(path, postBody); }
    Reply post(const QString& path, const QJsonObject& body) { return m_sandbox.post(path, body); }
    Reply get(const QString& path) { return send(path, nullptr); }

    // Reads the server's output until it holds the text; false on time-out.
    bool waitForOutput(const QString& text) {
        // Waits up to 10 seconds in all, reading in waits of at most 200 ms. Text printed earlier,
        // by any test, also satisfies the check, because m_output is never cleared.
        QDeadlineTimer deadline(10000);
        while (!QString::fromUtf8(m_output).contains(text)) {
            // If the server has exited, the wait ends at once instead of running out the deadline.
            if (deadline.hasExpired() || m_sandbox.process().state() != QProcess::Running)
                return false;
            m_sandbox.process().waitForReadyRead(200);
            m_output += m_sandbox.process().readAllStandardOutput();
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase() {
        QString why;
        // `why` carries the reason for a failed start into the test log.
        QVERIFY2(m_sandbox.start({}, &why), qPrintable(why));
        // What the server printed during start is kept, since the listening line may already be in
        // it.
        m_output = m_sandbox.startOutput();
        QVERIFY2(waitForOutput(u"listening on "_s + base()), m_output.constData());
    }

    void answers_data() {
        // Each row posts a body to a path and expects a head.status and the text of one value at
        // keyPath, formatted the way answers() formats it.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("keyPath");
        QTest::addColumn<QString>("expected");

        QTest::newRow("address list unchanged") << QpApiSystem::kCheckCdn.path() << QByteArray(R"({"verNo":0})") << 200
                                                << u"body.updateFlag"_s << u"false"_s;
        QTest::newRow("no update") << QpApiSystem::kCheckUpdate.path() << QByteArray(R"({"os":2})") << 200
                                   << u"body.hasNewVersion"_s << u"false"_s;
        QTest::newRow("system cache") << QpApiSystem::kGetSystemCache.path() << QByteArray("{}") << 200
                                      << u"body.merchantTypeList.0.name"_s << u"美食"_s;
        QTest::newRow("home page") << QpApiSystem::kGetMainPageInfo.path() << QByteArray("{}") << 200
                                   << u"body.menuItems.0.code"_s << u"M10"_s;
        QTest::newRow("sign-in") << QpApiUser::kSignin.path()
                                 << QByteArray(R"({"userName":"13800000000","password":"6E9BECE1914809FB8493146417E722F6"})")
                                 << 200 << u"body.user.userName"_s << u"13800000000"_s;
        // A wrong password and an unknown user get the same 301 status and the same message.
        QTest::newRow("sign-in, wrong password") << QpApiUser::kSignin.path()
                                                 << QByteArray(R"({"userName":"13800000000","password":"0123"})") << 301
                                                 << u"head.exception"_s << u"用户名或密码错误"_s;
        QTest::newRow("sign-in, unknown user") << QpApiUser::kSignin.path()
                                               << QByteArray(R"({"userName":"13900000000","password":"6E9BECE1914809FB8493146417E722F6"})")
                                               << 301 << u"head.exception"_s << u"用户名或密码错误"_s;
        QTest::newRow("identity switch") << QpApiUser::kSignin.path()
                                         << QByteArray(R"({"userName":"13800000000","password":"6E9BECE1914809FB8493146417E722F6","employeeId":20002})")
                                         << 200 << u"body.employee.companyName"_s << u"云帆文化"_s;
        QTest::newRow("merchant by id") << QpApiMerchant::kGetMerchantInfo.path() << QByteArray(R"({"merchantId":"1007"})")
                                        << 200 << u"body.merchant.name"_s << u"禾木咖啡"_s;
        // An id that matches no merchant, even one shaped like a relative path, gets the default
        // merchant 1001 rather than an error.
        QTest::newRow("unknown id gives the default") << QpApiMerchant::kGetMerchantInfo.path()
                                                      << QByteArray(R"({"merchantId":"../../x"})") << 200
                                                      << u"body.merchant.merchantId"_s << u"1001"_s;
        QTest::newRow("phone recharge options") << u"app/interface/recharge/getRechargeOptions.do"_s
                                                << QByteArray(R"({"merchantId":1009,"rechargeType":2})") << 200
                                                << u"body.list.0.name"_s << u"30元"_s;
        QTest::newRow("merchants, second page") << QpApiMerchant::kGetMerchantsByCity.path()
                                                << QByteArray(R"({"startIdx":10,"pageSize":10,"merchantTypeId":0,"keyword":""})") << 200
                                                << u"body.merchants.list.0.merchantBean.name"_s << u"川味小馆"_s;
        QTest::newRow("stores nearest first") << QpApiStore::kGetStoresByType.path()
                                              << QByteArray(R"({"startIdx":0,"pageSize":10,"orderBy":2,"regionId":0,"merchantTypeId":0})")
                                              << 200 << u"body.stores.list.1.store.name"_s << u"川味小馆（人民广场店）"_s;
        QTest::newRow("stores of a district") << QpApiStore::kGetStoresByType.path()
                                              << QByteArray(R"({"startIdx":0,"pageSize":10,"orderBy":1,"regionId":5,"merchantTypeId":0})")
                                              << 200 << u"body.stores.list.0.store.name"_s << u"悦容美发（天山店）"_s;
        QTest::newRow("stores of a category") << QpApiStore::kGetStoresByType.path()
                                              << QByteArray(R"({"startIdx":0,"pageSize":10,"orderBy":1,"regionId":0,"merchantTypeId":1})")
                                              << 200 << u"body.stores.list.0.store.name"_s << u"老城隍庙小吃（豫园店）"_s;
        QTest::newRow("merchant filter") << QpApiMerchant::kGetMerchantsByCity.path()
                                         << QByteArray(R"({"startIdx":0,"pageSize":10,"merchantTypeId":1,"keyword":""})") << 200
                                         << u"body.merchants.list.1.merchantBean.name"_s << u"禾木咖啡"_s;
    }

    void answers() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, keyPath);
        QFETCH(QString, expected);
        const Reply reply = post(path, QJsonDocument::fromJson(body).object());
        // HTTP is 200 with a JSON body even for the 301 rows; the outcome lives in head.status.
        QCOMPARE(reply.http, 200);
        QVERIFY(reply.contentType.startsWith("application/json"));
        const QJsonObject json = reply.json();
        QCOMPARE(at(json, u"head.status"_s).toInt(), status);
        const QJsonValue value = at(json, keyPath);
        // Booleans become "true" or "false", numbers become integers and anything else becomes its
        // string, so a missing value compares as an empty text.
        QCOMPARE(value.isBool() ? QString::fromLatin1(value.toBool() ? "true" : "false")
                 : value.isDouble() ? QString::number(value.toInteger())
                                    : value.toString(),
                 expected);
    }

    // Each guest sign-in hands out a new token, and the answer maps onto the sign-in model.
    void guestSignin() {
        // The same request is posted twice, so any difference between the two tokens comes from
        // the server.
        const QJsonObject request{{u"userName"_s, u"3C59DC048E8850243BE8079A5C74D079"_s}, {u"deviceToken"_s, u""_s}};
        const QJsonObject first = post(QpApiUser::kGuestSignin.path(), request).json();
        const QJsonObject second = post(QpApiUser::kGuestSignin.path(), request).json();
        const QString token = at(first, u"body.token"_s).toString();
        QVERIFY2(token.startsWith(u"guest-"_s) && token.size() > 20, qPrintable(token));
        QVERIFY(token != at(second, u"body.token"_s).toString());
        // The answer is mapped through the path-to-model table as the application would map it,
        // and the mapped token must equal the raw one.
        const auto model = QpModelMapper::fromJson(
            QpNetworking::pathModelTable().value(QpApiUser::kGuestSignin.path()), first);
        QVERIFY(model.object());
        QCOMPARE(QpModelMapper::value(*model.object(), u"token").toString(), token);
    }

    // A guest user's information is a guest's: no company and no picture, whatever the session
    // was seeded with.
    void guestUserInformation() {
        // A fresh guest with its own userName. Its token is passed as post()'s third argument on
        // the next call.
        const QString token = textOf(at(post(QpApiUser::kGuestSignin.path(), {{u"userName"_s, u"guest-info"_s}}).json(),
                                        u"body.token"_s));
        QVERIFY(!token.isEmpty());
        const QJsonObject info = m_sandbox.post(QpApiUser::kGetUserInfo.path(), {}, token).json();
        QCOMPARE(at(info, u"head.status"_s).toInt(), 200);
        QVERIFY(at(info, u"body.user"_s).isObject());
        // The guest's answer has no employee at all, not even a null one.
        QVERIFY(at(info, u"body.employee"_s).isUndefined());
        // textOf gives an empty text both for a missing address and for an empty string.
        QCOMPARE(textOf(at(info, u"body.user.headPhotoUrl"_s)), QString());
        QCOMPARE(at(info, u"body.user.activeFlag"_s).toBool(), false);
        const auto model = QpModelMapper::fromJson(QpNetworking::pathModelTable().value(QpApiUser::kGetUserInfo.path()), info);
        QVERIFY(model.object());
    }

    // A paid pick-up order waits for its buyer to collect it (6) with its pick-up code: listed under
    // 待收货 and counted there, and the quick pick-up with the merchant code completes it.
    void paidPickUpOrderAwaitsCollection_data() {
        QTest::addColumn<QByteArray>("created");   // the order's creation; empty: the fixture's order
        QTest::addColumn<QString>("payment");      // "balance", "cashier", or "" (paid on delivery)
        QTest::addColumn<QString>("code");         // the pick-up code; empty: the one its creation gave
        // A pick-up order template with postType 2 at store 3009. Each row replaces `%1` with the
        // isCashOnDelivery value before storing the body.
        const QByteArray pickUp = R"({"userInfo":{"gender":0,"idType":0},"orderInfo":{)"
                                  R"("products":[{"productId":5010,"discountPrice":59.9,"amount":1,"cartId":null,"bargain":0}],)"
                                  R"("order":{"merchantId":1008,"orderType":1,"postMoney":0,"postType":2,"receipt":1,"message":"",)"
                                  R"("isCashOnDelivery":%1},"post":{"storeId":3009,"pickUpTimeStr":"2026-12-20"},"receipt":{}}})";
        // The fixture's order is used as it stands, with its known pick-up code, and paid from the
        // balance.
        QTest::newRow("the fixture's order from the balance") << QByteArray() << u"balance"_s << u"618240"_s;
        QTest::newRow("a new order at the cashier") << QByteArray(pickUp).replace("%1", "false") << u"cashier"_s << QString();
        // Paid on delivery: no payment call is made, yet the order must still wait for collection.
        QTest::newRow("a new order paid on delivery") << QByteArray(pickUp).replace("%1", "true") << QString() << QString();
    }

    void paidPickUpOrderAwaitsCollection() {
        QFETCH(QByteArray, created);
        QFETCH(QString, payment);
        QFETCH(QString, code);
        // A new guest for each row, and every call below carries its token.
        const QString token = textOf(at(post(QpApiUser::kGuestSignin.path(), {{u"userName"_s, u"guest-pick-up"_s}}).json(),
                                        u"body.token"_s));
        QVERIFY(!token.isEmpty());
        const auto call = [&](const QString& path, const QJsonObject& body) {
            // Paths are given without the common prefix and suffix, so "order/getMyOrders" becomes
            // app/interface/order/getMyOrders.do.
            return m_sandbox.post(u"app/interface/"_s + path + u".do"_s, body, token).json();
        };
        const auto waitingForReceipt = [&] {
            return at(call(u"report/getSummaryReport"_s, {}), u"body.orderSummary.waitReceivOnlineOrderCount"_s).toInt();
        };
        // Taken before any order is created or paid, so the later checks are relative to it: one
        // more while the order waits, and back to this number once it is collected.
        const int counted = waitingForReceipt();

        // The fixture's order number, held as a JSON double. textOf turns it into integer text for
        // comparison with the listed ids.
        QJsonValue orderId = 240603000110.0;
        if (!created.isEmpty()) {
            const QJsonObject answer = call(u"order/createOrderFromOnline"_s, QJsonDocument::fromJson(created).object());
            QCOMPARE(at(answer, u"head.status"_s).toInt(), 200);
            orderId = at(answer, u"body.orderInfo.order.orderId"_s);
            // A created order's pick-up code comes from its creation answer and replaces the row's
            // empty one.
            code = textOf(at(answer, u"body.orderInfo.orderPost.pickUpCode"_s));
            QVERIFY(!code.isEmpty());
        }
        const QJsonObject order{{u"orderId"_s, orderId}};
        if (payment == u"balance"_s) {
            const QJsonObject paid = call(u"order/doOrderPaymentByIntegral"_s,
                                          {{u"orderId"_s, orderId}, {u"money"_s, 119.8}, {u"type"_s, 2}});
            QCOMPARE(at(paid, u"head.status"_s).toInt(), 200);
        } else if (payment == u"cashier"_s) {
            // The pay parameter is a text of key="value" pairs. The trade number is taken from its
            // out_trade_no and reported back through the sync callback.
            const QString parameter = textOf(at(call(u"payment/getPayParameter"_s, order), u"body.parameter"_s));
            static const QRegularExpression trade(u"out_trade_no=\"([^\"]+)\""_s);
            const QString tradeNo = trade.match(parameter).captured(1);
            QVERIFY2(!tradeNo.isEmpty(), qPrintable(parameter));
            call(u"payment/paymentOnlineSyncCallback"_s, {{u"payCode"_s, 4}, {u"resultStatus"_s, 9000}, {u"outTradeNo"_s, tradeNo}});
        }

        // The 待收货 list, the detail and the count.
        const QJsonArray waiting = at(call(u"order/getMyOrders"_s, {{u"startIdx"_s, 0}, {u"pageSize"_s, 0}, {u"orderStatus"_s, 6}}),
                                      u"body.storeOrders.list"_s).toArray();
        QStringList ids;
        for (const QJsonValue& entry : waiting) ids << textOf(entry[u"orderId"_s]);
        QVERIFY2(ids.contains(textOf(orderId)), qPrintable(ids.join(u", "_s)));
        const QJsonObject detail = call(u"order/getOrderDetailById"_s, order);
        QCOMPARE(at(detail, u"body.order.orderStatus"_s).toInt(), 6);
        QCOMPARE(at(detail, u"body.order.postType"_s).toInt(), 2);
        QCOMPARE(textOf(at(detail, u"body.orderPost.pickUpCode"_s)), code);
        QCOMPARE(waitingForReceipt(), counted + 1);

        // Collected with the merchant code.
        QJsonObject pickUp = order;
        pickUp.insert(u"verifyCode"_s, u"8888"_s);
        QCOMPARE(at(call(u"pickup/quickPickup"_s, pickUp), u"head.status"_s).toInt(), 200);
        QCOMPARE(at(call(u"order/getOrderDetailById"_s, order), u"body.order.orderStatus"_s).toInt(), 8);
        // Collection takes the order out of the count, which returns to the baseline.
        QCOMPARE(waitingForReceipt(), counted);
    }

    void paging_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hasMore");
        QTest::newRow("first page") << QByteArray(R"({"startIdx":0,"pageSize":4})") << 4 << true;
        QTest::newRow("second page") << QByteArray(R"({"startIdx":4,"pageSize":4})") << 4 << true;
        // The list holds 25 entries, as the page-size-0 row shows. startIdx 21 with pageSize 5
        // gets entries 21 to 24, four in all, and hasMore turns false.
        QTest::newRow("last page") << QByteArray(R"({"startIdx":21,"pageSize":5})") << 4 << false;
        QTest::newRow("past the end") << QByteArray(R"({"startIdx":30,"pageSize":10})") << 0 << false;
        QTest::newRow("page size 0 is all") << QByteArray(R"({"startIdx":0,"pageSize":0})") << 25 << false;
        QTest::newRow("recharge orders only") << QByteArray(R"({"startIdx":0,"pageSize":10,"orderTypes":"5,6"})") << 4 << false;
        QTest::newRow("awaiting payment") << QByteArray(R"({"startIdx":0,"pageSize":10,"orderStatus":2,"orderTypes":"1,2,3,4,5,6,7"})")
                                          << 4 << false;
        QTest::newRow("completed") << QByteArray(R"({"startIdx":0,"pageSize":10,"orderStatus":0,"complete":2})") << 6 << false;
        QTest::newRow("today") << QByteArray(R"({"startIdx":0,"pageSize":10,"days":1})") << 3 << false;
        QTest::newRow("last week") << QByteArray(R"({"startIdx":0,"pageSize":10,"days":7})") << 10 << false;
        QTest::newRow("one category") << QByteArray(R"({"startIdx":0,"pageSize":10,"merchantTypeId":"6"})") << 6 << false;
    }

    void paging() {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QFETCH(bool, hasMore);
        const QJsonObject json = post(QpApiOrder::kGetMyOrders.path(), QJsonDocument::fromJson(body).object()).json();
        QCOMPARE(at(json, u"body.storeOrders.list"_s).toArray().size(), count);
        QCOMPARE(at(json, u"body.storeOrders.hasMore"_s).toBool(), hasMore);
    }

    void unknownPaths_data() {
        // Each path must get HTTP 404 with an empty body: an interface the sandbox does not
        // answer, a fixture file named directly, the sandbox's configuration and key files, and
        // unknown pictures and pages.
        QTest::addColumn<QString>("path");
        QTest::newRow("unknown interface") << QpApiMerchant::kGetTypeByParentId.path();
        QTest::newRow("not an interface") << u"app/interface/user/signin.json"_s;
        QTest::newRow("configuration") << u"_sandbox/rules.json"_s;
        QTest::newRow("unknown picture") << u"images/nothing.png"_s;
        QTest::newRow("unknown page") << u"pages/nothing.html"_s;
        QTest::newRow("provider's private key") << u"_sandbox/provider-key.pem"_s;
    }

    void unknownPaths() {
        QFETCH(QString, path);
        const Reply reply = post(path, {});
        QCOMPARE(reply.http, 404);
        QVERIFY(reply.body.isEmpty());
    }

    // Pages, pictures and the avatar upload are served by the sandbox itself.
    void pagesPicturesAndUpload() {
        const Reply page = get(u"pages/help.html"_s);
        QCOMPARE(page.http, 200);
        QVERIFY(page.contentType.startsWith("text/html"));
        QVERIFY(QString::fromUtf8(page.body).contains(u"常见问题"_s));
        const Reply style = get(u"pages/style.css"_s);   // the stylesheet the pages share
        QCOMPARE(style.http, 200);
        QVERIFY(style.contentType.startsWith("text/css"));
        // A path that steps out of pages/ with `..` gets 404.
        QCOMPARE(get(u"pages/../rules.json"_s).http, 404);

        const QJsonObject home = post(QpApiSystem::kGetMainPageInfo.path(), {}).json();
        const QString banner = at(home, u"body.advert.top.advertList.0.image"_s).toString();
        QVERIFY2(banner.startsWith(base() + u"images/"_s), qPrintable(banner));
        // The banner's address is absolute under base(). Stripping base() gives the relative path
        // that get() expects.
        const Reply picture = get(banner.mid(base().size()));
        QCOMPARE(picture.http, 200);
        QCOMPARE(picture.contentType, QByteArray("image/png"));
        QCOMPARE(QImage::fromData(picture.body, "PNG").size(), QSize(750, 300));

        const QByteArray png = picture.body;
        // The PNG bytes themselves are posted as the body, and the answer is the new picture's
        // address as plain text.
        const Reply upload = send(u"file/photo/upload.do?type=png"_s, &png);
        QCOMPARE(upload.http, 200);
        const QString photo = QString::fromUtf8(upload.body);
        QVERIFY2(photo.startsWith(base() + u"images/"_s), qPrintable(photo));
        const Reply stored = get(photo.mid(base().size()));
        QCOMPARE(stored.http, 200);
        QCOMPARE(stored.body, png);   // the posted picture itself
        // Each upload has an address of its own; a body that is no picture is refused.
        const Reply second = send(u"file/photo/upload.do?type=png"_s, &png);
        QVERIFY(QString::fromUtf8(second.body) != photo);
        const QByteArray junk("not a picture");
        QCOMPARE(send(u"file/photo/upload.do?type=png"_s, &junk).http, 400);
    }

    // The home page follows the head's selected city: 北京市 (20) has its own page, any other city
    // the default one with a block of every template; a web advertisement's address is under base().
    void homePageByCity_data() {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<QList<int>>("templates");
        // Templates are listed in the order of body.advert.middle. The default page's first block
        // has an empty title.
        QTest::newRow("上海市") << u"2"_s << u""_s << QList<int>{2, 3, 8, 5, 4, 6, 7, 9, 10, 11};
        QTest::newRow("北京市") << u"20"_s << u"北京特惠"_s << QList<int>{2, 6, 8, 7};
        QTest::newRow("a city without a page") << u"964"_s << u""_s << QList<int>{2, 3, 8, 5, 4, 6, 7, 9, 10, 11};
        QTest::newRow("no city") << u""_s << u""_s << QList<int>{2, 3, 8, 5, 4, 6, 7, 9, 10, 11};
    }

    void homePageByCity() {
        QFETCH(QString, city);
        QFETCH(QString, firstTitle);
        QFETCH(QList<int>, templates);
        const QJsonObject head{{u"os"_s, u"2"_s}, {u"selectCityId"_s, city}};
        // The envelope is built by hand so that the head carries selectCityId; the no-city row
        // sends it as an empty string.
        const QByteArray request = QJsonDocument(QJsonObject{{u"head"_s, head}, {u"body"_s, QJsonObject()}}).toJson();
        const QJsonObject home = send(QpApiSystem::kGetMainPageInfo.path(), &request).json();
        QCOMPARE(at(home, u"head.status"_s).toInt(), 200);
        QList<int> codes;
        for (const QJsonValue& block : at(home, u"body.advert.middle"_s).toArray()) {
            codes << block[u"templateCode"_s].toInt();
            QVERIFY(!block[u"advertList"_s].toArray().isEmpty());
        }
        QCOMPARE(codes, templates);
        QCOMPARE(at(home, u"body.advert.middle.0.title"_s).toString(), firstTitle);
        bool web = false;
        for (const QJsonValue& advert : at(home, u"body.advert.top.advertList"_s).toArray()) {
            if (advert[u"advertType"_s].toInt() != 1) continue;
            web = true;
            // A web advertisement (advertType 1) carries its address in Base64. Decoded, it must
            // be the help page under base().
            QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(advert[u"advertParamB64"_s].toString().toLatin1())),
                     base() + u"pages/help.html"_s);
        }
        // At least one web advertisement must be in the top list, so the check above can never be
        // skipped entirely.
        QVERIFY(web);
    }

    // The payment provider's signing service signs with the key whose public half the application's
    // settings file holds; an empty text is refused.
    void providerSigning() {
        // A text in the provider's key="value" format, posted raw to the signing service.
        const QString text = u"partner=\"2088000000000001\"&out_trade_no=\"240603000111\"&total_fee=\"207.80\"&success=\"true\""_s;
        const QByteArray bytes = text.toUtf8();
        const Reply signature = send(u"provider/sign"_s, &bytes);
        QCOMPARE(signature.http, 200);
        const QString key = QpSetting::settingValue(u"payment-provider-public-key"_s).toString();
        // The signature is checked with the public key from the application's settings. A changed
        // text must fail against the same signature.
        QVERIFY(QpRsaVerifier::verify(text, QString::fromLatin1(signature.body), key));
        QVERIFY(!QpRsaVerifier::verify(text + u"&x=\"1\""_s, QString::fromLatin1(signature.body), key));
        const QByteArray empty;
        QCOMPARE(send(u"provider/sign"_s, &empty).http, 400);
    }

    void logsOneLinePerRequest() {
        post(QpApiUser::kGetSummaryReport.path(), {});
        // Each request logs "METHOD /path -> status", and an unknown interface logs its 404 as
        // well.
        QVERIFY(waitForOutput(u"POST /app/interface/report/getSummaryReport.do -> 200"_s));
        post(u"app/interface/nothing/here.do"_s, {});
        QVERIFY(waitForOutput(u"POST /app/interface/nothing/here.do -> 404"_s));
    }

    void everyPathHasAFixture() {
        QStringList missing;
        const auto& table = QpNetworking::pathModelTable();
        // Each table key ends in ".do", which chopped(3) drops, so "a/b.do" must have a/b.json.
        // Variant files with '@' do not satisfy this check.
        for (auto it = table.begin(); it != table.end(); ++it)
            if (!QFile::exists(kFixtures + u'/' + it.key().chopped(3) + u".json"_s))
                missing << it.key();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
        // The table must hold exactly 88 paths, so adding or removing a path also needs this
        // number changed.
        QCOMPARE(table.size(), 88);
    }

    void fixtures_data() {
        QTest::addColumn<QString>("file");
        const QStringList files = answerFixtures();
        // At least one fixture per path; variant files can make more.
        QVERIFY(files.size() >= 88);
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    // Every fixture is an answer envelope of a path of the table, and maps onto that path's answer
    // model without losing a nested model or a list entry.
    void fixtures() {
        QFETCH(QString, file);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(readFile(kFixtures + u'/' + file), &error);
        QVERIFY2(document.isObject(), qPrintable(error.errorString()));
        const QJsonObject json = document.object();
        // head.status must be a JSON number, not a string, and must equal 200.
        QVERIFY(at(json, u"head.status"_s).isDouble());
        QCOMPARE(at(json, u"head.status"_s).toInt(), 200);

        // pathOfFixture maps the file back to its table path, and the answer is mapped onto that
        // path's model class.
        const QString className = QpNetworking::pathModelTable().value(pathOfFixture(file));
        QVERIFY2(!className.isEmpty(), "the fixture answers no path of the table");
        const auto model = QpModelMapper::fromJson(className, json);
        QVERIFY2(model.object(), qPrintable(className));
        QStringList lost;
        // The class name starts every recorded location, so a failure reads class/keyPath/index.
        collectLost(*model.object(), json, className, &lost);
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u", "_s)));
    }

    // Every picture address in the fixtures and pages names a picture of the sandbox's table.
    void picturesReferencedExist() {
        const QJsonObject images =
            QJsonDocument::fromJson(readFile(kFixtures + u"/_sandbox/images.json"_s)).object().value(u"images"_s).toObject();
        QVERIFY(!images.isEmpty());
        // References take the form ${base}images/NAME.png, and each captured NAME must be a key of
        // the "images" object in images.json.
        static const QRegularExpression reference(uR"(\$\{base\}images/([A-Za-z0-9_-]+)\.png)"_s);
        QStringList missing;
        int references = 0;
        // Scans .json, .html and .txt files, _sandbox/ included.
        QDirIterator it(kFixtures, {u"*.json"_s, u"*.html"_s, u"*.txt"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString text = QString::fromUtf8(readFile(it.next()));
            for (const QRegularExpressionMatch& match : reference.globalMatch(text)) {
                ++references;
                if (!images.contains(match.captured(1)))
                    missing << match.captured(1);
            }
        }
        // More than 50 references must be found, so a pattern that matched nothing cannot pass.
        QVERIFY(references > 50);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
    }

    // Last: SIGTERM ends the server cleanly.
    void stopsOnTerminate() {
        // QtTest runs slots in declaration order, so this one must stay last; any later slot would
        // find no server.
        QVERIFY(m_sandbox.stop());
        // Output printed while the server was stopping is read once the process has ended.
        m_output += m_sandbox.process().readAllStandardOutput();
        QVERIFY(m_output.contains("qp_sandbox stopped"));
    }
};

QTEST_GUILESS_MAIN(TstSandbox)
#include "tst_sandbox.moc"
