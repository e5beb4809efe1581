#pragma once
#include <QPointer>
#include "QpLayer.h"

class QWidget;

// A one-pixel hairline along the top (type 0) or bottom (type 1) edge of a view, starting
// `indent` points in, in the view's border colour. Types 2 and 3 are kept but never placed.
class QpBorderLayer : public QpLayer {
    Q_OBJECT
public:
    // Stores the values, takes the view's bounds and adds itself to the view's layer.
    QpBorderLayer(qint64 type, qint64 indent, QWidget* weekView);

    qint64 type() const { return m_type; }
    qint64 indent() const { return m_indent; }
    QWidget* weekView() const { return m_weekView; }

    void layoutSublayers() override;

private:
    qint64 m_type;
    qint64 m_indent;
    QPointer<QWidget> m_weekView;
};
