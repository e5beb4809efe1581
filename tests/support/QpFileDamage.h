#pragma once
#include <QString>
#include <QtGlobal>

// What a disk error or another program may leave of a stored file, behind the application's back.
enum class QpFileDamage {
    None,
    CutInHalf,   // the first half of the file is left
    Emptied,     // the file is there with nothing in it
    Removed,     // the file is gone
    Garbled,     // bytes that are not the file's format
};

// Damages the file at `path`; false when it was not there to damage or could not be changed.
bool QpDamageFile(const QString& path, QpFileDamage how);

// While alive, no file of this process can grow beyond `bytes` (the soft file-size limit, with the
// signal it raises ignored): writes fail as on a full disk, while renames and removals still work.
// Needs no privileges, so it works the same for root, for whom a read-only folder is no limit.
class QpFileSizeLimit {
public:
    explicit QpFileSizeLimit(qint64 bytes = 0);
    ~QpFileSizeLimit();
    QpFileSizeLimit(const QpFileSizeLimit&) = delete;
    QpFileSizeLimit& operator=(const QpFileSizeLimit&) = delete;

private:
    unsigned long long m_before = 0;
    void (*m_handler)(int) = nullptr;
};

// Whether a file in `folder` or below holds `bytes` (what the disk keeps, whatever a process holds).
bool QpFolderHolds(const QString& folder, const QByteArray& bytes);
