/*
 * Maps the company-card counts, both read from under "body" as QpNumber, so a count the answer
 * lacks stays unset rather than reading as 0.
 */
#include "QpModelCompanyVoucherStat.h"

const QpModelClass& QpModelCompanyVoucherStat::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCompanyVoucherStat>(
        "QpModelCompanyVoucherStat", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCompanyVoucherStat::usableCount>("usableCount", "body.usableCount"),
            qpProperty<&QpModelCompanyVoucherStat::unableCount>("unableCount", "body.unableCount"),
        });
    return cls;
}
