/*
 * Shows one wheel of texts over the key window and reports the chosen row when the close button is
 * tapped. The single instance builds its view on first use, and builds it again only once the view
 * has been destroyed. showTitle stores the texts, ids and closure, makes the selector the wheel's
 * data source and delegate, and selects the start row. While the wheel turns, the selector only
 * records the row. actionClose detaches the wheel, takes the view off the window and then calls
 * the closure with that row.
 */
#include "QpPopOverSelector.h"
#include "QpButton.h"
#include "QpButtonBlock.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpPickerView.h"
#include "QpScreen.h"
#include "QpWindow.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QpPopOverSelector* QpPopOverSelector::instance() {
    // Created on first call and never deleted, so every caller shares the same stored texts, ids
    // and closure.
    static QpPopOverSelector* selector = new QpPopOverSelector;
    return selector;
}

QpPopOverSelector::QpPopOverSelector() { setObjectName(u"QpPopOverSelector"_s); }

// The dimmed layer over the window with the panel at its foot: a bar with the title and the
// close button, then the wheel.
void QpPopOverSelector::loadView() {
    auto* root = new QWidget;
    root->setObjectName(u"qpPopOverSelector"_s);
    QpPalette::fillBackground(root, QpPalette::kDim);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch above the panel pushes it to the bottom of the dimmed layer.
    column->addStretch(1);

    auto* panel = new QWidget(root);
    panel->setObjectName(u"qpSelectorPanel"_s);
    QpPalette::fillBackground(panel, QpPalette::kWhite);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);

    auto* bar = new QWidget(panel);
    bar->setObjectName(u"qpSelectorBar"_s);
    QpPalette::fillBackground(bar, QpPalette::kWhite);
    QpPalette::addHairlines(bar, false, true);
    bar->setFixedHeight(QpPalette::kBarHeight);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(15, 0, 5, 0);
    auto* label = new QpLabel(bar);
    label->setFontSize(QpPalette::kFontTitle, true);
    label->setTextColor(QpPalette::kTextDark);
    auto* close = new QpButton(u"完成"_s, bar);
    close->setObjectName(u"qpSelectorClose"_s);
    close->setFontSize(QpPalette::kFontTitle, true);
    close->setTitleColor(QpPalette::kAccent);
    close->setFixedSize(60, QpPalette::kBarHeight);
    barRow->addWidget(label, 1);
    barRow->addWidget(close);
    panelColumn->addWidget(bar);

    auto* picker = new QpPickerView(panel);
    picker->setFixedHeight(QpPickerView::kDefaultHeight);
    panelColumn->addWidget(picker);
    column->addWidget(panel);

    // The handler goes through instance() instead of capturing a pointer to the view, so it
    // reaches the selector's current state.
    handleControlEvent(close, QpControlEvent::TouchUpInside, [] { QpPopOverSelector::instance()->actionClose(); });
    m_ibSelector = root;
    m_ibLabel = label;
    m_ibPickerView = picker;
    m_closeButton = close;
}

// A view that was closed is still held but has no parent, so it counts as not shown.
bool QpPopOverSelector::isShown() const { return m_ibSelector && m_ibSelector->parentWidget() && m_ibSelector->isVisible(); }

void QpPopOverSelector::showTitle(const QString& title, bool showCloseButton, int indexs,
                                  const QStringList& contentVals, const QVariantList& contentIds, Complete complete) {
    Q_UNUSED(showCloseButton);
    // The view goes with the window it was shown on; a new one is made when it is gone.
    if (!m_ibSelector) loadView();
    // Both start at the given row, so closing without turning the wheel reports changed as false.
    m_indexs = indexs;
    m_selectedIndexs = indexs;
    m_contentVals = contentVals;
    m_contentIds = contentIds;
    m_actionSelect = std::move(complete);
    m_ibLabel->setText(title);
    m_ibPickerView->setDataSource(this);
    m_ibPickerView->setDelegate(this);
    // The row is selected only after the data source is set, so the wheel already knows how many
    // rows there are.
    m_ibPickerView->selectRow(indexs, 0, false);
    // The layer takes the whole screen so the dimmed area covers everything behind the panel.
    m_ibSelector->setGeometry(QpScreen::bounds());
    if (QpWindow* window = QpWindow::keyWindow()) window->addOverlay(m_ibSelector);
    else m_ibSelector->show();
}

void QpPopOverSelector::actionClose() {
    if (m_ibLabel) m_ibLabel->setText(QString());
    if (m_ibPickerView) {
        // The wheel is detached first, so it makes no further calls into the selector while the
        // view is hidden.
        m_ibPickerView->setDataSource(nullptr);
        m_ibPickerView->setDelegate(nullptr);
    }
    if (m_ibSelector) {
        m_ibSelector->hide();
        // The view is unparented rather than deleted, so the next showTitle reuses it.
        m_ibSelector->setParent(nullptr);
    }
    // There is no report when no closure is set or the recorded row is outside the texts, for
    // example when the list is empty.
    if (!m_actionSelect || m_selectedIndexs < 0 || m_selectedIndexs >= m_contentVals.size()) return;
    const int row = m_selectedIndexs;
    // A row with no matching id reports a null QVariant. For example, with three texts and two
    // ids, row 2 gets null.
    const QVariant identifier = row < m_contentIds.size() ? m_contentIds.at(row) : QVariant();
    // Copied: the closure may show the selector again.
    const Complete complete = m_actionSelect;
    complete(row != m_indexs, row, m_contentVals.at(row), identifier);
}

// There is a single wheel, so the component is ignored.
int QpPopOverSelector::numberOfRowsInComponent(QpPickerView*, int) { return int(m_contentVals.size()); }

// A row outside the texts gives an empty title instead of failing.
QString QpPopOverSelector::titleForRow(QpPickerView*, int row, int) { return m_contentVals.value(row); }

// Nothing is reported here; the closure runs only when the selector closes.
void QpPopOverSelector::didSelectRow(QpPickerView*, int row, int) { m_selectedIndexs = row; }
