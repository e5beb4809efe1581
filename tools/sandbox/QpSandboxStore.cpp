#include "QpSandboxStore.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kInterface = QStringLiteral("app/interface/");

QString at(const QString& path) { return kInterface + path; }

QString text(const QJsonValue& value) { return QpSandboxAnswers::valueText(value); }

QJsonValue valueAt(const QJsonValue& root, const QString& keyPath) { return QpSandboxAnswers::valueAt(root, keyPath); }

// An identifier list as the client sends it: one number, one text, comma-separated text or an array.
QStringList ids(const QJsonValue& value) {
    QStringList out;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            out << text(item);
    } else {
        for (const QString& part : text(value).split(QLatin1Char(','), Qt::SkipEmptyParts))
            out << part.trimmed();
    }
    out.removeAll(QString());
    return out;
}

// Money is kept in cents; the server's numbers are yuan with two decimals (halves away from zero).
qint64 cents(const QJsonValue& value) {
    const double yuan = value.isString() ? value.toString().toDouble() : value.toDouble();
    return std::llround(yuan * 100.0);
}
double yuan(qint64 cents) { return double(cents) / 100.0; }

QString now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A number the client may send as a number or as text, kept as a JSON number when it is one.
QJsonValue number(const QJsonValue& value) {
    bool ok = false;
    const double n = text(value).toDouble(&ok);
    return ok ? QJsonValue(n) : value;
}

int indexOf(const QJsonArray& list, const QString& keyPath, const QString& id) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (text(valueAt(list.at(i), keyPath)) == id)
            return int(i);
    return -1;
}

// The three favourite kinds: their reading path, the catalogue answer their entries are taken from,
// the identifier inside an entry, and the request keys of adding and removing.
struct FavoriteKind {
    const char* name;             // "Merchant", "Store", "Product"
    const char* catalogue;        // path of the catalogue answer
    const char* catalogueList;    // key path of its list
    const char* idPath;           // identifier inside an entry
    const char* addKey;
    const char* removeKey;
};
const FavoriteKind kFavorites[] = {
    {"Merchant", "merchant/getMerchantsByCity.do", "body.merchants.list", "merchantBean.merchantId", "merchantId", "merchantIds"},
    {"Store", "store/getStoresByType.do", "body.stores.list", "store.storeId", "storeId", "storeIds"},
    {"Product", "product/getProducts.do", "body.list", "product.productId", "productIds", "productIds"},
};

const FavoriteKind* favoriteKind(const QString& path) {
    for (const FavoriteKind& kind : kFavorites)
        if (path.endsWith(QString::fromLatin1(kind.name) + u".do"_s))
            return &kind;
    return nullptr;
}

// Order statuses the store moves orders through.
enum OrderStatus { AwaitingPayment = 2, AwaitingShipment = 5, AwaitingReceipt = 6, Completed = 8, Cancelled = 100 };

void setStatus(QJsonObject& detail, int status) {
    QJsonObject order = detail.value(QStringLiteral("order")).toObject();
    order.insert(QStringLiteral("orderStatus"), status);
    order.insert(QStringLiteral("handleTime"), now());
    if (status != AwaitingPayment)
        order.insert(QStringLiteral("payRemainingTime"), 0);
    detail.insert(QStringLiteral("order"), order);
}

int statusOf(const QJsonObject& detail) { return valueAt(detail, QStringLiteral("order.orderStatus")).toInt(); }

}  // namespace

void QpSandboxStore::Call::refuse(const QString& exception, int status) {
    refused = true;
    refusal = QpSandboxAnswers::refusal(path, status, exception);
}

QpSandboxStore::QpSandboxStore(const QpSandboxAnswers& answers) : m_answers(answers) {
    m_handlers = {
        {at("userInfo/getUserInfo.do"), &QpSandboxStore::userInfo},
        {at("userInfo/updateUserInfo.do"), &QpSandboxStore::userUpdate},
        {at("store/getStoreInfo.do"), &QpSandboxStore::storeInfo},
        {at("merchant/getMerchantInfo.do"), &QpSandboxStore::merchantInfo},
        {at("product/getProductById.do"), &QpSandboxStore::productInfo},
        {at("userInfo/getCartList.do"), &QpSandboxStore::cartList},
        {at("userInfo/addToCart.do"), &QpSandboxStore::cartAdd},
        {at("userInfo/modifyCartAmount.do"), &QpSandboxStore::cartAmount},
        {at("userInfo/delCarts.do"), &QpSandboxStore::cartDelete},
        {at("userInfo/getUserAddressList.do"), &QpSandboxStore::addressList},
        {at("userInfo/addUserAddress.do"), &QpSandboxStore::addressAdd},
        {at("userInfo/updateUserAddress.do"), &QpSandboxStore::addressUpdate},
        {at("userInfo/delUserAddress.do"), &QpSandboxStore::addressDelete},
        {at("order/getMyOrders.do"), &QpSandboxStore::orderList},
        {at("order/getOrderDetailById.do"), &QpSandboxStore::orderDetail},
        {at("order/applyOrderFromOnline.do"), &QpSandboxStore::orderApply},
        {at("order/calculatePostMoney.do"), &QpSandboxStore::postage},
        {at("order/createOrderFromOnline.do"), &QpSandboxStore::orderCreate},
        {at("order/invalidOrder.do"), &QpSandboxStore::orderCancel},
        {at("order/deleteOrder.do"), &QpSandboxStore::orderDelete},
        {at("order/confirmReceive.do"), &QpSandboxStore::orderReceive},
        {at("pickup/quickPickup.do"), &QpSandboxStore::orderPickUp},
        {at("order/doOrderPaymentByIntegral.do"), &QpSandboxStore::orderPayByBalance},
        {at("payment/getPayParameter.do"), &QpSandboxStore::payParameter},
        {at("payment/paymentOnlineSyncCallback.do"), &QpSandboxStore::payResult},
        {at("integral/quickPass.do"), &QpSandboxStore::quickPay},
        {at("qrcode/qrcodePay.do"), &QpSandboxStore::quickPay},
        {at("recharge/rechargeForMerchantVoucher.do"), &QpSandboxStore::voucherPurchase},
        {at("publicWelfare/createPublicWelfare.do"), &QpSandboxStore::donate},
        {at("publicWelfare/myPublicWelfare.do"), &QpSandboxStore::donationList},
        {at("integral/toIntegralTransfer.do"), &QpSandboxStore::pointsTransfer},
        {at("wallet/getWallet.do"), &QpSandboxStore::wallet},
        {at("integral/getIntegralinfo.do"), &QpSandboxStore::points},
        {at("report/getSummaryReport.do"), &QpSandboxStore::summary},
    };
    for (const FavoriteKind& kind : kFavorites) {
        const QString name = QLatin1String(kind.name);
        m_handlers.insert(at(u"favorite/getFavorite"_s + name + u".do"_s), &QpSandboxStore::favoriteList);
        m_handlers.insert(at(u"favorite/addFavorite"_s + name + u".do"_s), &QpSandboxStore::favoriteAdd);
        m_handlers.insert(at(u"favorite/removeFavorite"_s + name + u".do"_s), &QpSandboxStore::favoriteRemove);
    }
}

QpSandboxReply QpSandboxStore::answer(const QString& path, const QJsonObject& head, const QJsonObject& body,
                                      const QString& baseUrl) {
    // Every path that checks a verification code accepts the sandbox's code and refuses any other.
    const QString codeKey = m_answers.rule(path).value(QStringLiteral("code")).toString();
    if (!codeKey.isEmpty() && text(body.value(codeKey)) != m_answers.accounts().value(QStringLiteral("code")).toString()) {
        const QJsonObject refusal = m_answers.accounts().value(QStringLiteral("codeRejection")).toObject();
        return QpSandboxAnswers::refusal(path, refusal.value(QStringLiteral("status")).toInt(301),
                                         refusal.value(QStringLiteral("exception")).toString());
    }
    if (path == at(QStringLiteral("user/signin.do")))
        return signin(path, body, baseUrl);

    const QString token = text(head.value(QStringLiteral("token")));
    const Handler handler = m_handlers.value(path);
    if (!handler) {
        const QString owner = m_tokenOwners.value(token);
        return m_answers.answer(path, body, baseUrl, owner.isEmpty() ? QString() : m_buckets.value(owner).variant, head);
    }
    Call call;
    call.path = path;
    call.body = body;
    call.baseUrl = baseUrl;
    call.bucket = &bucketFor(token, {}, baseUrl);
    QpSandboxReply failure;
    call.envelope = m_answers.fixture(path, body, baseUrl, call.bucket->variant, &failure, head);
    if (call.envelope.isEmpty())
        return failure;
    (this->*handler)(call);
    return call.refused ? call.refusal : m_answers.finish(path, call.envelope, body);
}

// A token of a signed-in account names the account's state; any other token (a guest's, or one the
// sandbox has never handed out) gets state of its own, seeded like the first account's.
QpSandboxStore::Bucket& QpSandboxStore::bucketFor(const QString& token, const QJsonObject& account, const QString& baseUrl) {
    const QString key = !account.isEmpty() ? u"user:"_s + account.value(QStringLiteral("userName")).toString()
                                           : m_tokenOwners.value(token, u"token:"_s + token);
    auto it = m_buckets.find(key);
    if (it == m_buckets.end()) {
        it = m_buckets.insert(key, Bucket());
        const QJsonObject owner =
            !account.isEmpty() ? account : m_answers.accounts().value(u"accounts"_s).toArray().at(0).toObject();
        it->variant = owner.value(QStringLiteral("variant")).toString();
        it->credentials = {{u"userName"_s, owner.value(u"userName"_s)}, {u"password"_s, owner.value(u"password"_s)}};
        seed(*it, baseUrl);
    }
    return *it;
}

QJsonObject QpSandboxStore::read(const Bucket& bucket, const QString& path, const QJsonObject& body,
                                 const QString& baseUrl) const {
    QpSandboxReply failure;
    return m_answers.fixture(path, body, baseUrl, bucket.variant, &failure);
}

// The state starts as the account's fixtures show it.
void QpSandboxStore::seed(Bucket& bucket, const QString& baseUrl) {
    const QJsonObject signin = read(bucket, at("user/signin.do"), bucket.credentials, baseUrl);
    bucket.userId = valueAt(signin, QStringLiteral("body.user.userId")).toInteger();
    bucket.employeeId = valueAt(signin, QStringLiteral("body.employee.employeeId")).toInteger();
    bucket.favoriteMerchants = valueAt(read(bucket, at("favorite/getFavoriteMerchant.do"), {}, baseUrl), u"body.list"_s).toArray();
    bucket.favoriteStores = valueAt(read(bucket, at("favorite/getFavoriteStore.do"), {}, baseUrl), u"body.list"_s).toArray();
    bucket.favoriteProducts = valueAt(read(bucket, at("favorite/getFavoriteProduct.do"), {}, baseUrl), u"body.list"_s).toArray();
    bucket.cart = valueAt(read(bucket, at("userInfo/getCartList.do"), {}, baseUrl), u"body"_s).toObject();
    bucket.addresses = valueAt(read(bucket, at("userInfo/getUserAddressList.do"), {}, baseUrl), u"body.list"_s).toArray();
    const QJsonArray orders =
        valueAt(read(bucket, at("order/getMyOrders.do"), {}, baseUrl), u"body.storeOrders.list"_s).toArray();
    for (const QJsonValue& order : orders) {
        QJsonObject detail = valueAt(read(bucket, at("order/getOrderDetailById.do"),
                                          {{u"orderId"_s, order.toObject().value(u"orderId"_s)}}, baseUrl),
                                     u"body"_s).toObject();
        detail.insert(QStringLiteral("order"), order);   // the list entry is what the account's order is
        const QJsonObject later = detail.take(QStringLiteral("_sandbox")).toObject();
        if (!later.isEmpty())
            bucket.laterStatuses.insert(text(order.toObject().value(u"orderId"_s)), later);
        bucket.orders.append(detail);
    }
    const QJsonObject wallet = valueAt(read(bucket, at("wallet/getWallet.do"), {}, baseUrl), u"body"_s).toObject();
    bucket.merchantVoucher = cents(wallet.value(u"merchantVoucher"_s));
    bucket.companyVoucher = cents(wallet.value(u"companyVoucher"_s));
    bucket.points = cents(wallet.value(u"integral"_s));
    bucket.donations = valueAt(read(bucket, at("publicWelfare/myPublicWelfare.do"), {}, baseUrl), u"body"_s).toObject();
}

// The merchant's record under "merchant", as its page shows it; an unknown merchant leaves it out.
void QpSandboxStore::insertMerchant(QJsonObject& target, const Call& call, const QJsonValue& merchantId) const {
    const QJsonObject merchant = valueAt(read(*call.bucket, at("merchant/getMerchantInfo.do"),
                                              {{u"merchantId"_s, merchantId}}, call.baseUrl),
                                         u"body.merchant"_s).toObject();
    if (!merchant.isEmpty())
        target.insert(u"merchant"_s, merchant);
}

// Order numbers and trade numbers: the date and a running number of this run, never handed out twice.
QString QpSandboxStore::newId() {
    return QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(++m_serial, 6, 10, QLatin1Char('0'));
}

std::optional<QJsonObject> QpSandboxStore::order(const Bucket& bucket, const QJsonValue& orderId) {
    const int i = indexOf(bucket.orders, QStringLiteral("order.orderId"), text(orderId));
    if (i < 0)
        return std::nullopt;
    return bucket.orders.at(i).toObject();
}

// --- identity -----------------------------------------------------------------------------------

// The sign-in answers as the account and its current identity; an `employeeId` of one of the
// account's identities switches to it (the identity switch), any other leaves the identity as it was.
QpSandboxReply QpSandboxStore::signin(const QString& path, const QJsonObject& body, const QString& baseUrl) {
    const QJsonObject account = m_answers.account(body);
    if (account.isEmpty())
        return m_answers.answer(path, body, baseUrl);   // the refusal of the account table
    Bucket& bucket = bucketFor(QString(), account, baseUrl);
    const QString wanted = text(body.value(QStringLiteral("employeeId")));
    const QJsonArray identities =
        valueAt(read(bucket, at("userInfo/getUserList.do"), {}, baseUrl), u"body.list"_s).toArray();
    if (!wanted.isEmpty() && indexOf(identities, QStringLiteral("employeeId"), wanted) >= 0)
        bucket.employeeId = wanted.toLongLong();
    QJsonObject request = body;
    request.insert(QStringLiteral("employeeId"), double(bucket.employeeId));
    QpSandboxReply failure;
    const QJsonObject envelope = m_answers.fixture(path, request, baseUrl, bucket.variant, &failure);
    if (envelope.isEmpty())
        return failure;
    m_tokenOwners.insert(text(valueAt(envelope, QStringLiteral("body.token"))),
                         u"user:"_s + account.value(QStringLiteral("userName")).toString());
    QJsonObject shown = envelope;
    showUser(bucket, shown);
    return m_answers.finish(path, shown, request);
}

// The user information carries the employee record of the current identity.
void QpSandboxStore::userInfo(Call& call) {
    QJsonObject request = call.bucket->credentials;
    request.insert(u"employeeId"_s, double(call.bucket->employeeId));
    const QJsonObject signin = read(*call.bucket, at("user/signin.do"), request, call.baseUrl);
    const QJsonValue employee = valueAt(signin, QStringLiteral("body.employee"));
    QJsonObject body = call.envelope.value(QStringLiteral("body")).toObject();
    if (employee.isObject())
        body.insert(QStringLiteral("employee"), employee);
    else
        body.remove(QStringLiteral("employee"));
    call.envelope.insert(QStringLiteral("body"), body);
    showUser(*call.bucket, call.envelope);
}

// The profile update keeps the personal fields it sends; the phone number changes only through its
// own verified path, and an empty picture leaves the picture as it was.
void QpSandboxStore::userUpdate(Call& call) {
    for (const char* key : {"fullName", "email", "nickName", "birthday", "idNum"})
        if (call.body.contains(QLatin1String(key)))
            call.bucket->user.insert(QLatin1String(key), text(call.body.value(QLatin1String(key))));
    for (const char* key : {"gender", "idType"})
        if (call.body.contains(QLatin1String(key)))
            call.bucket->user.insert(QLatin1String(key), number(call.body.value(QLatin1String(key))));
    for (const char* key : {"headPhotoId", "headPhotoUrl"})
        if (!text(call.body.value(QLatin1String(key))).isEmpty())
            call.bucket->user.insert(QLatin1String(key), text(call.body.value(QLatin1String(key))));
}

// The user of a sign-in or user-information answer with the profile changes of the account.
void QpSandboxStore::showUser(const Bucket& bucket, QJsonObject& envelope) {
    QJsonObject user = valueAt(envelope, QStringLiteral("body.user")).toObject();
    if (user.isEmpty() || bucket.user.isEmpty())
        return;
    for (auto it = bucket.user.begin(); it != bucket.user.end(); ++it)
        user.insert(it.key(), it.value());
    QpSandboxAnswers::setValueAt(envelope, QStringLiteral("body.user"), user);
}

// --- favourites ---------------------------------------------------------------------------------

QJsonArray& QpSandboxStore::favorites(Bucket& bucket, const QString& path) {
    const char kind = favoriteKind(path)->name[0];
    return kind == 'M' ? bucket.favoriteMerchants : kind == 'S' ? bucket.favoriteStores : bucket.favoriteProducts;
}

void QpSandboxStore::favoriteList(Call& call) {
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.list"), favorites(*call.bucket, call.path));
}

void QpSandboxStore::favoriteAdd(Call& call) {
    const FavoriteKind* kind = favoriteKind(call.path);
    QJsonArray& list = favorites(*call.bucket, call.path);
    const QString idPath = QLatin1String(kind->idPath);
    const QJsonArray catalogue = valueAt(read(*call.bucket, at(QLatin1String(kind->catalogue)), {}, call.baseUrl),
                                         QLatin1String(kind->catalogueList)).toArray();
    bool added = false;
    for (const QString& id : ids(call.body.value(QLatin1String(kind->addKey)))) {
        const int entry = indexOf(catalogue, idPath, id);
        if (entry >= 0 && indexOf(list, idPath, id) < 0)
            list.prepend(catalogue.at(entry));
        added = added || entry >= 0;
    }
    QJsonObject body = call.envelope.value(QStringLiteral("body")).toObject();
    body.insert(QStringLiteral("result"), added);
    if (!added)
        body.insert(QStringLiteral("message"), QStringLiteral("收藏失败，该内容已下架"));
    call.envelope.insert(QStringLiteral("body"), body);
}

void QpSandboxStore::favoriteRemove(Call& call) {
    const FavoriteKind* kind = favoriteKind(call.path);
    QJsonArray& list = favorites(*call.bucket, call.path);
    for (const QString& id : ids(call.body.value(QLatin1String(kind->removeKey)))) {
        const int entry = indexOf(list, QLatin1String(kind->idPath), id);
        if (entry >= 0)
            list.removeAt(entry);
    }
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.result"), true);
}

void QpSandboxStore::storeInfo(Call& call) {
    const QString id = text(valueAt(call.envelope, QStringLiteral("body.store.storeId")));
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.favorited"),
                                 indexOf(call.bucket->favoriteStores, QStringLiteral("store.storeId"), id) >= 0);
}

void QpSandboxStore::merchantInfo(Call& call) {
    const QString id = text(valueAt(call.envelope, QStringLiteral("body.merchant.merchantId")));
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.favorited"),
                                 indexOf(call.bucket->favoriteMerchants, QStringLiteral("merchantBean.merchantId"), id) >= 0);
}

void QpSandboxStore::productInfo(Call& call) {
    const QString id = text(valueAt(call.envelope, QStringLiteral("body.product.productId")));
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.product.isFav"),
                                 indexOf(call.bucket->favoriteProducts, QStringLiteral("product.productId"), id) >= 0 ? 1 : 0);
}

// --- cart ---------------------------------------------------------------------------------------

void QpSandboxStore::cartList(Call& call) { call.envelope.insert(QStringLiteral("body"), call.bucket->cart); }

// A product already in the cart gets the new pieces added to its line; another gets a new line in
// its merchant's group.
void QpSandboxStore::cartAdd(Call& call) {
    const QString productId = text(call.body.value(QStringLiteral("productId")));
    const int amount = int(number(call.body.value(QStringLiteral("amount"))).toDouble());
    if (amount < 1)
        return call.refuse(QStringLiteral("购买数量不正确"));
    const QJsonArray catalogue =
        valueAt(read(*call.bucket, at("product/getProducts.do"), {}, call.baseUrl), u"body.list"_s).toArray();
    const int entry = indexOf(catalogue, QStringLiteral("product.productId"), productId);
    if (entry < 0)
        return call.refuse(QStringLiteral("商品不存在或已下架"));
    const QJsonObject item = catalogue.at(entry).toObject();
    const QJsonObject product = item.value(QStringLiteral("product")).toObject();
    const QString merchantId = text(product.value(QStringLiteral("merchantId")));

    QJsonArray groups = call.bucket->cart.value(QStringLiteral("merchantCartList")).toArray();
    int group = indexOf(groups, QStringLiteral("merchantId"), merchantId);
    if (group < 0) {
        groups.append(QJsonObject{{u"merchantId"_s, product.value(u"merchantId"_s)},
                                  {u"merchantName"_s, product.value(u"merchantName"_s)},
                                  {u"cartList"_s, QJsonArray()}});
        group = int(groups.size()) - 1;
    }
    QJsonObject merchant = groups.at(group).toObject();
    QJsonArray lines = merchant.value(QStringLiteral("cartList")).toArray();
    const int line = indexOf(lines, QStringLiteral("cart.productId"), productId);
    if (line >= 0) {
        QJsonObject existing = lines.at(line).toObject();
        QJsonObject cart = existing.value(QStringLiteral("cart")).toObject();
        cart.insert(QStringLiteral("amount"), cart.value(QStringLiteral("amount")).toInt() + amount);
        existing.insert(QStringLiteral("cart"), cart);
        lines.replace(line, existing);
    } else {
        const QJsonObject discount = item.value(QStringLiteral("discount")).toObject();
        const QJsonValue price = discount.contains(u"memberPrice"_s) ? discount.value(u"memberPrice"_s)
                                                                     : product.value(u"realPrice"_s);
        lines.append(QJsonObject{
            {u"cart"_s, QJsonObject{{u"amount"_s, amount},
                                     {u"cartId"_s, newId().toDouble()},
                                     {u"userId"_s, double(call.bucket->userId)},
                                     {u"productId"_s, product.value(u"productId"_s)},
                                     {u"discountPrice"_s, price},
                                     {u"integralGivingRule"_s, product.value(u"givingRule"_s)},
                                     {u"integralGivingRuleDetail"_s, product.value(u"givingRuleDetail"_s)}}},
            {u"description"_s, QString()},
            {u"isvalid"_s, true},
            {u"product"_s, product},
            {u"productDetail"_s, product},
            {u"discount"_s, discount}});
    }
    merchant.insert(QStringLiteral("cartList"), lines);
    groups.replace(group, merchant);
    call.bucket->cart.insert(QStringLiteral("merchantCartList"), groups);
}

void QpSandboxStore::cartAmount(Call& call) {
    const QString cartId = text(call.body.value(QStringLiteral("cartId")));
    const int amount = int(number(call.body.value(QStringLiteral("amount"))).toDouble());
    if (amount < 1)
        return call.refuse(QStringLiteral("购买数量不正确"));
    QJsonArray groups = call.bucket->cart.value(QStringLiteral("merchantCartList")).toArray();
    for (qsizetype g = 0; g < groups.size(); ++g) {
        QJsonObject merchant = groups.at(g).toObject();
        QJsonArray lines = merchant.value(QStringLiteral("cartList")).toArray();
        const int line = indexOf(lines, QStringLiteral("cart.cartId"), cartId);
        if (line < 0)
            continue;
        QJsonObject changed = lines.at(line).toObject();
        QJsonObject cart = changed.value(QStringLiteral("cart")).toObject();
        cart.insert(QStringLiteral("amount"), amount);
        changed.insert(QStringLiteral("cart"), cart);
        lines.replace(line, changed);
        merchant.insert(QStringLiteral("cartList"), lines);
        groups.replace(g, merchant);
        call.bucket->cart.insert(QStringLiteral("merchantCartList"), groups);
        return;
    }
    call.refuse(QStringLiteral("购物车中没有该商品"));
}

namespace {

// The cart without the lines of the given cart identifiers; a merchant group left empty goes too.
QJsonObject withoutLines(QJsonObject cart, const QStringList& cartIds) {
    QJsonArray groups;
    for (const QJsonValue& group : cart.value(QStringLiteral("merchantCartList")).toArray()) {
        QJsonObject merchant = group.toObject();
        QJsonArray kept;
        for (const QJsonValue& line : merchant.value(QStringLiteral("cartList")).toArray())
            if (!cartIds.contains(text(valueAt(line, QStringLiteral("cart.cartId")))))
                kept.append(line);
        merchant.insert(QStringLiteral("cartList"), kept);
        if (!kept.isEmpty())
            groups.append(merchant);
    }
    QJsonArray timedOut;
    for (const QJsonValue& line : cart.value(QStringLiteral("timeOutCartList")).toArray())
        if (!cartIds.contains(text(valueAt(line, QStringLiteral("cart.cartId")))))
            timedOut.append(line);
    cart.insert(QStringLiteral("merchantCartList"), groups);
    cart.insert(QStringLiteral("timeOutCartList"), timedOut);
    return cart;
}

int cartLineCount(const QJsonObject& cart) {
    qsizetype count = cart.value(QStringLiteral("timeOutCartList")).toArray().size();
    for (const QJsonValue& group : cart.value(QStringLiteral("merchantCartList")).toArray())
        count += group.toObject().value(QStringLiteral("cartList")).toArray().size();
    return int(count);
}

}  // namespace

void QpSandboxStore::cartDelete(Call& call) {
    call.bucket->cart = withoutLines(call.bucket->cart, ids(call.body.value(QStringLiteral("cartIds"))));
}

// --- delivery addresses ---------------------------------------------------------------------------

namespace {

// The full name of a region ("上海市徐汇区") from _sandbox/regions.json, made from the application's
// region database; empty for an id it lacks.
QString regionFullName(const QString& fixturesDir, const QString& regionId) {
    static QHash<QString, QJsonObject> names;   // per fixtures folder, read once
    auto it = names.find(fixturesDir);
    if (it == names.end()) {
        QFile file(fixturesDir + QStringLiteral("/_sandbox/regions.json"));
        QJsonObject table;
        if (file.open(QIODevice::ReadOnly)) table = QJsonDocument::fromJson(file.readAll()).object();
        it = names.insert(fixturesDir, table);
    }
    return it->value(regionId).toString();
}

// The address fields of a request body, over the entry they change.
QJsonObject addressFrom(QJsonObject entry, const QJsonObject& body, const QJsonArray& known, const QString& fixturesDir) {
    for (const char* key : {"address", "fullName", "phoneNo", "postcode", "tagName"})
        if (body.contains(QLatin1String(key)))
            entry.insert(QLatin1String(key), text(body.value(QLatin1String(key))));
    if (body.contains(u"regionId"_s)) {
        const QJsonValue regionId = number(body.value(u"regionId"_s));
        entry.insert(QStringLiteral("regionId"), regionId);
        // The region's full name, as another address of the same region spells it.
        const int same = indexOf(known, QStringLiteral("regionId"), text(regionId));
        if (same >= 0)
            entry.insert(QStringLiteral("regionFullName"), known.at(same).toObject().value(u"regionFullName"_s));
        else
            entry.insert(QStringLiteral("regionFullName"), regionFullName(fixturesDir, text(regionId)));
    }
    if (body.contains(u"isDefault"_s)) {
        const QJsonValue flag = body.value(u"isDefault"_s);
        entry.insert(QStringLiteral("isDefault"), flag.isBool() ? flag.toBool() : text(flag) == u"1"_s);
    }
    return entry;
}

// Exactly one default address: the one just made default, else the one that was, else the first.
QJsonArray oneDefault(QJsonArray list, int preferred) {
    int chosen = preferred;
    for (qsizetype i = 0; chosen < 0 && i < list.size(); ++i)
        if (list.at(i).toObject().value(u"isDefault"_s).toBool())
            chosen = int(i);
    if (chosen < 0 && !list.isEmpty())
        chosen = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject entry = list.at(i).toObject();
        entry.insert(QStringLiteral("isDefault"), i == chosen);
        list.replace(i, entry);
    }
    return list;
}

}  // namespace

void QpSandboxStore::addressList(Call& call) {
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.list"), call.bucket->addresses);
}

void QpSandboxStore::addressAdd(Call& call) {
    QJsonArray& list = call.bucket->addresses;
    QJsonObject entry = addressFrom({{u"addressId"_s, newId().toDouble()}, {u"userId"_s, double(call.bucket->userId)},
                                     {u"isDefault"_s, false}},
                                    call.body, list, m_answers.fixturesDir());
    list.append(entry);
    list = oneDefault(list, entry.value(u"isDefault"_s).toBool() ? int(list.size()) - 1 : -1);
    addressList(call);
}

void QpSandboxStore::addressUpdate(Call& call) {
    QJsonArray& list = call.bucket->addresses;
    const int i = indexOf(list, QStringLiteral("addressId"), text(call.body.value(u"addressId"_s)));
    if (i < 0)
        return call.refuse(QStringLiteral("收货地址不存在"));
    const QJsonObject entry = addressFrom(list.at(i).toObject(), call.body, list, m_answers.fixturesDir());
    list.replace(i, entry);
    list = oneDefault(list, entry.value(u"isDefault"_s).toBool() ? i : -1);
    addressList(call);
}

void QpSandboxStore::addressDelete(Call& call) {
    QJsonArray& list = call.bucket->addresses;
    const int i = indexOf(list, QStringLiteral("addressId"), text(call.body.value(u"addressId"_s)));
    if (i >= 0)
        list.removeAt(i);
    list = oneDefault(list, -1);
    addressList(call);
}

// --- orders -------------------------------------------------------------------------------------

void QpSandboxStore::orderList(Call& call) {
    QJsonArray list;
    for (const QJsonValue& detail : call.bucket->orders)
        list.append(detail.toObject().value(QStringLiteral("order")));
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.storeOrders.list"), list);
}

// An order of the account answers as it now is; a deleted one is gone; any other number answers
// from its fixture as before.
void QpSandboxStore::orderDetail(Call& call) {
    const QString id = text(call.body.value(QStringLiteral("orderId")));
    if (call.bucket->deletedOrders.contains(id))
        return call.refuse(QStringLiteral("订单不存在"));
    // An order whose fixture names a later status (a recharge that completes) has it from that read on.
    const int reads = ++call.bucket->detailReads[id];
    const QJsonObject later = call.bucket->laterStatuses.value(id);
    std::optional<QJsonObject> current = order(*call.bucket, id);
    if (current && !later.isEmpty() && reads >= later.value(u"fromRead"_s).toInt()) {
        setStatus(*current, later.value(u"orderStatus"_s).toInt());
        call.bucket->orders.replace(indexOf(call.bucket->orders, QStringLiteral("order.orderId"), id), *current);
        call.bucket->laterStatuses.remove(id);
    }
    if (current)
        call.envelope.insert(QStringLiteral("body"), *current);
}

namespace {

// The code a merchant gives for a quick pick-up.
constexpr const char* kMerchantCode = "8888";

// A delivered or collected order records its completion time on its delivery record.
void completeDelivery(QJsonObject& detail) {
    QJsonObject post = detail.value(u"orderPost"_s).toObject();
    post.insert(u"handleTime"_s, now());
    detail.insert(u"orderPost"_s, post);
}

// The delivery record of a new order: the receiver for express, the chosen day and a pick-up code for
// pick-up, and the invoice asked for.
QJsonObject delivery(QJsonObject orderPost, const QJsonObject& order, const QJsonObject& post, const QJsonObject& receipt,
                     const QString& orderId) {
    const bool pickUp = post.contains(u"storeId"_s);
    for (const char* key : {"regionFullName", "address", "fullName", "phoneNo", "postcode"})
        orderPost.insert(QLatin1String(key), pickUp ? QString() : text(post.value(QLatin1String(key))));
    orderPost.insert(u"pickUpTime"_s, pickUp ? text(post.value(u"pickUpTimeStr"_s)) : QString());
    orderPost.insert(u"pickUpCode"_s, pickUp ? QString::number(100000 + qHash(orderId) % 900000) : QString());
    const bool invoice = order.value(u"receipt"_s).toInt() == 2;
    for (const char* key : {"receiptType", "receiptTitle", "receiptContent"})
        orderPost.insert(QLatin1String(key), invoice ? text(receipt.value(QLatin1String(key))) : QString());
    return orderPost;
}

void replaceOrder(QJsonArray& orders, const QJsonObject& detail) {
    const int i = indexOf(orders, QStringLiteral("order.orderId"), text(valueAt(detail, u"order.orderId"_s)));
    if (i >= 0)
        orders.replace(i, detail);
}

}  // namespace

namespace {

// Postage by the delivery region: free within 上海市, 12.00 anywhere else.
qint64 postageCents(const QString& fixturesDir, const QJsonValue& regionId) {
    return regionFullName(fixturesDir, text(regionId)).startsWith(u"上海市"_s) ? 0 : 1200;
}

// The account's default address, else its first; empty when it has none.
QJsonObject defaultAddress(const QJsonArray& addresses) {
    for (const QJsonValue& address : addresses)
        if (address.toObject().value(u"isDefault"_s).toBool())
            return address.toObject();
    return addresses.isEmpty() ? QJsonObject() : addresses.first().toObject();
}

}  // namespace

// The order the server proposes for the posted lines: the catalogue's products at the posted unit
// prices and counts, their merchant, the delivery and payment ways every line allows, the invoice
// contents of the fixture, a pick-up window of today and the next 14 days, and the account's default
// address with its postage.
void QpSandboxStore::orderApply(Call& call) {
    const QJsonArray lines = call.body.value(QStringLiteral("products")).toArray();
    if (lines.isEmpty())
        return call.refuse(QStringLiteral("请选择要购买的商品"));
    const QJsonArray catalogue =
        valueAt(read(*call.bucket, at("product/getProducts.do"), {}, call.baseUrl), u"body.list"_s).toArray();
    QJsonArray products;
    qint64 goods = 0, listed = 0, deposit = 0;
    int pieces = 0;
    bool post = true, pickUp = true, online = true, onDelivery = true, applied = false;
    for (const QJsonValue& value : lines) {
        const QJsonObject line = value.toObject();
        const int entry = indexOf(catalogue, QStringLiteral("product.productId"), text(line.value(u"productId"_s)));
        if (entry < 0)
            return call.refuse(QStringLiteral("商品不存在或已下架"));
        QJsonObject product = catalogue.at(entry).toObject().value(u"product"_s).toObject();
        const int amount = qMax(1, int(number(line.value(u"amount"_s)).toDouble()));
        const qint64 unit = cents(line.value(u"discountPrice"_s));
        product.insert(u"amount"_s, amount);
        product.insert(u"discountPrice"_s, yuan(unit));
        product.insert(u"cartId"_s, line.value(u"cartId"_s).isNull() ? QJsonValue() : number(line.value(u"cartId"_s)));
        product.insert(u"bargain"_s, product.value(u"hardMoney"_s).toDouble());
        product.insert(u"integralGivingRule"_s, product.value(u"givingRule"_s));
        product.insert(u"integralGivingRuleDetail"_s, product.value(u"givingRuleDetail"_s));
        product.insert(u"orderId"_s, 0);
        goods += unit * amount;
        listed += cents(product.value(u"price"_s)) * amount;
        deposit += cents(product.value(u"hardMoney"_s)) * amount;
        pieces += amount;
        post = post && product.value(u"canPost"_s).toInt() > 0;
        pickUp = pickUp && product.value(u"canPickUp"_s).toInt() > 0;
        online = online && (product.value(u"isBalancePayment"_s).toBool() || product.value(u"isThirdPayment"_s).toBool());
        onDelivery = onDelivery && product.value(u"cashOnDelivery"_s).toBool();
        applied = applied || product.value(u"productType"_s).toInt() == 4;
        products.append(product);
    }
    const QJsonObject first = products.first().toObject();
    QJsonObject body = call.envelope.value(QStringLiteral("body")).toObject();
    const QJsonObject address = defaultAddress(call.bucket->addresses);
    if (address.isEmpty())
        body.remove(u"address"_s);
    else
        body.insert(u"address"_s, address);
    const qint64 postage = post && !address.isEmpty() ? postageCents(m_answers.fixturesDir(), address.value(u"regionId"_s)) : 0;

    QJsonObject order = body.value(u"order"_s).toObject();
    const QString title = first.value(u"productName"_s).toString();
    order.insert(u"merchantId"_s, first.value(u"merchantId"_s));
    order.insert(u"merchantName"_s, first.value(u"merchantName"_s));
    order.insert(u"orderType"_s, applied ? 4 : 1);
    order.insert(u"postType"_s, post && pickUp ? 3 : pickUp ? 2 : 1);
    order.insert(u"orderTitle"_s, pieces > 1 ? title + QStringLiteral(" 等%1件商品").arg(pieces) : title);
    order.insert(u"orderTime"_s, now());
    order.insert(u"totalAmount"_s, yuan(qMax(listed, goods) + postage));
    order.insert(u"discountAmount"_s, yuan(goods));
    order.insert(u"postMoney"_s, yuan(postage));
    order.insert(u"bargain"_s, yuan(deposit));
    order.insert(u"isPayOnline"_s, online);
    order.insert(u"isCashOnDelivery"_s, onDelivery);
    body.insert(u"order"_s, order);
    body.insert(u"orderProducts"_s, products);
    insertMerchant(body, call, first.value(u"merchantId"_s));
    QJsonObject window = body.value(u"pickUpSel"_s).toObject();
    window.insert(u"startDate"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    window.insert(u"endDate"_s, QDate::currentDate().addDays(14).toString(u"yyyy-MM-dd"_s));
    body.insert(u"pickUpSel"_s, window);
    QJsonObject payInfo = body.value(u"payInfo"_s).toObject();
    for (const char* key : {"money", "total", "nopay", "maxPayIntegral", "invoiceMoney"})
        payInfo.insert(QLatin1String(key), yuan(goods + postage));
    body.insert(u"payInfo"_s, payInfo);
    call.envelope.insert(QStringLiteral("body"), body);
}

void QpSandboxStore::postage(Call& call) {
    if (!call.body.contains(u"regionId"_s))
        return call.refuse(QStringLiteral("请选择收货地址"));
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.postMoney"),
                                 yuan(postageCents(m_answers.fixturesDir(), call.body.value(u"regionId"_s))));
}

// A new order awaiting payment (or shipment, when paid on delivery) from the submitted lines; the
// lines leave the cart.
void QpSandboxStore::orderCreate(Call& call) {
    const QJsonObject info = call.body.value(QStringLiteral("orderInfo")).toObject();
    const QJsonArray lines = info.value(QStringLiteral("products")).toArray();
    if (lines.isEmpty())
        return call.refuse(QStringLiteral("请选择要购买的商品"));
    QJsonObject detail = valueAt(call.envelope, QStringLiteral("body.orderInfo")).toObject();
    const QJsonObject request = info.value(QStringLiteral("order")).toObject();
    QJsonObject order = detail.value(QStringLiteral("order")).toObject();
    for (auto it = request.begin(); it != request.end(); ++it)
        order.insert(it.key(), it.value());

    const QJsonArray catalogue =
        valueAt(read(*call.bucket, at("product/getProducts.do"), {}, call.baseUrl), u"body.list"_s).toArray();
    QJsonArray products;
    QStringList cartIds;
    qint64 goods = 0;
    int pieces = 0;
    for (const QJsonValue& value : lines) {
        const QJsonObject line = value.toObject();
        const int entry = indexOf(catalogue, QStringLiteral("product.productId"), text(line.value(u"productId"_s)));
        QJsonObject product = entry >= 0 ? catalogue.at(entry).toObject().value(u"product"_s).toObject() : QJsonObject();
        for (auto it = line.begin(); it != line.end(); ++it)
            if (!it.value().isNull())
                product.insert(it.key(), it.value());
        products.append(product);
        const int amount = line.value(u"amount"_s).toInt();
        pieces += amount;
        goods += cents(line.value(u"discountPrice"_s)) * amount;
        if (!text(line.value(u"cartId"_s)).isEmpty())
            cartIds << text(line.value(u"cartId"_s));
    }
    const QString title = products.first().toObject().value(u"productName"_s).toString();
    const qint64 total = request.contains(u"discountAmount"_s) ? cents(request.value(u"discountAmount"_s))
                                                                 : goods + cents(request.value(u"postMoney"_s));
    const bool onDelivery = request.value(u"isCashOnDelivery"_s).toBool();
    // A product applied for (the buyer form's order) waits for the merchant with its deposit unpaid.
    const bool applied = request.value(u"postType"_s).toInt() == 4 || request.value(u"orderType"_s).toInt() == 4;
    qint64 deposit = 0;
    for (const QJsonValue& product : products)
        deposit += cents(product.toObject().value(u"hardMoney"_s)) * product.toObject().value(u"amount"_s).toInt();
    const QString time = now();
    order.insert(u"orderId"_s, newId().toDouble());
    order.insert(u"orderTitle"_s, pieces > 1 ? title + QStringLiteral(" 等%1件商品").arg(pieces) : title);
    order.insert(u"orderTime"_s, time);
    order.insert(u"createTime"_s, time);
    order.insert(u"handleTime"_s, time);
    order.insert(u"orderStatus"_s, onDelivery ? AwaitingShipment : AwaitingPayment);
    order.insert(u"payRemainingTime"_s, onDelivery ? 0 : 1800);
    order.insert(u"receivStatus"_s, 0);
    order.insert(u"deliverDate"_s, QString());
    order.insert(u"isPayOnline"_s, !onDelivery);
    if (applied) {
        order.insert(u"orderType"_s, 4);
        order.insert(u"orderStatus"_s, 1);
        order.insert(u"payRemainingTime"_s, 0);
        order.insert(u"bargain"_s, yuan(deposit));
        order.insert(u"bargainStatus"_s, deposit > 0 ? 2 : 1);
    }
    detail.insert(u"order"_s, order);
    detail.insert(u"orderProducts"_s, products);
    insertMerchant(detail, call, request.value(u"merchantId"_s));
    QJsonObject payInfo = detail.value(u"payInfo"_s).toObject();
    for (const char* key : {"money", "total", "nopay", "maxPayIntegral", "invoiceMoney"})
        payInfo.insert(QLatin1String(key), yuan(total));
    for (const char* key : {"payed", "payedIntegral", "payedWelfare", "payedMerchantVoucher", "payedProductVoucher"})
        payInfo.insert(QLatin1String(key), 0);
    payInfo.insert(u"paymentTime"_s, QString());
    detail.insert(u"payInfo"_s, payInfo);
    const QJsonObject post = info.value(QStringLiteral("post")).toObject();
    if (post.contains(u"address"_s))
        detail.insert(u"address"_s, addressFrom({}, post, call.bucket->addresses, m_answers.fixturesDir()));
    detail.insert(u"orderPost"_s, delivery(detail.value(u"orderPost"_s).toObject(), request, post,
                                           info.value(u"receipt"_s).toObject(), text(order.value(u"orderId"_s))));
    if (post.contains(u"storeId"_s)) {
        const QJsonArray places =
            valueAt(read(*call.bucket, at("pickup/getPickUPList.do"), {}, call.baseUrl), u"body.pickup"_s).toArray();
        const int place = indexOf(places, QStringLiteral("id"), text(post.value(u"storeId"_s)));
        if (place >= 0)
            detail.insert(u"pickUp"_s, places.at(place));
    }

    call.bucket->orders.prepend(detail);
    call.bucket->cart = withoutLines(call.bucket->cart, cartIds);
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.orderInfo"), detail);
}

void QpSandboxStore::orderCancel(Call& call) {
    std::optional<QJsonObject> detail = order(*call.bucket, call.body.value(QStringLiteral("orderId")));
    if (!detail)
        return call.refuse(QStringLiteral("订单不存在"));
    const int status = statusOf(*detail);
    if (status != AwaitingPayment && status != 1)
        return call.refuse(QStringLiteral("订单当前状态不能取消"));
    setStatus(*detail, Cancelled);
    replaceOrder(call.bucket->orders, *detail);
}

void QpSandboxStore::orderDelete(Call& call) {
    for (const QString& id : ids(call.body.value(QStringLiteral("orderIds")))) {
        const int i = indexOf(call.bucket->orders, QStringLiteral("order.orderId"), id);
        if (i < 0)
            continue;
        call.bucket->orders.removeAt(i);
        call.bucket->deletedOrders.insert(id);
    }
}

void QpSandboxStore::orderReceive(Call& call) {
    std::optional<QJsonObject> detail = order(*call.bucket, call.body.value(QStringLiteral("orderId")));
    if (!detail)
        return call.refuse(QStringLiteral("订单不存在"));
    if (statusOf(*detail) != AwaitingReceipt && statusOf(*detail) != AwaitingShipment)
        return call.refuse(QStringLiteral("订单当前状态不能确认收货"));
    setStatus(*detail, Completed);
    QJsonObject order = detail->value(u"order"_s).toObject();
    order.insert(u"receivStatus"_s, 2);
    detail->insert(u"order"_s, order);
    completeDelivery(*detail);
    replaceOrder(call.bucket->orders, *detail);
}

// The merchant types the store's code into the buyer's screen; any other code is refused with 400.
void QpSandboxStore::orderPickUp(Call& call) {
    std::optional<QJsonObject> detail = order(*call.bucket, call.body.value(QStringLiteral("orderId")));
    if (!detail)
        return call.refuse(QStringLiteral("订单不存在"));
    if (text(call.body.value(QStringLiteral("verifyCode"))) != QLatin1String(kMerchantCode))
        return call.refuse(QStringLiteral("商户码错误"), 400);
    if (statusOf(*detail) == Completed || statusOf(*detail) == Cancelled || statusOf(*detail) == AwaitingPayment)
        return call.refuse(QStringLiteral("订单当前状态不能提货"));
    setStatus(*detail, Completed);
    QJsonObject order = detail->value(u"order"_s).toObject();
    order.insert(u"receivStatus"_s, 4);   // picked up
    detail->insert(u"order"_s, order);
    completeDelivery(*detail);
    replaceOrder(call.bucket->orders, *detail);
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.quickPickUpResultBean.handleTime"), now());
}

// --- payments -----------------------------------------------------------------------------------

// Takes an amount from the balance: merchant vouchers first, then company vouchers and points, or
// company vouchers and points first. False (and the call refused) when the balance is short.
bool QpSandboxStore::pay(Call& call, qint64 amount, bool merchantFirst) {
    Bucket& b = *call.bucket;
    if (amount < 0 || amount > b.merchantVoucher + b.companyVoucher + b.points) {
        call.refuse(QStringLiteral("余额不足"));
        return false;
    }
    qint64* pots[3] = {&b.merchantVoucher, &b.companyVoucher, &b.points};
    if (!merchantFirst)
        std::rotate(pots, pots + 1, pots + 3);
    for (qint64* pot : pots) {
        const qint64 taken = std::min(*pot, amount);
        *pot -= taken;
        amount -= taken;
    }
    return true;
}

// The payment provider's order string for a new hand-off with its own trade number.
QString QpSandboxStore::handoff(Call& call, const QString& orderId, qint64 amount) {
    const QString tradeNo = newId();
    call.bucket->handoffs.insert(tradeNo, orderId);
    QString parameter =
        valueAt(read(*call.bucket, at("payment/getPayParameter.do"), {}, call.baseUrl), u"body.parameter"_s).toString();
    static const QRegularExpression trade(QStringLiteral("out_trade_no=\"[^\"]*\""));
    static const QRegularExpression fee(QStringLiteral("total_fee=\"[^\"]*\""));
    static const QRegularExpression subject(QStringLiteral("(body=\"[^\" ]*) [^\"]*\""));
    parameter.replace(trade, QStringLiteral("out_trade_no=\"%1\"").arg(tradeNo));
    parameter.replace(fee, QStringLiteral("total_fee=\"%1\"").arg(QString::number(yuan(amount), 'f', 2)));
    parameter.replace(subject, QStringLiteral("\\1 %1\"").arg(orderId));
    return parameter;
}

namespace {

// The order's payment record after paying an amount of it.
void paid(QJsonObject& detail, qint64 amount, const char* payedKey) {
    QJsonObject payInfo = detail.value(u"payInfo"_s).toObject();
    const qint64 open = std::max<qint64>(0, cents(payInfo.value(u"nopay"_s)) - amount);
    payInfo.insert(u"nopay"_s, yuan(open));
    payInfo.insert(u"payed"_s, yuan(cents(payInfo.value(u"payed"_s)) + amount));
    if (payedKey)
        payInfo.insert(QLatin1String(payedKey), yuan(cents(payInfo.value(QLatin1String(payedKey))) + amount));
    if (open == 0) {
        payInfo.insert(u"paymentTime"_s, now());
        setStatus(detail, AwaitingShipment);
    }
    detail.insert(u"payInfo"_s, payInfo);
}

}  // namespace

void QpSandboxStore::orderPayByBalance(Call& call) {
    std::optional<QJsonObject> detail = order(*call.bucket, call.body.value(QStringLiteral("orderId")));
    if (!detail)
        return call.refuse(QStringLiteral("订单不存在"));
    if (statusOf(*detail) != AwaitingPayment)
        return call.refuse(QStringLiteral("订单不是待付款状态"));
    const qint64 amount = cents(number(call.body.value(QStringLiteral("money"))));
    if (amount > cents(valueAt(*detail, u"payInfo.nopay"_s)))
        return call.refuse(QStringLiteral("抵扣金额超过待付金额"));
    if (!pay(call, amount, text(call.body.value(u"type"_s)) == u"1"_s))
        return;
    paid(*detail, amount, "payedWelfare");
    replaceOrder(call.bucket->orders, *detail);
    call.envelope.insert(QStringLiteral("body"), *detail);
}

// Each hand-off to the payment provider gets its own trade number, for the amount still open.
void QpSandboxStore::payParameter(Call& call) {
    std::optional<QJsonObject> detail = order(*call.bucket, call.body.value(QStringLiteral("orderId")));
    if (!detail)
        return call.refuse(QStringLiteral("订单不存在"));
    if (statusOf(*detail) != AwaitingPayment)
        return call.refuse(QStringLiteral("订单不是待付款状态"));
    const QString orderId = text(valueAt(*detail, u"order.orderId"_s));
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.parameter"),
                                 handoff(call, orderId, cents(valueAt(*detail, u"payInfo.nopay"_s))));
}

// A paid provider result (9000) for a pending hand-off pays its order; any other result changes nothing.
void QpSandboxStore::payResult(Call& call) {
    const QString tradeNo = text(call.body.value(QStringLiteral("outTradeNo")));
    if (text(call.body.value(QStringLiteral("resultStatus"))) != u"9000"_s || !call.bucket->handoffs.contains(tradeNo))
        return;
    const QString orderId = call.bucket->handoffs.take(tradeNo);
    std::optional<QJsonObject> detail = order(*call.bucket, orderId);
    if (!detail || statusOf(*detail) != AwaitingPayment)
        return;
    paid(*detail, cents(valueAt(*detail, u"payInfo.nopay"_s)), nullptr);
    replaceOrder(call.bucket->orders, *detail);
}

// Quick pass at a store and payment of a scanned code: with `paymentAmount` above 0 the balance pays
// `discountAmount`; otherwise the payment provider gets a hand-off of its own for `discountAmount`.
void QpSandboxStore::quickPay(Call& call) {
    const qint64 balance = cents(number(call.body.value(QStringLiteral("paymentAmount"))));
    const qint64 due = cents(number(call.body.value(QStringLiteral("discountAmount"))));
    if (due <= 0)
        return call.refuse(QStringLiteral("支付金额不正确"));
    const QString orderId = newId();
    if (balance > 0) {
        if (!pay(call, due, true))
            return;
        QJsonObject body = call.envelope.value(u"body"_s).toObject();
        body.remove(u"paymentOnline"_s);
        call.envelope.insert(u"body"_s, body);
    } else {
        QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.paymentOnline.parameter"),
                                     handoff(call, orderId, due));
    }
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.orderId"), orderId.toDouble());
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.ctime"), now());
}

// A merchant-voucher purchase: the balance pays `welfarePayAmount`; what is left of `discountAmount`
// gets a hand-off of its own, with the new order's number as its trade number.
void QpSandboxStore::voucherPurchase(Call& call) {
    const qint64 balance = cents(number(call.body.value(QStringLiteral("welfarePayAmount"))));
    const qint64 due = cents(number(call.body.value(QStringLiteral("discountAmount"))));
    if (due <= 0 || balance < 0 || balance > due)
        return call.refuse(QStringLiteral("支付金额不正确"));
    if (balance > 0 && !pay(call, balance, false))
        return;
    const QString orderId = newId();
    if (due > balance)
        QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.paymentOnline.parameter"),
                                     handoff(call, orderId, due - balance));
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.orderId"), orderId.toDouble());
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.ctime"), now());
}

// A donation from the balance: the project's row goes to the top of the donations list, its amount
// into the total given, and the answer counts the donations made so far.
void QpSandboxStore::donate(Call& call) {
    const qint64 amount = cents(number(call.body.value(QStringLiteral("amount"))));
    if (amount <= 0)
        return call.refuse(QStringLiteral("捐赠金额不正确"));
    const QJsonObject project =
        valueAt(read(*call.bucket, at("publicWelfare/getPublicWelfareDetail.do"),
                     {{u"publicWelfareId"_s, call.body.value(QStringLiteral("publicWelfareId"))}}, call.baseUrl),
                u"body.publicWelfare"_s).toObject();
    if (project.isEmpty())
        return call.refuse(QStringLiteral("公益项目不存在"));
    if (!pay(call, amount, false))
        return;
    QJsonObject row;
    for (const char* key : {"publicWelfareId", "name", "description", "totalAmount", "totalUsers", "merchantId",
                            "merchantName"})
        row.insert(QLatin1String(key), project.value(QLatin1String(key)));
    row.insert(u"icon"_s, project.value(u"logo"_s));
    row.insert(u"amount"_s, yuan(amount));
    row.insert(u"donationTime"_s, now());
    QJsonObject& donations = call.bucket->donations;
    QJsonArray list = donations.value(u"list"_s).toArray();
    list.prepend(row);
    donations.insert(u"list"_s, list);
    donations.insert(u"donationAmount"_s, yuan(cents(donations.value(u"donationAmount"_s)) + amount));
    QJsonObject body = call.envelope.value(u"body"_s).toObject();
    body.insert(u"amount"_s, yuan(amount));
    body.insert(u"userFullName"_s, donations.value(u"userFullName"_s));
    body.insert(u"donationCount"_s, int(list.size()));
    call.envelope.insert(u"body"_s, body);
}

void QpSandboxStore::donationList(Call& call) {
    QJsonObject body = call.envelope.value(u"body"_s).toObject();
    for (auto it = call.bucket->donations.constBegin(); it != call.bucket->donations.constEnd(); ++it)
        body.insert(it.key(), it.value());
    call.envelope.insert(u"body"_s, body);
}

// A points transfer: `integral` is in hundredths of a point.
void QpSandboxStore::pointsTransfer(Call& call) {
    const qint64 amount = qint64(number(call.body.value(QStringLiteral("integral"))).toDouble());
    if (amount <= 0)
        return call.refuse(QStringLiteral("转送积分不正确"));
    if (amount > call.bucket->points)
        return call.refuse(QStringLiteral("积分余额不足"));
    call.bucket->points -= amount;
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.integral"), double(amount));
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.balance"), yuan(call.bucket->points));
}

void QpSandboxStore::wallet(Call& call) {
    const Bucket& b = *call.bucket;
    QJsonObject body = call.envelope.value(u"body"_s).toObject();
    body.insert(u"total"_s, yuan(b.merchantVoucher + b.companyVoucher + b.points));
    body.insert(u"integral"_s, yuan(b.points));
    body.insert(u"welfareTotal"_s, yuan(b.points));
    body.insert(u"companyVoucher"_s, yuan(b.companyVoucher));
    body.insert(u"merchantVoucher"_s, yuan(b.merchantVoucher));
    call.envelope.insert(u"body"_s, body);
}

void QpSandboxStore::points(Call& call) {
    QJsonObject integral = valueAt(call.envelope, u"body.integral"_s).toObject();
    const qint64 frozen = cents(integral.value(u"igatFreeze"_s));
    integral.insert(u"igatUsable"_s, yuan(call.bucket->points));
    integral.insert(u"igatBalance"_s, yuan(call.bucket->points + frozen));
    QpSandboxAnswers::setValueAt(call.envelope, QStringLiteral("body.integral"), integral);
}

// The counts of the profile page follow the favourites, the cart and the orders.
void QpSandboxStore::summary(Call& call) {
    const Bucket& b = *call.bucket;
    int waitPay = 0, waitReceive = 0;
    for (const QJsonValue& detail : b.orders) {
        waitPay += statusOf(detail.toObject()) == AwaitingPayment;
        waitReceive += statusOf(detail.toObject()) == AwaitingReceipt;
    }
    QJsonObject& e = call.envelope;
    QpSandboxAnswers::setValueAt(e, u"body.favoriteSummary.favoriteMerchantCount"_s, int(b.favoriteMerchants.size()));
    QpSandboxAnswers::setValueAt(e, u"body.favoriteSummary.favoriteStoreCount"_s, int(b.favoriteStores.size()));
    QpSandboxAnswers::setValueAt(e, u"body.favoriteSummary.favoriteProductCount"_s, int(b.favoriteProducts.size()));
    QpSandboxAnswers::setValueAt(e, u"body.shoppingCartSummary.itemCount"_s, cartLineCount(b.cart));
    QpSandboxAnswers::setValueAt(e, u"body.orderSummary.waitPayOrderCount"_s, waitPay);
    QpSandboxAnswers::setValueAt(e, u"body.orderSummary.waitReceivOnlineOrderCount"_s, waitReceive);
}
