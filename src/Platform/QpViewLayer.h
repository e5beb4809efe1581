#pragma once
#include <QColor>
#include "QpSystemStyle.h"
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;
class QpLayer;

// The layer of a view: corner radius (clipping the view and its children, with a smooth edge, when it
// masks to its bounds; the clip is the view's graphics effect), a border drawn inside its edge, and
// sublayers drawn over the view's content.
class QpViewLayer : public QObject {
    Q_OBJECT
public:
    // The view's layer, made on first use (nullptr for a null view or when `create` is false).
    static QpViewLayer* of(QWidget* view, bool create = true);

    QWidget* view() const { return m_view; }
    qreal cornerRadius() const { return m_radius; }
    void setCornerRadius(qreal radius);
    bool masksToBounds() const { return m_masks; }
    void setMasksToBounds(bool masks);
    qreal borderWidth() const { return m_borderWidth; }   // points
    void setBorderWidth(qreal width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);

    QList<QpLayer*> sublayers() const;
    void addSublayer(QpLayer* layer);   // the view's layer takes it over and lays it out
    void removeSublayer(QpLayer* layer);
    void layoutSublayers();
    void update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit QpViewLayer(QWidget* view);
    void updateMask();
    QWidget* overlay();
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_overlay;
    qreal m_radius = 0;
    bool m_masks = false;
    qreal m_borderWidth = 0;
    QColor m_borderColor = QpSystemStyle::kLayerBorder;
    QList<QPointer<QpLayer>> m_sublayers;
};
