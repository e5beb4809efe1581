/*
 * Maps a company card. Though Extended, none of its rows gives a key path, so its table is just
 * the envelope table inherited from QpModelPkgBase and every own property, merchants included, is
 * read at the top level under its own name, not under "body".
 */
#include "QpModelCompanyVoucher.h"

const QpModelClass& QpModelCompanyVoucher::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCompanyVoucher>(
        "QpModelCompanyVoucher", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCompanyVoucher::companyVoucherName>("companyVoucherName"),
            qpProperty<&QpModelCompanyVoucher::companyVoucherId>("companyVoucherId"),
            qpProperty<&QpModelCompanyVoucher::userDescribe>("userDescribe"),
            qpProperty<&QpModelCompanyVoucher::merchantNames>("merchantNames"),
            qpProperty<&QpModelCompanyVoucher::pauseDescribe>("pauseDescribe"),
            qpProperty<&QpModelCompanyVoucher::companyName>("companyName"),
            qpProperty<&QpModelCompanyVoucher::merchants>("merchants"),
        });
    return cls;
}
