/*
 * Provides a clock that is either the system clock or a manual one that tests move with advance,
 * and timers that follow whichever mode is current when they start. Manual timers register in a
 * shared list, and advance fires the due ones one at a time in due order, first moving manual time
 * to each due point. QpDispatch builds delayed and queued calls from single-shot timers on top of
 * this.
 */
#include "QpClock.h"
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <algorithm>
#include <vector>

namespace {
struct ClockState {
    bool manual = false;
    qint64 manualNow = 0;   // the manual time: what monotonicMs() tells
    qint64 wallShift = 0;   // what nowMs() tells beyond it
    quint64 seq = 0;
    std::vector<QpTimer*> timers;   // registered manual timers
};
ClockState& state() { static ClockState s; return s; }
}

bool QpClock::isManual() { return state().manual; }

// Switching either way restarts manual time at the current wall time and clears the wall shift;
// timers already registered keep their due times.
void QpClock::setManual(bool manual) {
    state().manual = manual;
    state().manualNow = QDateTime::currentMSecsSinceEpoch();
    state().wallShift = 0;
}

// In manual mode wall time is manual time plus the shift from setWallClock, so moving the wall
// clock leaves monotonicMs and manual timers untouched.
qint64 QpClock::nowMs() {
    return state().manual ? state().manualNow + state().wallShift : QDateTime::currentMSecsSinceEpoch();
}

qint64 QpClock::monotonicMs() {
    if (state().manual) return state().manualNow;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void QpClock::setWallClock(qint64 msSinceEpoch) {
    // Ignored outside manual mode.
    if (state().manual) state().wallShift = msSinceEpoch - state().manualNow;
}

QDateTime QpClock::now() { return QDateTime::fromMSecsSinceEpoch(nowMs()); }

int QpClock::pendingTimers() { return int(state().timers.size()); }

void QpClock::registerTimer(QpTimer* timer) {
    auto& t = state().timers;
    if (std::find(t.begin(), t.end(), timer) == t.end()) t.push_back(timer);
}

void QpClock::unregisterTimer(QpTimer* timer) {
    auto& t = state().timers;
    t.erase(std::remove(t.begin(), t.end(), timer), t.end());
}

void QpClock::advance(qint64 ms) {
    auto& s = state();
    // Negative steps count as zero.
    const qint64 target = s.manualNow + std::max<qint64>(ms, 0);
    for (;;) {
        // The earliest due timer (ties in the order they were started).
        QpTimer* next = nullptr;
        for (QpTimer* t : s.timers) {
            // Timers due after the target wait for a later advance.
            if (t->m_due > target) continue;
            if (!next || t->m_due < next->m_due || (t->m_due == next->m_due && t->m_seq < next->m_seq))
                next = t;
        }
        if (!next) break;
        // The max keeps time from going back when a timer's due time already lies in the past.
        s.manualNow = std::max(s.manualNow, next->m_due);
        // The search starts afresh after each fire because a handler may start, stop or re-arm
        // timers; a repeating 100 ms timer started at 0 fires at 100 and at 200 within
        // advance(250).
        next->fire();
    }
    s.manualNow = target;
}

QpTimer::QpTimer(QObject* parent) : QObject(parent) {}

QpTimer::~QpTimer() { QpClock::unregisterTimer(this); }

void QpTimer::start(qint64 intervalMs, bool repeating) {
    stop();
    m_interval = std::max<qint64>(intervalMs, 0);
    m_repeating = repeating;
    m_active = true;
    if (QpClock::isManual()) {
        // A manual timer is due at manual time plus the interval; the sequence number orders
        // timers due at the same moment by start.
        m_due = QpClock::monotonicMs() + m_interval;
        m_seq = ++state().seq;
        QpClock::registerTimer(this);
    } else {
        if (!m_real) {
            m_real = new QTimer(this);
            m_real->setTimerType(Qt::PreciseTimer);
            connect(m_real, &QTimer::timeout, this, &QpTimer::fire);
        }
        m_real->setSingleShot(!repeating);
        m_real->start(int(m_interval));
    }
}

void QpTimer::stop() {
    m_active = false;
    QpClock::unregisterTimer(this);
    if (m_real) m_real->stop();
}

void QpTimer::fire() {
    if (!m_active) return;
    if (m_repeating) {
        if (QpClock::isManual()) {
            // At least 1 ms is added so a zero-interval repeating timer moves past the target and
            // cannot fire endlessly inside one advance.
            m_due += std::max<qint64>(m_interval, 1);
            m_seq = ++state().seq;
        }
    } else {
        // A single-shot timer is deregistered before its signal, so a handler that restarts it
        // registers it afresh.
        m_active = false;
        QpClock::unregisterTimer(this);
    }
    Q_EMIT timeout();
}

namespace QpDispatch {

void after(qint64 delayMs, QObject* context, std::function<void()> block) {
    if (!block) return;
    // The timer lives on the application object (or the context) and deletes itself after
    // firing; a destroyed context drops the call.
    QObject* owner = context ? context : QCoreApplication::instance();
    auto* timer = new QpTimer(owner);
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    QObject::connect(timer, &QpTimer::timeout, timer, [timer, guard, hasContext, block = std::move(block)]() {
        // Deletion is queued before the guard check, so the timer goes away even when the call is
        // dropped.
        timer->deleteLater();
        if (hasContext && !guard) return;
        block();
    });
    timer->start(delayMs, false);
}

// With zero delay a real timer runs the call from the event loop after the current work; in manual
// mode it waits for the next advance, advance(0) included.
void async(QObject* context, std::function<void()> block) { after(0, context, std::move(block)); }

}  // namespace QpDispatch
