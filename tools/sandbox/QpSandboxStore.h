// What the sandbox remembers while it runs: per demo account (and per guest token), the changes the
// writing calls make — the signed-in identity, favourites, cart lines, delivery addresses, orders and
// the wallet and points balances — so that the next reading call shows them. Each remembered path has
// one small handler that changes the state and shapes the fixture answer from it; every other path is
// answered from its fixture as before. Nothing is written to disk: a restart forgets.
#pragma once

#include "QpSandboxAnswers.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <optional>

class QpSandboxStore {
public:
    explicit QpSandboxStore(const QpSandboxAnswers& answers);

    // The answer to a posted path; head is the request's head (its "token" names the session).
    QpSandboxReply answer(const QString& path, const QJsonObject& head, const QJsonObject& body, const QString& baseUrl);

    // The paths whose answers come from the remembered state.
    QStringList rememberedPaths() const { return m_handlers.keys(); }

private:
    // The state of one account, or of one guest token.
    struct Bucket {
        QString variant;        // fixture variant of the account ("member"), empty for the first account and guests
        QJsonObject credentials;  // userName and password of the account (of the first account for guests)
        qint64 userId = 0;
        qint64 employeeId = 0;  // the signed-in identity, 0 without an employee record
        QJsonArray favoriteMerchants, favoriteStores, favoriteProducts;
        QJsonObject cart;       // the body of the cart list
        QJsonArray addresses;
        QJsonArray orders;      // order details (the body of the detail answer), newest first
        QSet<QString> deletedOrders;
        QHash<QString, QJsonObject> laterStatuses;   // order id -> {"fromRead", "orderStatus"} of its fixture
        QHash<QString, int> detailReads;             // order id -> detail reads so far
        QHash<QString, QString> handoffs;   // pending payment-provider hand-offs: out_trade_no -> order id
        qint64 merchantVoucher = 0, companyVoucher = 0, points = 0;   // in cents (points in hundredths)
        QJsonObject donations;  // the body of the donations list, newest first
        QJsonObject user;       // the profile fields changed by the profile update, over the fixture's user
    };
    struct Call {
        QString path;
        QJsonObject body;        // the request body
        QJsonObject envelope;    // the answer, read from the fixture and changed by the handler
        Bucket* bucket = nullptr;
        QString baseUrl;
        bool refused = false;
        QpSandboxReply refusal;
        void refuse(const QString& exception, int status = 301);
    };
    using Handler = void (QpSandboxStore::*)(Call&);

    Bucket& bucketFor(const QString& token, const QJsonObject& account, const QString& baseUrl);
    void seed(Bucket& bucket, const QString& baseUrl);
    QJsonObject read(const Bucket& bucket, const QString& path, const QJsonObject& body, const QString& baseUrl) const;
    void insertMerchant(QJsonObject& target, const Call& call, const QJsonValue& merchantId) const;
    QString newId();
    static std::optional<QJsonObject> order(const Bucket& bucket, const QJsonValue& orderId);
    static QJsonArray& favorites(Bucket& bucket, const QString& path);
    bool pay(Call& call, qint64 cents, bool merchantFirst);
    QString handoff(Call& call, const QString& orderId, qint64 cents);

    QpSandboxReply signin(const QString& path, const QJsonObject& body, const QString& baseUrl);

    void userInfo(Call& call);
    void userUpdate(Call& call);
    static void showUser(const Bucket& bucket, QJsonObject& envelope);
    void favoriteList(Call& call);
    void favoriteAdd(Call& call);
    void favoriteRemove(Call& call);
    void storeInfo(Call& call);
    void merchantInfo(Call& call);
    void productInfo(Call& call);
    void cartList(Call& call);
    void cartAdd(Call& call);
    void cartAmount(Call& call);
    void cartDelete(Call& call);
    void addressList(Call& call);
    void addressAdd(Call& call);
    void addressUpdate(Call& call);
    void addressDelete(Call& call);
    void orderList(Call& call);
    void orderDetail(Call& call);
    void orderApply(Call& call);
    void postage(Call& call);
    void orderCreate(Call& call);
    void orderCancel(Call& call);
    void orderDelete(Call& call);
    void orderReceive(Call& call);
    void orderPickUp(Call& call);
    void orderPayByBalance(Call& call);
    void payParameter(Call& call);
    void payResult(Call& call);
    void quickPay(Call& call);
    void voucherPurchase(Call& call);
    void donate(Call& call);
    void donationList(Call& call);
    void pointsTransfer(Call& call);
    void wallet(Call& call);
    void points(Call& call);
    void summary(Call& call);

    const QpSandboxAnswers& m_answers;
    QHash<QString, Handler> m_handlers;
    QHash<QString, Bucket> m_buckets;          // "user:<userName>" or "token:<token>"
    QHash<QString, QString> m_tokenOwners;     // session token -> bucket key of its account
    qint64 m_serial = 0;
};
