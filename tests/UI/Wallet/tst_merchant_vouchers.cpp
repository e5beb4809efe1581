// The merchant-voucher list against the fake server: its rows, what a row and its buttons open, the
// bar's menu, the reload from the first entry at every appearance; and the voucher pages of the
// development sandbox, from a merchant's page and from the list.
#include "QpAnimation.h"
#include "QpApiMerchant.h"
#include "QpApiWallet.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpCompanyCardRuleViewController.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpMerchantVoucherCell.h"
#include "QpMerchantVoucherListViewController.h"
#include "QpModelMerchantVoucherItem.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenLookup.h"
#include "QpScreen.h"
#include "QpSetting.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpWalletChangeHistoryViewController.h"
#include "QpWebView.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// Both paths key the fake server's scripted answers and recorded requests.
const QString kListPath = QpApiWallet::kGetMerchantVoucherList.path();
const QString kHistoryPath = QpApiWallet::kGetWalletItemChangeList.path();

// The amount and dates sit inside "walletItem", while the name, notice and merchant id sit at the
// top level of each entry.
QJsonObject voucher(const QString& merchantId, const QString& name, const QString& prompt, double money) {
    return {{u"walletItem"_s, QJsonObject{{u"money"_s, money}, {u"startTimeStr"_s, u"2024-01-01"_s},
                                          {u"endTimeStr"_s, u"2025-12-31"_s}, {u"status"_s, 1}}},
            {u"merchantName"_s, name},
            {u"prompt"_s, prompt},
            {u"merchantId"_s, merchantId}};
}

// hasMore tells the list whether its footer may ask for another page.
QJsonObject vouchersPage(const QJsonArray& list, bool hasMore = false) { return {{u"list"_s, list}, {u"hasMore"_s, hasMore}}; }

// Three entries, each for an edge case: a large amount with cents, a notice of only whitespace and
// a line break, and a merchant id that is not a number.
const QJsonArray kVouchers{voucher(u"1007"_s, u"禾木咖啡"_s, u"全国禾木咖啡门店通用，可与会员折扣同享"_s, 131072.01),
                           voucher(u"1001"_s, u"绿野鲜果"_s, u"  \n"_s, 50),
                           voucher(u"abc"_s, u"星河影城"_s, u"星河影城全部影院可用"_s, 20)};
}  // namespace

class TestMerchantVouchers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rows();
    void rowOpensTheMerchant_data();
    void rowOpensTheMerchant();
    void buttons();
    void menu();
    void reloadsOnReturn();
    void emptyList();
    void fromTheMerchantPageAgainstSandbox();
    void listAgainstSandbox();

private:
    QpMerchantVoucherListViewController* open();
    void settle(qint64 ms, int requests, const QString& path);
    // Row in section 0 of the list's table. The cast gives null if that row's cell is of another
    // type.
    QpMerchantVoucherCell* cellAt(int row) const {
        return qobject_cast<QpMerchantVoucherCell*>(m_list->tableView()->cellForRowAtIndexPath({0, row}));
    }

    std::unique_ptr<QpTestApp> m_app;
    QpNavigationController* m_nav = nullptr;
    QpMerchantVoucherListViewController* m_list = nullptr;
};

// A fresh app for each test function, so scripted answers and recorded requests never carry over
// between tests.
void TestMerchantVouchers::init() { m_app = std::make_unique<QpTestApp>(); }

void TestMerchantVouchers::cleanup() {
    // Cleared before the app is torn down, so no later test sees a pointer into the old app.
    m_list = nullptr;
    m_app.reset();
}

// Advances the test clock by ms so a delayed request fires, then waits until the server has seen
// `requests` requests on path in total. It then waits for idle and fires the timers that are due
// now.
void TestMerchantVouchers::settle(qint64 ms, int requests, const QString& path) {
    m_app->advance(ms);
    QVERIFY(m_app->waitForRequests(requests, path));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
}

// The list on the wallet page's stack, loaded without a pull: the indicator at once, the request
// 0.5 s later.
QpMerchantVoucherListViewController* TestMerchantVouchers::open() {
    m_nav = new QpNavigationController(new QpPlaceholderViewController(QpScreens::WalletMain.nameString()));
    m_app->env().window()->setRootViewController(m_nav);
    m_list = qobject_cast<QpMerchantVoucherListViewController*>(QpPushScreen(m_nav, QpScreens::MerchantVoucherList, {}, false));
    if (!m_list) return nullptr;
    QCoreApplication::processEvents();
    // Exactly one loading indicator must run before the request delay has passed. Otherwise open
    // returns null and the caller's QVERIFY fails.
    if (m_list->countLoading() != 1u) return nullptr;
    // The request count is cumulative on the server, which is why later calls pass 2 and 3.
    settle(QpPagedListBase::kDefaultRequestDelayMs, 1, kListPath);
    return m_list;
}

void TestMerchantVouchers::rows() {
    m_app->server().answerStatus(kListPath, 200, vouchersPage(kVouchers));
    QVERIFY(open());
    // The first load asks from index 0 with a page size of 10.
    QP_COMPARE_JSON(m_app->server().lastRequest(kListPath).bodyObject(), QJsonObject({{u"startIdx"_s, 0}, {u"pageSize"_s, 10}}));
    QCOMPARE(m_list->tableView()->numberOfRowsInSection(0), 3);
    QpMerchantVoucherCell* first = cellAt(0);
    QVERIFY(first);
    QCOMPARE(first->titleLable()->text(), u"禾木咖啡"_s);
    QCOMPARE(first->desLable()->text(), u"描述：全国禾木咖啡门店通用，可与会员折扣同享"_s);
    QCOMPARE(first->priceLable()->text(), u"131072.01"_s);   // to the cent
    // A blank notice leaves the description empty and the row lower.
    QpMerchantVoucherCell* second = cellAt(1);
    QCOMPARE(second->desLable()->text(), QString());
    QCOMPARE(second->priceLable()->text(), u"50.00"_s);
    const qreal withNotice = m_list->heightForRowAtIndexPath(m_list->tableView(), {0, 0});
    const qreal without = m_list->heightForRowAtIndexPath(m_list->tableView(), {0, 1});
    QVERIFY(without < withNotice);
    // The row height is the cell's fitting height at screen width plus one, truncated to int for
    // the comparison.
    QCOMPARE(int(without), second->fittingHeight(QpScreen::width()) + 1);
    // The indicator has stopped once the rows are shown.
    QCOMPARE(m_list->countLoading(), 0u);
    QpTestUi::screenshot(m_app->env().window(), u"merchant_vouchers"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

void TestMerchantVouchers::rowOpensTheMerchant_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("merchantId");
    // "1007" parses to 1007, and "abc" is expected to give 0 rather than stop the row from
    // opening.
    QTest::newRow("number") << 0 << qint64(1007);
    QTest::newRow("not a number") << 2 << qint64(0);
}

// A row opens the merchant on the list's own stack, its id read as a 64-bit number.
void TestMerchantVouchers::rowOpensTheMerchant() {
    QFETCH(int, row);
    QFETCH(qint64, merchantId);
    m_app->server().answerStatus(kListPath, 200, vouchersPage(kVouchers));
    QVERIFY(open());
    m_list->tableView()->tapRowAtIndexPath({0, row});
    QCoreApplication::processEvents();
    QpViewController* top = m_nav->topViewController();
    QVERIFY(QpScreenHasName(top, QpScreens::MerchantDetail));
    QCOMPARE(top->property("merchantId").toLongLong(), merchantId);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so this passes only if the
    // id is parsed as a 64-bit integer.
    QCOMPARE(QpMerchantVoucherListViewController::merchantNumber(u"9007199254740993"_s), 9007199254740993LL);
}

// The history button opens that merchant's history; the recharge button the recharge with the entry.
void TestMerchantVouchers::buttons() {
    m_app->server().answerStatus(kListPath, 200, vouchersPage(kVouchers));
    m_app->server().answerStatus(kHistoryPath, 200, {{u"list"_s, QJsonArray()}, {u"hasMore"_s, false}});
    QVERIFY(open());
    // The second row's history button opens the history of merchant "1001" on the list's stack.
    QTest::mouseClick(cellAt(1)->detailBtn(), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* history = qobject_cast<QpMerchantVoucherHistoryViewController*>(m_nav->topViewController());
    QVERIFY(history);
    QCOMPARE(history->merchantId(), u"1001"_s);
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    // Coming back starts a new load, so the list path's count reaches 2 before the cells are used
    // again.
    settle(QpPagedListBase::kDefaultRequestDelayMs, 2, kListPath);

    // The first row's recharge button hands over the whole entry as "voucherItem", not just its
    // id.
    QTest::mouseClick(cellAt(0)->rechargeBtn(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QpViewController* recharge = m_nav->topViewController();
    QVERIFY(QpScreenHasName(recharge, QpScreens::MerchantVoucherRecharge));
    const auto item = recharge->property("voucherItem").value<QpModelRef<QpModelMerchantVoucherItem>>();
    QVERIFY(item);
    QCOMPARE(item->merchantId.toString(), u"1007"_s);
    QCOMPARE(item->merchantName.toString(), u"禾木咖啡"_s);
}

// 明细 opens the history of all merchants with "0"; 说明 the rules without a type (the vouchers').
void TestMerchantVouchers::menu() {
    m_app->server().answerStatus(kListPath, 200, vouchersPage(kVouchers));
    m_app->server().answerStatus(kHistoryPath, 200, {{u"list"_s, QJsonArray()}, {u"hasMore"_s, false}});
    QVERIFY(open());
    QCOMPARE(m_nav->navigationBar()->titleText(), u"商户卡券"_s);
    // The menu actions are called directly, not through the bar's menu.
    m_list->actionNaviItemMoreItem(QpNaviMoreCode::Detail);
    auto* history = qobject_cast<QpMerchantVoucherHistoryViewController*>(m_nav->topViewController());
    QVERIFY(history);
    QCOMPARE(history->merchantId(), u"0"_s);
    // The next action follows at once, with no event processing in between.
    m_nav->popViewController(false);
    m_list->actionNaviItemMoreItem(QpNaviMoreCode::Explain);
    auto* rules = qobject_cast<QpCompanyCardRuleViewController*>(m_nav->topViewController());
    QVERIFY(rules);
    // A help type of 0 is what shows the voucher rules.
    QCOMPARE(rules->helpType(), 0);
    QCOMPARE(rules->ibWebView()->url(), QUrl(QpSetting::urlHelpMerchantVoucher()));
}

// Back on the list, it loads again from the first entry and replaces what it showed.
void TestMerchantVouchers::reloadsOnReturn() {
    QJsonArray many;
    // Ten entries fill one page of size 10, and hasMore is true, so the footer may load more.
    for (int i = 0; i < 10; ++i) many.append(voucher(QString::number(1001 + i), u"商户%1"_s.arg(i), u""_s, 10 + i));
    // Three answers are queued on the same path and used in order: the first page, the page from
    // index 10, then the reload.
    m_app->server().answerStatus(kListPath, 200, vouchersPage(many, true));
    m_app->server().answerStatus(kListPath, 200, vouchersPage(kVouchers, false));
    m_app->server().answerStatus(kListPath, 200, vouchersPage({kVouchers.at(0)}, false));
    QVERIFY(open());
    // The footer load asks from index 10 and appends three rows, giving 13.
    m_list->voucherArray()->footer()->beginRefreshing();
    settle(QpPagedListBase::kDefaultRequestDelayMs, 2, kListPath);
    QCOMPARE(m_app->server().lastRequest(kListPath).bodyObject().value(u"startIdx"_s), QJsonValue(10));
    QCOMPARE(m_list->tableView()->numberOfRowsInSection(0), 13);
    // The row opens the merchant page, and popping it brings the list back, which starts
    // reloading.
    m_list->tableView()->tapRowAtIndexPath({0, 0});
    QCoreApplication::processEvents();
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    // The indicator runs as soon as the list reappears, while the request waits for the delay.
    QCOMPARE(m_list->countLoading(), 1u);
    settle(QpPagedListBase::kDefaultRequestDelayMs, 3, kListPath);
    QCOMPARE(m_app->server().lastRequest(kListPath).bodyObject().value(u"startIdx"_s), QJsonValue(0));
    // The reload replaces the 13 rows rather than appending to them: one row remains.
    QCOMPARE(m_list->tableView()->numberOfRowsInSection(0), 1);
    QCOMPARE(m_list->countLoading(), 0u);
}

void TestMerchantVouchers::emptyList() {
    m_app->server().answerStatus(kListPath, 200, vouchersPage({}));
    QVERIFY(open());
    // An empty answer puts the list-type overlay over the table, holding the empty-list text.
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(m_list->tableView());
    QVERIFY(overlay);
    QVERIFY(QpTestUi::visibleTexts(overlay).contains(u"暂无商户卡券"_s));
}

// 禾木咖啡's page → its cash-voucher row → the voucher history of that merchant only.
void TestMerchantVouchers::fromTheMerchantPageAgainstSandbox() {
    QpTestSandbox sandbox;
    QString why;
    // A failed start writes its reason into why, which becomes the failure message.
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    QVERIFY(!sandbox.connectApplication().isEmpty());
    // The root is "mainPageNv" here, so the merchant page sits on a stack other than the wallet's.
    m_nav = new QpNavigationController(new QpPlaceholderViewController(u"mainPageNv"_s));
    m_app->env().window()->setRootViewController(m_nav);
    QpViewController* merchant = QpPushScreen(m_nav, QpScreens::MerchantDetail, {{u"merchantId"_s, 1007}}, false);
    QVERIFY(merchant);
    auto* row = merchant->findChild<QpButton*>(u"voucherRow"_s);
    QVERIFY(row);
    // Retried, because the voucher row becomes visible only once the merchant page has loaded from
    // the sandbox.
    QTRY_VERIFY(row->isVisibleTo(merchant));
    QVERIFY(m_app->waitForIdle());
    QTest::mouseClick(row, Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* history = qobject_cast<QpMerchantVoucherHistoryViewController*>(m_nav->topViewController());
    QVERIFY(history);
    QCOMPARE(history->merchantId(), u"1007"_s);
    // Moves the clock past the loading delay, one animation and the request delay, so the history
    // sends its request.
    m_app->advance(QpPagedListBase::kLoadingDataDelayMs + QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs);
    QTRY_COMPARE(history->historyArray()->count(), 3);
    // Each record names this merchant's voucher, which shows the history is limited to that
    // merchant.
    for (const auto& record : history->historyArray()->rows()) QCOMPARE(record->voucherName.toString(), u"禾木咖啡商户券"_s);
}

// The list of the first demo account over two pages, with its history, rules and recharge buttons.
void TestMerchantVouchers::listAgainstSandbox() {
    QpTestSandbox sandbox;
    QString why;
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    QVERIFY(!sandbox.connectApplication().isEmpty());
    m_nav = new QpNavigationController(new QpPlaceholderViewController(QpScreens::WalletMain.nameString()));
    m_app->env().window()->setRootViewController(m_nav);
    m_list = qobject_cast<QpMerchantVoucherListViewController*>(QpPushScreen(m_nav, QpScreens::MerchantVoucherList, {}, false));
    QVERIFY(m_list);
    m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
    // The first page holds 10 entries, and the footer load adds one more, giving 11.
    QTRY_COMPARE(m_list->voucherArray()->count(), 10);
    QVERIFY(m_app->waitForIdle());
    m_list->voucherArray()->footer()->beginRefreshing();
    m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
    QTRY_COMPARE(m_list->voucherArray()->count(), 11);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    QCOMPARE(cellAt(0)->titleLable()->text(), u"禾木咖啡"_s);
    QCOMPARE(cellAt(0)->priceLable()->text(), u"80.20"_s);

    QTest::mouseClick(cellAt(0)->detailBtn(), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* history = qobject_cast<QpMerchantVoucherHistoryViewController*>(m_nav->topViewController());
    QVERIFY(history);
    m_app->advance(QpPagedListBase::kLoadingDataDelayMs + QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs);
    QTRY_COMPARE(history->historyArray()->count(), 3);
    QVERIFY(m_app->waitForIdle());
    m_nav->popViewController(false);
    // Returning from the history reloads the list from the first entry after the request delay.
    m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
    QVERIFY(m_app->waitForIdle());

    m_list->actionNaviItemMoreItem(QpNaviMoreCode::Explain);
    QVERIFY(qobject_cast<QpCompanyCardRuleViewController*>(m_nav->topViewController()));
    m_nav->popViewController(false);
    m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
    QVERIFY(m_app->waitForIdle());
    // After returning from the rules, the reload replaces both pages with the first 10 entries.
    QTRY_COMPARE(m_list->voucherArray()->count(), 10);

    QTest::mouseClick(cellAt(1)->rechargeBtn(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QpViewController* recharge = m_nav->topViewController();
    QVERIFY(QpScreenHasName(recharge, QpScreens::MerchantVoucherRecharge));
    // In the sandbox data, the second row belongs to merchant "1001".
    QCOMPARE(recharge->property("voucherItem").value<QpModelRef<QpModelMerchantVoucherItem>>()->merchantId.toString(), u"1001"_s);
}

QTEST_MAIN(TestMerchantVouchers)
#include "tst_merchant_vouchers.moc"
