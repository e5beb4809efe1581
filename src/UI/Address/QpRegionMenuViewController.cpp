/*
 * Holds three region columns and their selected rows for a drop-down menu. It answers the menu's
 * data source calls from m_columns and pushes m_rows to the menu in setTitleChoose. The static
 * helpers read ids as whole numbers and look them up in the region database.
 */
#include "QpRegionMenuViewController.h"
#include "QpPersistence.h"
#include <cmath>

std::optional<qint64> QpRegionMenuViewController::regionNumber(const QString& text) {
    const QString t = text.trimmed();
    // Only digits are accepted, at most 18 of them, so the value fits in qint64. " 42 " gives 42,
    // while "-3" and "2.5" give nothing.
    if (t.isEmpty() || t.size() > 18) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toLongLong();
}

std::optional<qint64> QpRegionMenuViewController::regionNumber(const QpValue& value) {
    if (value.json().isDouble()) {
        const double d = value.json().toDouble();
        // A JSON number must be finite, non-negative and whole, up to 1e18: 3.0 gives 3, and 2.5
        // gives nothing.
        if (!std::isfinite(d) || d < 0 || d != std::floor(d) || d > 1e18) return std::nullopt;
        return qint64(d);
    }
    if (value.isText()) return regionNumber(value.toString());
    return std::nullopt;
}

QpModelRef<QpModelRegion> QpRegionMenuViewController::regionWithId(std::optional<qint64> id) {
    if (!id) return {};
    const RegionList found = QpPersistence::instance()->region(*id);
    // When the database returns several rows, the first one is used.
    return found.isEmpty() ? QpModelRef<QpModelRegion>() : found.first();
}

QpModelRef<QpModelRegion> QpRegionMenuViewController::namedRegion(const QString& name, std::optional<qint64> id) {
    QpModelRegion region;
    region.regionName = QpText(name);
    // Without an id the region has no regionId, which is how the city chooser tells its
    // placeholder rows apart.
    if (id) region.regionId = QpNumber(*id);
    return QpModelRef<QpModelRegion>(region);
}

int QpRegionMenuViewController::numberOfRowsInColumn(QpDropDownMenu*, int column) {
    return column >= 0 && column < 3 ? int(m_columns[column].size()) : 0;
}

QString QpRegionMenuViewController::titleForRowAtIndexPath(QpDropDownMenu*, int column, int row) {
    if (column < 0 || column >= 3 || row < 0 || row >= m_columns[column].size()) return {};
    return m_columns[column].at(row)->regionName.toString();
}

void QpRegionMenuViewController::createMenu(QWidget* host) {
    // A null host puts the menu on this screen itself.
    m_menu = new QpDropDownMenu(QPoint(0, 0), host ? host : this);
    m_menu->setRootView(this);
    m_menu->setDelegate(this);
    m_menu->setDataSource(this);
    m_menu->show();
    setTitleChoose();
}

void QpRegionMenuViewController::setTitleChoose() {
    if (!m_menu) return;
    for (int c = 0; c < 3; ++c) m_menu->selectDefaultIndexPath(c, m_rows[c]);
}

void QpRegionMenuViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // The menu spans its parent's width, which is the host band's width rather than this screen's
    // when a host was given.
    if (m_menu) m_menu->resize(m_menu->parentWidget()->width(), QpDropDownMenu::kHeight);
}
