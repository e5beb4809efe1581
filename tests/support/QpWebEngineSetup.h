#pragma once
#include <QCoreApplication>

// For test programs that show web views: as main does, web views share the application's OpenGL
// context, which must be set before the application exists; offscreen there is no GL, so the software
// scene graph draws the pages. Including this header does it at static initialisation, before
// QTEST_MAIN makes the application.
namespace QpWebEngineSetup {
inline const bool kSharedContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    return true;
}();
}  // namespace QpWebEngineSetup
