#include "AppDelegate.h"
#include "QpApplication.h"
#include "QpInstanceLock.h"
#include "QpLaunchMainViewController.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpPaths.h"
#include "QpWindow.h"
#include <QApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    // Web views share the application's OpenGL context; this must be set before the application exists
    // (the web engine module loads with the first web view, too late to set it itself).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"QpClient"_s);

    // One copy runs per data folder: each keeps its own settings and writes all of them back, so a
    // second one would undo the first one's changes. A later start brings the running window to the
    // front and ends before anything reads or writes the folder.
    QpInstanceLock instance(QpPaths::root());
    if (instance.acquire() == QpInstanceLock::Outcome::Running) {
        const bool reached = instance.activateRunning();
        qInfo("QpClient already runs on %s%s", qPrintable(QpPaths::root()),
              reached ? "; its window was brought to the front" : " and did not answer");
        return 0;
    }
    QpPalette::installApplicationFont();

    AppDelegate delegate;
    QpApplication::setDelegate(&delegate);
    QpWindow window;
    QObject::connect(&instance, &QpInstanceLock::activationRequested, &window, [&window] {
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.raise();
        window.activateWindow();
    });
    delegate.setWindow(&window);
    delegate.didFinishLaunching({});

    // The first scene: the launch page inside a navigation controller.
    window.setRootViewController(new QpNavigationController(new QpLaunchMainViewController));
    window.makeKeyAndVisible();
    QpApplication::followWindowSystemState();

    // QP_EXIT_AFTER_MS ends the process after the given time (smoke tests and start-up measurements).
    bool ok = false;
    const int exitAfter = qEnvironmentVariableIntValue("QP_EXIT_AFTER_MS", &ok);
    if (ok && exitAfter >= 0) QTimer::singleShot(exitAfter, &app, [] { QpApplication::exitProcess(0); });
    const int code = app.exec();
    delegate.willTerminate();
    return code;
}
