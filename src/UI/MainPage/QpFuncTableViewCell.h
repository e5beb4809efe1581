#pragma once
#include "QpIndexPath.h"
#include "QpTableViewCell.h"

class QpCollectionViewDataSource;
class QpCollectionViewDelegate;
class QpFlowLayout;
class QpIndexedCollectionView;

// The home page's function-menu row: one horizontally scrolling collection view for the cell's
// lifetime, laid out again for the entry count each time the row is filled.
class QpFuncTableViewCell : public QpTableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QpFuncTableViewCellIdentifier");
    static inline const QString kItemIdentifier = QStringLiteral("CollectionViewCellIdentifier");
    static constexpr qreal kItemHeight = 79;

    QpFuncTableViewCell();
    QpIndexedCollectionView* collectionView() const { return m_collectionView; }
    // Item width for n entries on a row `width` wide: a quarter below 5 entries and at exactly 8
    // (two full lines of four), else width / 4.4 so the line shows it scrolls.
    static qreal itemWidth(int count, qreal width);
    void configCell(int count);
    void setCollectionViewDataSourceDelegate(QpCollectionViewDataSource* dataSource, QpCollectionViewDelegate* delegate,
                                             const QpIndexPath& indexPath);

private:
    QpIndexedCollectionView* m_collectionView = nullptr;
    QpFlowLayout* m_layout = nullptr;
    int m_count = 0;
};
