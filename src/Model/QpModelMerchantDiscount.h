// The answer of a store's cards: the user's member cards of the store's merchant and the discount
// agreements between the merchant and the user's company.
#pragma once

#include "QpModelMerchantAgreement.h"
#include "QpModelMerchantMerberCard.h"
#include "QpModelPkgBase.h"

class QpModelMerchantDiscount : public QpModelDerived<QpModelMerchantDiscount, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpModelMerchantMerberCard> cards;
    QpModelList<QpModelMerchantAgreement> agreements;
};
