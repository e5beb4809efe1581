/*
 * Draws a colour fill and an image through an affine transform pivoted at the widget's centre, and
 * runs keyed rotation animations over it. addAnimation stores each animation with its start time
 * on QpClock and its starting angle. On each tick of the frame timer updateTicker drops finished
 * animations and stops the timer when none remain, then a repaint asks presentationTransform,
 * which swaps the model's rotation for the animated angle. An animation never changes the model
 * transform itself.
 */
#include "QpTransformView.h"
#include "QpAnimation.h"
#include "QpClock.h"
#include <QPainter>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Only animations of this key path change what is drawn; the others are kept until their time runs
// out but have no effect.
const QString kRotationZ = u"transform.rotation.z"_s;

double eased(double t, QpBasicAnimation::Timing timing) {
    if (timing == QpBasicAnimation::Timing::Linear) return t;
    // Smoothstep: 0 and 1 map to themselves, 0.5 stays 0.5, and the rate of change is zero at both
    // ends.
    return t * t * (3 - 2 * t);
}
}  // namespace

QpTransformView::QpTransformView(QWidget* parent) : QWidget(parent) {
    m_ticker = new QpTimer(this);
    connect(m_ticker, &QpTimer::timeout, this, [this]() {
        updateTicker();
        update();
    });
}

void QpTransformView::setTransform(const QTransform& transform) {
    m_transform = transform;
    update();
}

void QpTransformView::setImage(const QImage& image) {
    m_image = image;
    update();
}

void QpTransformView::setBackgroundColor(const QColor& color) {
    m_background = color;
    update();
}

double QpTransformView::rotationOf(const QTransform& t) { return std::atan2(t.m12(), t.m11()); }

void QpTransformView::addAnimation(const QpBasicAnimation& animation, const QString& key) {
    Running running;
    running.animation = animation;
    // Without a from value the animation starts at the angle shown now, which still includes any
    // animation under the same key, so a replacement continues from where the old one was instead
    // of jumping.
    running.from = animation.fromValue ? *animation.fromValue : rotationOf(presentationTransform());
    running.startMs = QpClock::nowMs();
    m_animations.insert(key, running);
    updateTicker();
    update();
}

void QpTransformView::removeAnimation(const QString& key) {
    m_animations.remove(key);
    updateTicker();
    update();
}

std::optional<QpBasicAnimation> QpTransformView::animationForKey(const QString& key) const {
    auto it = m_animations.constFind(key);
    if (it == m_animations.constEnd()) return std::nullopt;
    return it->animation;
}

std::optional<double> QpTransformView::animatedRotation() const {
    const qint64 now = QpClock::nowMs();
    std::optional<double> angle;
    for (const Running& r : m_animations) {
        const QpBasicAnimation& a = r.animation;
        if (a.keyPath != kRotationZ || a.durationMs <= 0) continue;
        const double cycle = a.autoreverses ? 2.0 * a.durationMs : double(a.durationMs);
        const double elapsed = double(now - r.startMs);
        // The total run is one cycle times repeatCount; an animation past it is skipped here and
        // removed by updateTicker.
        if (elapsed >= cycle * a.repeatCount) continue;   // finished
        double phase = std::fmod(elapsed, cycle) / a.durationMs;
        // Example: duration 1000 with autoreverse, 1300 elapsed: the cycle is 2000, phase 1.3
        // folds to 0.7 on the way back.
        if (phase > 1) phase = 2 - phase;   // the way back
        // When several rotation animations run, the last one visited wins, and QHash gives no
        // defined order.
        angle = r.from + (a.toValue - r.from) * eased(phase, a.timing);
    }
    return angle;
}

QTransform QpTransformView::presentationTransform() const {
    const std::optional<double> angle = animatedRotation();
    if (!angle) return m_transform;
    // The model's turn is replaced by the animated one; scale and shear stay.
    QTransform t = m_transform;
    const double own = rotationOf(t);
    QTransform undo;
    undo.rotateRadians(-own);
    QTransform turn;
    turn.rotateRadians(*angle);
    // Example: a model scaled by 2 and turned 30 degrees, animated at 90: the product takes the 30
    // away and applies 90, and the scale of 2 is kept.
    return t * undo * turn;
}

void QpTransformView::updateTicker() {
    // Finished animations go, as a phone removes them on completion.
    const qint64 now = QpClock::nowMs();
    for (auto it = m_animations.begin(); it != m_animations.end();) {
        const QpBasicAnimation& a = it->animation;
        const double cycle = a.autoreverses ? 2.0 * a.durationMs : double(a.durationMs);
        // Every animation is checked, whatever its key path.
        if (double(now - it->startMs) >= cycle * a.repeatCount) it = m_animations.erase(it);
        else ++it;
    }
    if (m_animations.isEmpty()) m_ticker->stop();
    else if (!m_ticker->isActive()) m_ticker->start(QpAnimation::kFrameMs, true);
}

void QpTransformView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t = presentationTransform() * t;
    QTransform toCentre;
    toCentre.translate(-centre.x(), -centre.y());
    // Moves the centre to the origin, applies the transform, then moves back, so a pure rotation
    // turns the content about the widget's centre, not its top-left corner.
    p.setTransform(toCentre * t);
    // An unset or fully transparent colour draws nothing, so whatever is behind the widget shows
    // through.
    if (m_background.isValid() && m_background.alpha() > 0) p.fillRect(rect(), m_background);
    if (!m_image.isNull()) p.drawImage(QRectF(rect()), m_image);
}
