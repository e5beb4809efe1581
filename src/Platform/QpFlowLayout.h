#pragma once
#include <QVector>
#include "QpCollectionViewLayout.h"
#include "QpEdgeInsets.h"

// Lines of items, as a phone's flow layout places them: items fill a line (a row when scrolling
// vertically, a column when scrolling horizontally) and wrap to the next; the items of a full line
// share its spare room between them (a lone item is centred) and are centred across the line. The
// last line, when it holds fewer items than fit, takes the first columns of a full line.
// Each section has an optional header and footer and insets. The geometry is a pure function of
// its input (compute), so it can be checked without a view.
class QpFlowLayout : public QpCollectionViewLayout {
public:
    enum class ScrollDirection { Vertical, Horizontal };

    struct SectionInput {
        QVector<QSizeF> itemSizes;
        QpEdgeInsets inset;
        qreal lineSpacing = 10;
        qreal interitemSpacing = 10;
        QSizeF headerSize;   // the height counts when scrolling vertically, the width horizontally
        QSizeF footerSize;
    };
    struct Input {
        QSizeF bounds;
        ScrollDirection direction = ScrollDirection::Vertical;
        QVector<SectionInput> sections;
    };
    struct Result {
        QVector<QVector<QRectF>> items;
        QVector<QRectF> headers;   // empty rectangles where a section has none
        QVector<QRectF> footers;
        QSizeF contentSize;
        QList<QpIndexPath> itemsInRect(const QRectF& rect) const;
    };
    static Result compute(const Input& input);

    ScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(ScrollDirection direction) { m_direction = direction; }
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF& size) { m_itemSize = size; }
    qreal minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(qreal spacing) { m_lineSpacing = spacing; }
    qreal minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(qreal spacing) { m_interitemSpacing = spacing; }
    QpEdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QpEdgeInsets& inset) { m_sectionInset = inset; }
    QSizeF headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(const QSizeF& size) { m_headerSize = size; }
    QSizeF footerReferenceSize() const { return m_footerSize; }
    void setFooterReferenceSize(const QSizeF& size) { m_footerSize = size; }

    // Input from the collection view, its data source and its delegate's flow-layout answers.
    Input currentInput() const;
    const Result& result() const { return m_result; }

    void prepareLayout() override;
    QSizeF collectionViewContentSize() const override { return m_result.contentSize; }
    QList<QpCollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) const override;
    QRectF frameForItemAtIndexPath(const QpIndexPath& indexPath) const override;
    QRectF frameForHeaderInSection(int section) const override;

private:
    ScrollDirection m_direction = ScrollDirection::Vertical;
    QSizeF m_itemSize = QSizeF(50, 50);
    qreal m_lineSpacing = 10;
    qreal m_interitemSpacing = 10;
    QpEdgeInsets m_sectionInset;
    QSizeF m_headerSize, m_footerSize;
    Result m_result;
};
