/*
 * Extends the base header with a state title, a last-updated time line, a spinner and a drawn
 * arrow. Every state change passes through setState(), which calls the base version, records the
 * time when a refresh ends, starts or stops the spinner and redraws the texts. updateTexts() sets
 * both labels, places them and repaints; paintEvent() draws the arrow where the spinner sits
 * unless a refresh is running.
 */
#include "QpRefreshNormalHeader.h"
#include "QpSystemStyle.h"
#include "QpActivityIndicatorView.h"
#include "QpClock.h"
#include "QpLabel.h"
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

QpRefreshNormalHeader::QpRefreshNormalHeader(QWidget* parent) : QpRefreshHeader(parent) {
    // Titles are set for three states only; QHash::value() gives an empty title for any other
    // state.
    m_titles.insert(int(QpRefreshState::Idle), u"下拉可以刷新"_s);
    m_titles.insert(int(QpRefreshState::Pulling), u"松开立即刷新"_s);
    m_titles.insert(int(QpRefreshState::Refreshing), u"正在刷新数据中..."_s);
    m_stateLabel = new QpLabel(this);
    m_stateLabel->setAlignment(Qt::AlignCenter);
    m_stateLabel->setFontSize(14, true);
    m_stateLabel->setTextColor(QpSystemStyle::kRefreshText);
    m_timeLabel = new QpLabel(this);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    m_timeLabel->setFontSize(14, true);
    m_timeLabel->setTextColor(QpSystemStyle::kRefreshText);
    m_spinner = new QpActivityIndicatorView(QpActivityIndicatorView::Style::Gray, this);
    updateTexts();
}

void QpRefreshNormalHeader::prepare() { updateTexts(); }

void QpRefreshNormalHeader::setTitle(const QString& title, QpRefreshState state) {
    m_titles.insert(int(state), title);
    updateTexts();
}

QString QpRefreshNormalHeader::title(QpRefreshState state) const { return m_titles.value(int(state)); }

void QpRefreshNormalHeader::updateTexts() {
    m_stateLabel->setText(m_titles.value(int(state())));
    m_timeLabel->setText(m_lastUpdated.isValid()
                             ? u"最后更新：今天 "_s + m_lastUpdated.toString(u"HH:mm"_s)
                             : u"最后更新：无记录"_s);
    placeSubviews();
    update();
}

void QpRefreshNormalHeader::setState(QpRefreshState s) {
    // Returning here keeps the last-updated time and the spinner unchanged when the state repeats.
    if (s == state()) return;
    const QpRefreshState old = state();
    QpRefreshHeader::setState(s);
    // The time is recorded only when a refresh ends, not on a return from Pulling to Idle.
    if (old == QpRefreshState::Refreshing && s == QpRefreshState::Idle) m_lastUpdated = QpClock::now();
    if (s == QpRefreshState::Refreshing) m_spinner->startAnimating();
    else m_spinner->stopAnimating();
    updateTexts();
}

void QpRefreshNormalHeader::placeSubviews() {
    const bool withTime = !m_timeLabel->isHidden();
    const int h = height();
    if (withTime) {
        m_stateLabel->setGeometry(0, 0, width(), h / 2);
        // With a height of 55 the title gets 27 pixels and the time label the other 28.
        m_timeLabel->setGeometry(0, h / 2, width(), h - h / 2);
    } else {
        m_stateLabel->setGeometry(0, 0, width(), h);
    }
    const int textW = m_stateLabel->fontMetrics().horizontalAdvance(m_stateLabel->text());
    const int cx = width() / 2 - textW / 2 - 30;
    // The 20-pixel spinner is centred 30 pixels left of where the centred title begins, the same
    // point the arrow uses.
    m_spinner->setGeometry(cx - 10, h / 2 - 10, 20, 20);
}

void QpRefreshNormalHeader::paintEvent(QPaintEvent*) {
    if (state() == QpRefreshState::Refreshing) return;
    // The arrow points down while idle and up once letting go would refresh.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int textW = m_stateLabel->fontMetrics().horizontalAdvance(m_stateLabel->text());
    const QPointF c(width() / 2.0 - textW / 2.0 - 30, height() / 2.0);
    p.translate(c);
    // Turning the arrow by 180 degrees makes it point up while letting go would refresh.
    if (state() == QpRefreshState::Pulling) p.rotate(180);
    p.setPen(QPen(QpSystemStyle::kRefreshArrow, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(0, -10), QPointF(0, 10));
    QPainterPath head;
    // The arrowhead sits at y = 10, the lower end of the shaft, so without rotation it points
    // down.
    head.moveTo(-6, 4);
    head.lineTo(0, 10);
    head.lineTo(6, 4);
    p.drawPath(head);
}
