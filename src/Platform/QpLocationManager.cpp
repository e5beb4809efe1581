/*
 * Keeps the authorisation status, a test's answer and a position provider in one process-wide
 * State, which every static member reads or writes. A request moves the status out of
 * NotDetermined once, using the test answer if one is set and otherwise the environment.
 * currentPosition asks the provider first, then QP_LOCATION, then the file named by
 * QP_LOCATION_FILE, and falls back to the default point. reset replaces the whole State.
 */
#include "QpLocationManager.h"
#include <QFile>
#include <QString>
#include <QStringList>

namespace {
struct State {
    QpLocationManager::AuthorizationStatus status = QpLocationManager::AuthorizationStatus::NotDetermined;
    std::optional<bool> answer;
    QpLocationManager::PositionProvider provider;
};
State& locationState() {
    static State s;
    return s;
}

bool userGrants() {
    if (locationState().answer) return *locationState().answer;
    // An unset or empty variable grants, as does any value other than "denied"; case and
    // surrounding spaces are ignored.
    return qEnvironmentVariable("QP_LOCATION_AUTHORIZATION").trimmed().compare(QLatin1String("denied"),
                                                                                 Qt::CaseInsensitive) != 0;
}
}  // namespace

QpLocationManager::AuthorizationStatus QpLocationManager::authorizationStatus() { return locationState().status; }

bool QpLocationManager::isAuthorized() {
    return locationState().status == AuthorizationStatus::AuthorizedAlways ||
           locationState().status == AuthorizationStatus::AuthorizedWhenInUse;
}

void QpLocationManager::request(AuthorizationStatus granted) {
    // A status of Restricted, Denied or authorised is kept, including one set by
    // setAuthorizationStatus.
    if (locationState().status != AuthorizationStatus::NotDetermined) return;   // asked once only
    locationState().status = userGrants() ? granted : AuthorizationStatus::Denied;
}

void QpLocationManager::requestAlwaysAuthorization() { request(AuthorizationStatus::AuthorizedAlways); }
void QpLocationManager::requestWhenInUseAuthorization() { request(AuthorizationStatus::AuthorizedWhenInUse); }

std::optional<QpLocationCoordinate> QpLocationManager::parsePosition(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(','));
    // The text needs exactly one comma, so "none" and "1,2,3" give no fix.
    if (parts.size() != 2) return std::nullopt;
    bool okLat = false, okLon = false;
    const QpLocationCoordinate c{parts.at(0).trimmed().toDouble(&okLat), parts.at(1).trimmed().toDouble(&okLon)};
    // "91, 0" parses but fails isValid, so degrees out of range give no fix either.
    if (!okLat || !okLon || !c.isValid()) return std::nullopt;
    return c;
}

std::optional<QpLocationCoordinate> QpLocationManager::currentPosition() {
    if (locationState().provider) return locationState().provider();
    // A variable that is set but cannot be parsed means no fix, not the default point.
    if (qEnvironmentVariableIsSet("QP_LOCATION")) return parsePosition(qEnvironmentVariable("QP_LOCATION"));
    if (qEnvironmentVariableIsSet("QP_LOCATION_FILE")) {
        QFile file(qEnvironmentVariable("QP_LOCATION_FILE"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
        // Only the first line is read, up to a bounded length; the trim in parsePosition removes
        // its newline.
        return parsePosition(QString::fromUtf8(file.readLine(256)));
    }
    return defaultPosition();
}

void QpLocationManager::setAuthorizationStatus(AuthorizationStatus status) { locationState().status = status; }
void QpLocationManager::setUserAnswer(std::optional<bool> grants) { locationState().answer = grants; }
void QpLocationManager::setPositionProvider(PositionProvider provider) { locationState().provider = std::move(provider); }

void QpLocationManager::reset() { locationState() = State(); }
