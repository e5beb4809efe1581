/*
 * Declares the table of one recharge option: five rows keyed by their own names, plus two local
 * rows.
 */
#include "QpModelRechargeOption.h"

const QpModelClass& QpModelRechargeOption::staticModelClass() {
    // price and salePrice are QpAmount members, so their rows have the money kind. voucherItem (a
    // nested merchant-voucher model) and uuid (a text) are qpUnlisted, so they have no key path
    // and stay out of the key-path table.
    static const QpModelClass cls = QpModelClass::declare<QpModelRechargeOption>(
        "QpModelRechargeOption", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelRechargeOption::rechargeOptionId>("rechargeOptionId"),
            qpProperty<&QpModelRechargeOption::name>("name"),
            qpProperty<&QpModelRechargeOption::price>("price"),
            qpProperty<&QpModelRechargeOption::salePrice>("salePrice"),
            qpProperty<&QpModelRechargeOption::discountInfo>("discountInfo"),
            qpUnlisted<&QpModelRechargeOption::voucherItem>("voucherItem"),
            qpUnlisted<&QpModelRechargeOption::uuid>("uuid"),
        });
    return cls;
}
