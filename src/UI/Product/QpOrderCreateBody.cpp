/*
 * Builds the JSON bodies of the order creation from an order group and the signed-in user.
 * orderInfo turns the group's product lines into creation lines and adds an "order" object copied
 * field by field from the proposal; confirmation and application both wrap it with userInfo.
 * Because confirmation reads the group's receipt and the proposal's message, applyChoice has to
 * run on the group before confirmation for the user's invoice and message to be sent.
 */
#include "QpOrderCreateBody.h"
#include "QpModelMapper.h"
#include "QpModelOrderGroup.h"
#include "QpModelUser.h"
#include "QpProductOrderCreateParams.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

namespace QpOrderCreateBody {

void putIfPresent(QJsonObject& body, const QString& key, const QpValue& value) {
    if (value.has()) body.insert(key, value.json());
}

QJsonObject userInfo(const QpModelUser& user) {
    // gender and idType are written every time, even when zero; the other fields go through
    // putIfPresent and are dropped when absent.
    QJsonObject info{{u"gender"_s, user.gender}, {u"idType"_s, user.idType}};
    putIfPresent(info, u"fullName"_s, user.fullName);
    putIfPresent(info, u"idNum"_s, user.idNum);
    putIfPresent(info, u"email"_s, user.email);
    putIfPresent(info, u"nickName"_s, user.nickName);
    putIfPresent(info, u"birthday"_s, user.birthday);
    return info;
}

QJsonObject orderInfo(const QpModelOrderGroup& group, int postType, bool cashOnDelivery) {
    QpProductOrderCreateParams params;
    // Each product line becomes one creation line, in the order of orderProducts, before the
    // mapper serializes them.
    for (const QpModelProduct& line : group.orderProducts)
        params.products.append(QpModelRef<QpProductOrderApplyParamsItemRequestOrderInfo>(
            QpProductOrderApplyParamsItemRequestOrderInfo::creationLine(line)));
    QJsonObject info = QpModelMapper::toJson(params);

    // group.order is dereferenced without a check, so the group must carry its proposed order.
    const QpOrderModle& proposal = *group.order;
    QJsonObject order;
    putIfPresent(order, u"merchantId"_s, proposal.merchantId);
    putIfPresent(order, u"merchantName"_s, proposal.merchantName);
    putIfPresent(order, u"orderType"_s, proposal.orderType);
    putIfPresent(order, u"totalAmount"_s, proposal.totalAmount);
    putIfPresent(order, u"discountAmount"_s, proposal.discountAmount);
    putIfPresent(order, u"postMoney"_s, proposal.postMoney);
    putIfPresent(order, u"bargain"_s, proposal.bargain);
    putIfPresent(order, u"receipt"_s, proposal.receipt);
    putIfPresent(order, u"message"_s, proposal.message);
    // postType and isCashOnDelivery are always present, unlike the proposal's values above, which
    // are skipped when absent.
    order.insert(u"postType"_s, postType);
    order.insert(u"isCashOnDelivery"_s, cashOnDelivery);
    info.insert(u"order"_s, order);
    return info;
}

QString checkFailure(const QpModelOrderGroup& group, const Choice& choice) {
    if (choice.deliver) {
        // Only the chosen way's part is dereferenced: delivery needs group.address and pick-up
        // needs group.pickUp. A blank name, phone or street fails with the same toast.
        const QpModelDeliveryAddress& address = *group.address;
        if (QpIsBlank(address.fullName.toString()) || QpIsBlank(address.phoneNo.toString()) || QpIsBlank(address.address.toString()))
            return u"请正确设置收货信息"_s;
    } else {
        if (QpIsBlank(group.pickUp->name.toString())) return u"请选择自提点"_s;
        if (QpIsBlank(group.pickUp->pickUpTime.toString())) return u"请选择自提时间"_s;
    }
    // The invoice title is checked last, so an earlier failure hides it; e.g. pick-up with no
    // place and no title returns the place toast.
    if (choice.receiptOpen && QpIsBlank(choice.receiptTitle)) return u"请输入发票抬头"_s;
    return {};
}

void applyChoice(QpModelRef<QpModelOrderGroup>& group, const Choice& choice) {
    if (choice.receiptOpen) {
        // Only an open invoice is written here; with it closed the group's receipt stays as it
        // was, and confirmation still sends it if the group has one.
        QpModelReceipt& receipt = group.edit().receipt.edit();
        receipt.receiptTitle = QpText(choice.receiptTitle);
        receipt.receiptType = QpText(choice.personalReceipt ? u"个人"_s : u"公司"_s);
        if (choice.receiptContentIndex >= 0 && choice.receiptContentIndex < receipt.receiptContentList.size())
            receipt.receiptContent = receipt.receiptContentList.at(choice.receiptContentIndex).name;
    }
    // A blank message, such as one of only spaces, is stored as an empty text instead of as typed.
    group.edit().order.edit().message = QpText(QpIsBlank(choice.message) ? u""_s : choice.message);
}

QJsonObject confirmation(const QpModelOrderGroup& group, const QpModelUser& user, const Choice& choice) {
    // postType follows the user's choice (1 for delivery, 2 otherwise), while the "post" object
    // below follows the group's deliverType; cash on delivery is the opposite of onlinePay.
    QJsonObject info = orderInfo(group, choice.deliver ? 1 : 2, !choice.onlinePay);
    if (group.deliverType == 1 || group.deliverType == 3) {
        const QpModelDeliveryAddress& address = *group.address;
        QJsonObject post;
        putIfPresent(post, u"regionId"_s, address.regionId);
        putIfPresent(post, u"address"_s, address.address);
        putIfPresent(post, u"regionFullName"_s, address.regionFullName);
        putIfPresent(post, u"fullName"_s, address.fullName);
        putIfPresent(post, u"phoneNo"_s, address.phoneNo);
        putIfPresent(post, u"postcode"_s, address.postcode);
        info.insert(u"post"_s, post);
    } else if (group.deliverType == 2) {
        QJsonObject post;
        putIfPresent(post, u"storeId"_s, group.pickUp->ID);
        putIfPresent(post, u"pickUpTimeStr"_s, group.pickUp->pickUpTime);
        info.insert(u"post"_s, post);
    }
    QJsonObject receipt;
    // "receipt" is always inserted: an empty object when the group has no invoice.
    if (group.receipt) {
        putIfPresent(receipt, u"receiptType"_s, group.receipt->receiptType);
        putIfPresent(receipt, u"receiptContent"_s, group.receipt->receiptContent);
        putIfPresent(receipt, u"receiptTitle"_s, group.receipt->receiptTitle);
    }
    info.insert(u"receipt"_s, receipt);
    return {{u"userInfo"_s, userInfo(user)}, {u"orderInfo"_s, info}};
}

QJsonObject application(const QpModelOrderGroup& group, const QpModelUser& user) {
    return {{u"userInfo"_s, userInfo(user)}, {u"orderInfo"_s, orderInfo(group, 4, false)}};
}

}  // namespace QpOrderCreateBody
