#pragma once
#include "QpTableViewCell.h"

class QpImageView;
class QpLabel;
class QpModelStoreItem;
class QpTagLabel;

// A store row of a table (80 high): picture, name, merchant label, address, distance ("0.00 km" when
// the store has none) and the quick-pay tag "闪".
class QpShopCell : public QpTableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QpShopCellidentifer");
    static constexpr int kHeight = 80;

    QpShopCell();
    void configCell(const QpModelStoreItem& store);

    QpLabel* ibTitle() const { return m_title; }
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
};
