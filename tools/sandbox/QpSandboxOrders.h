// The orders of one account, newest first: listed and read as they now are, proposed and created
// from posted lines, cancelled, deleted, received and picked up. An order whose fixture names a
// later status (a recharge that completes) takes it from a given detail read on.
#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <optional>

class QpSandboxCall;
class QpSandboxFixtures;
class QpSandboxPaths;

class QpSandboxOrders {
public:
    // Order statuses the sandbox moves orders through.
    enum Status { AwaitingConfirmation = 1, AwaitingPayment = 2, AwaitingShipment = 5, AwaitingReceipt = 6,
                  Running = 7, Completed = 8, Cancelled = 100 };

    static void addPaths(QpSandboxPaths& paths);
    void seed(const QpSandboxFixtures& fixtures);

    // The detail of an order of the account; none for another number.
    std::optional<QJsonObject> find(const QJsonValue& orderId) const;
    // Puts a changed detail in the place of its order.
    void replace(const QJsonObject& detail);
    // A new order, first in the list; `later` is {"fromRead": n, "orderStatus": s} when it takes
    // status s from its n-th detail read on.
    void add(const QJsonObject& detail, const QJsonObject& later = {});
    int countWithStatus(int status) const;

    // The status an order waits in once it is paid, or ordered to be paid on delivery: an order for
    // pick-up (`postType` 2) waits for its buyer to collect it with the pick-up code, any other for shipment.
    static Status readyStatus(int postType);
    static int statusOf(const QJsonObject& detail);
    // The new status with the time of the change; an order that no longer awaits payment has no time left to pay.
    static void setStatus(QJsonObject& detail, int status);

    void list(QpSandboxCall& call);
    // An order of the account answers as it now is; a deleted one is gone; any other number answers
    // from its fixture.
    void detail(QpSandboxCall& call);
    // The order the server proposes for the posted lines.
    void apply(QpSandboxCall& call);
    // A new order from the submitted lines; the lines leave the cart.
    void create(QpSandboxCall& call);
    void cancel(QpSandboxCall& call);
    void remove(QpSandboxCall& call);
    void confirmReceipt(QpSandboxCall& call);
    // The merchant types the store's code into the buyer's screen; any other code is refused with 400.
    void pickUp(QpSandboxCall& call);
    // A product voucher answers as used once it has been claimed.
    void productVoucher(QpSandboxCall& call);
    // Claims a product voucher: a standard order of its product, by post to the given address or for
    // pick-up at the given place and day, joins the orders (paid by the voucher, awaiting shipment or collection).
    void claimVoucher(QpSandboxCall& call);

private:
    QJsonArray m_orders;   // order details (the body of the detail answer), newest first
    QSet<QString> m_deleted;
    QHash<QString, QJsonObject> m_later;    // order id -> {"fromRead", "orderStatus"}
    QHash<QString, int> m_detailReads;      // order id -> detail reads so far
    QHash<QString, QJsonObject> m_claimed;  // product voucher id -> its "used" record
};
