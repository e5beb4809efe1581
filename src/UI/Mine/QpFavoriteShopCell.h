#pragma once
#include "QpStoreRow.h"
#include "QpTableViewCell.h"

class QpImageView;
class QpModelStoreItem;

// A favourite store: the shared store row, and the stamp when the store is no longer available. One
// panel, which the swipe action slides.
class QpFavoriteShopCell : public QpTableViewCell {
    Q_OBJECT
public:
    static constexpr int kHeight = 80;
    static inline const QString kIdentifier = QStringLiteral("shop");

    QpFavoriteShopCell();
    void configCell(const QpModelStoreItem& store);

    const QpStoreRow& row() const { return m_row; }
    QpImageView* ibInvalid() const { return m_invalid; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_panel = nullptr;
    QpStoreRow m_row;
    QpImageView* m_invalid = nullptr;
};
