#pragma once
#include <QString>
#include <QWidget>
#include <memory>

class QpAnnotation;

// The view that shows one annotation on a map. Its anchor (the bottom centre) sits on the
// annotation's point. Views with a reuse identifier go back to the map's pool when their
// annotation is removed.
class QpAnnotationView : public QWidget {
    Q_OBJECT
public:
    QpAnnotationView(const std::shared_ptr<QpAnnotation>& annotation, const QString& reuseIdentifier,
                     QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    std::shared_ptr<QpAnnotation> annotation() const { return m_annotation.lock(); }
    void setAnnotation(const std::shared_ptr<QpAnnotation>& annotation) { m_annotation = annotation; }

private:
    std::weak_ptr<QpAnnotation> m_annotation;
    QString m_reuseIdentifier;
};

// A drawn pin: colour 0 red (the tint), 1 green, 2 purple; with animatesDrop it falls onto its
// point when the map adds it (the fall follows QpClock through QpAnimation).
class QpPinAnnotationView : public QpAnnotationView {
    Q_OBJECT
public:
    static constexpr int kWidth = 22;
    static constexpr int kHeight = 34;
    static constexpr qint64 kDropMs = 300;

    using QpAnnotationView::QpAnnotationView;

    int pinColor() const { return m_pinColor; }
    void setPinColor(int color);
    bool animatesDrop() const { return m_animatesDrop; }
    void setAnimatesDrop(bool drops) { m_animatesDrop = drops; }

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_pinColor = 0;
    bool m_animatesDrop = false;
};
