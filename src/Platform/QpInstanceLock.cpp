#include "QpInstanceLock.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>

using namespace Qt::StringLiterals;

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
    // The lock is held for the whole run and never refreshed, so its age says nothing: only a
    // holder that no longer runs (QLockFile checks the process id and name) makes it stale.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return Outcome::Owner;
    }
    const QLockFile::LockError error = m_lock->error();
    qint64 pid = 0;
    QString host;
    QString app;
    const bool known = m_lock->getLockInfo(&pid, &host, &app);
    m_lock.reset();
    // A lock whose holder is gone but that cannot be removed (the folder has become read-only) holds
    // nobody: the program runs without one, as where no lock file can be made.
    const bool holderGone = known && pid > 0 && host == QSysInfo::machineHostName() && ::kill(pid_t(pid), 0) != 0 &&
                            errno == ESRCH;
    if (error == QLockFile::LockFailedError && !holderGone) return Outcome::Running;
    qWarning("QpInstanceLock: no lock file can be made in %s", qPrintable(m_folder));
    return Outcome::Unlocked;
}

void QpInstanceLock::listen() {
    const QString name = serverName(m_folder);
    // A socket left under this name by a killed holder goes first (a listen that binds in place
    // would refuse it); holding the lock means no live copy serves it.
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
    QLocalSocket socket;
    socket.connectToServer(serverName(m_folder));
    const bool reached = socket.waitForConnected(timeoutMs);
    socket.abort();
    return reached;
}
