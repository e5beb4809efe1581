/*
 * A table cell that builds a QpStoreRow in its content view, fills it for each store and lays it
 * out again on every resize.
 */
#include "QpShopCell.h"

QpShopCell::QpShopCell() : QpTableViewCell(Style::Default, kIdentifier) { m_row.build(contentView()); }

void QpShopCell::configCell(const QpModelStoreItem& store) { m_row.fill(store); }

void QpShopCell::resizeEvent(QResizeEvent* event) {
    QpTableViewCell::resizeEvent(event);
    m_row.layout(contentView()->width(), kHeight);
}
