/*
 * Implements the table row widget. A content widget fills the row minus an accessory strip, and
 * the built-in labels and image are created inside it on first request, each creation running a
 * fresh layout. layoutSubviews places a custom accessory view or reserves room for a painted one,
 * then positions the image and labels according to the style; resize events, and for two-column
 * styles layout requests reaching the content view, run it again. paintEvent draws the background,
 * a chevron or checkmark when no accessory view is set, and a bottom separator.
 */
#include "QpTableViewCell.h"
#include "QpSystemStyle.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpScreen.h"
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {
// Strip reserved for a painted accessory; paintEvent draws the chevron and checkmark about 19 to
// 20 px from the right edge, inside it.
constexpr int kAccessoryWidth = 33;
constexpr int kValueGap = 10;   // between the title and the value of a two-column row

// Width the label's text needs in its font, plus one pixel; 0 for a missing or empty label, so an
// absent column takes no room.
int naturalWidth(const QpLabel* label) {
    if (!label || label->text().isEmpty()) return 0;
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) + 1;
}
}  // namespace

QpTableViewCell::QpTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier), m_style(style) {
    m_content = new QWidget(this);
    m_content->setObjectName(u"qpCellContent"_s);
    // Only the two-column styles filter the content view, because their label widths depend on the
    // texts and must be recomputed when a layout request arrives.
    if (style == Style::Value1 || style == Style::Value2) m_content->installEventFilter(this);
}

bool QpTableViewCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_content && event->type() == QEvent::LayoutRequest) layoutSubviews();
    return QWidget::eventFilter(watched, event);
}

QpLabel* QpTableViewCell::textLabel() {
    if (!m_text) {
        m_text = new QpLabel(m_content);
        m_text->setFontSize(m_style == Style::Subtitle ? 16 : 16);
        m_text->setTextColor(QpSystemStyle::kText);
        m_text->show();
        layoutSubviews();
    }
    return m_text;
}

QpLabel* QpTableViewCell::detailTextLabel() {
    if (!m_detail) {
        m_detail = new QpLabel(m_content);
        m_detail->setFontSize(m_style == Style::Subtitle ? 12 : 16);
        m_detail->setTextColor(QpSystemStyle::kSecondaryText);
        // Value1 pushes the value against the right edge; Value2 leaves it left-aligned right
        // after the title.
        if (m_style == Style::Value1) m_detail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A value too long for its row keeps its start and its end (an account, a number, a date).
        if (m_style == Style::Value1 || m_style == Style::Value2) m_detail->setElideMode(Qt::ElideMiddle);
        m_detail->show();
        layoutSubviews();
    }
    return m_detail;
}

QpImageView* QpTableViewCell::imageView() {
    if (!m_image) {
        m_image = new QpImageView(m_content);
        m_image->setContentMode(QpImageView::ContentMode::AspectFit);
        m_image->show();
        layoutSubviews();
    }
    return m_image;
}

void QpTableViewCell::setAccessoryType(Accessory accessory) {
    m_accessory = accessory;
    layoutSubviews();
    update();
}

void QpTableViewCell::setAccessoryView(QWidget* view) {
    if (m_accessoryView == view) return;
    // The old view is deleted later, not now; the new one is parented to the cell, not the content
    // view, so it lies outside the content area.
    if (m_accessoryView) m_accessoryView->deleteLater();
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutSubviews();
}

void QpTableViewCell::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

void QpTableViewCell::setSelected(bool selected) {
    m_selected = selected;
    update();
}

void QpTableViewCell::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    update();
}

void QpTableViewCell::setSeparatorInset(const QpEdgeInsets& inset) {
    m_separatorInset = inset;
    update();
}

void QpTableViewCell::setShowsSeparator(bool shows) {
    m_showsSeparator = shows;
    update();
}

void QpTableViewCell::setSeparatorColor(const QColor& color) {
    m_separatorColor = color;
    update();
}

// Clears only selection and highlight; texts, image, accessory and background keep their last
// values, so whoever configures the dequeued cell sets them again.
void QpTableViewCell::prepareForReuse() {
    m_selected = false;
    m_highlighted = false;
    update();
}

void QpTableViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void QpTableViewCell::layoutSubviews() {
    int accessory = 0;
    if (m_accessoryView) {
        // A view not yet sized uses its size hint; it sits 15 px from the right edge, centred
        // vertically, and reserves its width plus that margin.
        const QSize s = m_accessoryView->size().isEmpty() ? m_accessoryView->sizeHint() : m_accessoryView->size();
        accessory = s.width() + 15;
        m_accessoryView->setGeometry(width() - 15 - s.width(), (height() - s.height()) / 2, s.width(), s.height());
    } else if (m_accessory != Accessory::None) {
        accessory = kAccessoryWidth;
    }
    m_content->setGeometry(0, 0, qMax(0, width() - accessory), height());
    const int w = m_content->width();
    const int h = height();
    int x = 15;
    // For example, a 44 px row with a 60 px image hint gives side 36 and puts the text at 15 + 36
    // + 15 = 66; an image view without an image collapses to zero width and text stays at 15.
    if (m_image && !m_image->image().isNull()) {
        const int side = qMin(h - 8, qMax(0, m_image->sizeHint().height()));
        m_image->setGeometry(15, (h - side) / 2, side, side);
        x = 15 + side + 15;
    } else if (m_image) {
        m_image->setGeometry(15, 0, 0, h);
    }
    // The 15 px right margin applies only when no accessory space is reserved.
    const int right = w - (accessory > 0 ? 0 : 15);
    switch (m_style) {
    case Style::Subtitle:
        // Title spans h/2-20 to h/2+2 and the detail h/2+2 to h/2+18, a stacked pair around the
        // middle.
        if (m_text) m_text->setGeometry(x, h / 2 - 20, right - x, 22);
        if (m_detail) m_detail->setGeometry(x, h / 2 + 2, right - x, 16);
        break;
    case Style::Value1:
    case Style::Value2: {
        // The title takes the width its text needs and the value the rest of the row; only when the
        // two do not fit side by side does the title give up room, down to half the row.
        const int available = qMax(0, right - x);
        const int titleNeed = naturalWidth(m_text);
        const int valueNeed = naturalWidth(m_detail);
        int titleWidth = qMin(titleNeed, available);
        // Example: available 200, title needs 150, value 80; 240 > 200, so the title gets min(150,
        // max(100, 110)) = 110 and the value 80. With a value needing 150 the title still keeps
        // 100 and the value gets 90, elided in the middle.
        if (titleNeed + kValueGap + valueNeed > available)
            titleWidth = qMin(titleNeed, qMax(available / 2, available - kValueGap - valueNeed));
        const int valueX = x + titleWidth + (titleWidth > 0 ? kValueGap : 0);
        if (m_text) m_text->setGeometry(x, 0, titleWidth, h);
        if (m_detail) m_detail->setGeometry(valueX, 0, qMax(0, right - valueX), h);
        break;
    }
    case Style::Default:
        if (m_text) m_text->setGeometry(x, 0, qMax(0, right - x), h);
        // Default style shows no detail: zero geometry hides it.
        if (m_detail) m_detail->setGeometry(x, 0, 0, 0);
        break;
    }
}

void QpTableViewCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor bg = m_background;
    // Selection colour replaces the background unless selection style is None; an invalid or fully
    // transparent colour skips the fill.
    if ((m_highlighted || m_selected) && m_selectionStyle != SelectionStyle::None) bg = QpSystemStyle::kSelectedCell;
    if (bg.isValid() && bg.alpha() > 0) p.fillRect(rect(), bg);
    p.setRenderHint(QPainter::Antialiasing);
    // A custom accessory view suppresses both painted accessories.
    if (!m_accessoryView && m_accessory == Accessory::DisclosureIndicator) {
        p.setPen(QPen(QpSystemStyle::kDisclosure, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal cx = width() - 19, cy = height() / 2.0;
        QPainterPath path;
        path.moveTo(cx - 3.5, cy - 6.5);
        path.lineTo(cx + 3, cy);
        path.lineTo(cx - 3.5, cy + 6.5);
        p.drawPath(path);
    } else if (!m_accessoryView && m_accessory == Accessory::Checkmark) {
        p.setPen(QPen(QpSystemStyle::kTint, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const qreal cx = width() - 20, cy = height() / 2.0;
        QPainterPath path;
        path.moveTo(cx - 6, cy);
        path.lineTo(cx - 2, cy + 4);
        path.lineTo(cx + 6, cy - 5);
        p.drawPath(path);
    }
    if (m_showsSeparator) {
        // At least one logical pixel thick, flush with the bottom edge, without antialiasing so it
        // stays sharp, spanning between the left and right insets.
        const qreal px = QpScreen::onePixel();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRectF(m_separatorInset.left, height() - qMax<qreal>(px, 1.0),
                          width() - m_separatorInset.left - m_separatorInset.right, qMax<qreal>(px, 1.0)),
                   m_separatorColor);
    }
}
