/*
 * Declares the quick-pay table. The fourteen request values filled by the store page go through
 * qpUnlisted. The four answer values go through qpProperty with nested paths under body, and
 * parameter sits one level deeper, under body.paymentOnline.
 */
#include "QpParamQuickPay.h"

const QpModelClass& QpParamQuickPay::staticModelClass() {
    // Built once in a function-local static. QpParamQuickPickUp's table names
    // &QpParamQuickPay::ctime and &QpParamQuickPay::tips directly, so renaming either member here
    // breaks that file too.
    static const QpModelClass cls = QpModelClass::declare<QpParamQuickPay>(
        "QpParamQuickPay", QpModelKeyPaths::Extended,
        {
            qpUnlisted<&QpParamQuickPay::merchantId>("merchantId"),
            qpUnlisted<&QpParamQuickPay::storeId>("storeId"),
            qpUnlisted<&QpParamQuickPay::memberId>("memberId"),
            qpUnlisted<&QpParamQuickPay::memberNo>("memberNo"),
            qpUnlisted<&QpParamQuickPay::memberCardId>("memberCardId"),
            qpUnlisted<&QpParamQuickPay::memberCardName>("memberCardName"),
            qpUnlisted<&QpParamQuickPay::agreementId>("agreementId"),
            qpUnlisted<&QpParamQuickPay::discountType>("discountType"),
            qpUnlisted<&QpParamQuickPay::discount>("discount"),
            qpUnlisted<&QpParamQuickPay::discountAmount>("discountAmount"),
            qpUnlisted<&QpParamQuickPay::totalAmount>("totalAmount"),
            qpUnlisted<&QpParamQuickPay::merchantName>("merchantName"),
            qpUnlisted<&QpParamQuickPay::storeName>("storeName"),
            qpUnlisted<&QpParamQuickPay::uuid>("uuid"),
            qpProperty<&QpParamQuickPay::parameter>("parameter", "body.paymentOnline.parameter"),
            qpProperty<&QpParamQuickPay::orderId>("orderId", "body.orderId"),
            qpProperty<&QpParamQuickPay::ctime>("ctime", "body.ctime"),
            qpProperty<&QpParamQuickPay::tips>("tips", "body.tips"),
        });
    return cls;
}
