#include "QpModuleLoader.h"
#include "QpTestEnvironment.h"
#include "QpWebView.h"
#include "QpWindow.h"
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// A program that made its application without Qt::AA_ShareOpenGLContexts (unlike main) cannot run
// the web engine: its web views show the notice and report loads as failed instead of crashing.
class TestWebViewUnshared : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void webViewFallsBackWithoutSharedContexts();
};

void TestWebViewUnshared::webViewFallsBackWithoutSharedContexts() {
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    QpTestEnvironment env(false);
    QpWebView view(env.window());
    QVERIFY(!view.hasEngine());
    QVERIFY2(view.engineError().contains(QLatin1String("AA_ShareOpenGLContexts")), qPrintable(view.engineError()));
    QVERIFY(!QpModuleLoader::isLoaded(u"qp_webengine"_s));
    QVERIFY(view.noticeLabel());
    QSignalSpy finished(&view, &QpWebView::loadFinished);
    QVERIFY(view.loadRequest(QUrl(u"https://shop.example.com/"_s)));
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().toBool(), false);
}

QTEST_MAIN(TestWebViewUnshared)
#include "tst_platform_webview_unshared.moc"
