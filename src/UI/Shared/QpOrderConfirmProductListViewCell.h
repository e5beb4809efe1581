#pragma once
#include "QpModelProduct.h"
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;

// A product line of an order, 110 points high: the picture, the name over the introduction, the unit
// price and the number of pieces. The order confirmation and the standard order detail both show their
// lines with it.
class QpOrderConfirmProductListViewCell : public QpTableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 110;
    static inline const QString kIdentifier = QStringLiteral("QpOrderConfirmProductListViewCell");

    QpOrderConfirmProductListViewCell();
    void setProduct(const QpModelProduct& product);

    QpImageView* productImage() const { return m_image; }
    QpLabel* productTitle() const { return m_title; }
    QpLabel* subTitle() const { return m_subtitle; }
    QpLabel* price() const { return m_price; }
    QpLabel* amount() const { return m_count; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    QpImageView* m_image = nullptr;
    QpLabel* m_title = nullptr;
    QpLabel* m_subtitle = nullptr;
    QpLabel* m_price = nullptr;
    QpLabel* m_count = nullptr;
};
