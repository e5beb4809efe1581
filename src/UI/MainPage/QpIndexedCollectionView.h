#pragma once
#include "QpCollectionView.h"
#include "QpIndexPath.h"

// A collection view inside a table row that knows the index path of that row, so the row's data
// source can tell its collection views apart and keep each one's scroll position.
class QpIndexedCollectionView : public QpCollectionView {
    Q_OBJECT
public:
    using QpCollectionView::QpCollectionView;
    QpIndexPath indexPath() const { return m_indexPath; }
    void setIndexPath(const QpIndexPath& indexPath) { m_indexPath = indexPath; }

private:
    QpIndexPath m_indexPath;
};
