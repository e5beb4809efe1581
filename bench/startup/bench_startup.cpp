// Start-up time from process start to the turn of the event loop after the root frame's first paint
// (offscreen, against the sandbox server, guide already seen), beside a bare Qt Widgets program
// painting one empty window, and the same program painting one label of Chinese text (which loads
// the fonts); and the peak memory of each at that moment. Prints the medians of several runs.
//
//   bench_startup [runs] [app|bare|text]     (5 runs by default; the sides take turns in each run)
//
// With a side named, only that side runs, so that the sides can be paired under an outside timer.
#include "QpLaunchMainViewController.h"
#include "QpPaths.h"
#include "QpSetting.h"
#include "QpUserDefaults.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
struct Sample {
    double ms = -1;
    double cpuMs = -1;   // user and system CPU time of the process, which a loaded machine does not stretch
    double peakMb = -1;
    QStringList libraries;   // the shared libraries mapped into the process then (file names)
};

// The file names of the shared libraries a process has mapped.
QStringList mappedLibraries(qint64 pid) {
    QFile maps(u"/proc/%1/maps"_s.arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    QStringList names;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.lastIndexOf('/');
        if (slash < 0 || !line.contains(".so")) continue;
        const QString name = QString::fromUtf8(line.mid(slash + 1));
        if (!names.contains(name)) names << name;
    }
    return names;
}

double cpuTimeMs(qint64 pid) {
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    // The fields after the command name (which ends in ")"): utime and stime are the 12th and 13th.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000.0 / sysconf(_SC_CLK_TCK);
}

double peakMemoryMb(qint64 pid) {
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Runs the program until it prints "main frame painted"; the time and the peak memory then.
Sample measure(const QString& program, const QProcessEnvironment& env, const QStringList& arguments = {}) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    Sample s;
    QByteArray out;
    while (t.elapsed() < 30000) {
        if (!p.waitForReadyRead(100) && p.state() == QProcess::NotRunning) break;
        out += p.readAll();
        if (out.contains("main frame painted")) {
            s.ms = t.nsecsElapsed() / 1e6;
            s.peakMb = peakMemoryMb(p.processId());
            s.cpuMs = cpuTimeMs(p.processId());
            s.libraries = mappedLibraries(p.processId());
            if (qEnvironmentVariableIsSet("QP_BENCH_VERBOSE")) std::fprintf(stderr, "%s\n", out.constData());
            break;
        }
    }
    p.kill();
    p.waitForFinished(5000);
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 5;
    QString side;
    for (const QString& argument : app.arguments().mid(1)) {
        if (argument == u"app" || argument == u"bare" || argument == u"text") side = argument;
        else if (argument.toInt() > 0) runs = argument.toInt();
    }
    const bool all = side.isEmpty();
    const quint16 port = freePort();
    QProcess sandbox;
    sandbox.start(QStringLiteral(QP_SANDBOX_BINARY), {u"--port"_s, QString::number(port), u"--quiet"_s});
    // Wait until the sandbox accepts connections.
    bool up = sandbox.waitForStarted();
    for (int i = 0; up && i < 100; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(100)) break;
        if (i == 99) up = false;
        QThread::msleep(50);
    }
    if (!up) {
        std::fprintf(stderr, "bench_startup: the sandbox server did not start\n");
        return 1;
    }

    QTemporaryDir home;
    QpPaths::setRoot(home.path());
    auto& defaults = QpUserDefaults::standard();
    defaults.reload();
    defaults.setObject(QpSetting::versionOfUserGuild(), QpLaunchMainViewController::kUserGuildKey);
    defaults.setObject(QVariantMap{{"cdn-ver", 1}, {"cdn-app-url", "127.0.0.1"}, {"cdn-app-port", port},
                                   {"cdn-cdn-url", "127.0.0.1"}, {"cdn-cdn-port", port}},
                       QpSetting::kStoredListKey);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"QP_HOME"_s, home.path());

    // --hold: set up the sandbox and the home folder, print them, and keep them for a while, to
    // profile the application by hand against them.
    if (app.arguments().contains(u"--hold"_s)) {
        std::printf("QP_HOME=%s QT_QPA_PLATFORM=offscreen %s   (sandbox on port %d for 10 minutes)\n",
                    qPrintable(home.path()), QP_APP_BINARY, port);
        std::fflush(stdout);
        QThread::sleep(600);
        sandbox.terminate();
        sandbox.waitForFinished(3000);
        return 0;
    }

    // QP_BENCH_COMPARE: another build of the application (e.g. an older one) measured alongside.
    const QString other = qEnvironmentVariable("QP_BENCH_COMPARE");
    std::vector<double> appMs, appCpu, appMb, bareMs, bareCpu, bareMb, textMs, textCpu, textMb, otherMs, otherCpu, otherMb;
    QStringList appLibraries;
    for (int i = 0; i < runs; ++i) {
        if (all || side == u"bare") {
            const Sample bare = measure(QStringLiteral(QP_BARE_BINARY), env);
            bareMs.push_back(bare.ms);
            bareCpu.push_back(bare.cpuMs);
            bareMb.push_back(bare.peakMb);
        }
        if (all || side == u"text") {
            const Sample text = measure(QStringLiteral(QP_BARE_BINARY), env, {u"--text"_s});
            textMs.push_back(text.ms);
            textCpu.push_back(text.cpuMs);
            textMb.push_back(text.peakMb);
        }
        if (all || side == u"app") {
            const Sample ours = measure(QStringLiteral(QP_APP_BINARY), env);
            appMs.push_back(ours.ms);
            appCpu.push_back(ours.cpuMs);
            appMb.push_back(ours.peakMb);
            if (appLibraries.isEmpty()) appLibraries = ours.libraries;
        }
        if (!other.isEmpty()) {
            const Sample compared = measure(other, env);
            otherMs.push_back(compared.ms);
            otherCpu.push_back(compared.cpuMs);
            otherMb.push_back(compared.peakMb);
        }
    }
    sandbox.terminate();
    sandbox.waitForFinished(3000);
    std::printf("runs: %d (medians; wall and CPU time to the turn after the first paint, peak resident memory then)\n",
                runs);
    if (!bareMs.empty())
        std::printf("bare Qt window: %.1f ms, CPU %.0f ms, peak %.1f MB\n", median(bareMs), median(bareCpu), median(bareMb));
    if (!textMs.empty())
        std::printf("bare Qt window with a Chinese label: %.1f ms, CPU %.0f ms, peak %.1f MB\n", median(textMs),
                    median(textCpu), median(textMb));
    if (!appMs.empty())
        std::printf("QpClient to root frame: %.1f ms, CPU %.0f ms, peak %.1f MB\n", median(appMs), median(appCpu),
                    median(appMb));
    if (!appLibraries.isEmpty()) {
        // The application links its layers into the executable: none of the layers' shared libraries
        // (built beside it for the tests) should be mapped at the first paint, nor the web engine or
        // multimedia modules, which load on first use.
        QStringList ours, qt;
        for (const QString& name : appLibraries) {
            if (name.startsWith(u"libqp_"_s)) ours << name;
            if (name.startsWith(u"libQt6"_s)) qt << name.section(u'.', 0, 0).mid(3);
        }
        qt.sort();
        std::printf("QpClient at its first paint maps the application's shared libraries: %s; Qt: %s\n",
                    ours.isEmpty() ? "none" : qPrintable(ours.join(u", "_s)), qPrintable(qt.join(u", "_s)));
    }
    if (all)
        std::printf("ratio to the Chinese label: %.2f wall, %.2f CPU (to the empty window: %.2f wall, %.2f CPU)\n",
                    median(appMs) / median(textMs), median(appCpu) / median(textCpu), median(appMs) / median(bareMs),
                    median(appCpu) / median(bareCpu));
    const auto failed = [](const std::vector<double>& v) { return std::find(v.begin(), v.end(), -1.0) != v.end(); };
    if (failed(bareMs) || failed(textMs) || failed(appMs)) {
        std::fprintf(stderr, "bench_startup: a program did not report its first paint within 30 s\n");
        return 1;
    }
    if (!other.isEmpty())
        std::printf("compared (%s): %.1f ms, CPU %.0f ms, peak %.1f MB\n", qPrintable(other), median(otherMs),
                    median(otherCpu), median(otherMb));
    return 0;
}
