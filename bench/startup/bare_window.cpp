// The baseline: a bare Qt Widgets program that shows one window and says so.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("bare window"));
    window.resize(375, 667);
    window.show();
    QTimer::singleShot(0, [] {
        std::fprintf(stderr, "main frame shown\n");
        std::fflush(stderr);
    });
    return app.exec();
}
