/*
 * Declares the mapping table of a merchant detail answer, whose seven properties all sit under the
 * JSON object "body".
 */
#include "QpModelMerchantDetail.h"

const QpModelClass& QpModelMerchantDetail::staticModelClass() {
    // A path such as "body.merchant" reads the merchant key inside body, so fromJson fails when
    // body is not an object, while fromValues takes the plain name "merchant".
    static const QpModelClass cls = QpModelClass::declare<QpModelMerchantDetail>(
        "QpModelMerchantDetail", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelMerchantDetail::merchant>("merchant", "body.merchant"),
            qpProperty<&QpModelMerchantDetail::display>("display", "body.display"),
            qpProperty<&QpModelMerchantDetail::shareLink>("shareLink", "body.shareLink"),
            qpProperty<&QpModelMerchantDetail::favorited>("favorited", "body.favorited"),
            qpProperty<&QpModelMerchantDetail::discount>("discount", "body.discount"),
            qpProperty<&QpModelMerchantDetail::merchantVoucher>("merchantVoucher", "body.merchantVoucher"),
            qpProperty<&QpModelMerchantDetail::isVoucherRecharge>("isVoucherRecharge", "body.isVoucherRecharge"),
        });
    return cls;
}
