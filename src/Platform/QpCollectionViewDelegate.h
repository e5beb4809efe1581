/*
 * Declares the collection view's optional callbacks: selection and display notices, plus per-item
 * and per-section size, inset and spacing questions for the layout. Every default does nothing or
 * returns an empty optional, so subclasses override only what they need.
 */
#pragma once
#include <QSizeF>
#include <optional>
#include "QpEdgeInsets.h"
#include "QpIndexPath.h"
#include "QpScrollViewDelegate.h"

class QpCollectionView;
class QpCollectionViewCell;
class QpCollectionViewLayout;

// What a collection view tells its delegate, and the flow layout's per-section questions (an
// empty answer keeps the layout's own value). Every operation is optional.
class QpCollectionViewDelegate : public QpScrollViewDelegate {
public:
    // Called by a tap after the item is selected and before the itemSelected signal.
    virtual void didSelectItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) {}
    // Called each time a cell newly appears, after its frame and selection are set and before it
    // is shown; the delegate may change or delete the cell.
    virtual void willDisplayCell(QpCollectionView* collectionView, QpCollectionViewCell* cell, const QpIndexPath& indexPath) {}

    virtual std::optional<QSizeF> sizeForItemAtIndexPath(QpCollectionView* cv, const QpCollectionViewLayout* layout,
                                                         const QpIndexPath& indexPath) { return std::nullopt; }
    virtual std::optional<QpEdgeInsets> insetForSectionAtIndex(QpCollectionView* cv, const QpCollectionViewLayout* layout,
                                                               int section) { return std::nullopt; }
    virtual std::optional<qreal> minimumLineSpacingForSectionAtIndex(QpCollectionView* cv,
                                                                     const QpCollectionViewLayout* layout, int section) {
        return std::nullopt;
    }
    virtual std::optional<qreal> minimumInteritemSpacingForSectionAtIndex(QpCollectionView* cv,
                                                                          const QpCollectionViewLayout* layout,
                                                                          int section) {
        return std::nullopt;
    }
    virtual std::optional<QSizeF> referenceSizeForHeaderInSection(QpCollectionView* cv, const QpCollectionViewLayout* layout,
                                                                  int section) { return std::nullopt; }
    virtual std::optional<QSizeF> referenceSizeForFooterInSection(QpCollectionView* cv, const QpCollectionViewLayout* layout,
                                                                  int section) { return std::nullopt; }
};
