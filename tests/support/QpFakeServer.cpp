/*
 * Implements the scripted test HTTP server. Every request is recorded, then answered from the
 * front of its path's queue, whose last answer stays for later requests. respond() either cuts the
 * connection, writes a hand-made HTTP head, or goes through QHttpServerResponder. Held answers
 * wait in m_held until releaseHeld(), and trickling answers wait in m_trickling, sending one more
 * byte on each trickle(). Tests read back what arrived through requests(), lastRequest() and
 * waitForRequests().
 */
#include "QpFakeServer.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <sys/socket.h>

using namespace Qt::StringLiterals;

// A body that is not a JSON object gives an empty object.
QJsonObject QpRecordedRequest::json() const { return QJsonDocument::fromJson(body).object(); }

// Port 0 lets the system pick a free port; listen() answers the port it chose.
QpFakeServer::QpFakeServer() { m_port = listen(QHostAddress::LocalHost, 0); }

QpFakeServer::~QpFakeServer() = default;

QUrl QpFakeServer::baseUrl() const { return QUrl(u"http://127.0.0.1:%1/"_s.arg(m_port)); }

// Appends to the path's queue, so answers scripted for one path are used in the order given.
void QpFakeServer::script(const QString& path, const QpScriptedAnswer& answer) { m_scripts[path].push_back(answer); }

void QpFakeServer::answerJson(const QString& path, const QJsonObject& json, int httpStatus) {
    QpScriptedAnswer a;
    a.httpStatus = httpStatus;
    a.body = QJsonDocument(json).toJson(QJsonDocument::Compact);
    script(path, a);
}

void QpFakeServer::answerStatus(const QString& path, int status, const QJsonObject& body, const QJsonObject& head) {
    QJsonObject h = head;
    // Set after copying head, so it overrides any "status" key the caller put in head.
    h.insert(u"status"_s, status);
    answerJson(path, QJsonObject{{u"head"_s, h}, {u"body"_s, body}});
}

// Same shape as answerStatus() but without extra head fields; the answer waits until
// releaseHeld().
void QpFakeServer::holdStatus(const QString& path, int status, const QJsonObject& body) {
    QpScriptedAnswer a;
    a.body = QJsonDocument(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, status}}}, {u"body"_s, body}})
                 .toJson(QJsonDocument::Compact);
    a.hold = true;
    script(path, a);
}

void QpFakeServer::failTransport(const QString& path) {
    QpScriptedAnswer a;
    a.transportFailure = true;
    script(path, a);
}

void QpFakeServer::breakConnection(const QString& path, QpConnectionBreak how) {
    QpScriptedAnswer a;
    a.connectionBreak = how;
    script(path, a);
}

void QpFakeServer::clearScripts() { m_scripts.clear(); }

QList<QpRecordedRequest> QpFakeServer::requests(const QString& path) const {
    QList<QpRecordedRequest> out;
    for (const auto& r : m_requests)
        if (r.path == path) out.append(r);
    return out;
}

QStringList QpFakeServer::requestedPaths() const {
    QStringList out;
    for (const auto& r : m_requests) out << r.path;
    return out;
}

// Searches from the newest record; an empty path matches any. A default-constructed record means
// no match.
QpRecordedRequest QpFakeServer::lastRequest(const QString& path) const {
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
        if (path.isEmpty() || it->path == path) return *it;
    return {};
}

// Each pass waits up to 20 ms for events so the server's sockets are served meanwhile; the count
// is checked once more after the deadline.
bool QpFakeServer::waitForRequests(int count, int timeoutMs, const QString& path) {
    QDeadlineTimer deadline(timeoutMs);
    auto have = [&] { return (path.isEmpty() ? m_requests.size() : requests(path).size()) >= count; };
    while (!have() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return have();
}

// The request is recorded before it is answered, so a test sees it even when the connection is
// then cut. The path loses its leading slash to match script keys, and header names are
// lower-cased.
bool QpFakeServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QpRecordedRequest rec;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: rec.method = u"GET"_s; break;
    case QHttpServerRequest::Method::Post: rec.method = u"POST"_s; break;
    default: rec.method = u"OTHER"_s; break;
    }
    rec.path = request.url().path();
    if (rec.path.startsWith(QLatin1Char('/'))) rec.path.remove(0, 1);
    rec.query = request.url().query();
    for (const auto& h : request.headers())
        rec.headers.insert(QString::fromLatin1(h.first).toLower(), QString::fromUtf8(h.second));
    rec.body = request.body();
    m_requests.append(rec);

    QpScriptedAnswer answer;
    auto it = m_scripts.find(rec.path);
    // A path without answers gets 404 with an empty body.
    if (it == m_scripts.end() || it->empty()) {
        answer.httpStatus = 404;
    } else {
        answer = it->front();
        // The front answer is removed only while others follow it, so the last one repeats for
        // every later request.
        if (it->size() > 1) it->pop_front();
    }
    Q_EMIT requestReceived(rec.path);
    respond(request, socket, answer);
    return true;
}

// Requests that handleRequest() did not take get no answer at all: the connection is dropped.
void QpFakeServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) { socket->abort(); }

void QpFakeServer::respond(const QHttpServerRequest& request, QTcpSocket* socket, const QpScriptedAnswer& answer) {
    if (answer.transportFailure) {
        socket->abort();
        return;
    }
    // Answers written by hand: the head with the given header line, then the body.
    const auto head = [&answer](const QByteArray& line) -> QByteArray {
        // The reason phrase is "OK" whatever the status code.
        return "HTTP/1.1 " + QByteArray::number(answer.httpStatus) + " OK\r\nContent-Type: " + answer.contentType +
               "\r\n" + line + "\r\n\r\n";
    };
    if (answer.connectionBreak == QpConnectionBreak::InBody) {
        // Handled here, not in cutConnection(), because it needs the body: the full length is
        // declared but only half is sent.
        socket->write(head("Content-Length: " + QByteArray::number(answer.body.size())) + answer.body.left(answer.body.size() / 2));
        socket->disconnectFromHost();   // once the half is written
        return;
    }
    if (answer.connectionBreak != QpConnectionBreak::None) {
        cutConnection(socket, answer.connectionBreak);
        return;
    }
    if (answer.trickle) {
        // The head and the first byte now, the rest one byte per trickle().
        socket->write(head("Content-Length: " + QByteArray::number(answer.body.size())) + answer.body.left(1));
        // The socket is kept through a QPointer, so a closed connection can be dropped on the next
        // trickle().
        m_trickling.append({socket, answer.body.mid(1)});
        return;
    }
    if (answer.undeclaredLength) {
        // With no Content-Length the client can only find the body's end by the connection
        // closing.
        socket->write(head("Connection: close") + answer.body);
        socket->disconnectFromHost();   // once the body is written
        return;
    }
    // The responder is shared so each copy of send, whether held or on a timer, uses the same one.
    // The guard makes a late send do nothing once the socket is gone.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    QPointer<QTcpSocket> guard(socket);
    auto send = [responder, guard, answer]() {
        if (!guard) return;
        const auto status = static_cast<QHttpServerResponder::StatusCode>(answer.httpStatus);
        if (answer.location.isEmpty()) {
            responder->write(answer.body, answer.contentType, status);
            return;
        }
        responder->write(answer.body, {{"Content-Type", answer.contentType}, {"Location", answer.location}}, status);
    };
    // A held answer ignores delayMs; it is sent when released.
    if (answer.hold) m_held.push_back(send);
    else if (answer.delayMs > 0) QTimer::singleShot(answer.delayMs, this, send);
    else send();
}

// Close writes nothing before disconnecting. The partial cases write a fragment first, then
// disconnect the same way.
void QpFakeServer::cutConnection(QTcpSocket* socket, QpConnectionBreak how) {
    switch (how) {
    case QpConnectionBreak::None:
    case QpConnectionBreak::Close:
    case QpConnectionBreak::InBody:   // answered in respond(), which has the body
        break;
    case QpConnectionBreak::Reset: {
        // A zero linger time makes closing the socket send a reset instead of the orderly end.
        const linger noLinger{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
        socket->abort();
        return;
    }
    case QpConnectionBreak::InStatusLine:
        socket->write("HTTP/1.1 20");
        break;
    case QpConnectionBreak::InHeaders:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/js");
        break;
    case QpConnectionBreak::NoHead:
        socket->write(R"({"head":{"status":200},"body":{}})");
        break;
    }
    socket->disconnectFromHost();
}

// Each send is taken off the queue before it runs, so answers go out oldest first.
void QpFakeServer::releaseHeld() {
    while (!m_held.empty()) {
        auto send = std::move(m_held.front());
        m_held.pop_front();
        send();
    }
}

// Finished or closed entries are dropped first, so the count includes answers whose last byte goes
// out on this call. With rest "ab": the first call sends 'a' and the second sends 'b', both
// answering 1; the third answers 0. The socket is the timer's context, so a destroyed socket
// cancels its pending byte.
int QpFakeServer::trickle(int afterMs) {
    m_trickling.removeIf([](const Trickle& t) { return !t.socket || t.rest.isEmpty(); });
    for (Trickle& t : m_trickling) {
        const QByteArray next = t.rest.left(1);
        t.rest.remove(0, 1);
        QTimer::singleShot(afterMs, t.socket.data(), [socket = t.socket, next] {
            if (socket) socket->write(next);
        });
    }
    return int(m_trickling.size());
}
