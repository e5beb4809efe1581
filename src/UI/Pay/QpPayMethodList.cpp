/*
 * Builds the payment-type list as a header label, a column of rows that grows with the types, and
 * a footer. adopt takes the first non-empty answer and preselects row 0; select and reload redraw
 * every row's mark, and reload reapplies the expanded state so the height follows the row count.
 * The chosen type feeds selectedHandsOff and paymentOnline, which a payment screen reads when it
 * pays.
 */
#include "QpPayMethodList.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpPayMethordTableViewCell.h"
#include "QpPayWire.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

const QString QpPayMethodList::kProviderName = u"支付宝"_s;

QpPayMethodList::QpPayMethodList(QWidget* parent) : QWidget(parent) {
    setObjectName(u"payMethordTable"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(QpPalette::kGapTiny);
    m_header = QpLabel::styled(this, u"header"_s, QpPalette::kFontBody, QpPalette::kTextGrey);
    m_header->setFixedHeight(QpPalette::kRowHeight);
    m_header->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
    column->addWidget(m_header);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(QpPalette::kGapTiny);
    column->addLayout(m_rows);
    m_footer = new QWidget(this);
    m_footer->setObjectName(u"footer"_s);
    m_footer->setFixedHeight(QpPalette::kRowHeight);
    column->addWidget(m_footer);
    column->addStretch();
}

bool QpPayMethodList::adopt(const QpModelList<QpModelPayTypeItem>& types) {
    // A list already held is kept, so a later answer cannot reset the chosen row; an empty answer
    // leaves the list empty with no row chosen.
    if (!m_payArray.isEmpty() || types.isEmpty()) return false;
    m_payArray = types;
    m_selectMethordIndex = 0;
    reload();
    return true;
}

void QpPayMethodList::select(qsizetype index) {
    if (index < 0 || index >= m_payArray.size()) return;
    m_selectMethordIndex = index;
    reload();
    Q_EMIT selectionChanged();
}

void QpPayMethodList::reload() {
    while (m_cells.size() > m_payArray.size()) delete m_cells.takeLast();
    while (m_cells.size() < m_payArray.size()) {
        auto* cell = new QpPayMethordTableViewCell(this);
        // The row's position is captured when it is made; since rows are only added and removed at
        // the end, it stays the index of the type it shows.
        const qsizetype index = m_cells.size();
        connect(cell, &QpPayMethordTableViewCell::tapped, this, [this, index] { select(index); });
        m_rows->addWidget(cell);
        m_cells.append(cell);
    }
    for (qsizetype i = 0; i < m_payArray.size(); ++i) {
        const QpModelPayTypeItem& item = m_payArray.at(i);
        const QString name = item.payName.toString();
        // The provider's row gets a bundled icon name, any other row its server address; the cell
        // tells them apart by "://".
        const QString icon = name == kProviderName ? u"ic_zfb"_s : item.payIconUrl.toString();
        m_cells.at(i)->setMethod(icon, name, i == m_selectMethordIndex);
    }
    // The row count may have changed, so the height is worked out again.
    setExpanded(m_expanded);
}

void QpPayMethodList::setExpanded(bool expanded) {
    m_expanded = expanded;
    // Example: three types give three row heights plus two for header and footer, five in all;
    // folded, the height is 0 and the list is hidden.
    setFixedHeight(expanded ? int(QpPalette::kRowHeight * m_payArray.size() + 2 * QpPalette::kRowHeight) : 0);
    setVisible(expanded);
}

const QpModelPayTypeItem* QpPayMethodList::selected() const {
    // Before adopt the index is -1, so this gives nullptr.
    if (m_selectMethordIndex < 0 || m_selectMethordIndex >= m_payArray.size()) return nullptr;
    return &m_payArray.at(m_selectMethordIndex);
}

bool QpPayMethodList::selectedHandsOff() const {
    const QpModelPayTypeItem* type = selected();
    return type && type->payName.toString() == kProviderName;
}

QJsonObject QpPayMethodList::paymentOnline() const {
    const QpModelPayTypeItem* type = selected();
    if (!type) return {{u"paymentTypeDicId"_s, 0}, {u"paymentOnline"_s, 0}};
    return {{u"paymentTypeDicId"_s, QpPayWireNumber(type->paymentTypeDicId)}, {u"paymentOnline"_s, QpPayWireNumber(type->payCode)}};
}
