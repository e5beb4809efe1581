#pragma once
#include <QWidget>
#include "QpControlEvent.h"

// Base of custom controls: enabled, selected and highlighted states, and a release inside the
// control sends TouchUpInside. Subclasses send ValueChanged themselves through sendActions().
class QpControl : public QWidget {
    Q_OBJECT
public:
    explicit QpControl(QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

    // Tells every action registered for any of `events` (QpControlActions).
    void sendActions(QpControlEvents events);

Q_SIGNALS:
    void actionsSent(QpControlEvents events);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_pressed = false;
};
