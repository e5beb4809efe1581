/*
 * Draws one store row on white with a hairline along the bottom. QpStoreRow builds, fills and lays
 * out the content, and resizeEvent then places the line.
 */
#include "QpShopListCollectionViewCell.h"
#include "QpLabel.h"
#include "QpPalette.h"

QpShopListCollectionViewCell::QpShopListCollectionViewCell() {
    QpPalette::fillBackground(this, QpPalette::kWhite);
    m_row.build(contentView());
    m_line = new QWidget(contentView());
    QpPalette::fillBackground(m_line, QpPalette::kHairline);
}

void QpShopListCollectionViewCell::configCell(const QpModelStoreItem& store) { m_row.fill(store); }

void QpShopListCollectionViewCell::resizeEvent(QResizeEvent* event) {
    QpCollectionViewCell::resizeEvent(event);
    const int w = width();
    contentView()->setGeometry(rect());
    m_row.layout(w, kHeight);
    // The line starts at the title's x, not at the cell's left edge, and runs to the right edge.
    const int lineX = m_row.title->x();
    m_line->setGeometry(lineX, kHeight - 1, w - lineX, 1);
}
