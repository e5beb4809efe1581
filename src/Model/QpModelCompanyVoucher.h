// A company card granted by the employer: its name, number, terms, where it is accepted, why it was
// stopped and who granted it.
#pragma once

#include "QpMerchantModle.h"
#include "QpModelPkgBase.h"

class QpModelCompanyVoucher : public QpModelDerived<QpModelCompanyVoucher, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText companyVoucherName;
    QpText companyVoucherId;
    QpText userDescribe;
    QpText merchantNames;
    QpText pauseDescribe;
    QpText companyName;
    QpModelList<QpMerchantModle> merchants;
};
