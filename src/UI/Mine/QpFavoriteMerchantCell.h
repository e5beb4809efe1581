#pragma once
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;
class QpMerchantModle;

// A favourite merchant: logo, name, label, the number of its stores ("门店:%@"), and the stamp when
// the merchant is no longer available. One panel, which the swipe action slides.
class QpFavoriteMerchantCell : public QpTableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 80;
    static inline const QString kIdentifier = QStringLiteral("merchant");

    QpFavoriteMerchantCell();
    void configCell(const QpMerchantModle& merchant);

    QpImageView* ibImage() const { return m_image; }
    QpLabel* ibTitle() const { return m_title; }
    QpLabel* ibDetail() const { return m_detail; }
    QpLabel* ibProductCount() const { return m_productCount; }
    QpLabel* ibStoreCount() const { return m_storeCount; }
    QpImageView* ibInvalid() const { return m_invalid; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_panel = nullptr;
    QpImageView* m_image = nullptr;
    QpLabel* m_title = nullptr;
    QpLabel* m_detail = nullptr;
    QpLabel* m_productCount = nullptr;
    QpLabel* m_storeCount = nullptr;
    QpImageView* m_invalid = nullptr;
};
