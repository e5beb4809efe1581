/*
 * Resolves named resources in the Qt resource system and reads them, and reports the bundle's
 * version and identifier from build-time macros. The version is a dotted string held in one static
 * value. setVersion changes it, and the short version and build number are cut from it on each
 * call.
 */
#include "QpBundle.h"
#include <QFile>

using namespace Qt::StringLiterals;

#ifndef QP_BUNDLE_VERSION
// A build can define the macro to replace this default.
#define QP_BUNDLE_VERSION "1.0.0.1"
#endif
#ifndef QP_BUNDLE_IDENTIFIER
#define QP_BUNDLE_IDENTIFIER "com.kelmovindu.customer"
#endif

namespace {
// Initialised on first use from the macro; setVersion overwrites it for the rest of the process.
QString& versionValue() { static QString v = QStringLiteral(QP_BUNDLE_VERSION); return v; }
}

QString QpBundle::pathForResource(const QString& name, const QString& type) {
    // Names with separators or ".." are rejected so a lookup cannot leave the resource root; the
    // type is checked only for '/'.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(u".."_s) || type.contains(QLatin1Char('/')))
        return {};
    // An empty type gives ":/name" with no dot.
    const QString path = u":/"_s + name + (type.isEmpty() ? QString() : QLatin1Char('.') + type);
    return QFile::exists(path) ? path : QString();
}

QByteArray QpBundle::dataForResource(const QString& name, const QString& type) {
    const QString path = pathForResource(name, type);
    if (path.isEmpty()) return {};
    QFile f(path);
    // An unreadable resource gives an empty array, the same as a missing one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString QpBundle::version() { return versionValue(); }

QString QpBundle::shortVersion() { return versionValue().section(QLatin1Char('.'), 0, 2); }

QString QpBundle::buildNumber() { return versionValue().section(QLatin1Char('.'), 3, 3); }

QString QpBundle::identifier() { return QStringLiteral(QP_BUNDLE_IDENTIFIER); }

void QpBundle::setVersion(const QString& version) { versionValue() = version; }
