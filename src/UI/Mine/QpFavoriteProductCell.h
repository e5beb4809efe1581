#pragma once
#include "QpPictureCell.h"

class QpImageView;
class QpLabel;
class QpModelProductItem;
class QpTagLabel;

// A favourite product: picture, name, merchant, and for a standard product the sales, introduction,
// price to pay with the struck original price and the delivery tags; a non-standard product shows its
// end date and introduction only. An unavailable product carries the stamp. One panel, which the swipe
// action slides.
class QpFavoriteProductCell : public QpPictureCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 110;
    static inline const QString kIdentifier = QStringLiteral("product");

    QpFavoriteProductCell();
    void configCell(const QpModelProductItem& item);

    QpImageView* ibImage() const { return picture(); }
    QpLabel* ibTitle() const { return title(); }
    QpLabel* ibDetail() const { return m_detail; }
    QpLabel* ibPrice() const { return m_price; }
    QpLabel* ibCost() const { return m_cost; }
    QpTagLabel* ibTag() const { return m_tag; }
    QpLabel* ibType() const { return m_type; }
    QpLabel* ibSales() const { return m_sales; }
    QpLabel* ibDetailNotStand() const { return m_detailNotStand; }
    QpImageView* ibInvalid() const { return m_invalid; }

protected:
    void layoutTexts() override;

private:
    QpLabel* m_detail = nullptr;
    QpLabel* m_price = nullptr;
    QpLabel* m_cost = nullptr;
    QpTagLabel* m_tag = nullptr;
    QpLabel* m_type = nullptr;
    QpLabel* m_sales = nullptr;
    QpLabel* m_detailNotStand = nullptr;
    QpImageView* m_invalid = nullptr;
};
