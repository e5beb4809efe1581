// A payment type offered by the server: its id and code (sent back with a payment), its name ("支付宝" for
// the payment provider, "微信" for the messaging application's payment) and icon.
#pragma once

#include "QpModelPkgBase.h"

class QpModelPayTypeItem : public QpModelDerived<QpModelPayTypeItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber paymentTypeDicId;
    QpNumber payCode;
    QpText payName;
    QpText payIconUrl;
    QpText parameter;
};
