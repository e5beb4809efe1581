/*
 * Runs a resend countdown with a timer parented to the button and found again by its object name.
 * That name is how a new countdown finds the running one and how isCountingDown answers.
 * countDownButtonWidth sizes the button for the widest title the countdown shows.
 */
#include "QpButtonCountDown.h"
#include "QpButton.h"
#include "QpClock.h"
#include <QFontMetrics>
#include <QPointer>

namespace {
const char* const kTimerName = "qpCountDownTimer";
constexpr int kTitlePadding = 8;   // left and right of a code button's title
// The widest title of the resend countdown the screens run (119 seconds).
const QString kWidestCountDownTitle = QStringLiteral("119秒后重新获取");
}

void startTime(QpButton* button, qint64 seconds, const QString& title, const QString& waitTittle) {
    if (!button) return;
    // Two countdowns on one button would fight over its title and enable it early: the new one wins.
    if (auto* running = button->findChild<QpTimer*>(QLatin1String(kTimerName), Qt::FindDirectChildrenOnly)) {
        running->stop();
        running->setObjectName(QString());
        running->deleteLater();
    }
    auto* timer = new QpTimer(button);
    timer->setObjectName(QLatin1String(kTimerName));
    // The lambda is copied into the connection and is not mutable, so the count lives in a shared
    // value that each call decrements.
    auto remaining = std::make_shared<qint64>(seconds);
    QPointer<QpButton> target(button);
    QPointer<QpTimer> self(timer);
    auto tick = [target, self, remaining, title, waitTittle] {
        if (!target || !self) return;
        // With seconds 3, the direct call shows "03" and leaves 2. The ticks after one and two
        // seconds show "02" and "01", and the tick after three seconds restores the title. With
        // seconds 0 the title is restored at once.
        if (*remaining >= 1) {
            const QString number = QString::number(*remaining).rightJustified(2, QLatin1Char('0'));
            target->setTitle(number + waitTittle, QpButton::Disabled);
            target->setEnabled(false);
            --*remaining;
            return;
        }
        self->stop();
        target->setTitle(title, QpButton::Normal);
        target->setTitle(title, QpButton::Disabled);
        target->setEnabled(true);
        // Clearing the name first makes isCountingDown false at once, before deleteLater removes
        // the timer.
        self->setObjectName(QString());
        self->deleteLater();
    };
    QObject::connect(timer, &QpTimer::timeout, timer, tick);
    timer->start(1000, true);
    tick();
}

bool isCountingDown(const QpButton* button) {
    return button && button->findChild<QpTimer*>(QLatin1String(kTimerName), Qt::FindDirectChildrenOnly);
}

int countDownButtonWidth(const QpButton* button) {
    if (!button) return 0;
    const QFontMetrics metrics(button->font());
    int widest = metrics.horizontalAdvance(kWidestCountDownTitle);
    for (const QpButton::State state : {QpButton::Normal, QpButton::Disabled})
        widest = qMax(widest, metrics.horizontalAdvance(button->title(state)));
    // A 100-point widest title gives a width of 116.
    return widest + 2 * kTitlePadding;
}
