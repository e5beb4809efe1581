/*
 * Builds a bottom sheet from three stacked parts: a dimmed area that takes all the spare height, a
 * 44-high tool bar with a right-aligned "完成" button, and a white date picker. The button and a tap
 * on the dimmed area both go through dateSelector, which formats the picked date as text and
 * passes it to callBack.
 */
#include "QpDatePickerView.h"
#include "QpButton.h"
#include "QpButtonBlock.h"
#include "QpDatePicker.h"
#include "QpPickerView.h"
#include <QMouseEvent>
#include <QVBoxLayout>

QpDatePickerView::QpDatePickerView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qpDatePickerView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("qpDatePickerBackground"));
    bg->setAttribute(Qt::WA_StyledBackground, true);
    bg->setStyleSheet(QStringLiteral("#qpDatePickerBackground{background:rgba(0,0,0,128);}"));
    // The view filters the background's mouse events itself, so a press and release there can act
    // as the Done button.
    bg->installEventFilter(this);
    // Stretch factor 1 gives the dimmed area whatever height the tool bar and the picker leave.
    column->addWidget(bg, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("qpDatePickerToolBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("#qpDatePickerToolBar{background:#f7f7f7;border-top:1px solid #e2e2e2;"
                                      "border-bottom:1px solid #e2e2e2;}"));
    bar->setFixedHeight(44);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 5, 0);
    barRow->addStretch(1);
    auto* done = new QpButton(QStringLiteral("完成"), bar);
    done->setObjectName(QStringLiteral("qpDatePickerDone"));
    done->setFontSize(16, true);
    done->setTitleColor(QColor(228, 57, 48));
    done->setFixedSize(60, 44);
    barRow->addWidget(done);
    column->addWidget(bar);

    auto* picker = new QpDatePicker(this);
    picker->setBackgroundColor(Qt::white);
    picker->setFixedHeight(QpPickerView::kDefaultHeight);
    picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(picker);

    handleControlEvent(done, QpControlEvent::TouchUpInside, [this] { dateSelector(); });
    // The lambda reads these members only when a tap arrives, so storing them after the wiring is
    // enough.
    m_bgView = bg;
    m_toolBar = bar;
    m_done = done;
    m_datePicker = picker;
}

void QpDatePickerView::dateSelector() {
    if (!m_datePicker) return;
    // The format gives a four-digit year and a zero-padded month and day.
    const QString text = m_datePicker->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (callBack) {
        const auto call = callBack;   // the callback may replace itself
        call(text);
    }
}

// A single tap on the dimmed area acts as the Done item.
bool QpDatePickerView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_bgView) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Only a left press counts, and it is recorded for the release. Every press is
            // consumed, so no other handler sees it.
            m_bgPressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            // A tap needs a recorded left press, a left release, and a release point still inside
            // the dimmed area. Dragging off the area and releasing outside it does nothing.
            const bool tap = m_bgPressed && me->button() == Qt::LeftButton && m_bgView->rect().contains(me->position().toPoint());
            // The flag is cleared on every release, so a later release without a fresh press
            // cannot count.
            m_bgPressed = false;
            if (tap) dateSelector();
            return true;
        }
    }
    // Any other event, or any other watched object, gets the default handling.
    return QWidget::eventFilter(watched, event);
}
