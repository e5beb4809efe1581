// The sandbox's HTTP side on 127.0.0.1: envelope answers for posted paths (through the store, which
// remembers what the writing calls change), static pages under pages/,
// placeholder pictures and uploaded avatars under images/, the payment provider's signing service at provider/sign, 404
// with an empty body for everything else. One log line per request unless quiet.
#pragma once

#include "QpRsaSigner.h"
#include "QpSandboxAnswers.h"
#include "QpSandboxImages.h"
#include "QpSandboxStore.h"

#include <QAbstractHttpServer>

class QpSandboxServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    QpSandboxServer(const QpSandboxAnswers& answers, QpSandboxStore& store, const QpSandboxImages& images,
                    const QpRsaSigner& signer, bool quiet);

    // Listens on 127.0.0.1 only; false when the port is taken.
    bool listenOn(quint16 port);
    quint16 port() const { return m_port; }
    QString baseUrl() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    QpSandboxReply reply(const QString& path, const QByteArray& requestBody);
    QpSandboxReply upload(const QByteArray& requestBody);

    const QpSandboxAnswers& m_answers;
    QpSandboxStore& m_store;
    const QpSandboxImages& m_images;
    const QpRsaSigner& m_signer;
    bool m_quiet = false;
    quint16 m_port = 0;
    QHash<QString, QByteArray> m_uploads;   // "images/upload-<n>.png" -> the posted PNG
};
