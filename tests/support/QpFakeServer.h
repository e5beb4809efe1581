#pragma once
#include <QAbstractHttpServer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTcpSocket>
#include <QUrl>
#include <deque>

// One request the fake server received.
struct QpRecordedRequest {
    QString method;
    QString path;                 // without the leading slash: "app/interface/user/signin.do"
    QString query;
    QHash<QString, QString> headers;   // lower-case names
    QByteArray body;
    QJsonObject json() const;     // the body as a JSON object (empty when it is not one)
    QJsonObject head() const { return json().value(QStringLiteral("head")).toObject(); }
    QJsonObject bodyObject() const { return json().value(QStringLiteral("body")).toObject(); }
};

// How the server breaks the connection after it has read a request, instead of answering.
enum class QpConnectionBreak {
    None,
    Close,          // closes the connection without a byte of answer
    Reset,          // resets the connection (TCP RST) without a byte of answer
    InStatusLine,   // sends part of the status line, then closes
    InHeaders,      // sends the status line and part of the headers, then closes
    NoHead,         // sends a body without any HTTP status line or headers, then closes
    InBody,         // sends the head, declaring the whole body's length, and half the body, then closes
};

// What the server does for one request to a path.
struct QpScriptedAnswer {
    int httpStatus = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0;              // answer after this long (real time, on the server's side)
    bool transportFailure = false;   // close the connection without an answer
    QpConnectionBreak connectionBreak = QpConnectionBreak::None;
    bool hold = false;            // keep the answer until release() is called
    QByteArray location;          // sent as the Location header (a redirect with a 3xx status)
    bool trickle = false;         // send the head and the body's first byte, then one byte per trickle()
    bool undeclaredLength = false;   // send no Content-Length: the body ends where the connection closes
};

// A real HTTP server on 127.0.0.1 with an ephemeral port, scripted per path by the test.
// Scripted answers of one path are used in order; the last one stays for later requests.
// A path without a script gets 404 with an empty body.
class QpFakeServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    QpFakeServer();
    ~QpFakeServer() override;

    quint16 port() const { return m_port; }
    QUrl baseUrl() const;   // "http://127.0.0.1:<port>/"

    void script(const QString& path, const QpScriptedAnswer& answer);
    void answerJson(const QString& path, const QJsonObject& json, int httpStatus = 200);
    // The usual application-server answer: {"head": {"status": status, ...head}, "body": body}.
    void answerStatus(const QString& path, int status, const QJsonObject& body = {}, const QJsonObject& head = {});
    // The same answer kept until releaseHeld(), for a step taken while a call is out.
    void holdStatus(const QString& path, int status, const QJsonObject& body = {});
    void failTransport(const QString& path);
    void breakConnection(const QString& path, QpConnectionBreak how);
    void clearScripts();
    bool hasScript(const QString& path) const { return m_scripts.contains(path) && !m_scripts.value(path).empty(); }

    QList<QpRecordedRequest> requests() const { return m_requests; }
    QList<QpRecordedRequest> requests(const QString& path) const;
    QStringList requestedPaths() const;
    QpRecordedRequest lastRequest(const QString& path = {}) const;
    void clearRequests() { m_requests.clear(); }
    // Runs the event loop until `count` requests in all (or to `path`) arrived; false on time-out.
    bool waitForRequests(int count, int timeoutMs = 5000, const QString& path = {});

    int heldCount() const { return int(m_held.size()); }
    void releaseHeld();   // answers every held request, oldest first
    // Sends the next byte of every trickling answer, `afterMs` from now (real time, on the server's
    // side, as a slow server would); returns how many answers are trickling.
    int trickle(int afterMs = 0);

Q_SIGNALS:
    void requestReceived(const QString& path);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void respond(const QHttpServerRequest& request, QTcpSocket* socket, const QpScriptedAnswer& answer);
    static void cutConnection(QTcpSocket* socket, QpConnectionBreak how);
    quint16 m_port = 0;
    QHash<QString, std::deque<QpScriptedAnswer>> m_scripts;
    QList<QpRecordedRequest> m_requests;
    std::deque<std::function<void()>> m_held;
    struct Trickle {
        QPointer<QTcpSocket> socket;
        QByteArray rest;
    };
    QList<Trickle> m_trickling;
};
