// What the development sandbox remembers: the built qp_sandbox is asked over HTTP the way the
// application asks it; a writing call's change shows in the next reading call, per session and per
// demo account, and a restart forgets it.
#include "QpModelMapper.h"
#include "QpNetworking.h"
#include "QpTestSandbox.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kDemoUser = u"13800000000"_s;
const QString kMemberUser = u"13800000001"_s;
const QString kPassword = u"6E9BECE1914809FB8493146417E722F6"_s;   // MD5 of demo1234, as the application sends it

QString path(const QString& name) { return u"app/interface/"_s + name + u".do"_s; }

QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// The value at a dotted key path as text; a numeric step indexes an array, "size" counts one.
QString valueText(const QJsonValue& root, const QString& keyPath) {
    QJsonValue value = root;
    for (const QString& step : keyPath.split(u'.')) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        if (step == u"size"_s && value.isArray())
            value = double(value.toArray().size());
        else if (isIndex && value.isArray())
            value = value.toArray().at(index);
        else if (value.isObject())
            value = value.toObject().value(step);
        else
            return u"<missing>"_s;
    }
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isUndefined())
        return u"<missing>"_s;
    return value.toString();
}

QString tradeNo(const QString& orderString) {
    static const QRegularExpression re(u"out_trade_no=\"([^\"]*)\""_s);
    return re.match(orderString).captured(1);
}

}  // namespace

class TstSandboxStore : public QObject {
    Q_OBJECT

private:
    QpTestSandbox m_sandbox;

    QJsonObject post(const QString& name, const QJsonObject& body, const QString& token) {
        return m_sandbox.post(path(name), body, token).json();
    }
    QString signIn(const QString& userName, const QJsonObject& extra = {}) {
        QJsonObject body = extra;
        body.insert(u"userName"_s, userName);
        body.insert(u"password"_s, kPassword);
        return valueText(post(u"user/signin"_s, body, {}), u"body.token"_s);
    }
    // A session of its own: each guest sign-in starts from the demo data.
    QString guest() {
        static int n = 0;
        return valueText(post(u"user/guestSignin"_s, {{u"userName"_s, u"guest-device-%1"_s.arg(++n)}}, {}), u"body.token"_s);
    }

private Q_SLOTS:
    void initTestCase() {
        QString why;
        QVERIFY2(m_sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    }

    void remembered_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QJsonObject>("writeBody");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QJsonObject>("readBody");
        QTest::addColumn<QString>("keyPath");
        QTest::addColumn<QString>("expected");

        const QJsonObject page = json(R"({"startIdx":0,"pageSize":10})");
        const QJsonObject all = json(R"({"startIdx":0,"pageSize":0})");
        const QJsonObject none;
        auto row = [](const char* name, const char* write, const char* writeBody, const char* read, const QJsonObject& readBody,
                      const char* keyPath, const char* expected) {
            QTest::newRow(name) << QString::fromLatin1(write) << json(writeBody) << QString::fromLatin1(read) << readBody
                                << QString::fromLatin1(keyPath) << QString::fromUtf8(expected);
        };
        row("merchant favourite added first", "favorite/addFavoriteMerchant", R"({"merchantId":1002})",
            "favorite/getFavoriteMerchant", page, "body.list.0.merchantBean.merchantId", "1002");
        row("merchant favourite removed", "favorite/removeFavoriteMerchant", R"({"merchantIds":1001})",
            "favorite/getFavoriteMerchant", page, "body.list.size", "2");
        row("store favourite added", "favorite/addFavoriteStore", R"({"storeId":3005})",
            "store/getStoreInfo", json(R"({"storeId":3005})"), "body.favorited", "true");
        row("store favourite removed", "favorite/removeFavoriteStore", R"({"storeIds":"3001"})",
            "store/getStoreInfo", json(R"({"storeId":3001})"), "body.favorited", "false");
        row("product favourite added", "favorite/addFavoriteProduct", R"({"productIds":5009})",
            "product/getProductById", json(R"({"productId":5009})"), "body.product.isFav", "1");
        row("product favourite listed", "favorite/addFavoriteProduct", R"({"productIds":5009})",
            "favorite/getFavoriteProduct", page, "body.list.0.product.productId", "5009");
        row("product favourite removed", "favorite/removeFavoriteProduct", R"({"productIds":"5001"})",
            "favorite/getFavoriteProduct", page, "body.list.0.product.productId", "5003");
        row("favourites counted", "favorite/addFavoriteProduct", R"({"productIds":5009})",
            "report/getSummaryReport", none, "body.favoriteSummary.favoriteProductCount", "5");

        row("cart line added", "userInfo/addToCart", R"({"productId":5007,"amount":2})",
            "userInfo/getCartList", none, "body.merchantCartList.2.cartList.0.cart.amount", "2");
        row("cart pieces added to the product's line", "userInfo/addToCart", R"({"productId":5001,"amount":3})",
            "userInfo/getCartList", none, "body.merchantCartList.0.cartList.0.cart.amount", "5");
        row("cart amount changed", "userInfo/modifyCartAmount", R"({"cartId":9002,"amount":4})",
            "userInfo/getCartList", none, "body.merchantCartList.0.cartList.1.cart.amount", "4");
        row("cart lines deleted", "userInfo/delCarts", R"({"cartIds":"9001,9002"})",
            "userInfo/getCartList", none, "body.merchantCartList.0.merchantId", "1008");
        row("cart lines counted", "userInfo/delCarts", R"({"cartIds":"9001,9004"})",
            "report/getSummaryReport", none, "body.shoppingCartSummary.itemCount", "2");

        const char* address = R"({"address":"天钥桥路100号","fullName":"王小明","phoneNo":"13811112222","regionId":"4",)"
                              R"("postcode":"200030","tagName":"公司","isDefault":1})";
        row("address added", "userInfo/addUserAddress", address,
            "userInfo/getUserAddressList", none, "body.list.3.fullName", "王小明");
        row("added default address is the only default", "userInfo/addUserAddress", address,
            "userInfo/getUserAddressList", none, "body.list.0.isDefault", "false");
        row("address edited", "userInfo/updateUserAddress",
            R"({"addressId":4002,"address":"张杨路1500号","fullName":"王五","phoneNo":"13800000000","regionId":"13",)"
            R"("postcode":"200122","tagName":"家","isDefault":0})",
            "userInfo/getUserAddressList", none, "body.list.1.fullName", "王五");
        row("address made default", "userInfo/updateUserAddress", R"({"addressId":4003,"isDefault":1})",
            "userInfo/getUserAddressList", none, "body.list.0.isDefault", "false");
        row("default address deleted, the next becomes default", "userInfo/delUserAddress", R"({"addressId":4001})",
            "userInfo/getUserAddressList", none, "body.list.0.addressId", "4002");
        row("the next address becomes the default", "userInfo/delUserAddress", R"({"addressId":4001})",
            "userInfo/getUserAddressList", none, "body.list.0.isDefault", "true");

        row("order cancelled", "order/invalidOrder", R"({"orderId":240601000101,"storeId":0})",
            "order/getOrderDetailById", json(R"({"orderId":240601000101})"), "body.order.orderStatus", "100");
        row("cancelled order leaves the awaiting-payment list", "order/invalidOrder", R"({"orderId":240601000101,"storeId":0})",
            "order/getMyOrders", json(R"({"startIdx":0,"pageSize":10,"orderStatus":2,"orderTypes":"1,2,3,4,5,6,7"})"),
            "body.storeOrders.list.size", "3");
        row("order deleted", "order/deleteOrder", R"({"orderIds":"240420000109"})",
            "order/getMyOrders", all, "body.storeOrders.list.size", "24");
        row("deleted order has no detail", "order/deleteOrder", R"({"orderIds":"240420000109"})",
            "order/getOrderDetailById", json(R"({"orderId":240420000109})"), "head.status", "301");
        row("recharge completes on its second detail read", "order/getOrderDetailById", R"({"orderId":240620000101})",
            "order/getOrderDetailById", json(R"({"orderId":240620000101})"), "body.order.orderStatus", "8");
        row("merchant-voucher order cancelled", "order/invalidOrder", R"({"orderId":240620000102,"storeId":0})",
            "order/getOrderDetailById", json(R"({"orderId":240620000102})"), "body.order.orderStatus", "100");
        row("receipt confirmed", "order/confirmReceive", R"({"orderId":240528000102})",
            "order/getOrderDetailById", json(R"({"orderId":240528000102})"), "body.order.orderStatus", "8");
        row("receipt confirmed counted", "order/confirmReceive", R"({"orderId":240528000102})",
            "report/getSummaryReport", none, "body.orderSummary.waitReceivOnlineOrderCount", "1");
        row("picked up", "pickup/quickPickup", R"({"orderId":240603000112,"verifyCode":"8888"})",
            "order/getMyOrders", json(R"({"startIdx":0,"pageSize":10,"complete":2})"), "body.storeOrders.list.0.orderId",
            "240603000112");
        row("picked-up time recorded", "pickup/quickPickup", R"({"orderId":240603000112,"verifyCode":"8888"})",
            "order/getOrderDetailById", json(R"({"orderId":240603000112})"), "body.order.receivStatus", "4");
        row("order paid from the balance", "order/doOrderPaymentByIntegral", R"({"orderId":240601000101,"money":207.8,"type":2})",
            "order/getOrderDetailById", json(R"({"orderId":240601000101})"), "body.order.orderStatus", "5");
        row("paid order counted", "order/doOrderPaymentByIntegral", R"({"orderId":240601000101,"money":207.8,"type":2})",
            "report/getSummaryReport", none, "body.orderSummary.waitPayOrderCount", "3");
        row("balance payment lowers the wallet", "order/doOrderPaymentByIntegral",
            R"({"orderId":240601000101,"money":207.8,"type":2})", "wallet/getWallet", none, "body.companyVoucher", "92.2");
        row("part payment leaves the rest open", "order/doOrderPaymentByIntegral",
            R"({"orderId":240601000101,"money":100,"type":1})", "order/getOrderDetailById",
            json(R"({"orderId":240601000101})"), "body.payInfo.nopay", "107.8");

        const char* created = R"({"userInfo":{"fullName":"林晓雨","gender":3,"idType":1},"orderInfo":{)"
                              R"("products":[{"productId":5001,"productName":"赣南脐橙 5斤装","productType":1,"discountPrice":35.9,)"
                              R"("amount":2,"cartId":9001,"price":59.9,"bargain":null}],)"
                              R"("order":{"merchantId":1001,"merchantName":"绿野鲜果","orderType":1,"totalAmount":119.8,)"
                              R"("discountAmount":79.8,"postMoney":8.0,"bargain":0,"postType":1,"receipt":1,"message":"",)"
                              R"("isCashOnDelivery":false},"post":{"regionId":4,"address":"漕溪北路398号","fullName":"林晓雨",)"
                              R"("phoneNo":"13800000000"},"receipt":{}}})";
        row("order created", "order/createOrderFromOnline", created,
            "order/getMyOrders", page, "body.storeOrders.list.0.discountAmount", "79.8");
        row("created order awaits payment", "order/createOrderFromOnline", created,
            "report/getSummaryReport", none, "body.orderSummary.waitPayOrderCount", "5");
        row("ordered lines leave the cart", "order/createOrderFromOnline", created,
            "userInfo/getCartList", none, "body.merchantCartList.0.cartList.size", "1");

        row("points transferred", "integral/toIntegralTransfer",
            R"({"phoneNo":"13900000001","fullName":"林建国","verifyCode":"1234","integral":10000,"isSmsSend":1,"message":""})",
            "integral/getIntegralinfo", none, "body.integral.igatUsable", "756.3");
        row("points transfer lowers the wallet", "integral/toIntegralTransfer",
            R"({"phoneNo":"13900000001","fullName":"林建国","verifyCode":"1234","integral":10000,"isSmsSend":1,"message":""})",
            "wallet/getWallet", none, "body.total", "1186.5");
        row("quick pass from the balance", "integral/quickPass",
            R"({"merchantId":1001,"storeId":3001,"discountAmount":90,"totalAmount":100,"verifyCode":"1234","paymentAmount":90,)"
            R"("paymentOnline":{"paymentTypeDicId":0,"paymentOnline":0}})",
            "wallet/getWallet", none, "body.merchantVoucher", "40.2");
        row("code payment from the balance", "qrcode/qrcodePay",
            R"({"accountType":1,"accountId":3008,"discountAmount":200,"paymentAmount":200,"totalAmount":200,)"
            R"("paymentOnline":{"paymentTypeDicId":0,"paymentOnline":0}})",
            "wallet/getWallet", none, "body.companyVoucher", "230.2");
        row("code payment takes the discounted amount", "qrcode/qrcodePay",
            R"({"accountType":2,"accountId":3008,"discountAmount":90,"paymentAmount":90,"totalAmount":100,)"
            R"("paymentOnline":{"paymentTypeDicId":0,"paymentOnline":0}})",
            "wallet/getWallet", none, "body.total", "1196.5");
        row("donation from the balance", "publicWelfare/createPublicWelfare", R"({"paymentType":2,"amount":30,"publicWelfareId":7002})",
            "wallet/getWallet", none, "body.total", "1256.5");
        row("donation listed first", "publicWelfare/createPublicWelfare", R"({"paymentType":2,"amount":30,"publicWelfareId":7002})",
            "publicWelfare/myPublicWelfare", page, "body.list.0.publicWelfareId", "7002");
        row("donation in the total given", "publicWelfare/createPublicWelfare", R"({"paymentType":2,"amount":30,"publicWelfareId":7002})",
            "publicWelfare/myPublicWelfare", page, "body.donationAmount", "100");
    }

    // Each change, made in a session of its own, shows in the matching reading call; the writing
    // answer maps onto the path's answer model (the common package for a path without a row).
    void remembered() {
        QFETCH(QString, write);
        QFETCH(QJsonObject, writeBody);
        QFETCH(QString, read);
        QFETCH(QJsonObject, readBody);
        QFETCH(QString, keyPath);
        QFETCH(QString, expected);
        const QString token = guest();
        QVERIFY(!token.isEmpty());
        const QJsonValue before = post(read, readBody, token).value(u"body"_s);
        const QJsonObject written = post(write, writeBody, token);
        QCOMPARE(valueText(written, u"head.status"_s), u"200"_s);
        const QString className = QpNetworking::pathModelTable().value(path(write), u"QpModelCommonPkg"_s);
        QVERIFY2(QpModelMapper::fromJson(className, written).object(), qPrintable(className));
        const QJsonObject after = post(read, readBody, token);
        QCOMPARE(valueText(after, keyPath), expected);
        QVERIFY2(after.value(u"body"_s) != before, "the reading answer must show the change");
    }

    void refused_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("exception");
        QTest::newRow("more points than held") << u"integral/toIntegralTransfer"_s
                                               << json(R"({"verifyCode":"1234","integral":9000000,"isSmsSend":1})") << u"积分余额不足"_s;
        QTest::newRow("more than the balance") << u"qrcode/qrcodePay"_s
                                               << json(R"({"discountAmount":5000,"paymentAmount":5000,"totalAmount":5000})")
                                               << u"余额不足"_s;
        QTest::newRow("cancel a completed order") << u"order/invalidOrder"_s << json(R"({"orderId":240425000108,"storeId":0})")
                                                  << u"订单当前状态不能取消"_s;
        QTest::newRow("pay a paid order") << u"payment/getPayParameter"_s << json(R"({"orderId":240528000102})")
                                          << u"订单不是待付款状态"_s;
    }

    // A change the server would refuse is answered with its message and changes nothing.
    void refused() {
        QFETCH(QString, write);
        QFETCH(QJsonObject, body);
        QFETCH(QString, exception);
        const QString token = guest();
        const QJsonObject walletBefore = post(u"wallet/getWallet"_s, {}, token).value(u"body"_s).toObject();
        const QJsonObject answer = post(write, body, token);
        QCOMPARE(valueText(answer, u"head.status"_s), u"301"_s);
        QCOMPARE(valueText(answer, u"head.exception"_s), exception);
        QCOMPARE(post(u"wallet/getWallet"_s, {}, token).value(u"body"_s).toObject(), walletBefore);
    }

    void verificationCode_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("codeKey");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("sign-up") << u"user/signup"_s << u"verifyCode"_s << json(R"({"phoneNo":"13700000000"})");
        QTest::newRow("password reset") << u"user/resetPassword"_s << u"verifyCode"_s
                                        << json(R"({"userName":"13800000000","newPassword":"E10ADC3949BA59ABBE56E057F20F883E"})");
        QTest::newRow("account merge") << u"user/mergeAccount"_s << u"mergeVerifyCode"_s
                                       << json(R"({"mainAccount":"13800000000","mergeAccount":"13700000000"})");
        QTest::newRow("old phone number") << u"userInfo/verifyOldPhoneNo"_s << u"verifyCode"_s
                                          << json(R"({"oldPhoneNo":"13800000000"})");
        QTest::newRow("new phone number") << u"userInfo/changePhoneNo"_s << u"verifyCode"_s
                                          << json(R"({"oldPhoneNo":"13800000000","newPhoneNo":"13700000000"})");
        QTest::newRow("points transfer") << u"integral/toIntegralTransfer"_s << u"verifyCode"_s
                                         << json(R"({"phoneNo":"13900000001","integral":100,"isSmsSend":1})");
        QTest::newRow("quick pass") << u"integral/quickPass"_s << u"verifyCode"_s
                                    << json(R"({"discountAmount":10,"totalAmount":10,"paymentAmount":10})");
    }

    // "1234" passes every code check; any other code is refused with the server's message.
    void verificationCode() {
        QFETCH(QString, write);
        QFETCH(QString, codeKey);
        QFETCH(QJsonObject, body);
        const QString token = guest();
        for (const QString& wrong : {u""_s, u"0000"_s, u"12345"_s}) {
            body.insert(codeKey, wrong);
            const QJsonObject refused = post(write, body, token);
            QCOMPARE(valueText(refused, u"head.status"_s), u"301"_s);
            QCOMPARE(valueText(refused, u"head.exception"_s), u"验证码错误或已失效"_s);
        }
        body.insert(codeKey, u"1234"_s);
        QCOMPARE(valueText(post(write, body, token), u"head.status"_s), u"200"_s);
    }

    // A quick pick-up takes the merchant code "8888"; any other is refused with 400 and the order stays.
    void merchantCode() {
        const QString token = guest();
        const QJsonObject order = json(R"({"orderId":240603000112})");
        for (const QString& wrong : {u""_s, u"1234"_s, u"88888"_s}) {
            QJsonObject body = order;
            body.insert(u"verifyCode"_s, wrong);
            const QJsonObject refused = post(u"pickup/quickPickup"_s, body, token);
            QCOMPARE(valueText(refused, u"head.status"_s), u"400"_s);
            QCOMPARE(valueText(refused, u"head.exception"_s), u"商户码错误"_s);
        }
        QCOMPARE(valueText(post(u"order/getOrderDetailById"_s, order, token), u"body.order.orderStatus"_s), u"6"_s);
        QJsonObject body = order;
        body.insert(u"verifyCode"_s, u"8888"_s);
        QCOMPARE(valueText(post(u"pickup/quickPickup"_s, body, token), u"head.status"_s), u"200"_s);
        QCOMPARE(valueText(post(u"order/getOrderDetailById"_s, order, token), u"body.order.orderStatus"_s), u"8"_s);
    }

    // Each hand-off to the payment provider has its own trade number; only a paid result for the
    // pending hand-off pays the order.
    void providerHandOffs() {
        const QString token = guest();
        const QJsonObject order = json(R"({"orderId":240601000101,"paymentTypeDicId":1,"payCode":4,"businessType":0})");
        const QString first = tradeNo(valueText(post(u"payment/getPayParameter"_s, order, token), u"body.parameter"_s));
        const QString second = tradeNo(valueText(post(u"payment/getPayParameter"_s, order, token), u"body.parameter"_s));
        const QJsonObject quickPass = json(R"({"verifyCode":"1234","discountAmount":90,"totalAmount":100,"paymentAmount":0})");
        const QString third = tradeNo(valueText(post(u"integral/quickPass"_s, quickPass, token), u"body.paymentOnline.parameter"_s));
        const QString fourth = tradeNo(valueText(post(u"integral/quickPass"_s, quickPass, token), u"body.paymentOnline.parameter"_s));
        const QJsonObject voucher = json(R"({"totalAmount":100,"discountAmount":90,"welfarePayAmount":30})");
        const QJsonObject purchase = post(u"recharge/rechargeForMerchantVoucher"_s, voucher, token);
        const QString fifth = tradeNo(valueText(purchase, u"body.paymentOnline.parameter"_s));
        QVERIFY(valueText(purchase, u"body.paymentOnline.parameter"_s).contains(u"total_fee=\"60.00\""_s));
        QVERIFY(!first.isEmpty() && !third.isEmpty() && !fifth.isEmpty());
        QCOMPARE(QSet<QString>({first, second, third, fourth, fifth}).size(), 5);
        // The answer to a donation counts the donations made.
        const QJsonObject donated = post(u"publicWelfare/createPublicWelfare"_s,
                                         json(R"({"paymentType":2,"amount":20,"publicWelfareId":7001})"), token);
        QCOMPARE(valueText(donated, u"body.donationCount"_s), u"3"_s);
        QCOMPARE(valueText(donated, u"body.userFullName"_s), u"林晓雨"_s);
        QCOMPARE(valueText(donated, u"body.amount"_s), u"20"_s);

        const QJsonObject detail{{u"orderId"_s, 240601000101.0}};
        auto report = [&](const QString& trade, int status) {
            post(u"payment/paymentOnlineSyncCallback"_s,
                 {{u"payCode"_s, 4}, {u"resultStatus"_s, status}, {u"outTradeNo"_s, trade}, {u"os"_s, 2}}, token);
            return valueText(post(u"order/getOrderDetailById"_s, detail, token), u"body.order.orderStatus"_s);
        };
        QCOMPARE(report(u"240603000111"_s, 9000), u"2"_s);   // no hand-off of this session
        QCOMPARE(report(second, 6001), u"2"_s);             // cancelled at the provider
        QCOMPARE(report(second, 9000), u"5"_s);
        QCOMPARE(valueText(post(u"order/getOrderDetailById"_s, detail, token), u"body.payInfo.nopay"_s), u"0"_s);
    }

    // The two demo accounts, signed in through the sign-in path, keep their own state; the member
    // has no employee record, and the identity switch holds for later sign-ins of its account.
    void accountsKeptApart() {
        const QString demo = signIn(kDemoUser);
        const QString member = signIn(kMemberUser);
        QVERIFY(demo.startsWith(u"user-"_s) && member.startsWith(u"user-"_s) && demo != member);

        QCOMPARE(valueText(post(u"userInfo/getCartList"_s, {}, member), u"body.merchantCartList.size"_s), u"0"_s);
        post(u"userInfo/addToCart"_s, json(R"({"productId":5011,"amount":1})"), member);
        post(u"favorite/addFavoriteMerchant"_s, json(R"({"merchantId":1005})"), member);
        QCOMPARE(valueText(post(u"userInfo/getCartList"_s, {}, member), u"body.merchantCartList.0.cartList.0.cart.productId"_s),
                 u"5011"_s);
        QCOMPARE(valueText(post(u"report/getSummaryReport"_s, {}, member), u"body.favoriteSummary.favoriteMerchantCount"_s),
                 u"1"_s);
        QCOMPARE(valueText(post(u"report/getSummaryReport"_s, {}, demo), u"body.shoppingCartSummary.itemCount"_s), u"4"_s);
        QCOMPARE(valueText(post(u"report/getSummaryReport"_s, {}, demo), u"body.favoriteSummary.favoriteMerchantCount"_s),
                 u"3"_s);
        // A new sign-in of the same account sees the account's state.
        QCOMPARE(valueText(post(u"userInfo/getCartList"_s, {}, signIn(kMemberUser)),
                           u"body.merchantCartList.0.cartList.0.cart.productId"_s),
                 u"5011"_s);

        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, member), u"body.employee"_s), u"<missing>"_s);
        QCOMPARE(valueText(post(u"userInfo/getUserList"_s, {}, member), u"body.list.size"_s), u"0"_s);
        QCOMPARE(valueText(post(u"wallet/getWallet"_s, {}, member), u"body.companyVoucher"_s), u"0"_s);
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, demo), u"body.employee.employeeId"_s), u"20001"_s);

        const QString switched = signIn(kDemoUser, {{u"employeeId"_s, 20002}});
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, switched), u"body.employee.companyName"_s), u"云帆文化"_s);
        const QString again = signIn(kDemoUser);
        const QJsonObject signin = post(u"user/signin"_s, {{u"userName"_s, kDemoUser}, {u"password"_s, kPassword}}, {});
        QCOMPARE(valueText(signin, u"body.employee.employeeId"_s), u"20002"_s);
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, again), u"body.employee.employeeId"_s), u"20002"_s);
        // An identity the account does not have leaves the identity as it was.
        signIn(kDemoUser, {{u"employeeId"_s, 29999}});
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, demo), u"body.employee.employeeId"_s), u"20002"_s);
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, member), u"body.employee"_s), u"<missing>"_s);
    }

    // Nothing is kept on disk: after a restart the demo data is back.
    void restartForgets() {
        const QString before = signIn(kDemoUser);
        post(u"favorite/addFavoriteMerchant"_s, json(R"({"merchantId":1004})"), before);
        QCOMPARE(valueText(post(u"favorite/getFavoriteMerchant"_s, {}, before), u"body.list.0.merchantBean.merchantId"_s),
                 u"1004"_s);
        QVERIFY(m_sandbox.stop());
        QString why;
        QVERIFY2(m_sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
        const QString after = signIn(kDemoUser);
        QCOMPARE(valueText(post(u"favorite/getFavoriteMerchant"_s, {}, after), u"body.list.0.merchantBean.merchantId"_s),
                 u"1001"_s);
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, after), u"body.employee.employeeId"_s), u"20001"_s);
    }
};

QTEST_GUILESS_MAIN(TstSandboxStore)
#include "tst_sandbox_store.moc"
