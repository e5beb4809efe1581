// Pages of outside sites in the in-app browser, with the web engine, against the fake server: from
// every opener (a scanned web code on each tab, a home advertisement, a merchant's site, a product sold
// on its merchant's site) and beside them the help page, the page shows under the navigation bar with
// its title and a back arrow, and the arrow returns to the opener with the bars as it had them. The page
// itself scrolls with the finger and shows no desktop scroll bars.
#include "QpWebEngineSetup.h"

#include "FrameWorkViewController.h"
#include "MainPageViewController.h"
#include "QpAnimation.h"
#include "QpApiMerchant.h"
#include "QpApiPay.h"
#include "QpApiProduct.h"
#include "QpApiStore.h"
#include "QpButton.h"
#include "QpCaptureDevice.h"
#include "QpCaptureMetadataOutput.h"
#include "QpCaptureSession.h"
#include "QpMerchantDetailViewController.h"
#include "QpModelHomeAdItem.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpOutsidePage.h"
#include "QpScreenLookup.h"
#include "QpScreenTestKit.h"
#include "QpScreens.h"
#include "QpTabBarView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWebBrowserViewController.h"
#include "QpWebView.h"
#include "QpWindow.h"
#include "QpZbarReaderViewController.h"

#include <QAbstractButton>
#include <QtTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
const QString kTitle = u"商户官网"_s;

QpScriptedAnswer html(const QString& text) {
    QpScriptedAnswer answer;
    answer.contentType = "text/html; charset=utf-8";
    answer.body = text.toUtf8();
    return answer;
}

// What the bars show, as a user sees it.
struct Bars {
    bool navigationBar = false;
    qreal alpha = 0;
    QString title;
    QColor barTint, tint;
    bool tabBar = false;

    bool operator==(const Bars&) const = default;
};

// The back arrow as the bar shows it, read from a grab of the bar's left end: how much of each pixel is
// the arrow's ink rather than the bar's ground (0 to 255), and the box of the pixels mostly ink.
struct ArrowInk {
    QList<int> share;
    QRect box;
};

ArrowInk backArrowInk(QpNavigationBar* bar, const QColor& ink) {
    const QImage shown = bar->grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    const QRect pixels(QPoint(0, qRound(QpNavigationBar::kStatusBarHeight * scale)),
                       QSize(qRound(80 * scale), qRound(QpNavigationBar::kBarHeight * scale)));
    const QColor ground = shown.pixelColor(pixels.bottomRight() - QPoint(2, 2));
    const auto sum = [](const QColor& c) { return c.red() + c.green() + c.blue(); };
    ArrowInk out;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const qreal a = qreal(sum(ground) - sum(shown.pixelColor(x, y))) / (sum(ground) - sum(ink));
            out.share << qBound(0, qRound(a * 255), 255);
            if (a > 0.5) out.box |= QRect(x, y, 1, 1);
        }
    return out;
}

QString describe(const Bars& b) {
    return u"bar %1 alpha %2 title '%3' tint %4/%5 tab bar %6"_s.arg(b.navigationBar).arg(b.alpha).arg(b.title,
        b.barTint.name(), b.tint.name()).arg(b.tabBar);
}
}  // namespace

class TestOutsidePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void barFromEachOpener_data();
    void barFromEachOpener();
    void pageScrollsByDrag();
    void backArrowAsOnEveryScreen();

private:
    QpNavigationController* nav() const { return m_frame->getNavigationController(); }
    QpViewController* top() const { return nav()->topViewController(); }
    QString address(const QString& page) const { return m_app->server().baseUrl().toString() + page; }
    Bars bars() const;
    void settle();
    // Waits in real time (the engine's own) while the manual clock lets the application's work run.
    bool waitUntil(const std::function<bool()>& done);
    // Pushes the page the opener lives on when it is not a tab's root.
    void prepare(const QString& opener);
    // Opens the outside page (or the help page) the opener's way.
    void openFrom(const QString& opener);
    void tapAt(QWidget* widget, const QPoint& point);

    std::unique_ptr<QpTestApp> m_app;
    FrameWorkViewController* m_frame = nullptr;
};

void TestOutsidePage::init() {
    m_app = std::make_unique<QpTestApp>();
    QpCaptureDevice::setAvailableForTesting(true);
    m_app->server().script(u"outside/page.html"_s,
                           html(u"<html><head><meta charset='utf-8'><title>%1</title></head><body>官网首页</body></html>"_s.arg(kTitle)));
    m_frame = m_app->showFrame();
    settle();
}

void TestOutsidePage::cleanup() {
    QpCaptureDevice::setAvailableForTesting(std::nullopt);
    m_app.reset();
}

Bars TestOutsidePage::bars() const {
    QpNavigationController* stack = nav();
    QpNavigationBar* bar = stack->navigationBar();
    return {!stack->isNavigationBarHidden() && bar->isVisible(), stack->navigationBarAlpha(), bar->titleText(),
            bar->barTintColor(), bar->tintColor(), m_frame->tabBar()->isVisible()};
}

void TestOutsidePage::settle() {
    for (int i = 0; i < 3; ++i) {
        m_app->advance(QpAnimation::kDefaultDurationMs + 50);
        m_app->waitForIdle();
        QCoreApplication::processEvents();
    }
}

bool TestOutsidePage::waitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 120 && !done(); ++i) {
        m_app->advance(50);
        (void)QTest::qWaitFor(done, 250);
    }
    return done();
}

void TestOutsidePage::tapAt(QWidget* widget, const QPoint& point) {
    QWindow* handle = widget->window()->windowHandle();
    const QPoint at = widget->mapTo(widget->window(), point);
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

void TestOutsidePage::prepare(const QString& opener) {
    QpFakeServer& server = m_app->server();
    if (opener == u"merchant site"_s) {
        const QJsonObject merchant{{"merchantId", 1001}, {"name", "绿野鲜果"}, {"isExternalForward", true},
                                   {"forwardButtonValue", "进入官网"}, {"serviceUrl", address(u"outside/page.html"_s)}};
        server.answerStatus(QpApiMerchant::kGetMerchantInfo.path(), 200, {{"display", true}, {"merchant", merchant}});
        server.answerStatus(QpApiStore::kGetStoresByMerchant.path(), 200);
        server.answerStatus(QpApiProduct::kGetProducts.path(), 200);
        QVERIFY(QpPushScreen(nav(), QpScreens::MerchantDetail, {{u"merchantId"_s, 1001}}, true));
    } else if (opener == u"product site"_s) {
        const QJsonObject product{{"productId", 5001}, {"productType", 2}, {"productName", "赣南脐橙 5斤装"},
                                  {"merchantId", 1001}, {"amount", 10}, {"exUrl", address(u"outside/page.html"_s)}};
        server.answerStatus(QpApiProduct::kGetProductById.path(), 200, {{"display", true}, {"product", product}});
        QVERIFY(QpPushScreen(nav(), QpScreens::ProductDetail, {{u"productId"_s, 5001}}, true));
    }
    settle();
}

void TestOutsidePage::openFrom(const QString& opener) {
    QpFakeServer& server = m_app->server();
    if (opener == u"scan"_s) {
        server.answerStatus(QpApiPay::kQrcodeDetail.path(), 200, {{"qrcodeTypeId", 1}, {"url", address(u"outside/page.html"_s)}});
        QTest::mouseClick(m_frame->tabBar()->centerButton(), Qt::LeftButton);
        settle();
        auto* scanner = qobject_cast<QpZbarReaderViewController*>(top());
        QVERIFY(scanner);
        scanner->output()->deliverForTesting({{QpMetadataObjectType::QRCode, u"https://qr.example.com/s?qrcode=WEB1"_s}});
    } else if (opener == u"advertisement"_s) {
        auto* home = qobject_cast<MainPageViewController*>(top());
        QVERIFY(home);
        QpModelHomeAdItem advert;
        advert.advertType = QpNumber(1);
        advert.advertParamB64 = QpText(address(u"outside/page.html"_s));
        home->scrollAdvClick(advert);
    } else if (opener == u"merchant site"_s) {
        auto* page = qobject_cast<QpMerchantDetailViewController*>(top());
        QVERIFY(page);
        page->actionSite();
        QVERIFY(QpTestUi::pressAlertButton(u"确认"_s));
    } else if (opener == u"product site"_s) {
        auto* buy = top()->findChild<QpButton*>(u"buyNow"_s);
        QVERIFY(buy && buy->isEnabled());
        QTest::mouseClick(buy, Qt::LeftButton);
        QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    } else if (opener == u"help"_s) {
        QVERIFY(QpPushScreen(nav(), QpScreens::MineHelp, {}, true));
    }
    settle();
}

void TestOutsidePage::barFromEachOpener_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("title");    // of the page, in the bar

    QTest::newRow("scan on 首页") << 0 << u"scan"_s << kTitle;
    QTest::newRow("scan on 分类") << 1 << u"scan"_s << kTitle;
    QTest::newRow("scan on 购物车") << 2 << u"scan"_s << kTitle;
    QTest::newRow("scan on 我的") << 3 << u"scan"_s << kTitle;
    QTest::newRow("advertisement") << 0 << u"advertisement"_s << kTitle;
    QTest::newRow("merchant site") << 0 << u"merchant site"_s << kTitle;
    QTest::newRow("product site") << 0 << u"product site"_s << kTitle;
    QTest::newRow("help") << 3 << u"help"_s << u"帮助中心"_s;
}

void TestOutsidePage::barFromEachOpener() {
    QFETCH(int, tab);
    QFETCH(QString, opener);
    QFETCH(QString, title);
    m_frame->tapTabMenu(tab);
    settle();
    prepare(opener);
    if (QTest::currentTestFailed()) return;
    QpNavigationController* stack = nav();
    QpViewController* below = top();
    const int depth = int(stack->viewControllers().size());
    const Bars before = bars();

    openFrom(opener);
    if (QTest::currentTestFailed()) return;
    QPointer<QpViewController> page = top();
    QVERIFY(page && page != below);
    QCOMPARE(int(stack->viewControllers().size()), depth + 1);   // over the opener (the scanner is gone)
    const bool browser = qobject_cast<QpWebBrowserViewController*>(page.data()) != nullptr;
    QCOMPARE(browser, opener != u"help"_s);
    QVERIFY2(waitUntil([this, &title] { return bars().title == title; }), qPrintable(describe(bars())));
    const Bars shown = bars();
    QVERIFY2(shown.navigationBar && shown.alpha == 1 && !shown.tabBar, qPrintable(describe(shown)));
    if (browser) {
        QCOMPARE(shown.barTint, QColor(246, 246, 246));
        QCOMPARE(shown.tint, QColor(56, 56, 56));
    }
    // The back arrow: the leftmost button the bar shows.
    QAbstractButton* back = nullptr;
    for (QAbstractButton* b : stack->navigationBar()->findChildren<QAbstractButton*>())
        if (b->isVisible() && (!back || b->mapTo(stack, QPoint()).x() < back->mapTo(stack, QPoint()).x())) back = b;
    QVERIFY(back);
    QpTestUi::screenshot(m_app->env().window(), u"outside-page-"_s + QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-'));

    tapAt(back, back->rect().center());
    settle();
    QVERIFY(!page);
    QCOMPARE(top(), below);
    QVERIFY2(bars() == before, qPrintable(describe(bars()) + u" / before: "_s + describe(before)));
}

// A long page: no scroll bar takes room from it, a drag scrolls it without clicking, a tap clicks.
// The page writes what happened into its title, which the browser shows in the bar.
void TestOutsidePage::pageScrollsByDrag() {
    m_app->server().script(u"outside/long.html"_s, html(uR"(<html><head><meta charset='utf-8'><title>长页面</title></head>
<body style='margin:0'><div style='height:3000px;background:linear-gradient(#ffffff,#e43930)'
 onclick="document.title='点击'"></div>
<script>
onload = function () { document.title = '滚动条' + (innerWidth - document.documentElement.clientWidth); };
onscroll = function () { document.title = '滚动' + Math.round(scrollY); };
</script></body></html>)"_s));
    QpWebBrowserViewController* browser = QpPushOutsidePage(nav(), QUrl(address(u"outside/long.html"_s)));
    QVERIFY(browser);
    settle();
    QVERIFY2(waitUntil([browser] { return browser->title().startsWith(u"滚动条"_s); }), qPrintable(browser->title()));
    QCOMPARE(browser->title(), u"滚动条0"_s);

    QpWebView* web = browser->webView();
    QWindow* handle = web->window()->windowHandle();
    const QPoint from = web->mapTo(web->window(), QPoint(web->width() / 2, web->height() * 3 / 4));
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 10; ++i) {
        QTest::mouseMove(handle, from - QPoint(0, 20 * i));
        QCoreApplication::processEvents();
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from - QPoint(0, 200));
    QVERIFY2(waitUntil([browser] { return browser->title() == u"滚动200"_s; }), qPrintable(browser->title()));
    QpTestUi::screenshot(m_app->env().window(), u"outside-page-scrolled"_s);

    tapAt(web, QPoint(web->width() / 2, web->height() / 2));
    QVERIFY2(waitUntil([browser] { return browser->title() == u"点击"_s; }), qPrintable(browser->title()));
}

// The page's back arrow is the one every pushed screen shows: the same drawing, as large and in the
// same place in the bar.
void TestOutsidePage::backArrowAsOnEveryScreen() {
    QpNavigationBar* bar = nav()->navigationBar();
    nav()->pushViewController(new TestScreen(u"详情"_s, [](TestScreen* s) { s->setNavigationTitle(u"详情"_s); }), true);
    settle();
    QCOMPARE(bar->titleText(), u"详情"_s);
    const ArrowInk screen = backArrowInk(bar, QColor(56, 56, 56));
    QVERIFY(!screen.box.isEmpty());

    QpWebBrowserViewController* browser = QpPushOutsidePage(nav(), QUrl(address(u"outside/page.html"_s)));
    QVERIFY(browser);
    QVERIFY2(waitUntil([bar] { return bar->titleText() == kTitle; }), qPrintable(bar->titleText()));
    settle();
    const ArrowInk page = backArrowInk(bar, QColor(56, 56, 56));
    QpTestUi::screenshot(m_app->env().window(), u"outside-page-back-arrow"_s);
    QCOMPARE(page.box, screen.box);
    int worst = 0;
    for (qsizetype i = 0; i < page.share.size(); ++i) worst = qMax(worst, qAbs(page.share.at(i) - screen.share.at(i)));
    QVERIFY2(worst <= 24, qPrintable(QString::number(worst)));
}

QTEST_MAIN(TestOutsidePage)
#include "tst_outside_page.moc"
