#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QString>
#include <QStringList>

// The built development sandbox (qp_sandbox) for tests that talk to the real server: started on a
// free port of 127.0.0.1, ready once the port takes a connection (polled until a deadline, so a
// loaded machine only makes it slower), asked over HTTP, stopped when the object goes.
class QpTestSandbox {
public:
    struct Reply {
        int http = 0;
        QByteArray contentType;
        QByteArray body;
        QJsonObject json() const;
    };

    QpTestSandbox() = default;
    ~QpTestSandbox();

    // Starts the binary with --port and the extra arguments; false (with the reason) when it does
    // not listen before the deadline.
    bool start(const QStringList& arguments = {}, QString* why = nullptr, int timeoutMs = 60000);
    // SIGTERM, then waits for the exit; true for a clean exit with status 0.
    bool stop();

    quint16 port() const { return m_port; }
    // What the sandbox printed until it said it was listening (start() reads it).
    QByteArray startOutput() const { return m_startOutput; }
    QString base() const;
    QProcess& process() { return m_process; }

    // A GET (no body) or POST of raw bytes to a path under base().
    Reply send(const QString& path, const QByteArray* postBody);
    // A posted envelope: the head (with the session token when one is given) and the body.
    Reply post(const QString& path, const QJsonObject& body, const QString& token = {});
    // Points the stored address list (application, file and content distribution servers) and both
    // API clients of the application at this sandbox, as the development build's settings point them
    // at theirs; nobody is signed in.
    void pointApplication();
    // Signs the first demo account in, points the stored address list (application, file and content
    // distribution servers) and both API clients of the application at this sandbox (as the
    // development build's settings point them at theirs) and gives the session the token; the
    // token, empty when the sign-in failed. `signinBody`, when given, receives the sign-in answer's body.
    QString connectApplication(QJsonObject* signinBody = nullptr);

private:
    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_startOutput;
    QNetworkAccessManager m_network;
};
