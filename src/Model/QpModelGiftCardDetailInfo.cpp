/*
 * Declares the claimable gift card's seven properties in an Own table, built once by the
 * function-local static and shared by every instance; none carries a conversion, so each value
 * keeps the form the JSON gives it.
 */
#include "QpModelGiftCardDetailInfo.h"

const QpModelClass& QpModelGiftCardDetailInfo::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelGiftCardDetailInfo>(
        "QpModelGiftCardDetailInfo", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelGiftCardDetailInfo::paymentType>("paymentType"),
            qpProperty<&QpModelGiftCardDetailInfo::cardName>("cardName"),
            qpProperty<&QpModelGiftCardDetailInfo::paymentName>("paymentName"),
            qpProperty<&QpModelGiftCardDetailInfo::amount>("amount"),
            qpProperty<&QpModelGiftCardDetailInfo::userDescription>("userDescription"),
            qpProperty<&QpModelGiftCardDetailInfo::displayAmount>("displayAmount"),
            qpProperty<&QpModelGiftCardDetailInfo::displayUnit>("displayUnit"),
        });
    return cls;
}
