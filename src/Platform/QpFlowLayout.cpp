/*
 * Flow layout for QpCollectionView. currentInput() collects the sizes, insets and spacings of each
 * section from the delegate, falling back to the layout's own defaults; compute() is a pure
 * function that breaks items into lines; prepareLayout() stores the result in m_result, which
 * every query then reads. Horizontal scrolling reuses the vertical code by swapping axes on the
 * way in and again on the way out.
 */
#include "QpFlowLayout.h"
#include "QpCollectionView.h"

namespace {
QSizeF swapped(const QSizeF& s) { return QSizeF(s.height(), s.width()); }
// A null rectangle stays null, so a missing header or footer is still empty after the swap.
QRectF swapped(const QRectF& r) { return r.isNull() ? r : QRectF(r.y(), r.x(), r.height(), r.width()); }
}

QpFlowLayout::Result QpFlowLayout::compute(const Input& in) {
    // Horizontal scrolling is vertical scrolling with the axes swapped.
    const bool horizontal = in.direction == ScrollDirection::Horizontal;
    const QSizeF bounds = horizontal ? swapped(in.bounds) : in.bounds;
    Result out;
    qreal y = 0;
    for (const SectionInput& sec0 : in.sections) {
        SectionInput sec = sec0;
        if (horizontal) {
            for (QSizeF& s : sec.itemSizes) s = swapped(s);
            // The arguments are in (top, left, bottom, right) order, so passing left, top, right,
            // bottom swaps the axes.
            sec.inset = QpEdgeInsets(sec0.inset.left, sec0.inset.top, sec0.inset.right, sec0.inset.bottom);
            sec.headerSize = swapped(sec0.headerSize);
            sec.footerSize = swapped(sec0.footerSize);
        }
        QVector<QRectF> frames(sec.itemSizes.size());
        const qreal headerH = qMax<qreal>(0, sec.headerSize.height());
        // A section without a header still appends a null rectangle, which keeps headers indexed
        // by section.
        out.headers.append(headerH > 0 ? QRectF(0, y, bounds.width(), headerH) : QRectF());
        y += headerH + sec.inset.top;
        const qreal avail = bounds.width() - sec.inset.left - sec.inset.right;
        int i = 0;
        bool firstLine = true;
        while (i < sec.itemSizes.size()) {
            // Fill one line.
            int end = i;
            qreal used = 0;
            // The first item of a line is always placed, even when it is wider than avail, so the
            // loop always advances. With avail 100, spacing 5 and widths of 30, three items reach
            // 100 and fit (0.001 absorbs rounding), while a fourth would reach 135.
            while (end < sec.itemSizes.size()) {
                const qreal w = sec.itemSizes.at(end).width();
                const qreal next = used + (end > i ? sec.interitemSpacing : 0) + w;
                if (end > i && next > avail + 0.001) break;
                used = next;
                ++end;
            }
            const int n = end - i;
            qreal lineH = 0, widths = 0, widest = 0;
            for (int k = i; k < end; ++k) {
                lineH = qMax(lineH, sec.itemSizes.at(k).height());
                widths += sec.itemSizes.at(k).width();
                widest = qMax(widest, sec.itemSizes.at(k).width());
            }
            if (!firstLine) y += sec.lineSpacing;
            firstLine = false;
            // The columns a full line of such items has. A line that ends because the items ran out and
            // holds fewer takes the first columns, where the full lines above put their items; spread out,
            // two items would sit at the far edges and look like a line with a hole.
            const qreal pitch = widest + sec.interitemSpacing;
            // Columns are counted only for the last line; every other line uses n and goes to the
            // spreading branch. With avail 100, spacing 5 and widest 30: pitch 35, and 105.001 /
            // 35 gives 3 columns.
            const int columns = end == sec.itemSizes.size() && pitch > 0
                ? qMax(1, int((avail + sec.interitemSpacing + 0.001) / pitch)) : n;
            qreal x = sec.inset.left;
            if (n < columns) {
                // Here columns is greater than n, so it is at least 2 and the division is safe.
                // For the example above, slot = 30 + (100 - 90) / 2 = 35, so two items sit at left
                // and left + 35. A lone item on such a last line also sits at the left rather than
                // in the centre.
                const qreal slot = widest + (avail - columns * widest) / (columns - 1);
                for (int k = i; k < end; ++k, x += slot) {
                    const QSizeF s = sec.itemSizes.at(k);
                    // Each item is centred vertically within the tallest item of its line.
                    frames[k] = QRectF(x, y + (lineH - s.height()) / 2, s.width(), s.height());
                }
            } else {
                qreal gap = 0;
                // A lone item that fills its line by itself is centred; several items get equal
                // gaps, so the line spans exactly avail. Widths 30, 30 and 30 in 100 give a gap of
                // 5 and x = 0, 35, 70 past the left inset.
                if (n == 1) x += qMax<qreal>(0, (avail - widths) / 2);
                else gap = (avail - widths) / (n - 1);
                for (int k = i; k < end; ++k) {
                    const QSizeF s = sec.itemSizes.at(k);
                    frames[k] = QRectF(x, y + (lineH - s.height()) / 2, s.width(), s.height());
                    x += s.width() + gap;
                }
            }
            y += lineH;
            i = end;
        }
        y += sec.inset.bottom;
        const qreal footerH = qMax<qreal>(0, sec.footerSize.height());
        out.footers.append(footerH > 0 ? QRectF(0, y, bounds.width(), footerH) : QRectF());
        y += footerH;
        out.items.append(frames);
    }
    // The content is as wide as the bounds, and its height is the running y after every section
    // and footer.
    out.contentSize = QSizeF(bounds.width(), y);
    if (horizontal) {
        out.contentSize = swapped(out.contentSize);
        for (auto& sec : out.items)
            for (QRectF& r : sec) r = swapped(r);
        for (QRectF& r : out.headers) r = swapped(r);
        for (QRectF& r : out.footers) r = swapped(r);
    }
    return out;
}

// Scans every frame linearly, with no ordering assumed.
QList<QpIndexPath> QpFlowLayout::Result::itemsInRect(const QRectF& rect) const {
    QList<QpIndexPath> out;
    for (int s = 0; s < items.size(); ++s)
        for (int i = 0; i < items.at(s).size(); ++i)
            if (items.at(s).at(i).intersects(rect)) out.append(QpIndexPath(s, i));
    return out;
}

QpFlowLayout::Input QpFlowLayout::currentInput() const {
    Input in;
    in.direction = m_direction;
    QpCollectionView* cv = collectionView();
    if (!cv) return in;
    in.bounds = QSizeF(cv->size());
    QpCollectionViewDataSource* ds = cv->dataSource();
    QpCollectionViewDelegate* d = cv->delegate();
    // A negative section or item count from the data source is treated as zero.
    const int sections = ds ? qMax(0, ds->numberOfSectionsInCollectionView(cv)) : 0;
    for (int s = 0; s < sections; ++s) {
        SectionInput sec;
        const int items = qMax(0, ds->numberOfItemsInSection(cv, s));
        sec.itemSizes.reserve(items);
        for (int i = 0; i < items; ++i) {
            // A delegate answer of nullopt, or no delegate at all, falls back to the layout's own
            // value.
            const auto size = d ? d->sizeForItemAtIndexPath(cv, this, QpIndexPath(s, i)) : std::nullopt;
            sec.itemSizes.append(size.value_or(m_itemSize));
        }
        sec.inset = (d ? d->insetForSectionAtIndex(cv, this, s) : std::nullopt).value_or(m_sectionInset);
        sec.lineSpacing = (d ? d->minimumLineSpacingForSectionAtIndex(cv, this, s) : std::nullopt).value_or(m_lineSpacing);
        sec.interitemSpacing =
            (d ? d->minimumInteritemSpacingForSectionAtIndex(cv, this, s) : std::nullopt).value_or(m_interitemSpacing);
        sec.headerSize = (d ? d->referenceSizeForHeaderInSection(cv, this, s) : std::nullopt).value_or(m_headerSize);
        sec.footerSize = (d ? d->referenceSizeForFooterInSection(cv, this, s) : std::nullopt).value_or(m_footerSize);
        in.sections.append(sec);
    }
    return in;
}

void QpFlowLayout::prepareLayout() { m_result = compute(currentInput()); }

QList<QpCollectionViewLayoutAttributes> QpFlowLayout::layoutAttributesForElementsInRect(const QRectF& rect) const {
    QList<QpCollectionViewLayoutAttributes> out;
    using Kind = QpCollectionViewLayoutAttributes::Kind;
    for (int s = 0; s < m_result.items.size(); ++s) {
        const QRectF h = m_result.headers.value(s);
        // Headers and footers are reported with row 0; empty ones, including the null rectangles
        // of missing ones, are skipped.
        if (!h.isEmpty() && h.intersects(rect)) out.append({Kind::Header, QpIndexPath(s, 0), h});
        const auto& items = m_result.items.at(s);
        for (int i = 0; i < items.size(); ++i)
            if (items.at(i).intersects(rect)) out.append({Kind::Cell, QpIndexPath(s, i), items.at(i)});
        const QRectF f = m_result.footers.value(s);
        if (!f.isEmpty() && f.intersects(rect)) out.append({Kind::Footer, QpIndexPath(s, 0), f});
    }
    return out;
}

QRectF QpFlowLayout::frameForItemAtIndexPath(const QpIndexPath& ip) const {
    // An out-of-range section or row gives an empty rectangle, since value() returns a default.
    if (ip.section < 0 || ip.section >= m_result.items.size()) return {};
    return m_result.items.at(ip.section).value(ip.row);
}

QRectF QpFlowLayout::frameForHeaderInSection(int section) const { return m_result.headers.value(section); }
