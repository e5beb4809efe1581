#pragma once
#include "QpCollectionViewCell.h"

class QpImageView;
class QpLabel;
class QpModelStoreItem;
class QpTagLabel;

// A store of the store list ("cellA", screen width × 80): picture, name, merchant label, address,
// distance ("0.00 km" when the store has none) and the quick-pay tag "闪".
class QpShopListCollectionViewCell : public QpCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("cellA");
    static constexpr int kHeight = 80;

    QpShopListCollectionViewCell();
    void configCell(const QpModelStoreItem& store);
    static QString distanceText(const QpModelStoreItem& store);

    QpImageView* ibImage() const { return m_image; }
    QpLabel* ibTitle() const { return m_title; }
    QpLabel* ibDetail() const { return m_detail; }
    QpLabel* ibLocName() const { return m_address; }
    QpLabel* ibLocDistance() const { return m_distance; }
    QpTagLabel* ibTag() const { return m_tag; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpImageView* m_image = nullptr;
    QpLabel* m_title = nullptr;
    QpLabel* m_detail = nullptr;
    QpLabel* m_address = nullptr;
    QpLabel* m_distance = nullptr;
    QpTagLabel* m_tag = nullptr;
    QWidget* m_line = nullptr;
};
