#pragma once
#include "QpPictureCell.h"

class QpImageView;
class QpLabel;
class QpMerchantModle;

// A favourite merchant: logo, name, label, the number of its stores ("门店:%@"), and the stamp when
// the merchant is no longer available. One panel, which the swipe action slides.
class QpFavoriteMerchantCell : public QpPictureCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 80;
    static inline const QString kIdentifier = QStringLiteral("merchant");

    QpFavoriteMerchantCell();
    void configCell(const QpMerchantModle& merchant);

    QpImageView* ibImage() const { return picture(); }
    QpLabel* ibTitle() const { return title(); }
    QpLabel* ibDetail() const { return m_detail; }
    QpLabel* ibProductCount() const { return m_productCount; }
    QpLabel* ibStoreCount() const { return m_storeCount; }
    QpImageView* ibInvalid() const { return m_invalid; }

protected:
    void layoutTexts() override;

private:
    QpLabel* m_detail = nullptr;
    QpLabel* m_productCount = nullptr;
    QpLabel* m_storeCount = nullptr;
    QpImageView* m_invalid = nullptr;
};
