#pragma once
#include <QList>
#include <QRectF>
#include <QSizeF>
#include "QpIndexPath.h"

class QpCollectionView;

// Where one element of a collection view goes.
struct QpCollectionViewLayoutAttributes {
    enum class Kind { Cell, Header, Footer };
    Kind kind = Kind::Cell;
    QpIndexPath indexPath;   // sections' headers and footers use row 0
    QRectF frame;
};

// Places the items of a collection view. The view calls prepareLayout() when its data or size
// changes and then asks for the content size and the elements in a rectangle.
class QpCollectionViewLayout {
public:
    virtual ~QpCollectionViewLayout() = default;
    QpCollectionView* collectionView() const { return m_collectionView; }
    virtual void prepareLayout() {}
    virtual QSizeF collectionViewContentSize() const = 0;
    virtual QList<QpCollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) const = 0;
    virtual QRectF frameForItemAtIndexPath(const QpIndexPath& indexPath) const = 0;
    virtual QRectF frameForHeaderInSection(int section) const { return {}; }

private:
    friend class QpCollectionView;
    QpCollectionView* m_collectionView = nullptr;
};
