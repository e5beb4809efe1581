/*
 * Checks that the web engine and multimedia libraries are loaded only on demand through
 * QpModuleLoader, and that the application keeps working when they cannot be found. initTestCase
 * confirms neither library is mapped at start. The "without module" tests point the loader's
 * search path at an empty temporary directory and reset it to empty at their end. The last two
 * tests let the real modules load and map their libraries. Qt Test runs private slots in
 * declaration order, so those two come after every test that expects the libraries unmapped.
 */
#include "QpCaptureDevice.h"
#include "QpModuleLoader.h"
#include "QpNavigationController.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpWebBrowserViewController.h"
#include "QpWebEngineSetup.h"
#include "QpWebView.h"
#include "QpWindow.h"
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Whether a shared library whose file name contains `name` is mapped into this process.
bool mapped(const char* name) {
    // /proc/self/maps lists each mapping of the process with its file path, and contains() is a
    // plain substring test over the whole file, so "libQt6Multimedia" also matches any longer
    // library name that begins with it. If the file cannot be opened, the result is false.
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Appends each callback to events in order, so a test can compare the exact sequence, for example
// {"start", "fail: load failed"}.
class RecordingDelegate : public QpWebViewDelegate {
public:
    QStringList events;
    void webViewDidStartLoad(QpWebView*) override { events << u"start"_s; }
    void webViewDidFinishLoad(QpWebView*) override { events << u"finish"_s; }
    void didFailLoadWithError(QpWebView*, const QString& error) override { events << u"fail: "_s + error; }
};

class RecordingBrowserDelegate : public QpWebBrowserDelegate {
public:
    QStringList events;
    void webBrowserDidStartLoad(QpWebBrowserViewController*, const QUrl&) override { events << u"start"_s; }
    void webBrowserDidFinishLoad(QpWebBrowserViewController*, const QUrl&) override { events << u"finish"_s; }
    void webBrowserDidFailLoad(QpWebBrowserViewController*, const QString& error) override {
        events << u"fail: "_s + error;
    }
};
}  // namespace

// The web engine and the multimedia framework are not linked: they load with the first web view
// or the first camera question, and their absence leaves the application working.
class TestPlatformModules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void webViewWithoutModule_data();
    void webViewWithoutModule();
    void webViewClosedByItsListenerWithoutModule();
    void browserWithoutModule();
    void noCameraWithoutModule();
    void cameraQuestionLoadsMultimedia();
    void firstWebViewLoadsEngine();
};

// Runs before every test function, so the later mapped() checks really show a library arriving and
// not one that was linked from the start.
void TestPlatformModules::initTestCase() {
    QVERIFY(!mapped("libQt6WebEngineCore"));
    QVERIFY(!mapped("libQt6Multimedia"));
}

void TestPlatformModules::webViewWithoutModule_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("address") << u"load"_s;
    QTest::newRow("html") << u"html"_s;
    QTest::newRow("reload") << u"reload"_s;
}

void TestPlatformModules::webViewWithoutModule() {
    QFETCH(QString, action);
    QTemporaryDir empty;
    // With an empty directory as the only search path, qp_webengine cannot be found, and
    // engineError names that module.
    QpModuleLoader::setSearchPathForTesting({empty.path()});
    QpTestEnvironment env(false);
    QpWebView view(env.window());
    view.resize(375, 600);
    view.show();
    QVERIFY(!view.hasEngine());
    QVERIFY(view.engineError().contains(QLatin1String("qp_webengine")));
    QVERIFY(view.noticeLabel() && view.noticeLabel()->isVisible());
    QCOMPARE(view.noticeLabel()->text(), u"无法显示网页"_s);
    RecordingDelegate delegate;
    view.setDelegate(&delegate);
    QSignalSpy finished(&view, &QpWebView::loadFinished);

    // Refused addresses are refused as with the engine.
    QVERIFY(!view.loadRequest(QUrl(u"file:///etc/passwd"_s)));
    // The refused address is recorded and reported to the delegate at once, before any of the load
    // variants below.
    QCOMPARE(view.refusedURLs().size(), 1);
    QCOMPARE(delegate.events, QStringList{u"fail: unsupported URL"_s});
    delegate.events.clear();

    const QUrl page(u"https://shop.example.com/index.html"_s);
    if (action == QLatin1String("load")) {
        QVERIFY(view.loadRequest(page));
        QCOMPARE(view.url(), page);
    } else if (action == QLatin1String("html")) {
        view.loadHTMLString(u"<p>x</p>"_s);
    } else {
        QVERIFY(view.loadRequest(page));
        // For the reload variant, the first load's failed report is awaited and cleared, so only
        // the reload's own report is counted below.
        QVERIFY(finished.wait(5000));
        finished.clear();
        delegate.events.clear();
        view.reload();
    }
    QVERIFY(delegate.events.isEmpty());   // reported after the caller has returned
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.size(), 1);
    // loadFinished carries a bool as its first argument; false marks the load as failed.
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(delegate.events, (QStringList{u"start"_s, u"fail: load failed"_s}));
    QVERIFY(!view.isLoading());
    QVERIFY(!view.canGoBack());
    QVERIFY(view.title().isEmpty());
    // With nothing to go back to and no load running, these calls only have to return.
    view.goBack();
    view.stopLoading();
    QpTestUi::screenshot(&view, u"webview-without-engine"_s);
    QpModuleLoader::setSearchPathForTesting({});
}

void TestPlatformModules::webViewClosedByItsListenerWithoutModule() {
    QTemporaryDir empty;
    QpModuleLoader::setSearchPathForTesting({empty.path()});
    QpTestEnvironment env(false);
    RecordingDelegate delegate;
    // The QPointer becomes null when the view is deleted, which lets QTRY_VERIFY poll until the
    // slot has destroyed it.
    QPointer<QpWebView> view = new QpWebView(env.window());
    view->setDelegate(&delegate);
    // The screen closes as soon as the page starts loading.
    QObject::connect(view, &QpWebView::loadStarted, [&view] { delete view.data(); });
    QVERIFY(view->loadRequest(QUrl(u"https://shop.example.com/"_s)));
    QTRY_VERIFY(!view);
    // The view is gone before its deferred report would run, so the delegate receives neither
    // start nor fail.
    QVERIFY(delegate.events.isEmpty());
    QpModuleLoader::setSearchPathForTesting({});
}

void TestPlatformModules::browserWithoutModule() {
    QTemporaryDir empty;
    QpModuleLoader::setSearchPathForTesting({empty.path()});
    QpTestEnvironment env(false);
    // The browser is pushed onto a navigation controller that is the window's root, so it is shown
    // and its notice text is visible to visibleTexts.
    auto* nav = new QpNavigationController(new QpViewController);
    env.window()->setRootViewController(nav);
    auto* browser = new QpWebBrowserViewController;
    RecordingBrowserDelegate delegate;
    browser->setDelegate(&delegate);
    nav->pushViewController(browser, false);
    QSignalSpy finished(browser->webView(), &QpWebView::loadFinished);
    QVERIFY(browser->loadURLString(u"https://shop.example.com/"_s));
    QVERIFY(finished.wait(5000));
    QCOMPARE(delegate.events, (QStringList{u"start"_s, u"fail: load failed"_s}));
    QVERIFY(QpTestUi::visibleTexts(browser).contains(u"无法显示网页"_s));
    QpTestUi::screenshot(browser, u"browser-without-engine"_s);
    QpModuleLoader::setSearchPathForTesting({});
}

void TestPlatformModules::noCameraWithoutModule() {
    QTemporaryDir empty;
    QpModuleLoader::setSearchPathForTesting({empty.path()});
    QVERIFY(!QpCaptureDevice::isCameraSourceAvailable());
    QVERIFY(!QpCaptureDevice::isRearCameraAvailable());
    QVERIFY(!mapped("libQt6Multimedia"));
    // The answer set for tests needs no module.
    QpCaptureDevice::setAvailableForTesting(true);
    QVERIFY(QpCaptureDevice::isCameraSourceAvailable());
    QVERIFY(QpCaptureDevice::isRearCameraAvailable());
    QpCaptureDevice::setAvailableForTesting(std::nullopt);
    QpModuleLoader::setSearchPathForTesting({});
}

void TestPlatformModules::cameraQuestionLoadsMultimedia() {
    QVERIFY(!QpModuleLoader::isLoaded(u"qp_multimedia"_s));
    const bool any = QpCaptureDevice::isCameraSourceAvailable();
    const bool rear = QpCaptureDevice::isRearCameraAvailable();
    // A rear camera implies that some camera exists, so rear without any is the one combination
    // rejected.
    QVERIFY(any || !rear);
    QVERIFY(QpModuleLoader::isLoaded(u"qp_multimedia"_s));
    QVERIFY(mapped("libQt6Multimedia"));
}

void TestPlatformModules::firstWebViewLoadsEngine() {
    QVERIFY(!mapped("libQt6WebEngineCore"));
    QpTestEnvironment env(false);
    QpWebView view(env.window());
    // On failure, QVERIFY2 prints engineError to explain why the engine did not load.
    QVERIFY2(view.hasEngine(), qPrintable(view.engineError()));
    QVERIFY(!view.noticeLabel());
    QVERIFY(mapped("libQt6WebEngineCore"));
    QVERIFY(QpModuleLoader::isLoaded(u"qp_webengine"_s));
}

QTEST_MAIN(TestPlatformModules)
#include "tst_platform_modules.moc"
