/*
 * Maps a list entry holding two nested models, walletItem and companyVoucher, read from top-level
 * keys of their own names; the table is only the envelope one.
 */
#include "QpModelCompanyVoucherItem.h"

const QpModelClass& QpModelCompanyVoucherItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCompanyVoucherItem>(
        "QpModelCompanyVoucherItem", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCompanyVoucherItem::walletItem>("walletItem"),
            qpProperty<&QpModelCompanyVoucherItem::companyVoucher>("companyVoucher"),
        });
    return cls;
}
