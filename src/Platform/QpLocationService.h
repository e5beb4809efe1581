#pragma once
#include <QObject>
#include "QpLocationServiceDelegate.h"
#include "QpWeakDelegate.h"

class QpTimer;

// The map package's user-location service. While started it reports a fix kFixDelayMs after the
// start and then every kUpdateIntervalMs, from QpLocationManager's position; without
// authorisation or without a position it reports one failure per start instead. An undetermined
// authorisation is asked for at the start. Reports run on the main thread and follow QpClock.
class QpLocationService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kFixDelayMs = 100;
    static constexpr qint64 kUpdateIntervalMs = 1000;

    explicit QpLocationService(QObject* parent = nullptr);

    QpLocationServiceDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpLocationServiceDelegate* delegate) { m_delegate.set(delegate); }

    void startUserLocationService();
    void stopUserLocationService();
    bool isRunning() const { return m_running; }
    int startCount() const { return m_starts; }

private:
    void deliver();
    QpWeakDelegate<QpLocationServiceDelegate> m_delegate;
    QpTimer* m_timer = nullptr;
    bool m_running = false;
    int m_starts = 0;
};
