/*
 * Maps one page of merchant vouchers from the answer's body: hasMore from "body.hasMore", and list
 * from "body.list", with each element read as a QpModelMerchantVoucherItem.
 */
#include "QpModelMerchantVoucherList.h"

const QpModelClass& QpModelMerchantVoucherList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelMerchantVoucherList>(
        "QpModelMerchantVoucherList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelMerchantVoucherList::hasMore>("hasMore", "body.hasMore"),
            qpProperty<&QpModelMerchantVoucherList::list>("list", "body.list"),
        });
    return cls;
}
