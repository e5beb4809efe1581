/*
 * Keeps one account's balances and answers the payment paths from them: merchant vouchers held per
 * merchant, a company voucher and points, with donations and the points history seeded from
 * fixtures. Every balance payment goes through `pay`, which checks the combined balance first and
 * then draws merchant vouchers and welfare (company voucher, then points) in the order the call
 * asks for. When a payment is for an order, `paid` then updates the order's pay record, and once
 * nothing is left open it moves the order on through `QpSandboxOrders`. Any amount the balance
 * leaves open is handed to the payment provider by `handoff`, which keeps a trade number for each
 * hand-off. `payResult` later settles that trade number, either paying the order or crediting a
 * pending voucher purchase. Store payments and recharges build new orders from fixture templates
 * and add them to the account's orders.
 */
#include "QpSandboxPayments.h"

#include "QpSandboxJson.h"
#include "QpSandboxPaths.h"
#include "QpSandboxUserData.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace QpSandboxJson;

namespace {

// The vouchers of every merchant count (a payment that names no merchant, a donation).
const QString kAnyMerchant = u"*"_s;

// The order type of a payment at a store (quick pass or scanned code), and the fixture order whose
// detail a new one is made from.
constexpr int kStorePaymentType = 2;
constexpr double kStorePaymentTemplate = 240610000101.0;

// The store a call pays at: its `storeId`, or the `accountId` of a scanned code; empty when it names none.
QString storeOf(const QpSandboxCall& call) {
    // `storeId` is tried before `accountId`, and "0" counts as no store. For example, `storeId`
    // "0" with `accountId` "17" gives "17".
    for (const QString& key : {u"storeId"_s, u"accountId"_s}) {
        const QString store = text(call.body.value(key));
        if (!store.isEmpty() && store != u"0"_s)
            return store;
    }
    return {};
}

// The merchant a call pays or asks about: its `merchantId`, else the merchant of its `storeId` (or of
// the `accountId` of a scanned code, a store); kAnyMerchant when it names none, empty for an unknown store.
QString merchantOf(const QpSandboxCall& call) {
    // An explicit `merchantId` wins over any store the call names, and "0" counts as none.
    const QString merchant = text(call.body.value(u"merchantId"_s));
    if (!merchant.isEmpty() && merchant != u"0"_s)
        return merchant;
    const QString store = storeOf(call);
    // With neither a merchant nor a store named, the wildcard lets every usable voucher count,
    // whatever its merchant.
    return store.isEmpty() ? kAnyMerchant : call.fixtures.merchantOfStore(store);
}

bool usable(const QJsonObject& voucher, const QString& merchant) {
    // Only vouchers whose wallet item has status 1 count. With the wildcard merchant, any
    // merchant's voucher passes this check.
    return valueAt(voucher, u"walletItem.status"_s).toInt() == 1 &&
           (merchant == kAnyMerchant || text(voucher.value(u"merchantId"_s)) == merchant);
}

// The order's payment record after paying an amount of it.
void paid(QJsonObject& detail, qint64 amount, const char* payedKey) {
    QJsonObject payInfo = detail.value(u"payInfo"_s).toObject();
    // The open amount is clamped at zero, so paying more than is open never leaves a negative
    // `nopay`.
    const qint64 open = std::max<qint64>(0, cents(payInfo.value(u"nopay"_s)) - amount);
    payInfo.insert(u"nopay"_s, yuan(open));
    // `payed` always grows by the full amount. The named field (for example `payedWelfare`), when
    // one is given, grows by the same amount, so a caller records each source with a separate
    // call.
    payInfo.insert(u"payed"_s, yuan(cents(payInfo.value(u"payed"_s)) + amount));
    if (payedKey)
        payInfo.insert(QLatin1String(payedKey), yuan(cents(payInfo.value(QLatin1String(payedKey))) + amount));
    // Only the payment that closes the order sets its payment time and status. With 5000 open and
    // 3000 paid, 2000 stays open and the order keeps awaiting payment.
    if (open == 0) {
        payInfo.insert(u"paymentTime"_s, now());
        // A store payment has nothing to hand over: paid, it is done. Any other order is ready to ship,
        // or to be collected with its pick-up code.
        const bool storePayment = valueAt(detail, u"order.orderType"_s).toInt() == kStorePaymentType;
        QpSandboxOrders::setStatus(detail, storePayment ? QpSandboxOrders::Completed
                                                        : QpSandboxOrders::readyStatus(valueAt(detail, u"order.postType"_s).toInt()));
    }
    detail.insert(u"payInfo"_s, payInfo);
}

}  // namespace

void QpSandboxPayments::addPaths(QpSandboxPaths& paths) {
    // Each handler runs on the `payments` member of the caller's user data. Two pairs of paths
    // share one handler: quick pass with code payment, and recharge with phone recharge
    // (`recharge` tells these two apart by the path).
    const auto payments = &QpSandboxUserData::payments;
    paths.add(u"wallet/getWallet.do"_s, payments, &QpSandboxPayments::wallet);
    paths.add(u"integral/getIntegralinfo.do"_s, payments, &QpSandboxPayments::points);
    paths.add(u"wallet/getMerchantVoucherList.do"_s, payments, &QpSandboxPayments::merchantVouchers);
    paths.add(u"order/doOrderPaymentByIntegral.do"_s, payments, &QpSandboxPayments::payOrder);
    paths.add(u"order/doBargainPaymentByIntegral.do"_s, payments, &QpSandboxPayments::payDeposit);
    paths.add(u"payment/getPayParameter.do"_s, payments, &QpSandboxPayments::payParameter);
    paths.add(u"payment/paymentOnlineSyncCallback.do"_s, payments, &QpSandboxPayments::payResult);
    paths.add(u"integral/quickPass.do"_s, payments, &QpSandboxPayments::quickPay);
    paths.add(u"qrcode/qrcodePay.do"_s, payments, &QpSandboxPayments::quickPay);
    paths.add(u"recharge/rechargeForMerchantVoucher.do"_s, payments, &QpSandboxPayments::voucherPurchase);
    paths.add(u"recharge/recharge.do"_s, payments, &QpSandboxPayments::recharge);
    paths.add(u"recharge/rechargeForPhone.do"_s, payments, &QpSandboxPayments::recharge);
    paths.add(u"publicWelfare/createPublicWelfare.do"_s, payments, &QpSandboxPayments::donate);
    paths.add(u"publicWelfare/myPublicWelfare.do"_s, payments, &QpSandboxPayments::donations);
    paths.add(u"integral/toIntegralTransfer.do"_s, payments, &QpSandboxPayments::transferPoints);
    paths.add(u"integral/toIntegralTransferVerify.do"_s, payments, &QpSandboxPayments::transferRecipient);
    paths.add(u"integral/getIntegralRecordList.do"_s, payments, &QpSandboxPayments::pointsHistory);
}

void QpSandboxPayments::seed(const QpSandboxFixtures& fixtures) {
    // Replaces all balances with the fixture's state; the company voucher and points are held as
    // `cents()` values, like every other amount here.
    m_merchantVouchers = fixtures.value(u"wallet/getMerchantVoucherList.do"_s, u"body.list"_s).toArray();
    const QJsonObject wallet = fixtures.value(u"wallet/getWallet.do"_s, u"body"_s).toObject();
    m_companyVoucher = cents(wallet.value(u"companyVoucher"_s));
    m_points = cents(wallet.value(u"integral"_s));
    m_donations = fixtures.value(u"publicWelfare/myPublicWelfare.do"_s, u"body"_s).toObject();
    m_pointsHistory = fixtures.value(u"integral/getIntegralRecordList.do"_s, u"body.integralRecords.list"_s).toArray();
}

// --- balances -----------------------------------------------------------------------------------

qint64 QpSandboxPayments::merchantVoucher(const QString& merchant) const {
    // Sums exactly the vouchers that `takeMerchantVoucher` would draw from for the same merchant,
    // so `pay`'s balance check matches what can really be taken.
    qint64 sum = 0;
    for (const QJsonValue& voucher : m_merchantVouchers)
        if (usable(voucher.toObject(), merchant))
            sum += cents(valueAt(voucher, u"walletItem.money"_s));
    return sum;
}

qint64 QpSandboxPayments::takeMerchantVoucher(const QString& merchant, qint64 amount) {
    qint64 taken = 0;
    // Walks the vouchers in list order and stops once the amount is covered. A voucher that is
    // drawn to zero stays in the list with its status unchanged. For example, vouchers of 30 and
    // 50 paying 60 are left at 0 and 20.
    for (qsizetype i = 0; i < m_merchantVouchers.size() && taken < amount; ++i) {
        QJsonObject voucher = m_merchantVouchers.at(i).toObject();
        if (!usable(voucher, merchant))
            continue;
        QJsonObject item = voucher.value(u"walletItem"_s).toObject();
        const qint64 money = cents(item.value(u"money"_s));
        const qint64 part = std::min(money, amount - taken);
        item.insert(u"money"_s, yuan(money - part));
        voucher.insert(u"walletItem"_s, item);
        m_merchantVouchers.replace(i, voucher);
        taken += part;
    }
    // This can be less than the amount when the vouchers run short; `pay` makes up the rest from
    // welfare.
    return taken;
}

// Company vouchers first, then points.
qint64 QpSandboxPayments::takeWelfare(qint64 amount) {
    // With a company voucher of 100, points of 500 and an amount of 300, the company voucher gives
    // 100 and points give 200. The result can fall short of the amount when welfare runs out.
    const qint64 company = std::min(m_companyVoucher, amount);
    const qint64 points = std::min(m_points, amount - company);
    m_companyVoucher -= company;
    m_points -= points;
    return company + points;
}

bool QpSandboxPayments::pay(QpSandboxCall& call, qint64 amount, Sequence sequence, const QString& merchant, Drawn* drawn) {
    // Because the check covers both sources together, the two draws below always add up to exactly
    // the amount. A zero amount passes and takes nothing; a negative one is refused like an
    // overdraft.
    if (amount < 0 || amount > merchantVoucher(merchant) + m_companyVoucher + m_points) {
        // The refusal answers the call, and the `false` return tells every caller to stop without
        // touching an order.
        call.refuse(u"余额不足"_s);
        return false;
    }
    Drawn taken;
    if (sequence == Sequence::MerchantVouchersFirst) {
        // The second source pays only what the first one left, so the two draws never overlap.
        taken.merchantVoucher = takeMerchantVoucher(merchant, amount);
        taken.welfare = takeWelfare(amount - taken.merchantVoucher);
    } else {
        taken.welfare = takeWelfare(amount);
        taken.merchantVoucher = takeMerchantVoucher(merchant, amount - taken.welfare);
    }
    if (drawn)
        *drawn = taken;
    return true;
}

void QpSandboxPayments::wallet(QpSandboxCall& call) {
    // The voucher figure depends on the merchant or store the call names. With neither, it sums
    // every usable voucher of every merchant.
    const qint64 vouchers = merchantVoucher(merchantOf(call));
    const qint64 welfare = m_companyVoucher + m_points;
    QJsonObject body = call.envelope.value(u"body"_s).toObject();
    body.insert(u"total"_s, yuan(welfare + vouchers));
    body.insert(u"integral"_s, yuan(m_points));
    body.insert(u"welfareTotal"_s, yuan(welfare));
    body.insert(u"companyVoucher"_s, yuan(m_companyVoucher));
    body.insert(u"merchantVoucher"_s, yuan(vouchers));
    call.envelope.insert(u"body"_s, body);
}

void QpSandboxPayments::points(QpSandboxCall& call) {
    QJsonObject integral = valueAt(call.envelope, u"body.integral"_s).toObject();
    // The frozen points come from the fixture answer; only the usable points track this account's
    // spending. The balance is both together.
    const qint64 frozen = cents(integral.value(u"igatFreeze"_s));
    integral.insert(u"igatUsable"_s, yuan(m_points));
    integral.insert(u"igatBalance"_s, yuan(m_points + frozen));
    call.answer(u"body.integral"_s, integral);
}

void QpSandboxPayments::merchantVouchers(QpSandboxCall& call) { call.answer(u"body.list"_s, m_merchantVouchers); }

// --- orders and the payment provider --------------------------------------------------------------

QString QpSandboxPayments::handoff(QpSandboxCall& call, const QString& orderId, qint64 amount) {
    // The cashier's order text names one order: the trade number is the order's number and the count
    // of its hand-offs (each hand-off has its own, so a late result of an earlier one pays nothing).
    int handoffs = 1;
    // Counts the trade numbers of this order that are still pending, because `payResult` removes
    // each one it settles. With "42-1" pending, the next hand-off of order 42 is "42-2".
    for (const QString& order : std::as_const(m_handoffs))
        handoffs += order == orderId;
    const QString tradeNo = u"%1-%2"_s.arg(orderId).arg(handoffs);
    m_handoffs.insert(tradeNo, orderId);
    // The provider's order text comes from the fixture and is rewritten in place; any field that
    // is missing from it is simply left as it is.
    QString parameter = call.fixtures.value(u"payment/getPayParameter.do"_s, u"body.parameter"_s).toString();
    static const QRegularExpression trade(u"out_trade_no=\"[^\"]*\""_s);
    static const QRegularExpression fee(u"total_fee=\"[^\"]*\""_s);
    // Keeps the first word of the quoted `body` and puts the order number after it: `body="Shop
    // item x"` becomes `body="Shop 42"`. A body without a space is left unchanged.
    static const QRegularExpression subject(u"(body=\"[^\" ]*) [^\"]*\""_s);
    parameter.replace(trade, u"out_trade_no=\"%1\""_s.arg(tradeNo));
    // The amount is written with two decimals after converting it with `yuan()`.
    parameter.replace(fee, u"total_fee=\"%1\""_s.arg(QString::number(yuan(amount), 'f', 2)));
    parameter.replace(subject, u"\\1 %1\""_s.arg(orderId));
    return parameter;
}

void QpSandboxPayments::payOrder(QpSandboxCall& call) {
    std::optional<QJsonObject> detail = call.data.orders.find(call.body.value(u"orderId"_s));
    if (!detail)
        return call.refuse(u"订单不存在"_s);
    if (QpSandboxOrders::statusOf(*detail) != QpSandboxOrders::AwaitingPayment)
        return call.refuse(u"订单不是待付款状态"_s);
    // The amount may not exceed what is still open. It may still be smaller, which leaves the
    // order awaiting payment for the rest.
    const qint64 amount = cents(number(call.body.value(u"money"_s)));
    if (amount > cents(valueAt(*detail, u"payInfo.nopay"_s)))
        return call.refuse(u"抵扣金额超过待付金额"_s);
    // Type "1" draws this merchant's vouchers first; any other type draws welfare first. Only
    // vouchers of the order's own merchant count.
    const Sequence sequence = text(call.body.value(u"type"_s)) == u"1"_s ? Sequence::MerchantVouchersFirst : Sequence::WelfareFirst;
    if (!pay(call, amount, sequence, text(valueAt(*detail, u"order.merchantId"_s))))
        return;
    // The whole amount is recorded as `payedWelfare`, whichever sources actually paid it.
    paid(*detail, amount, "payedWelfare");
    call.data.orders.replace(*detail);
    // The answer is the updated order detail, not the fixture's body.
    call.envelope.insert(u"body"_s, *detail);
}

void QpSandboxPayments::payParameter(QpSandboxCall& call) {
    std::optional<QJsonObject> detail = call.data.orders.find(call.body.value(u"orderId"_s));
    if (!detail)
        return call.refuse(u"订单不存在"_s);
    if (QpSandboxOrders::statusOf(*detail) != QpSandboxOrders::AwaitingPayment)
        return call.refuse(u"订单不是待付款状态"_s);
    const QString orderId = text(valueAt(*detail, u"order.orderId"_s));
    // Hands off everything still open. Each call makes a new trade number, so asking twice leaves
    // two pending hand-offs for the order.
    call.answer(u"body.parameter"_s, handoff(call, orderId, cents(valueAt(*detail, u"payInfo.nopay"_s))));
}

void QpSandboxPayments::payResult(QpSandboxCall& call) {
    const QString tradeNo = text(call.body.value(u"outTradeNo"_s));
    // Any other result, or a trade number that is unknown or already settled, changes nothing and
    // leaves the fixture answer as it is.
    if (text(call.body.value(u"resultStatus"_s)) != u"9000"_s || !m_handoffs.contains(tradeNo))
        return;
    // Taking the entry out means a repeated result for the same trade number finds nothing to pay.
    const QString orderId = m_handoffs.take(tradeNo);
    if (m_purchases.contains(orderId)) {
        const Purchase bought = m_purchases.take(orderId);
        // A pending voucher purchase is credited and forgotten; it has no order in the list.
        return creditMerchantVoucher(call, bought.merchant, bought.face);
    }
    std::optional<QJsonObject> detail = call.data.orders.find(orderId);
    // An order that was already paid, for example through another hand-off or from the balance, is
    // left untouched.
    if (!detail || QpSandboxOrders::statusOf(*detail) != QpSandboxOrders::AwaitingPayment)
        return;
    // The provider pays whatever is open, without naming a balance source, so only `payed` and
    // `nopay` change.
    paid(*detail, cents(valueAt(*detail, u"payInfo.nopay"_s)), nullptr);
    call.data.orders.replace(*detail);
}

// --- payments without an order of the list ---------------------------------------------------------

void QpSandboxPayments::quickPay(QpSandboxCall& call) {
    // A positive `paymentAmount` only chooses to pay from the balance. What is then drawn is
    // always the full `discountAmount`, not this figure.
    const qint64 balance = cents(number(call.body.value(u"paymentAmount"_s)));
    const qint64 due = cents(number(call.body.value(u"discountAmount"_s)));
    if (due <= 0)
        return call.refuse(u"支付金额不正确"_s);
    const QString orderId = call.newId();
    std::optional<Drawn> drawn;
    if (balance > 0) {
        // `drawn` is filled only on the balance path. Its presence tells `addStorePayment` to mark
        // the new order as paid.
        drawn.emplace();
        if (!pay(call, due, Sequence::MerchantVouchersFirst, merchantOf(call), &*drawn))
            return;
        QJsonObject body = call.envelope.value(u"body"_s).toObject();
        // A balance payment needs no provider, so the fixture's online-payment part is removed
        // from the answer.
        body.remove(u"paymentOnline"_s);
        call.envelope.insert(u"body"_s, body);
    } else {
        // The hand-off uses the new order's number, so `payResult` can later find the
        // store-payment order that `addStorePayment` is about to add.
        call.answer(u"body.paymentOnline.parameter"_s, handoff(call, orderId, due));
    }
    const QString time = now();
    addStorePayment(call, orderId, time, due, drawn);
    call.answer(u"body.orderId"_s, orderId.toDouble());
    call.answer(u"body.ctime"_s, time);
    // The tip names the discount of the card that was used (none without one).
    const double discount = number(call.body.value(u"discount"_s)).toDouble();
    // Only a discount strictly between 0 and 1 is shown, multiplied by ten with up to three
    // significant digits: 0.85 reads as 8.5.
    const bool discounted = discount > 0 && discount < 1;
    call.answer(u"body.tips"_s, discounted ? u"支付成功，本次消费已享会员%1折"_s.arg(QString::number(discount * 10, 'g', 3))
                                           : u"支付成功"_s);
}

// The store-payment order of a quick pass or code payment, made from the fixture's store payment: the
// store and its merchant, the amounts (face value `totalAmount` when the call gives one, else what is
// due) and the buyer. Paid from the balance it is completed at once; otherwise it awaits the provider's
// result for its hand-off. A call that names no known store makes no order.
void QpSandboxPayments::addStorePayment(QpSandboxCall& call, const QString& orderId, const QString& time, qint64 due,
                                        const std::optional<Drawn>& drawn) {
    // The store comes from the same `storeId`/`accountId` lookup as `merchantOf`. Without a store,
    // the call is still answered, but no order is added.
    const QJsonObject store = call.fixtures.store(storeOf(call));
    if (store.isEmpty())
        return;
    // The template is the fixture's detail of `kStorePaymentTemplate`; a fixture without that
    // detail makes no order.
    QJsonObject detail = call.fixtures.value(u"order/getOrderDetailById.do"_s, u"body"_s,
                                             {{u"orderId"_s, kStorePaymentTemplate}})
                             .toObject();
    if (detail.isEmpty())
        return;
    const QJsonObject merchant = call.fixtures.merchant(store.value(u"merchantId"_s));
    const QJsonObject user = call.data.profile.user(call);
    // A missing or zero `totalAmount` falls back to the amount due for the order's face value.
    const qint64 face = cents(number(call.body.value(u"totalAmount"_s)));
    const QJsonArray operations{QJsonObject{{u"operateType"_s, 1},
                                            {u"operatorType"_s, 1},
                                            {u"operatorName"_s, user.value(u"fullName"_s)},
                                            {u"operateTime"_s, time}}};
    const QString storeName = text(store.value(u"name"_s));
    QJsonObject order = detail.value(u"order"_s).toObject();
    order.insert(u"orderId"_s, orderId.toDouble());
    // The type must be set before `paid` runs below, because `paid` uses it to complete a store
    // payment instead of readying it for shipment.
    order.insert(u"orderType"_s, kStorePaymentType);
    order.insert(u"merchantId"_s, store.value(u"merchantId"_s));
    order.insert(u"merchantName"_s, merchant.value(u"name"_s));
    order.insert(u"merchantTypeId"_s, merchant.value(u"merchantTypeId"_s));
    order.insert(u"orderTitle"_s, QString(storeName + u"闪付"_s));
    for (const char* key : {"orderTime", "createTime", "handleTime"})
        order.insert(QLatin1String(key), time);
    order.insert(u"totalAmount"_s, yuan(face > 0 ? face : due));
    order.insert(u"discountAmount"_s, yuan(due));
    order.insert(u"storeId"_s, store.value(u"storeId"_s));
    order.insert(u"storeName"_s, storeName);
    order.insert(u"storeAddress"_s, store.value(u"address"_s));
    order.insert(u"userFullName"_s, user.value(u"fullName"_s));
    order.insert(u"userPhoneNo"_s, user.value(u"phoneNo"_s));
    order.insert(u"orderOperate"_s, operations);
    detail.insert(u"order"_s, order);
    if (!merchant.isEmpty())
        detail.insert(u"merchant"_s, merchant);
    detail.insert(u"orderStore"_s, store);
    detail.insert(u"orderOperatesArray"_s, operations);
    QJsonObject payInfo = detail.value(u"payInfo"_s).toObject();
    // The template's pay record is reset to a fresh order that owes the whole amount due.
    for (const char* key : {"money", "total", "maxPayIntegral"})
        payInfo.insert(QLatin1String(key), yuan(due));
    for (const char* key : {"payed", "payedIntegral", "payedWelfare", "payedMerchantVoucher"})
        payInfo.insert(QLatin1String(key), 0);
    payInfo.insert(u"nopay"_s, yuan(due));
    payInfo.insert(u"paymentTime"_s, QString());
    detail.insert(u"payInfo"_s, payInfo);
    // The status is set to awaiting payment first, so that a hand-off left open has the state
    // `payResult` checks for, and so the balance payment below can complete it.
    QpSandboxOrders::setStatus(detail, QpSandboxOrders::AwaitingPayment);
    if (drawn) {
        // Welfare and vouchers are recorded as two payments. Their sum is the amount due, so the
        // second call (even one of zero) leaves nothing open and marks the order Completed.
        paid(detail, drawn->welfare, "payedWelfare");
        paid(detail, drawn->merchantVoucher, "payedMerchantVoucher");
        payInfo = detail.value(u"payInfo"_s).toObject();
        // `payedIntegral` is set to the welfare part, not added to it, so it ends up equal to
        // `payedWelfare`.
        payInfo.insert(u"payedIntegral"_s, yuan(drawn->welfare));
        detail.insert(u"payInfo"_s, payInfo);
    }
    // The payment list holds one entry: the final pay record.
    detail.insert(u"paymentArray"_s, QJsonArray{detail.value(u"payInfo"_s)});
    // Added with no `later` record, so the order keeps the status it has now.
    call.data.orders.add(detail);
}

// Only welfare may pay for merchant vouchers.
void QpSandboxPayments::voucherPurchase(QpSandboxCall& call) {
    const qint64 balance = cents(number(call.body.value(u"welfarePayAmount"_s)));
    const qint64 due = cents(number(call.body.value(u"discountAmount"_s)));
    // The welfare share must lie between zero and the amount due. For example, with 100 due and 40
    // from welfare, 60 is handed off.
    if (due <= 0 || balance < 0 || balance > due)
        return call.refuse(u"支付金额不正确"_s);
    // The empty merchant name together with welfare-first ordering means welfare is drawn before
    // any voucher.
    if (balance > 0 && !pay(call, balance, Sequence::WelfareFirst, QString()))
        return;
    const QString orderId = call.newId();
    const QString merchant = text(call.body.value(u"merchantId"_s));
    const qint64 face = cents(number(call.body.value(u"totalAmount"_s)));
    // The welfare share is taken now. The voucher is credited only once the provider's result for
    // the rest arrives through `payResult`.
    if (due > balance) {
        m_purchases.insert(orderId, {merchant, face});
        call.answer(u"body.paymentOnline.parameter"_s, handoff(call, orderId, due - balance));
    } else {
        // Fully paid by welfare, the voucher's face value is credited at once.
        creditMerchantVoucher(call, merchant, face);
    }
    call.answer(u"body.orderId"_s, orderId.toDouble());
    call.answer(u"body.ctime"_s, now());
}

void QpSandboxPayments::creditMerchantVoucher(QpSandboxCall& call, const QString& merchant, qint64 amount) {
    // An empty merchant or a non-positive amount credits nothing.
    if (merchant.isEmpty() || amount <= 0)
        return;
    // The credit goes to the merchant's first voucher and sets its status back to 1, so a voucher
    // that was no longer usable counts again.
    for (qsizetype i = 0; i < m_merchantVouchers.size(); ++i) {
        QJsonObject voucher = m_merchantVouchers.at(i).toObject();
        if (text(voucher.value(u"merchantId"_s)) != merchant)
            continue;
        QJsonObject item = voucher.value(u"walletItem"_s).toObject();
        item.insert(u"money"_s, yuan(cents(item.value(u"money"_s)) + amount));
        item.insert(u"status"_s, 1);
        voucher.insert(u"walletItem"_s, item);
        m_merchantVouchers.replace(i, voucher);
        return;
    }
    // A merchant without a voucher gets a new one, named from the merchant fixture.
    const QJsonObject info = call.fixtures.merchant(merchant);
    m_merchantVouchers.append(QJsonObject{{u"merchantId"_s, merchant},
                                          {u"merchantName"_s, info.value(u"name"_s)},
                                          {u"walletItem"_s, QJsonObject{{u"money"_s, yuan(amount)}, {u"status"_s, 1}}}});
}

void QpSandboxPayments::payDeposit(QpSandboxCall& call) {
    std::optional<QJsonObject> detail = call.data.orders.find(call.body.value(u"orderId"_s));
    if (!detail)
        return call.refuse(u"订单不存在"_s);
    QJsonObject order = detail->value(u"order"_s).toObject();
    // Only an order whose bargain status is 2 can take a deposit. Once the deposit is paid, it
    // moves to 3.
    if (order.value(u"bargainStatus"_s).toInt() != 2)
        return call.refuse(u"订单不是待付定金状态"_s);
    // The deposit is the order's `bargain` amount. It is drawn welfare first, with only this
    // merchant's vouchers counting, and the order's pay record is left unchanged.
    const qint64 deposit = cents(order.value(u"bargain"_s));
    if (!pay(call, deposit, Sequence::WelfareFirst, text(order.value(u"merchantId"_s))))
        return;
    order.insert(u"bargainStatus"_s, 3);
    detail->insert(u"order"_s, order);
    call.data.orders.replace(*detail);
    call.answer(u"body.orderId"_s, order.value(u"orderId"_s));
}

// The order is made from the fixture's "_sandbox" template (taken out of the answer): the merchant,
// the amounts (face value `totalAmount`, sale price `discountAmount`), the member card and its holder,
// the buyer, and how the balance paid it (welfare first, then the merchant's vouchers). It runs until
// the detail read the template names and completes then.
void QpSandboxPayments::recharge(QpSandboxCall& call) {
    // Taking `_sandbox` out keeps the template out of the answer even when the call is refused
    // below.
    const QJsonObject sandbox = call.envelope.take(u"_sandbox"_s).toObject();
    const qint64 face = cents(number(call.body.value(u"totalAmount"_s)));
    const qint64 due = cents(number(call.body.value(u"discountAmount"_s)));
    // The checks run before `pay`, so a refused recharge never draws on the balance.
    if (face <= 0 || due <= 0)
        return call.refuse(u"充值金额不正确"_s);
    const QJsonObject merchant = call.fixtures.merchant(call.body.value(u"merchantId"_s));
    if (merchant.isEmpty())
        return call.refuse(u"商户不存在"_s);
    Drawn drawn;
    if (!pay(call, due, Sequence::WelfareFirst, text(merchant.value(u"merchantId"_s)), &drawn))
        return;

    // The path decides the title, and whether the member card is attached to the order.
    const bool phone = call.path.endsWith(u"rechargeForPhone.do"_s);
    // The member card of the merchant's recharge options, with the number and holder entered.
    const QJsonArray cards = call.fixtures.value(u"recharge/getRechargeOptions.do"_s, u"body.cards"_s,
                                                 {{u"merchantId"_s, merchant.value(u"merchantId"_s)}, {u"rechargeType"_s, 1}})
                                 .toArray();
    // A card that matches the merchant's recharge options is used as the fixture has it; otherwise
    // a card is built from the call's own id and name.
    const int chosen = indexOf(cards, u"card.memberCardId"_s, text(call.body.value(u"memberCardId"_s)));
    QJsonObject card = chosen >= 0 ? valueAt(cards.at(chosen), u"card"_s).toObject()
                                   : QJsonObject{{u"memberCardId"_s, number(call.body.value(u"memberCardId"_s))},
                                                 {u"name"_s, text(call.body.value(u"memberCardName"_s))},
                                                 {u"cardName"_s, text(call.body.value(u"memberCardName"_s))}};
    // The member number and id always come from the call, even for a card taken from the fixture.
    card.insert(u"memberNo"_s, text(call.body.value(u"memberNo"_s)));
    card.insert(u"memberId"_s, number(call.body.value(u"memberId"_s)));

    const QString orderId = call.newId();
    const QString time = now();
    const QJsonObject user = call.data.profile.user(call);
    const QJsonArray operations{QJsonObject{{u"operateType"_s, 1},
                                            {u"operatorType"_s, 1},
                                            {u"operatorName"_s, user.value(u"fullName"_s)},
                                            {u"operateTime"_s, time}}};
    QJsonObject detail = sandbox.value(u"detail"_s).toObject();
    QJsonObject order = detail.value(u"order"_s).toObject();
    order.insert(u"orderId"_s, orderId.toDouble());
    order.insert(u"merchantId"_s, merchant.value(u"merchantId"_s));
    order.insert(u"merchantName"_s, merchant.value(u"name"_s));
    order.insert(u"merchantTypeId"_s, merchant.value(u"merchantTypeId"_s));
    // The title shows the face value, not the price paid.
    order.insert(u"orderTitle"_s, (phone ? u"话费充值 %1元"_s : u"会员卡充值 %1元"_s).arg(text(yuan(face))));
    for (const char* key : {"orderTime", "createTime", "handleTime"})
        order.insert(QLatin1String(key), time);
    order.insert(u"totalAmount"_s, yuan(face));
    order.insert(u"discountAmount"_s, yuan(due));
    order.insert(u"userFullName"_s, user.value(u"fullName"_s));
    order.insert(u"userPhoneNo"_s, user.value(u"phoneNo"_s));
    order.insert(u"orderOperate"_s, operations);
    if (!phone)
        order.insert(u"memberCard"_s, card);
    detail.insert(u"order"_s, order);
    detail.insert(u"merchant"_s, merchant);
    detail.insert(u"orderOperatesArray"_s, operations);
    QJsonObject payInfo = detail.value(u"payInfo"_s).toObject();
    // The order is recorded as fully paid at once, with nothing open, split into its welfare and
    // voucher parts.
    for (const char* key : {"money", "total", "payed", "maxPayIntegral"})
        payInfo.insert(QLatin1String(key), yuan(due));
    payInfo.insert(u"payedIntegral"_s, yuan(drawn.welfare));
    payInfo.insert(u"payedWelfare"_s, yuan(drawn.welfare));
    payInfo.insert(u"payedMerchantVoucher"_s, yuan(drawn.merchantVoucher));
    payInfo.insert(u"nopay"_s, 0);
    payInfo.insert(u"paymentTime"_s, time);
    detail.insert(u"payInfo"_s, payInfo);
    detail.insert(u"paymentArray"_s, QJsonArray{payInfo});
    QJsonObject rechargeInfo = detail.value(u"rechargeInfo"_s).toObject();
    rechargeInfo.insert(u"rechargeOptionId"_s, number(call.body.value(u"rechargeOptionId"_s)));
    // Only the member fields the call sends replace the template's values.
    for (const char* key : {"memberNo", "memberCardName", "memberName", "memberPhoneNo"})
        if (call.body.contains(QLatin1String(key)))
            rechargeInfo.insert(QLatin1String(key), text(call.body.value(QLatin1String(key))));
    detail.insert(u"rechargeInfo"_s, rechargeInfo);

    // The order is added with the status of the template's detail, and takes the template's
    // `later` status from the detail read that record names.
    call.data.orders.add(detail, sandbox.value(u"later"_s).toObject());
    call.answer(u"body.orderId"_s, orderId.toDouble());
}

// --- donations and points -------------------------------------------------------------------------

void QpSandboxPayments::donate(QpSandboxCall& call) {
    const qint64 amount = cents(number(call.body.value(u"amount"_s)));
    if (amount <= 0)
        return call.refuse(u"捐赠金额不正确"_s);
    // The project is looked up in the fixture by the posted id; an unknown one is refused before
    // anything is drawn.
    const QJsonObject project =
        call.fixtures.value(u"publicWelfare/getPublicWelfareDetail.do"_s, u"body.publicWelfare"_s,
                            {{u"publicWelfareId"_s, call.body.value(u"publicWelfareId"_s)}})
            .toObject();
    if (project.isEmpty())
        return call.refuse(u"公益项目不存在"_s);
    // The wildcard lets vouchers of any merchant pay for a donation, after welfare.
    if (!pay(call, amount, Sequence::WelfareFirst, kAnyMerchant))
        return;
    QJsonObject row;
    for (const char* key : {"publicWelfareId", "name", "description", "totalAmount", "totalUsers", "merchantId", "merchantName"})
        row.insert(QLatin1String(key), project.value(QLatin1String(key)));
    row.insert(u"icon"_s, project.value(u"logo"_s));
    row.insert(u"amount"_s, yuan(amount));
    row.insert(u"donationTime"_s, now());
    QJsonArray list = m_donations.value(u"list"_s).toArray();
    // Prepended so that the donation list stays newest first; the donation total grows by the
    // amount.
    list.prepend(row);
    m_donations.insert(u"list"_s, list);
    m_donations.insert(u"donationAmount"_s, yuan(cents(m_donations.value(u"donationAmount"_s)) + amount));
    QJsonObject body = call.envelope.value(u"body"_s).toObject();
    body.insert(u"amount"_s, yuan(amount));
    body.insert(u"userFullName"_s, m_donations.value(u"userFullName"_s));
    // The count is the length of the list after this donation.
    body.insert(u"donationCount"_s, int(list.size()));
    call.envelope.insert(u"body"_s, body);
}

void QpSandboxPayments::donations(QpSandboxCall& call) {
    QJsonObject body = call.envelope.value(u"body"_s).toObject();
    // Every stored field overrides the fixture's answer, while fixture fields this account does
    // not hold stay as they are.
    for (auto it = m_donations.constBegin(); it != m_donations.constEnd(); ++it)
        body.insert(it.key(), it.value());
    call.envelope.insert(u"body"_s, body);
}

void QpSandboxPayments::transferPoints(QpSandboxCall& call) {
    // The points are read as a whole number and truncated, without `cents()`, then compared with
    // and taken from `m_points` as they stand.
    const qint64 amount = qint64(number(call.body.value(u"integral"_s)).toDouble());
    if (amount <= 0)
        return call.refuse(u"转送积分不正确"_s);
    if (amount > m_points)
        return call.refuse(u"积分余额不足"_s);
    m_points -= amount;
    // The new record goes first, so the history stays newest first for `pointsHistory`.
    m_pointsHistory.prepend(QJsonObject{{u"igcgTime"_s, now()},
                                        {u"igcgIntegral"_s, double(amount)},
                                        {u"igcgType"_s, 60},
                                        {u"igcgDescribe"_s, u"转送给%1"_s.arg(text(call.body.value(u"fullName"_s)))},
                                        {u"igcgInout"_s, 0},
                                        {u"igcgTypeStr"_s, u"积分转送"_s}});
    call.answer(u"body.integral"_s, double(amount));
    call.answer(u"body.balance"_s, yuan(m_points));
}

void QpSandboxPayments::transferRecipient(QpSandboxCall& call) {
    // `_sandbox` is removed whether or not a recipient matches.
    const QJsonObject sandbox = call.envelope.take(u"_sandbox"_s).toObject();
    const QString name = text(call.body.value(u"fullName"_s));
    const QString phone = text(call.body.value(u"phoneNo"_s));
    // Both the name and the phone number must match one recipient of the fixture list.
    for (const QJsonValue& recipient : sandbox.value(u"recipients"_s).toArray()) {
        if (text(recipient.toObject().value(u"fullName"_s)) != name || text(recipient.toObject().value(u"phoneNo"_s)) != phone)
            continue;
        call.answer(u"body.userFullName"_s, name);
        call.answer(u"body.phoneNo"_s, phone);
        // The answer offers the full current points as the most that can be sent.
        call.answer(u"body.maxIntegral"_s, yuan(m_points));
        return;
    }
    call.refuse(u"赠与人信息不匹配"_s);
}

void QpSandboxPayments::pointsHistory(QpSandboxCall& call) {
    // A negative start counts as zero.
    const qsizetype start = std::max<qsizetype>(0, qsizetype(number(call.body.value(u"startIdx"_s)).toDouble()));
    const qsizetype size = qsizetype(number(call.body.value(u"pageSize"_s)).toDouble());
    QJsonArray page;
    // A page size of zero or less returns everything from the start on. With 25 records, start 20
    // and size 10, the page holds 5 rows.
    for (qsizetype i = start; i < m_pointsHistory.size() && (size <= 0 || page.size() < size); ++i)
        page.append(m_pointsHistory.at(i));
    call.answer(u"body.integralRecords.list"_s, page);
    // `hasMore` is true only while records remain after this page.
    call.answer(u"body.integralRecords.hasMore"_s, start + page.size() < m_pointsHistory.size());
}
