// The balances of one account and every call that spends them: merchant vouchers (each usable at its
// own merchant), welfare (company vouchers and points), payments of orders from the balance or through
// the payment provider, quick passes and code payments, merchant-voucher purchases, member-card
// recharges, donations and points transfers.
#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

class QpSandboxCall;
class QpSandboxFixtures;
class QpSandboxPaths;

class QpSandboxPayments {
public:
    static void addPaths(QpSandboxPaths& paths);
    void seed(const QpSandboxFixtures& fixtures);

    // The balances; `merchantVoucher` and `total` count the vouchers of the merchant the request
    // names (`merchantId`, or the merchant of `storeId`), of every merchant when it names none;
    // `welfareTotal` is the company vouchers and points.
    void wallet(QpSandboxCall& call);
    void points(QpSandboxCall& call);
    void merchantVouchers(QpSandboxCall& call);

    // Draws `money` of an order from the balance: `type` 1 merchant vouchers first, else welfare first.
    void payOrder(QpSandboxCall& call);
    // Each hand-off to the payment provider gets its own trade number, for the amount still open.
    void payParameter(QpSandboxCall& call);
    // A paid provider result (9000) for a pending hand-off pays its order; any other result changes nothing.
    void payResult(QpSandboxCall& call);
    // Quick pass at a store and payment of a scanned code: with `paymentAmount` above 0 the balance
    // pays `discountAmount`; otherwise the payment provider gets a hand-off of its own for it. Either
    // way a store-payment order of the store joins the orders (paid, or awaiting the provider's result).
    void quickPay(QpSandboxCall& call);
    // A merchant-voucher purchase: welfare pays `welfarePayAmount`; what is left of `discountAmount`
    // gets a hand-off of its own. Once paid (at once, or by the provider's result) the face value
    // `totalAmount` joins that merchant's voucher in the merchant-voucher list.
    void voucherPurchase(QpSandboxCall& call);
    // The deposit of a non-standard order from the balance (`total`): the order's deposit is then paid.
    void payDeposit(QpSandboxCall& call);
    // A member-card or phone recharge: the balance pays the sale price and a recharge order of its own
    // (type 5 or 6) joins the orders.
    void recharge(QpSandboxCall& call);
    // A donation from the balance: the project's row goes to the top of the donations list, its
    // amount into the total given, and the answer counts the donations made so far.
    void donate(QpSandboxCall& call);
    void donations(QpSandboxCall& call);
    // A points transfer: `integral` is in hundredths of a point; a spent "积分转送" record joins the history.
    void transferPoints(QpSandboxCall& call);
    // The recipient check of a transfer: only the name and number pairs of the fixture's list pass.
    void transferRecipient(QpSandboxCall& call);
    // The points history, newest first, as many as the page asks for.
    void pointsHistory(QpSandboxCall& call);

private:
    enum class Sequence { MerchantVouchersFirst, WelfareFirst };
    struct Drawn {
        qint64 merchantVoucher = 0;
        qint64 welfare = 0;
    };
    // Takes an amount from the balance in the sequence; `merchant` names whose merchant vouchers
    // count (a merchant's id, kAnyMerchant, or empty for none). False (and the call refused) when the
    // balance is short.
    bool pay(QpSandboxCall& call, qint64 amount, Sequence sequence, const QString& merchant, Drawn* drawn = nullptr);
    qint64 merchantVoucher(const QString& merchant) const;
    qint64 takeMerchantVoucher(const QString& merchant, qint64 amount);
    qint64 takeWelfare(qint64 amount);
    void addStorePayment(QpSandboxCall& call, const QString& orderId, const QString& time, qint64 due,
                         const std::optional<Drawn>& drawn);
    // The payment provider's order string for a new hand-off with its own trade number.
    QString handoff(QpSandboxCall& call, const QString& orderId, qint64 cents);
    // Adds bought merchant vouchers to the merchant's entry of the list (a new entry when it has none).
    void creditMerchantVoucher(QpSandboxCall& call, const QString& merchant, qint64 cents);

    QJsonArray m_merchantVouchers;   // the entries of the merchant-voucher list, with their balances
    qint64 m_companyVoucher = 0;     // in cents
    qint64 m_points = 0;             // in cents (hundredths of a point)
    QJsonObject m_donations;         // the body of the donations list, newest first
    QJsonArray m_pointsHistory;      // the points records, newest first
    QHash<QString, QString> m_handoffs;   // pending payment-provider hand-offs: out_trade_no -> order id
    struct Purchase {
        QString merchant;
        qint64 face = 0;
    };
    QHash<QString, Purchase> m_purchases;   // merchant-voucher purchases waiting for the provider, by order id
};
