/*
 * Builds the date pop-up as one vertical column: the dimmed background takes all the spare height,
 * then comes a fixed-height toolbar with the Done button on its right, then the fixed-height
 * picker. The Done button and a tap on the background both run dateSelector, which formats the
 * picker's date and passes it to callBack. The background's mouse events reach eventFilter because
 * the view installs itself as the background's event filter.
 */
#include "QpDatePickerView.h"
#include "QpTouch.h"
#include "QpButton.h"
#include "QpButtonBlock.h"
#include "QpDatePicker.h"
#include "QpPalette.h"
#include "QpPickerView.h"
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QpDatePickerView::QpDatePickerView(QWidget* parent) : QWidget(parent) {
    setObjectName(u"qpDatePickerView"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bg = new QWidget(this);
    bg->setObjectName(u"qpDatePickerBackground"_s);
    QpPalette::fillBackground(bg, QpPalette::kDim);
    bg->installEventFilter(this);
    // Stretch 1 lets the dimmed area take whatever height the bar and the picker leave.
    column->addWidget(bg, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(u"qpDatePickerToolBar"_s);
    QpPalette::fillBackground(bar, QpPalette::kBarGrey);
    QpPalette::addHairlines(bar, true, true);
    bar->setFixedHeight(QpPalette::kBarHeight);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 5, 0);
    // The stretch pushes Done against the right edge, 5 points in from it because of the row's
    // right margin.
    barRow->addStretch(1);
    auto* done = new QpButton(u"完成"_s, bar);
    done->setObjectName(u"qpDatePickerDone"_s);
    done->setFontSize(QpPalette::kFontTitle, true);
    done->setTitleColor(QpPalette::kAccent);
    done->setFixedSize(60, QpPalette::kBarHeight);
    barRow->addWidget(done);
    column->addWidget(bar);

    auto* picker = new QpDatePicker(this);
    picker->setBackgroundColor(QpPalette::kWhite);
    picker->setFixedHeight(QpPickerView::kDefaultHeight);
    picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(picker);

    handleControlEvent(done, QpControlEvent::TouchUpInside, [this] { dateSelector(); });
    m_bgView = bg;
    m_toolBar = bar;
    m_done = done;
    m_datePicker = picker;
}

void QpDatePickerView::dateSelector() {
    if (!m_datePicker) return;
    const QString text = m_datePicker->date().toString(u"yyyy-MM-dd"_s);
    if (callBack) {
        const auto call = callBack;   // the callback may replace itself
        call(text);
    }
}

// A single tap on the dimmed area acts as the Done item.
bool QpDatePickerView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_bgView) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press is consumed and only remembered. A release then counts only if the same
            // area also received a left press.
            m_bgPressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            // A tap needs a left press here, then a left release still inside the area, and
            // QpTouch::isTap must accept the release. Pressing, dragging out and releasing outside
            // therefore reports nothing.
            const bool tap = m_bgPressed && me->button() == Qt::LeftButton && m_bgView->rect().contains(me->position().toPoint()) &&
                             QpTouch::isTap(me);
            // The flag is reset before the callback, so the next gesture starts fresh even if the
            // callback runs further events.
            m_bgPressed = false;
            if (tap) dateSelector();
            return true;
        }
    }
    // Other events, and events of other watched objects, go on unhandled.
    return QWidget::eventFilter(watched, event);
}
