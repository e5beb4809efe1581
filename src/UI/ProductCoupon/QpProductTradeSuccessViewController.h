#pragma once
#include "QpProductVoucherResultPage.h"

// "领取成功": the claim went through. No back item; the order button puts the order in this page's place.
class QpProductTradeSuccessViewController : public QpProductVoucherResultPage {
    Q_OBJECT
public:
    explicit QpProductTradeSuccessViewController(QWidget* parent = nullptr);
    void viewWillAppear(bool animated) override;
    void orderClick() override;
};
