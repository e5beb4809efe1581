/*
 * Draws the bar above a navigation stack as three host widgets in one row: left items or the back
 * button, a centred title label or title view, and right items. showItem attaches a navigation
 * item and rebuilds whenever the item emits changed; rebuild empties the side layouts and
 * reparents the item's widgets into the hosts. The back button and title label are made once and
 * reused. Colours are stored and applied to the label and arrow image, and paintEvent fills the
 * tint scaled by the bar alpha.
 */
#include "QpNavigationBar.h"
#include "QpButton.h"
#include "QpSystemStyle.h"
#include "QpViewController.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {
constexpr int kSideMinimumWidth = 70;   // the room each side keeps for its items
}

QpNavigationBar::QpNavigationBar(QWidget* parent) : QWidget(parent) {
    // 20 + 44 = 64 pixels: the status strip plus the row that holds the items.
    setFixedHeight(kStatusBarHeight + kBarHeight);
    auto* outer = new QHBoxLayout(this);
    // The top margin keeps every item below the status strip.
    outer->setContentsMargins(8, kStatusBarHeight, 8, 0);
    outer->setSpacing(0);
    auto* leftHost = new QWidget(this);
    m_left = new QHBoxLayout(leftHost);
    m_left->setContentsMargins(0, 0, 0, 0);
    m_left->setSpacing(4);
    auto* rightHost = new QWidget(this);
    m_right = new QHBoxLayout(rightHost);
    m_right->setContentsMargins(0, 0, 0, 0);
    m_right->setSpacing(4);
    auto* centerHost = new QWidget(this);
    m_center = new QHBoxLayout(centerHost);
    m_center->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(centerHost);
    m_title->setObjectName(u"qpNavigationTitle"_s);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setTextFormat(Qt::PlainText);
    QFont f = m_title->font();
    f.setPixelSize(int(QpSystemStyle::kFontTitle));
    f.setBold(true);
    m_title->setFont(f);
    m_center->addWidget(m_title);
    // Both sides keep the same minimum width, so the label between them stays centred even when
    // only one side has items.
    leftHost->setMinimumWidth(kSideMinimumWidth);
    rightHost->setMinimumWidth(kSideMinimumWidth);
    outer->addWidget(leftHost, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Only the centre stretches, taking whatever width the sides leave.
    outer->addWidget(centerHost, 1);
    outer->addWidget(rightHost, 0, Qt::AlignRight | Qt::AlignVCenter);
    // Until the first rebuild this stretch is the right layout's only content; rebuild recreates
    // it after emptying the layout.
    m_right->addStretch(1);

    m_back = new QpButton(this);
    m_back->setObjectName(u"qpBackButton"_s);
    m_back->setFocusPolicy(Qt::NoFocus);   // bar buttons answer taps only, as on the phone
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setFixedSize(kBackButtonWidth, kBarHeight);
    // Shown only when rebuild places it in the left layout.
    m_back->hide();
    connect(m_back, &QAbstractButton::clicked, this, &QpNavigationBar::backRequested);
    // setTitleColor also calls setTintColor, so the back button gets its arrow image here.
    setTitleColor(m_titleColor);
}

void QpNavigationBar::showItem(QpNavigationItem* item, bool showBackButton) {
    // Disconnecting the old item stops its changed signal from rebuilding the bar for an item no
    // longer shown.
    if (m_item) disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    m_showBack = showBackButton;
    if (item) connect(item, &QpNavigationItem::changed, this, &QpNavigationBar::rebuild);
    rebuild();
}

// Every layout entry is removed and its wrapper deleted; widgets are only hidden, never deleted,
// and a widget equal to keep is left visible.
static void detach(QHBoxLayout* layout, QWidget* keep) {
    while (layout->count() > 0) {
        QLayoutItem* it = layout->takeAt(0);
        if (QWidget* w = it->widget(); w && w != keep) w->hide();
        delete it;
    }
}

void QpNavigationBar::rebuild() {
    detach(m_left, nullptr);
    detach(m_right, nullptr);
    m_back->hide();
    // The title view is taken out of the centre and hidden but left to whoever owns it.
    if (m_titleView) {
        m_center->removeWidget(m_titleView);
        m_titleView->hide();
        m_titleView = nullptr;
    }
    // Without an item the bar is empty except for the right stretch, matching the constructor's
    // state.
    if (!m_item) {
        m_title->clear();
        m_right->addStretch(1);
        return;
    }
    const QList<QWidget*> left = m_item->leftBarButtonItems();
    // Left items take precedence over the back button, which appears only when the caller asked
    // for it and the item does not hide it.
    if (!left.isEmpty()) {
        for (QWidget* w : left) {
            w->setParent(m_left->parentWidget());
            m_left->addWidget(w);
            w->show();
        }
    } else if (m_showBack && !m_item->hidesBackButton()) {
        m_left->addWidget(m_back);
        m_back->show();
    }
    // The left stretch after the left items pushes them to the left edge; the right stretch before
    // the right items pushes them to the right edge.
    m_left->addStretch(1);
    m_right->addStretch(1);
    for (QWidget* w : m_item->rightBarButtonItems()) {
        w->setParent(m_right->parentWidget());
        m_right->addWidget(w);
        w->show();
    }
    // A title view replaces the text label rather than sitting beside it.
    if (QWidget* tv = m_item->titleView()) {
        m_title->hide();
        tv->setParent(m_center->parentWidget());
        m_center->addWidget(tv);
        tv->show();
        m_titleView = tv;
    } else {
        m_title->setText(m_item->title());
        m_title->show();
    }
    // A title view (a search bar) with no items beside it uses the bar's whole width; a title text
    // keeps room on both sides so it stays centred.
    const bool leftEmpty = left.isEmpty() && !(m_showBack && !m_item->hidesBackButton());
    // A search bar with no back button, no left items and no right items gets minimum widths of 0
    // on both sides; any item on either side restores 70 on both.
    const bool wide = m_titleView && leftEmpty && m_item->rightBarButtonItems().isEmpty();
    m_left->parentWidget()->setMinimumWidth(wide ? 0 : kSideMinimumWidth);
    m_right->parentWidget()->setMinimumWidth(wide ? 0 : kSideMinimumWidth);
}

// Empty when a title view has replaced the label, otherwise the label's text.
QString QpNavigationBar::titleText() const { return m_title->isVisible() || !m_titleView ? m_title->text() : QString(); }

void QpNavigationBar::setBarTintColor(const QColor& color) { m_barTint = color; update(); }

void QpNavigationBar::setTintColor(const QColor& color) {
    m_tint = color;
    // The arrow image is redrawn in the new tint; the title colour does not affect it.
    m_back->setImage(backIndicatorImage(color));
}

void QpNavigationBar::drawBackIndicator(QPainter& painter, const QColor& color) {
    QPen pen(color, 2.2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // On the 22-point canvas the tip sits at (6.5, 11), the vertical middle, and both arms end at
    // x 14, 7.5 points above and below it.
    painter.drawPolyline(QPolygonF({QPointF(14, 3.5), QPointF(6.5, 11), QPointF(14, 18.5)}));
}

QImage QpNavigationBar::backIndicatorImage(const QColor& color) {
    constexpr qreal kScale = 2;
    // A 44 by 44 pixel image with device pixel ratio 2 paints and sizes as 22 by 22 points with
    // sharper edges.
    QImage image(QSize(kBackIndicatorSide, kBackIndicatorSide) * kScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(kScale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackIndicator(p, color);
    return image;
}

void QpNavigationBar::setTitleColor(const QColor& color) {
    m_titleColor = color;
    QPalette p = m_title->palette();
    p.setColor(QPalette::WindowText, color);
    m_title->setPalette(p);
    // Re-applies the current tint so the arrow image is kept in step.
    setTintColor(m_tint);
}

void QpNavigationBar::setBarAlpha(qreal alpha) {
    // Out-of-range values are clamped: 1.5 becomes 1, -0.2 becomes 0.
    m_alpha = qBound<qreal>(0.0, alpha, 1.0);
    update();
}

void QpNavigationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor c = m_barTint;
    // The bar alpha multiplies the tint's own alpha: a tint at 0.8 with bar alpha 0.5 paints at
    // 0.4.
    c.setAlphaF(c.alphaF() * m_alpha);
    p.fillRect(rect(), c);
    // The one-pixel separator on the bottom row takes the bar alpha as its alpha and is skipped
    // entirely at 0.
    if (m_alpha > 0.0) {
        QColor line = QpSystemStyle::kSeparator;
        line.setAlphaF(m_alpha);
        p.fillRect(0, height() - 1, width(), 1, line);
    }
}
