#pragma once
#include <QFunctionPointer>
#include <QString>
#include <QStringList>

// Loads the application's optional modules (shared libraries that carry a heavy framework, such as
// the web engine) the first time they are needed, so that start-up does not pay for them.
// A module is looked for beside the executable, then, for programs run from the build tree, where
// the build put it. Once loaded it stays loaded for the life of the process.
class QpModuleLoader {
public:
    // The exported function `symbol` of module `name` (e.g. "qp_webengine"), or null when the
    // module or the function cannot be found; `error` then says why.
    static QFunctionPointer resolve(const QString& name, const char* symbol, QString* error = nullptr);
    static bool isLoaded(const QString& name);
    // The folders searched, in order.
    static QStringList searchPath();
    // Tests: search only these folders from now on (an empty list restores the default). Modules
    // already loaded stay usable by what uses them, but are looked up again.
    static void setSearchPathForTesting(const QStringList& folders);
};
