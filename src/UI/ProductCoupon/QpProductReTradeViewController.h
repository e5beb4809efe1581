#pragma once
#include "QpProductVoucherResultPage.h"

// "详情" of a product voucher claimed before: its order's picture and message; the order opens above it.
class QpProductReTradeViewController : public QpProductVoucherResultPage {
    Q_OBJECT
public:
    explicit QpProductReTradeViewController(QWidget* parent = nullptr);
    void viewWillAppear(bool animated) override;
    void orderClick() override;
};
