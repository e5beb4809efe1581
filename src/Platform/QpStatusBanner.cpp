/*
 * Keeps at most one banner per key window, found again by its object name among the window's
 * direct children and created as a window overlay on first use. showWithStatus turns seconds into
 * milliseconds and hands the text, time and style to present. present sizes the bar to the
 * window's width, shows and raises it, and restarts the single timer. The timer's timeout and
 * dismiss both end in conceal. Painting picks its colours from the style name.
 */
#include "QpStatusBanner.h"
#include "QpClock.h"
#include "QpSystemStyle.h"
#include "QpWindow.h"
#include <QPainter>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const char* const kObjectName = "qpStatusBanner";

struct Look {
    QColor background;
    QColor text;
};

// Any name other than the warning style falls back to the default colours.
Look lookOf(const QString& style) {
    if (style == QpStatusBanner::kStyleWarning) return {QpSystemStyle::kBannerWarning, QpSystemStyle::kText};
    return {QpSystemStyle::kBannerDefault, QpSystemStyle::kLightText};
}
}

const QString QpStatusBanner::kStyleDefault = u"default"_s;
const QString QpStatusBanner::kStyleWarning = u"warning"_s;

QpStatusBanner::QpStatusBanner(QWidget* window) : QWidget(window) {
    setObjectName(QString::fromLatin1(kObjectName));
    // The banner lets clicks and drags through to the widgets under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer = new QpTimer(this);
    connect(m_timer, &QpTimer::timeout, this, &QpStatusBanner::conceal);
    hide();
}

QpStatusBanner* QpStatusBanner::current() {
    QpWindow* window = QpWindow::keyWindow();
    if (!window) return nullptr;
    // Only direct children are searched, so this finds the banner only because it is always
    // created with the window as its parent.
    return window->findChild<QpStatusBanner*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
}

void QpStatusBanner::showWithStatus(const QString& text, double seconds, const QString& style) {
    QpWindow* window = QpWindow::keyWindow();
    if (!window) return;
    QpStatusBanner* banner = current();
    if (!banner) {
        banner = new QpStatusBanner(window);
        window->addOverlay(banner);
    }
    // Non-finite or non-positive seconds become 0 ms; anything else rounds to the nearest
    // millisecond, so 1.5 gives 1500 and 0.0004 gives 0.
    const qint64 durationMs = std::isfinite(seconds) && seconds > 0 ? qint64(std::llround(seconds * 1000)) : 0;
    banner->present(text, durationMs, style);
}

bool QpStatusBanner::isVisibleNow() {
    const QpStatusBanner* banner = current();
    return banner && banner->m_showing;
}

void QpStatusBanner::dismiss() {
    if (QpStatusBanner* banner = current()) banner->conceal();
}

void QpStatusBanner::present(const QString& text, qint64 durationMs, const QString& style) {
    m_text = text;
    m_style = style;
    m_showing = true;
    // The width is read from the window each time a text is shown.
    if (QWidget* window = parentWidget()) setGeometry(0, 0, window->width(), kHeight);
    show();
    raise();
    update();
    m_timer->start(durationMs);
}

void QpStatusBanner::conceal() {
    m_timer->stop();
    m_showing = false;
    hide();
}

void QpStatusBanner::paintEvent(QPaintEvent*) {
    const Look look = lookOf(m_style);
    QPainter p(this);
    p.fillRect(rect(), look.background);
    QFont font = p.font();
    font.setPixelSize(int(QpSystemStyle::kFontSmall));
    p.setFont(font);
    p.setPen(look.text);
    const QRect area = rect().adjusted(8, 0, -8, 0);
    p.drawText(area, Qt::AlignCenter, p.fontMetrics().elidedText(m_text, Qt::ElideRight, area.width()));
}
