#include "QpInstanceLock.h"
#include "QpClock.h"
#include "QpDataFile.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// An empty or unreadable lock this young may be one a starting copy has made and not yet written.
constexpr qint64 kWriteGraceMs = 1000;
// The pause before a later start looks at a changing lock or connects again.
constexpr unsigned long kRetryPauseMs = 20;

// What a lock file says of its holder. QLockFile writes one line each: process id, application name,
// host name, machine id, boot id (the last two since Qt 5.10).
struct Holder {
    bool readable = false;
    qint64 pid = 0;
    QString host;
    QByteArray machineId;
};

Holder readHolder(QFile& file) {
    const QList<QByteArray> lines = file.read(4096).split('\n');
    Holder holder;
    bool number = false;
    holder.pid = lines.value(0).toLongLong(&number);
    if (!number || holder.pid <= 0 || holder.pid > std::numeric_limits<pid_t>::max() || lines.size() < 3) return {};
    holder.readable = true;
    holder.host = QString::fromUtf8(lines.value(2));
    holder.machineId = lines.value(3);
    return holder;
}

qint64 msSinceEpoch(const timespec& time) { return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000; }
}  // namespace

QpInstanceLock::QpInstanceLock(const QString& folder, QObject* parent) : QObject(parent), m_folder(folder) {}

QpInstanceLock::~QpInstanceLock() {
    // The socket goes before the lock: once the lock is free, a new holder may listen on the name.
    delete m_server;
}

QString QpInstanceLock::lockFilePath() const { return m_folder + u"/QpClient.lock"_s; }

QString QpInstanceLock::serverName(const QString& folder) {
    const QFileInfo info(folder);
    const QString path = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).left(16);
    return u"QpClient-"_s + QString::fromLatin1(digest.toHex());
}

QpInstanceLock::Outcome QpInstanceLock::acquire() {
    if (m_lock && m_lock->isLocked()) return Outcome::Owner;
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    // Qt's own rule by age is off (its 30 s is shorter than the holder's renewal, and it would not tell
    // the computers apart); judgeLock() decides which lock holds nobody.
    m_lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(kHandOverMs);
    for (;;) {
        // A link, a folder or anything else that is not a plain file is no lock of ours (and reading a pipe,
        // as QLockFile would, waits for good): it is moved aside, as the data folder's writer moves such entries.
        const bool stays = QpDataFile::isWrongKind(lockFilePath()) && !QpDataFile::moveAside(lockFilePath());
        if (!stays && m_lock->tryLock(0)) break;
        Verdict verdict = Verdict::Unremovable;
        if (!stays && m_lock->error() == QLockFile::LockFailedError) verdict = judgeLock();
        if (verdict == Verdict::Unremovable) {
            m_lock.reset();
            qWarning("QpInstanceLock: no lock file can be made in %s", qPrintable(m_folder));
            return Outcome::Unlocked;
        }
        // A lock that is still changing when the time is up counts as held: the hand-over decides.
        if ((verdict == Verdict::Removed || verdict == Verdict::LookAgain) && !deadline.hasExpired()) {
            if (verdict == Verdict::LookAgain) QThread::msleep(kRetryPauseMs);
            continue;
        }
        m_lock.reset();
        return verdict == Verdict::HeldElsewhere ? Outcome::Elsewhere : Outcome::Running;
    }
    listen();
    m_refresh = new QpTimer(this);
    connect(m_refresh, &QpTimer::timeout, this, &QpInstanceLock::refresh);
    m_refresh->start(kRefreshMs, true);
    return Outcome::Owner;
}

// Looks at the lock file that stopped tryLock. The holder of a QLockFile also holds a flock() on it
// (and Qt takes one before it removes a stale lock), so a flock this process can take means no process
// of this computer holds the lock. A lock found to hold nobody is removed while that flock is held,
// and only if the path still names the file looked at: two starts never remove each other's new lock.
QpInstanceLock::Verdict QpInstanceLock::judgeLock() {
    // Never through a link, never waiting on what was put there meanwhile.
    const int fd = ::open(QFile::encodeName(lockFilePath()).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? Verdict::LookAgain : Verdict::Held;   // gone meanwhile; or one this user cannot read
    QFile file;
    file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    struct stat looked{};
    if (::fstat(file.handle(), &looked) != 0) return Verdict::Held;
    const Holder holder = readHolder(file);
    m_holderHost = holder.host;
    // An unreadable lock is taken for one of this computer: only a process here can be writing it.
    const bool hostHere = holder.host.isEmpty() || holder.host == QSysInfo::machineHostName();
    const int probe = ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if (probe == EWOULDBLOCK) return hostHere ? Verdict::Held : Verdict::HeldElsewhere;
    const bool freeHere = probe == 0;
    // |age|: a time far in the future (a clock set wrong) holds nobody either.
    const qint64 age = qAbs(QDateTime::currentMSecsSinceEpoch() - msSinceEpoch(looked.st_mtim));
    bool abandoned = false;
    if (!holder.readable) {
        // A young one may be a start's that has made the file and not yet flocked or written it.
        if (freeHere && age <= kWriteGraceMs) return Verdict::LookAgain;
        abandoned = freeHere || age > kStaleMs;
    } else if (hostHere) {
        // No process here holds it: also one written under another machine id (a reinstalled or cloned
        // system). Where flock cannot be taken on this file system, this machine's holder is checked by its id.
        const bool machineHere = holder.machineId.isEmpty() || holder.machineId == QSysInfo::machineUniqueId();
        abandoned = freeHere || (machineHere && ::kill(pid_t(holder.pid), 0) != 0 && errno == ESRCH) || age > kStaleMs;
    } else {
        // Another computer's: its holder renews it while it runs.
        abandoned = age > kStaleMs;
    }
    if (!abandoned) return hostHere ? Verdict::Held : Verdict::HeldElsewhere;

    const QByteArray path = QFile::encodeName(lockFilePath());
    struct stat named{};
    if (::stat(path.constData(), &named) != 0 || named.st_dev != looked.st_dev || named.st_ino != looked.st_ino)
        return Verdict::LookAgain;
    if (::unlink(path.constData()) == 0) {
        qInfo("QpInstanceLock: a lock that no running copy holds was taken over in %s", qPrintable(m_folder));
        return Verdict::Removed;
    }
    return errno == ENOENT ? Verdict::LookAgain : Verdict::Unremovable;
}

void QpInstanceLock::refresh() const {
    // The lock's time tells the other computers sharing the folder that its holder still runs.
    ::utimensat(AT_FDCWD, QFile::encodeName(lockFilePath()).constData(), nullptr, 0);
}

void QpInstanceLock::listen() {
    const QString name = serverName(m_folder);
    // Holding the lock means no live copy serves this name, so a socket file there is a killed holder's.
    // Qt 6.4 with a socket option binds under a temporary name and renames it over the path, which
    // replaces such a file anyway; without one, listen would refuse it (address in use).
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // A connection is the whole request.
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            socket->abort();
            socket->deleteLater();
            Q_EMIT activationRequested();
        }
    });
    if (!m_server->listen(name))
        qWarning("QpInstanceLock: later starts cannot reach this one: %s", qPrintable(m_server->errorString()));
}

bool QpInstanceLock::activateRunning(int timeoutMs) const {
    const QString name = serverName(m_folder);
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 0)))) {
            socket.abort();
            return true;
        }
        // The holder may have taken the lock and not be listening yet.
        if (deadline.hasExpired()) return false;
        QThread::msleep(kRetryPauseMs);
    }
}

QString QpInstanceLock::refusalText(Outcome outcome) const {
    const QString folder = QDir::toNativeSeparators(m_folder);
    if (outcome == Outcome::Elsewhere)
        return u"QpClient 已在另一台电脑（%1）上使用数据文件夹 %2。请先在那台电脑上退出 QpClient；若它已意外停止，%3 分钟后可在这里打开。"_s
            .arg(m_holderHost, folder, QString::number(kStaleMs / 60000));
    if (outcome == Outcome::Running)
        return u"QpClient 已在运行并使用数据文件夹 %1，但没有响应。请切换到正在运行的 QpClient 窗口，或结束它后再打开。"_s.arg(folder);
    return {};
}
