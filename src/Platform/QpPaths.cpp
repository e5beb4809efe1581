#include "QpPaths.h"
#include <QDir>
#include <QStandardPaths>

namespace {
QString& overrideRoot() { static QString r; return r; }
}

QString QpPaths::root() {
    if (!overrideRoot().isEmpty()) return overrideRoot();
    const QString env = qEnvironmentVariable("QP_HOME");
    if (!env.isEmpty()) return env;
    return QDir::homePath() + QStringLiteral("/.local/share/QpClient");
}

void QpPaths::setRoot(const QString& dir) { overrideRoot() = dir; }

QString QpPaths::ensure(const QString& dir) {
    QDir().mkpath(dir);
    return dir;
}

QString QpPaths::caches() { return ensure(root() + QStringLiteral("/Library/Caches")); }
QString QpPaths::documents() { return ensure(root() + QStringLiteral("/Documents")); }
QString QpPaths::data() { return ensure(root() + QStringLiteral("/Library/Preferences")); }
QString QpPaths::temporary() { return ensure(root() + QStringLiteral("/tmp")); }
