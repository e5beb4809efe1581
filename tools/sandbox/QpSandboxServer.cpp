#include "QpSandboxServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QImage>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTextStream>

using namespace Qt::StringLiterals;

QpSandboxServer::QpSandboxServer(const QpSandboxAnswers& answers, QpSandboxStore& store, const QpSandboxImages& images,
                                 const QpRsaSigner& signer, bool quiet)
    : m_answers(answers), m_store(store), m_images(images), m_signer(signer), m_quiet(quiet) {}

bool QpSandboxServer::listenOn(quint16 port) {
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

QString QpSandboxServer::baseUrl() const { return u"http://127.0.0.1:%1/"_s.arg(m_port); }

QpSandboxReply QpSandboxServer::reply(const QString& path, const QByteArray& requestBody) {
    if (path == QLatin1String("file/photo/upload.do"))
        return upload(requestBody);
    if (path.startsWith(QLatin1String("images/"))) {
        QpSandboxReply image;
        image.body = m_uploads.value(path, m_images.png(path));
        if (!image.body.isEmpty()) {
            image.httpStatus = 200;
            image.contentType = "image/png";
        }
        return image;
    }
    // The payment provider's signing service: the posted text (UTF-8) in, its Base64 signature out.
    if (path == QLatin1String("provider/sign")) {
        QpSandboxReply signature;
        signature.body = requestBody.isEmpty() ? QByteArray() : m_signer.sign(requestBody);
        signature.httpStatus = signature.body.isEmpty() ? 400 : 200;
        signature.contentType = "text/plain";
        return signature;
    }
    if (path.startsWith(QLatin1String("pages/")))
        return m_answers.page(path, baseUrl());
    // A body that is no envelope counts as an empty request body without a head.
    const QJsonObject envelope = QJsonDocument::fromJson(requestBody).object();
    return m_store.answer(path, envelope.value(u"head"_s).toObject(),
                          envelope.value(u"body"_s).toObject(), baseUrl());
}

// The avatar upload: a posted PNG is kept in memory and served under a new address of its own, which
// the answer gives as plain text (a new address per upload, so no image cache shows an older picture).
// A body that is no PNG picture is refused with 400.
QpSandboxReply QpSandboxServer::upload(const QByteArray& requestBody) {
    QpSandboxReply answer;
    if (QImage::fromData(requestBody, "PNG").isNull()) {
        answer.httpStatus = 400;
        return answer;
    }
    const QString name = u"images/upload-%1.png"_s.arg(m_uploads.size() + 1);
    m_uploads.insert(name, requestBody);
    answer.httpStatus = 200;
    answer.contentType = "text/plain; charset=utf-8";
    answer.body = (baseUrl() + name).toUtf8();
    return answer;
}

bool QpSandboxServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    QString path = request.url().path();
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const QpSandboxReply answer = reply(path, request.body());

    QHttpServerResponder responder = makeResponder(request, socket);
    const auto status = static_cast<QHttpServerResponder::StatusCode>(answer.httpStatus);
    if (answer.body.isEmpty() && answer.contentType.isEmpty())
        responder.write(status);
    else
        responder.write(answer.body, answer.contentType, status);

    if (!m_quiet) {
        QTextStream out(stdout);
        const char* method = request.method() == QHttpServerRequest::Method::Post  ? "POST"
                             : request.method() == QHttpServerRequest::Method::Get ? "GET"
                                                                                   : "OTHER";
        out << method << " /" << path << " -> " << answer.httpStatus;
        if (answer.headStatus != 0)
            out << " (head " << answer.headStatus << ")";
        out << Qt::endl;
    }
    return true;
}

void QpSandboxServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) { socket->abort(); }
