/*
 * Maps one page of company cards: hasMore and list come from under "body", and each list element
 * is mapped as a QpModelCompanyVoucherItem.
 */
#include "QpModelCompanyVoucherList.h"

const QpModelClass& QpModelCompanyVoucherList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCompanyVoucherList>(
        "QpModelCompanyVoucherList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCompanyVoucherList::hasMore>("hasMore", "body.hasMore"),
            qpProperty<&QpModelCompanyVoucherList::list>("list", "body.list"),
        });
    return cls;
}
