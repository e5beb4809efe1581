#include "QpButtonCountDown.h"
#include "QpButton.h"
#include "QpClock.h"
#include <QPointer>

namespace {
const char* const kTimerName = "qpCountDownTimer";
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
    auto remaining = std::make_shared<qint64>(seconds);
    QPointer<QpButton> target(button);
    QPointer<QpTimer> self(timer);
    auto tick = [target, self, remaining, title, waitTittle] {
        if (!target || !self) return;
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
