#include "QpPaths.h"
#include "QpDataFile.h"
#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
QString& overrideRoot() { static QString r; return r; }
}

QString QpPaths::root() {
    if (!overrideRoot().isEmpty()) return overrideRoot();
    const QString env = qEnvironmentVariable("QP_HOME");
    if (!env.isEmpty()) return env;
    return QDir::homePath() + u"/.local/share/QpClient"_s;
}

void QpPaths::setRoot(const QString& dir) { overrideRoot() = dir; }

// Below the root, whatever stands in a folder's place (a file, a link) is moved aside for a real folder,
// so nothing the application writes goes through a link or stays unwritable for good.
QString QpPaths::ensure(const QString& dir) { return QpDataFile::ensureFolder(root(), dir); }

QString QpPaths::caches() { return ensure(root() + u"/Library/Caches"_s); }
QString QpPaths::documents() { return ensure(root() + u"/Documents"_s); }
QString QpPaths::data() { return ensure(root() + u"/Library/Preferences"_s); }
QString QpPaths::temporary() { return ensure(root() + u"/tmp"_s); }
