#pragma once
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTransform>
#include <QWidget>
#include <optional>
#include "QpBasicAnimation.h"

class QpTimer;

// A view whose content (background colour and an image scaled to its bounds) is drawn under an
// affine transform about its centre, as a phone view's transform applies; its frame stays the
// untransformed one. Keyed animations of "transform.rotation.z" turn what is shown (the
// presentation) without changing the transform; they follow QpClock.
class QpTransformView : public QWidget {
    Q_OBJECT
public:
    explicit QpTransformView(QWidget* parent = nullptr);

    QTransform transform() const { return m_transform; }
    void setTransform(const QTransform& transform);
    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

    void addAnimation(const QpBasicAnimation& animation, const QString& key);   // replaces one under the key
    void removeAnimation(const QString& key);
    std::optional<QpBasicAnimation> animationForKey(const QString& key) const;
    QStringList animationKeys() const { return m_animations.keys(); }

    // The turn of a transform in radians, in (-pi, pi].
    static double rotationOf(const QTransform& transform);
    // What is drawn now: the transform, with the rotation of a running animation in its place.
    QTransform presentationTransform() const;
    double presentationRotation() const { return rotationOf(presentationTransform()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Running {
        QpBasicAnimation animation;
        double from = 0;
        qint64 startMs = 0;
    };
    std::optional<double> animatedRotation() const;
    void updateTicker();
    QTransform m_transform;
    QImage m_image;
    QColor m_background;
    QHash<QString, Running> m_animations;
    QpTimer* m_ticker = nullptr;
};
