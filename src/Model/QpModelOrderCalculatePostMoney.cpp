/*
 * Maps the postage answer, reading postMoney as a QpAmount from "body.postMoney" beside the head
 * that the Extended kind takes from QpModelPkgBase.
 */
#include "QpModelOrderCalculatePostMoney.h"

const QpModelClass& QpModelOrderCalculatePostMoney::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelOrderCalculatePostMoney>(
        "QpModelOrderCalculatePostMoney", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelOrderCalculatePostMoney::postMoney>("postMoney", "body.postMoney"),
        });
    return cls;
}
