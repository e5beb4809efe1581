#include "AppDelegate.h"
#include "QpApplication.h"
#include "QpInstanceLock.h"
#include "QpLaunchMainViewController.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpPaths.h"
#include "QpWindow.h"
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// The exit code of a start that could not run: another copy holds the data folder.
constexpr int kCouldNotRun = 1;

// QP_EXIT_AFTER_MS ends the process after the given time (smoke tests and start-up measurements); -1: unset.
int exitAfterMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QP_EXIT_AFTER_MS", &ok);
    return ok && ms >= 0 ? ms : -1;
}

// Tells the user why this start ends, in a dialog and on stderr (for a start without a desktop).
int refuseStart(const QString& text) {
    qWarning().noquote() << text;
    QMessageBox box(QMessageBox::Warning, u"QpClient"_s, text, QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(u"确定"_s);
    if (const int exitAfter = exitAfterMs(); exitAfter >= 0) QTimer::singleShot(exitAfter, &box, &QMessageBox::reject);
    box.exec();
    return kCouldNotRun;
}
}  // namespace

int main(int argc, char* argv[]) {
    // Web views share the application's OpenGL context; this must be set before the application exists
    // (the web engine module loads with the first web view, too late to set it itself).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"QpClient"_s);

    // One copy runs per data folder: each keeps its own settings and writes all of them back, so a
    // second one would undo the first one's changes. A later start brings the running window to the
    // front and ends before anything reads or writes the folder; where the copy holding it runs on another
    // computer or does not answer, the user is told so.
    QpInstanceLock instance(QpPaths::root());
    const QpInstanceLock::Outcome outcome = instance.acquire();
    if (outcome == QpInstanceLock::Outcome::Running && instance.activateRunning()) {
        qInfo("QpClient already runs on %s; its window was brought to the front", qPrintable(QpPaths::root()));
        return 0;
    }
    if (outcome == QpInstanceLock::Outcome::Running || outcome == QpInstanceLock::Outcome::Elsewhere)
        return refuseStart(instance.refusalText(outcome));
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

    if (const int exitAfter = exitAfterMs(); exitAfter >= 0)
        QTimer::singleShot(exitAfter, &app, [] { QpApplication::exitProcess(0); });
    const int code = app.exec();
    delegate.willTerminate();
    return code;
}
