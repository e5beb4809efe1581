/*
 * Test helpers that spoil a stored file in place, cap how large any file of the process may grow
 * for a scope, and search a folder tree for given bytes. QpDamageFile reads the whole file first,
 * so a missing, unreadable or empty file counts as nothing to damage and returns false.
 */
#include "QpFileDamage.h"
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <csignal>
#include <sys/resource.h>

bool QpDamageFile(const QString& path, QpFileDamage how) {
    if (how == QpFileDamage::None) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.readAll();
    file.close();
    if (data.isEmpty()) return false;
    if (how == QpFileDamage::Removed) return file.remove();
    QByteArray left;
    // CutInHalf keeps size / 2 bytes, e.g. 4 of a 9-byte file; Garbled replaces the contents with
    // a fixed 14-byte sequence.
    if (how == QpFileDamage::CutInHalf) left = data.left(data.size() / 2);
    else if (how == QpFileDamage::Garbled) left = QByteArray("\x8f\x03\xfe garbled \x00\x01", 14);
    // Emptied reaches here with `left` empty, so the truncating open alone empties the file, and
    // writing zero bytes still reports success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(left) == left.size();
}

QpFileSizeLimit::QpFileSizeLimit(qint64 bytes) {
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process; the old handler is kept for the destructor.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_before = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

QpFileSizeLimit::~QpFileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_before);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handler);
}

bool QpFolderHolds(const QString& folder, const QByteArray& bytes) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // Files that cannot be opened are skipped; hidden files and subfolders are searched too.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(bytes)) return true;
    }
    return false;
}
