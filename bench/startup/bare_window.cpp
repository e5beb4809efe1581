// The baseline: a bare Qt Widgets program that shows one window and says so. With --text it also
// draws a line of Chinese text first, so that it loads the fonts a first screen needs.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool text = app.arguments().contains(QStringLiteral("--text"));
    QLabel window(text ? QStringLiteral("福利生活") : QStringLiteral("bare window"));
    window.resize(375, 667);
    window.show();
    if (text) window.grab();
    QTimer::singleShot(0, [] {
        std::fprintf(stderr, "main frame shown\n");
        std::fflush(stderr);
    });
    return app.exec();
}
