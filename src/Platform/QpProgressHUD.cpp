/*
 * Builds a full-view overlay on its parent that draws a rounded box holding a spinner, a one-line
 * label and a wrapping details text. Every setter stores its value and calls relayout(), which
 * measures the texts, sizes and centres the box, places the children and repaints. The constructor
 * and show() match the overlay to the parent's rect, and an event filter on the parent keeps it
 * matched on each parent resize. hide() stops the spinner, emits hidden() and, when asked to,
 * detaches and deletes the overlay; the delayed hide runs the same path from a timer.
 */
#include "QpProgressHUD.h"
#include "QpActivityIndicatorView.h"
#include "QpClock.h"
#include "QpLabel.h"
#include "QpSystemStyle.h"
#include <QEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

QpProgressHUD::QpProgressHUD(QWidget* view) : QWidget(view) {
    setObjectName(u"qpProgressHUD"_s);
    m_spinner = new QpActivityIndicatorView(QpActivityIndicatorView::Style::WhiteLarge, this);
    m_label = new QpLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFontSize(QpSystemStyle::kFontButton, true);
    m_label->setTextColor(QpSystemStyle::kLightText);
    m_details = new QpLabel(this);
    m_details->setAlignment(Qt::AlignCenter);
    m_details->setNumberOfLines(0);
    m_details->setFontSize(QpSystemStyle::kFontSmall, true);
    m_details->setTextColor(QpSystemStyle::kLightText);
    m_hideTimer = new QpTimer(this);
    // The timeout reuses the flag stored by hide(bool, qint64), and hide() stops the timer again
    // before anything else.
    connect(m_hideTimer, &QpTimer::timeout, this, [this]() { hide(m_animated); });
    if (view) {
        setGeometry(view->rect());
        view->installEventFilter(this);
    }
    // The widget starts hidden; the spinner only animates once show() is called.
    QWidget::hide();
}

QpProgressHUD* QpProgressHUD::showHUDAddedTo(QWidget* view, bool animated) {
    auto* hud = new QpProgressHUD(view);
    hud->show(animated);
    return hud;
}

void QpProgressHUD::setMode(Mode mode) {
    m_mode = mode;
    relayout();
}

QString QpProgressHUD::labelText() const { return m_label->text(); }
void QpProgressHUD::setLabelText(const QString& text) {
    m_label->setText(text);
    relayout();
}

QString QpProgressHUD::detailsLabelText() const { return m_details->text(); }
void QpProgressHUD::setDetailsLabelText(const QString& text) {
    m_details->setText(text);
    relayout();
}

void QpProgressHUD::setMargin(qreal margin) {
    m_margin = margin;
    relayout();
}

void QpProgressHUD::setUserInteractionEnabled(bool enabled) {
    m_interactive = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void QpProgressHUD::show(bool animated) {
    m_animated = animated;
    // Stopping the timer here cancels any delayed hide still pending from an earlier call.
    m_hideTimer->stop();
    if (parentWidget()) setGeometry(parentWidget()->rect());
    relayout();
    QWidget::show();
    raise();
    if (m_mode == Mode::Indeterminate) m_spinner->startAnimating();
}

void QpProgressHUD::hide(bool animated) {
    m_animated = animated;
    m_hideTimer->stop();
    m_spinner->stopAnimating();
    QWidget::hide();
    // The guard is taken before the signal because a connected slot may delete this overlay;
    // touching members afterwards would then read freed memory.
    QPointer<QpProgressHUD> alive(this);
    Q_EMIT hidden();
    if (!alive) return;   // a listener deleted it
    if (m_removeOnHide) {
        // Detaching first takes the overlay off the parent at once; deleteLater() frees it on a
        // later turn of the event loop.
        setParent(nullptr);
        deleteLater();
    }
}

void QpProgressHUD::hide(bool animated, qint64 afterDelayMs) {
    m_animated = animated;
    m_hideTimer->start(afterDelayMs, false);
}

bool QpProgressHUD::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // Returning false lets the parent still handle every event it receives.
    return false;
}

void QpProgressHUD::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void QpProgressHUD::relayout() {
    const bool spin = m_mode == Mode::Indeterminate;
    m_spinner->setVisible(spin && m_spinner->isAnimating());
    // Text width is the overlay width less both margins and a further 40, but never below 40; with
    // a width of 320 and a margin of 20 that is 320 - 40 - 40 = 240.
    const int maxTextW = qMax(40, width() - 2 * qRound(m_margin) - 40);
    QSize label = m_label->text().isEmpty() ? QSize() : m_label->sizeHint();
    label.setWidth(qMin(label.width(), maxTextW));
    QSize details;
    if (!m_details->text().isEmpty()) {
        // The tall rectangle lets word wrap use as many lines as the text needs inside maxTextW,
        // so only the height grows.
        const QRect r = m_details->fontMetrics().boundingRect(QRect(0, 0, maxTextW, 10000),
                                                             int(Qt::TextWordWrap | Qt::AlignCenter), m_details->text());
        details = r.size();
    }
    const int gap = 4;
    int contentW = qMax(label.width(), details.width());
    int contentH = 0;
    if (spin) {
        contentW = qMax(contentW, 37);
        contentH += 37;
    }
    // The 4-pixel gap is added only between items, never above the first one.
    if (!label.isEmpty()) contentH += (contentH ? gap : 0) + label.height();
    if (!details.isEmpty()) contentH += (contentH ? gap : 0) + details.height();
    const int m = qRound(m_margin);
    int boxW = contentW + 2 * m;
    int boxH = contentH + 2 * m;
    if (spin) {
        // Example with a margin of 20, a 60-wide label 17 high and the 37-pixel spinner: content
        // is 60 by 37 + 4 + 17 = 58, the box is 100 by 98, and it stays 100 wide; when boxH is
        // larger the box is widened to a square.
        boxW = qMax(boxW, boxH);   // square when it fits
    }
    m_box = QRect((width() - boxW) / 2, (height() - boxH) / 2, boxW, boxH);
    int y = m_box.top() + m;
    if (spin) {
        // Offsetting the centre by 18 centres the 37-wide spinner within one pixel.
        m_spinner->setGeometry(m_box.center().x() - 18, y, 37, 37);
        y += 37 + gap;
    }
    m_label->setVisible(!label.isEmpty());
    if (!label.isEmpty()) {
        m_label->setGeometry(m_box.left() + m, y, boxW - 2 * m, label.height());
        y += label.height() + gap;
    }
    m_details->setVisible(!details.isEmpty());
    if (!details.isEmpty()) m_details->setGeometry(m_box.left() + m, y, boxW - 2 * m, details.height());
    update();
}

void QpProgressHUD::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QpSystemStyle::kHudBackground);
    p.drawRoundedRect(m_box, QpSystemStyle::kRadiusHud, QpSystemStyle::kRadiusHud);
}
