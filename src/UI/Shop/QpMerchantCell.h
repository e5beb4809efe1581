#pragma once
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;
class QpMerchantModle;

// A merchant row of the merchant list (80 high): logo, name, category label, and the product and
// store counts.
class QpMerchantCell : public QpTableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QpMerchantCell");
    static constexpr int kHeight = 80;

    QpMerchantCell();
    void configCell(const QpMerchantModle& merchant);

    // "商品：n", or "商品：-" when the merchant has no products.
    static QString productCountText(const QpMerchantModle& merchant);
    // "门店：n" with the shown store count (storeCount2) when storeCount is above 0, else "门店：-".
    static QString storeCountText(const QpMerchantModle& merchant);

    QpImageView* logo() const { return m_logo; }
    QpLabel* nameLabel() const { return m_name; }
    QpLabel* typeLabel() const { return m_label; }
    QpLabel* productLabel() const { return m_products; }
    QpLabel* storeLabel() const { return m_stores; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpImageView* m_logo = nullptr;
    QpLabel* m_name = nullptr;
    QpLabel* m_label = nullptr;
    QpLabel* m_products = nullptr;
    QpLabel* m_stores = nullptr;
};
