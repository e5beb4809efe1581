// One running copy per data folder, in this process: which lock file found in the folder a start takes
// over and which stops it (and what the user is then told), also where the folder is read-only; the
// holder renewing its lock's time; the hand-over waiting for a holder that does not listen yet.
#include "QpClock.h"
#include "QpDataFile.h"
#include "QpInstanceLock.h"
#include "QpLockFiles.h"
#include <QLockFile>
#include <QThread>
#include <QtTest>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using Outcome = QpInstanceLock::Outcome;

namespace {
// The id of a process that has ended.
qint64 endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

qint64 ageS(const QString& path) { return QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()); }

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// While alive, this thread cannot write in `folder`: its mode is read and search only, and root's right
// to write anyway (CAP_DAC_OVERRIDE) is out of the thread's effective set (it stays permitted).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : m_folder(folder) {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        setOverride(false);
    }
    ~ReadOnlyFolder() {
        setOverride(true);
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    static void setOverride(bool on) {
        if (::geteuid() != 0) return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        ::syscall(SYS_capget, &header, data);
        const __u32 bit = 1u << (CAP_DAC_OVERRIDE % 32);
        if (on) data[CAP_DAC_OVERRIDE / 32].effective |= bit;
        else data[CAP_DAC_OVERRIDE / 32].effective &= ~bit;
        ::syscall(SYS_capset, &header, data);
    }
    QString m_folder;
};
}  // namespace

class TestInstanceLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lockFoundInFolder_data();
    void lockFoundInFolder();
    void wrongEntryInTheLocksPlace_data();
    void wrongEntryInTheLocksPlace();
    void holderRenewsItsLock();
    void handOverWaitsForTheHolder_data();
    void handOverWaitsForTheHolder();
};

void TestInstanceLock::lockFoundInFolder_data() {
    QTest::addColumn<QByteArray>("lock");      // null: none; %pid, %app, %host, %machine, %boot: this process's
    QTest::addColumn<int>("ageS");             // since its time was set; negative: ahead of now
    QTest::addColumn<bool>("flocked");         // a process of this computer holds it
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<Outcome>("outcome");
    const QByteArray self = "%pid\n%app\n%host\n%machine\n%boot\n";
    const QByteArray ended = "%ended\nQpClient\n%host\n%machine\n%boot\n";
    const QByteArray otherMachineId = "%ended\nQpClient\n%host\n0f0f0f0f\nboot\n";
    const QByteArray otherHost = "4242\nQpClient\nother-pc\n0f0f0f0f\nboot\n";
    const QByteArray garbage("\x8f\x03\xfe garbled\n\x00\x01", 14);
    QTest::newRow("empty, left by a power cut") << QByteArray("") << 600 << false << false << Outcome::Owner;
    QTest::newRow("garbage") << garbage << 600 << false << false << Outcome::Owner;
    QTest::newRow("empty, held by a start being made") << QByteArray("") << 0 << true << false << Outcome::Running;
    QTest::newRow("this computer's, its process ended") << ended << 0 << false << false << Outcome::Owner;
    QTest::newRow("this host's under another machine id, its process ended")
        << otherMachineId << 0 << false << false << Outcome::Owner;
    QTest::newRow("this computer's, naming a live process that holds no lock")
        << self << 0 << false << false << Outcome::Owner;
    QTest::newRow("this computer's, held by a live copy") << self << 3600 << true << false << Outcome::Running;
    QTest::newRow("another computer's, renewed a minute ago") << otherHost << 60 << false << false << Outcome::Elsewhere;
    QTest::newRow("another computer's, not renewed for ten minutes") << otherHost << 600 << false << false << Outcome::Owner;
    QTest::newRow("another computer's, an hour ahead") << otherHost << -3600 << false << false << Outcome::Owner;
    QTest::newRow("another computer's, held through a shared file system")
        << otherHost << 3600 << true << false << Outcome::Elsewhere;
    QTest::newRow("read-only, none") << QByteArray() << 0 << false << true << Outcome::Unlocked;
    QTest::newRow("read-only, this computer's, its process ended") << ended << 0 << false << true << Outcome::Unlocked;
    QTest::newRow("read-only, this host's under another machine id")
        << otherMachineId << 0 << false << true << Outcome::Unlocked;
    QTest::newRow("read-only, empty") << QByteArray("") << 600 << false << true << Outcome::Unlocked;
    QTest::newRow("read-only, another computer's, not renewed") << otherHost << 600 << false << true << Outcome::Unlocked;
    QTest::newRow("read-only, held by a live copy") << self << 0 << true << true << Outcome::Running;
}

// The lock is taken over exactly where no running copy holds it; else it stays as it was. Where the copy
// holding it runs on another computer, the user is told the folder and that computer.
void TestInstanceLock::lockFoundInFolder() {
    QFETCH(QByteArray, lock);
    QFETCH(int, ageS);
    QFETCH(bool, flocked);
    QFETCH(bool, readOnly);
    QFETCH(Outcome, outcome);
    QTemporaryDir home;
    QpInstanceLock start(home.path());
    const QString path = start.lockFilePath();
    QFile held(path);
    if (!lock.isNull()) {
        lock.replace("%pid", QByteArray::number(QCoreApplication::applicationPid()))
            .replace("%app", QCoreApplication::applicationName().toUtf8())
            .replace("%host", QSysInfo::machineHostName().toUtf8())
            .replace("%machine", QSysInfo::machineUniqueId())
            .replace("%boot", QSysInfo::bootUniqueId())
            .replace("%ended", QByteArray::number(endedProcess()));
        QVERIFY(QpWriteLockFile(path, lock, ageS));
        QVERIFY(held.open(QIODevice::ReadOnly));
        if (flocked) QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
    }
    std::optional<ReadOnlyFolder> readOnlyFolder;
    if (readOnly) {
        readOnlyFolder.emplace(home.path());
        QVERIFY2(!QFile(home.filePath(u"probe"_s)).open(QIODevice::WriteOnly), "the folder could not be made read-only");
    }

    QCOMPARE(start.acquire(), outcome);
    readOnlyFolder.reset();
    if (outcome == Outcome::Owner) QCOMPARE(QpLockHolder(path), QCoreApplication::applicationPid());
    else if (!lock.isNull()) QCOMPARE(contents(path), lock);
    const QString refusal = start.refusalText(outcome);
    QCOMPARE(refusal.isEmpty(), outcome != Outcome::Elsewhere && outcome != Outcome::Running);
    if (outcome == Outcome::Elsewhere) QVERIFY2(refusal.contains(u"另一台电脑（other-pc）") && refusal.contains(home.path()), qPrintable(refusal));
}

void TestInstanceLock::wrongEntryInTheLocksPlace_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("a folder") << u"folder"_s;
    QTest::newRow("a pipe") << u"pipe"_s;
    QTest::newRow("a link to a file of the user's") << u"link"_s;
}

// Anything but a plain file in the lock's place holds nobody: it is moved aside (a pipe is never read), a
// file a link points to is left as it was, and the start takes the lock.
void TestInstanceLock::wrongEntryInTheLocksPlace() {
    QFETCH(QString, entry);
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    const QString notes = elsewhere.filePath(u"notes.txt"_s);
    QVERIFY(QpWriteLockFile(notes, "mine", 600));
    QpInstanceLock start(home.path());
    const QString path = start.lockFilePath();
    if (entry == u"folder") QVERIFY(QDir().mkpath(path + u"/inside"_s));
    else if (entry == u"pipe") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else QVERIFY(QFile::link(notes, path));

    QCOMPARE(start.acquire(), Outcome::Owner);
    QCOMPARE(QpLockHolder(path), QCoreApplication::applicationPid());
    const QFileInfo aside(QpDataFile::asidePath(path));
    QVERIFY(aside.exists() || aside.isSymLink());
    QCOMPARE(contents(notes), QByteArray("mine"));
}

// While it runs, the holder renews its lock's time, so other computers sharing the folder see it lives.
void TestInstanceLock::holderRenewsItsLock() {
    QpClock::setManual(true);
    const auto realClock = qScopeGuard([] { QpClock::setManual(false); });
    QTemporaryDir home;
    QpInstanceLock holder(home.path());
    QCOMPARE(holder.acquire(), Outcome::Owner);
    for (int round = 0; round < 2; ++round) {
        QVERIFY(QpSetFileAge(holder.lockFilePath(), 3600));
        QpClock::advance(QpInstanceLock::kRefreshMs - 1);
        QVERIFY(ageS(holder.lockFilePath()) >= 3600);
        QpClock::advance(1);
        QVERIFY(qAbs(ageS(holder.lockFilePath())) < 60);
    }
}

void TestInstanceLock::handOverWaitsForTheHolder_data() {
    QTest::addColumn<QString>("holder");   // "listening", "listening late" (after the later start began), "silent"
    QTest::addColumn<bool>("reached");
    QTest::newRow("the running copy listens") << "listening" << true;
    QTest::newRow("it listens only after the later start began") << "listening late" << true;
    QTest::newRow("it does not listen") << "silent" << false;
}

// A later start keeps trying to reach the holder (which may have taken the lock and not listen yet)
// until the time given has passed.
void TestInstanceLock::handOverWaitsForTheHolder() {
    QFETCH(QString, holder);
    QFETCH(bool, reached);
    QTemporaryDir home;
    QpInstanceLock running(home.path());
    QSignalSpy handOvers(&running, &QpInstanceLock::activationRequested);
    QLockFile bare(running.lockFilePath());
    if (holder == u"listening") QCOMPARE(running.acquire(), Outcome::Owner);
    else QVERIFY(bare.tryLock(0));

    constexpr int timeoutMs = 500;
    bool answer = !reached;
    QElapsedTimer elapsed;
    elapsed.start();
    std::unique_ptr<QThread> later(QThread::create([&] { answer = QpInstanceLock(home.path()).activateRunning(timeoutMs); }));
    later->start();
    if (holder == u"listening late") {
        bare.unlock();
        QCOMPARE(running.acquire(), Outcome::Owner);
    }
    QVERIFY(later->wait(5000));
    QCOMPARE(answer, reached);
    if (reached) QTRY_COMPARE(handOvers.count(), 1);
    else QVERIFY(elapsed.elapsed() >= timeoutMs - 10);
}

QTEST_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"
