// The product page's "商品详情" web section with the real web engine: a drag that starts on the web
// page scrolls the product page (the web page selects no text) and the page's last row can be
// dragged up above the bottom bar.
#include "QpAnimation.h"
#include "QpApiProduct.h"
#include "QpApiUser.h"
#include "QpHud.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpProductDetailViewController.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScrollView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWebEngineSetup.h"
#include "QpWebView.h"
#include "QpWindow.h"
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// A product detail page as merchants write them: a picture (which arrives after the text, so the page
// grows once more), text, and a table whose last row is "售后".
const char kPage[] =
    "<!DOCTYPE html><html><head><meta charset='utf-8'><meta name='viewport' content='width=device-width, initial-scale=1'>"
    "<title>商品详情</title><style>body{font-family:sans-serif;color:#383838;margin:16px;line-height:1.6}"
    "th{text-align:left;padding-right:12px}</style></head><body><h2>商品详情</h2>"
    "<img src='picture.png' style='max-width:100%;border-radius:6px' alt='商品图片'>"
    "<p>产地直采，品质保证。收到商品后如有破损，请在24小时内联系客服，我们将为您补发或退款。</p>"
    "<p>果园直发，酸甜多汁。每一箱都经过挑选，个头均匀，表皮完整。</p>"
    "<table><tr><th>配送</th><td>上海市内次日达，江浙沪包邮</td></tr>"
    "<tr><th id='last'>售后</th><td>7天无理由退换（生鲜除外）</td></tr></table></body></html>";

// A finger pressing at `at` (in the window) and moving by `delta` in eight steps, then lifting; the
// events go to the widget under the finger, as the window would deliver them.
void drag(QWidget* window, const QPoint& at, const QPoint& delta) {
    QWidget* target = window->childAt(at);
    QVERIFY(target);
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    for (int step = 1; step <= 8; ++step) QTest::mouseMove(target, target->mapFrom(window, at + delta * step / 8));
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(window, at + delta));
}
}  // namespace

class TestProductWebSection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dragOnTheWebPageReachesItsLastRow();
};

void TestProductWebSection::dragOnTheWebPageReachesItsLastRow() {
    QVERIFY(QpWebEngineSetup::kSharedContexts);
    QpTestApp app;
    QpWindow* window = app.env().window();
    window->resize(QpScreen::width(), 667);
    app.server().answerStatus(QpApiUser::kGetSummaryReport.path(), 200, {{u"shoppingCartSummary"_s, QJsonObject{{u"itemCount"_s, 0}}}});
    QpScriptedAnswer page;
    page.contentType = "text/html; charset=utf-8";
    page.body = QByteArray(kPage);
    app.server().script(u"pages/product.html"_s, page);
    QImage image(600, 420, QImage::Format_RGB32);
    image.fill(QColor(244, 196, 48));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    QpScriptedAnswer picture;
    picture.contentType = "image/png";
    picture.body = png.data();
    app.server().script(u"pages/picture.png"_s, picture);
    const QJsonObject product{{u"productId"_s, 5001}, {u"productType"_s, 1}, {u"productName"_s, u"赣南脐橙 5斤装"_s},
                              {u"introduction"_s, u"果园直发，酸甜多汁"_s}, {u"merchantId"_s, 1001}, {u"price"_s, 59.9},
                              {u"salePrice"_s, 39.9}, {u"saleCount"_s, 1268}, {u"amount"_s, 500}, {u"minCount"_s, 1},
                              {u"maxCount"_s, 10}, {u"listStyle"_s, 1}, {u"canPost"_s, 1}, {u"canPickUp"_s, 1},
                              {u"postContent"_s, u"快递费8.00元"_s}, {u"integralGivingDescription"_s, u"购买即送39积分"_s},
                              {u"cashOnDelivery"_s, true}, {u"isThirdPayment"_s, true},
                              {u"detailUrl"_s, QString(app.server().baseUrl().toString() + u"pages/product.html"_s)}};
    app.server().answerStatus(QpApiProduct::kGetProductById.path(), 200,
                              {{u"product"_s, product}, {u"display"_s, true}, {u"images"_s, QJsonArray()}});

    auto* screen = qobject_cast<QpProductDetailViewController*>(
        QpScreenRegistry::instantiate(u"ProductStoryboard"_s, u"QpProductDetailViewController"_s));
    QVERIFY(screen && QpSetScreenInputs(screen, {{u"productId"_s, 5001}, {u"productType"_s, 1}}));
    auto* nav = new QpNavigationController(screen);
    window->setRootViewController(nav);
    QVERIFY(app.waitForRequests(1, QpApiProduct::kGetProductById.path()));
    QVERIFY(app.waitForIdle());
    app.advance(QpAnimation::kDefaultDurationMs);

    auto* web = screen->findChild<QpWebView*>(u"webView"_s);
    QVERIFY(web);
    QVERIFY2(web->hasEngine(), qPrintable(web->engineError()));
    QTRY_VERIFY_WITH_TIMEOUT(!web->isLoading() && web->contentSize().height() > 400, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(web->height(), web->contentSize().height(), 10000);
    QpScrollView* scroll = screen->myScrollView();
    QTRY_VERIFY(scroll->maximumContentOffset().y() > 400);

    // Drags up the page until the web page shows, then drags that start on the web page until the page
    // stops moving.
    QWidget* bottomBar = screen->findChild<QWidget*>(u"qpProductBottomBar"_s);
    QVERIFY(bottomBar);
    const int barTop = bottomBar->mapTo(window, QPoint(0, 0)).y();
    int onWeb = 0;
    for (int i = 0; i < 16 && scroll->contentOffset() != scroll->maximumContentOffset(); ++i) {
        const int webTop = web->mapTo(window, QPoint(0, 0)).y();
        QPoint start(window->width() / 2, barTop - 40);
        if (webTop + 40 < start.y()) {
            start.setY(qMax(webTop + 40, barTop - 300));
            QVERIFY2(web->rect().contains(web->mapFrom(window, start)), "the drag starts on the web page");
            ++onWeb;
        }
        drag(window, start, QPoint(0, -200));
        app.advance(1000);
        QCoreApplication::processEvents();
    }
    QVERIFY(onWeb >= 2);
    QCOMPARE(scroll->contentOffset(), scroll->maximumContentOffset());
    // The whole web page lies above the bottom bar: its last row ("售后") is readable.
    const int webBottom = web->mapTo(window, QPoint(0, web->height())).y();
    QVERIFY2(webBottom <= barTop, qPrintable(u"web page ends at %1, the bar starts at %2"_s.arg(webBottom).arg(barTop)));
    QVERIFY(web->height() >= web->contentSize().height());
    // Nothing of the web page was selected by the drags.
    QWidget* engineView = nullptr;
    for (QWidget* child : web->findChildren<QWidget*>())
        if (child->property("hasSelection").isValid()) engineView = child;
    QVERIFY(engineView);
    QVERIFY(!engineView->property("hasSelection").toBool());
    if (!qEnvironmentVariableIsEmpty("QP_SCREENSHOTS")) QTest::qWait(300);   // the engine paints on its own time
    QpTestUi::screenshot(window, u"product_detail_web_end_%1"_s.arg(QpScreen::width()));
    QpHud::hideHudMessage();
}

QTEST_MAIN(TestProductWebSection)
#include "tst_product_web_section.moc"
