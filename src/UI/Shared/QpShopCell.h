#pragma once
#include "QpStoreRow.h"
#include "QpTableViewCell.h"

// A store row of a table (80 high): the shared store row content.
class QpShopCell : public QpTableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QpShopCellidentifer");
    static constexpr int kHeight = 80;

    QpShopCell();
    void configCell(const QpModelStoreItem& store);

    QpLabel* ibTitle() const { return m_row.title; }
    QpLabel* ibLocDistance() const { return m_row.distance; }
    QpTagLabel* ibTag() const { return m_row.tag; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpStoreRow m_row;
};
