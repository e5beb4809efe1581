/*
 * Prepares and reads lock files for tests: writes given contents, backdates them, and reads back
 * the holder's process id through QLockFile's own parser.
 */
#include "QpLockFiles.h"
#include <QDateTime>
#include <QFile>
#include <QLockFile>

bool QpSetFileAge(const QString& path, qint64 ageS) {
    QFile file(path);
    // The file is opened only because setFileTime works on an open file; reading leaves its
    // contents unchanged.
    return file.open(QIODevice::ReadOnly) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(-ageS), QFileDevice::FileModificationTime);
}

bool QpWriteLockFile(const QString& path, const QByteArray& bytes, qint64 ageS) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    file.close();   // before the time is set: the write would move it
    return QpSetFileAge(path, ageS);
}

qint64 QpLockHolder(const QString& path) {
    qint64 pid = 0;
    QString host, application;
    // getLockInfo fails on a missing or unparsable file, which gives 0.
    return QLockFile(path).getLockInfo(&pid, &host, &application) ? pid : 0;
}
