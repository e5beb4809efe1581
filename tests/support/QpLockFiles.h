#pragma once
#include <QByteArray>
#include <QString>

// Lock files of one running copy per data folder, as a test leaves them there.

// Sets the modification time of the file at `path` to `ageS` seconds ago (negative: ahead of now).
bool QpSetFileAge(const QString& path, qint64 ageS);

// Writes `bytes` to the file at `path`, its time then set to `ageS` seconds ago.
bool QpWriteLockFile(const QString& path, const QByteArray& bytes, qint64 ageS);

// The process id written in the lock file at `path`, 0 while there is none.
qint64 QpLockHolder(const QString& path);
