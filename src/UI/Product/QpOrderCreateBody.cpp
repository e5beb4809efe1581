#include "QpOrderCreateBody.h"
#include "QpModelMapper.h"
#include "QpModelOrderGroup.h"
#include "QpModelUser.h"
#include "QpProductOrderCreateParams.h"

using namespace Qt::StringLiterals;

namespace QpOrderCreateBody {

void putIfPresent(QJsonObject& body, const QString& key, const QpValue& value) {
    if (value.has()) body.insert(key, value.json());
}

QJsonObject userInfo(const QpModelUser& user) {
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
    for (const QpModelProduct& line : group.orderProducts)
        params.products.append(QpModelRef<QpProductOrderApplyParamsItemRequestOrderInfo>(
            QpProductOrderApplyParamsItemRequestOrderInfo::creationLine(line)));
    QJsonObject info = QpModelMapper::toJson(params);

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
    order.insert(u"postType"_s, postType);
    order.insert(u"isCashOnDelivery"_s, cashOnDelivery);
    info.insert(u"order"_s, order);
    return info;
}

}  // namespace QpOrderCreateBody
