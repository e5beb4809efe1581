// Product vouchers against the fake server: the voucher page and where its answer leads, the result
// pages and the order they open, and the claim by post or pick-up.
#include "../Screen/QpScreenTestKit.h"
#include "AdView.h"
#include "QpAlertView.h"
#include "QpApiPickUp.h"
#include "QpApiProductVoucher.h"
#include "QpButton.h"
#include "QpDatePicker.h"
#include "QpDatePickerView.h"
#include "QpHud.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpModelMapper.h"
#include "QpOrderModle.h"
#include "QpNavigationController.h"
#include "QpPlaceholderViewController.h"
#include "QpProductCouponDetailViewController.h"
#include "QpProductCouponViewController.h"
#include "QpProductShowcase.h"
#include "QpProductTradeErrorPage.h"
#include "QpProductVoucherResultPage.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSessionToken.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpTextField.h"
#include "QpWebView.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// The id and password every voucher request and claim body is compared against; scanned() puts
// them in the QR detail the pages start from.
const QString kVoucherId = u"PV20240001"_s;
const QString kPassword = u"834512"_s;

// Builds the scanned QR detail the voucher page is opened with: a status-200 head and a body of
// type id 20 that carries the voucher id and password. Both the voucher lookup and the claim read
// their credentials from it.
QpModelRef<QpModelQRDetail> scanned() {
    return QpModelMapper::fromJson<QpModelQRDetail>(QJsonObject{
        {"head", QJsonObject{{"status", 200}}},
        {"body", QJsonObject{{"qrcodeTypeId", 20}, {"productVoucher", QJsonObject{{"productVoucherId", kVoucherId}, {"password", kPassword}}}}}});
}

// The product part of a voucher answer. canPost and canPickUp decide which claim modes the claim
// page offers. An empty detailUrl, the default, makes the voucher page fold its web section away,
// as voucherPage checks.
QJsonObject product(int canPost, int canPickUp, const QString& detailUrl = {}) {
    return {{"productId", 5001}, {"productName", "赣南脐橙 5斤装"}, {"introduction", "果园直发"}, {"price", 12.5},
            {"merchantId", 1001}, {"imageUrl", ""}, {"detailUrl", detailUrl}, {"canPost", canPost}, {"canPickUp", canPickUp}};
}

// The suggested delivery address that comes with a voucher. With withRegion false the regionId key
// is left out, which suggestedWithoutRegionKeepsHint uses to keep the address hint showing.
QJsonObject suggested(bool withRegion) {
    QJsonObject address{{"fullName", "林晓雨"}, {"phoneNo", "13800000000"}, {"address", "漕溪北路398号"},
                        {"regionFullName", "上海市徐汇区"}, {"postcode", "200030"}};
    if (withRegion) address.insert("regionId", 4);
    return address;
}

// A complete voucher answer with the suggested address, a pick-up window with a start and an end,
// and one image whose url is a single space (voucherPage shows it falls back to the default
// picture). Keys in extra replace the defaults, because QJsonObject::insert overwrites:
// openEndedWindow passes a pickUpSel with only a start date, which drops the end.
QJsonObject voucher(int canPost = 1, int canPickUp = 1, const QJsonObject& extra = {}) {
    QJsonObject body{{"product", product(canPost, canPickUp)}, {"amount", 2}, {"address", suggested(true)},
                     {"pickUpSel", QJsonObject{{"startDate", "2026-12-14"}, {"endDate", "2026-12-31"}}},
                     {"images", QJsonArray{QJsonObject{{"url", " "}}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) body.insert(it.key(), it.value());
    return body;
}

// Wraps a body in a status-200 envelope and maps it, giving the model that openClaim hands to the
// claim page directly, without the voucher page's request.
QpModelRef<QpModelProductVoucherInfo> info(const QJsonObject& body) {
    return QpModelMapper::fromJson<QpModelProductVoucherInfo>(QJsonObject{{"head", QJsonObject{{"status", 200}}}, {"body", body}});
}

// A pick-up place as the place list answers it. Its id is what the claim sends as storeId, and the
// claim page shows state, city and address joined in that order.
QJsonObject place() {
    return {{"id", 3001}, {"name", "绿野鲜果（徐家汇店）"}, {"phoneNums", "021-64001234"}, {"openTime", "09:00-21:00"},
            {"address", "漕溪北路1号"}, {"city", "上海市"}, {"state", "徐汇区"}};
}

// One test app whose window holds a root frame with two tabs. nav is the first tab's stack and
// starts with a single root screen, so most checks count its screens. The app lives in a
// unique_ptr and goes away with the Stage at the end of each test function.
struct Stage {
    std::unique_ptr<QpTestApp> app = std::make_unique<QpTestApp>();
    QpNavigationController* nav = nullptr;
    TestRootFrame* frame = nullptr;

    // The login token is set before any screen is built. guestSeesSignIn passes false to claim as
    // a guest, and cleanup clears the token after every test.
    explicit Stage(bool signedIn = true) {
        if (signedIn) QpSessionToken::setLoginToken(u"tok-1"_s);
        nav = new QpNavigationController(new TestScreen(u"首页"_s));
        frame = new TestRootFrame({nav, new QpNavigationController(new TestScreen(u"我的"_s))});
        app->env().window()->setRootViewController(frame);
    }
    // Lets scripted answers arrive and moves the app's clock on by 400 ms. Events are processed
    // around each step, so work one step queues is handled before the next. Every open and tap
    // ends here, so checks see the settled stack.
    void settle() {
        QCoreApplication::processEvents();
        app->waitForIdle();
        QCoreApplication::processEvents();
        app->advance(400);
        QCoreApplication::processEvents();
    }
    // Pushes the voucher page with the scanned QR detail; the page then asks the server for the
    // voucher.
    QpProductCouponDetailViewController* openDetail() {
        // The page may give way to a result page and be gone after settling.
        QPointer<QpViewController> screen = QpPushScreen(nav, QpScreens::ProductCouponDetail, {{u"qrDetail"_s, QVariant::fromValue(scanned())}});
        // Settling lets the voucher answer arrive, and with it any replacement of the page by a
        // result page.
        settle();
        // The QPointer turns null once the page is destroyed, so this returns null exactly when a
        // result page took its place; routing relies on that.
        return qobject_cast<QpProductCouponDetailViewController*>(screen.data());
    }
    // Opens the claim page straight on top of the root with an already mapped voucher model,
    // skipping the voucher page and its request.
    QpProductCouponViewController* openClaim(const QJsonObject& body) {
        QpViewController* screen = QpPushScreen(
            nav, QpScreens::ProductCoupon, {{u"productVoucherInfo"_s, QVariant::fromValue(info(body))}, {u"qrDetail"_s, QVariant::fromValue(scanned())}});
        settle();
        return qobject_cast<QpProductCouponViewController*>(screen);
    }
    // Clicks the widget's centre and settles, so navigation started by the click has finished
    // before the test looks at the stack.
    void tap(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton);
        settle();
    }
    // True when the first tab's stack has come back to its one root screen.
    bool atRoot() const { return nav->viewControllers().size() == 1; }
    // The tests compare this against screen class names. An empty stack top yields an empty
    // string.
    QString topName() const { return nav->topViewController() ? nav->topViewController()->objectName() : QString(); }
    // The picture of the window, once every text of the top screen is checked to be shown whole.
    void shot(const QString& name) {
        // Lists the labels of the top screen that are not shown whole; the screenshot is taken
        // only when none remain.
        QStringList cut = QpShownCheck::cutLabels(nav->topViewController());
        // Offscreen there is no web engine: a web section shows its notice in the one point it has.
        cut.removeIf([](const QString& line) { return line.startsWith(u"qpWebViewNotice "_s); });
        // A failure names the shot and every cut label, joined with semicolons.
        QVERIFY2(cut.isEmpty(), qPrintable(name + u": "_s + cut.join(u"; "_s)));
        QpTestUi::screenshot(app->env().window(), name);
    }
};
}  // namespace

// Each test builds its own Stage, scripts only the answers it needs on the fake server, and drives
// the screens through taps and their public slots.
class TestProductCoupon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this after every test function. It closes any HUD and signs out, so a toast or
    // a login from one test never reaches the next.
    void cleanup();
    void routing_data();
    void routing();
    void failureAsksAgain();
    void voucherPage();
    void webSectionGrows();
    void claimNeedsSignIn();
    void errorPages_data();
    void errorPages();
    void reTradeOpensOrder();
    void successReplacedByOrder();
    void badOrderIdOpensNothing();
    void modes_data();
    void modes();
    void pickUpOnlyChecksPlaceThenDay();
    void switchingBackSendsAddressOnly();
    void postBody();
    void suggestedWithoutRegionKeepsHint();
    void openEndedWindow();
    void refusedClaimOpensNothing();
    void guestSeesSignIn();
    void message_data();
    void message();
};

void TestProductCoupon::cleanup() {
    QpHud::hideHudMessage();
    QpSessionToken::setLoginToken(QString());
}

// Each row gives the voucher answer and the screen the voucher page must give way to. From the
// rows: error type 1 or 2 leads to the invalid page, type 3 or no type to the fail page. An error
// wins over used, used alone leads to the re-trade page, and a plain voucher keeps the voucher
// page.
void TestProductCoupon::routing_data() {
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("page");   // empty: the voucher page stays
    // The used part that leads to the re-trade page, with the order id and message that page must
    // receive.
    const QJsonObject used{{"orderId", "240603000111"}, {"productImageUrl", ""}, {"message", "该券已于2026-12-01兑换"}};
    // An undefined type leaves the type key out altogether, for the row without a type.
    auto error = [](const QJsonValue& type) {
        QJsonObject e{{"msg", "券码或密码错误"}, {"email", "help@lanhe-life.example"}};
        if (!type.isUndefined()) e.insert("type", type);
        return e;
    };
    QTest::newRow("error type 1") << QJsonObject{{"error", error(1)}} << u"QpProductTradeInvalidViewController"_s;
    QTest::newRow("error type 2") << QJsonObject{{"error", error(2)}} << u"QpProductTradeInvalidViewController"_s;
    QTest::newRow("error type 3") << QJsonObject{{"error", error(3)}} << u"QpProductTradeFailViewController"_s;
    QTest::newRow("error without type") << QJsonObject{{"error", error(QJsonValue::Undefined)}} << u"QpProductTradeFailViewController"_s;
    QTest::newRow("error and used") << QJsonObject{{"error", error(2)}, {"used", used}} << u"QpProductTradeInvalidViewController"_s;
    QTest::newRow("used") << QJsonObject{{"used", used}} << u"QpProductReTradeViewController"_s;
    QTest::newRow("a voucher") << voucher() << u""_s;
}

void TestProductCoupon::routing() {
    QFETCH(QJsonObject, body);
    QFETCH(QString, page);
    Stage stage;
    // The same path answers with the row's body.
    stage.app->server().answerStatus(QpApiProductVoucher::kGetProductVoucher.path(), 200, body);
    QpProductCouponDetailViewController* detail = stage.openDetail();
    // The detail page may be gone only in rows that expect a result page.
    QVERIFY(detail || !page.isEmpty());
    // The lookup sends exactly the id and password from the scanned QR detail.
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiProductVoucher::kGetProductVoucher.path()).bodyObject(),
                    (QJsonObject{{"productVoucherId", kVoucherId}, {"password", kPassword}}));
    if (page.isEmpty()) {
        QCOMPARE(stage.nav->topViewController(), detail);
        QVERIFY(detail->pickBtn()->isEnabled());
        return;
    }
    QCOMPARE(stage.topName(), page);
    // Root plus result page: the result page replaced the voucher page instead of being pushed
    // above it.
    QCOMPARE(stage.nav->viewControllers().size(), 2);   // the voucher page is gone
    QpViewController* result = stage.nav->topViewController();
    // Error pages receive the voucher id as code plus the error model; the re-trade page receives
    // the order id and message from used.
    if (body.contains("error")) {
        QCOMPARE(result->property("code").toString(), kVoucherId);
        QCOMPARE(result->property("error").value<QpModelRef<QpModelProductVoucherError>>()->msg.toString(), u"券码或密码错误"_s);
    } else {
        QCOMPARE(result->property("orderId").toString(), u"240603000111"_s);
        QCOMPARE(result->property("message").toString(), u"该券已于2026-12-01兑换"_s);
    }
    // Popping the result page lands on the root, since no voucher page is left below it.
    stage.nav->popViewController(false);
    stage.settle();
    QVERIFY(stage.atRoot());
}

// A handled failure keeps the claim button off and the next appearance asks again; an accepted answer is kept.
void TestProductCoupon::failureAsksAgain() {
    Stage stage;
    // A non-200 answer carrying an exception counts as a handled failure.
    stage.app->server().answerStatus(QpApiProductVoucher::kGetProductVoucher.path(), 304, {}, {{"exception", "失败"}});
    QpProductCouponDetailViewController* detail = stage.openDetail();
    QVERIFY(detail);
    QVERIFY(!detail->pickBtn()->isEnabled());
    // No answer has been taken, so the page has nothing to claim with.
    QVERIFY(!detail->getDateSuccess());
    // Each script is cleared before the next is set, so the request that follows meets only the
    // new answer.
    stage.app->server().clearScripts();
    stage.app->server().answerStatus(QpApiProductVoucher::kGetProductVoucher.path(), 301, {}, {{"exception", "稍后再试"}});
    // Pushing and popping another screen makes the voucher page appear again, and each appearance
    // after a failure sends a new request: two in all so far.
    stage.nav->pushViewController(new TestScreen(u"其他"_s), false);
    stage.nav->popViewController(false);
    stage.settle();
    QCOMPARE(stage.app->server().requests(QpApiProductVoucher::kGetProductVoucher.path()).size(), 2);
    QVERIFY(!detail->pickBtn()->isEnabled());
    stage.app->server().clearScripts();
    // The third appearance gets an accepted voucher and turns the claim button on.
    stage.app->server().answerStatus(QpApiProductVoucher::kGetProductVoucher.path(), 200, voucher());
    stage.nav->pushViewController(new TestScreen(u"其他"_s), false);
    stage.nav->popViewController(false);
    stage.settle();
    QVERIFY(detail->pickBtn()->isEnabled());
    // Once a voucher is accepted, appearing again sends nothing: the count stays at three (two
    // failures and one success).
    stage.nav->pushViewController(new TestScreen(u"其他"_s), false);
    stage.nav->popViewController(false);
    stage.settle();
    QCOMPARE(stage.app->server().requests(QpApiProductVoucher::kGetProductVoucher.path()).size(), 3);
}

// Price 12.5 is shown with two decimals. Amount 2 appears with an X before it, and the blank image
// url leaves only the default picture in the scroller.
void TestProductCoupon::voucherPage() {
    Stage stage;
    stage.app->server().answerStatus(QpApiProductVoucher::kGetProductVoucher.path(), 200, voucher());
    QpProductCouponDetailViewController* detail = stage.openDetail();
    QVERIFY(detail);
    QCOMPARE(detail->titleLable()->text(), u"赣南脐橙 5斤装"_s);
    QCOMPARE(detail->subTitleLable()->text(), u"果园直发"_s);
    QCOMPARE(detail->priceLable()->text(), u"12.50"_s);
    QCOMPARE(detail->amountLable()->text(), u"X2"_s);
    QCOMPARE(detail->scroller()->imageLinkURL(), QStringList{u"ic_default_mid_image"_s});
    QVERIFY(!detail->productDetailWebViews()->isVisible());   // no link: the section folds away
    // The back-swipe gesture stays enabled on the voucher page.
    QVERIFY(stage.nav->interactivePopGestureRecognizer()->isEnabled());
    stage.shot(u"product_coupon_detail"_s);
}

// A product with a detail link shows the web section. There is no web engine offscreen, so the
// test emits the content-size signal itself, and the web view takes the content height of 640 as
// its own height.
void TestProductCoupon::webSectionGrows() {
    Stage stage;
    QJsonObject body = voucher();
    body.insert("product", product(1, 1, u"https://shop.example.com/detail.html"_s));
    body.insert("images", QJsonArray{QJsonObject{{"url", "https://img.example.com/a.png"}}, QJsonObject{{"url", "https://img.example.com/b.png"}}});
    stage.app->server().answerStatus(QpApiProductVoucher::kGetProductVoucher.path(), 200, body);
    QpProductCouponDetailViewController* detail = stage.openDetail();
    QVERIFY(detail);
    // Both image urls from the answer reach the scroller.
    QCOMPARE(detail->scroller()->imageLinkURL().size(), 2);
    QVERIFY(detail->productDetailWebViews()->isVisible());
    Q_EMIT detail->productDetailWebViews()->webView()->contentSizeChanged(QSize(375, 640));
    QCOMPARE(detail->productDetailWebViews()->webView()->height(), 640);
}

// Signed in, the claim button opens the claim page. That page gets the same QR detail model the
// voucher page holds and the voucher info it fetched.
void TestProductCoupon::claimNeedsSignIn() {
    Stage stage;
    stage.app->server().answerStatus(QpApiProductVoucher::kGetProductVoucher.path(), 200, voucher());
    QpProductCouponDetailViewController* detail = stage.openDetail();
    QVERIFY(detail);
    stage.tap(detail->pickBtn());
    QCOMPARE(stage.topName(), u"QpProductCouponViewController"_s);
    QpViewController* claim = stage.nav->topViewController();
    QCOMPARE(claim->property("qrDetail").value<QpModelRef<QpModelQRDetail>>(), detail->qrDetail());
    QCOMPARE(claim->property("productVoucherInfo").value<QpModelRef<QpModelProductVoucherInfo>>()->product->productName.toString(),
             u"赣南脐橙 5斤装"_s);
}

// Runs errorPages once for each error page name.
void TestProductCoupon::errorPages_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("invalid") << u"QpProductTradeInvalidViewController"_s;
    QTest::newRow("fail") << u"QpProductTradeFailViewController"_s;
}

// The gift-card screens open these pages by name with a code and an error.
void TestProductCoupon::errorPages() {
    // Both pages are opened through the same error-page type; only the screen name differs per
    // row.
    QFETCH(QString, page);
    Stage stage;
    const auto error = QpModelMapper::fromJson<QpModelProductVoucherError>(
        QJsonObject{{"type", 3}, {"msg", "该券已过期，无法兑换"}, {"email", "help@lanhe-life.example"}});
    const QpScreenId id{QpStoryboards::ProductCoupon, page};
    auto* screen = qobject_cast<QpProductTradeErrorPage*>(
        QpPushScreen(stage.nav, id, {{u"code"_s, u"GC0001"_s}, {u"error"_s, QVariant::fromValue(error)}}));
    stage.settle();
    QVERIFY(screen);
    // Each label puts its fixed prefix before the value: the code, the error's message unchanged,
    // and the error's email.
    QCOMPARE(screen->codeLabe()->text(), u"券码：GC0001"_s);
    QCOMPARE(screen->messageLable()->text(), u"该券已过期，无法兑换"_s);
    QCOMPARE(screen->mailLable()->text(), u"请求帮助：help@lanhe-life.example"_s);
    QVERIFY(stage.nav->interactivePopGestureRecognizer()->isEnabled());
    // The shot name takes the data row's tag, giving one picture per page.
    stage.shot(u"product_trade_%1"_s.arg(QString::fromLatin1(QTest::currentDataTag())));
}

// The re-trade page opens the order above itself; back from the order returns to the tab's root.
void TestProductCoupon::reTradeOpensOrder() {
    // An answer with only used replaces the voucher page with the re-trade page, giving root plus
    // re-trade.
    Stage stage;
    stage.app->server().answerStatus(QpApiProductVoucher::kGetProductVoucher.path(), 200,
                                     {{"used", QJsonObject{{"orderId", "240603000111"}, {"message", "该券已于2026-12-01兑换"}}}});
    stage.openDetail();
    auto* page = qobject_cast<QpProductVoucherResultPage*>(stage.nav->topViewController());
    QVERIFY(page);
    QCOMPARE(page->tipMessageLable()->text(), u"该券已于2026-12-01兑换"_s);
    stage.shot(u"product_re_trade"_s);
    stage.tap(page->orderButton());
    QCOMPARE(stage.topName(), u"QpStandProductViewController"_s);
    const auto order = stage.nav->topViewController()->property("orderItem").value<QpModelRef<QpOrderModle>>();
    // The order page gets an order model whose id is the string from used read as a number.
    QCOMPARE(order->orderId.toLongLong(), 240603000111LL);
    // The order page goes above the re-trade page: root, re-trade, order.
    QCOMPARE(stage.nav->viewControllers().size(), 3);
}

// The success page gives its place to the order; back from the order returns to the tab's root, as the
// voucher page is still below.
void TestProductCoupon::successReplacedByOrder() {
    // The voucher page stays on the stack here because the answer is a plain voucher; the success
    // page is then pushed above it by hand.
    Stage stage;
    stage.app->server().answerStatus(QpApiProductVoucher::kGetProductVoucher.path(), 200, voucher());
    stage.openDetail();
    auto* page = qobject_cast<QpProductVoucherResultPage*>(
        QpPushScreen(stage.nav, QpScreens::ProductTradeSuccess,
                     {{u"imageUrl"_s, QString()}, {u"orderId"_s, u"240603000111"_s}, {u"message"_s, u"兑换成功，商家将尽快为您发货"_s}}, false));
    stage.settle();
    QVERIFY(page);
    QCOMPARE(page->tipMessageLable()->text(), u"兑换成功，商家将尽快为您发货"_s);
    stage.shot(u"product_trade_success"_s);
    QPointer<QpProductVoucherResultPage> guard(page);
    // Tapping the order button replaces the success page with the order page. The stack stays at
    // three, with the voucher page still second.
    stage.tap(page->orderButton());
    QCOMPARE(stage.topName(), u"QpStandProductViewController"_s);
    const QList<QpViewController*> screens = stage.nav->viewControllers();
    QCOMPARE(screens.size(), 3);
    QCOMPARE(screens.at(1)->objectName(), u"QpProductCouponDetailViewController"_s);
    auto* order = qobject_cast<QpBaseViewController*>(stage.nav->topViewController());
    QVERIFY(order);
    // The order page's own back action is used, not a pop.
    order->actionNaviItemBack();
    stage.settle();
    QVERIFY(stage.atRoot());
}

// An order id that is not all digits opens no order page, so the re-trade page stays on top.
void TestProductCoupon::badOrderIdOpensNothing() {
    Stage stage;
    auto* page = qobject_cast<QpProductVoucherResultPage*>(
        QpPushScreen(stage.nav, QpScreens::ProductReTrade, {{u"orderId"_s, u"24060x"_s}, {u"message"_s, u"已兑换"_s}}, false));
    stage.settle();
    QVERIFY(page);
    stage.tap(page->orderButton());
    QCOMPARE(stage.nav->topViewController(), page);
}

// first is the title of the first mode button, second whether a second button exists, and post
// whether the claim starts in post mode. The last two columns say which of the address and pick-up
// sections show. With neither mode the first button has an empty title and both sections hide.
void TestProductCoupon::modes_data() {
    QTest::addColumn<int>("canPost");
    QTest::addColumn<int>("canPickUp");
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<bool>("post");
    QTest::addColumn<bool>("addressShown");
    QTest::addColumn<bool>("pickUpShown");
    QTest::newRow("post only") << 1 << 0 << u"快递"_s << false << true << true << false;
    QTest::newRow("pick-up only") << 0 << 1 << u"自提"_s << false << false << false << true;
    QTest::newRow("both") << 1 << 1 << u"快递"_s << true << true << true << false;
    QTest::newRow("neither") << 0 << 0 << u""_s << false << false << false << false;
}

void TestProductCoupon::modes() {
    QFETCH(int, canPost);
    QFETCH(int, canPickUp);
    QFETCH(QString, first);
    QFETCH(bool, second);
    QFETCH(bool, post);
    QFETCH(bool, addressShown);
    QFETCH(bool, pickUpShown);
    Stage stage;
    // No answers are scripted: opening the claim page sends nothing, which is why no loading is
    // counted.
    QpProductCouponViewController* claim = stage.openClaim(voucher(canPost, canPickUp));
    QVERIFY(claim);
    QCOMPARE(claim->countLoading(), 0u);
    QCOMPARE(claim->couponIdLable()->text(), u"券码：PV20240001"_s);
    QCOMPARE(claim->productPrice()->text(), u"12.50"_s);
    QCOMPARE(claim->productAmount()->text(), u"X2"_s);
    QCOMPARE(claim->firstBtn()->title(), first);
    QCOMPARE(claim->secondBtn()->isVisible(), second);
    QCOMPARE(claim->isDeliver(), post);
    QCOMPARE(claim->addressView()->isVisible(), addressShown);
    QCOMPARE(claim->pickUpView()->isVisible(), pickUpShown);
    // The page writes the chosen mode back into the model: 1 when post is allowed, else 2 when
    // pick-up is, else 0. With both allowed this gives 1, matching the post-first start.
    QCOMPARE(claim->productVoucherInfo()->deliverType, canPost ? 1 : canPickUp ? 2 : 0);
    if (addressShown) {
        QVERIFY(!claim->addressHint()->isVisible());
        // With a suggested address, the hint hides and the address line joins region name, street
        // address and postcode with single spaces.
        QCOMPARE(claim->addressText()->text(), u"上海市徐汇区 漕溪北路398号 200030"_s);
    }
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (tag == u"both") stage.shot(u"product_coupon_claim_post"_s);
    // Only when both modes exist is there a second button, and it switches to pick-up: the pick-up
    // section replaces the address section.
    if (second) {
        stage.tap(claim->secondBtn());
        QVERIFY(!claim->isDeliver());
        QVERIFY(claim->pickUpView()->isVisible());
        QVERIFY(!claim->addressView()->isVisible());
    }
}

void TestProductCoupon::pickUpOnlyChecksPlaceThenDay() {
    Stage stage;
    // The place list is scripted for the place screen that the place row opens.
    stage.app->server().answerStatus(QpApiPickUp::kGetPickUPList.path(), 200, {{"pickup", QJsonArray{place()}}});
    stage.app->server().answerStatus(QpApiProductVoucher::kUseProductVoucher.path(), 200,
                                     {{"orderId", 240603000115LL}, {"productImageUrl", ""}, {"message", "兑换成功"}});
    QpProductCouponViewController* claim = stage.openClaim(voucher(0, 1));
    QVERIFY(claim);
    // The claim checks the place first; the time check comes only after a place is set.
    stage.tap(claim->confirmBtn());
    QCOMPARE(QpTestUi::lastToast(), u"请选择自提点"_s);
    stage.tap(claim->pickUpViewAddress());
    QCOMPARE(stage.topName(), u"QpPickUpPlaceViewController"_s);
    // The place screen opens in choosing mode for the product's merchant, taken from the voucher's
    // product.
    QCOMPARE(stage.nav->topViewController()->property("isCanChoose").toBool(), true);
    QCOMPARE(stage.nav->topViewController()->property("merchantId").toLongLong(), 1001);
    stage.nav->popViewController(false);
    stage.settle();
    // Sets the place as the place screen would hand it back, after that screen is popped.
    claim->upDatePickUpPlace(QpModelMapper::fromJson<QpModelPickUpItem>(place()));
    QVERIFY(!claim->placeHint()->isVisible());
    QCOMPARE(claim->placeAddress()->text(), u"徐汇区上海市漕溪北路1号"_s);
    // The first toast is closed before the second check, so lastToast shows the new one.
    QpHud::hideHudMessage();
    stage.tap(claim->confirmBtn());
    QCOMPARE(QpTestUi::lastToast(), u"请选择自提时间"_s);
    // No claim is sent while either pick-up field is missing.
    QVERIFY(stage.app->server().requests(QpApiProductVoucher::kUseProductVoucher.path()).isEmpty());
    stage.tap(claim->pickUpViewTime());
    QVERIFY(claim->datePickerView()->isVisible());
    // The date picker's bounds come from the voucher's pickUpSel start and end.
    QCOMPARE(claim->datePickerView()->datePicker()->minimumDate(), QDate(2026, 12, 14));
    QCOMPARE(claim->datePickerView()->datePicker()->maximumDate(), QDate(2026, 12, 31));
    // Choosing a date closes the picker and fills the time row.
    claim->chooseDate(u"2026-12-20"_s);
    QVERIFY(!claim->datePickerView()->isVisible());
    QCOMPARE(claim->timeText()->text(), u"2026-12-20"_s);
    stage.shot(u"product_coupon_claim_pickup"_s);
    stage.tap(claim->confirmBtn());
    // A pick-up claim sends only storeId and the chosen day under post, next to the id, password
    // and an empty message.
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiProductVoucher::kUseProductVoucher.path()).bodyObject(),
                    (QJsonObject{{"productVoucherId", kVoucherId}, {"password", kPassword}, {"message", ""},
                                 {"post", QJsonObject{{"storeId", 3001}, {"pickUpTimeStr", "2026-12-20"}}}}));
    QCOMPARE(stage.topName(), u"QpProductTradeSuccessViewController"_s);
    QpViewController* success = stage.nav->topViewController();
    // The order id, answered as a number, reaches the success page as a string.
    QCOMPARE(success->property("orderId").toString(), u"240603000115"_s);
    QCOMPARE(success->property("message").toString(), u"兑换成功"_s);
    // The success page replaced the claim page.
    QCOMPARE(stage.nav->viewControllers().size(), 2);   // the claim page is gone
}

// Pick-up details are filled in, then the first button switches back to post. The chosen day stays
// in the model, but the body holds only address fields. A message of blanks is sent as empty.
void TestProductCoupon::switchingBackSendsAddressOnly() {
    Stage stage;
    stage.app->server().answerStatus(QpApiProductVoucher::kUseProductVoucher.path(), 200, {{"orderId", "240603000116"}});
    QpProductCouponViewController* claim = stage.openClaim(voucher(1, 1));
    QVERIFY(claim);
    stage.tap(claim->secondBtn());
    claim->upDatePickUpPlace(QpModelMapper::fromJson<QpModelPickUpItem>(place()));
    claim->chooseDate(u"2026-12-20"_s);
    stage.tap(claim->firstBtn());
    QCOMPARE(claim->productVoucherInfo()->pickUp->pickUpTime.toString(), u"2026-12-20"_s);
    claim->messageTextField()->setText(u"   "_s);
    stage.tap(claim->confirmBtn());
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiProductVoucher::kUseProductVoucher.path()).bodyObject(),
                    (QJsonObject{{"productVoucherId", kVoucherId}, {"password", kPassword}, {"message", ""},
                                 {"post", QJsonObject{{"regionId", 4}, {"address", "漕溪北路398号"}, {"regionFullName", "上海市徐汇区"},
                                                      {"fullName", "林晓雨"}, {"phoneNo", "13800000000"}, {"postcode", "200030"}}}}));
    QCOMPARE(stage.nav->topViewController()->property("orderId").toString(), u"240603000116"_s);
}

// With no suggested address, confirming only shows a toast, and the address row opens the address
// chooser.
void TestProductCoupon::postBody() {
    Stage stage;
    stage.app->server().answerStatus(QpApiProductVoucher::kUseProductVoucher.path(), 200, {{"orderId", 240603000117LL}});
    QJsonObject body = voucher(1, 0);
    body.insert("address", QJsonObject());   // nothing suggested
    QpProductCouponViewController* claim = stage.openClaim(body);
    QVERIFY(claim);
    stage.tap(claim->confirmBtn());
    QCOMPARE(QpTestUi::lastToast(), u"请正确设置收货信息"_s);
    stage.tap(claim->addressView());
    QCOMPARE(stage.topName(), u"QpAddressChooseViewController"_s);
    stage.nav->popViewController(false);
    stage.settle();
    // The chosen address has no postcode, so the post body leaves that key out, while the message
    // goes as typed.
    QJsonObject chosen = suggested(true);
    chosen.remove("postcode");
    claim->chooseAddress(QpModelMapper::fromJson<QpModelDeliveryAddress>(chosen));
    claim->messageTextField()->setText(u"请周末送达"_s);
    stage.tap(claim->confirmBtn());
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiProductVoucher::kUseProductVoucher.path()).bodyObject(),
                    (QJsonObject{{"productVoucherId", kVoucherId}, {"password", kPassword}, {"message", "请周末送达"},
                                 {"post", QJsonObject{{"regionId", 4}, {"address", "漕溪北路398号"}, {"regionFullName", "上海市徐汇区"},
                                                      {"fullName", "林晓雨"}, {"phoneNo", "13800000000"}}}}));
}

// A suggested address without its region keeps the hint, while the check looks only at name, phone and address.
void TestProductCoupon::suggestedWithoutRegionKeepsHint() {
    Stage stage;
    stage.app->server().answerStatus(QpApiProductVoucher::kUseProductVoucher.path(), 200, {{"orderId", 1}});
    QpProductCouponViewController* claim = stage.openClaim(voucher(1, 0, {{"address", suggested(false)}}));
    QVERIFY(claim);
    QVERIFY(claim->addressHint()->isVisible());
    QCOMPARE(claim->addressName()->text(), QString());
    stage.tap(claim->confirmBtn());
    QCOMPARE(stage.app->server().requests(QpApiProductVoucher::kUseProductVoucher.path()).size(), 1);
}

// A window with only a start date leaves the picker without a maximum date.
void TestProductCoupon::openEndedWindow() {
    Stage stage;
    QpProductCouponViewController* claim = stage.openClaim(voucher(0, 1, {{"pickUpSel", QJsonObject{{"startDate", "2026-12-14"}}}}));
    QVERIFY(claim);
    stage.tap(claim->pickUpViewTime());
    QCOMPARE(claim->datePickerView()->datePicker()->minimumDate(), QDate(2026, 12, 14));
    QVERIFY(!claim->datePickerView()->datePicker()->maximumDate().isValid());
}

// On a refused claim the exception text becomes the toast. The claim page stays on top, and its
// confirm button is enabled again for another try.
void TestProductCoupon::refusedClaimOpensNothing() {
    Stage stage;
    stage.app->server().answerStatus(QpApiProductVoucher::kUseProductVoucher.path(), 500, {{"orderId", 1}}, {{"exception", "该券已兑换"}});
    QpProductCouponViewController* claim = stage.openClaim(voucher(1, 0));
    QVERIFY(claim);
    stage.tap(claim->confirmBtn());
    QCOMPARE(QpTestUi::lastToast(), u"该券已兑换"_s);
    QCOMPARE(stage.nav->topViewController(), claim);
    QVERIFY(claim->confirmBtn()->isEnabled());
}

// Without a login token, confirming asks the user to sign in through an alert and sends no claim.
void TestProductCoupon::guestSeesSignIn() {
    Stage stage(false);
    QpProductCouponViewController* claim = stage.openClaim(voucher(1, 0));
    QVERIFY(claim);
    stage.tap(claim->confirmBtn());
    QVERIFY(QpTestUi::topAlert());
    QCOMPARE(QpTestUi::topAlert()->message(), u"您尚未登录，是否登录"_s);
    QVERIFY(stage.app->server().requests(QpApiProductVoucher::kUseProductVoucher.path()).isEmpty());
}

// after equal to before means the edit was refused. Typing at 80 is refused. The 11-character
// paste would take 70 to 81, so it is refused whole. A deletion at 80 is allowed and gives 79.
void TestProductCoupon::message_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("edit");   // "key", "paste:<text>" or "delete"
    QTest::addColumn<int>("after");
    QTest::newRow("a character at 80") << 80 << u"key"_s << 80;
    QTest::newRow("a paste passing 80") << 70 << u"paste:一二三四五六七八九十一"_s << 70;
    QTest::newRow("a deletion at 80") << 80 << u"delete"_s << 79;
}

// The field is filled with before copies of one character and the cursor put at its end, then the
// row's edit is applied.
void TestProductCoupon::message() {
    QFETCH(int, before);
    QFETCH(QString, edit);
    QFETCH(int, after);
    Stage stage;
    QpProductCouponViewController* claim = stage.openClaim(voucher(1, 0));
    QVERIFY(claim);
    QpTextField* field = claim->messageTextField();
    field->setFocus();
    field->setText(QString(before, u'好'));
    field->end(false);
    if (edit == u"key") QTest::keyClicks(field, u"a"_s);
    else if (edit == u"delete") QTest::keyClick(field, Qt::Key_Backspace);
    else field->insert(edit.mid(6));
    QCOMPARE(field->text().size(), after);
    // A refused edit also shows the length-limit toast.
    if (after == before) QCOMPARE(QpTestUi::lastToast(), u"留言只能输入80个字符"_s);
}

// QTEST_MAIN builds the application object and runs every private slot, each data row once.
QTEST_MAIN(TestProductCoupon)
#include "tst_product_coupon.moc"
