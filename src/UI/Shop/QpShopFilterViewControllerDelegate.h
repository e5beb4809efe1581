#pragma once
#include <QMetaType>
#include <QVariant>
#include "QpHandBack.h"

// Told the store filter's choice on confirm: quick-pay stores only, and the merchant's id (0 or a
// null value for all merchants). The filter is given its receiver as a QpShopFilterReceiver (`receiver`).
class QpShopFilterViewControllerDelegate {
public:
    virtual ~QpShopFilterViewControllerDelegate() = default;
    virtual void filteredOnlyQuickPay(bool onlyQuickPay, const QVariant& merchant) = 0;
};

using QpShopFilterReceiver = QpHandBack<QpShopFilterViewControllerDelegate>;
Q_DECLARE_METATYPE(QpShopFilterReceiver)
