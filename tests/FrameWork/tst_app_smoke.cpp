// The application binary, started offscreen against the fake server: the start-up calls in order,
// then the root frame; and without a network the start still reaches the frame.
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpFakeServer.h"
#include "QpLaunchMainViewController.h"
#include "QpPaths.h"
#include "QpSetting.h"
#include "QpUserDefaults.h"
#include <QProcess>
#include <QTcpServer>
#include <QtTest>

namespace {
// Writes the user defaults the binary will find in `home`: the guide already seen and the servers.
void seedHome(const QString& home, quint16 port) {
    QpPaths::setRoot(home);
    auto& defaults = QpUserDefaults::standard();
    defaults.reload();
    defaults.setObject(QpSetting::versionOfUserGuild(), QpLaunchMainViewController::kUserGuildKey);
    defaults.setObject(QVariantMap{{"cdn-ver", 1},
                                   {"cdn-app-url", "127.0.0.1"},
                                   {"cdn-app-port", port},
                                   {"cdn-app-sslport", 0},
                                   {"cdn-cdn-url", "127.0.0.1"},
                                   {"cdn-cdn-port", port},
                                   {"cdn-cdn-sslport", 0}},
                       QpSetting::kStoredListKey);
    QpPaths::setRoot(QString());
    defaults.reload();
}

struct Run {
    int exitCode = -1;
    QString output;
};

Run runApp(const QString& home, int exitAfterMs, QpFakeServer* server = nullptr) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QP_HOME", home);
    env.insert("QP_EXIT_AFTER_MS", QString::number(exitAfterMs));
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(QP_APP_BINARY), {});
    Run run;
    if (!app.waitForStarted(10000)) return run;
    // The fake server lives in this process: keep its event loop turning while the binary runs.
    (void)QTest::qWaitFor([&] { return app.state() == QProcess::NotRunning; }, 30000);
    if (server) QCoreApplication::processEvents();
    run.exitCode = app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -2;
    run.output = QString::fromUtf8(app.readAll());
    return run;
}
}

class TestAppSmoke : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsAgainstServerAndReachesFrame();
    void startsWithoutNetwork();
};

void TestAppSmoke::startsAgainstServerAndReachesFrame() {
    QTemporaryDir home;
    QpFakeServer server;
    server.answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    server.answerStatus(QpApiSystem::kCheckUpdate.path(), 200, {{"hasNewVersion", false}});
    server.answerStatus(QpApiUser::kGuestSignin.path(), 200, {{"token", "g-1"}, {"user", QJsonObject{{"userId", 5}}}});
    server.answerStatus(QpApiSystem::kGetSystemCache.path(), 200, {});
    seedHome(home.path(), server.port());

    const Run run = runApp(home.path(), 5000, &server);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.output.contains("main frame shown"), qPrintable(run.output));
    const QStringList paths = server.requestedPaths();
    QVERIFY(paths.size() >= 5);
    QCOMPARE(paths.mid(0, 2), (QStringList{QpApiSystem::kCheckCdn.path(), QpApiSystem::kCheckUpdate.path()}));
    // After the frame: the first login (address check, guest sign-in) and the system cache.
    QVERIFY(paths.mid(2).contains(QpApiSystem::kGetSystemCache.path()));
    QVERIFY(paths.indexOf(QpApiUser::kGuestSignin.path()) > paths.lastIndexOf(QpApiSystem::kCheckCdn.path()));
}

void TestAppSmoke::startsWithoutNetwork() {
    QTemporaryDir home;
    QTcpServer probe;   // a port nobody listens on
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    seedHome(home.path(), port);
    const Run run = runApp(home.path(), 4000);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.output.contains("main frame shown"), qPrintable(run.output));
}

QTEST_MAIN(TestAppSmoke)
#include "tst_app_smoke.moc"
