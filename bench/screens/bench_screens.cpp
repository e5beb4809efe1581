// Opening the main screens of the journey, against the sandbox server, signed in as the first demo
// account: each screen is pushed (without animation) onto a navigation stack in the offscreen phone
// window and timed to the turn of the event loop in which it has painted with its data: the answers it
// waits for have come, no request or picture download is left in flight, and the paint that follows is
// done. Then it is popped and freed before the next one. A round opens every screen once, beginning with
// a bare screen that shows one Chinese label (no request: the cost of a push and a first paint alone);
// the rounds repeat (20 by default). Prints per screen the median wall and CPU time (of this process: the
// sandbox runs in its own), the first round's time, the requests each opening made, and what an opening
// leaves behind (widgets and heap); and the resident memory (VmRSS) after the first and the last round.
//
//   bench_screens [rounds] [--verbose] [--only <screen>] [--instant]
//
// --only opens that screen alone in each round (and the bare screen), to profile it, e.g. under
// `perf record -g`; --instant makes every animation finish at once (the refresh header's slide-in, the
// scroll to its place, the loading indicator), to tell their frames from a screen's own work; --verbose
// prints each opening of the first round with the answers it waited for. QP_SCREENSHOTS=<folder> saves
// each screen as the first round left it, as in the screen tests.
//
// Only reading calls reach the sandbox (no order is created, no payment made), so every round sees the
// same data.
#include "AppDelegate.h"
#include "MainPageViewController.h"
#include "QpAnimation.h"
#include "QpApiCart.h"
#include "QpApiMerchant.h"
#include "QpApiMessage.h"
#include "QpApiOrder.h"
#include "QpApiPay.h"
#include "QpApiProduct.h"
#include "QpApiStore.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpApiWallet.h"
#include "QpBaseViewController.h"
#include "QpImageLoader.h"
#include "QpModelMapper.h"
#include "QpModelOrderGroup.h"
#include "QpModelProductDetail.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpOrderModle.h"
#include "QpPalette.h"
#include "QpProductOrderApplyParams.h"
#include "QpProductOrderApplyParamsItemFromBuyNow.h"
#include "QpScreenLookup.h"
#include "QpSession.h"
#include "QpSetting.h"
#include "QpTestApp.h"
#include "QpTestEnvironment.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpUserSignin.h"
#include "QpUtility.h"
#include "QpWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <unistd.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The resident set of this process, in MiB.
double residentMb() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Bytes handed out by malloc and not yet freed: what the program holds, without the allocator's slack.
qint64 heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Counts the answers by path, then hands each to the application delegate as the status hook.
class AnswerLog : public QpNetworkingStatusHook {
public:
    explicit AnswerLog(QpNetworkingStatusHook* next) : m_next(next) {}
    bool handleNetWorkingError(QpResponse& response, const QpError& error) override {
        m_paths << response.path;
        if (error || response.status() != 200) m_failed << response.path;
        return m_next->handleNetWorkingError(response, error);
    }
    void clear() {
        m_paths.clear();
        m_failed.clear();
    }
    QStringList m_paths;
    QStringList m_failed;

private:
    QpNetworkingStatusHook* m_next;
};

// Counts the paints of one screen and of every widget in it.
class PaintCount : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_screen && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == m_screen || m_screen->isAncestorOf(widget)) ++m_paints;
        }
        return false;
    }
    QPointer<QWidget> m_screen;
    int m_paints = 0;
};

// The baseline: a screen of the application's base class that shows one label of Chinese text.
class BareScreen : public QpBaseViewController {
public:
    void viewDidLoad() override {
        QpBaseViewController::viewDidLoad();
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(u"福利生活"_s, this));
    }
};

struct Case {
    QString name;
    std::function<QpViewController*(QpNavigationController*)> open;
    QStringList waitFor;   // the paths whose answers the screen shows (some are asked for after a delay)
};

struct Result {
    std::vector<double> wallMs, cpuMs;
    double firstMs = -1;
    int requests = 0;           // answers per opening (the last round's)
    std::vector<qint64> heapLeft;   // heap held after the screen was popped and freed, per opening
    int widgetsLeft = 0;        // widgets alive after the last opening, beyond those before it
};

bool idleNetwork() {
    return QpNetworking::instance()->pendingRequests() == 0 && QpNetworking::instanceCDN()->pendingRequests() == 0 &&
           QpImageLoader::shared()->pendingDownloads() == 0;
}

// Runs the event loop, blocking between events (a 20 ms tick wakes it), until `done` holds or 30 s pass.
bool runUntil(const std::function<bool()>& done) {
    QTimer tick;
    tick.start(20);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 30000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Flushes what a popped screen left to delete and lets its last requests end.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runUntil(idleNetwork);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A typed call of the bench's own (to fetch the inputs a screen is opened with), waited for.
template <class T>
QpModelRef<T> fetch(const QpAnswerPath<T>& path, const QJsonObject& body) {
    QpModelRef<T> answer;
    bool done = false;
    QpNetworking::instance()->POST(path, body,
                                   [&](const QpModelRef<T>& model, const QpError& error, const QpResponse& response) {
                                       if (!error && response.status() == 200) answer = model;
                                       done = true;
                                   });
    runUntil([&] { return done; });
    return answer;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the application starts (main.cpp, scripts/run): web views (the product page's description) load
    // the web engine module, which needs the shared OpenGL context, and run as root without its sandbox.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (getuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QpPalette::installApplicationFont();
    int rounds = 20;
    bool verbose = false;
    QString only;
    const QStringList arguments = app.arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == u"--verbose") verbose = true;
        else if (arguments[i] == u"--instant") QpAnimation::setInstant(true);
        else if (arguments[i] == u"--only" && i + 1 < arguments.size()) only = arguments[++i];
        else if (arguments[i].toInt() > 0) rounds = arguments[i].toInt();
    }

    // The application as it runs: its folders in a temporary home, the real clock, the delegate as the
    // status hook, the servers of the stored address list pointing at the sandbox.
    QpTestEnvironment env(false);
    QpTestSandbox sandbox;
    QString why;
    if (!sandbox.start({u"--quiet"_s}, &why)) {
        std::fprintf(stderr, "bench_screens: the sandbox did not start: %s\n", qPrintable(why));
        return 1;
    }
    QpUserDefaults::standard().setObject(QVariantMap{{"cdn-ver", 1}}, QpSetting::kStoredListKey);
    QpUserDefaults::standard().setObject(true, u"isShowIntroduce"_s);
    QpTestApp::pointServersAt(sandbox.port());
    AppDelegate delegate;
    delegate.setWindow(env.window());
    AnswerLog answers(&delegate);
    QpNetworking::setStatusHook(&answers);

    // Signed in as the first demo account, as the sign-in screen does it.
    const QString user = u"13800000000"_s, password = u"demo1234"_s;
    const auto signin = fetch(QpApiUser::kSignin, QpUserSignin::body(user, QpUtility::md5(password)));
    if (!signin || !QpUserSignin::store(signin, user, password)) {
        std::fprintf(stderr, "bench_screens: the demo account did not sign in\n");
        return 1;
    }
    QpSession::instance()->requestSysCache();
    settle();

    // The inputs of the screens that are opened with data: the proposal for 不粘炒锅 (as its page's buy
    // button asks for it), and the standard order 240601000101 that awaits payment (its detail, which
    // the payment screen is opened with, as the order detail's pay button does).
    const auto product = fetch(QpApiProduct::kGetProductById, {{u"productId"_s, 5013}});
    QpModelRef<QpModelOrderGroup> proposal;
    if (product) {
        QpProductOrderApplyParams params;
        const QpValue price = product->discount->memberPrice.has() ? QpValue(product->discount->memberPrice)
                                                                   : QpValue(product->product->salePrice);
        params.products.append(QpModelRef<QpProductOrderApplyParamsItemFromBuyNow>(
            QpProductOrderApplyParamsItemFromBuyNow::line(*product->product, price, 1)));
        proposal = fetch(QpApiOrder::kApplyOrderFromOnline, QpModelMapper::toJson(params));
        if (proposal) proposal.edit().order.edit().receipt = QpNumber(proposal->receipt ? 2 : 1);
    }
    QpModelRef<QpOrderModle> order;
    order.edit().orderId = QpNumber(240601000101LL);
    const auto orderGroup = fetch(QpApiOrder::kGetOrderDetailById, {{u"orderId"_s, 240601000101LL}});
    if (!proposal || !orderGroup) {
        std::fprintf(stderr, "bench_screens: the sandbox did not answer the product or the order\n");
        return 1;
    }

    auto* root = new QpBaseViewController;
    auto* nav = new QpNavigationController(root);
    env.window()->setRootViewController(nav);
    settle();

    const auto screen = [](const QpScreenId& id, const QVariantMap& inputs = {}) {
        return [id, inputs](QpNavigationController* stack) { return QpPushScreen(stack, id, inputs, false); };
    };
    QList<Case> cases = {
        {u"bare screen, one label"_s,
         [](QpNavigationController* stack) {
             auto* bare = new BareScreen;
             stack->pushViewController(bare, false);
             return bare;
         },
         {}},
        {u"home"_s,
         [](QpNavigationController* stack) {
             auto* home = new MainPageViewController;
             stack->pushViewController(home, false);
             return home;
         },
         {QpApiSystem::kGetMainPageInfo.path()}},
        {u"merchant page"_s, screen(QpScreens::MerchantDetail, {{u"merchantId"_s, 1008}}),
         {QpApiMerchant::kGetMerchantInfo.path()}},
        {u"store page"_s, screen(QpScreens::ShopDetail, {{u"storeId"_s, 3008}}), {QpApiStore::kGetStoreInfo.path()}},
        {u"product list"_s, screen(QpScreens::ProductList), {QpApiProduct::kGetProducts.path()}},
        {u"product page"_s, screen(QpScreens::ProductDetail, {{u"productId"_s, 5013}}),
         {QpApiProduct::kGetProductById.path()}},
        {u"cart"_s, screen(QpScreens::Cart), {QpApiCart::kGetCartList.path()}},
        {u"order confirmation"_s, screen(QpScreens::OrderConfirm, {{u"orderGroup"_s, QVariant::fromValue(proposal)}}), {}},
        {u"payment screen"_s,
         screen(QpScreens::NewPay, {{u"serviceFor"_s, 1}, {u"orderGroup"_s, QVariant::fromValue(orderGroup)}}),
         {QpApiWallet::kGetWallet.path(), QpApiPay::kGetPaymentTypes.path()}},
        {u"order list"_s, screen(QpScreens::OrderList), {QpApiOrder::kGetMyOrders.path()}},
        {u"order detail"_s, screen(QpScreens::StandProductDetail, {{u"orderItem"_s, QVariant::fromValue(order)}}),
         {QpApiOrder::kGetOrderDetailById.path()}},
        {u"wallet"_s, screen(QpScreens::WalletMain), {QpApiWallet::kGetWallet.path()}},
        {u"message centre"_s, screen(QpScreens::MessageMain), {QpApiMessage::kGetPushMessageList.path()}},
    };

    if (!only.isEmpty()) {
        cases.erase(std::remove_if(cases.begin() + 1, cases.end(), [&](const Case& c) { return c.name != only; }),
                    cases.end());
        if (cases.size() != 2) {
            std::fprintf(stderr, "bench_screens: no screen named \"%s\"\n", qPrintable(only));
            return 1;
        }
    }

    PaintCount paints;
    app.installEventFilter(&paints);
    std::vector<Result> results(cases.size());
    double rssFirst = -1, rssLast = -1;
    qint64 heapFirst = 0, heapLast = 0;
    const double rssStart = residentMb();
    const qint64 heapStart = heapInUse();
    for (int round = 1; round <= rounds; ++round) {
        for (int i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            Result& r = results[i];
            const qint64 heapBefore = heapInUse();
            const qsizetype widgetsBefore = QApplication::allWidgets().size();
            answers.clear();
            paints.m_paints = 0;

            QElapsedTimer wall;
            const double cpuBefore = cpuMs();
            wall.start();
            QpViewController* opened = c.open(nav);
            paints.m_screen = opened;
            const auto answered = [&] {
                for (const QString& path : c.waitFor)
                    if (!answers.m_paths.contains(path)) return false;
                return true;
            };
            const bool shown = opened && runUntil([&] {
                if (!answered() || !idleNetwork()) return false;
                // The paint the answers asked for (a widget's update is a posted request).
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                return paints.m_paints > 0 && idleNetwork();
            });
            const double ms = wall.nsecsElapsed() / 1e6;
            const double cpu = cpuMs() - cpuBefore;
            if (!shown) {
                std::fprintf(stderr, "bench_screens: %s did not paint with its data within 30 s (answers: %s)\n",
                             qPrintable(c.name), qPrintable(answers.m_paths.join(u", "_s)));
                return 1;
            }
            if (!answers.m_failed.isEmpty())
                std::fprintf(stderr, "bench_screens: %s: failed answers: %s\n", qPrintable(c.name),
                             qPrintable(answers.m_failed.join(u", "_s)));
            // QP_SCREENSHOTS=<folder>: a picture of each screen as the first round left it, to check that
            // what was timed is the screen with its data.
            if (round == 1) QpTestUi::screenshot(env.window(), u"bench_%1"_s.arg(i, 2, 10, QChar(u'0')));
            if (verbose && round == 1)
                std::printf("  %s: %.1f ms, %d paints, answers: %s\n", qPrintable(c.name), ms, paints.m_paints,
                            qPrintable(answers.m_paths.join(u", "_s)));
            r.wallMs.push_back(ms);
            r.cpuMs.push_back(cpu);
            if (round == 1) r.firstMs = ms;
            r.requests = int(answers.m_paths.size());

            nav->popToRootViewController(false);
            paints.m_screen = nullptr;
            settle();
            if (round > 1) r.heapLeft.push_back(heapInUse() - heapBefore);
            r.widgetsLeft = int(QApplication::allWidgets().size() - widgetsBefore);
        }
        if (round == 1) {
            rssFirst = residentMb();
            heapFirst = heapInUse();
        }
        if (round == rounds) {
            rssLast = residentMb();
            heapLast = heapInUse();
        }
        if (verbose)
            std::printf("round %d: VmRSS %.1f MiB, heap in use %.1f MiB\n", round, residentMb(), heapInUse() / 1048576.0);
    }

    std::printf("%d rounds, each screen once per round; medians of the rounds (CPU: this process, the sandbox apart)\n",
                rounds);
    std::printf("%-24s %9s %9s %9s %9s %6s %11s %8s\n", "screen", "wall ms", "CPU ms", "x bare", "round 1", "calls",
                "heap/open", "widgets");
    const double bareWall = median(results[0].wallMs), bareCpu = median(results[0].cpuMs);
    for (int i = 0; i < cases.size(); ++i) {
        const Result& r = results[i];
        std::vector<double> left;
        for (qint64 bytes : r.heapLeft) left.push_back(double(bytes));
        std::printf("%-24s %9.1f %9.1f %9.1f %9.1f %6d %9.1f kB %8d\n", qPrintable(cases[i].name), median(r.wallMs),
                    median(r.cpuMs), median(r.cpuMs) / bareCpu, r.firstMs, r.requests, median(left) / 1024.0,
                    r.widgetsLeft);
    }
    std::printf("(x bare: CPU time against the bare screen's %.1f ms CPU, %.1f ms wall; heap/open: the median heap\n"
                " still held after a screen was popped and freed, rounds 2 on; widgets: alive after the last opening\n"
                " beyond those before it)\n",
                bareCpu, bareWall);
    std::printf("resident memory: %.1f MiB before the first round, %.1f MiB after round 1, %.1f MiB after round %d "
                "(%+.1f %%)\n",
                rssStart, rssFirst, rssLast, rounds, (rssLast / rssFirst - 1) * 100);
    std::printf("heap in use: %.1f MiB before, %.1f MiB after round 1, %.1f MiB after round %d (%+.1f %%)\n",
                heapStart / 1048576.0, heapFirst / 1048576.0, heapLast / 1048576.0, rounds,
                (double(heapLast) / double(heapFirst) - 1) * 100);

    env.window()->setRootViewController(nullptr);
    QpNetworking::setStatusHook(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sandbox.stop();
    return 0;
}
