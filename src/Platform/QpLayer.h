#pragma once
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>

class QpViewLayer;

// A flat rectangle drawn over a view (a sublayer of the view's layer): placed by its bounds'
// size, its position and its anchor point, filled with its background colour. Subclasses place
// themselves in layoutSublayers(), which runs when the layer is added and whenever its view
// changes size.
class QpLayer : public QObject {
    Q_OBJECT
public:
    explicit QpLayer(QObject* parent = nullptr);

    QRectF bounds() const { return m_bounds; }
    void setBounds(const QRectF& bounds);
    QPointF position() const { return m_position; }
    void setPosition(const QPointF& position);
    QPointF anchorPoint() const { return m_anchor; }
    void setAnchorPoint(const QPointF& anchor);
    QRectF frame() const;   // in the view's coordinates
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    QpViewLayer* superlayer() const { return m_superlayer; }
    void removeFromSuperlayer();
    virtual void layoutSublayers() {}

private:
    friend class QpViewLayer;
    void changed();
    QRectF m_bounds;
    QPointF m_position;
    QPointF m_anchor = QPointF(0.5, 0.5);
    QColor m_background;
    bool m_hidden = false;
    QpViewLayer* m_superlayer = nullptr;
};
