// The store filter page against the fake server: the merchant request, the chooser's sections,
// and what confirm, reset and cancel hand to the store list.
#include "QpAnimation.h"
#include "QpApiMerchant.h"
#include "QpButton.h"
#include "QpFormValue.h"
#include "QpNavigationController.h"
#include "QpScreenRegistry.h"
#include "QpSelectedViewController.h"
#include "QpShopFilterViewController.h"
#include "QpShopFilterViewControllerDelegate.h"
#include "QpSwitch.h"
#include "QpTableLayout.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Builds one merchant the way the fake server returns it. `firstLetter` is the field that the
// chooser's sections are checked against below.
QJsonObject merchant(int id, const QString& name, const QString& letter) {
    return {{u"merchantId"_s, id}, {u"name"_s, name}, {u"firstLetter"_s, letter}};
}

// The merchants of the Part's example: B, b, "", BA and A.
QJsonArray merchants() {
    // The server order is kept inside a section: the '#' section below lists bistro, 无字号 and 巴黎花园
    // in this order, and it collects the lowercase, empty and two-letter entries.
    return {merchant(1002, u"百味斋"_s, u"B"_s), merchant(1003, u"bistro"_s, u"b"_s), merchant(1004, u"无字号"_s, u""_s),
            merchant(1005, u"巴黎花园"_s, u"BA"_s), merchant(1001, u"爱家超市"_s, u"A"_s)};
}

// Stands in as the page's receiver. Each delegate call is stored as a two-item list `[only,
// merchantId as qlonglong]`, so a whole test run can be compared against literal lists.
struct Recorder : QObject, QpShopFilterViewControllerDelegate {
    void filteredOnlyQuickPay(bool only, const QVariant& merchantId) override { calls << QVariantList{only, merchantId.toLongLong()}; }
    // One entry per delegate call, in call order. `init` empties it, because the recorder outlives
    // each test function.
    QList<QVariantList> calls;
};
}  // namespace

class TestShopFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void merchantRequestAndSections();
    void confirm_data();
    void confirm();
    void cancelTellsNobody();
    void switchSurvivesTheChooser();

private:
    // Defaults mean merchant 0 ("全部商户") with the quick-pay switch off. Returns null if the screen
    // cannot be made, or if the first merchant request never arrives or never settles.
    QpShopFilterViewController* open(const QVariant& merchantId = 0, bool onlyQuickPay = false);
    QpSwitch* quickPaySwitch(QpShopFilterViewController* screen) const;
    std::unique_ptr<QpTestApp> m_app;
    // Set by `open` and used afterwards to find the top screen and count the stack.
    QpNavigationController* m_nav = nullptr;
    Recorder m_recorder;
};

void TestShopFilter::init() {
    m_app = std::make_unique<QpTestApp>();
    // Every test gets the same scripted page of five merchants. `hasMore` false means a single
    // page.
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByProductOrStore.path(), 200, {{u"list"_s, merchants()}, {u"hasMore"_s, false}});
    m_recorder.calls.clear();
}

void TestShopFilter::cleanup() { m_app.reset(); }

QpShopFilterViewController* TestShopFilter::open(const QVariant& merchantId, bool onlyQuickPay) {
    // `qobject_cast` turns a wrong class from the registry into null, which callers check with
    // `QVERIFY`.
    auto* screen = qobject_cast<QpShopFilterViewController*>(QpScreenRegistry::instantiate(u"Shop"_s, u"QpShopFilterViewController"_s));
    if (!screen) return nullptr;
    // Receiver and both filter properties are set before the push, so the screen has them when it
    // first appears and makes its request.
    screen->setReceiver(&m_recorder);
    screen->setProperty("filterMerchant", merchantId);
    screen->setProperty("filterOnlyQuickPay", onlyQuickPay);
    // A plain base controller sits under the page, so after confirm or cancel pops it the stack
    // holds exactly one controller, as the tests assert.
    m_nav = new QpNavigationController(new QpBaseViewController);
    m_app->env().window()->setRootViewController(m_nav);
    m_nav->pushViewController(screen, false);
    // Both must hold: exactly the first merchant request reached the fake server, and its reply
    // was handled.
    if (!m_app->waitForRequests(1, QpApiMerchant::kGetMerchantsByProductOrStore.path()) || !m_app->waitForIdle()) return nullptr;
    m_app->advance(0);
    return screen;
}

QpSwitch* TestShopFilter::quickPaySwitch(QpShopFilterViewController* screen) const {
    return screen->tableView()->findChild<QpSwitch*>(u"cSwitch"_s);
}

void TestShopFilter::merchantRequestAndSections() {
    QpShopFilterViewController* screen = open();
    QVERIFY(screen);
    // The merchant list is asked for with type 2 from index 0 and a page size of 0.
    QCOMPARE(m_app->server().lastRequest(QpApiMerchant::kGetMerchantsByProductOrStore.path()).bodyObject(),
             (QJsonObject{{u"type"_s, 2}, {u"startIdx"_s, 0}, {u"pageSize"_s, 0}}));
    // Section 0 holds the quick-pay row titled 闪付商家. Section 1 holds the merchant row, tapped
    // below.
    QCOMPARE(QpTableLayout::getCellTitleWithIndex(screen->tableView(), QpIndexPath(0, 0)), u"闪付商家"_s);
    QVERIFY(QpTestUi::visibleTexts(screen->tableView()).contains(u"全部商户"_s));
    QpTestUi::screenshot(m_app->env().window(), u"shop_filter"_s);
    screen->tableView()->tapRowAtIndexPath(QpIndexPath(1, 0));
    m_app->advance(QpAnimation::kDefaultDurationMs);
    auto* chooser = qobject_cast<QpSelectedViewController*>(m_nav->topViewController());
    QVERIFY(chooser);
    // An untitled first section holds 全部商户. It is followed by A and B, then '#' for the b, empty
    // and BA letters.
    QCOMPARE(chooser->titles(), (QStringList{u""_s, u"A"_s, u"B"_s, u"#"_s}));
    QCOMPARE(chooser->datas(), (QVariantList{QStringList{u"全部商户"_s}, QStringList{u"爱家超市"_s}, QStringList{u"百味斋"_s},
                                             QStringList{u"bistro"_s, u"无字号"_s, u"巴黎花园"_s}}));
    // The values of the '#' section are the merchant ids, in the same order as its names.
    QCOMPARE(chooser->values().value(3).toList(), (QVariantList{1003, 1004, 1005}));
    // Opened with merchant 0, the chooser marks 全部商户 as current.
    QCOMPARE(chooser->iCurId().toLongLong(), 0);
    QpTestUi::screenshot(m_app->env().window(), u"shop_filter_merchants"_s);
}

// What confirm sends after the page opened with (merchant, switch) and, when `reset`, a tap on "重置".
void TestShopFilter::confirm_data() {
    QTest::addColumn<int>("merchantId");
    QTest::addColumn<bool>("only");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QVariantList>("told");
    // Opened untouched: confirm reports the switch off and merchant 0.
    QTest::newRow("at once") << 0 << false << false << QVariantList{false, 0};
    // A preset merchant and switch are reported back unchanged.
    QTest::newRow("kept choice") << 1002 << true << false << QVariantList{true, 1002};
    // Reset drops the preset back to switch off and merchant 0 before confirm.
    QTest::newRow("after reset") << 1002 << true << true << QVariantList{false, 0};
}

void TestShopFilter::confirm() {
    QFETCH(int, merchantId);
    QFETCH(bool, only);
    QFETCH(bool, reset);
    QFETCH(QVariantList, told);
    QpShopFilterViewController* screen = open(merchantId, only);
    QVERIFY(screen);
    // The switch starts from the `filterOnlyQuickPay` value given to `open`.
    QCOMPARE(quickPaySwitch(screen)->isOn(), only);
    // With merchant 1002 preset, the merchant row shows its server name 百味斋.
    if (merchantId != 0) QVERIFY(QpTestUi::visibleTexts(screen->tableView()).contains(u"百味斋"_s));
    if (reset) {
        // The reset control is the button named `cConfirm` inside the table, and its title is 重置.
        auto* button = screen->tableView()->findChild<QpButton*>(u"cConfirm"_s);
        QVERIFY(button);
        QCOMPARE(button->currentTitle(), u"重置"_s);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_recorder.calls.isEmpty());   // reset tells nobody
        // Reset clears both choices on screen: the switch turns off and the merchant row goes back
        // to 全部商户.
        QVERIFY(!quickPaySwitch(screen)->isOn());
        QVERIFY(QpTestUi::visibleTexts(screen->tableView()).contains(u"全部商户"_s));
    }
    screen->actionNaviItemConfirm();
    m_app->advance(QpAnimation::kDefaultDurationMs);
    // Exactly one delegate call is made, with the expected pair.
    QCOMPARE(m_recorder.calls, QList<QVariantList>{told});
    // Confirm pops the page, leaving only the base controller.
    QCOMPARE(m_nav->viewControllers().size(), 1);
}

void TestShopFilter::cancelTellsNobody() {
    QpShopFilterViewController* screen = open();
    QVERIFY(screen);
    // The switch is flipped first, so cancel is checked to discard a real change.
    QTest::mouseClick(quickPaySwitch(screen), Qt::LeftButton);
    screen->actionNaviItemCancel();
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QVERIFY(m_recorder.calls.isEmpty());
    QCOMPARE(m_nav->viewControllers().size(), 1);
    // Cancel causes no second merchant request.
    QCOMPARE(m_app->server().requests(QpApiMerchant::kGetMerchantsByProductOrStore.path()).size(), 1);
}

void TestShopFilter::switchSurvivesTheChooser() {
    QpShopFilterViewController* screen = open();
    QVERIFY(screen);
    QTest::mouseClick(quickPaySwitch(screen), Qt::LeftButton);
    QVERIFY(quickPaySwitch(screen)->isOn());
    screen->tableView()->tapRowAtIndexPath(QpIndexPath(1, 0));
    m_app->advance(QpAnimation::kDefaultDurationMs);
    auto* chooser = qobject_cast<QpSelectedViewController*>(m_nav->topViewController());
    QVERIFY(chooser);
    // Row (2, 0) is the B section, given the section layout checked in merchantRequestAndSections.
    chooser->tableView()->tapRowAtIndexPath(QpIndexPath(2, 0));   // 百味斋
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(m_nav->topViewController(), screen);
    QVERIFY(m_app->waitForRequests(2, QpApiMerchant::kGetMerchantsByProductOrStore.path()));   // every appearance asks again
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    // The switch turned on before opening the chooser is still on after the chooser pops and the
    // list reloads.
    QVERIFY(quickPaySwitch(screen)->isOn());
    QVERIFY(QpTestUi::visibleTexts(screen->tableView()).contains(u"百味斋"_s));
    screen->actionNaviItemConfirm();
    // No time is advanced after confirm, yet the call is already recorded: the delegate is told at
    // once.
    QCOMPARE(m_recorder.calls, (QList<QVariantList>{{true, 1002}}));
}

QTEST_MAIN(TestShopFilter)
#include "tst_shop_filter.moc"
