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

// The demo employee account. The tests expect it to start with employee identity 20001, and its
// wallet, cart and favourites to hold the seeded data that the guest sessions also start from.
const QString kDemoUser = u"13800000000"_s;
// The demo member account. The tests expect it to have no employee record and no welfare, only
// merchant vouchers and cards of its own. It signs in with the same digest as kDemoUser.
const QString kMemberUser = u"13800000001"_s;
const QString kPassword = u"6ECF5429F7EC842280FDD06502DB65B4"_s;   // MD5 of demo1234, as the application sends it

// Builds the request path from a short call name, e.g. "user/signin" gives
// "app/interface/user/signin.do". The same string is the key looked up in
// QpNetworking::pathModelTable, so requests and model lookups must both go through this helper to
// match.
QString path(const QString& name) { return u"app/interface/"_s + name + u".do"_s; }

// If the literal is not valid JSON, or is not an object at the top level, object() comes back
// empty. A typo in a row's body then posts {} instead of failing here.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// The value at a dotted key path as text; a numeric step indexes an array, "size" counts one.
QString valueText(const QJsonValue& root, const QString& keyPath) {
    // Steps are applied left to right, each replacing value with the part it names. Once value is
    // neither array nor object, any further step ends in "<missing>".
    QJsonValue value = root;
    for (const QString& step : keyPath.split(u'.')) {
        bool isIndex = false;
        // toInt succeeds for "0" or "12" and fails for "size" or a key name. That is how a step is
        // sorted into an index or a key.
        const int index = step.toInt(&isIndex);
        // "size" is tested before the index case and only on an array. It replaces the array with
        // its count as a double, so "list.size" on a three-element list renders "3". It only makes
        // sense as the last step.
        if (step == u"size"_s && value.isArray())
            value = double(value.toArray().size());
        else if (isIndex && value.isArray())
            value = value.toArray().at(index);
        else if (value.isObject())
            value = value.toObject().value(step);
        else
            return u"<missing>"_s;
    }
    // Rendering of the final value: booleans become "true" or "false", so expected columns compare
    // them as text.
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    // Fifteen significant digits with 'g' drops binary noise and trailing zeros. 207.8 prints as
    // "207.8", 200.0 as "200", and the 12-digit order id 240601000101 prints whole. Expected
    // values are written in that form.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    // An absent key, or an index past the end, ends as undefined and gives "<missing>". A JSON
    // null, an array or an object falls through to toString() and gives an empty string, so "" and
    // "<missing>" mean different things.
    if (value.isUndefined())
        return u"<missing>"_s;
    return value.toString();
}

// Finds out_trade_no="…" in the provider order string. If there is no match, captured(1) is empty,
// which the callers check. The expression is static, so it is compiled once for all calls.
QString tradeNo(const QString& orderString) {
    static const QRegularExpression re(u"out_trade_no=\"([^\"]*)\""_s);
    return re.match(orderString).captured(1);
}

}  // namespace

// One sandbox process serves every test function. QtTest runs the private slots in declaration
// order, so state left by one function on a signed-in demo account is seen by the later ones until
// the sandbox restarts. Guest sessions start fresh each time.
class TstSandboxStore : public QObject {
    Q_OBJECT

private:
    // Started in initTestCase and restarted by passwordAndPhoneChange and restartForgets. Every
    // request in this class goes through it.
    QpTestSandbox m_sandbox;

    // The HTTP answer is reduced to its JSON object; callers read head.status, head.exception and
    // body from it. An empty token sends the call unauthenticated, as sign-in, sign-up and
    // password reset are sent.
    QJsonObject post(const QString& name, const QJsonObject& body, const QString& token) {
        return m_sandbox.post(path(name), body, token).json();
    }
    // extra is copied first, and userName and password are inserted after it, so an extra field
    // such as employeeId cannot replace the credentials. A refused sign-in has no body.token and
    // returns "<missing>". passwordAndPhoneChange compares against that text.
    QString signIn(const QString& userName, const QJsonObject& extra = {}) {
        QJsonObject body = extra;
        body.insert(u"userName"_s, userName);
        body.insert(u"password"_s, kPassword);
        return valueText(post(u"user/signin"_s, body, {}), u"body.token"_s);
    }
    // A session of its own: each guest sign-in starts from the demo data.
    QString guest() {
        // The counter is static and never reset, not even across sandbox restarts. Each call sends
        // a new device name, "guest-device-1", then "-2" and so on, so every guest() is a fresh
        // session.
        static int n = 0;
        return valueText(post(u"user/guestSignin"_s, {{u"userName"_s, u"guest-device-%1"_s.arg(++n)}}, {}), u"body.token"_s);
    }

private Q_SLOTS:
    // The sandbox is started with "--quiet". If the start fails, why holds the reason, which is
    // printed, and QtTest skips the remaining functions.
    void initTestCase() {
        QString why;
        QVERIFY2(m_sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    }

    // Each row names one writing call with its body, and one reading call with its body. It also
    // gives a dotted key path into the read answer and the text valueText must produce there after
    // the write.
    void remembered_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QJsonObject>("writeBody");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QJsonObject>("readBody");
        QTest::addColumn<QString>("keyPath");
        QTest::addColumn<QString>("expected");

        // page reads the first ten entries. all sends pageSize 0, which rows use where the whole
        // list must be counted, e.g. 24 orders after one deletion.
        const QJsonObject page = json(R"({"startIdx":0,"pageSize":10})");
        const QJsonObject all = json(R"({"startIdx":0,"pageSize":0})");
        const QJsonObject none;
        // Call paths and key paths are ASCII and go through fromLatin1. Expected values may be
        // Chinese text, so they go through fromUtf8. readBody is already an object, so shared
        // bodies like page and none are parsed once.
        auto row = [](const char* name, const char* write, const char* writeBody, const char* read, const QJsonObject& readBody,
                      const char* keyPath, const char* expected) {
            QTest::newRow(name) << QString::fromLatin1(write) << json(writeBody) << QString::fromLatin1(read) << readBody
                                << QString::fromLatin1(keyPath) << QString::fromUtf8(expected);
        };
        // A newly added merchant favourite is expected at index 0 of the list, ahead of the seeded
        // ones.
        row("merchant favourite added first", "favorite/addFavoriteMerchant", R"({"merchantId":1002})",
            "favorite/getFavoriteMerchant", page, "body.list.0.merchantBean.merchantId", "1002");
        // Removing 1001 leaves two favourite merchants, one fewer than the three the demo account
        // reports in accountsKeptApart. The remove call takes its id under the plural key.
        row("merchant favourite removed", "favorite/removeFavoriteMerchant", R"({"merchantIds":1001})",
            "favorite/getFavoriteMerchant", page, "body.list.size", "2");
        // Store favourites are checked through the store's own info flag rather than through a
        // favourites list.
        row("store favourite added", "favorite/addFavoriteStore", R"({"storeId":3005})",
            "store/getStoreInfo", json(R"({"storeId":3005})"), "body.favorited", "true");
        // Here the id list is sent as the string "3001", while the add call sends a number. Both
        // forms are exercised.
        row("store favourite removed", "favorite/removeFavoriteStore", R"({"storeIds":"3001"})",
            "store/getStoreInfo", json(R"({"storeId":3001})"), "body.favorited", "false");
        // The product answer reports isFav as a number, so the expected text is "1", not "true".
        row("product favourite added", "favorite/addFavoriteProduct", R"({"productIds":5009})",
            "product/getProductById", json(R"({"productId":5009})"), "body.product.isFav", "1");
        row("product favourite listed", "favorite/addFavoriteProduct", R"({"productIds":5009})",
            "favorite/getFavoriteProduct", page, "body.list.0.product.productId", "5009");
        // With 5001 removed from the favourite products, 5003 moves up to index 0.
        row("product favourite removed", "favorite/removeFavoriteProduct", R"({"productIds":"5001"})",
            "favorite/getFavoriteProduct", page, "body.list.0.product.productId", "5003");
        // The summary count must change with the write (remembered checks this too), so 15 is the
        // count after 5009 joins.
        row("favourites counted", "favorite/addFavoriteProduct", R"({"productIds":5009})",
            "report/getSummaryReport", none, "body.favoriteSummary.favoriteProductCount", "15");

        // A product whose merchant has no cart group yet opens a new group, expected as the third
        // group at index 2, holding the single line with amount 2.
        row("cart line added", "userInfo/addToCart", R"({"productId":5007,"amount":2})",
            "userInfo/getCartList", none, "body.merchantCartList.2.cartList.0.cart.amount", "2");
        // Adding to a product already in the cart adds to its existing line rather than opening a
        // second line: the seeded amount of 2 plus 3 gives 5.
        row("cart pieces added to the product's line", "userInfo/addToCart", R"({"productId":5001,"amount":3})",
            "userInfo/getCartList", none, "body.merchantCartList.0.cartList.0.cart.amount", "5");
        row("cart amount changed", "userInfo/modifyCartAmount", R"({"cartId":9002,"amount":4})",
            "userInfo/getCartList", none, "body.merchantCartList.0.cartList.1.cart.amount", "4");
        // Deleting 9001 and 9002 empties the first merchant's group, so the group of merchant 1008
        // becomes index 0.
        row("cart lines deleted", "userInfo/delCarts", R"({"cartIds":"9001,9002"})",
            "userInfo/getCartList", none, "body.merchantCartList.0.merchantId", "1008");
        // Deleting two lines takes the item count from the demo's 4 (see accountsKeptApart) to 2.
        row("cart lines counted", "userInfo/delCarts", R"({"cartIds":"9001,9004"})",
            "report/getSummaryReport", none, "body.shoppingCartSummary.itemCount", "2");

        // A new address that asks to be the default. The rows below check that it is appended and
        // that no other address stays default.
        const char* address = R"({"address":"天钥桥路100号","fullName":"王小明","phoneNo":"13811112222","regionId":"4",)"
                              R"("postcode":"200030","tagName":"公司","isDefault":1})";
        // The three seeded addresses stay in front, and the new one is appended at index 3.
        row("address added", "userInfo/addUserAddress", address,
            "userInfo/getUserAddressList", none, "body.list.3.fullName", "王小明");
        row("added default address is the only default", "userInfo/addUserAddress", address,
            "userInfo/getUserAddressList", none, "body.list.0.isDefault", "false");
        row("address edited", "userInfo/updateUserAddress",
            R"({"addressId":4002,"address":"张杨路1500号","fullName":"王五","phoneNo":"13800000000","regionId":"13",)"
            R"("postcode":"200122","tagName":"家","isDefault":0})",
            "userInfo/getUserAddressList", none, "body.list.1.fullName", "王五");
        // Making 4003 the default clears the flag on the first address, the seeded default.
        row("address made default", "userInfo/updateUserAddress", R"({"addressId":4003,"isDefault":1})",
            "userInfo/getUserAddressList", none, "body.list.0.isDefault", "false");
        // Deleting the default 4001 moves 4002 to the front. The next row checks that it has also
        // taken over the default flag.
        row("default address deleted, the next becomes default", "userInfo/delUserAddress", R"({"addressId":4001})",
            "userInfo/getUserAddressList", none, "body.list.0.addressId", "4002");
        row("the next address becomes the default", "userInfo/delUserAddress", R"({"addressId":4001})",
            "userInfo/getUserAddressList", none, "body.list.0.isDefault", "true");

        // A cancelled order is expected with status 100. storeId 0 is sent as it stands.
        row("order cancelled", "order/invalidOrder", R"({"orderId":240601000101,"storeId":0})",
            "order/getOrderDetailById", json(R"({"orderId":240601000101})"), "body.order.orderStatus", "100");
        // The awaiting-payment filter is orderStatus 2 across all listed order types. Cancelling
        // one of the demo's four leaves 3.
        row("cancelled order leaves the awaiting-payment list", "order/invalidOrder", R"({"orderId":240601000101,"storeId":0})",
            "order/getMyOrders", json(R"({"startIdx":0,"pageSize":10,"orderStatus":2,"orderTypes":"1,2,3,4,5,6,7"})"),
            "body.storeOrders.list.size", "3");
        // pageSize 0 lists every order, so the size counts them all: 24 after deleting one.
        row("order deleted", "order/deleteOrder", R"({"orderIds":"240420000109"})",
            "order/getMyOrders", all, "body.storeOrders.list.size", "24");
        // Detail of a deleted order is refused with head.status 301 rather than answered empty.
        row("deleted order has no detail", "order/deleteOrder", R"({"orderIds":"240420000109"})",
            "order/getOrderDetailById", json(R"({"orderId":240420000109})"), "head.status", "301");
        // Writing and reading call are the same. In remembered, the "before" read is the first
        // detail read and the write is the second, so the third read sees the recharge completed
        // with status 8.
        row("recharge completes on its second detail read", "order/getOrderDetailById", R"({"orderId":240620000101})",
            "order/getOrderDetailById", json(R"({"orderId":240620000101})"), "body.order.orderStatus", "8");
        row("merchant-voucher order cancelled", "order/invalidOrder", R"({"orderId":240620000102,"storeId":0})",
            "order/getOrderDetailById", json(R"({"orderId":240620000102})"), "body.order.orderStatus", "100");
        // Confirming receipt is expected to complete the order, status 8.
        row("receipt confirmed", "order/confirmReceive", R"({"orderId":240528000102})",
            "order/getOrderDetailById", json(R"({"orderId":240528000102})"), "body.order.orderStatus", "8");
        // One confirmed receipt leaves 1 order awaiting receipt.
        row("receipt confirmed counted", "order/confirmReceive", R"({"orderId":240528000102})",
            "report/getSummaryReport", none, "body.orderSummary.waitReceivOnlineOrderCount", "1");
        // The complete:2 filter lists finished orders, and the picked-up order is expected at
        // their head.
        row("picked up", "pickup/quickPickup", R"({"orderId":240603000112,"verifyCode":"8888"})",
            "order/getMyOrders", json(R"({"startIdx":0,"pageSize":10,"complete":2})"), "body.storeOrders.list.0.orderId",
            "240603000112");
        // A quick pick-up also sets the order's receiving status to 4.
        row("picked-up time recorded", "pickup/quickPickup", R"({"orderId":240603000112,"verifyCode":"8888"})",
            "order/getOrderDetailById", json(R"({"orderId":240603000112})"), "body.order.receivStatus", "4");
        // Paying the full 207.8 moves the order to status 5.
        row("order paid from the balance", "order/doOrderPaymentByIntegral", R"({"orderId":240601000101,"money":207.8,"type":2})",
            "order/getOrderDetailById", json(R"({"orderId":240601000101})"), "body.order.orderStatus", "5");
        // Paying one of the four demo orders awaiting payment leaves 3.
        row("paid order counted", "order/doOrderPaymentByIntegral", R"({"orderId":240601000101,"money":207.8,"type":2})",
            "report/getSummaryReport", none, "body.orderSummary.waitPayOrderCount", "3");
        // The demo's company vouchers total 300: 180.2 left after the 119.8 that the code-payment
        // row below takes. Paying 207.8 leaves 92.2.
        row("balance payment lowers the wallet", "order/doOrderPaymentByIntegral",
            R"({"orderId":240601000101,"money":207.8,"type":2})", "wallet/getWallet", none, "body.companyVoucher", "92.2");
        // Paying 100 of 207.8 leaves 107.8 in payInfo.nopay, and the order stays open.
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
        // The created order is expected first in the order list, with the discountAmount it was
        // sent.
        row("order created", "order/createOrderFromOnline", created,
            "order/getMyOrders", page, "body.storeOrders.list.0.discountAmount", "79.8");
        // A new order awaiting payment raises the demo's four to 5.
        row("created order awaits payment", "order/createOrderFromOnline", created,
            "report/getSummaryReport", none, "body.orderSummary.waitPayOrderCount", "5");
        row("ordered lines leave the cart", "order/createOrderFromOnline", created,
            "userInfo/getCartList", none, "body.merchantCartList.0.cartList.size", "1");
        // A pick-up variant: postType 2, cash on delivery, a store and pick-up day under post, and
        // no cart line, so the cart is untouched.
        const char* pickedUp = R"({"userInfo":{"gender":0,"idType":0},"orderInfo":{)"
                               R"("products":[{"productId":5001,"discountPrice":35.9,"amount":1,"cartId":null,"bargain":0}],)"
                               R"("order":{"merchantId":1001,"orderType":1,"postMoney":0,"postType":2,"receipt":1,)"
                               R"("message":"","isCashOnDelivery":true},"post":{"storeId":3001,"pickUpTimeStr":"2026-12-20"},"receipt":{}}})";
        // Cash on delivery with pick-up skips payment, and the order awaits collection with status
        // 6.
        row("pick-up order paid on delivery awaits collection", "order/createOrderFromOnline", pickedUp,
            "order/getMyOrders", page, "body.storeOrders.list.0.orderStatus", "6");
        row("pick-up order at its place", "order/createOrderFromOnline", pickedUp,
            "order/getMyOrders", page, "body.storeOrders.list.0.postType", "2");
        // An order for an applied-for product: orderType 4, postType 4 and a deposit (bargain) of
        // 200 beside the 1599 price.
        const char* applied = R"({"userInfo":{"fullName":"林晓雨","gender":3,"idType":1},"orderInfo":{)"
                              R"("products":[{"productId":5009,"discountPrice":1599,"amount":1,"cartId":null,"bargain":200}],)"
                              R"("order":{"merchantId":1006,"merchantName":"数码港","orderType":4,"totalAmount":1599,)"
                              R"("discountAmount":1599,"postMoney":0,"bargain":200,"postType":4,"isCashOnDelivery":false}}})";
        // Such an order waits for confirmation with status 1, and its deposit is expected unpaid
        // (bargainStatus 2).
        row("applied-for order awaits confirmation", "order/createOrderFromOnline", applied,
            "order/getMyOrders", page, "body.storeOrders.list.0.orderStatus", "1");
        row("applied-for order is non-standard", "order/createOrderFromOnline", applied,
            "order/getMyOrders", page, "body.storeOrders.list.0.orderType", "4");
        row("applied-for order's deposit is unpaid", "order/createOrderFromOnline", applied,
            "order/getMyOrders", page, "body.storeOrders.list.0.bargainStatus", "2");
        row("applied-for order's deposit from the product", "order/createOrderFromOnline", applied,
            "order/getMyOrders", page, "body.storeOrders.list.0.bargain", "200");

        // Transferring 10000 points is expected to leave 756.3 usable in the points info.
        row("points transferred", "integral/toIntegralTransfer",
            R"({"phoneNo":"13900000001","fullName":"林建国","verifyCode":"1234","integral":10000,"isSmsSend":1,"message":""})",
            "integral/getIntegralinfo", none, "body.integral.igatUsable", "756.3");
        // pageSize 200 reads the whole points history, and the new transfer is expected first with
        // its type text.
        row("points transfer joins the history", "integral/toIntegralTransfer",
            R"({"phoneNo":"13900000001","fullName":"林建国","verifyCode":"1234","integral":10000,"isSmsSend":1,"message":""})",
            "integral/getIntegralRecordList", json(R"({"startIdx":0,"pageSize":200})"),
            "body.integralRecords.list.0.igcgTypeStr", "积分转送");
        // A phone recharge appears at the head of the order list as orderType 6.
        row("phone recharge joins the orders", "recharge/rechargeForPhone",
            R"({"merchantId":1009,"rechargeType":2,"rechargeOptionId":8201,"totalAmount":30,"discountAmount":29.7,)"
            R"("memberPhoneNo":"13800000000","memberName":"林晓雨"})",
            "order/getMyOrders", json(R"({"startIdx":0,"pageSize":10})"), "body.storeOrders.list.0.orderType", "6");
        // The same 10000-point transfer lowers the wallet total from the demo's 1635.8 to 1535.8,
        // by 100.
        row("points transfer lowers the wallet", "integral/toIntegralTransfer",
            R"({"phoneNo":"13900000001","fullName":"林建国","verifyCode":"1234","integral":10000,"isSmsSend":1,"message":""})",
            "wallet/getWallet", none, "body.total", "1535.8");
        // Merchant vouchers pay only at their own merchant: 50.00 of 绿野鲜果's, the rest from welfare.
        row("quick pass from the balance", "integral/quickPass",
            R"({"merchantId":1001,"storeId":3001,"discountAmount":90,"totalAmount":100,"verifyCode":"1234","paymentAmount":90,)"
            R"("paymentOnline":{"paymentTypeDicId":0,"paymentOnline":0}})",
            "wallet/getWallet", none, "body.merchantVoucher", "429.5");
        // Paying 30 at store 3008 takes its merchant's vouchers from 80.2 to 50.2.
        row("quick pass takes the store's merchant vouchers", "integral/quickPass",
            R"({"merchantId":1007,"storeId":3008,"discountAmount":30,"totalAmount":30,"verifyCode":"1234","paymentAmount":30})",
            "wallet/getMerchantVoucherList", page, "body.list.0.walletItem.money", "50.2");
        // Store 3008 is 禾木咖啡's: its 80.20 of merchant vouchers, then 119.80 of company vouchers.
        row("code payment from the balance", "qrcode/qrcodePay",
            R"({"accountType":1,"accountId":3008,"discountAmount":200,"paymentAmount":200,"totalAmount":200,)"
            R"("paymentOnline":{"paymentTypeDicId":0,"paymentOnline":0}})",
            "wallet/getWallet", none, "body.companyVoucher", "180.2");
        // Buying 100 of face value for 95 of welfare raises the merchant vouchers from 479.5 to
        // 579.5.
        row("merchant vouchers bought with welfare join the merchant's", "recharge/rechargeForMerchantVoucher",
            R"({"merchantId":"1007","rechargeOptionId":8301,"totalAmount":100,"discountAmount":95,"welfarePayAmount":95})",
            "wallet/getWallet", none, "body.merchantVoucher", "579.5");
        // The same purchase takes its 95 from welfare: 1156.3 − 95 = 1061.3.
        row("merchant vouchers are bought with welfare only", "recharge/rechargeForMerchantVoucher",
            R"({"merchantId":"1007","rechargeOptionId":8301,"totalAmount":100,"discountAmount":95,"welfarePayAmount":95})",
            "wallet/getWallet", none, "body.welfareTotal", "1061.3");
        // The merchant's own list entry grows from 80.2 to 180.2.
        row("bought merchant vouchers in the list", "recharge/rechargeForMerchantVoucher",
            R"({"merchantId":"1007","rechargeOptionId":8301,"totalAmount":100,"discountAmount":95,"welfarePayAmount":95})",
            "wallet/getMerchantVoucherList", page, "body.list.0.walletItem.money", "180.2");
        // Paying the 50 deposit sets bargainStatus 3, and the next row sees welfare fall from
        // 1156.3 to 1106.3.
        row("deposit paid from the balance", "order/doBargainPaymentByIntegral", R"({"orderId":240610000103,"money":50})",
            "order/getOrderDetailById", json(R"({"orderId":240610000103})"), "body.order.bargainStatus", "3");
        row("deposit taken from the balance", "order/doBargainPaymentByIntegral", R"({"orderId":240610000103,"money":50})",
            "wallet/getWallet", none, "body.welfareTotal", "1106.3");
        // A code payment of 90 on a face value of 100 takes only the 90: 1635.8 − 90 = 1545.8.
        row("code payment takes the discounted amount", "qrcode/qrcodePay",
            R"({"accountType":2,"accountId":3008,"discountAmount":90,"paymentAmount":90,"totalAmount":100,)"
            R"("paymentOnline":{"paymentTypeDicId":0,"paymentOnline":0}})",
            "wallet/getWallet", none, "body.total", "1545.8");
        // A donation of 30 from the balance leaves a total of 1605.8. The next rows expect it
        // listed first and counted in the total given.
        row("donation from the balance", "publicWelfare/createPublicWelfare", R"({"paymentType":2,"amount":30,"publicWelfareId":7002})",
            "wallet/getWallet", none, "body.total", "1605.8");
        row("donation listed first", "publicWelfare/createPublicWelfare", R"({"paymentType":2,"amount":30,"publicWelfareId":7002})",
            "publicWelfare/myPublicWelfare", page, "body.list.0.publicWelfareId", "7002");
        row("donation in the total given", "publicWelfare/createPublicWelfare", R"({"paymentType":2,"amount":30,"publicWelfareId":7002})",
            "publicWelfare/myPublicWelfare", page, "body.donationAmount", "100");
        // A product voucher claimed by post, with a full address and no store.
        const char* claimed = R"({"productVoucherId":"PV20240001","password":"834512","message":"","post":{"regionId":4,)"
                              R"("address":"漕溪北路398号","regionFullName":"上海市徐汇区","fullName":"林晓雨","phoneNo":"13800000000",)"
                              R"("postcode":"200030"}})";
        // Reading the voucher again after the claim is expected to answer under body.used.
        row("claimed voucher answers as used", "productVoucher/useProductVoucher", claimed, "productVoucher/getProductVoucher",
            json(R"({"productVoucherId":"PV20240001","password":"834512"})"), "body.used.displayUnit", "件");
        row("claimed voucher's order listed", "productVoucher/useProductVoucher", claimed,
            "order/getMyOrders", page, "body.storeOrders.list.0.orderTitle", "赣南脐橙 5斤装");
        // A voucher claimed for pick-up at store 3001 makes an order with postType 2 and status 6.
        // A claim by post makes one awaiting shipment with status 5.
        row("voucher picked up at its place", "productVoucher/useProductVoucher",
            R"({"productVoucherId":"PV20240004","password":"662019","message":"","post":{"storeId":3001,"pickUpTimeStr":"2026-12-20"}})",
            "order/getMyOrders", page, "body.storeOrders.list.0.postType", "2");
        row("voucher for pick-up awaits collection", "productVoucher/useProductVoucher",
            R"({"productVoucherId":"PV20240004","password":"662019","message":"","post":{"storeId":3001,"pickUpTimeStr":"2026-12-20"}})",
            "order/getMyOrders", page, "body.storeOrders.list.0.orderStatus", "6");
        row("voucher by post awaits shipment", "productVoucher/useProductVoucher", claimed,
            "order/getMyOrders", page, "body.storeOrders.list.0.orderStatus", "5");
        // A profile update; the new name shows in getUserInfo.
        row("profile name changed", "userInfo/updateUserInfo",
            R"({"fullName":"林小雨","gender":3,"idType":2,"idNum":"E12345678","email":"","phone":"13800000000","headPhotoUrl":""})",
            "userInfo/getUserInfo", none, "body.user.fullName", "林小雨");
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
        // A new guest per row, so no row sees another row's write, and each starts from the demo
        // data.
        const QString token = guest();
        QVERIFY(!token.isEmpty());
        // Only the body of the read is kept for the comparison at the end, since the head may
        // differ between calls.
        const QJsonValue before = post(read, readBody, token).value(u"body"_s);
        const QJsonObject written = post(write, writeBody, token);
        // The write must answer 200 before its effect is checked.
        QCOMPARE(valueText(written, u"head.status"_s), u"200"_s);
        // Paths without an entry in the model table are mapped as QpModelCommonPkg. The class name
        // is printed if mapping fails.
        const QString className = QpNetworking::pathModelTable().value(path(write), u"QpModelCommonPkg"_s);
        // A null object from fromJson means the answer does not fit the model the application
        // would use for this path.
        QVERIFY2(QpModelMapper::fromJson(className, written).object(), qPrintable(className));
        const QJsonObject after = post(read, readBody, token);
        QCOMPARE(valueText(after, keyPath), expected);
        // Guards against an expected value that was already present before the write: the body
        // read after must differ from the one read before.
        QVERIFY2(after.value(u"body"_s) != before, "the reading answer must show the change");
    }

    // A confirmation sent twice: the cart lines left the cart with the first order, the second is
    // refused and no second order appears.
    void orderOfLinesNoLongerInTheCartRefused() {
        const QJsonObject created = json(
            R"({"userInfo":{"gender":0,"idType":0},"orderInfo":{)"
            R"("products":[{"productId":5001,"discountPrice":35.9,"amount":2,"cartId":9001,"bargain":null}],)"
            R"("order":{"merchantId":1001,"orderType":1,"postMoney":8.0,"postType":1,"receipt":1,"message":"",)"
            R"("isCashOnDelivery":false},"post":{"regionId":4,"address":"漕溪北路398号","fullName":"林晓雨",)"
            R"("phoneNo":"13800000000"},"receipt":{}}})");
        const QString token = guest();
        const QJsonObject page = json(R"({"startIdx":0,"pageSize":0})");
        // pageSize 0 counts every order, so before and after can be compared exactly.
        const QString before = valueText(post(u"order/getMyOrders"_s, page, token), u"body.storeOrders.list.size"_s);
        QCOMPARE(valueText(post(u"order/createOrderFromOnline"_s, created, token), u"head.status"_s), u"200"_s);
        const QJsonObject again = post(u"order/createOrderFromOnline"_s, created, token);
        // The repeat must be refused with the cart message, not answered 200 with a second order.
        QVERIFY(valueText(again, u"head.status"_s) != u"200"_s);
        QCOMPARE(valueText(again, u"head.exception"_s), u"购物车商品已失效，请重新选择"_s);
        const QString after = valueText(post(u"order/getMyOrders"_s, page, token), u"body.storeOrders.list.size"_s);
        // Exactly one order was made by the two calls.
        QCOMPARE(after.toInt(), before.toInt() + 1);
    }

    // An order sent by express owes its postage with the goods; picked up, the goods alone.
    void createdOrderOwesItsPostage_data() {
        // Each row sets only postType. The body below leaves it out, so the row's value is the
        // only one.
        QTest::addColumn<int>("postType");
        QTest::addColumn<QString>("due");
        // Express owes the goods plus postage, 79.8 + 8.0 = 87.8. Pick-up owes 79.8, and the 8.0
        // postMoney in the body is not charged.
        QTest::newRow("express") << 1 << u"87.8"_s;
        QTest::newRow("pick-up") << 2 << u"79.8"_s;
    }
    void createdOrderOwesItsPostage() {
        QFETCH(int, postType);
        QFETCH(QString, due);
        QJsonObject created = json(
            R"({"userInfo":{"gender":0,"idType":0},"orderInfo":{)"
            R"("products":[{"productId":5001,"discountPrice":35.9,"amount":2,"cartId":9001,"bargain":null}],)"
            R"("order":{"merchantId":1001,"orderType":1,"discountAmount":79.8,"postMoney":8.0,"receipt":1,"message":"",)"
            R"("isCashOnDelivery":false},"post":{"regionId":4,"address":"漕溪北路398号","fullName":"林晓雨",)"
            R"("phoneNo":"13800000000"},"receipt":{}}})");
        // QJsonObject members are returned by value, so the nested order is taken out, changed and
        // put back level by level. Inserting into the copy alone would leave created unchanged.
        QJsonObject info = created[u"orderInfo"_s].toObject();
        QJsonObject order = info[u"order"_s].toObject();
        order.insert(u"postType"_s, postType);
        info.insert(u"order"_s, order);
        created.insert(u"orderInfo"_s, info);
        const QString token = guest();
        const QJsonObject answer = post(u"order/createOrderFromOnline"_s, created, token);
        QCOMPARE(valueText(answer, u"head.status"_s), u"200"_s);
        // The order id is sent as a JSON number. A 12-digit id fits a double exactly, so it
        // round-trips through the text unchanged.
        const QJsonObject request{{u"orderId"_s, valueText(answer, u"body.orderInfo.order.orderId"_s).toDouble()}};
        const QJsonObject detail = post(u"order/getOrderDetailById"_s, request, token);
        // Nothing has been paid, so the open amount and the total are both the amount due.
        QCOMPARE(valueText(detail, u"body.payInfo.nopay"_s), due);
        QCOMPARE(valueText(detail, u"body.payInfo.total"_s), due);
    }

    // The proposed order is made from the posted lines; the postage follows the region.
    void proposal_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("keyPath");
        QTest::addColumn<QString>("expected");
        // The posted price carries single-precision noise around 35.9. The rows expect 35.9 back
        // per unit and 71.8 for two units.
        const QString both = u"[{\"productId\":5001,\"discountPrice\":35.900001525878906,\"amount\":2,\"cartId\":9001}]"_s;
        const QString expressOnly = u"[{\"productId\":5012,\"discountPrice\":68,\"amount\":1,\"cartId\":null}]"_s;
        const QString pickUpOnly = u"[{\"productId\":5004,\"discountPrice\":45,\"amount\":3,\"cartId\":null}]"_s;
        const QString applied = u"[{\"productId\":5009,\"discountPrice\":1599,\"amount\":1,\"cartId\":null,\"bargain\":200}]"_s;
        // A product offered both by express and for pick-up gives postType 3; express only gives
        // 1, pick-up only 2.
        QTest::newRow("both ways") << both << u"body.order.postType"_s << u"3"_s;
        QTest::newRow("express only") << expressOnly << u"body.order.postType"_s << u"1"_s;
        QTest::newRow("pick-up only") << pickUpOnly << u"body.order.postType"_s << u"2"_s;
        QTest::newRow("no cash on delivery") << pickUpOnly << u"body.order.isCashOnDelivery"_s << u"false"_s;
        QTest::newRow("online payment") << pickUpOnly << u"body.order.isPayOnline"_s << u"true"_s;
        QTest::newRow("goods amount") << both << u"body.order.discountAmount"_s << u"71.8"_s;
        QTest::newRow("unit price in cents") << both << u"body.orderProducts.0.discountPrice"_s << u"35.9"_s;
        QTest::newRow("cart line kept") << both << u"body.orderProducts.0.cartId"_s << u"9001"_s;
        QTest::newRow("merchant") << expressOnly << u"body.order.merchantName"_s << u"绿野鲜果"_s;
        // With no address posted, the proposal picks the default address 4001. Its region 4 costs
        // no postage (see postage_data).
        QTest::newRow("default address") << both << u"body.address.addressId"_s << u"4001"_s;
        QTest::newRow("postage of the default address") << both << u"body.order.postMoney"_s << u"0"_s;
        QTest::newRow("three invoice contents") << both << u"body.receipt.receiptContentList.size"_s << u"3"_s;
        // Both dates are computed when the data rows are built, from today's date: the pick-up
        // window starts today and ends 14 days later.
        QTest::newRow("pick-up from today") << both << u"body.pickUpSel.startDate"_s
                                            << QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        QTest::newRow("for 14 days") << both << u"body.pickUpSel.endDate"_s
                                     << QDate::currentDate().addDays(14).toString(u"yyyy-MM-dd"_s);
        QTest::newRow("deposit of an applied-for product") << applied << u"body.order.bargain"_s << u"200"_s;
        QTest::newRow("applied-for product's order type") << applied << u"body.order.orderType"_s << u"4"_s;
        // An unknown product id is answered with the exception text instead of a proposal.
        QTest::newRow("unknown product") << u"[{\"productId\":9999,\"amount\":1}]"_s << u"head.exception"_s << u"商品不存在或已下架"_s;
    }

    void proposal() {
        QFETCH(QString, lines);
        QFETCH(QString, keyPath);
        QFETCH(QString, expected);
        // The row's lines are kept as JSON text and parsed into the products array here.
        const QJsonObject body{{u"products"_s, QJsonDocument::fromJson(lines.toUtf8()).array()}};
        // A new guest per row, so no proposal depends on an earlier row's session.
        QCOMPARE(valueText(post(u"order/applyOrderFromOnline"_s, body, guest()), keyPath), expected);
    }

    void postage_data() {
        QTest::addColumn<int>("regionId");
        QTest::addColumn<QString>("postMoney");
        QTest::newRow("上海市徐汇区") << 4 << u"0"_s;
        QTest::newRow("上海市浦东新区") << 13 << u"0"_s;
        QTest::newRow("北京市海淀区") << 26 << u"12"_s;
    }

    void postage() {
        QFETCH(int, regionId);
        QFETCH(QString, postMoney);
        // No products are posted, so only the region decides the postage: 0 for the two regions
        // with id 4 and 13, 12 for region 26.
        const QJsonObject body{{u"products"_s, QJsonArray()}, {u"regionId"_s, regionId}};
        QCOMPARE(valueText(post(u"order/calculatePostMoney"_s, body, guest()), u"body.postMoney"_s), postMoney);
    }

    // Each body is the least the call needs to reach the refusal, e.g. 9000000 points, more than
    // the session holds, or a completed order to cancel.
    void refused_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("exception");
        QTest::newRow("more points than held") << u"integral/toIntegralTransfer"_s
                                               << json(R"({"verifyCode":"1234","integral":9000000,"isSmsSend":1})") << u"积分余额不足"_s;
        QTest::newRow("unknown transfer recipient") << u"integral/toIntegralTransferVerify"_s
                                                    << json(R"({"phoneNo":"13900000009","fullName":"王五"})")
                                                    << u"赠与人信息不匹配"_s;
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
        // The wallet body is read before and after the refused call and compared whole, so any
        // change to the balance fails the row.
        const QJsonObject walletBefore = post(u"wallet/getWallet"_s, {}, token).value(u"body"_s).toObject();
        const QJsonObject answer = post(write, body, token);
        // Refusals answer 301 with the reason in head.exception.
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
                                        << json(R"({"userName":"13800000000","newPassword":"6E9BECE1914809FB8493146417E722F6"})");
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
        // Three wrong codes: empty, a wrong four-digit code, and "12345", which starts with the
        // right code but is not it. A prefix match is refused too.
        for (const QString& wrong : {u""_s, u"0000"_s, u"12345"_s}) {
            // body is the row's own copy, and each insert replaces the previous code under the
            // same key.
            body.insert(codeKey, wrong);
            const QJsonObject refused = post(write, body, token);
            QCOMPARE(valueText(refused, u"head.status"_s), u"301"_s);
            QCOMPARE(valueText(refused, u"head.exception"_s), u"验证码错误或已失效"_s);
        }
        body.insert(codeKey, u"1234"_s);
        // After three refusals the right code still passes, so refused attempts do not use up the
        // check.
        QCOMPARE(valueText(post(write, body, token), u"head.status"_s), u"200"_s);
    }

    // A quick pick-up takes the merchant code "8888"; any other is refused with 400 and the order stays.
    void merchantCode() {
        const QString token = guest();
        const QJsonObject order = json(R"({"orderId":240603000112})");
        // "1234" passes verification codes elsewhere but is not a merchant code. "88888" checks
        // that a longer code containing "8888" is refused.
        for (const QString& wrong : {u""_s, u"1234"_s, u"88888"_s}) {
            QJsonObject body = order;
            body.insert(u"verifyCode"_s, wrong);
            const QJsonObject refused = post(u"pickup/quickPickup"_s, body, token);
            // Merchant-code refusals answer 400, not the 301 of the other refusals.
            QCOMPARE(valueText(refused, u"head.status"_s), u"400"_s);
            QCOMPARE(valueText(refused, u"head.exception"_s), u"商户码错误"_s);
        }
        // The order stays awaiting collection (6) after the refusals, and only the right code
        // moves it to 8.
        QCOMPARE(valueText(post(u"order/getOrderDetailById"_s, order, token), u"body.order.orderStatus"_s), u"6"_s);
        QJsonObject body = order;
        body.insert(u"verifyCode"_s, u"8888"_s);
        QCOMPARE(valueText(post(u"pickup/quickPickup"_s, body, token), u"head.status"_s), u"200"_s);
        QCOMPARE(valueText(post(u"order/getOrderDetailById"_s, order, token), u"body.order.orderStatus"_s), u"8"_s);
    }

    // The quick pay's tip names the discount of the card used.
    void quickPassTipFollowsTheCard_data() {
        // The tip names the discount times ten: 0.88 gives "8.8", 0.9 gives "9". A discount of 1.0
        // gives the bare success text.
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("tip");
        QTest::newRow("8.8") << 0.88 << u"支付成功，本次消费已享会员8.8折"_s;
        QTest::newRow("9") << 0.9 << u"支付成功，本次消费已享会员9折"_s;
        QTest::newRow("no discount") << 1.0 << u"支付成功"_s;
    }
    void quickPassTipFollowsTheCard() {
        QFETCH(double, discount);
        QFETCH(QString, tip);
        // With paymentAmount 0 and no store, the tip comes from the posted discount alone.
        QJsonObject body = json(R"({"verifyCode":"1234","discountAmount":88,"totalAmount":100,"paymentAmount":0})");
        body.insert(u"discount"_s, discount);
        QCOMPARE(valueText(post(u"integral/quickPass"_s, body, guest()), u"body.tips"_s), tip);
    }

    // Each hand-off to the payment provider has its own trade number; only a paid result for the
    // pending hand-off pays the order.
    void providerHandOffs() {
        const QString token = guest();
        // The same order handed to the provider twice must get two trade numbers, and so must two
        // identical quick passes.
        const QJsonObject order = json(R"({"orderId":240601000101,"paymentTypeDicId":1,"payCode":4,"businessType":0})");
        const QString first = tradeNo(valueText(post(u"payment/getPayParameter"_s, order, token), u"body.parameter"_s));
        const QString second = tradeNo(valueText(post(u"payment/getPayParameter"_s, order, token), u"body.parameter"_s));
        const QJsonObject quickPass = json(R"({"verifyCode":"1234","discountAmount":90,"totalAmount":100,"paymentAmount":0})");
        const QString third = tradeNo(valueText(post(u"integral/quickPass"_s, quickPass, token), u"body.paymentOnline.parameter"_s));
        const QString fourth = tradeNo(valueText(post(u"integral/quickPass"_s, quickPass, token), u"body.paymentOnline.parameter"_s));
        // Of the 90 due, 30 comes from welfare and 60 goes to the provider. The order string must
        // carry total_fee="60.00".
        const QJsonObject voucher = json(R"({"totalAmount":100,"discountAmount":90,"welfarePayAmount":30})");
        const QJsonObject purchase = post(u"recharge/rechargeForMerchantVoucher"_s, voucher, token);
        const QString fifth = tradeNo(valueText(purchase, u"body.paymentOnline.parameter"_s));
        QVERIFY(valueText(purchase, u"body.paymentOnline.parameter"_s).contains(u"total_fee=\"60.00\""_s));
        QVERIFY(!first.isEmpty() && !third.isEmpty() && !fifth.isEmpty());
        // Five distinct values in the set means no two hand-offs share a trade number.
        QCOMPARE(QSet<QString>({first, second, third, fourth, fifth}).size(), 5);
        // The cashier's text names one order: the trade number is of the order its body names.
        QVERIFY2(first.startsWith(u"240601000101-"_s), qPrintable(first));
        const QJsonObject quick = post(u"integral/quickPass"_s, quickPass, token);
        const QString parameter = valueText(quick, u"body.paymentOnline.parameter"_s);
        const QString quickOrder = valueText(quick, u"body.orderId"_s);
        // The quick pass must create an order of its own rather than reuse the seeded
        // 240603000112. Its id follows a space and ends a quoted field in the order string.
        QVERIFY(quickOrder != u"240603000112"_s);
        QVERIFY2(tradeNo(parameter).startsWith(quickOrder + u"-"_s), qPrintable(parameter));
        QVERIFY2(parameter.contains(u" %1\""_s.arg(quickOrder)), qPrintable(parameter));
        // The answer to a donation counts the donations made.
        const QJsonObject donated = post(u"publicWelfare/createPublicWelfare"_s,
                                         json(R"({"paymentType":2,"amount":20,"publicWelfareId":7001})"), token);
        // This session makes one donation here, and the answer's count includes the seeded ones,
        // giving 3. It also echoes the donor's name and the 20 given.
        QCOMPARE(valueText(donated, u"body.donationCount"_s), u"3"_s);
        QCOMPARE(valueText(donated, u"body.userFullName"_s), u"林晓雨"_s);
        QCOMPARE(valueText(donated, u"body.amount"_s), u"20"_s);

        const QJsonObject detail{{u"orderId"_s, 240601000101.0}};
        // Posts the provider's synchronous result for a trade number, then returns the order's
        // status as a detail read sees it.
        auto report = [&](const QString& trade, int status) {
            post(u"payment/paymentOnlineSyncCallback"_s,
                 {{u"payCode"_s, 4}, {u"resultStatus"_s, status}, {u"outTradeNo"_s, trade}, {u"os"_s, 2}}, token);
            return valueText(post(u"order/getOrderDetailById"_s, detail, token), u"body.order.orderStatus"_s);
        };
        // A paid result for a trade number this session never handed off leaves the order awaiting
        // payment (2).
        QCOMPARE(report(u"240603000111"_s, 9000), u"2"_s);   // no hand-off of this session
        // Result 6001 leaves the order unpaid, and the same hand-off can still be paid afterwards.
        // The test uses the later hand-off, second, for both results.
        QCOMPARE(report(second, 6001), u"2"_s);             // cancelled at the provider
        // The paid result 9000 for the hand-off moves the order to 5 and clears the open amount.
        QCOMPARE(report(second, 9000), u"5"_s);
        QCOMPARE(valueText(post(u"order/getOrderDetailById"_s, detail, token), u"body.payInfo.nopay"_s), u"0"_s);
    }

    // Each demo account reads its own data: the member has no company cards, no points and no
    // company agreements, merchant vouchers of his own, his own donations and his own card.
    void accountData_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("keyPath");
        QTest::addColumn<QString>("expected");
        const QJsonObject page = json(R"({"startIdx":0,"pageSize":10})");
        const QJsonObject merchantHistory = json(R"({"startIdx":0,"pageSize":10,"paymentType":6,"merchantId":"0"})");
        const QJsonObject companyHistory = json(R"({"startIdx":0,"pageSize":10,"paymentType":5})");
        const QJsonObject usableCards = json(R"({"startIdx":0,"pageSize":10,"type":1})");
        // Adds two rows per case, one signed in as the employee and one as the member, with the
        // same read and key path but their own expected values.
        auto rows = [&](const char* name, const QString& read, const QJsonObject& body, const char* keyPath, const char* demo,
                        const char* member) {
            QTest::newRow(qPrintable(u"%1, employee"_s.arg(QLatin1String(name)))) << kDemoUser << read << body
                                                                                   << QString::fromLatin1(keyPath) << QString::fromUtf8(demo);
            QTest::newRow(qPrintable(u"%1, member"_s.arg(QLatin1String(name)))) << kMemberUser << read << body
                                                                                 << QString::fromLatin1(keyPath) << QString::fromUtf8(member);
        };
        rows("merchant vouchers", u"wallet/getMerchantVoucherList"_s, page, "body.list.1.merchantName", "绿野鲜果", "星河影城");
        rows("merchant voucher balance", u"wallet/getMerchantVoucherList"_s, page, "body.list.0.walletItem.money", "80.2", "38");
        // The type 1 filter lists usable company cards, 10 on the first page of ten for the
        // employee. The next row counts 12 usable in all.
        rows("company cards", u"wallet/getCompanyVoucherList"_s, usableCards, "body.list.size", "10", "0");
        rows("company card counts", u"wallet/getCompanyVoucherStat"_s, {}, "body.usableCount", "12", "0");
        rows("company card history", u"wallet/getWalletItemChangeList"_s, companyHistory, "body.list.size", "10", "0");
        rows("merchant voucher history", u"wallet/getWalletItemChangeList"_s, merchantHistory, "body.list.0.description",
             "购买商户券200元", "禾木咖啡（新天地店）消费");
        // The member's total of 58 is all merchant vouchers, since his welfare is 0.
        rows("wallet", u"wallet/getWallet"_s, {}, "body.total", "1635.8", "58");
        rows("welfare", u"wallet/getWallet"_s, {}, "body.welfareTotal", "1156.3", "0");
        rows("points history", u"integral/getIntegralRecordList"_s, json(R"({"startIdx":0,"pageSize":200})"),
             "body.integralRecords.list.size", "14", "0");
        rows("donor", u"publicWelfare/myPublicWelfare"_s, page, "body.userFullName", "林晓雨", "周哲");
        rows("donations", u"publicWelfare/myPublicWelfare"_s, page, "body.list.0.publicWelfareId", "7001", "7003");
        rows("cards of a store with an agreement", u"memberCard/getCardsByStoreId"_s, json(R"({"storeId":3001})"),
             "body.agreements.size", "1", "0");
        rows("another company's card at a store", u"memberCard/getCardsByStoreId"_s, json(R"({"storeId":3004})"),
             "body.cards.size", "0", "0");
        rows("own card at a store", u"memberCard/getCardsByStoreId"_s, json(R"({"storeId":3008})"), "body.cards.0.memberNo",
             "HM8800012345", "HM9500031208");
        rows("membership of a recharge card", u"recharge/getRechargeOptions"_s, json(R"({"merchantId":1004,"rechargeType":1})"),
             "body.cards.0.members.size", "1", "0");
        rows("recent recharge merchants", u"merchant/getMerchantsByRecharge"_s,
             json(R"({"rechargeType":1,"keyward":"","startIdx":0,"pageSize":0})"), "body.recentList.size", "1", "0");
        rows("messages", u"pushmessage/getPushMessageList"_s, json(R"({"ctimeLong":0})"), "body.pushMessageList.size", "5", "4");
    }

    void accountData() {
        QFETCH(QString, userName);
        QFETCH(QString, read);
        QFETCH(QJsonObject, body);
        QFETCH(QString, keyPath);
        QFETCH(QString, expected);
        // Each row signs in again instead of using a guest, so it reads the account's current
        // state, including changes made by earlier functions through signed-in tokens.
        QCOMPARE(valueText(post(read, body, signIn(userName)), keyPath), expected);
    }

    // A store's company cards and agreements follow the signed-in identity: the 和信科技 employee gets
    // the 和信科技 card at 3001 and nothing at 3004, the 云帆文化 employee the other way round; a
    // store's own member card is every identity's.
    void storeCardsByIdentity_data() {
        QTest::addColumn<int>("employeeId");
        QTest::addColumn<int>("storeId");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("agreements");
        QTest::newRow("和信科技 at 3001") << 20001 << 3001 << QStringList{u"LY2024000815"_s, u"HX20001-0388"_s}
                                          << QStringList{u"7702"_s};
        QTest::newRow("和信科技 at 3004") << 20001 << 3004 << QStringList() << QStringList();
        QTest::newRow("云帆文化 at 3001") << 20002 << 3001 << QStringList{u"LY2024000815"_s} << QStringList();
        QTest::newRow("云帆文化 at 3004") << 20002 << 3004 << QStringList{u"YF20002-1024"_s} << QStringList{u"7703"_s};
        QTest::newRow("和信科技 at 3008") << 20001 << 3008 << QStringList{u"HM8800012345"_s} << QStringList{u"7701"_s};
        QTest::newRow("云帆文化 at 3008") << 20002 << 3008 << QStringList{u"HM8800012345"_s} << QStringList();
    }

    void storeCardsByIdentity() {
        QFETCH(int, employeeId);
        QFETCH(int, storeId);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, agreements);
        // Signing in with employeeId picks which employee identity the account uses. The tests
        // expect the choice to hold for the account's later sign-ins too.
        const QString token = signIn(kDemoUser, {{u"employeeId"_s, employeeId}});
        const QJsonObject answer = post(u"memberCard/getCardsByStoreId"_s, {{u"storeId"_s, storeId}}, token);
        // Put back right after the read and before any QCOMPARE, so a failing row still leaves
        // identity 20001 for the later functions.
        signIn(kDemoUser, {{u"employeeId"_s, 20001}});   // the account's first identity again for the later cases
        // The answer must not carry a top-level "_sandbox" member.
        QVERIFY(!answer.contains(u"_sandbox"_s));
        QStringList shownCards, shownAgreements;
        for (const QJsonValue& card : answer.value(u"body"_s).toObject().value(u"cards"_s).toArray())
            shownCards << card.toObject().value(u"memberNo"_s).toString();
        for (const QJsonValue& agreement : answer.value(u"body"_s).toObject().value(u"agreements"_s).toArray())
            shownAgreements << valueText(agreement, u"agreementId"_s);
        // QStringList comparison is ordered, so the cards must also come back in the expected
        // order.
        QCOMPARE(shownCards, cards);
        QCOMPARE(shownAgreements, agreements);
    }

    // The wallet counts welfare (company vouchers and points) and the merchant vouchers of the
    // merchant a payment screen names, by merchant or by store; of every merchant when it names none.
    void walletByMerchant_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("merchantVoucher");
        QTest::addColumn<QString>("total");
        // The total is welfare plus the merchant vouchers counted: 1156.3 + 479.5 = 1635.8 for all
        // merchants, 1156.3 + 80.2 = 1236.5 for 1007, and 1156.3 + 50 = 1206.3 for store 3001.
        // Merchant id 0 counts like none.
        QTest::newRow("no merchant") << kDemoUser << QJsonObject() << u"479.5"_s << u"1635.8"_s;
        QTest::newRow("merchant 0") << kDemoUser << json(R"({"merchantId":0,"type":1})") << u"479.5"_s << u"1635.8"_s;
        QTest::newRow("禾木咖啡") << kDemoUser << json(R"({"merchantId":1007})") << u"80.2"_s << u"1236.5"_s;
        // A store is resolved to its merchant, and only that merchant's vouchers are counted.
        QTest::newRow("store of 绿野鲜果") << kDemoUser << json(R"({"storeId":3001})") << u"50"_s << u"1206.3"_s;
        QTest::newRow("quick pass at 禾木咖啡") << kDemoUser << json(R"({"storeId":3008,"merchantId":1007})") << u"80.2"_s
                                                << u"1236.5"_s;
        // A merchant without vouchers leaves welfare alone: 1156.3.
        QTest::newRow("merchant without vouchers") << kDemoUser << json(R"({"merchantId":1005})") << u"0"_s << u"1156.3"_s;
        // The member has no welfare, so his total equals the merchant vouchers counted: 20 at
        // 1003, 0 at store 3001.
        QTest::newRow("member, 星河影城") << kMemberUser << json(R"({"merchantId":1003})") << u"20"_s << u"20"_s;
        QTest::newRow("member, store of 绿野鲜果") << kMemberUser << json(R"({"storeId":3001})") << u"0"_s << u"0"_s;
    }

    void walletByMerchant() {
        QFETCH(QString, userName);
        QFETCH(QJsonObject, body);
        QFETCH(QString, merchantVoucher);
        QFETCH(QString, total);
        const QJsonObject wallet = post(u"wallet/getWallet"_s, body, signIn(userName));
        QCOMPARE(valueText(wallet, u"body.merchantVoucher"_s), merchantVoucher);
        QCOMPARE(valueText(wallet, u"body.total"_s), total);
    }

    // The merchant-voucher history of one merchant ("0": of all merchants).
    void merchantVoucherHistory_data() {
        QTest::addColumn<QString>("merchantId");
        QTest::addColumn<int>("records");
        QTest::newRow("all merchants") << u"0"_s << 10;
        QTest::newRow("禾木咖啡") << u"1007"_s << 3;
        QTest::newRow("绿野鲜果") << u"1001"_s << 1;
        QTest::newRow("merchant without vouchers") << u"1005"_s << 0;
    }

    void merchantVoucherHistory() {
        QFETCH(QString, merchantId);
        QFETCH(int, records);
        // merchantId is sent as a string, and "0" asks for every merchant.
        const QJsonObject body{{u"startIdx"_s, 0}, {u"pageSize"_s, 10}, {u"paymentType"_s, 6}, {u"merchantId"_s, merchantId}};
        const QJsonObject history = post(u"wallet/getWalletItemChangeList"_s, body, guest());
        QCOMPARE(valueText(history, u"body.list.size"_s), QString::number(records));
        for (const QJsonValue& record : history.value(u"body"_s).toObject().value(u"list"_s).toArray())
            QVERIFY(merchantId == u"0"_s || record.toObject().value(u"merchantId"_s).toString() == merchantId);
    }

    // A member-card recharge is paid from the balance and answers an order of its own, which the
    // order list shows first and whose detail runs, then completes on the second read.
    void rechargeOrder() {
        const QString token = guest();
        const QJsonObject recharge = json(R"({"merchantId":1004,"rechargeType":1,"rechargeOptionId":8101,"totalAmount":100,)"
                                          R"("discountAmount":90,"memberId":6102,"memberNo":"YR2024000678","memberCardId":6002,)"
                                          R"("memberCardName":"悦容美发储值卡","memberName":"林晓雨"})");
        // A member-card recharge of 100 face value at 90 paid, drawn from the guest's balance.
        const QJsonObject answer = post(u"recharge/recharge"_s, recharge, token);
        QCOMPARE(valueText(answer, u"head.status"_s), u"200"_s);
        QVERIFY(!answer.contains(u"_sandbox"_s));
        const QString orderId = valueText(answer, u"body.orderId"_s);
        // The id must be a new order's, not empty, not "0" and not the seeded 240603000116.
        QVERIFY(!orderId.isEmpty() && orderId != u"0"_s && orderId != u"240603000116"_s);
        QVERIFY(QpModelMapper::fromJson(u"QpModelCommonPkg"_s, answer).object());

        // The "5,6" filter lists recharge orders, and the new one is expected first as type 5 with
        // its title and merchant.
        const QJsonObject orders =
            post(u"order/getMyOrders"_s, json(R"({"startIdx":0,"pageSize":10,"orderTypes":"5,6"})"), token);
        QCOMPARE(valueText(orders, u"body.storeOrders.list.0.orderId"_s), orderId);
        QCOMPARE(valueText(orders, u"body.storeOrders.list.0.orderType"_s), u"5"_s);
        QCOMPARE(valueText(orders, u"body.storeOrders.list.0.orderTitle"_s), u"会员卡充值 100元"_s);
        QCOMPARE(valueText(orders, u"body.storeOrders.list.0.merchantName"_s), u"悦容美发"_s);

        const QJsonObject request{{u"orderId"_s, orderId.toDouble()}};
        // The first detail read shows the recharge still running (7) with nothing owed. The second
        // read, further down, shows it completed (8).
        const QJsonObject first = post(u"order/getOrderDetailById"_s, request, token);
        QCOMPARE(valueText(first, u"body.order.orderStatus"_s), u"7"_s);
        QCOMPARE(valueText(first, u"body.order.discountAmount"_s), u"90"_s);
        QCOMPARE(valueText(first, u"body.order.memberCard.memberNo"_s), u"YR2024000678"_s);
        QCOMPARE(valueText(first, u"body.rechargeInfo.memberName"_s), u"林晓雨"_s);
        QCOMPARE(valueText(first, u"body.payInfo.nopay"_s), u"0"_s);
        QCOMPARE(valueText(first, u"body.merchant.name"_s), u"悦容美发"_s);
        QVERIFY(QpModelMapper::fromJson(QpNetworking::pathModelTable().value(path(u"order/getOrderDetailById"_s)), first).object());
        QCOMPARE(valueText(post(u"order/getOrderDetailById"_s, request, token), u"body.order.orderStatus"_s), u"8"_s);
        // The recharge took its 90 from the demo total of 1635.8, leaving 1545.8.
        QCOMPARE(valueText(post(u"wallet/getWallet"_s, {}, token), u"body.total"_s), u"1545.8"_s);

        // The member has no welfare and no vouchers of 悦容美发: refused, and no order is made.
        const QString member = signIn(kMemberUser);
        // The same recharge by the member is refused for lack of balance, and his order list stays
        // empty.
        const QJsonObject refused = post(u"recharge/recharge"_s, recharge, member);
        QCOMPARE(valueText(refused, u"head.status"_s), u"301"_s);
        QCOMPARE(valueText(refused, u"head.exception"_s), u"余额不足"_s);
        QCOMPARE(valueText(post(u"order/getMyOrders"_s, json(R"({"startIdx":0,"pageSize":10})"), member),
                           u"body.storeOrders.list.size"_s),
                 u"0"_s);
    }

    // A quick pass or code payment joins the orders as a store payment of its store: paid from the
    // balance it is completed at once; through the provider it awaits payment until the paid result
    // for its hand-off comes. A payment naming no known store makes no order.
    void storePaymentOrders_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("merchant");
        QTest::addColumn<bool>("fromBalance");
        // Each row posts one store payment and says whether it is paid from the balance. Balance
        // rows expect the order completed at once; the provider row expects it to await payment.
        QTest::newRow("code payment from the balance")
            << u"qrcode/qrcodePay"_s
            << json(R"({"accountType":2,"accountId":3008,"discountAmount":45,"paymentAmount":45,"totalAmount":50,)"
                    R"("paymentOnline":{"paymentTypeDicId":0,"paymentOnline":0}})")
            << u"禾木咖啡（新天地店）"_s << u"禾木咖啡"_s << true;
        // Through the provider the body has totalAmount 0, so the order's face value is expected
        // to be the 45 paid.
        QTest::newRow("code payment through the provider")
            << u"qrcode/qrcodePay"_s
            << json(R"({"accountType":2,"accountId":3003,"discountAmount":45,"paymentAmount":0,"totalAmount":0,)"
                    R"("paymentOnline":{"paymentTypeDicId":1,"paymentOnline":1}})")
            << u"老城隍庙小吃（豫园店）"_s << u"老城隍庙小吃"_s << false;
        QTest::newRow("quick pass from the balance")
            << u"integral/quickPass"_s
            << json(R"({"merchantId":1001,"storeId":3001,"discountAmount":45,"totalAmount":50,"verifyCode":"1234","paymentAmount":45})")
            << u"绿野鲜果（徐家汇店）"_s << u"绿野鲜果"_s << true;
    }
    void storePaymentOrders() {
        QFETCH(QString, call);
        QFETCH(QJsonObject, body);
        QFETCH(QString, store);
        QFETCH(QString, merchant);
        QFETCH(bool, fromBalance);
        const QString token = guest();
        const QJsonObject page = json(R"({"startIdx":0,"pageSize":0})");
        // The order count before the payment; exactly one more is expected after it.
        const int before = valueText(post(u"order/getMyOrders"_s, page, token), u"body.storeOrders.list.size"_s).toInt();
        const QJsonObject answer = post(call, body, token);
        QCOMPARE(valueText(answer, u"head.status"_s), u"200"_s);
        const QString orderId = valueText(answer, u"body.orderId"_s);

        const QJsonObject orders = post(u"order/getMyOrders"_s, page, token);
        QCOMPARE(valueText(orders, u"body.storeOrders.list.size"_s).toInt(), before + 1);
        QCOMPARE(valueText(orders, u"body.storeOrders.list.0.orderId"_s), orderId);
        QCOMPARE(valueText(orders, u"body.storeOrders.list.0.orderType"_s), u"2"_s);
        QCOMPARE(valueText(orders, u"body.storeOrders.list.0.orderTitle"_s), store + u"闪付"_s);
        // From the balance the order is completed (8) at once; through the provider it awaits
        // payment (2).
        QCOMPARE(valueText(orders, u"body.storeOrders.list.0.orderStatus"_s), fromBalance ? u"8"_s : u"2"_s);
        // A code without an amount of its own has the amount paid as its face value.
        QCOMPARE(valueText(orders, u"body.storeOrders.list.0.totalAmount"_s), fromBalance ? u"50"_s : u"45"_s);

        const QJsonObject request{{u"orderId"_s, orderId.toDouble()}};
        // The detail must map onto the model table's class for the detail path. It shows the
        // store, the merchant and the amount paid or still open.
        const QJsonObject detail = post(u"order/getOrderDetailById"_s, request, token);
        QVERIFY(QpModelMapper::fromJson(QpNetworking::pathModelTable().value(path(u"order/getOrderDetailById"_s)), detail).object());
        QCOMPARE(valueText(detail, u"body.order.discountAmount"_s), u"45"_s);
        QCOMPARE(valueText(detail, u"body.orderStore.name"_s), store);
        QCOMPARE(valueText(detail, u"body.merchant.name"_s), merchant);
        QCOMPARE(valueText(detail, u"body.order.userFullName"_s), u"林晓雨"_s);
        QCOMPARE(valueText(detail, u"body.payInfo.payed"_s), fromBalance ? u"45"_s : u"0"_s);
        QCOMPARE(valueText(detail, u"body.payInfo.nopay"_s), fromBalance ? u"0"_s : u"45"_s);
        // Balance payments have no provider hand-off, so their row ends here.
        if (fromBalance) return;

        // The provider's paid result for the hand-off completes it.
        const QString trade = tradeNo(valueText(answer, u"body.paymentOnline.parameter"_s));
        // The hand-off's trade number starts with the new order's id and a dash.
        QVERIFY(trade.startsWith(orderId + u"-"_s));
        // Result 9000 for this hand-off completes the order and clears what is open.
        post(u"payment/paymentOnlineSyncCallback"_s,
             QJsonObject{{u"payCode"_s, 4}, {u"resultStatus"_s, 9000}, {u"outTradeNo"_s, trade}, {u"os"_s, 2}}, token);
        const QJsonObject paidDetail = post(u"order/getOrderDetailById"_s, request, token);
        QCOMPARE(valueText(paidDetail, u"body.order.orderStatus"_s), u"8"_s);
        QCOMPARE(valueText(paidDetail, u"body.payInfo.nopay"_s), u"0"_s);
    }

    // A quick pass naming neither store nor merchant still answers 200 but adds no order.
    void storePaymentWithoutStoreMakesNoOrder() {
        const QString token = guest();
        const QJsonObject page = json(R"({"startIdx":0,"pageSize":0})");
        // The count is kept as text and compared as text, since no order is expected to be added.
        const QString before = valueText(post(u"order/getMyOrders"_s, page, token), u"body.storeOrders.list.size"_s);
        const QJsonObject answer =
            post(u"integral/quickPass"_s, json(R"({"verifyCode":"1234","discountAmount":88,"totalAmount":100,"paymentAmount":0})"), token);
        QCOMPARE(valueText(answer, u"head.status"_s), u"200"_s);
        QCOMPARE(valueText(post(u"order/getMyOrders"_s, page, token), u"body.storeOrders.list.size"_s), before);
    }

    // The two demo accounts, signed in through the sign-in path, keep their own state; the member
    // has no employee record, and the identity switch holds for later sign-ins of its account.
    void accountsKeptApart() {
        const QString demo = signIn(kDemoUser);
        const QString member = signIn(kMemberUser);
        // Both sign-ins return tokens beginning with "user-", and the two accounts' tokens differ.
        QVERIFY(demo.startsWith(u"user-"_s) && member.startsWith(u"user-"_s) && demo != member);

        // The member starts with an empty cart. His add and favourite must show for him and leave
        // the demo's 4 cart items and 3 favourite merchants as they were.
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

        // The member's user info has no employee key at all, so valueText gives "<missing>".
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, member), u"body.employee"_s), u"<missing>"_s);
        QCOMPARE(valueText(post(u"userInfo/getUserList"_s, {}, member), u"body.list.size"_s), u"0"_s);
        QCOMPARE(valueText(post(u"wallet/getWallet"_s, {}, member), u"body.companyVoucher"_s), u"0"_s);
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, demo), u"body.employee.employeeId"_s), u"20001"_s);

        // Switching the demo account to identity 20002 shows in that session. A plain sign-in
        // afterwards, and the sign-in answer itself, keep 20002.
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

    // The profile update shows in the account's later sign-ins and user information; the phone number
    // stays (it changes only through its own verified path) and an empty picture keeps the picture.
    void profileUpdate() {
        const QString member = signIn(kMemberUser);
        // The posted phone differs from the member's number, and headPhotoUrl is empty. The checks
        // below expect the number unchanged and a .png picture still in place.
        const QJsonObject written = post(u"userInfo/updateUserInfo"_s,
                                         json(R"({"nickName":"","email":"zz@example.com","fullName":"周哲明","gender":"2",)"
                                              R"("birthday":"","idType":1,"idNum":"310101199001010011","headPhotoUrl":"",)"
                                              R"("headPhotoId":"","phone":"13999999999","comments":"周末联系"})"),
                                         member);
        QCOMPARE(valueText(written, u"head.status"_s), u"200"_s);
        const QJsonObject signin = post(u"user/signin"_s, {{u"userName"_s, kMemberUser}, {u"password"_s, kPassword}}, {});
        const QJsonObject info = post(u"userInfo/getUserInfo"_s, {}, member);
        // Both a fresh sign-in answer and the session's user info must carry the update. gender is
        // sent as the string "2" and read back as "2".
        for (const QJsonObject& answer : {signin, info}) {
            QCOMPARE(valueText(answer, u"body.user.fullName"_s), u"周哲明"_s);
            QCOMPARE(valueText(answer, u"body.user.gender"_s), u"2"_s);
            QCOMPARE(valueText(answer, u"body.user.idType"_s), u"1"_s);
            QCOMPARE(valueText(answer, u"body.user.email"_s), u"zz@example.com"_s);
            QCOMPARE(valueText(answer, u"body.user.phoneNo"_s), kMemberUser);
            QVERIFY(valueText(answer, u"body.user.headPhotoUrl"_s).endsWith(u".png"_s));
        }
        // The other account is untouched.
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, signIn(kDemoUser)), u"body.user.fullName"_s), u"林晓雨"_s);
    }

    // A new number signs up with a token of its own, is activated with its password and name, and signs
    // in from then on; a number with an account cannot sign up again.
    void signupAndActivation_data() {
        QTest::addColumn<QString>("number");
        // The employee id is kept as qint64 in the row and sent as a double, since JSON numbers
        // are doubles. 0 means no company, and then the activated answer has no employee.
        QTest::addColumn<qint64>("employeeId");
        QTest::addColumn<QString>("employee");
        QTest::newRow("with a company") << u"13700000101"_s << qint64(20002) << u"20002"_s;
        QTest::newRow("without") << u"13700000102"_s << qint64(0) << u"<missing>"_s;
    }
    void signupAndActivation() {
        QFETCH(QString, number);
        QFETCH(qint64, employeeId);
        QFETCH(QString, employee);
        const QString digest = u"E10ADC3949BA59ABBE56E057F20F883E"_s;   // MD5 of 123456
        // Signing up with a number that already has an account is refused with 301 and its
        // message, even with the right code.
        const QJsonObject refused = post(u"user/signup"_s, {{u"phoneNo"_s, kDemoUser}, {u"verifyCode"_s, u"1234"_s}}, {});
        QCOMPARE(valueText(refused, u"head.status"_s), u"301"_s);
        QCOMPARE(valueText(refused, u"head.exception"_s), u"该手机号已注册"_s);

        const QJsonObject signedUp = post(u"user/signup"_s, {{u"phoneNo"_s, number}, {u"verifyCode"_s, u"1234"_s}}, {});
        QCOMPARE(valueText(signedUp, u"head.status"_s), u"200"_s);
        const QString token = valueText(signedUp, u"body.token"_s);
        // The sign-up token contains the number it was issued for. The answer offers 2 similar
        // employees to choose from.
        QVERIFY(token.contains(number));
        QCOMPARE(valueText(signedUp, u"body.similarEmployees.size"_s), u"2"_s);
        // Not an account before activation; another session cannot activate it.
        QCOMPARE(valueText(post(u"user/signin"_s, {{u"userName"_s, number}, {u"password"_s, digest}}, {}), u"head.status"_s),
                 u"301"_s);
        const QJsonObject activation{{u"phoneNo"_s, number}, {u"userFullName"_s, u"赵一鸣"_s}, {u"password"_s, digest},
                                     {u"employeeId"_s, double(employeeId)}};
        QCOMPARE(valueText(post(u"user/activateUser"_s, activation, guest()), u"head.status"_s), u"301"_s);

        const QJsonObject activated = post(u"user/activateUser"_s, activation, token);
        QCOMPARE(valueText(activated, u"head.status"_s), u"200"_s);
        QCOMPARE(valueText(activated, u"body.user.phoneNo"_s), number);
        QCOMPARE(valueText(activated, u"body.user.fullName"_s), u"赵一鸣"_s);
        // With employeeId 0 the activated answer has no employee key, so the expected text is
        // "<missing>".
        QCOMPARE(valueText(activated, u"body.employee.employeeId"_s), employee);
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, token), u"body.user.userName"_s), number);

        const QJsonObject signedIn = post(u"user/signin"_s, {{u"userName"_s, number}, {u"password"_s, digest}}, {});
        QCOMPARE(valueText(signedIn, u"head.status"_s), u"200"_s);
        QCOMPARE(valueText(signedIn, u"body.user.fullName"_s), u"赵一鸣"_s);
        // Once activated, the number signs in and a new sign-up with it is refused.
        QCOMPARE(valueText(post(u"user/signup"_s, {{u"phoneNo"_s, number}, {u"verifyCode"_s, u"1234"_s}}, {}),
                           u"head.status"_s), u"301"_s);
    }

    // A reset replaces the account's password: the old one is refused, the new one signs in.
    void passwordReset() {
        const QString digest = u"E10ADC3949BA59ABBE56E057F20F883E"_s;
        // A number not used by signupAndActivation. Accounts made earlier in the run still exist,
        // so reusing a number would be refused as already registered.
        const QString number = u"13700000201"_s;
        const QString token = valueText(post(u"user/signup"_s, {{u"phoneNo"_s, number}, {u"verifyCode"_s, u"1234"_s}}, {}),
                                        u"body.token"_s);
        post(u"user/activateUser"_s, {{u"phoneNo"_s, number}, {u"userFullName"_s, u"钱多多"_s}, {u"password"_s, digest},
                                      {u"employeeId"_s, 0}}, token);
        // Resetting the password of a number without an account is refused.
        const QJsonObject unknown = post(u"user/resetPassword"_s, {{u"userName"_s, u"13700000299"_s},
                                                                   {u"verifyCode"_s, u"1234"_s}, {u"newPassword"_s, kPassword}}, {});
        QCOMPARE(valueText(unknown, u"head.status"_s), u"301"_s);
        QCOMPARE(valueText(post(u"user/resetPassword"_s, {{u"userName"_s, number}, {u"verifyCode"_s, u"1234"_s},
                                                         {u"newPassword"_s, kPassword}}, {}), u"head.status"_s), u"200"_s);
        // After the reset, the password set at activation is refused and the new one signs in.
        QCOMPARE(valueText(post(u"user/signin"_s, {{u"userName"_s, number}, {u"password"_s, digest}}, {}), u"head.status"_s),
                 u"301"_s);
        QCOMPARE(valueText(post(u"user/signin"_s, {{u"userName"_s, number}, {u"password"_s, kPassword}}, {}), u"head.status"_s),
                 u"200"_s);
    }

    // The account table: a password change needs the current digest and then the new one signs in; a
    // phone change moves the signed-in account (password and data kept) to the new number. The sandbox
    // restarts afterwards, so the later tests find the demo accounts as they were.
    void passwordAndPhoneChange() {
        const QString fresh = u"E10ADC3949BA59ABBE56E057F20F883E"_s;   // MD5 of 123456
        const QString member = signIn(kMemberUser);
        // Sending the new digest as the old password is refused with the wrong-password message.
        const QJsonObject wrong = post(u"userInfo/changePassword"_s, {{u"oldPassword"_s, fresh}, {u"password"_s, fresh}}, member);
        QCOMPARE(valueText(wrong, u"head.status"_s), u"301"_s);
        QCOMPARE(valueText(wrong, u"head.exception"_s), u"原密码错误"_s);
        QCOMPARE(valueText(post(u"userInfo/changePassword"_s, {{u"oldPassword"_s, kPassword}, {u"password"_s, fresh}}, member),
                           u"head.status"_s),
                 u"200"_s);
        // After the change the old password no longer signs in, so signIn returns "<missing>".
        QCOMPARE(signIn(kMemberUser), u"<missing>"_s);
        const QJsonObject withNew = post(u"user/signin"_s, {{u"userName"_s, kMemberUser}, {u"password"_s, fresh}}, {});
        QCOMPARE(valueText(withNew, u"head.status"_s), u"200"_s);
        // A guest has no password to change.
        QCOMPARE(valueText(post(u"userInfo/changePassword"_s, {{u"oldPassword"_s, kPassword}, {u"password"_s, fresh}}, guest()),
                           u"head.status"_s),
                 u"301"_s);

        const QString demo = signIn(kDemoUser);
        const QString number = u"13700000009"_s;
        // A number another account has is refused.
        QCOMPARE(valueText(post(u"userInfo/changePhoneNo"_s,
                                {{u"verifyCode"_s, u"1234"_s}, {u"oldPhoneNo"_s, kDemoUser}, {u"newPhoneNo"_s, kMemberUser},
                                 {u"fullName"_s, u"林晓雨"_s}},
                                demo),
                           u"head.status"_s),
                 u"301"_s);
        QCOMPARE(valueText(post(u"userInfo/changePhoneNo"_s,
                                {{u"verifyCode"_s, u"1234"_s}, {u"oldPhoneNo"_s, kDemoUser}, {u"newPhoneNo"_s, number},
                                 {u"fullName"_s, u"林晓雨"_s}},
                                demo),
                           u"head.status"_s),
                 u"200"_s);
        // The session's user info shows the new number at once. The old number no longer signs in,
        // and the new one gives a "user-" token.
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, demo), u"body.user.phoneNo"_s), number);
        QCOMPARE(signIn(kDemoUser), u"<missing>"_s);
        const QString moved = signIn(number);
        QVERIFY(moved.startsWith(u"user-"_s));
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, moved), u"body.employee.employeeId"_s).isEmpty(), false);

        // The restart brings back the demo accounts under their old numbers and passwords, which
        // restartForgets relies on.
        QVERIFY(m_sandbox.stop());
        QString why;
        QVERIFY2(m_sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
        QVERIFY(signIn(kDemoUser).startsWith(u"user-"_s));
        QVERIFY(signIn(kMemberUser).startsWith(u"user-"_s));
    }

    // Nothing is kept on disk: after a restart the demo data is back.
    void restartForgets() {
        const QString before = signIn(kDemoUser);
        // The added favourite is expected first in the list before the restart. After it, the
        // seeded 1001 is first again.
        post(u"favorite/addFavoriteMerchant"_s, json(R"({"merchantId":1004})"), before);
        QCOMPARE(valueText(post(u"favorite/getFavoriteMerchant"_s, {}, before), u"body.list.0.merchantBean.merchantId"_s),
                 u"1004"_s);
        QVERIFY(m_sandbox.stop());
        QString why;
        QVERIFY2(m_sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
        const QString after = signIn(kDemoUser);
        QCOMPARE(valueText(post(u"favorite/getFavoriteMerchant"_s, {}, after), u"body.list.0.merchantBean.merchantId"_s),
                 u"1001"_s);
        // The restart also drops the identity switch made in accountsKeptApart, so the demo
        // account is back on 20001.
        QCOMPARE(valueText(post(u"userInfo/getUserInfo"_s, {}, after), u"body.employee.employeeId"_s), u"20001"_s);
    }
};

// Runs the tests with a QCoreApplication and no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstSandboxStore)
#include "tst_sandbox_store.moc"
