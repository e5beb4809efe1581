/*
 * Draws one tab of a selector: a centred 14-point title, a red 4-high underline shown only for the
 * selected tab, a grey 1-wide separator on the right edge and a grey 1-high bottom line. The
 * selection is kept only as the underline's hidden state, which theOne reads back and setTheOne
 * writes together with the title colour.
 */
#include "QpTabViewSelectorCell.h"
#include "QpLabel.h"

namespace {
const QColor kTitle(56, 56, 56);
const QColor kAccent(228, 57, 48);
const QColor kLine(226, 226, 226);

// Auto-fill paints the strip with the palette's Window colour, so it needs no painting code of its
// own.
QWidget* bar(QWidget* parent, const QColor& color) {
    auto* view = new QWidget(parent);
    view->setAutoFillBackground(true);
    QPalette p = view->palette();
    p.setColor(QPalette::Window, color);
    view->setPalette(p);
    return view;
}
}  // namespace

QpTabViewSelectorCell::QpTabViewSelectorCell(QWidget* parent) : QpCollectionViewCell(parent) {
    setBackgroundColor(Qt::white);
    m_label = new QpLabel(contentView());
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFontSize(14);
    m_label->setTextColor(kTitle);
    m_underline = bar(contentView(), kAccent);
    m_underline->hide();
    m_separator = bar(contentView(), kLine);
    m_bottomLine = bar(contentView(), kLine);
}

QString QpTabViewSelectorCell::title() const { return m_label->text(); }

void QpTabViewSelectorCell::setTitle(const QString& title) { m_label->setText(title); }

// isHidden reports the explicit hide state, so the answer does not depend on whether the cell
// itself is shown.
bool QpTabViewSelectorCell::theOne() const { return !m_underline->isHidden(); }

void QpTabViewSelectorCell::setTheOne(bool theOne) {
    m_label->setTextColor(theOne ? kAccent : kTitle);
    m_underline->setHidden(!theOne);
}

void QpTabViewSelectorCell::resizeEvent(QResizeEvent* event) {
    QpCollectionViewCell::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_label->setGeometry(0, 0, w, h);
    m_underline->setGeometry(0, h - 4, w, 4);
    // The separator is inset 8 from the top and the bottom: a 44-high cell gives a 28-high line,
    // and a cell under 16 high gives none.
    m_separator->setGeometry(w - 1, 8, 1, qMax(0, h - 16));
    m_bottomLine->setGeometry(0, h - 1, w, 1);
    // The underline's bottom row overlaps the bottom line, so it is raised to show red at the very
    // bottom of the selected tab.
    m_underline->raise();
}
