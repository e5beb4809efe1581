#pragma once
#include <QVariant>

// Told the store filter's choice on confirm: quick-pay stores only, and the merchant's id (0 or a
// null value for all merchants).
class QpShopFilterViewControllerDelegate {
public:
    virtual ~QpShopFilterViewControllerDelegate() = default;
    virtual void filteredOnlyQuickPay(bool onlyQuickPay, const QVariant& merchant) = 0;
};
