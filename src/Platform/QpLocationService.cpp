/*
 * Drives the user-location reports with a QpTimer. A start asks for authorisation if it is still
 * undetermined and arms the timer. Each timeout calls deliver, which reports a fix and arms the
 * timer again, or reports a failure and does not. A stop clears the running flag, so any pending
 * timeout does nothing.
 */
#include "QpLocationService.h"
#include "QpClock.h"
#include "QpLocationManager.h"
#include <QPointer>

using namespace Qt::StringLiterals;

QpLocationService::QpLocationService(QObject* parent) : QObject(parent) {
    m_timer = new QpTimer(this);
    connect(m_timer, &QpTimer::timeout, this, [this]() { deliver(); });
}

void QpLocationService::startUserLocationService() {
    if (m_running) return;
    m_running = true;
    // The count rises only on a real start, because a start while running returns above.
    ++m_starts;
    if (QpLocationManager::authorizationStatus() == QpLocationManager::AuthorizationStatus::NotDetermined)
        QpLocationManager().requestWhenInUseAuthorization();
    m_timer->start(kFixDelayMs, false);
}

void QpLocationService::stopUserLocationService() {
    m_running = false;
    m_timer->stop();
}

void QpLocationService::deliver() {
    if (!m_running) return;
    // The delegate may destroy the service inside its callback; this guard keeps the timer from
    // being touched afterwards.
    QPointer<QpLocationService> self(this);
    if (!QpLocationManager::isAuthorized()) {
        // One report per start: the service keeps running without fixes, as a phone's does.
        if (auto* d = delegate()) d->didFailToLocateUserWithError(this, u"denied"_s);
        return;
    }
    const std::optional<QpLocationCoordinate> position = QpLocationManager::currentPosition();
    if (!position) {
        if (auto* d = delegate()) d->didFailToLocateUserWithError(this, u"location unknown"_s);
        return;
    }
    if (auto* d = delegate()) d->didUpdateUserLocation(this, QpUserLocation{*position});
    // The timer is re-armed only here, after a fix, so a stop inside the callback also ends the
    // reports.
    if (self && m_running) m_timer->start(kUpdateIntervalMs, false);
}
