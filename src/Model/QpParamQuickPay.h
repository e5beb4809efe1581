// The values of one store quick-pay, and the answer of the quick-pay, code-payment and merchant-voucher
// purchase calls. The store page fills the request values (not mapped; the payment screen builds the
// request from them by hand): agreementId is -1 for a member-card discount and 0 for none; discountType 0
// none, 1 member card, 2 to 4 agreement of type 1 to 3; discount is the factor (1 for none);
// discountAmount is totalAmount times discount, at least 0.01; uuid goes out as the head's uniqueId. The
// answer gives the signed order string for the payment provider (parameter), the order, its time and a
// note.
#pragma once

#include "QpModelPkgBase.h"

class QpParamQuickPay : public QpModelDerived<QpParamQuickPay, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber merchantId;
    QpNumber storeId;
    QpNumber memberId;
    QpText memberNo;
    QpNumber memberCardId;
    QpText memberCardName;
    QpNumber agreementId;
    QpNumber discountType;
    QpNumber discount;
    QpAmount discountAmount;
    QpAmount totalAmount;
    QpText merchantName;
    QpText storeName;
    QpText uuid;
    QpText parameter;
    QpNumber orderId;
    QpText ctime;
    QpText tips;
};
