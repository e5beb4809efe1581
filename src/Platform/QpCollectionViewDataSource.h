#pragma once
#include <QString>
#include "QpIndexPath.h"

class QpCollectionView;
class QpCollectionViewCell;
class QWidget;

// Where a collection view gets its items. The item count and the cells are required.
class QpCollectionViewDataSource {
public:
    enum class SupplementaryKind { Header, Footer };
    virtual ~QpCollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(QpCollectionView* collectionView) { return 1; }
    virtual int numberOfItemsInSection(QpCollectionView* collectionView, int section) = 0;
    virtual QpCollectionViewCell* cellForItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) = 0;
    // A section header or footer (indexPath.row is 0); it belongs to the view while shown.
    virtual QWidget* viewForSupplementaryElement(QpCollectionView* collectionView, SupplementaryKind kind,
                                                 const QpIndexPath& indexPath) { return nullptr; }
};
