#include "QpApiUser.h"
#include "QpTestSandbox.h"
#include "QpSessionToken.h"
#include "QpTestApp.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

// A body that is not a JSON object gives an empty object here, so lookups on it give empty values
// instead of failing.
QJsonObject QpTestSandbox::Reply::json() const { return QJsonDocument::fromJson(body).object(); }

// Kills rather than terminates, waiting at most 5 s, so a test that ends early does not leave a
// server behind.
QpTestSandbox::~QpTestSandbox() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool QpTestSandbox::start(const QStringList& arguments, QString* why, int timeoutMs) {
    // The sandbox takes a free port itself and names it in its start-up line: a port probed here and
    // handed over could be taken meanwhile by another test's sandbox, which this one would then talk to.
    m_process.start(QStringLiteral(QP_SANDBOX_BINARY), QStringList{u"--port"_s, u"0"_s} + arguments);
    if (!m_process.waitForStarted(10000)) {
        if (why) *why = m_process.errorString();
        return false;
    }
    // The start-up line reads like this prefix followed by "53120/", and the port is the text
    // between the prefix and the next '/'.
    static const QByteArray kListening = "qp_sandbox listening on http://127.0.0.1:";
    QByteArray out;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // A sandbox that exits before printing the line reports what it wrote on standard error as
        // the reason.
        if (m_process.state() != QProcess::Running) {
            if (why) *why = u"the sandbox ended: "_s + QString::fromUtf8(m_process.readAllStandardError());
            return false;
        }
        // Waits at most 200 ms for output, so the deadline and the process state are checked again
        // at least that often.
        m_process.waitForReadyRead(200);
        out += m_process.readAllStandardOutput();
        // Kept on every pass, so startOutput() also shows what was printed when start() fails.
        m_startOutput = out;
        const qsizetype at = out.indexOf(kListening);
        // Parses only once the '/' after the port has arrived, so a port split across two reads is
        // never taken half-read.
        if (at >= 0 && out.indexOf('/', at + kListening.size()) > 0) {
            bool ok = false;
            const qsizetype from = at + kListening.size();
            m_port = out.mid(from, out.indexOf('/', from) - from).toUShort(&ok);
            // toUShort fails on anything that is not a number from 0 to 65535, and 0 is refused as
            // well, so both failures end with the printed output as the reason.
            if (ok && m_port != 0) return true;
            if (why) *why = u"the sandbox named no port: "_s + QString::fromUtf8(out);
            return false;
        }
    }
    if (why) *why = u"the sandbox did not say it was listening in time"_s;
    return false;
}

bool QpTestSandbox::stop() {
    m_process.terminate();
    return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit &&
           m_process.exitCode() == 0;
}

QString QpTestSandbox::base() const { return u"http://127.0.0.1:%1/"_s.arg(m_port); }

// Blocks the caller: the spy waits up to 10 s. When the reply has not finished by then, the status
// attribute is missing and reads as 0.
QpTestSandbox::Reply QpTestSandbox::send(const QString& path, const QByteArray* postBody) {
    QNetworkRequest request(QUrl(base() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    QNetworkReply* reply = postBody ? m_network.post(request, *postBody) : m_network.get(request);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // The reply can already be finished, with its signal sent before the spy existed, and waiting
    // then would only run out the 10 s.
    if (!reply->isFinished())
        finished.wait(10000);
    Reply out;
    out.http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString().toUtf8();
    out.body = reply->readAll();
    // The reply belongs to the network manager and is freed once the event loop runs again.
    reply->deleteLater();
    return out;
}

QpTestSandbox::Reply QpTestSandbox::post(const QString& path, const QJsonObject& body, const QString& token) {
    // Every envelope carries the same fixed head fields, and the token is added only when one is
    // given.
    QJsonObject head{{u"os"_s, u"2"_s}, {u"selectCityId"_s, u"2"_s}};
    if (!token.isEmpty())
        head.insert(u"token"_s, token);
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{u"head"_s, head}, {u"body"_s, body}}).toJson(QJsonDocument::Compact);
    return send(path, &bytes);
}

void QpTestSandbox::pointApplication() { QpTestApp::pointServersAt(m_port); }

// The sign-in goes through post() with no token. A failed or unreadable answer has no "body"
// object, so the token comes out empty.
QString QpTestSandbox::connectApplication(QJsonObject* signinBody) {
    const QJsonObject body = post(QpApiUser::kSignin.path(),
                                  {{u"userName"_s, u"13800000000"_s},
                                   {u"password"_s, u"6ECF5429F7EC842280FDD06502DB65B4"_s}})   // demo1234
                                 .json()[u"body"_s]
                                 .toObject();
    // Filled even when the sign-in failed, so the caller can see what the server said.
    if (signinBody) *signinBody = body;
    const QString token = body.value(u"token"_s).toString();
    // On failure the application is left untouched and no token is stored.
    if (token.isEmpty()) return token;
    // The servers are pointed here before the token is given to the session.
    pointApplication();
    QpSessionToken::setLoginToken(token);
    return token;
}
