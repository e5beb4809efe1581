/*
 * Finds a named shared library in the folders of searchPath(), keeps the first that loads and
 * resolves symbols from it. One mutex-guarded registry holds the loaded libraries and an optional
 * test folder list that replaces the default search path. Loaded libraries are never deleted or
 * unloaded, so function pointers already handed out stay callable.
 */
#include "QpModuleLoader.h"
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QMutex>

using namespace Qt::StringLiterals;

namespace {
struct Registry {
    QMutex mutex;
    QHash<QString, QLibrary*> loaded;   // never unloaded: code from a module may still be running
    QStringList testingPath;
};

Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

QStringList QpModuleLoader::searchPath() {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // A non-empty test list wins over the computed default.
    if (!r.testingPath.isEmpty()) return r.testingPath;
    QStringList folders;
    // Without an application object there is no executable folder, and resolve then reports "no
    // folder to look in".
    if (!QCoreApplication::instance()) return folders;
    const QString appDir = QDir::cleanPath(QCoreApplication::applicationDirPath());
    folders << appDir;
#if defined(QP_MODULE_BUILD_DIR) && defined(QP_BUILD_ROOT)
    // Programs of the build tree (tests, benchmarks) use the modules built with them; an
    // application installed elsewhere looks only beside itself.
    const QString root = QDir::cleanPath(QStringLiteral(QP_BUILD_ROOT));
    const QString built = QDir::cleanPath(QStringLiteral(QP_MODULE_BUILD_DIR));
    // The '/' check stops a sibling folder such as "/x/build2" from counting as inside root
    // "/x/build"; the built folder is skipped when it is the executable's own folder, so no folder
    // is listed twice.
    if ((appDir == root || appDir.startsWith(root + QLatin1Char('/'))) && built != appDir) folders << built;
#endif
    return folders;
}

void QpModuleLoader::setSearchPathForTesting(const QStringList& folders) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.testingPath = folders;
    // Only the lookup table is cleared; the QLibrary objects stay loaded, and the next resolve
    // loads the module again through the new folders.
    r.loaded.clear();
}

bool QpModuleLoader::isLoaded(const QString& name) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.loaded.contains(name);
}

QFunctionPointer QpModuleLoader::resolve(const QString& name, const char* symbol, QString* error) {
    // Called before locking because searchPath() takes the same non-recursive mutex itself;
    // calling it under the lock would deadlock.
    const QStringList folders = searchPath();
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    QLibrary* library = r.loaded.value(name);
    if (!library) {
        QStringList reasons;
        // The first folder whose load succeeds is used; every failure's reason is kept for the
        // error text.
        for (const QString& folder : folders) {
            // QLibrary adds the platform's prefix and suffix (lib….so).
            auto* candidate = new QLibrary(QDir(folder).filePath(name));
            if (candidate->load()) {
                library = candidate;
                break;
            }
            reasons << candidate->errorString();
            delete candidate;
        }
        if (!library) {
            if (error)
                *error = folders.isEmpty() ? u"module %1: no folder to look in"_s.arg(name)
                                           : u"module %1 not loaded: %2"_s.arg(name, reasons.join(u"; "_s));
            return nullptr;
        }
        // Only a successful load is cached, so a module that failed is tried again on the next
        // call.
        r.loaded.insert(name, library);
    }
    QFunctionPointer function = library->resolve(symbol);
    // A missing symbol does not unload the module; it stays cached for other symbols.
    if (!function && error) *error = library->errorString();
    return function;
}
