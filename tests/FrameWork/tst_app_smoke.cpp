// The application binary, started offscreen against the fake server: the start-up calls in order,
// then the root frame; and without a network the start still reaches the frame. One copy runs per data
// folder: a second start hands over to the running one and leaves the folder as it was, or says why it
// cannot run; a lock that no running copy holds (a killed copy's, an empty one, another computer's not
// renewed) is taken over.
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpFakeServer.h"
#include "QpInstanceLock.h"
#include "QpLaunchMainViewController.h"
#include "QpLockFiles.h"
#include "QpPaths.h"
#include "QpSetting.h"
#include "QpUserDefaults.h"
#include <QDirIterator>
#include <QLockFile>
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

void startApp(QProcess& app, const QString& home, int exitAfterMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QP_HOME", home);
    env.insert("QP_EXIT_AFTER_MS", QString::number(exitAfterMs));
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(QP_APP_BINARY), {});
}

// Runs the binary to its end; one still running after `waitMs` is killed and counts as crashed.
Run runApp(const QString& home, int exitAfterMs, QpFakeServer* server = nullptr, int waitMs = 30000) {
    QProcess app;
    startApp(app, home, exitAfterMs);
    Run run;
    if (!app.waitForStarted(10000)) return run;
    // The fake server lives in this process: keep its event loop turning while the binary runs.
    const bool ended = QTest::qWaitFor([&] { return app.state() == QProcess::NotRunning; }, waitMs);
    if (!ended) {
        app.kill();
        app.waitForFinished(10000);
    }
    if (server) QCoreApplication::processEvents();
    run.exitCode = ended && app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -2;
    run.output = QString::fromUtf8(app.readAll());
    return run;
}

quint16 unusedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) return 0;
    return probe.serverPort();
}

// `home` and every entry below it with its time and, for a file, its bytes' digest; a folder's time
// moves with any entry made or removed in it.
QStringList folderState(const QString& home) {
    QStringList state{QString::number(QFileInfo(home).lastModified().toMSecsSinceEpoch())};
    QDirIterator it(home, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QString line = QDir(home).relativeFilePath(path) + u' ' + QString::number(info.lastModified().toMSecsSinceEpoch());
        QFile file(path);
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            line += u' ' + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
        state.append(line);
    }
    state.sort();
    return state;
}
}

class TestAppSmoke : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsAgainstServerAndReachesFrame();
    void startsWithoutNetwork();
    void secondStartHandsOver_data();
    void secondStartHandsOver();
    void lockNobodyHoldsIsTakenOver_data();
    void lockNobodyHoldsIsTakenOver();
    void lockOfKilledCopyIsTakenOver_data();
    void lockOfKilledCopyIsTakenOver();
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
    const quint16 port = unusedPort();   // nobody listens on it
    QVERIFY(port);
    seedHome(home.path(), port);
    const Run run = runApp(home.path(), 4000);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.output.contains("main frame shown"), qPrintable(run.output));
}

void TestAppSmoke::secondStartHandsOver_data() {
    QTest::addColumn<QString>("holder");   // "answering" copy here, "silent" copy here (a bare lock), copy "elsewhere"
    QTest::addColumn<int>("lockAgeS");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("the running copy answers") << "answering" << 0 << 0;
    QTest::newRow("the running copy has run for an hour") << "answering" << 3600 << 0;
    QTest::newRow("the running copy does not answer") << "silent" << 0 << 1;
    QTest::newRow("a copy on another computer holds the folder") << "elsewhere" << 60 << 1;
}

// This process holds the data folder, as the running copy would: through the lock, which hears later
// starts, or through a bare lock file with nobody listening; or the lock file is another computer's.
// The binary then ends long before its own timer: with 0 where it handed over, else with 1 after a
// dialog that says why (its text on stderr too); the folder is as it was.
void TestAppSmoke::secondStartHandsOver() {
    QFETCH(QString, holder);
    QFETCH(int, lockAgeS);
    QFETCH(int, exitCode);
    QTemporaryDir home;
    seedHome(home.path(), unusedPort());
    QpInstanceLock running(home.path());
    QSignalSpy handOvers(&running, &QpInstanceLock::activationRequested);
    QLockFile bare(running.lockFilePath());
    if (holder == u"answering") QCOMPARE(running.acquire(), QpInstanceLock::Outcome::Owner);
    else if (holder == u"silent") QVERIFY(bare.tryLock(0));
    else QVERIFY(QpWriteLockFile(running.lockFilePath(), "4242\nQpClient\nother-pc\n0f0f0f0f\nboot\n", lockAgeS));
    QVERIFY(QpSetFileAge(running.lockFilePath(), lockAgeS));
    // What the binary says: the lock judged here, as the binary will.
    QpInstanceLock judge(home.path());
    const bool elsewhere = holder == u"elsewhere";
    if (elsewhere) QCOMPARE(judge.acquire(), QpInstanceLock::Outcome::Elsewhere);
    const QString refusal = judge.refusalText(elsewhere ? QpInstanceLock::Outcome::Elsewhere : QpInstanceLock::Outcome::Running);
    const QStringList before = folderState(home.path());

    const Run run = runApp(home.path(), 300, nullptr, 15000);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.output));
    QVERIFY2(!run.output.contains("main frame shown"), qPrintable(run.output));
    QCOMPARE(run.output.contains(refusal), exitCode != 0);
    QCOMPARE(folderState(home.path()), before);
    if (holder == u"answering")
        QTRY_COMPARE(handOvers.count(), 1);
    else
        QCOMPARE(handOvers.count(), 0);
}

void TestAppSmoke::lockNobodyHoldsIsTakenOver_data() {
    QTest::addColumn<QByteArray>("lock");   // %host: this computer's name
    QTest::addColumn<int>("lockAgeS");
    QTest::newRow("empty (a power cut)") << QByteArray("") << 0;
    QTest::newRow("garbage") << QByteArray("\x8f\x03\xfe garbled") << 600;
    QTest::newRow("another computer's, not renewed for ten minutes")
        << QByteArray("4242\nQpClient\nother-pc\n0f0f0f0f\nboot\n") << 600;
    QTest::newRow("this host's under another machine id, its process gone")
        << QByteArray("999999999\nQpClient\n%host\n0f0f0f0f\nboot\n") << 0;
}

// A lock file that no running copy holds does not stop a start: the binary takes the lock and runs.
void TestAppSmoke::lockNobodyHoldsIsTakenOver() {
    QFETCH(QByteArray, lock);
    QFETCH(int, lockAgeS);
    QTemporaryDir home;
    seedHome(home.path(), unusedPort());
    const QString lockPath = QpInstanceLock(home.path()).lockFilePath();
    QVERIFY(QpWriteLockFile(lockPath, lock.replace("%host", QSysInfo::machineHostName().toUtf8()), lockAgeS));

    QProcess app;
    startApp(app, home.path(), 800);
    QVERIFY(app.waitForStarted(10000));
    const qint64 pid = app.processId();
    QVERIFY(QTest::qWaitFor([&] { return QpLockHolder(lockPath) == pid; }, 15000));
    QVERIFY(app.waitForFinished(15000));
    QCOMPARE(app.exitCode(), 0);
    QVERIFY(!QFile::exists(lockPath));   // released at its end
}

void TestAppSmoke::lockOfKilledCopyIsTakenOver_data() {
    QTest::addColumn<bool>("byTheProgram");
    QTest::newRow("a new start runs") << true;
    QTest::newRow("the lock taken here hears later starts") << false;
}

// A copy killed while it runs leaves its lock file (and its socket); the next holder takes both over.
void TestAppSmoke::lockOfKilledCopyIsTakenOver() {
    QFETCH(bool, byTheProgram);
    QTemporaryDir home;
    seedHome(home.path(), unusedPort());
    const QString lockPath = QpInstanceLock(home.path()).lockFilePath();
    QProcess killed;
    startApp(killed, home.path(), 60000);
    QVERIFY(killed.waitForStarted(10000));
    // Killed once it holds the lock and hears later starts.
    QVERIFY(QTest::qWaitFor([&] {
        return QpLockHolder(lockPath) == killed.processId() && QpInstanceLock(home.path()).activateRunning(100);
    }, 15000));
    killed.kill();
    QVERIFY(killed.waitForFinished(10000));
    QVERIFY(QFile::exists(lockPath));

    if (byTheProgram) {
        const Run run = runApp(home.path(), 2000);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.output.contains("main frame shown"), qPrintable(run.output));
        QVERIFY(!QFile::exists(lockPath));   // released at its end
    } else {
        QpInstanceLock taker(home.path());
        QSignalSpy handOvers(&taker, &QpInstanceLock::activationRequested);
        QCOMPARE(taker.acquire(), QpInstanceLock::Outcome::Owner);
        QpInstanceLock later(home.path());
        QCOMPARE(later.acquire(), QpInstanceLock::Outcome::Running);
        QVERIFY(later.activateRunning());
        QTRY_COMPARE(handOvers.count(), 1);
    }
}

QTEST_MAIN(TestAppSmoke)
#include "tst_app_smoke.moc"
