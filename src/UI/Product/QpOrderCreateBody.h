#pragma once
#include <QJsonObject>
#include <QString>

class QpModelOrderGroup;
class QpModelUser;
class QpValue;
template <class T> class QpModelRef;

// The parts of the order creation body ("app/interface/order/createOrderFromOnline.do") that the order
// confirmation and the buyer form of a non-standard product send alike, and the confirmation's checks.
namespace QpOrderCreateBody {

// Puts the value under the key when it is present; an absent value leaves the key out.
void putIfPresent(QJsonObject& body, const QString& key, const QpValue& value);
// "userInfo": the account's gender and document type always, its name, document number, e-mail,
// nickname and birthday when present.
QJsonObject userInfo(const QpModelUser& user);
// "orderInfo": the proposed order's product lines and its "order": the values copied from the proposal,
// the delivery way `postType` and whether the order is paid on delivery.
QJsonObject orderInfo(const QpModelOrderGroup& group, int postType, bool cashOnDelivery);

// What the user chose and typed on the order confirmation.
struct Choice {
    bool deliver = false;           // express delivery to an address; pick-up at a place otherwise
    bool onlinePay = false;         // paid online; on delivery otherwise
    bool receiptOpen = false;       // an invoice is asked for
    bool personalReceipt = true;    // an invoice for a person ("个人"), else for a company ("公司")
    int receiptContentIndex = 0;    // the chosen entry of the invoice's content list
    QString receiptTitle;
    QString message;
};

// The confirmation's checks in order: the toast of the first that fails, empty when all pass.
QString checkFailure(const QpModelOrderGroup& group, const Choice& choice);
// Writes the invoice (when one is asked for) and the message into the order group. An index outside
// the content list leaves the invoice content as it was.
void applyChoice(QpModelRef<QpModelOrderGroup>& group, const Choice& choice);
// The confirmation's creation body: "userInfo", and "orderInfo" with the delivery ("post": the address
// for express, the place and date for pick-up, by the group's deliverType) and the invoice ("receipt").
QJsonObject confirmation(const QpModelOrderGroup& group, const QpModelUser& user, const Choice& choice);
// The buyer form's creation body: an application is neither posted nor paid on delivery.
QJsonObject application(const QpModelOrderGroup& group, const QpModelUser& user);

}  // namespace QpOrderCreateBody
