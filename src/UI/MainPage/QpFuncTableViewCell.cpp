/*
 * Builds the function-menu row: a horizontal flow layout with no spacing or insets, driving an
 * indexed collection view that a vertical layout keeps stretched over the cell. configCell sizes
 * items for the entry count, and setCollectionViewDataSourceDelegate binds the owner's data source
 * and delegate, then reloads.
 */
#include "QpFuncTableViewCell.h"
#include "QpCollectionViewCell.h"
#include "QpFlowLayout.h"
#include "QpIndexedCollectionView.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QpFuncTableViewCell::QpFuncTableViewCell() : QpTableViewCell(Style::Default, kIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    m_layout = new QpFlowLayout;
    m_layout->setScrollDirection(QpFlowLayout::ScrollDirection::Horizontal);
    m_layout->setSectionInset({0, 0, 0, 0});
    m_layout->setMinimumLineSpacing(0);
    m_layout->setMinimumInteritemSpacing(0);
    m_collectionView = new QpIndexedCollectionView(m_layout, contentView());
    m_collectionView->setObjectName(u"qpHomeMenu"_s);
    QpPalette::fillBackground(m_collectionView, QpPalette::kWhite);
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    // Items are created on demand by the registered factory.
    m_collectionView->registerCell(kItemIdentifier, [] { return new QpCollectionViewCell; });
    // The collection view fills the content view whenever that changes size.
    auto* layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_collectionView);
}

qreal QpFuncTableViewCell::itemWidth(int count, qreal width) {
    return (count < 5 || count == 8) ? width / 4 : width / 4.4;
}

void QpFuncTableViewCell::configCell(int count) {
    m_count = count;
    // Uses the screen width rather than the cell's. Example at 375: 4 or 8 entries give 93.75, and
    // 6 entries give about 85.2.
    m_layout->setItemSize(QSizeF(itemWidth(count, QpScreen::width()), kItemHeight));
    // Without invalidating, the layout would keep the previous item size.
    m_collectionView->invalidateLayout();
}

void QpFuncTableViewCell::setCollectionViewDataSourceDelegate(QpCollectionViewDataSource* dataSource, QpCollectionViewDelegate* delegate,
                                                              const QpIndexPath& indexPath) {
    m_collectionView->setDataSource(dataSource);
    m_collectionView->setDelegate(delegate);
    // The index path is set before reloadData so the data source can already tell which row's view
    // is asking.
    m_collectionView->setIndexPath(indexPath);
    m_collectionView->reloadData();
}

