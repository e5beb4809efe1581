/*
 * Draws its own pull-to-refresh animation with two child views made on first use: a sun image that
 * turns with the pull and spins while pulling, and a square whose position constraints and scale
 * follow the pull. prepare() must run before the pull moves the square, because it makes the top
 * and left constraints that setPullingPercent and setState change. setPullingPercent drives both
 * views from the pull fraction. setState adds the endless spin on Pulling, and on Idle it stops
 * the spin and puts the square back at its start.
 */
#include "DIYAnimationHeader.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include "QpTransformView.h"
#include <QPainter>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString kRotationKey = u"rotationAnimation"_s;
constexpr qreal kSquareSize = 50;
constexpr qreal kSquareTop = -50;
constexpr qreal kSquareLeft = 100;
}

DIYAnimationHeader::DIYAnimationHeader(QWidget* parent) : QpRefreshHeader(parent) {}

// Drawn once and cached. The 50-point image gets 50 × scale pixels, e.g. 100 × 100 at scale 2, and
// the device pixel ratio keeps it 50 points wide.
QImage DIYAnimationHeader::imageSun() {
    if (!m_imageSun.isNull()) return m_imageSun;
    const qreal scale = QpScreen::scale();
    QImage image(QSize(qCeil(50 * scale), qCeil(50 * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(QpPalette::kClear);
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QpPalette::kSunRed, 1));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen width so the 1-point ring is not clipped at the image edges.
    p.drawEllipse(QRectF(0.5, 0.5, 49, 49));
    p.drawLine(QPointF(0, 25), QPointF(50, 25));
    p.end();
    m_imageSun = image;
    return m_imageSun;
}

QpTransformView* DIYAnimationHeader::animationSun() {
    if (!m_sun) {
        m_sun = new QpTransformView(this);
        m_sun->setImage(imageSun());
    }
    return m_sun;
}

QpTransformView* DIYAnimationHeader::animationX() {
    if (!m_square) {
        m_square = new QpTransformView(this);
        m_square->setBackgroundColor(QpPalette::kAnimationSquare);
    }
    return m_square;
}

void DIYAnimationHeader::prepare() {
    QpRefreshHeader::prepare();
    setHeaderHeight(kHeight);
    using A = QpLayoutAttribute;
    QpTransformView* square = animationX();
    // Top and left are kept so the pull can move the square. At top -50 and height 50 it starts
    // just above the header's top edge.
    m_top = QpLayoutConstraint::make(square, A::Top, this, A::Top, 1, kSquareTop);
    m_left = QpLayoutConstraint::make(square, A::Left, this, A::Left, 1, kSquareLeft);
    QpLayoutConstraint::make(square, A::Width, kSquareSize);
    QpLayoutConstraint::make(square, A::Height, kSquareSize);
    QpTransformView* sun = animationSun();
    QpLayoutConstraint::make(sun, A::Top, this, A::Top, 1, 5);
    QpLayoutConstraint::make(sun, A::Left, this, A::Left, 1, 5);
    QpLayoutConstraint::make(sun, A::Width, 50);
    QpLayoutConstraint::make(sun, A::Height, 50);
    square->show();
    sun->show();
    QpLayoutConstraint::layoutIfNeeded(this);
}

void DIYAnimationHeader::setState(QpRefreshState state) {
    // Ignoring a repeated state keeps a second spin from being added while one already runs.
    if (state == this->state()) return;
    QpRefreshHeader::setState(state);
    if (state == QpRefreshState::Pulling) {
        QpBasicAnimation spin;
        spin.keyPath = u"transform.rotation.z"_s;
        spin.toValue = 2 * M_PI;
        spin.durationMs = kSpinMs;
        spin.autoreverses = false;
        spin.repeatCount = QpBasicAnimation::kForever;
        spin.timing = QpBasicAnimation::Timing::Linear;
        animationSun()->addAnimation(spin, kRotationKey);
    } else if (state == QpRefreshState::Idle) {
        animationSun()->removeAnimation(kRotationKey);
        if (m_left) m_left->setConstant(kSquareLeft);
        if (m_top) m_top->setConstant(kSquareTop);
        animationX()->setTransform(QTransform::fromScale(1, 1));
        QpLayoutConstraint::layoutIfNeeded(this);
    }
}

void DIYAnimationHeader::setPullingPercent(qreal percent) {
    QpRefreshHeader::setPullingPercent(percent);
    // Outside Idle and Pulling the pull moves nothing, so the spin and the square stay as they
    // are.
    if (state() != QpRefreshState::Idle && state() != QpRefreshState::Pulling) return;
    const qreal angle = percent * 2 * M_PI;
    QTransform turn;
    turn.rotateRadians(angle);
    animationSun()->setTransform(turn);
    // At percent 0.5 the sun is half turned and the square sits at top -25, left 125, at half
    // size. At 1 it reaches top 0, left 150, at full size.
    if (m_top) m_top->setConstant(percent * kSquareSize - kSquareSize);
    if (m_left) m_left->setConstant(percent * kSquareSize + kSquareLeft);
    animationX()->setTransform(QTransform::fromScale(percent, percent));
    QpLayoutConstraint::layoutIfNeeded(this);
}
