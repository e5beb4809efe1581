#pragma once
#include "QpCollectionViewCell.h"
#include "QpStoreRow.h"

// A store of the store list ("cellA", screen width × 80): picture, name, merchant label, address,
// distance ("0.00 km" when the store has none) and the quick-pay tag "闪".
class QpShopListCollectionViewCell : public QpCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("cellA");
    static constexpr int kHeight = 80;

    QpShopListCollectionViewCell();
    void configCell(const QpModelStoreItem& store);

    QpImageView* ibImage() const { return m_row.image; }
    QpLabel* ibTitle() const { return m_row.title; }
    QpLabel* ibDetail() const { return m_row.detail; }
    QpLabel* ibLocName() const { return m_row.address; }
    QpLabel* ibLocDistance() const { return m_row.distance; }
    QpTagLabel* ibTag() const { return m_row.tag; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpStoreRow m_row;
    QWidget* m_line = nullptr;
};
