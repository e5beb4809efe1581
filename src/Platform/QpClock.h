#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <functional>

// The application's notion of time. In real mode timers are Qt timers on the main thread;
// in manual mode (tests) nothing fires until advance() moves the clock forward.
class QpTimer;

class QpClock {
public:
    static bool isManual();
    static void setManual(bool manual);       // switching resets the manual time to the wall clock
    static QDateTime now();
    static qint64 nowMs();                    // milliseconds since the epoch (the wall clock: the user may set it)
    // Milliseconds on a clock that only moves forward, for spans and deadlines; the manual time in
    // manual mode.
    static qint64 monotonicMs();
    // Manual mode: sets the wall clock (what nowMs() tells) without moving time, as a user setting the
    // clock back or forward does.
    static void setWallClock(qint64 msSinceEpoch);
    // Manual mode: moves time forward, firing due timers in time order (those a timer
    // schedules while firing included, when they fall inside the advanced span).
    static void advance(qint64 ms);
    static int pendingTimers();

private:
    friend class QpTimer;
    static void registerTimer(QpTimer* timer);
    static void unregisterTimer(QpTimer* timer);
};

// A single-shot or repeating timer that follows QpClock. Stops when destroyed.
class QpTimer : public QObject {
    Q_OBJECT
public:
    explicit QpTimer(QObject* parent = nullptr);
    ~QpTimer() override;
    void start(qint64 intervalMs, bool repeating = false);
    void stop();
    bool isActive() const { return m_active; }
    qint64 interval() const { return m_interval; }
    bool isRepeating() const { return m_repeating; }
    qint64 dueAt() const { return m_due; }

Q_SIGNALS:
    void timeout();

private:
    friend class QpClock;
    void fire();
    class QTimer* m_real = nullptr;
    qint64 m_interval = 0;
    qint64 m_due = 0;
    quint64 m_seq = 0;
    bool m_repeating = false;
    bool m_active = false;
};

// Main-queue dispatch: runs `block` on the main thread after `delayMs`, unless `context`
// is destroyed first (then the call is dropped).
namespace QpDispatch {
void after(qint64 delayMs, QObject* context, std::function<void()> block);
void async(QObject* context, std::function<void()> block);   // next turn of the event loop
}
