// A discount agreement between a merchant and the user's company; agreementType is 1, 2 or 3.
#pragma once

#include "QpModelBase.h"

class QpModelMerchantAgreement : public QpModelDerived<QpModelMerchantAgreement, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber agreementId;
    QpText name;
    quint64 agreementType = 0;
    QpText content;
    QpNumber discount;
};
