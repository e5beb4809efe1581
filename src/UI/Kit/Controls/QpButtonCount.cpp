/*
 * Builds the stepper as a bordered white box holding the minus button, a hairline, the number
 * label, a hairline and the plus button, pinned to the control's edges. The label's text is the
 * only store of the value. setNumber clamps the value into the limits, writes it and sets which
 * buttons are enabled, and number() parses it back. The step actions read number(), step by one,
 * pass the result through setNumber and then send ValueChanged.
 */
#include "QpButtonCount.h"
#include "QpBorderIBnspectable.h"
#include "QpButton.h"
#include "QpButtonBlock.h"
#include "QpLabel.h"
#include "QpLayoutConstraint.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Both step buttons share this look. The light disabled title shows that a limit is reached, and
// resizeEvent sets the fixed width later.
QpButton* stepButton(const QString& sign, QWidget* parent) {
    auto* button = new QpButton(sign, parent);
    button->setFontSize(QpPalette::kFontPicker);
    button->setTitleColor(QpPalette::kTextDark);
    button->setTitleColor(QpPalette::kTextLight, QpButton::Disabled);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return button;
}
}

QpButtonCount::QpButtonCount(QWidget* parent) : QpControl(parent) {
    auto* main = new QWidget(this);
    main->setObjectName(u"qpButtonCount"_s);
    QpPalette::fillBackground(main, QpPalette::kWhite);
    setBorderColor(main, QpPalette::kHairline);
    setBorderWidth(main, qint64(QpScreen::scale()));   // one point
    setCornerRadius(main, 2);
    auto* row = new QHBoxLayout(main);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    auto* down = stepButton(u"−"_s, main);
    down->setObjectName(u"qpButtonCountDown"_s);
    auto* number = new QpLabel(main);
    number->setObjectName(u"qpButtonCountNumber"_s);
    number->setTextAlignment(Qt::AlignCenter);
    number->setFontSize(QpPalette::kFontBody);
    number->setTextColor(QpPalette::kTextDark);
    auto* up = stepButton(u"+"_s, main);
    up->setObjectName(u"qpButtonCountUp"_s);
    // Hairlines part the number from the two buttons.
    auto line = [main] {
        auto* hairline = new QWidget(main);
        hairline->setFixedWidth(1);
        QpPalette::fillBackground(hairline, QpPalette::kHairline);
        return hairline;
    };
    row->addWidget(down);
    row->addWidget(line());
    row->addWidget(number, 1);
    row->addWidget(line());
    row->addWidget(up);
    QpLayoutConstraint::edges(main, this);
    m_ibMainView = main;
    m_ibCountDown = down;
    m_ibNumber = number;
    m_ibCountUp = up;
    handleControlEvent(down, QpControlEvent::TouchUpInside, [this] { actionCountDown(); });
    handleControlEvent(up, QpControlEvent::TouchUpInside, [this] { actionCountUp(); });
    // Runs every clamp, so with the default minimum of 1 the control starts at 1 with minus
    // disabled.
    setNumber(0);
}

void QpButtonCount::resizeEvent(QResizeEvent* event) {
    // The widths come from the height left after the 1-point row margins, so a 30-high control
    // gets 28-wide buttons.
    QpControl::resizeEvent(event);
    // The step buttons are square.
    if (m_ibCountDown) m_ibCountDown->setFixedWidth(qMax(0, height() - 2));
    if (m_ibCountUp) m_ibCountUp->setFixedWidth(qMax(0, height() - 2));
}

// A text that does not parse yields 0 from toULongLong.
quint64 QpButtonCount::number() const { return m_ibNumber ? m_ibNumber->text().toULongLong() : 0; }

void QpButtonCount::setNumber(quint64 number) {
    // With min 1 and max 5, setNumber(0) shows 1 with minus disabled, and setNumber(9) shows 5
    // with plus disabled and minus enabled.
    quint64 v = qMax(number, m_numberMin);
    if (m_ibCountDown) m_ibCountDown->setEnabled(v > m_numberMin);
    v = qMin(v, m_numberMax);
    if (m_ibCountUp) m_ibCountUp->setEnabled(v < m_numberMax);
    if (m_ibNumber) m_ibNumber->setText(QString::number(v));
}

void QpButtonCount::setNumberMin(quint64 numberMin) {
    // Changing a limit neither re-clamps the shown number nor updates the buttons; that waits for
    // the next setNumber.
    if (numberMin != 0) m_numberMin = numberMin;
}

void QpButtonCount::setNumberMax(quint64 numberMax) {
    if (numberMax != 0) m_numberMax = numberMax;
}

// Steps saturate at the ends of the number range instead of wrapping around.
void QpButtonCount::actionCountDown() {
    const quint64 n = number();
    // setNumber then lifts a result below the minimum back up to it.
    setNumber(n == 0 ? 0 : n - 1);
    sendActions(QpControlEvent::ValueChanged);
}

void QpButtonCount::actionCountUp() {
    const quint64 n = number();
    setNumber(n == std::numeric_limits<quint64>::max() ? n : n + 1);
    sendActions(QpControlEvent::ValueChanged);
}
