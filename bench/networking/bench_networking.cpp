// Sequential POST round trips to a local server: through QpNetworking (envelope, mapping by path,
// status hook) and through a bare QNetworkAccessManager posting the same bytes. Prints both.
#include "QpFakeServer.h"
#include "QpNetworking.h"
#include "QpTestEnvironment.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 500;
    QpTestEnvironment env(false);
    QpFakeServer server;
    const QString path = QStringLiteral("app/interface/order/getMyOrders.do");
    QJsonArray orders;
    for (int i = 0; i < 20; ++i)
        orders.append(QJsonObject{{"orderId", QString::number(1000 + i)}, {"orderStatus", 1}, {"totalMoney", 12.5}});
    server.answerStatus(path, 200, {{"orderList", orders}});
    const QJsonObject params{{"startIdx", 0}, {"pageSize", 20}, {"orderStatus", 0}};

    auto runOurs = [&] {
        QpNetworking* client = QpNetworking::resetNetworkWithURL(server.baseUrl().toString());
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i) {
            bool done = false;
            client->POST(path, params, [&](const QpResponse&, const QpError&) { done = true; });
            while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        delete client;
        return t.nsecsElapsed() / 1e6;
    };
    auto runBare = [&] {
        QNetworkAccessManager nam;
        const QByteArray body = QJsonDocument(QJsonObject{{"head", QJsonObject{{"id", "getMyOrders"}}}, {"body", params}})
                                    .toJson(QJsonDocument::Compact);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < n; ++i) {
            QNetworkRequest req(server.baseUrl().resolved(QUrl(path)));
            req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            QNetworkReply* reply = nam.post(req, body);
            while (!reply->isFinished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QJsonDocument::fromJson(reply->readAll());
            reply->deleteLater();
        }
        return t.nsecsElapsed() / 1e6;
    };
    runBare();   // warm up both paths once
    runOurs();
    const double bare = runBare();
    const double ours = runOurs();
    std::printf("round trips: %d\nbare QNetworkAccessManager: %.1f ms (%.3f ms each)\n"
                "QpNetworking: %.1f ms (%.3f ms each)\nratio: %.2f\n",
                n, bare, bare / n, ours, ours / n, ours / bare);
    return 0;
}
