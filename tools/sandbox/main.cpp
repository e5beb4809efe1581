// qp_sandbox: a stand-alone development server that answers the application's calls with the
// fixture data of tools/sandbox/fixtures, on 127.0.0.1 only. See README.md.
#include "QpRsaSigner.h"
#include "QpSandboxAccounts.h"
#include "QpSandboxAnswers.h"
#include "QpSandboxImages.h"
#include "QpSandboxServer.h"
#include "QpSandboxStore.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

// SIGTERM and SIGINT end the event loop through a socket pair, the one thing a handler may safely do.
bool installSignalHandlers(QCoreApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        notifier->setEnabled(false);
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

// The fixtures of the source tree when it is still there, else a "fixtures" folder beside the binary.
QString defaultFixtures() {
    const QString source = QStringLiteral(QP_SANDBOX_FIXTURES);
    if (QFileInfo(source).isDir())
        return source;
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"fixtures"_s);
}

}  // namespace

int main(int argc, char* argv[]) {
    // A server draws its pictures off screen; it never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"qp_sandbox"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Development server with fixture answers, on 127.0.0.1."_s);
    parser.addHelpOption();
    const QCommandLineOption portOption(u"port"_s, u"Port to listen on (default 18080)."_s,
                                        u"port"_s, u"18080"_s);
    const QCommandLineOption fixturesOption(u"fixtures"_s, u"Fixtures folder."_s,
                                            u"dir"_s, defaultFixtures());
    const QCommandLineOption quietOption(u"quiet"_s, u"Do not log requests."_s);
    parser.addOptions({portOption, fixturesOption, quietOption});
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "qp_sandbox: bad port " << parser.value(portOption) << Qt::endl;
        return 2;
    }

    const QString fixtures = QDir(parser.value(fixturesOption)).absolutePath();
    QpSandboxAnswers answers(fixtures);
    QpSandboxAccounts accounts;
    QpSandboxImages images;
    QpRsaSigner signer;
    QString error;
    if (!answers.load(&error) || !accounts.load(QDir(fixtures).filePath(u"_sandbox/accounts.json"_s), &error) ||
        !images.load(QDir(fixtures).filePath(u"_sandbox/images.json"_s), &error) ||
        !signer.load(QDir(fixtures).filePath(u"_sandbox/provider-key.pem"_s), &error)) {
        err << "qp_sandbox: " << error << Qt::endl;
        return 1;
    }

    QpSandboxStore store(answers, accounts);
    QpSandboxServer server(answers, store, images, signer, parser.isSet(quietOption));
    if (!server.listenOn(quint16(port))) {
        err << "qp_sandbox: cannot listen on 127.0.0.1:" << port << Qt::endl;
        return 1;
    }
    if (!installSignalHandlers(app)) {
        err << "qp_sandbox: cannot install signal handlers" << Qt::endl;
        return 1;
    }
    // A caller that asked for any free port (--port 0) learns which one from this line, even when quiet.
    if (!parser.isSet(quietOption) || port == 0)
        QTextStream(stdout) << "qp_sandbox listening on " << server.baseUrl() << " (fixtures " << fixtures << ", "
                            << images.count() << " images)" << Qt::endl;
    const int code = app.exec();
    if (!parser.isSet(quietOption))
        QTextStream(stdout) << "qp_sandbox stopped" << Qt::endl;
    return code;
}
