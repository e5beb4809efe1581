#pragma once
#include <QJsonObject>
#include <QString>

class QpModelOrderGroup;
class QpModelUser;
class QpValue;

// The parts of the order creation body ("app/interface/order/createOrderFromOnline.do") that the order
// confirmation and the buyer form of a non-standard product send alike.
namespace QpOrderCreateBody {

// Puts the value under the key when it is present; an absent value leaves the key out.
void putIfPresent(QJsonObject& body, const QString& key, const QpValue& value);
// "userInfo": the account's gender and document type always, its name, document number, e-mail,
// nickname and birthday when present.
QJsonObject userInfo(const QpModelUser& user);
// "orderInfo": the proposed order's product lines and its "order": the values copied from the proposal,
// the delivery way `postType` and whether the order is paid on delivery.
QJsonObject orderInfo(const QpModelOrderGroup& group, int postType, bool cashOnDelivery);

}  // namespace QpOrderCreateBody
