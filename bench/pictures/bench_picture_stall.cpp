// How long the window's thread is held at a stretch while a page of big pictures loads: a phone-sized
// page of nine picture views (a banner, a grid of tiles, two wide blocks), each given its own address of
// a 5600 x 5600 PNG photo served by a local server on a thread of its own. A 1 ms timer on the window's thread notes every gap
// between its ticks from the first request until every picture is shown; the longest gap, less the
// timer's own millisecond, is the longest stretch the window could not answer a tap. Beside it stands
// the window thread's own CPU time in that gap: near the gap, the thread was busy; far below it, the
// thread was ready but waited for a core (two decoding threads and the server share the machine).
//
//   bench_picture_stall [runs] [--bomb]
//
// --bomb makes the banner a 30000 x 30000 PNG (900 million pixels in about 2.6 MB); the run then ends
// when the others are shown and the banner has its answer, a picture or a failure. Each run asks new
// addresses with the memory and disk caches emptied, so every run downloads and decodes anew.
#include "QpImageLoader.h"
#include "QpImageView.h"
#include "QpFakeServer.h"
#include "QpTestEnvironment.h"
#include "QpTestPictures.h"
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// A photo-like picture: smooth colour with shapes, so that it compresses as photos do and stays under
// the download limit.
QByteArray photo() {
    QImage image(5600, 5600, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 5600, 5600);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(230, 200, 150));
    p.fillRect(image.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv((i * 37) % 360, 120, 220, 140));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint((i * 911) % 5600, (i * 577) % 5600), 300 + (i * 53) % 500, 200 + (i * 71) % 400);
    }
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Run {
    double longestStallMs = 0;
    double cpuInStallMs = 0;
    double totalMs = 0;
    int shown = 0;
};
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 5;
    bool bomb = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bomb") == 0) bomb = true;
        else runs = std::max(1, std::atoi(argv[i]));
    }
    QpTestEnvironment env(false);
    // The server answers on its own thread, so that its sending is not counted against the window's.
    QThread serverThread;
    serverThread.start();
    QObject serverSide;
    serverSide.moveToThread(&serverThread);
    QpFakeServer* server = nullptr;
    const auto onServer = [&serverSide](const std::function<void()>& call) {
        QMetaObject::invokeMethod(&serverSide, call, Qt::BlockingQueuedConnection);
    };
    QUrl base;
    onServer([&] {
        server = new QpFakeServer;
        base = server->baseUrl();
    });
    QElapsedTimer made;
    made.start();
    const QByteArray picture = photo();
    const QByteArray banner = bomb ? QpTestPictures::blankPng(QSize(30000, 30000)) : picture;
    std::printf("pictures made in %lld ms: photo %lld bytes, banner %lld bytes\n", made.elapsed(),
                qint64(picture.size()), qint64(banner.size()));

    // The page: a banner, six tiles in two rows, two wide blocks.
    QWidget page;
    page.resize(375, 667);
    std::vector<QRect> frames{{0, 0, 375, 150}};
    for (int i = 0; i < 6; ++i) frames.emplace_back((i % 3) * 125, 150 + (i / 3) * 100, 125, 100);
    frames.emplace_back(0, 350, 375, 150);
    frames.emplace_back(0, 500, 375, 167);
    std::vector<QpImageView*> views;
    for (const QRect& frame : frames) {
        auto* view = new QpImageView(&page);
        view->setGeometry(frame);
        view->setContentMode(QpImageView::ContentMode::AspectFill);
        views.push_back(view);
    }
    page.show();

    std::vector<Run> results;
    for (int run = 0; run < runs; ++run) {
        QpImageLoader::shared()->clearDiskCache();
        int answered = 0;
        for (size_t i = 0; i < views.size(); ++i) {
            const QString path = u"run%1/picture%2.png"_s.arg(run).arg(i);
            const QByteArray bytes = i == 0 ? banner : picture;
            onServer([&] { server->script(path, {200, bytes, "image/png"}); });
            views[i]->setImageWithURL(base.resolved(QUrl(path)), QImage(),
                                      [&answered](const QImage&, const QString&, const QUrl&) { ++answered; });
        }
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        double lastCpu = threadCpuMs();
        double longestCpu = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            const double cpu = threadCpuMs();
            if (now - last > longest) {
                longest = now - last;
                longestCpu = cpu - lastCpu;
            }
            last = now;
            lastCpu = cpu;
            if (answered == int(views.size())) QCoreApplication::exit();
        });
        ticker.start(1);
        QTimer::singleShot(120000, [] { QCoreApplication::exit(); });   // a run that never ends
        QCoreApplication::exec();
        Run r;
        r.longestStallMs = std::max(0.0, longest / 1e6 - 1);
        r.cpuInStallMs = longestCpu;
        r.totalMs = clock.nsecsElapsed() / 1e6;
        r.shown = int(std::count_if(views.begin(), views.end(), [](QpImageView* v) { return !v->image().isNull(); }));
        results.push_back(r);
        std::printf("run %d: longest stall %.1f ms (%.1f ms of it on the window thread's CPU), all answered in %.0f ms, "
                    "%d of %zu shown\n", run + 1, r.longestStallMs, r.cpuInStallMs, r.totalMs, r.shown, views.size());
        std::fflush(stdout);
    }
    std::vector<double> stalls;
    for (const Run& r : results) stalls.push_back(r.longestStallMs);
    std::sort(stalls.begin(), stalls.end());
    std::printf("longest stall: median %.1f ms, worst %.1f ms over %d runs\n", stalls[stalls.size() / 2], stalls.back(),
                runs);
    onServer([&] { delete server; });
    serverThread.quit();
    serverThread.wait();
    return 0;
}
