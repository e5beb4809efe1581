/*
 * Maps the donation answer from "body.": amount as a QpAmount, userFullName as text and
 * donationCount as a number, beside the head from QpModelPkgBase.
 */
#include "QpModelPayDonateBack.h"

const QpModelClass& QpModelPayDonateBack::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelPayDonateBack>(
        "QpModelPayDonateBack", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelPayDonateBack::amount>("amount", "body.amount"),
            qpProperty<&QpModelPayDonateBack::userFullName>("userFullName", "body.userFullName"),
            qpProperty<&QpModelPayDonateBack::donationCount>("donationCount", "body.donationCount"),
        });
    return cls;
}
