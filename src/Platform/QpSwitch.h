/*
 * Declares the switch button: its on state is the button's checked state, and its size hint
 * matches the 51×31 track that paintEvent draws.
 */
#pragma once
#include "QpSystemStyle.h"
#include <QAbstractButton>
#include <QColor>

// An on/off switch. A tap flips it and sends ValueChanged (QAbstractButton::toggled).
class QpSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit QpSwitch(QWidget* parent = nullptr);
    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }
    QColor onTintColor() const { return m_onTint; }
    void setOnTintColor(const QColor& color);
    QSize sizeHint() const override { return QSize(51, 31); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Each switch starts with the style's switch colour.
    QColor m_onTint = QpSystemStyle::kSwitchOn;
};
