#pragma once
#include <QString>

// Folders the application writes to: caches, documents and data (preferences, keychain).
// Tests point the root at a temporary folder so nothing touches the real ones.
class QpPaths {
public:
    static QString root();
    static void setRoot(const QString& dir);   // empty: back to the default location
    static QString caches();
    static QString documents();
    static QString data();
    static QString temporary();
    // Creates the folder (and parents) when missing and returns it; below the root, a file or a link in a
    // folder's place is moved aside first (QpDataFile::ensureFolder).
    static QString ensure(const QString& dir);
};
