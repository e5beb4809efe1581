// The quick-operation result page (countdown, store and amounts, the ways out) and the trade result
// page, opened by name through the screen registry as the payment screens open them.
#include "../Screen/QpScreenTestKit.h"
#include "QpAttributedString.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpCreateDeliveryCashOrder.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpShopQuickOpResultViewController.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// These are registered screen names, compared against the objectName of each screen on the stack.
const QString kOrderList = u"QpOrderListViewController"_s;
const QString kShopDetail = u"QpShopDetailViewController"_s;

// One tab stack holding the given screens (by registered name, from their storyboards) under a root.
struct Stage {
    // The environment owns the test window that the root frame is placed in, and it is destroyed
    // together with the Stage.
    std::unique_ptr<QpTestEnvironment> env = std::make_unique<QpTestEnvironment>();
    // nav is the first tab's stack, with a plain root screen at the bottom; the expected stacks
    // below begin with the empty name of that root.
    QpNavigationController* nav = nullptr;
    TestRootFrame* frame = nullptr;
    // A second tab lets the home-entry case check that the frame goes back to tab index 0.
    QpNavigationController* other = nullptr;

    // Each storyboard and name pair in below is instantiated and pushed without animation, so the
    // page under test opens on top of them.
    explicit Stage(const QList<std::pair<QString, QString>>& below = {}) {
        nav = new QpNavigationController(new TestScreen(u"首页"_s));
        other = new QpNavigationController(new TestScreen(u"分类"_s));
        frame = new TestRootFrame({nav, other});
        env->window()->setRootViewController(frame);
        for (const auto& [storyboard, name] : below) nav->pushViewController(QpScreenRegistry::instantiate(storyboard, name), false);
    }
    // The screen is only pushed after QpSetScreenInputs accepts the inputs; if it fails, nullptr
    // is returned and nothing is pushed. processEvents lets the push's follow-up work run before
    // the checks start, and qobject_cast gives nullptr if the screen is not of type T.
    template <typename T>
    T* open(const QString& storyboard, const QString& name, const QVariantMap& inputs) {
        QpViewController* screen = QpScreenRegistry::instantiate(storyboard, name);
        QVariantMap all = inputs;
        if (!QpSetScreenInputs(screen, all)) return nullptr;
        nav->pushViewController(screen, true);
        QCoreApplication::processEvents();
        return qobject_cast<T*>(screen);
    }
    // Returns objectName for each screen from the bottom of the stack to the top.
    QStringList stackNames() const {
        QStringList names;
        for (QpViewController* screen : nav->viewControllers()) names << screen->objectName();
        return names;
    }
    // Gives an empty string when the stack has no top screen.
    QString topName() const { return nav->topViewController() ? nav->topViewController()->objectName() : QString(); }
};

// Uses the attributed text when the label has one; otherwise it falls back to the label's plain
// text.
QString plain(QLabel* label) {
    const QpAttributedString text = attributedText(label);
    return text.isEmpty() ? label->text() : text.string();
}

// The keys are the page's input names; count defaults to 30 seconds, and the order id is passed as
// a 64-bit value.
QVariantMap quickOpInputs(int type, const QString& merchant, uint count = 30) {
    return {{u"type"_s, type},
            {u"iMerchantName"_s, merchant},
            {u"iShopName"_s, u"望京店"_s},
            {u"iTime"_s, u"2026-12-12 20:30:00"_s},
            {u"iCost"_s, u"120.00"_s},
            {u"iPrice"_s, u"108.00"_s},
            {u"iCountDownNumber"_s, count},
            {u"iCheckString"_s, u"8391 2207"_s},
            {u"iOrderId"_s, 240603000112LL}};
}
}  // namespace

class TestPayResultPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quickOpPage_data();
    void quickOpPage();
    void merchantNameSplit_data();
    void merchantNameSplit();
    void countdownLeavesForTheOrderList_data();
    void countdownLeavesForTheOrderList();
    void orderListOnTheStackIsReused();
    void everyWayOutStopsTheTimer_data();
    void everyWayOutStopsTheTimer();
    void tradePage_data();
    void tradePage();
    void tradePageOrderList();
};

// Type 0 shows the pay group, types 1 and 2 show the pick-up group, and type 7 shows neither and
// has an empty title; only type 1 labels the time as pick-up time.
void TestPayResultPages::quickOpPage_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("payGroup");
    QTest::addColumn<bool>("pickupGroup");
    QTest::newRow("quick pass") << 0 << u"闪付成功"_s << u"下单时间:2026-12-12 20:30:00"_s << true << false;
    QTest::newRow("quick pick-up") << 1 << u"闪提成功"_s << u"提货时间:2026-12-12 20:30:00"_s << false << true;
    QTest::newRow("code payment") << 2 << u"闪付成功"_s << u"下单时间:2026-12-12 20:30:00"_s << false << true;
    QTest::newRow("other type") << 7 << u""_s << u"下单时间:2026-12-12 20:30:00"_s << false << false;
}

void TestPayResultPages::quickOpPage() {
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, time);
    QFETCH(bool, payGroup);
    QFETCH(bool, pickupGroup);
    Stage stage;
    auto* page = stage.open<QpShopQuickOpResultViewController>(u"Shop"_s, u"QpShopQuickOpResultViewController"_s,
                                                               quickOpInputs(type, u"鲜果时光(望京店)"_s));
    QVERIFY(page);
    QCOMPARE(stage.nav->navigationBar()->titleText(), title);
    QCOMPARE(page->ibTime()->text(), time);
    QCOMPARE(plain(page->ibCost()), u"原价金额:120.00"_s);
    // "原价金额:" is five characters long, so index 5 is the first digit of the amount, which is drawn
    // in the brand red.
    QCOMPARE(attributedText(page->ibCost()).attributesAt(5).color, std::optional<QColor>(QpPalette::kBrandRed));
    QCOMPARE(page->ibPrice()->text(), u"折后金额:108.00"_s);
    QCOMPARE(page->ibCheckString()->text(), u"8391 2207"_s);
    QCOMPARE(page->ibCountDown()->text(), u"倒计时:29"_s);   // 30, and the first tick at once
    QCOMPARE(page->ibOpViewPay()->isVisible(), payGroup);
    QCOMPARE(page->ibOpViewPickup()->isVisible(), pickupGroup);
    // The banner folds away over 1.2 s.
    QVERIFY(page->ibAnimation()->height() > 0);
    // The test clock moves forward 1200 ms, which is enough for the banner's fold to finish.
    QpTestEnvironment::advance(1200);
    QCOMPARE(page->ibAnimation()->height(), 0);
    // Screenshots and shown-text checks are taken only for types 0 and 1.
    if (type == 0 || type == 1) QpTestUi::screenshot(stage.env->window(), u"payret-quickop-type%1"_s.arg(type));
    if (type == 0 || type == 1) QP_VERIFY_SHOWN_TEXTS(stage.env->window());
}

void TestPayResultPages::merchantNameSplit_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("merchant");
    QTest::addColumn<QString>("line");   // the store, a line break, the merchant
    // The store comes from the last bracketed part and the merchant from the text before it; a
    // pick-up keeps the merchant name whole and uses iShopName instead; without brackets,
    // iShopName is used as the store.
    QTest::newRow("A(B)") << 0 << u"鲜果时光(望京店)"_s << u"望京店\n鲜果时光"_s;
    QTest::newRow("A(B) on a code payment") << 2 << u"鲜果时光(国贸店)"_s << u"国贸店\n鲜果时光"_s;
    QTest::newRow("A(B) on a pick-up stays whole") << 1 << u"鲜果时光(国贸店)"_s << u"望京店\n鲜果时光(国贸店)"_s;
    QTest::newRow("A(B)(C): the last brackets") << 0 << u"和信(一期)(二店)"_s << u"二店\n和信(一期)"_s;
    QTest::newRow("no brackets") << 0 << u"云帆书店"_s << u"望京店\n云帆书店"_s;
    QTest::newRow("blank") << 0 << u"  "_s << u"望京店\n"_s;
    QTest::newRow("names trimmed") << 0 << u" 鲜果时光 ( 望京店 ) "_s << u"望京店\n鲜果时光"_s;
}

void TestPayResultPages::merchantNameSplit() {
    QFETCH(int, type);
    QFETCH(QString, merchant);
    QFETCH(QString, line);
    Stage stage;
    auto* page = stage.open<QpShopQuickOpResultViewController>(u"Shop"_s, u"QpShopQuickOpResultViewController"_s,
                                                               quickOpInputs(type, merchant));
    QVERIFY(page);
    QCOMPARE(plain(page->ibShopName()), line);
    const QpAttributedString text = attributedText(page->ibShopName());
    // The first character belongs to the store part, which is dark.
    QCOMPARE(text.attributesAt(0).color, std::optional<QColor>(QpPalette::kTextDark));
    // The merchant part starts one character after the line break.
    const int merchantAt = int(line.indexOf(u'\n')) + 1;
    // In the blank row, "望京店\n" has length 4 and merchantAt is 4, so there is no merchant
    // character to check.
    if (merchantAt < text.length())
        QCOMPARE(text.attributesAt(merchantAt).color, std::optional<QColor>(QpPalette::kTextGrey));
}

void TestPayResultPages::countdownLeavesForTheOrderList_data() {
    QTest::addColumn<uint>("given");
    QTest::newRow("30") << 30u;
    // A given count of 0 behaves like 30: both show 29 right after opening.
    QTest::newRow("0 counts from 30") << 0u;
}

void TestPayResultPages::countdownLeavesForTheOrderList() {
    QFETCH(uint, given);
    Stage stage;
    QPointer<QpShopQuickOpResultViewController> page = stage.open<QpShopQuickOpResultViewController>(
        u"Shop"_s, u"QpShopQuickOpResultViewController"_s, quickOpInputs(0, u"鲜果时光"_s, given));
    QVERIFY(page);
    QCOMPARE(page->ibCountDown()->text(), u"倒计时:29"_s);
    // The trace is 29 at opening, 28 after 1 s, 0 after 28 s more with the page still on top, and
    // then the move to the order list on the next second.
    QpTestEnvironment::advance(1000);
    QCOMPARE(page->ibCountDown()->text(), u"倒计时:28"_s);
    QpTestEnvironment::advance(28000);
    QCOMPARE(page->ibCountDown()->text(), u"倒计时:0"_s);
    QCOMPARE(stage.topName(), u"QpShopQuickOpResultViewController"_s);
    QpTestEnvironment::advance(1000);
    QCOMPARE(stage.topName(), kOrderList);
    QCOMPARE(page->ibCountDown()->text(), u"倒计时:0"_s);   // never below 0
    // After leaving, the label stays at 0 and the countdown has stopped.
    QVERIFY(!page->isCounting());
    // One more minute still leaves a single order list, so the expiry pushes only once.
    QpTestEnvironment::advance(60000);
    QCOMPARE(stage.stackNames().count(kOrderList), 1);
}

// Opened from the order list, the page returns to that list with all orders shown.
void TestPayResultPages::orderListOnTheStackIsReused() {
    // An order list already sits under the page; orderStatus is set to 3 so that the reset to 0
    // when returning can be seen.
    Stage stage({{u"QpOrderStoryboard"_s, kOrderList}});
    QpViewController* list = stage.nav->topViewController();
    list->setProperty("orderStatus", 3);
    QVERIFY(stage.open<QpShopQuickOpResultViewController>(u"Shop"_s, u"QpShopQuickOpResultViewController"_s,
                                                          quickOpInputs(1, u"鲜果时光"_s)));
    // When the 30 s run out, the page pops back to the existing list instead of pushing a new one,
    // so the stack is the root and that list.
    QpTestEnvironment::advance(30000);
    QCOMPARE(stage.nav->topViewController(), list);
    QCOMPARE(stage.stackNames(), (QStringList{u""_s, kOrderList}));
    QCOMPARE(list->property("orderStatus").toInt(), 0);
}

void TestPayResultPages::everyWayOutStopsTheTimer_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("stack");   // after leaving, and still 60 s later
    const QStringList withShop{u""_s, kShopDetail};
    // The order and pick-up buttons push a new order list above the page; the store button, the
    // back item and removing the page leave the store detail on top; home goes back to the root.
    QTest::newRow("order button") << u"order"_s << 0 << QStringList{u""_s, kShopDetail, u"QpShopQuickOpResultViewController"_s, kOrderList};
    QTest::newRow("store button") << u"shop"_s << 0 << withShop;
    QTest::newRow("pick-up button") << u"pickup"_s << 1 << QStringList{u""_s, kShopDetail, u"QpShopQuickOpResultViewController"_s, kOrderList};
    QTest::newRow("back item") << u"back"_s << 0 << withShop;
    QTest::newRow("home entry") << u"home"_s << 0 << QStringList{u""_s};
    QTest::newRow("page taken away") << u"gone"_s << 2 << withShop;
}

void TestPayResultPages::everyWayOutStopsTheTimer() {
    QFETCH(QString, way);
    QFETCH(int, type);
    QFETCH(QStringList, stack);
    // A store detail sits under the page, so the stack left after each way out can be told apart.
    Stage stage({{u"Shop"_s, kShopDetail}});
    QPointer<QpShopQuickOpResultViewController> page = stage.open<QpShopQuickOpResultViewController>(
        u"Shop"_s, u"QpShopQuickOpResultViewController"_s, quickOpInputs(type, u"鲜果时光"_s));
    QVERIFY(page && page->isCounting());
    // At 5 s into the 30 s countdown, the timer is still running when the page is left.
    QpTestEnvironment::advance(5000);
    if (way == u"order") QTest::mouseClick(page->payToOrderButton(), Qt::LeftButton);
    else if (way == u"shop") QTest::mouseClick(page->payToShopButton(), Qt::LeftButton);
    else if (way == u"pickup") QTest::mouseClick(page->pickupToOrderButton(), Qt::LeftButton);
    else if (way == u"back") page->actionNaviItemBack();
    else if (way == u"home") page->actionNaviItemMoreItem(QpNaviMoreCode::Home);
    else stage.nav->popViewController(false);
    QCoreApplication::processEvents();
    QCOMPARE(stage.stackNames(), stack);
    // The page may already be destroyed after a pop, and the QPointer is then null.
    QVERIFY(!page || !page->isCounting());
    // The stack is still unchanged 60 s later, which shows that no leftover tick pushed an order
    // list.
    QpTestEnvironment::advance(60000);
    QCOMPARE(stage.stackNames(), stack);
    // The home entry also selects the first tab.
    if (way == u"home") QCOMPARE(stage.frame->selectedIndex(), 0);
}

void TestPayResultPages::tradePage_data() {
    QTest::addColumn<int>("successType");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("tip");
    // successType 1 means paid and 0 means cash on delivery; any other value leaves the title,
    // amount and tip empty. The cents are shown in yuan: 1250 becomes 12.50.
    QTest::newRow("paid") << 1 << qint64(1250) << u"支付成功"_s << u"支付总额：12.50"_s << u"交易成功"_s;
    QTest::newRow("cash on delivery") << 0 << qint64(20780) << u"交易成功"_s << u"应付总额：207.80"_s << u"订单已提交"_s;
    QTest::newRow("other value") << 3 << qint64(1250) << u""_s << u""_s << u""_s;
}

void TestPayResultPages::tradePage() {
    QFETCH(int, successType);
    QFETCH(qint64, cents);
    QFETCH(QString, title);
    QFETCH(QString, amount);
    QFETCH(QString, tip);
    Stage stage;
    // The stack's swipe-back recognizer is turned off while the trade page is shown and turned
    // back on once it is popped.
    QpScreenEdgePanGestureRecognizer* swipe = stage.nav->interactivePopGestureRecognizer();
    QVERIFY(swipe->isEnabled());
    auto* page = stage.open<QpCreateDeliveryCashOrder>(u"ProductStoryboard"_s, u"QpCreateDeliveryCashOrder"_s,
                                                       {{u"payMoney"_s, QVariant::fromValue(QpMoney::fromCents(cents))}, {u"successType"_s, successType}});
    QVERIFY(page);
    QCOMPARE(stage.nav->navigationBar()->titleText(), title);
    QCOMPARE(plain(page->monyLable()), amount);
    QCOMPARE(page->tipLable()->text(), tip);
    if (!amount.isEmpty()) {
        const QpAttributedString text = attributedText(page->monyLable());
        // In "支付总额：" the four characters before the full-width colon put the colon at index 4,
        // drawn dark, and the first digit at index 5, drawn in brand red.
        QCOMPARE(text.attributesAt(4).color, std::optional<QColor>(QpPalette::kTextDark));
        QCOMPARE(text.attributesAt(5).color, std::optional<QColor>(QpPalette::kBrandRed));
        QpTestUi::screenshot(stage.env->window(), u"payret-trade-type%1"_s.arg(successType));
        QP_VERIFY_SHOWN_TEXTS(stage.env->window());
    }
    QVERIFY(!swipe->isEnabled());   // no way back to the payment while shown
    stage.nav->popViewController(false);
    QCoreApplication::processEvents();
    QVERIFY(swipe->isEnabled());
}

// The order-list button pushes a new list onto the root frame's current stack.
void TestPayResultPages::tradePageOrderList() {
    // Unlike the quick-operation page, the button pushes a second order list instead of returning
    // to the one below, giving root, list, page, list.
    Stage stage({{u"QpOrderStoryboard"_s, kOrderList}});
    auto* page = stage.open<QpCreateDeliveryCashOrder>(u"ProductStoryboard"_s, u"QpCreateDeliveryCashOrder"_s,
                                                       {{u"payMoney"_s, QVariant::fromValue(QpMoney::fromCents(1250))}, {u"successType"_s, 1}});
    QVERIFY(page);
    QTest::mouseClick(page->orderListButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(stage.stackNames(), (QStringList{u""_s, kOrderList, u"QpCreateDeliveryCashOrder"_s, kOrderList}));
    QVERIFY(stage.nav->interactivePopGestureRecognizer()->isEnabled());   // on again on the list
}

// The screens are real widgets in a window, so this test runs with a full GUI application, unlike
// the deduction test.
QTEST_MAIN(TestPayResultPages)
#include "tst_pay_result_pages.moc"
