#pragma once
#include "QpCollectionViewCell.h"
#include "QpProductRowFill.h"

class QpLabel;
class QpModelProductItem;

// A row of the product grid ("CommonCell"): picture, name, description, prices, delivery badges,
// sales (or the offer's end for other listings) and merchant, filled by the shared product-row rules.
class QpProductListCollectionViewCell : public QpCollectionViewCell {
    Q_OBJECT
public:
    static const QString kReuseIdentifier;   // "CommonCell"
    static constexpr int kHeight = 110;

    QpProductListCollectionViewCell();
    void config(const QpModelProductItem& item);
    const QpProductRowFill::Outlets& outlets() const { return m_outlets; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QpLabel* label(const QString& name, qreal fontSize, const QColor& color, bool bold = false);
    QpProductRowFill::Outlets m_outlets;
};
