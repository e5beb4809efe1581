// A member card of a merchant. cardType: 2 a card with its own discount and terms, 1 a card whose
// discount comes from the merchant's agreement. Several keys differ from the property names
// (`desc` "description", `cardStatus` "status", `card_name` "cardName").
#pragma once

#include "QpModelBase.h"

class QpModelMerchantMerberCard : public QpModelDerived<QpModelMerchantMerberCard, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber memberCardId;
    QpNumber memberId;
    QpText name;
    QpText desc;
    quint64 cardType = 0;
    QpText memberNo;
    QpText expireTime;
    bool valid = false;
    qint32 cardStatus = 0;
    QpText cardLimit;
    QpNumber applyBindId;
    QpText cardUrl;
    QpText card_name;
    QpText cardIconUrl;
    QpNumber discount;
};
