/*
 * Builds the property table of a merchant voucher: walletItem is read as a nested
 * QpModelWalletItem object and the other three properties as texts, each from the key of its own
 * name.
 */
#include "QpModelMerchantVoucherItem.h"

const QpModelClass& QpModelMerchantVoucherItem::staticModelClass() {
    // The kind is Extended, so the head entry of QpModelPkgBase stays beside these keys, unlike
    // the Own item models.
    static const QpModelClass cls = QpModelClass::declare<QpModelMerchantVoucherItem>(
        "QpModelMerchantVoucherItem", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelMerchantVoucherItem::walletItem>("walletItem"),
            qpProperty<&QpModelMerchantVoucherItem::merchantName>("merchantName"),
            qpProperty<&QpModelMerchantVoucherItem::prompt>("prompt"),
            qpProperty<&QpModelMerchantVoucherItem::merchantId>("merchantId"),
        });
    return cls;
}
