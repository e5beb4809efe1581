// The product page driven against the fake server with the manual clock: what it shows, favourite,
// cart, and buying each product type.
#include "AdView.h"
#include "QpAlertView.h"
#include "QpAnimation.h"
#include "QpApiCart.h"
#include "QpApiFavorite.h"
#include "QpApiOrder.h"
#include "QpApiProduct.h"
#include "QpApiUser.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpButtonCount.h"
#include "QpHud.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelOrderGroup.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpNotificationCenter.h"
#include "QpPlaceholderViewController.h"
#include "QpProductDetailViewController.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScrollView.h"
#include "QpSessionToken.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWebBrowserViewController.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QScopeGuard>
#include <QUrlQuery>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Screens the page opens that other folders build; a placeholder stands in where none is registered yet.
const bool kCartRegistered = QpScreenRegistry::contains(u"Cart"_s, u"CartViewController"_s) ||
                             QpPlaceholderViewController::registerScreen(u"Cart"_s, u"CartViewController"_s, u"购物车"_s);
const bool kPickUpRegistered =
    QpScreenRegistry::contains(u"AddressStoryboard"_s, u"QpPickUpPlaceViewController"_s) ||
    QpPlaceholderViewController::registerScreen(u"AddressStoryboard"_s, u"QpPickUpPlaceViewController"_s, u"自提点"_s);

// Builds the default product record (id 5001, type 1, price 59.9, sale price 39.9, stock `amount`
// 500, stepper bounds 1..10). Keys in `changes` replace the defaults or are added: {productType:
// 4} keeps every other field, while exUrl or hardMoney simply appear.
QJsonObject product(const QJsonObject& changes = {}) {
    QJsonObject p{{u"productId"_s, 5001}, {u"productType"_s, 1}, {u"productName"_s, u"赣南脐橙 5斤装"_s},
                  {u"introduction"_s, u"果园直发，酸甜多汁"_s}, {u"merchantId"_s, 1001}, {u"price"_s, 59.9},
                  {u"salePrice"_s, 39.9}, {u"saleCount"_s, 1268}, {u"amount"_s, 500}, {u"minCount"_s, 1},
                  {u"maxCount"_s, 10}, {u"listStyle"_s, 1}, {u"canPost"_s, 1}, {u"canPickUp"_s, 1},
                  {u"postContent"_s, u"快递费8.00元"_s}, {u"integralGivingDescription"_s, u"购买即送39积分"_s},
                  {u"givingRule"_s, 1}, {u"givingRuleDetail"_s, u"每消费1元赠送1积分"_s}, {u"isFav"_s, 0},
                  {u"cashOnDelivery"_s, true}, {u"isBalancePayment"_s, false}, {u"isThirdPayment"_s, true}};
    // QJsonObject::insert overwrites an existing key, so a change such as salePrice 19.9 replaces
    // 39.9 rather than sitting beside it.
    for (auto it = changes.begin(); it != changes.end(); ++it) p.insert(it.key(), it.value());
    return p;
}

// A finger pressing at `from` (in the view) and moving by `delta` in eight steps, then lifting.
void drag(QWidget* view, const QPoint& from, const QPoint& delta) {
    // childAt finds the deepest widget under the press, so the events reach what a real finger
    // would hit; with nothing there the view itself takes them.
    QWidget* under = view->childAt(from);
    QWidget* target = under ? under : view;
    QWidget* window = view->window();
    // The finger is tracked in window coordinates and mapped into the pressed widget for every
    // event, so the move and the release go to the same target as the press, as a mouse grab
    // would.
    const QPoint finger = view->mapTo(window, from);
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(window, finger));
    // Step k moves delta*k/8, e.g. delta (0,-400) gives (0,-50) at step 1 and the full (0,-400) at
    // step 8, so the release lands exactly where the last move ended.
    for (int step = 1; step <= 8; ++step) QTest::mouseMove(target, target->mapFrom(window, finger + delta * step / 8));
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(window, finger + delta));
}

// Builds the body the fake server returns for the product fetch: the product with `changes`, the
// `display` flag and the image list. The discount block is added only when memberPrice is not
// Undefined, so rows that want no member price pass QJsonValue::Undefined explicitly.
QJsonObject detail(const QJsonObject& changes = {}, const QJsonValue& memberPrice = {}, bool display = true,
                   const QJsonArray& images = {QJsonObject{{u"url"_s, u"http://127.0.0.1:1/a.png"_s}}}) {
    QJsonObject body{{u"product"_s, product(changes)}, {u"display"_s, display}, {u"images"_s, images}};
    if (!memberPrice.isUndefined()) body.insert(u"discount"_s, QJsonObject{{u"memberPrice"_s, memberPrice}});
    return body;
}
}  // namespace

// Each test starts from a fresh app made in init(), scripts the fake server's answers before the
// page needs them, opens the page through open(), then moves the manual clock with advance() so
// timers and animations run only when asked.
class TestProductDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void byType_data();
    void byType();
    void applyBody_data();
    void applyBody();
    void stock_data();
    void stock();
    void nonStandardNeedsSignIn_data();
    void nonStandardNeedsSignIn();
    void merchantSiteAddress();
    void cartBadge_data();
    void cartBadge();
    void favourite_data();
    void favourite();
    void addToCartSendsTheStepperNumber();
    void noAccess();
    void barOverPicture();
    void carouselPlaceholderAndSections();
    void orderReloadsOnlyWhileShown();
    void opensMerchantCartAndPickUp_data();
    void opensMerchantCartAndPickUp();

private:
    // The second parameter is unnamed and ignored; the page always gets productId 5001 and
    // productType 1 as inputs, and only the scripted body decides the type it shows.
    QpProductDetailViewController* open(const QJsonObject& body, bool display = true);
    // Waits until `count` requests in total have reached `path`, then for idle, then runs timers
    // due now. A failing QVERIFY here returns only from this helper, not from the calling test.
    void settle(const QString& path, int count);
    // The clock moves by one default animation first, so pushes and fades have finished when the
    // screenshot is taken.
    void shot(const QString& name) {
        m_app->advance(QpAnimation::kDefaultDurationMs);
        QpTestUi::screenshot(m_app->env().window(), name);
    }

    // Replaced in init() and reset in cleanup(), so no server script, session or window survives
    // from one row to the next.
    std::unique_ptr<QpTestApp> m_app;
    // QPointer becomes null if the page is destroyed, so comparisons against it never touch a dead
    // object.
    QPointer<QpProductDetailViewController> m_page;
    // Set by open() and left pointing at the last navigation controller; only valid after open()
    // has succeeded in the current row.
    QpNavigationController* m_nav = nullptr;
};

void TestProductDetail::init() {
    // Referring to both constants here marks them as used.
    Q_UNUSED(kCartRegistered);
    Q_UNUSED(kPickUpRegistered);
    m_app = std::make_unique<QpTestApp>();
    // Height 667 with the screen's width gives every screenshot the same size.
    m_app->env().window()->resize(QpScreen::width(), 667);
    // Default answer for the summary call each opened page makes, so the badge request never waits
    // on an unscripted path; cartBadge clears it to set its own.
    m_app->server().answerStatus(QpApiUser::kGetSummaryReport.path(), 200, {{u"shoppingCartSummary"_s, QJsonObject{{u"itemCount"_s, 3}}}});
}

void TestProductDetail::cleanup() {
    // The HUD and any open alert are dismissed before the app goes away, so one row's toast or
    // alert can't be read by the next.
    QpHud::hideHudMessage();
    for (QpAlertView* alert : QpAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(-1);
    m_app.reset();
}

void TestProductDetail::settle(const QString& path, int count) {
    QVERIFY(m_app->waitForRequests(count, path));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
}

// The product answer is scripted before the page is created, because showing it starts the fetch.
// Any failed step returns nullptr, which callers wrap in QVERIFY.
QpProductDetailViewController* TestProductDetail::open(const QJsonObject& body, bool) {
    m_app->server().answerStatus(QpApiProduct::kGetProductById.path(), 200, body);
    m_page = qobject_cast<QpProductDetailViewController*>(
        QpScreenRegistry::instantiate(u"ProductStoryboard"_s, u"QpProductDetailViewController"_s));
    if (!m_page || !QpSetScreenInputs(m_page, {{u"productId"_s, 5001}, {u"productType"_s, 1}})) return nullptr;
    m_nav = new QpNavigationController(m_page);
    m_app->env().window()->setRootViewController(m_nav);
    // Waits for the first fetch only; later fetches are counted from two with settle().
    if (!m_app->waitForRequests(1, QpApiProduct::kGetProductById.path()) || !m_app->waitForIdle()) return nullptr;
    m_app->advance(0);
    return m_page;
}

// What the buttons say and what a tap on the buy button does, by product type.
void TestProductDetail::byType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("cartEnabled");
    QTest::addColumn<QString>("buyTitle");
    // "apply" means the order request goes out, "alert" means the leave-for-the-merchant-site
    // confirmation appears, and "nothing" means neither.
    QTest::addColumn<QString>("does");   // "apply", "alert" or "nothing"
    QTest::newRow("1 standard") << 1 << true << u"立即购买"_s << u"apply"_s;
    QTest::newRow("2 merchant site") << 2 << false << u"官网购买"_s << u"alert"_s;
    QTest::newRow("3 through the platform") << 3 << false << u"官网购买"_s << u"alert"_s;
    QTest::newRow("4 non-standard") << 4 << false << u"立即申购"_s << u"apply"_s;
    // An unknown type keeps the standard button titles and an enabled cart, yet a tap on buy
    // neither calls the server nor shows an alert.
    QTest::newRow("9 unknown") << 9 << true << u"立即购买"_s << u"nothing"_s;
}

void TestProductDetail::byType() {
    QFETCH(int, type);
    QFETCH(bool, cartEnabled);
    QFETCH(QString, buyTitle);
    QFETCH(QString, does);
    QpSessionToken::setLoginToken(u"tok-1"_s);
    // Every row gets a site address and a deposit, so types 2 and 3 have somewhere to go and type
    // 4 has its deposit.
    QVERIFY(open(detail({{u"productType"_s, type}, {u"exUrl"_s, u"https://shop.example.com/p"_s}, {u"hardMoney"_s, 200}})));
    QCOMPARE(m_page->addCartBtn()->isEnabled(), cartEnabled);
    QCOMPARE(m_page->buyNow()->title(), buyTitle);
    QVERIFY(m_page->buyNow()->isEnabled());
    shot(u"product_detail_type%1"_s.arg(type));
    // The order answer is scripted for every row, so the rows that expect no call are told apart
    // only by no request arriving.
    m_app->server().answerStatus(QpApiOrder::kApplyOrderFromOnline.path(), 200, {{u"order"_s, QJsonObject{{u"orderId"_s, 1}}}});
    m_page->buyNow()->click();
    // A call is waited for up to 5000 ms when expected; otherwise 300 ms is enough to show none
    // was sent. The bool result is compared with the expectation.
    QCOMPARE(m_app->server().waitForRequests(1, does == u"apply" ? 5000 : 300, QpApiOrder::kApplyOrderFromOnline.path()), does == u"apply");
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    QCOMPARE(QpTestUi::topAlert() != nullptr, does == u"alert");
    if (does == u"alert") QCOMPARE(QpTestUi::topAlert()->message(), u"您即将跳转到第三方的官网页面，确认跳转吗？"_s);
    if (does == u"apply") QVERIFY(m_nav->topViewController() != m_page.data());   // signed in: both kinds go on
}

void TestProductDetail::applyBody_data() {
    QTest::addColumn<QJsonObject>("changes");
    QTest::addColumn<QJsonValue>("memberPrice");
    QTest::addColumn<QJsonObject>("answerBody");
    QTest::addColumn<QJsonObject>("expected");
    QTest::addColumn<int>("receipt");
    const QJsonObject order{{u"order"_s, QJsonObject{{u"orderId"_s, 77}}}};
    QJsonObject withNull = order;
    withNull.insert(u"receipt"_s, QJsonValue::Null);
    QJsonObject withReceipt = order;
    withReceipt.insert(u"receipt"_s, QJsonObject{{u"receiptType"_s, u"1"_s}});
    // Expected product line of the order body; it always has these seven keys, with cartId null
    // because the purchase comes from the page, not the cart.
    const auto line = [](double price, const QJsonValue& bargain) {
        return QJsonObject{{u"products"_s, QJsonArray{QJsonObject{
            {u"productId"_s, 5001}, {u"discountPrice"_s, price}, {u"amount"_s, 1}, {u"integralGivingRule"_s, 1},
            {u"bargain"_s, bargain}, {u"cartId"_s, QJsonValue::Null}, {u"integralGivingRuleDetail"_s, u"每消费1元赠送1积分"_s}}}}};
    };
    // The expected price is 19.9 rounded to a float and widened back, so the sent value must have
    // been through single precision the same way to compare equal.
    QTest::newRow("member price, no receipt") << QJsonObject{} << QJsonValue(19.9) << order
                                              << line(double(19.9f), QJsonValue::Null) << 1;
    // With no discount block, a sale price of 19.9 becomes the price; the receipt arrives as null.
    QTest::newRow("sale price, receipt null") << QJsonObject{{u"salePrice"_s, 19.9}} << QJsonValue(QJsonValue::Undefined)
                                              << withNull << line(double(19.9f), QJsonValue::Null) << 1;
    // A deposit of 200 goes out as `bargain`, and the price falls back to the default sale price
    // 39.9; the receipt arrives as an object.
    QTest::newRow("deposit, receipt object") << QJsonObject{{u"hardMoney"_s, 200}} << QJsonValue(QJsonValue::Undefined)
                                             << withReceipt << line(double(39.9f), 200) << 2;
}

void TestProductDetail::applyBody() {
    QFETCH(QJsonObject, changes);
    QFETCH(QJsonValue, memberPrice);
    QFETCH(QJsonObject, answerBody);
    QFETCH(QJsonObject, expected);
    QFETCH(int, receipt);
    QVERIFY(open(detail(changes, memberPrice)));
    m_app->server().answerStatus(QpApiOrder::kApplyOrderFromOnline.path(), 200, answerBody);
    m_page->buyNow()->click();
    settle(QpApiOrder::kApplyOrderFromOnline.path(), 1);
    const QJsonObject sent = m_app->server().lastRequest(QpApiOrder::kApplyOrderFromOnline.path()).bodyObject();
    QP_COMPARE_JSON(QJsonValue(sent), QJsonValue(expected));
    // Besides the content comparison, the product line must have exactly seven keys.
    QCOMPARE(sent[u"products"_s][0].toObject().size(), 7);
    // The loading counter must be back at zero once the order round trip has finished.
    QCOMPARE(m_page->countLoading(), 0u);
    QpViewController* confirm = m_nav->topViewController();
    QVERIFY(QpScreenHasName(confirm, u"QpOrderConfirmViewController"_s));
    const auto group = confirm->property("orderGroup").value<QpModelRef<QpModelOrderGroup>>();
    // The confirmation keeps `order.receipt` in step with its invoice switch (closed at first), so the
    // handed-over value shows as its invoice block: offered for 2, collapsed for 1.
    QWidget* invoice = confirm->findChild<QWidget*>(u"receiptView"_s);
    QVERIFY(invoice);
    QCOMPARE(invoice->isVisibleTo(confirm), receipt == 2);
    // Whatever the server returned, the stored receipt reads 1 afterwards: row three's receipt
    // object shows the invoice block, yet the value is 1.
    QCOMPARE(group->order->receipt.toInt(), 1);
    QCOMPARE(group->order->orderId.toInt(), 77);
}

// n pieces asked for against a stock of s, for each kind of buying.
void TestProductDetail::stock_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("goesOn");
    // The stepper value after the tap. On a refusal it is pulled back to the stock, but never
    // below 1.
    QTest::addColumn<int>("numberAfter");
    QTest::newRow("1: n = s") << 1 << 3 << 3 << true << 3;
    QTest::newRow("1: n = s + 1") << 1 << 3 << 4 << false << 3;
    QTest::newRow("2: n = s + 1") << 2 << 3 << 4 << false << 3;
    QTest::newRow("3: n = s") << 3 << 3 << 3 << true << 3;
    // A stock of -5 refuses even one piece; pulling back would give -5, and the stepper's minimum
    // of 1 leaves it at 1.
    QTest::newRow("negative stock refuses") << 1 << -5 << 1 << false << 1;
}

void TestProductDetail::stock() {
    QFETCH(int, type);
    QFETCH(int, stock);
    QFETCH(int, number);
    QFETCH(bool, goesOn);
    QFETCH(int, numberAfter);
    QVERIFY(open(detail({{u"productType"_s, type}, {u"amount"_s, stock}, {u"exUrl"_s, u"https://shop.example.com/p"_s}})));
    m_page->ibCount()->setNumber(quint64(number));
    m_app->server().answerStatus(QpApiOrder::kApplyOrderFromOnline.path(), 200, {{u"order"_s, QJsonObject{{u"orderId"_s, 1}}}});
    m_page->buyNow()->click();
    // Lets the tap's queued work run before the alert check.
    QCoreApplication::processEvents();
    // Type 1 goes on by sending the order request within 500 ms; types 2 and 3 go on by showing
    // the leave-for-the-site alert.
    const bool wentOn = type == 1 ? m_app->server().waitForRequests(1, 500, QpApiOrder::kApplyOrderFromOnline.path()) : QpTestUi::topAlert() != nullptr;
    QCOMPARE(wentOn, goesOn);
    // The "not above stock" toast appears exactly when the tap is refused.
    QCOMPARE(QpTestUi::lastToast() == u"请不要大于库存数量"_s, !goesOn);
    QCOMPARE(int(m_page->ibCount()->number()), numberAfter);   // the stepper keeps to its own minimum of 1
}

void TestProductDetail::nonStandardNeedsSignIn_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("signed in") << true;
    QTest::newRow("guest") << false;
}

void TestProductDetail::nonStandardNeedsSignIn() {
    QFETCH(bool, signedIn);
    if (signedIn) QpSessionToken::setLoginToken(u"tok-1"_s);
    QVERIFY(open(detail({{u"productType"_s, 4}, {u"hardMoney"_s, 200}})));
    QCOMPARE(m_page->ibCount()->number(), 1u);
    shot(u"product_detail_nonstandard"_s);
    m_app->server().answerStatus(QpApiOrder::kApplyOrderFromOnline.path(), 200, {{u"order"_s, QJsonObject{{u"orderId"_s, 9}}}});
    m_page->buyNow()->click();
    // The order request is awaited in both rows, so the guest is stopped only after the server has
    // answered, not before the call.
    settle(QpApiOrder::kApplyOrderFromOnline.path(), 1);
    QpViewController* top = m_nav->topViewController();
    QCOMPARE(QpScreenHasName(top, u"QpProductApplyInfoViewController"_s), signedIn);
    if (signedIn) {
        QCOMPARE(top->property("orderGroup").value<QpModelRef<QpModelOrderGroup>>()->order->orderId.toInt(), 9);
    } else {
        QCOMPARE(top, m_page.data());
        QVERIFY(QpTestUi::topAlert());
        QCOMPARE(QpTestUi::topAlert()->message(), u"您尚未登录，是否登录"_s);
    }
}

// A product sold on the merchant's own site through the platform: the console page carries the
// token, the merchant and the whole site address as one value.
void TestProductDetail::merchantSiteAddress() {
    // `&`, `=` and `#` in the token must come back whole after decoding, so each has to be encoded
    // in the query.
    QpSessionToken::setLoginToken(u"tok&=#1"_s);
    // The site address has its own query, a token_user of its own and a fragment. All of it must
    // travel inside platformUrl, not mix into the console query.
    const QString site = u"https://shop.example.com/p?id=7&token_user=x#top"_s;
    QVERIFY(open(detail({{u"productType"_s, 3}, {u"merchantId"_s, 1006}, {u"exUrl"_s, site}})));
    m_page->buyNow()->click();
    // Cancel leaves the page on top.
    QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
    QCOMPARE(m_nav->topViewController(), m_page.data());

    m_page->buyNow()->click();
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    auto* browser = qobject_cast<QpWebBrowserViewController*>(m_nav->topViewController());
    QVERIFY(browser);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    const QUrl url = browser->url();
    // With the query removed, the address is the networking base URL plus the console path.
    QCOMPARE(url.toString(QUrl::RemoveQuery), QpNetworking::instance()->baseUrl() + u"app/console/product/doProductDetailThird.do"_s);
    const QUrlQuery query(url);
    // Exactly three items: the site's own id and token_user must not leak out as separate items.
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 3);
    QCOMPARE(query.queryItemValue(u"token_user"_s, QUrl::FullyDecoded), u"tok&=#1"_s);
    QCOMPARE(query.queryItemValue(u"merchantId"_s, QUrl::FullyDecoded), u"1006"_s);
    QCOMPARE(query.queryItemValue(u"platformUrl"_s, QUrl::FullyDecoded), site);
    // No fragment on the console address; the site's #top stays encoded inside platformUrl.
    QVERIFY(url.fragment().isEmpty());
    QCOMPARE(browser->tintColor(), QColor(56, 56, 56));
    QCOMPARE(browser->barTintColor(), QColor(246, 246, 246));
    QVERIFY(!browser->showsActionButton());

    // Type 2 with an address of another scheme opens nothing (the page reloads when it shows again).
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiProduct::kGetProductById.path(), 200, detail({{u"productType"_s, 2}, {u"exUrl"_s, u"javascript:alert(1)"_s}}));
    m_nav->popToRootViewController(false);
    // Two product fetches in all: the first from open(), the second from the page showing again.
    settle(QpApiProduct::kGetProductById.path(), 2);
    m_page->buyNow()->click();
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    // After confirming, the page stays on top because this address opens no browser.
    QCOMPARE(m_nav->topViewController(), m_page.data());
}

void TestProductDetail::cartBadge_data() {
    QTest::addColumn<int>("count");   // -1: the summary call fails
    QTest::addColumn<QString>("badge");   // empty: hidden
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("1") << 1 << u"1"_s;
    QTest::newRow("99") << 99 << u"99"_s;
    // Counts above 99 show as "99+"; 0 and a failed call hide the badge.
    QTest::newRow("100") << 100 << u"99+"_s;
    QTest::newRow("failure") << -1 << QString();
}

void TestProductDetail::cartBadge() {
    QFETCH(int, count);
    QFETCH(QString, badge);
    // Drops the default summary answer from init(), so this row's answer or transport failure is
    // what the page sees.
    m_app->server().clearScripts();
    if (count < 0) m_app->server().failTransport(QpApiUser::kGetSummaryReport.path());
    else m_app->server().answerStatus(QpApiUser::kGetSummaryReport.path(), 200, {{u"shoppingCartSummary"_s, QJsonObject{{u"itemCount"_s, count}}}});
    QVERIFY(open(detail()));
    settle(QpApiUser::kGetSummaryReport.path(), 1);
    const QJsonObject flags = m_app->server().lastRequest(QpApiUser::kGetSummaryReport.path()).bodyObject();
    // Only the cart summary is asked for; the favourite, message and order flags add up to zero.
    QCOMPARE(flags[u"containsShoppingCartSummary"_s].toInt(), 1);
    QCOMPARE(flags[u"containsFavoriteSummary"_s].toInt() + flags[u"containsMessageSummary"_s].toInt() +
                 flags[u"containsOrderSummary"_s].toInt(), 0);
    QCOMPARE(m_page->cartGoodsNo()->isVisibleTo(m_page), !badge.isEmpty());
    if (badge.isEmpty()) return;
    QCOMPARE(m_page->cartGoodsNo()->text(), badge);
    // Shown where the user sees it: over the cart icon, inside the laid-out bottom bar, on top.
    QWidget* cart = m_page->cartGoodsNo()->parentWidget();
    const QRect shown = m_page->cartGoodsNo()->geometry();
    QVERIFY(!shown.isEmpty());
    // The badge lies wholly inside its cart parent; the message prints both rectangles when it
    // doesn't.
    QVERIFY2(cart->rect().contains(shown), qPrintable(u"%1,%2 %3x%4 in %5x%6"_s.arg(shown.x()).arg(shown.y())
                                                           .arg(shown.width()).arg(shown.height())
                                                           .arg(cart->width()).arg(cart->height())));
    // Its centre lies in the right half of the cart area.
    QVERIFY(shown.center().x() > cart->width() / 2);
    // Hit-testing the badge's centre finds the badge itself, so nothing is laid over it.
    QCOMPARE(cart->childAt(shown.center()), m_page->cartGoodsNo());
    QVERIFY(m_page->cartGoodsNo()->isVisible());
}

void TestProductDetail::favourite_data() {
    QTest::addColumn<int>("isFav");
    QTest::addColumn<bool>("handledFailure");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("toast");
    QTest::newRow("on") << 0 << false << QpApiFavorite::kAddFavoriteProduct.path() << u"已收藏"_s << u"收藏成功"_s;
    QTest::newRow("off") << 1 << false << QpApiFavorite::kRemoveFavoriteProduct.path() << u"收藏"_s << u"取消成功"_s;
    // Status 301 with an exception message stands for a failure the page handles; the label and
    // the flag must then stay as they were, and no toast is checked.
    QTest::newRow("handled failure changes nothing") << 0 << true << QpApiFavorite::kAddFavoriteProduct.path() << u"收藏"_s << QString();
}

void TestProductDetail::favourite() {
    QFETCH(int, isFav);
    QFETCH(bool, handledFailure);
    QFETCH(QString, path);
    QFETCH(QString, label);
    QFETCH(QString, toast);
    // The current favourite state decides which call a tap makes: add when 0, remove when 1.
    QVERIFY(open(detail({{u"isFav"_s, isFav}})));
    QCOMPARE(m_page->favLable()->text(), isFav ? u"已收藏"_s : u"收藏"_s);
    m_app->server().answerStatus(path, handledFailure ? 301 : 200, {}, {{u"exception"_s, u"操作失败"_s}});
    QWidget* favouriteView = m_page->findChild<QWidget*>(u"favoriteView"_s);
    QTest::mouseClick(favouriteView, Qt::LeftButton);
    settle(path, 1);
    // The id goes out as a single number under productIds, not as an array.
    QCOMPARE(m_app->server().lastRequest(path).bodyObject(), (QJsonObject{{u"productIds"_s, 5001}}));
    QCOMPARE(m_page->favLable()->text(), label);
    // The stored flag flips only when the call succeeds.
    QCOMPARE(m_page->theProductDetail()->product->isFav.toBool(), handledFailure ? bool(isFav) : !isFav);
    if (!toast.isEmpty()) QCOMPARE(QpTestUi::lastToast(), toast);
    QCOMPARE(m_page->countLoading(), 0u);
}

// listStyle 0 hides the stepper; the cart and apply bodies then carry its own number.
void TestProductDetail::addToCartSendsTheStepperNumber() {
    // minCount 2 with a hidden stepper still sends amount 1, the stepper's own start value, not
    // the minimum.
    QVERIFY(open(detail({{u"listStyle"_s, 0}, {u"minCount"_s, 2}})));
    QVERIFY(!m_page->section(u"countView"_s)->isVisibleTo(m_page));
    m_app->server().answerStatus(QpApiCart::kAddToCart.path(), 200);
    m_page->addCartBtn()->click();
    settle(QpApiCart::kAddToCart.path(), 1);
    QCOMPARE(m_app->server().lastRequest(QpApiCart::kAddToCart.path()).bodyObject(), (QJsonObject{{u"productId"_s, 5001}, {u"amount"_s, 1}}));
    QCOMPARE(QpTestUi::lastToast(), u"添加成功"_s);
    // A second summary request follows the add, one more than the request open() caused.
    settle(QpApiUser::kGetSummaryReport.path(), 2);   // the badge follows the cart
}

void TestProductDetail::noAccess() {
    // display false brings up the no-access overlay in place of the product.
    QVERIFY(open(detail({}, {}, false)));
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(m_page);
    QVERIFY(overlay && overlay->isVisible());
    QCOMPARE(overlay->findChild<QpLabel*>(u"qpListTypeMessage"_s)->text(), u"抱歉，您暂时无权访问！"_s);
    QVERIFY(!m_page->buyNow()->isEnabled());
    // With no picture under it, the bar is fully opaque and has no More button.
    QCOMPARE(m_page->naviAlpha(), 1.0);
    QVERIFY(!m_page->getNavigationItemWithType(QpNaviItemCode::MoreYellow, 1));
    QVERIFY(QpTestUi::visibleTexts(m_app->env().window()).contains(u"商品详情"_s));
    shot(u"product_detail_no_access"_s);
}

// The picture starts at the window's top, under the see-through bar with its yellow icons; once the
// page is dragged past the picture the bar is white with dark icons, and yellow again back at the top.
void TestProductDetail::barOverPicture() {
    // A short window, so the page scrolls past its picture.
    const QSize screen = QpWindow::screenSize();
    // A 420-pixel-high screen makes the content taller than the window; the scope guard puts the
    // old size back even when a QVERIFY returns early.
    QpWindow::setScreenSize(QSize(screen.width(), 420));
    const auto restore = qScopeGuard([screen] { QpWindow::setScreenSize(screen); });
    QVERIFY(open(detail()));
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QWidget* picture = m_page->findChild<QWidget*>(u"headAdView"_s);
    QVERIFY(picture && picture->isVisible());
    // The picture's top sits at y 0 of the navigation controller, under the bar, not below it.
    QCOMPARE(picture->mapTo(m_nav, QPoint(0, 0)).y(), 0);
    // Top-of-page state: yellow Back and More buttons visible and the bar fully transparent.
    const auto yellow = [this] {
        QWidget* back = m_page->getNavigationItemWithType(QpNaviItemCode::BackYellow, 0);
        QWidget* more = m_page->getNavigationItemWithType(QpNaviItemCode::MoreYellow, 0);
        return back && more && back->isVisible() && more->isVisible() && m_page->naviAlpha() == 0.0;
    };
    // Scrolled state: plain Back and More buttons, an opaque bar, and no yellow Back left over.
    const auto plain = [this] {
        QWidget* back = m_page->getNavigationItemWithType(QpNaviItemCode::Back, 0);
        QWidget* more = m_page->getNavigationItemWithType(QpNaviItemCode::More, 0);
        return back && more && back->isVisible() && more->isVisible() && m_page->naviAlpha() == 1.0 &&
               !m_page->getNavigationItemWithType(QpNaviItemCode::BackYellow, 0);
    };
    QVERIFY(yellow());
    shot(u"product_detail_top_%1"_s.arg(QpScreen::width()));

    QpScrollView* page = m_page->myScrollView();
    // A 400-pixel upward drag starting 120 pixels above the bottom of the scroll view.
    drag(page, QPoint(page->width() / 2, page->height() - 120), QPoint(0, -400));
    // One second on the clock lets the scroll settle before the offset is read.
    m_app->advance(1000);
    // The bar turns once the offset passes the picture's height minus the bar's height, the point
    // where the picture leaves the area under the bar.
    QVERIFY2(page->contentOffset().y() > picture->height() - m_nav->navigationBar()->height(),
             qPrintable(u"offset %1 of %2"_s.arg(page->contentOffset().y()).arg(page->maximumContentOffset().y())));
    QVERIFY(plain());
    shot(u"product_detail_scrolled_%1"_s.arg(QpScreen::width()));

    // Dragging 400 pixels down from any smaller offset ends at 0 once the scroll settles.
    drag(page, QPoint(page->width() / 2, 200), QPoint(0, 400));
    m_app->advance(1000);
    QCOMPARE(page->contentOffset().y(), 0.0);
    QVERIFY(yellow());
}

void TestProductDetail::carouselPlaceholderAndSections() {
    // A whitespace-only image url and an image object with no url, no pick-up, a blank points text
    // and a member price of 35.9.
    QVERIFY(open(detail({{u"canPickUp"_s, 0}, {u"integralGivingDescription"_s, u"  "_s}}, 35.9, true,
                        QJsonArray{QJsonObject{{u"url"_s, u"  "_s}}, QJsonObject{}})));
    // Neither image is usable, and the carousel holds a single placeholder, not one per entry.
    QCOMPARE(m_page->scroller()->imageLinkURL(), QStringList{u"ic_default_mid_image"_s});
    QVERIFY(m_page->section(u"deliverInfoView"_s)->isVisibleTo(m_page));
    QVERIFY(!m_page->section(u"pickUpInfoView"_s)->isVisibleTo(m_page));
    // The points section is hidden because its description is only spaces.
    QVERIFY(!m_page->section(u"scoreInfoView"_s)->isVisibleTo(m_page));
    QVERIFY(!m_page->section(u"productDetailWebViews"_s)->isVisibleTo(m_page));
    const QStringList texts = QpTestUi::visibleTexts(m_page);
    // The member price 35.9 is shown with two decimals.
    QVERIFY(texts.contains(u"35.90"_s));
    QVERIFY(texts.contains(u"销量：1268\t库存：500"_s));
    // The original price 59.9 is read from the label's attributed text, formatted to two decimals.
    QCOMPARE(attributedText(m_page->findChild<QpLabel*>(u"originePriceLable"_s)).string(), u"59.90"_s);
    shot(u"product_detail_standard"_s);
}

void TestProductDetail::orderReloadsOnlyWhileShown() {
    QVERIFY(open(detail()));
    // An "order" notification while the page is on top makes it fetch the product again, two
    // fetches in all.
    QpNotificationCenter::defaultCenter().postNotificationName(u"order"_s);
    settle(QpApiProduct::kGetProductById.path(), 2);
    // Covering the page with another screen, without animation, makes a second notification leave
    // the count at two.
    m_nav->pushViewController(new QpBaseViewController, false);
    m_app->advance(0);
    QpNotificationCenter::defaultCenter().postNotificationName(u"order"_s);
    // Waiting for idle gives a wrongly started fetch time to arrive before the count is read.
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_app->server().requests(QpApiProduct::kGetProductById.path()).size(), 2);
}

void TestProductDetail::opensMerchantCartAndPickUp_data() {
    QTest::addColumn<QString>("tap");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QVariantMap>("inputs");
    // Each row gives the object name to tap, the screen that must open and the properties it must
    // receive; 1001 is the default product's merchantId.
    QTest::newRow("merchant") << u"merchantView"_s << u"QpMerchantDetailViewController"_s << QVariantMap{{u"merchantId"_s, 1001}};
    QTest::newRow("cart") << u"cartView"_s << u"CartViewController"_s << QVariantMap{{u"hideTabBar"_s, true}};
    QTest::newRow("pick-up places") << u"qpPickUpButton"_s << u"QpPickUpPlaceViewController"_s
                                    << QVariantMap{{u"isCanChoose"_s, false}, {u"merchantId"_s, 1001}};
}

void TestProductDetail::opensMerchantCartAndPickUp() {
    QFETCH(QString, tap);
    QFETCH(QString, screen);
    QFETCH(QVariantMap, inputs);
    QVERIFY(open(detail()));
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QWidget* target = m_page->findChild<QWidget*>(tap);
    QVERIFY(target);
    // QpButton rows use click(); other widgets get a left click at their centre.
    if (auto* button = qobject_cast<QpButton*>(target)) button->click();
    else QTest::mouseClick(target, Qt::LeftButton);
    QpViewController* top = m_nav->topViewController();
    QVERIFY(QpScreenHasName(top, screen));
    // Every expected input must be set as a property on the opened screen with an equal value.
    for (auto it = inputs.begin(); it != inputs.end(); ++it) QCOMPARE(top->property(qPrintable(it.key())), it.value());
}

// Builds main for the test class. The moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestProductDetail)
#include "tst_product_detail.moc"
