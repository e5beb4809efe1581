// The baseline: a bare Qt Widgets program that shows one window and says so once the window has been
// painted for the first time. With --text the window is one label of Chinese text, so that the first
// paint loads the fonts a first screen needs.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// Prints the line the start-up bench waits for, on the turn of the event loop after the first paint.
class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                std::fprintf(stderr, "main frame painted\n");
                std::fflush(stderr);
            });
        }
        return false;
    }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool text = app.arguments().contains(u"--text"_s);
    QLabel window(text ? u"福利生活"_s : QString());
    window.resize(375, 667);
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return app.exec();
}
