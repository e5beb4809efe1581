#pragma once
#include <QByteArray>
#include <QString>

// The application bundle: resources compiled into the binary, its version and identifier.
class QpBundle {
public:
    // Path of a bundled resource ("setting", "plist" -> ":/setting.plist"); empty when absent.
    // Names containing path separators or ".." never resolve.
    static QString pathForResource(const QString& name, const QString& type);
    static QByteArray dataForResource(const QString& name, const QString& type);
    static QString version();          // "a.b.c.d"; the fourth number is the build number
    static QString shortVersion();     // "a.b.c"
    static QString buildNumber();      // "d"
    static QString identifier();
    static void setVersion(const QString& version);   // tests and the build configuration
};
