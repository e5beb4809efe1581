/*
 * Keeps one account's orders as full order-detail objects, newest first, seeded by pairing each
 * list fixture entry with its detail fixture. The proposal path only shapes the fixture answer,
 * while create, voucher claims and the status paths edit m_orders through find, setStatus and
 * replace, which work on copies and write them back by orderId. A seeded order's _sandbox block
 * holds a later status that a detail read applies once enough reads have happened. Deleted ids are
 * remembered so their detail is refused, and claimed product vouchers are remembered with the
 * order each one produced.
 */
#include "QpSandboxOrders.h"

#include "QpSandboxJson.h"
#include "QpSandboxPaths.h"
#include "QpSandboxUserData.h"

#include <QDate>

using namespace Qt::StringLiterals;
using namespace QpSandboxJson;

namespace {

// The code a merchant gives for a quick pick-up.
constexpr const char* kMerchantCode = "8888";
// The delivery way of an order collected by its buyer at a pick-up place.
constexpr int kPickUp = 2;

// The id is taken as text, so numeric ids compare equal to request ids sent as strings.
QString idOf(const QJsonObject& detail) { return text(valueAt(detail, u"order.orderId"_s)); }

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
    // A post with a storeId is a pick-up: the address fields are blanked and the pick-up day and
    // code are set; an express post gets the reverse.
    const bool pickUp = post.contains(u"storeId"_s);
    for (const char* key : {"regionFullName", "address", "fullName", "phoneNo", "postcode"})
        orderPost.insert(QLatin1String(key), pickUp ? QString() : text(post.value(QLatin1String(key))));
    orderPost.insert(u"pickUpTime"_s, pickUp ? text(post.value(u"pickUpTimeStr"_s)) : QString());
    // The six-digit code is 100000 plus the id's hash modulo 900000, so it always lies between
    // 100000 and 999999.
    orderPost.insert(u"pickUpCode"_s, pickUp ? QString::number(100000 + qHash(orderId) % 900000) : QString());
    // Only receipt 2 on the order copies the invoice fields; any other value blanks them.
    const bool invoice = order.value(u"receipt"_s).toInt() == 2;
    for (const char* key : {"receiptType", "receiptTitle", "receiptContent"})
        orderPost.insert(QLatin1String(key), invoice ? text(receipt.value(QLatin1String(key))) : QString());
    return orderPost;
}

// The merchant's record under "merchant", as its page shows it; an unknown merchant leaves it out.
void insertMerchant(QJsonObject& target, const QpSandboxCall& call, const QJsonValue& merchantId) {
    const QJsonObject merchant = call.fixtures.merchant(merchantId);
    if (!merchant.isEmpty())
        target.insert(u"merchant"_s, merchant);
}

}  // namespace

void QpSandboxOrders::addPaths(QpSandboxPaths& paths) {
    paths.add(u"order/getMyOrders.do"_s, &QpSandboxUserData::orders, &QpSandboxOrders::list);
    paths.add(u"order/getOrderDetailById.do"_s, &QpSandboxUserData::orders, &QpSandboxOrders::detail);
    paths.add(u"order/applyOrderFromOnline.do"_s, &QpSandboxUserData::orders, &QpSandboxOrders::apply);
    paths.add(u"order/createOrderFromOnline.do"_s, &QpSandboxUserData::orders, &QpSandboxOrders::create);
    paths.add(u"order/invalidOrder.do"_s, &QpSandboxUserData::orders, &QpSandboxOrders::cancel);
    paths.add(u"order/deleteOrder.do"_s, &QpSandboxUserData::orders, &QpSandboxOrders::remove);
    paths.add(u"order/confirmReceive.do"_s, &QpSandboxUserData::orders, &QpSandboxOrders::confirmReceipt);
    paths.add(u"pickup/quickPickup.do"_s, &QpSandboxUserData::orders, &QpSandboxOrders::pickUp);
    paths.add(u"productVoucher/getProductVoucher.do"_s, &QpSandboxUserData::orders, &QpSandboxOrders::productVoucher);
    paths.add(u"productVoucher/useProductVoucher.do"_s, &QpSandboxUserData::orders, &QpSandboxOrders::claimVoucher);
}

void QpSandboxOrders::seed(const QpSandboxFixtures& fixtures) {
    // Each list entry's orderId is sent as the request body, so the detail fixture variant for
    // that order is read.
    const QJsonArray orders = fixtures.value(u"order/getMyOrders.do"_s, u"body.storeOrders.list"_s).toArray();
    for (const QJsonValue& order : orders) {
        QJsonObject detail = fixtures.value(u"order/getOrderDetailById.do"_s, u"body"_s,
                                            {{u"orderId"_s, order.toObject().value(u"orderId"_s)}})
                                 .toObject();
        detail.insert(u"order"_s, order);   // the list entry is what the account's order is
        // take removes _sandbox from the detail so it is never answered; a non-empty block is kept
        // per order id for detail to apply later.
        const QJsonObject later = detail.take(u"_sandbox"_s).toObject();
        if (!later.isEmpty())
            m_later.insert(idOf(detail), later);
        m_orders.append(detail);
    }
}

// Returns a copy; a change is kept only after replace.
std::optional<QJsonObject> QpSandboxOrders::find(const QJsonValue& orderId) const {
    const int i = indexOf(m_orders, u"order.orderId"_s, text(orderId));
    if (i < 0)
        return std::nullopt;
    return m_orders.at(i).toObject();
}

// Finds the entry by the detail's own order id; an id not in the list leaves m_orders unchanged.
void QpSandboxOrders::replace(const QJsonObject& detail) {
    const int i = indexOf(m_orders, u"order.orderId"_s, idOf(detail));
    if (i >= 0)
        m_orders.replace(i, detail);
}

// New orders go to the front, so the list shows them first.
void QpSandboxOrders::add(const QJsonObject& detail, const QJsonObject& later) {
    m_orders.prepend(detail);
    if (!later.isEmpty())
        m_later.insert(idOf(detail), later);
}

// A missing order.orderStatus reads as 0 and is counted under 0.
int QpSandboxOrders::countWithStatus(int status) const {
    int count = 0;
    for (const QJsonValue& detail : m_orders)
        count += statusOf(detail.toObject()) == status;
    return count;
}

// Pick-up orders (postType 2) skip shipment and go straight to awaiting receipt; every other
// postType waits for shipment.
QpSandboxOrders::Status QpSandboxOrders::readyStatus(int postType) {
    return postType == kPickUp ? AwaitingReceipt : AwaitingShipment;
}

int QpSandboxOrders::statusOf(const QJsonObject& detail) { return valueAt(detail, u"order.orderStatus"_s).toInt(); }

// Every change stamps handleTime, and any status but awaiting payment zeroes the payment
// countdown.
void QpSandboxOrders::setStatus(QJsonObject& detail, int status) {
    QJsonObject order = detail.value(u"order"_s).toObject();
    order.insert(u"orderStatus"_s, status);
    order.insert(u"handleTime"_s, now());
    if (status != AwaitingPayment)
        order.insert(u"payRemainingTime"_s, 0);
    detail.insert(u"order"_s, order);
}

// Answers with only the order part of each detail, in stored order, newest first.
void QpSandboxOrders::list(QpSandboxCall& call) {
    QJsonArray list;
    for (const QJsonValue& detail : std::as_const(m_orders))
        list.append(detail.toObject().value(u"order"_s));
    call.answer(u"body.storeOrders.list"_s, list);
}

void QpSandboxOrders::detail(QpSandboxCall& call) {
    const QString id = text(call.body.value(u"orderId"_s));
    if (m_deleted.contains(id))
        return call.refuse(u"订单不存在"_s);
    // The read is counted before the check, so a fromRead of 2 applies the later status on the
    // second detail read; the block is then removed, so it applies once.
    const int reads = ++m_detailReads[id];
    const QJsonObject later = m_later.value(id);
    std::optional<QJsonObject> current = find(id);
    if (current && !later.isEmpty() && reads >= later.value(u"fromRead"_s).toInt()) {
        setStatus(*current, later.value(u"orderStatus"_s).toInt());
        replace(*current);
        m_later.remove(id);
    }
    // An unknown id keeps the fixture's body as the answer.
    if (current)
        call.envelope.insert(u"body"_s, *current);
}

// The catalogue's products at the posted unit prices and counts, their merchant, the delivery and
// payment ways every line allows, the invoice contents of the fixture, a pick-up window of today and
// the next 14 days, and the account's default address with its postage.
void QpSandboxOrders::apply(QpSandboxCall& call) {
    const QJsonArray lines = call.body.value(u"products"_s).toArray();
    if (lines.isEmpty())
        return call.refuse(u"请选择要购买的商品"_s);
    const QJsonArray catalogue = call.fixtures.value(u"product/getProducts.do"_s, u"body.list"_s).toArray();
    QJsonArray products;
    qint64 goods = 0, listed = 0, deposit = 0;
    int pieces = 0;
    // Delivery and payment ways start allowed and any line can turn them off; a single line of
    // productType 4 makes the whole order an applied one.
    bool post = true, pickUp = true, online = true, onDelivery = true, applied = false;
    for (const QJsonValue& value : lines) {
        const QJsonObject line = value.toObject();
        const int entry = indexOf(catalogue, u"product.productId"_s, text(line.value(u"productId"_s)));
        if (entry < 0)
            return call.refuse(u"商品不存在或已下架"_s);
        QJsonObject product = catalogue.at(entry).toObject().value(u"product"_s).toObject();
        // The amount is at least 1 and the unit price is the posted discountPrice in cents, so 2
        // pieces at 19.99 add 3998 to goods.
        const int amount = qMax(1, int(number(line.value(u"amount"_s)).toDouble()));
        const qint64 unit = cents(line.value(u"discountPrice"_s));
        product.insert(u"amount"_s, amount);
        product.insert(u"discountPrice"_s, yuan(unit));
        // A null cartId stays null instead of becoming a number.
        product.insert(u"cartId"_s, line.value(u"cartId"_s).isNull() ? QJsonValue() : number(line.value(u"cartId"_s)));
        product.insert(u"bargain"_s, product.value(u"hardMoney"_s).toDouble());
        product.insert(u"integralGivingRule"_s, product.value(u"givingRule"_s));
        product.insert(u"integralGivingRuleDetail"_s, product.value(u"givingRuleDetail"_s));
        product.insert(u"orderId"_s, 0);
        goods += unit * amount;
        // listed sums catalogue prices and deposit sums hardMoney, each times the line amount.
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
    // The first line's product supplies the merchant and title for the whole order.
    const QJsonObject first = products.first().toObject();
    QJsonObject body = call.envelope.value(u"body"_s).toObject();
    // The account's default address replaces the fixture's; with none, the address key is removed.
    const QJsonObject address = call.data.addresses.defaultAddress();
    if (address.isEmpty())
        body.remove(u"address"_s);
    else
        body.insert(u"address"_s, address);
    // Postage applies only when every line can be posted and there is a default address; it is
    // looked up by the address's regionId.
    const qint64 postage =
        post && !address.isEmpty() ? QpSandboxAddresses::postageCents(call.fixtures.fixturesDir(), address.value(u"regionId"_s)) : 0;

    QJsonObject order = body.value(u"order"_s).toObject();
    const QString title = first.value(u"productName"_s).toString();
    order.insert(u"merchantId"_s, first.value(u"merchantId"_s));
    order.insert(u"merchantName"_s, first.value(u"merchantName"_s));
    order.insert(u"orderType"_s, applied ? 4 : 1);
    // postType is 3 when both ways are allowed, 2 for pick-up only, and 1 otherwise, including
    // when neither way is allowed.
    order.insert(u"postType"_s, post && pickUp ? 3 : pickUp ? 2 : 1);
    // The title gains a piece-count suffix once pieces exceed 1, for example 3 for two lines of 1
    // and 2 pieces.
    order.insert(u"orderTitle"_s, pieces > 1 ? title + u" 等%1件商品"_s.arg(pieces) : title);
    order.insert(u"orderTime"_s, now());
    // The total is the higher of listed and goods plus postage: listed 5000, goods 4500 and
    // postage 800 give 58.00, while discountAmount shows 45.00.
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
    // The pick-up window runs from today to 14 days on, so a proposal made on the 1st ends on the
    // 15th.
    window.insert(u"startDate"_s, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    window.insert(u"endDate"_s, QDate::currentDate().addDays(14).toString(u"yyyy-MM-dd"_s));
    body.insert(u"pickUpSel"_s, window);
    QJsonObject payInfo = body.value(u"payInfo"_s).toObject();
    // Every pay figure is goods plus postage, so 4500 and 800 give 53.00.
    for (const char* key : {"money", "total", "nopay", "maxPayIntegral", "invoiceMoney"})
        payInfo.insert(QLatin1String(key), yuan(goods + postage));
    body.insert(u"payInfo"_s, payInfo);
    call.envelope.insert(u"body"_s, body);
}

// Status 2 awaiting payment, or ready when paid on delivery (5; 6 for pick-up); an order of `postType` 4
// from the buyer form waits for the merchant (status 1) with its deposit unpaid.
void QpSandboxOrders::create(QpSandboxCall& call) {
    const QJsonObject info = call.body.value(u"orderInfo"_s).toObject();
    const QJsonArray lines = info.value(u"products"_s).toArray();
    if (lines.isEmpty())
        return call.refuse(u"请选择要购买的商品"_s);
    // The fixture's orderInfo is the base, and the request's order keys overwrite it one by one.
    QJsonObject detail = valueAt(call.envelope, u"body.orderInfo"_s).toObject();
    const QJsonObject request = info.value(u"order"_s).toObject();
    QJsonObject order = detail.value(u"order"_s).toObject();
    for (auto it = request.begin(); it != request.end(); ++it)
        order.insert(it.key(), it.value());

    const QJsonArray catalogue = call.fixtures.value(u"product/getProducts.do"_s, u"body.list"_s).toArray();
    QJsonArray products;
    QStringList cartIds;
    qint64 goods = 0;
    int pieces = 0;
    for (const QJsonValue& value : lines) {
        const QJsonObject line = value.toObject();
        const int entry = indexOf(catalogue, u"product.productId"_s, text(line.value(u"productId"_s)));
        // An unknown product still becomes a line, built only from the posted fields; non-null
        // posted fields override the catalogue ones.
        QJsonObject product = entry >= 0 ? catalogue.at(entry).toObject().value(u"product"_s).toObject() : QJsonObject();
        for (auto it = line.begin(); it != line.end(); ++it)
            if (!it.value().isNull())
                product.insert(it.key(), it.value());
        products.append(product);
        // The amount is read as a JSON number only, so a text amount such as "2" counts as 0
        // pieces.
        const int amount = line.value(u"amount"_s).toInt();
        pieces += amount;
        goods += cents(line.value(u"discountPrice"_s)) * amount;
        if (!text(line.value(u"cartId"_s)).isEmpty())
            cartIds << text(line.value(u"cartId"_s));
    }
    // Lines ordered from the cart leave it: an order of lines no longer there (the same confirmation
    // sent twice) is refused, as the server does.
    for (const QString& cartId : std::as_const(cartIds))
        if (!call.data.cart.hasLine(cartId))
            return call.refuse(u"购物车商品已失效，请重新选择"_s);
    const QString title = products.first().toObject().value(u"productName"_s).toString();
    // What is due: the goods (the proposal's `discountAmount`) and, sent by express, the postage.
    const qint64 postage = request.value(u"postType"_s).toInt() == 2 ? 0 : cents(request.value(u"postMoney"_s));
    // The proposal's discountAmount takes precedence over the lines' sum; discountAmount 45.00
    // with postMoney 8.00 sent by express gives 5300 cents.
    const qint64 total = (request.contains(u"discountAmount"_s) ? cents(request.value(u"discountAmount"_s)) : goods) + postage;
    const bool onDelivery = request.value(u"isCashOnDelivery"_s).toBool();
    // Either postType 4 or orderType 4 makes the order wait for the merchant.
    const bool applied = request.value(u"postType"_s).toInt() == 4 || request.value(u"orderType"_s).toInt() == 4;
    qint64 deposit = 0;
    // The deposit is each merged line's hardMoney times its amount.
    for (const QJsonValue& product : std::as_const(products))
        deposit += cents(product.toObject().value(u"hardMoney"_s)) * product.toObject().value(u"amount"_s).toInt();
    const QString time = now();
    order.insert(u"orderId"_s, call.newId().toDouble());
    order.insert(u"orderTitle"_s, pieces > 1 ? title + u" 等%1件商品"_s.arg(pieces) : title);
    order.insert(u"orderTime"_s, time);
    order.insert(u"createTime"_s, time);
    order.insert(u"handleTime"_s, time);
    // Cash on delivery skips payment and takes the ready status for its postType; otherwise the
    // order awaits payment with payRemainingTime 1800.
    order.insert(u"orderStatus"_s, onDelivery ? readyStatus(order.value(u"postType"_s).toInt()) : AwaitingPayment);
    order.insert(u"payRemainingTime"_s, onDelivery ? 0 : 1800);
    order.insert(u"receivStatus"_s, 0);
    order.insert(u"deliverDate"_s, QString());
    order.insert(u"isPayOnline"_s, !onDelivery);
    // An applied order overrides type, status and countdown; bargainStatus is 2 with a deposit and
    // 1 without.
    if (applied) {
        order.insert(u"orderType"_s, 4);
        order.insert(u"orderStatus"_s, AwaitingConfirmation);
        order.insert(u"payRemainingTime"_s, 0);
        order.insert(u"bargain"_s, yuan(deposit));
        order.insert(u"bargainStatus"_s, deposit > 0 ? 2 : 1);
    }
    detail.insert(u"order"_s, order);
    detail.insert(u"orderProducts"_s, products);
    insertMerchant(detail, call, request.value(u"merchantId"_s));
    QJsonObject payInfo = detail.value(u"payInfo"_s).toObject();
    // Every amount due equals the total, and every paid amount is zero.
    for (const char* key : {"money", "total", "nopay", "maxPayIntegral", "invoiceMoney"})
        payInfo.insert(QLatin1String(key), yuan(total));
    for (const char* key : {"payed", "payedIntegral", "payedWelfare", "payedMerchantVoucher", "payedProductVoucher"})
        payInfo.insert(QLatin1String(key), 0);
    payInfo.insert(u"paymentTime"_s, QString());
    detail.insert(u"payInfo"_s, payInfo);
    const QJsonObject post = info.value(u"post"_s).toObject();
    // A posted address is built by the account's address book from the post.
    if (post.contains(u"address"_s))
        detail.insert(u"address"_s, call.data.addresses.addressFrom({}, post, call.fixtures.fixturesDir()));
    detail.insert(u"orderPost"_s, delivery(detail.value(u"orderPost"_s).toObject(), request, post,
                                           info.value(u"receipt"_s).toObject(), text(order.value(u"orderId"_s))));
    // A pick-up attaches the matching place from the pick-up list fixture, matched on id; an
    // unknown place is left out.
    if (post.contains(u"storeId"_s)) {
        const QJsonArray places = call.fixtures.value(u"pickup/getPickUPList.do"_s, u"body.pickup"_s).toArray();
        const int place = indexOf(places, u"id"_s, text(post.value(u"storeId"_s)));
        if (place >= 0)
            detail.insert(u"pickUp"_s, places.at(place));
    }

    // The order is stored before its cart lines leave, so sending the same create again meets the
    // cart check above and is refused.
    add(detail);
    call.data.cart.removeLines(cartIds);
    call.answer(u"body.orderInfo"_s, detail);
}

void QpSandboxOrders::cancel(QpSandboxCall& call) {
    std::optional<QJsonObject> detail = find(call.body.value(u"orderId"_s));
    if (!detail)
        return call.refuse(u"订单不存在"_s);
    const int status = statusOf(*detail);
    // Only orders awaiting payment or merchant confirmation can be cancelled.
    if (status != AwaitingPayment && status != AwaitingConfirmation)
        return call.refuse(u"订单当前状态不能取消"_s);
    // Cancelling also zeroes the payment countdown, as setStatus does for every status but
    // awaiting payment.
    setStatus(*detail, Cancelled);
    replace(*detail);
}

// Unknown ids are skipped; removed ids are remembered so that detail refuses them, while the list
// simply omits them.
void QpSandboxOrders::remove(QpSandboxCall& call) {
    for (const QString& id : ids(call.body.value(u"orderIds"_s))) {
        const int i = indexOf(m_orders, u"order.orderId"_s, id);
        if (i < 0)
            continue;
        m_orders.removeAt(i);
        m_deleted.insert(id);
    }
}

void QpSandboxOrders::confirmReceipt(QpSandboxCall& call) {
    std::optional<QJsonObject> detail = find(call.body.value(u"orderId"_s));
    if (!detail)
        return call.refuse(u"订单不存在"_s);
    // Receipt can be confirmed whether or not the order has shipped; receivStatus 2 and the
    // delivery handleTime mark the completion.
    if (statusOf(*detail) != AwaitingReceipt && statusOf(*detail) != AwaitingShipment)
        return call.refuse(u"订单当前状态不能确认收货"_s);
    setStatus(*detail, Completed);
    QJsonObject order = detail->value(u"order"_s).toObject();
    order.insert(u"receivStatus"_s, 2);
    detail->insert(u"order"_s, order);
    completeDelivery(*detail);
    replace(*detail);
}

void QpSandboxOrders::pickUp(QpSandboxCall& call) {
    std::optional<QJsonObject> detail = find(call.body.value(u"orderId"_s));
    if (!detail)
        return call.refuse(u"订单不存在"_s);
    // A wrong merchant code is refused with status 400; the other refusals keep the default
    // status.
    if (text(call.body.value(u"verifyCode"_s)) != QLatin1String(kMerchantCode))
        return call.refuse(u"商户码错误"_s, 400);
    const int status = statusOf(*detail);
    // Any other status, including awaiting confirmation or shipment, may be picked up.
    if (status == Completed || status == Cancelled || status == AwaitingPayment)
        return call.refuse(u"订单当前状态不能提货"_s);
    setStatus(*detail, Completed);
    QJsonObject order = detail->value(u"order"_s).toObject();
    order.insert(u"receivStatus"_s, 4);   // picked up
    detail->insert(u"order"_s, order);
    completeDelivery(*detail);
    replace(*detail);
    // In the answer, only the handle time of the fixture's result bean changes.
    call.answer(u"body.quickPickUpResultBean.handleTime"_s, now());
}

// --- product vouchers -----------------------------------------------------------------------------

void QpSandboxOrders::productVoucher(QpSandboxCall& call) {
    // An unclaimed voucher keeps the fixture answer; a claimed one answers only its used record.
    const QString id = text(call.body.value(u"productVoucherId"_s));
    if (!m_claimed.contains(id))
        return;
    call.envelope.insert(u"body"_s, QJsonObject{{u"used"_s, m_claimed.value(id)}});
}

void QpSandboxOrders::claimVoucher(QpSandboxCall& call) {
    const QString id = text(call.body.value(u"productVoucherId"_s));
    // Refused with status 500 when already claimed here, when the fixture answers an error or
    // marks the voucher used, or when the delivery details are incomplete.
    if (m_claimed.contains(id))
        return call.refuse(u"该券已兑换"_s, 500);
    const QJsonObject voucher =
        call.fixtures.value(u"productVoucher/getProductVoucher.do"_s, u"body"_s, {{u"productVoucherId"_s, id}}).toObject();
    if (voucher.contains(u"error"_s))
        return call.refuse(valueAt(voucher, u"error.msg"_s).toString(), 500);
    if (voucher.contains(u"used"_s))
        return call.refuse(u"该券已兑换"_s, 500);
    const QJsonObject post = call.body.value(u"post"_s).toObject();
    const bool pickUp = post.contains(u"storeId"_s);
    // Without a storeId the post must carry an address; with one it needs a pick-up time text.
    if (!pickUp && !post.contains(u"address"_s))
        return call.refuse(u"请正确设置收货信息"_s, 500);
    if (pickUp && text(post.value(u"pickUpTimeStr"_s)).isEmpty())
        return call.refuse(u"请选择自提时间"_s, 500);

    QJsonObject product = voucher.value(u"product"_s).toObject();
    const int amount = qMax(1, voucher.value(u"amount"_s).toInt());
    // The voucher value is the list price times the amount, so 2 pieces at 30.00 give 6000 cents,
    // all paid by the voucher.
    const qint64 value = cents(product.value(u"price"_s)) * amount;
    product.insert(u"amount"_s, amount);
    product.insert(u"discountPrice"_s, product.value(u"price"_s));

    // Starts from the create-order fixture's orderInfo and then sets the id, type, times, status
    // and money fields.
    QJsonObject detail = call.fixtures.value(u"order/createOrderFromOnline.do"_s, u"body.orderInfo"_s).toObject();
    QJsonObject order = detail.value(u"order"_s).toObject();
    const QString orderId = call.newId();
    const QString time = now();
    const QString title = product.value(u"productName"_s).toString();
    order.insert(u"orderId"_s, orderId.toDouble());
    order.insert(u"orderType"_s, 1);
    order.insert(u"merchantId"_s, product.value(u"merchantId"_s));
    order.insert(u"merchantName"_s, product.value(u"merchantName"_s));
    order.insert(u"orderTitle"_s, amount > 1 ? title + u" 等%1件商品"_s.arg(amount) : title);
    for (const char* key : {"orderTime", "createTime", "handleTime"})
        order.insert(QLatin1String(key), time);
    // Voucher orders are only pick-up (2) or express (1), never both.
    order.insert(u"postType"_s, pickUp ? kPickUp : 1);
    // Already paid, so the order starts ready: awaiting receipt for pick-up, awaiting shipment
    // otherwise.
    order.insert(u"orderStatus"_s, readyStatus(order.value(u"postType"_s).toInt()));
    order.insert(u"payRemainingTime"_s, 0);
    order.insert(u"receivStatus"_s, 0);
    order.insert(u"totalAmount"_s, yuan(value));
    order.insert(u"discountAmount"_s, yuan(value));
    order.insert(u"postMoney"_s, 0);
    order.insert(u"bargain"_s, 0);
    order.insert(u"receipt"_s, 1);
    order.insert(u"message"_s, text(call.body.value(u"message"_s)));
    order.insert(u"isPayOnline"_s, false);
    order.insert(u"isCashOnDelivery"_s, false);
    detail.insert(u"order"_s, order);
    detail.insert(u"orderProducts"_s, QJsonArray{product});
    insertMerchant(detail, call, product.value(u"merchantId"_s));
    QJsonObject payInfo = detail.value(u"payInfo"_s).toObject();
    // The voucher pays the whole value: payed and payedProductVoucher equal money, and nothing is
    // left due.
    for (const char* key : {"money", "total", "payed", "payedProductVoucher"})
        payInfo.insert(QLatin1String(key), yuan(value));
    for (const char* key : {"nopay", "invoiceMoney", "maxPayIntegral", "payedIntegral", "payedWelfare", "payedMerchantVoucher"})
        payInfo.insert(QLatin1String(key), 0);
    payInfo.insert(u"paymentTime"_s, time);
    detail.insert(u"payInfo"_s, payInfo);
    if (pickUp) {
        detail.remove(u"address"_s);
        const QJsonArray places = call.fixtures.value(u"pickup/getPickUPList.do"_s, u"body.pickup"_s).toArray();
        const int place = indexOf(places, u"id"_s, text(post.value(u"storeId"_s)));
        if (place >= 0)
            detail.insert(u"pickUp"_s, places.at(place));
    } else {
        detail.insert(u"address"_s, call.data.addresses.addressFrom({}, post, call.fixtures.fixturesDir()));
    }
    // The built order has receipt 1, so the invoice fields of the delivery record stay blank.
    detail.insert(u"orderPost"_s, delivery(detail.value(u"orderPost"_s).toObject(), order, post, {}, orderId));
    add(detail);

    const QString picture = voucher.value(u"productImageUrl"_s).toString();
    const QString message = pickUp ? u"兑换成功，请于%1到自提点提货"_s.arg(text(post.value(u"pickUpTimeStr"_s)))
                                   : u"兑换成功，商家将尽快为您发货"_s;
    // This record is what productVoucher answers from then on and what makes a repeat claim
    // refused.
    m_claimed.insert(id, QJsonObject{{u"orderId"_s, orderId},
                                     {u"productImageUrl"_s, picture},
                                     {u"message"_s, u"该券已兑换，订单号%1"_s.arg(orderId)},
                                     {u"displayAmount"_s, QString::number(amount)},
                                     {u"displayUnit"_s, u"件"_s}});
    // The order id goes back as a number here, while the claim record keeps it as text.
    call.envelope.insert(u"body"_s, QJsonObject{{u"orderId"_s, orderId.toDouble()}, {u"productImageUrl"_s, picture}, {u"message"_s, message}});
}
