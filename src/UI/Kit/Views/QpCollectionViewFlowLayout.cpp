/*
 * With a fixed height and a view, reports the view's width by that height; otherwise the flow
 * layout's own size.
 */
#include "QpCollectionViewFlowLayout.h"
#include "QpCollectionView.h"

QSizeF QpCollectionViewFlowLayout::collectionViewContentSize() const {
    if (m_lastrectheight == 0 || !collectionView()) return QpFlowLayout::collectionViewContentSize();
    return QSizeF(collectionView()->width(), m_lastrectheight);
}
