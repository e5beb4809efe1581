#include "QpDataFile.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace QpDataFile {

namespace {
const QString kAsideSuffix = u".damaged"_s;
const QByteArray kPartMarker = ".part-";

QByteArray native(const QString& path) { return QFile::encodeName(path); }

std::function<void(const QString&)>& reporter() {
    static std::function<void(const QString&)> current;
    return current;
}

void report(const QString& message) {
    if (reporter()) reporter()(message);
    else qWarning().noquote() << message;
}

void warn(const char* what, const QString& path, int error) {
    report(QLatin1StringView(what) + u' ' + path + u": "_s + QString::fromLocal8Bit(std::strerror(error)));
}

// Writes every byte, however the kernel splits the write; false with errno set on the first failure.
bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The rename is kept across a power cut only once the folder itself is synced; a folder that cannot be
// opened for that still has the file, so this is best effort.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::function<void(const QString&)>& observer() {
    static std::function<void(const QString&)> current;
    return current;
}

// lstat: what stands at the path itself, links not followed. False when nothing does.
bool entryAt(const QString& path, struct stat* info) { return ::lstat(native(path).constData(), info) == 0; }
}  // namespace

QString asidePath(const QString& path) { return path + kAsideSuffix; }

bool isWrongKind(const QString& path) {
    struct stat info;
    return entryAt(path, &info) && !S_ISREG(info.st_mode);
}

bool moveAside(const QString& path) {
    struct stat info;
    if (!entryAt(path, &info)) return true;
    const QString aside = asidePath(path);
    // What was moved aside before goes first; a folder there is removed whole (it was ours to move).
    struct stat before;
    if (entryAt(aside, &before)) {
        if (S_ISDIR(before.st_mode)) QDir(aside).removeRecursively();
        else ::unlink(native(aside).constData());
    }
    if (::rename(native(path).constData(), native(aside).constData()) != 0) {
        warn("not moved aside:", path, errno);
        return false;
    }
    report(u"moved aside: "_s + path + u" -> "_s + aside);
    return true;
}

bool write(const QString& path, const QByteArray& bytes) {
    if (isWrongKind(path) && !moveAside(path)) return false;
    const QByteArray target = native(path);
    QByteArray part = target + kPartMarker + "XXXXXX";
    // mkostemp makes the file new (never through a link) and readable by its owner only.
    const int fd = ::mkostemp(part.data(), O_CLOEXEC);
    if (fd < 0) {
        warn("not written:", path, errno);
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(part.constData(), target.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(part.constData());
        warn("not written:", path, error);
        return false;
    }
    syncFolder(native(QFileInfo(path).absolutePath()));
    if (observer()) observer()(path);
    return true;
}

void setWriteObserver(std::function<void(const QString& path)> watcher) { observer() = std::move(watcher); }

void setReporter(std::function<void(const QString& message)> sink) { reporter() = std::move(sink); }

bool remove(const QString& path) {
    if (::unlink(native(path).constData()) == 0 || errno == ENOENT) return true;
    // A folder in the file's place is moved aside instead: it was never a stored value.
    if (errno == EISDIR || errno == EPERM) return moveAside(path);
    warn("not removed:", path, errno);
    return false;
}

QString ensureFolder(const QString& base, const QString& dir) {
    const QString cleanBase = QDir::cleanPath(base);
    const QString cleanDir = QDir::cleanPath(dir);
    QDir().mkpath(cleanBase);
    if (!cleanDir.startsWith(cleanBase + u'/')) {
        QDir().mkpath(cleanDir);
        return dir;
    }
    QString folder = cleanBase;
    for (const QString& part : cleanDir.mid(cleanBase.size() + 1).split(u'/', Qt::SkipEmptyParts)) {
        folder += u'/' + part;
        struct stat info;
        if (entryAt(folder, &info)) {
            if (S_ISDIR(info.st_mode)) continue;
            if (!moveAside(folder)) return dir;
        }
        // A folder that cannot be made (a read-only data folder) is not logged here: this runs at every
        // look-up of a path, and each write that then fails says so itself.
        if (::mkdir(native(folder).constData(), 0700) != 0 && errno != EEXIST) return dir;
    }
    return dir;
}

int removeLeftovers(const QString& folder, const QString& legacyFolder) {
    static const QRegularExpression own(u"\\.part-[A-Za-z0-9]{6}$"_s);
    // The earlier writer left a stored file's name with a dot and six letters or digits: the settings, the
    // push token, a keychain item (named by its identifier in hex). Any other name there is not its own.
    static const QRegularExpression legacy(
        u"^(?:userdefaults\\.dat|push-device-token|keychain/[0-9a-f]+\\.item)\\.[A-Za-z0-9]{6}$"_s);
    const QString legacyRoot = legacyFolder.isEmpty() ? QString() : QDir::cleanPath(legacyFolder) + u'/';
    int removed = 0;
    // Without FollowSymlinks the walk never leaves the folder through a link.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink()) continue;
        const QString name = info.fileName();
        const bool ours = own.match(name).hasMatch();
        const bool earlier = !legacyRoot.isEmpty() && path.startsWith(legacyRoot) &&
                             legacy.match(path.mid(legacyRoot.size())).hasMatch();
        if ((ours || earlier) && ::unlink(native(path).constData()) == 0) ++removed;
    }
    return removed;
}

}  // namespace QpDataFile
