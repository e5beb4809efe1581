/*
 * Draws the scanner overlay and animates its line. windowRect centres a window of
 * m_transparentArea on the widget. paintEvent shades around that window and draws its outline and
 * corner marks. The line image, created on the first resize, is moved by a timer through
 * nextLineY. The overlay ignores mouse input and has a see-through background, so the camera
 * preview beneath it shows through and receives the taps.
 */
#include "QRView.h"
#include "QpClock.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpPalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace {
constexpr qreal kOutlineWidth = 0.8;
constexpr qreal kCornerWidth = 2;
constexpr qreal kCornerLength = 15;
// kCornerInset pulls the corner marks just inside the white outline.
constexpr qreal kCornerInset = 0.7;
constexpr int kLineHeight = 2;
constexpr qreal kLineBottomGap = 4;
}  // namespace

QRView::QRView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QRView::setTransparentArea(const QSizeF& size) {
    m_transparentArea = size;
    update();
}

QRectF QRView::windowRect() const {
    return QRectF(QPointF((width() - m_transparentArea.width()) / 2, (height() - m_transparentArea.height()) / 2),
                  m_transparentArea);
}

qreal QRView::nextLineY(qreal lineY, qreal overlayHeight, qreal windowHeight) {
    // For an overlay 600 high and a window 240 high, the window spans y 180 to 420 and the
    // threshold is 416. A lineY of 416 gives 417. A lineY of 417 exceeds the threshold, resets to
    // 180, and returns 181.
    if (lineY > overlayHeight / 2 + windowHeight / 2 - kLineBottomGap) lineY = overlayHeight / 2 - windowHeight / 2;
    return lineY + 1;
}

void QRView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the first resize creates the line, once windowRect has a real size to work from. Later
    // resizes re-fit just its x and width and keep the y the timer sets.
    if (!m_qrLine) {
        startLine();
        return;
    }
    const QRectF window = windowRect();
    m_qrLine->setGeometry(int(window.x()), m_qrLine->y(), int(window.width()), kLineHeight);
}

// On the first layout: the line at the window's top left, as wide as the window, and its timer,
// which fires at once and then every 10 ms for as long as the overlay lives.
void QRView::startLine() {
    const QRectF window = windowRect();
    m_qrLine = new QpImageView(QpImages::named(u"qr_scan_line"_s), this);
    m_qrLine->setContentMode(QpImageView::ContentMode::AspectFill);
    m_qrLine->setGeometry(int(window.x()), int(window.y()), int(window.width()), kLineHeight);
    m_qrLine->show();
    m_qrLineY = window.y();
    m_timer = new QpTimer(this);
    connect(m_timer, &QpTimer::timeout, this, &QRView::tick);
    m_timer->start(kTickMs, true);
    tick();
}

void QRView::tick() {
    if (!m_qrLine) return;
    // The stored y is shown first and the next one computed after, so each tick displays the value
    // computed on the previous tick.
    m_qrLine->move(m_qrLine->x(), int(m_qrLineY));
    m_qrLineY = nextLineY(m_qrLineY, height(), m_transparentArea.height());
}

void QRView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF window = windowRect();
    // The shade everywhere but the window.
    QPainterPath shade;
    shade.addRect(rect());
    QPainterPath clear;
    clear.addRect(window);
    p.fillPath(shade.subtracted(clear), QpPalette::kScanShade);

    p.setPen(QPen(QpPalette::kWhite, kOutlineWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRect(window);

    p.setPen(QPen(QpPalette::kBrandRed, kCornerWidth, Qt::SolidLine, Qt::FlatCap));
    const QRectF inner = window.adjusted(kCornerInset, kCornerInset, -kCornerInset, -kCornerInset);
    const QPointF corners[] = {inner.topLeft(), inner.topRight(), inner.bottomRight(), inner.bottomLeft()};
    // These give each corner's two arms pointing into the window. At the top right the arms run
    // left and down, and at the bottom left they run right and up.
    const QPointF along[] = {{1, 0}, {-1, 0}, {-1, 0}, {1, 0}};
    const QPointF down[] = {{0, 1}, {0, 1}, {0, -1}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
        p.drawLine(corners[i], corners[i] + along[i] * kCornerLength);
        p.drawLine(corners[i], corners[i] + down[i] * kCornerLength);
    }
}
