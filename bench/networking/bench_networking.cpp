// Sequential POST round trips to a local server: through QpNetworking (envelope, mapping by path,
// status hook) and through a bare QNetworkAccessManager posting the same bytes and parsing the answer.
//
//   bench_networking [round trips] [client|bare]
//
// With a side named, only that side runs (one warm-up pass, then the measured passes), so that two
// processes can be paired under an outside timer. Without one, the passes alternate between the
// sides (bare, client, client, bare, ...) so that neither always runs warm after the other.
#include "QpFakeServer.h"
#include "QpNetworking.h"
#include "QpTestEnvironment.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int kPasses = 6;   // measured passes per side

// Wall time and the process's CPU time (client, server and Qt's network thread together; a loaded
// machine does not stretch it) of one pass.
struct Timing {
    double wallMs = -1;
    double cpuMs = -1;
};

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int n = 500;
    bool client = true, bare = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "client") == 0) bare = false;
        else if (std::strcmp(argv[i], "bare") == 0) client = false;
        else n = std::max(1, std::atoi(argv[i]));
    }
    QpTestEnvironment env(false);
    QpFakeServer server;
    const QString path = u"app/interface/order/getMyOrders.do"_s;
    QJsonArray orders;
    for (int i = 0; i < 20; ++i)
        orders.append(QJsonObject{{"orderId", QString::number(1000 + i)}, {"orderStatus", 1}, {"totalMoney", 12.5}});
    server.answerStatus(path, 200, {{"orderList", orders}});
    const QJsonObject params{{"startIdx", 0}, {"pageSize", 20}, {"orderStatus", 0}};
    QpNetworking* networking = QpNetworking::resetNetworkWithURL(server.baseUrl().toString());

    auto runClient = [&] {
        QElapsedTimer t;
        t.start();
        const double cpu = processCpuMs();
        for (int i = 0; i < n; ++i) {
            bool done = false;
            networking->POST(path, params, [&](const QpResponse&, const QpError&) { done = true; });
            while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const Timing timing{t.nsecsElapsed() / 1e6, processCpuMs() - cpu};
        server.clearRequests();
        return timing;
    };

    // The bare side posts exactly the bytes the client sends.
    bool sent = false;
    networking->POST(path, params, [&](const QpResponse&, const QpError&) { sent = true; });
    while (!sent) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const QByteArray body = server.lastRequest(path).body;
    server.clearRequests();
    QNetworkAccessManager nam;
    auto runBare = [&] {
        QElapsedTimer t;
        t.start();
        const double cpu = processCpuMs();
        for (int i = 0; i < n; ++i) {
            QNetworkRequest req(server.baseUrl().resolved(QUrl(path)));
            req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            // Freed here: deleteLater() would only run once an event loop is entered, never in this
            // loop, and the replies would pile up for the whole pass.
            const std::unique_ptr<QNetworkReply> reply(nam.post(req, body));
            while (!reply->isFinished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!QJsonDocument::fromJson(reply->readAll()).isObject()) return Timing{};
        }
        const Timing timing{t.nsecsElapsed() / 1e6, processCpuMs() - cpu};
        server.clearRequests();
        return timing;
    };

    if (bare) runBare();   // warm-up
    if (client) runClient();
    std::vector<double> bareMs, bareCpu, clientMs, clientCpu;
    bool failed = false;
    auto keep = [&](const Timing& timing, std::vector<double>& wall, std::vector<double>& cpu) {
        failed = failed || timing.wallMs < 0;
        wall.push_back(timing.wallMs);
        cpu.push_back(timing.cpuMs);
    };
    for (int pass = 0; pass < kPasses; ++pass) {
        const bool bareFirst = pass % 4 == 0 || pass % 4 == 3;
        if (bare && bareFirst) keep(runBare(), bareMs, bareCpu);
        if (client) keep(runClient(), clientMs, clientCpu);
        if (bare && !bareFirst) keep(runBare(), bareMs, bareCpu);
    }
    delete networking;
    if (failed) {
        std::fprintf(stderr, "bench_networking: an answer was not a JSON object\n");
        return 1;
    }

    std::printf("round trips per pass: %d, passes per side: %d (medians)\n", n, kPasses);
    if (bare)
        std::printf("bare QNetworkAccessManager: %.1f ms (%.3f ms each), CPU %.1f ms\n", median(bareMs),
                    median(bareMs) / n, median(bareCpu));
    if (client)
        std::printf("QpNetworking: %.1f ms (%.3f ms each), CPU %.1f ms\n", median(clientMs), median(clientMs) / n,
                    median(clientCpu));
    if (bare && client)
        std::printf("ratio client / bare: %.2f wall, %.2f CPU\n", median(clientMs) / median(bareMs),
                    median(clientCpu) / median(bareCpu));
    return 0;
}
