#pragma once
#include "QpModelProduct.h"
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;

// A product line of an order, 110 points high: the picture, the name over the introduction, the price
// and the number of pieces.
class QpOrderProductLineCell : public QpTableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 110;
    static inline const QString kIdentifier = QStringLiteral("QpOrderConfirmProductListViewCell");

    QpOrderProductLineCell();
    void setProduct(const QpModelProduct& product);

    QpLabel* titleLabel() const { return m_title; }
    QpLabel* priceLabel() const { return m_price; }
    QpLabel* countLabel() const { return m_count; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpImageView* m_image = nullptr;
    QpLabel* m_title = nullptr;
    QpLabel* m_subtitle = nullptr;
    QpLabel* m_price = nullptr;
    QpLabel* m_count = nullptr;
};
