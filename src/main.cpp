#include "QpApplication.h"
#include "QpWindow.h"
#include "QpViewController.h"
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Shown until the launch pages take over the window.
class QpPlaceholderViewController : public QpViewController {
public:
    void viewDidLoad() override {
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(QStringLiteral("QpClient"), this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
};
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QpClient"));

    QpWindow window;
    window.setRootViewController(new QpPlaceholderViewController);
    window.makeKeyAndVisible();

    // QP_EXIT_AFTER_MS ends the process after the given time (smoke tests of the binary).
    bool ok = false;
    const int exitAfter = qEnvironmentVariableIntValue("QP_EXIT_AFTER_MS", &ok);
    if (ok && exitAfter >= 0) QTimer::singleShot(exitAfter, &app, [] { QpApplication::exitProcess(0); });
    return app.exec();
}
