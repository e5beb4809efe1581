#pragma once
#include <QPointer>
#include <limits>
#include "QpControl.h"

#include "QpButton.h"
#include "QpLabel.h"

// A quantity stepper: minus, the number, plus. The number stays within numberMin and numberMax;
// minus is enabled above the minimum, plus below the maximum. The buttons step by one and send
// ValueChanged (the screen reads number() then).
class QpButtonCount : public QpControl {
    Q_OBJECT
public:
    explicit QpButtonCount(QWidget* parent = nullptr);

    quint64 number() const;
    void setNumber(quint64 number);
    quint64 numberMin() const { return m_numberMin; }
    void setNumberMin(quint64 numberMin);   // 0 keeps the previous limit
    quint64 numberMax() const { return m_numberMax; }
    void setNumberMax(quint64 numberMax);   // 0 keeps the previous limit

    void actionCountDown();
    void actionCountUp();

    QWidget* ibMainView() const { return m_ibMainView; }
    QpButton* ibCountDown() const { return m_ibCountDown; }
    QpLabel* ibNumber() const { return m_ibNumber; }
    QpButton* ibCountUp() const { return m_ibCountUp; }

    QSize sizeHint() const override { return QSize(100, 30); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> m_ibMainView;
    QPointer<QpButton> m_ibCountDown;
    QPointer<QpLabel> m_ibNumber;
    QPointer<QpButton> m_ibCountUp;
    quint64 m_numberMin = 1;
    quint64 m_numberMax = std::numeric_limits<quint64>::max();
};
