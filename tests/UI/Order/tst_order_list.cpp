// The order list driven against the fake server: request bodies, paging, rows, opening, deletion, the
// way back and the list overlays.
#include "QpAnimation.h"
#include "QpApiOrder.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpDropListView.h"
#include "QpDropListViewButtonTypeBase.h"
#include "QpDropListViewOption.h"
#include "QpHud.h"
#include "QpImageView.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpNotificationCenter.h"
#include "QpOrderListViewCell.h"
#include "QpOrderListViewController.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpSession.h"
#include "QpTableView.h"
#include "QpTableViewCellSweepAction.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QtTest>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// From the list appearing (or a filter change) until its request leaves.
constexpr qint64 kOpenToRequest =
    QpPagedListBase::kLoadingDataDelayMs + QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs;

// Drives the order list controller against a scripted fake server. Each test builds a navigation
// stack through open(), scripts answers for the list and delete endpoints, then checks request
// bodies, rows, paging, deletion, navigation away and the overlays. init makes a fresh QpTestApp
// and a three-entry merchant category list; cleanup hides any HUD and destroys the app, so the
// QPointer members go null with their controllers. settle() takes the cumulative number of list
// requests the server must have seen, so each reload, filter change or reappearance of the list
// raises its argument by one. order(), page() and pageOf() build the JSON the server answers with.
QJsonObject order(qint64 id, int status = 8, int type = 1, const QJsonObject& extra = {}) {
    QJsonObject o{{u"orderId"_s, id},          {u"orderStatus"_s, status},
                  {u"orderType"_s, type},      {u"orderTime"_s, u"2026-12-12 09:20:11"_s},
                  {u"merchantName"_s, u"惠民超市"_s}, {u"orderTitle"_s, u"有机纯牛奶 250ml×12 等2件商品"_s},
                  {u"discountAmount"_s, 119.8}, {u"postMoney"_s, 0.0}};
    // Keys in extra replace the defaults above because insert overwrites, so a test can zero
    // discountAmount or change merchantName and keep the rest.
    for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
    return o;
}
// Ids run from 1000+first for count orders. For example, page(1, 3, false) holds 1001, 1002 and
// 1003, and page(11, 4, true) continues with 1011 to 1014; hasMore tells the list whether another
// page exists.
QJsonObject page(int first, int count, bool hasMore) {
    QJsonArray list;
    for (int i = first; i < first + count; ++i) list.append(order(1000 + i));
    return {{u"storeOrders"_s, QJsonObject{{u"list"_s, list}, {u"hasMore"_s, hasMore}}}};
}
// Builds a single final page with exactly the given orders, possibly none, which is how the empty
// overlay is reached.
QJsonObject pageOf(const QJsonArray& list) {
    return {{u"storeOrders"_s, QJsonObject{{u"list"_s, list}, {u"hasMore"_s, false}}}};
}

// init puts categories 0 to 2 into the session. Choosing row 0 sends an empty merchantTypeId and
// row 2 sends "2", as requestBody checks.
QpModelMerchantTypeItem category(qint64 id, const QString& name) {
    QpModelMerchantTypeItem item;
    item.merchantTypeId = id;
    item.name = name;
    return item;
}

// Placeholder controllers are named by screenName and any other controller by objectName; an empty
// stack gives an empty string.
QString topName(QpNavigationController* nav) {
    QpViewController* top = nav->topViewController();
    if (auto* placeholder = qobject_cast<QpPlaceholderViewController*>(top)) return placeholder->screenName();
    return top ? top->objectName() : QString();
}
}  // namespace

class TestOrderList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void requestBody_data();
    void requestBody();
    void pagingAndDeletion();
    void swipeDeletionLeavesNoRowOpen();
    void olderAnswerDropped();
    void failedDeletionKeepsTheRow();
    void rows_data();
    void rows();
    void opening_data();
    void opening();
    void back_data();
    void back();
    void orderNoticeWhileShown();
    void overlays();

private:
    // Pushes the list over `below` (screens by name, the first the root) and lets its first request leave.
    QpOrderListViewController* open(const QVariantMap& inputs = {}, const QStringList& below = {u"mineNav"_s});
    void settle(int requests);
    void choose(int button, int row);
    QpOrderListViewCell* cell(int row) const;

    // The app, stack and list are set anew by each open(); as QPointer, m_nav and m_list read null
    // once destroyed, which back relies on after the list is popped.
    std::unique_ptr<QpTestApp> m_app;
    QPointer<QpNavigationController> m_nav;
    QPointer<QpOrderListViewController> m_list;
};

void TestOrderList::init() {
    m_app = std::make_unique<QpTestApp>();
    QpSession::instance()->setMerchantCategoryList(
        {category(0, u"全部分类"_s), category(1, u"美食"_s), category(2, u"超市"_s)});
}

void TestOrderList::cleanup() {
    QpHud::hideHudMessage();
    m_app.reset();
}

QpOrderListViewController* TestOrderList::open(const QVariantMap& inputs, const QStringList& below) {
    // The first name becomes the root of a new stack set on the window, replacing any stack from
    // an earlier open in the same test.
    m_nav = new QpNavigationController(new QpPlaceholderViewController(below.first()));
    m_app->env().window()->setRootViewController(m_nav);
    for (qsizetype i = 1; i < below.size(); ++i) m_nav->pushViewController(new QpPlaceholderViewController(below.at(i)), false);
    m_list = new QpOrderListViewController;
    QpSetScreenInputs(m_list, inputs);
    // Pushed without animation; draining events lets the list appear and schedule its first
    // request, which settle(1) waits for.
    m_nav->pushViewController(m_list, false);
    QCoreApplication::processEvents();
    settle(1);
    return m_list;
}

void TestOrderList::settle(int requests) {
    // kOpenToRequest is the sum of the loading delay, one animation and the request delay.
    // requests counts every list request since the server's last clearRequests, not only new ones.
    m_app->advance(kOpenToRequest);
    QVERIFY(m_app->waitForRequests(requests, QpApiOrder::kGetMyOrders.path()));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
}

void TestOrderList::choose(int button, int row) {
    QpDropListView* bar = m_list->ibDropList();
    // Button 0 is status, 1 is time and 2 is category, as requestBody maps them. The row is then
    // selected in the option table as a tap would select it.
    bar->handleShowDropList(quint64(button));
    bar->didSelectRowAtIndexPath(bar->dropListOption()->ibTableView(), {0, row});
}

QpOrderListViewCell* TestOrderList::cell(int row) const {
    // The cast is unchecked; row is zero-based within section 0.
    return static_cast<QpOrderListViewCell*>(m_list->orderListTable()->cellForRowAtIndexPath({0, row}));
}

void TestOrderList::requestBody_data() {
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QString>("action");   // "" none, "status:<row>", "time:<row>", "category:<row>"
    QTest::addColumn<QString>("body");     // the keys that differ from the default body
    QTest::addColumn<QString>("statusTitle");
    QTest::addColumn<bool>("swipe");
    // Each body value lists only the keys that differ from the default body built in requestBody,
    // and these are merged over it.
    QTest::newRow("no inputs") << QVariantMap() << u""_s << u"{}"_s << u"全部状态"_s << false;
    QTest::newRow("recharge only") << QVariantMap{{u"onlyCZ"_s, true}} << u""_s << uR"({"orderTypes":"5,6"})"_s
                                   << u"全部状态"_s << false;
    // Opening with status 8 also sends complete 0 and titles the status button 已完成. Opening with 3
    // sends status 3 but keeps the default title; status 3 also gets no text in rows_data.
    QTest::newRow("opened with 8") << QVariantMap{{u"orderStatus"_s, 8}} << u""_s
                                   << uR"({"orderStatus":8,"complete":0})"_s << u"已完成"_s << false;
    QTest::newRow("opened with 3") << QVariantMap{{u"orderStatus"_s, 3}} << u""_s << uR"({"orderStatus":3})"_s
                                   << u"全部状态"_s << false;
    QTest::newRow("awaiting payment chosen") << QVariantMap() << u"status:2"_s << uR"({"orderStatus":2})"_s
                                             << u"待付款"_s << false;
    // Choosing row 7 after opening with status 2 sends orderStatus 0 and complete 2; it is the one
    // row here where cells get a sweep action.
    QTest::newRow("completed chosen") << QVariantMap{{u"orderStatus"_s, 2}} << u"status:7"_s
                                      << uR"({"orderStatus":0,"complete":2})"_s << u"已完成"_s << true;
    QTest::newRow("last week") << QVariantMap() << u"time:2"_s << uR"({"days":7})"_s << u"全部状态"_s << false;
    QTest::newRow("a category") << QVariantMap() << u"category:2"_s << uR"({"merchantTypeId":"2"})"_s
                                << u"全部状态"_s << false;
    QTest::newRow("all categories") << QVariantMap() << u"category:0"_s << uR"({"merchantTypeId":""})"_s
                                    << u"全部状态"_s << false;
}

void TestOrderList::requestBody() {
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, action);
    QFETCH(QString, body);
    QFETCH(QString, statusTitle);
    QFETCH(bool, swipe);
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, page(1, 3, false));
    open(inputs);
    if (!action.isEmpty()) {
        const QStringList parts = action.split(u':');
        // Any prefix other than status or time selects button 2.
        const int button = parts.at(0) == u"status" ? 0 : parts.at(0) == u"time" ? 1 : 2;
        choose(button, parts.at(1).toInt());
        settle(2);
    }
    // These are the defaults for a list opened without inputs: first page, ten rows, every order
    // type.
    QJsonObject expected{{u"orderStatus"_s, 0}, {u"days"_s, 0},         {u"complete"_s, 0},
                         {u"startIdx"_s, 0},    {u"pageSize"_s, 10},     {u"merchantTypeId"_s, u""_s},
                         {u"orderTypes"_s, u"1,2,3,4,5,6,7"_s}};
    const QJsonObject changes = QJsonDocument::fromJson(body.toUtf8()).object();
    for (auto it = changes.begin(); it != changes.end(); ++it) expected.insert(it.key(), it.value());
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kGetMyOrders.path()).bodyObject(), expected);
    // Editing is on only for the completed choice, and then cell 0 carries exactly one sweep
    // action button.
    QCOMPARE(m_list->canEdit(), swipe);
    QCOMPARE(sweepActionButtons(cell(0)).size(), swipe ? 1 : 0);

    // The status title survives a detail screen pushed above and popped again.
    m_nav->pushViewController(new QpPlaceholderViewController(u"QpStandProductViewController"_s), false);
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    QCOMPARE(m_list->ibDropList()->button(0)->ibTitle()->text(), statusTitle);
}

// Ten orders and more; the rows of a later page follow; a deleted row moves the next page back by one.
void TestOrderList::pagingAndDeletion() {
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, page(1, 10, true));
    open({{u"orderStatus"_s, 8}});
    // page(1, 10, true) fills the first page with orders 1001 to 1010 and announces more.
    QCOMPARE(m_list->orders()->count(), 10);
    choose(0, 7);   // "已完成": the rows can be swiped
    settle(2);

    m_app->server().answerStatus(QpApiOrder::kDeleteOrder.path(), 200);
    // Calls the table's action callback with the delete title for row 3, order 1004, as a tap on
    // its sweep button would. After success, order 1005 moves up to index 3 and nine rows remain.
    m_list->tableView(m_list->orderListTable(), cell(3), 0, QpOrderListViewController::kDeleteTitle);
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kDeleteOrder.path()));
    QVERIFY(m_app->waitForIdle());
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kDeleteOrder.path()).bodyObject(), (QJsonObject{{u"orderIds"_s, u"1004"_s}}));
    QCOMPARE(QpTestUi::lastToast(), u"删除成功"_s);
    QCOMPARE(m_list->orders()->count(), 9);
    QCOMPARE(m_list->orders()->at(3)->orderId.toLongLong(), 1005);

    // The next page starts after the nine rows still held; a failed one after it keeps the rows.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, page(11, 4, true));
    // Pulling the footer asks for the next page with startIdx 9, the rows held after the deletion
    // rather than 10; four more rows make 13.
    m_list->orders()->footer()->beginRefreshing();
    settle(3);
    QCOMPARE(m_app->server().lastRequest(QpApiOrder::kGetMyOrders.path()).bodyObject().value(u"startIdx"_s).toInt(), 9);
    QCOMPARE(m_list->orders()->count(), 13);
    m_app->server().clearScripts();
    // A 500 with an empty object fails the page: startIdx is 13, all 13 rows stay, and no overlay
    // view is attached to the table.
    m_app->server().script(QpApiOrder::kGetMyOrders.path(), QpScriptedAnswer{500, "{}"});
    m_list->orders()->footer()->beginRefreshing();
    settle(4);
    QCOMPARE(m_app->server().lastRequest(QpApiOrder::kGetMyOrders.path()).bodyObject().value(u"startIdx"_s).toInt(), 13);
    QCOMPARE(m_list->orders()->count(), 13);
    QVERIFY(!QpBaseListTypeInfo::listTypeView(m_list->orderListTable()));
}

// A row swiped open and deleted: neither the list without it nor a reload shows another row open.
void TestOrderList::swipeDeletionLeavesNoRowOpen() {
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, page(1, 6, false));
    m_app->server().answerStatus(QpApiOrder::kDeleteOrder.path(), 200);
    open({{u"orderStatus"_s, 8}});
    choose(0, 7);   // "已完成": the rows can be swiped
    settle(2);
    QpTableView* table = m_list->orderListTable();
    // Swipes row 1 open and lets its animation finish; openRows lists open rows as section.row,
    // here 0.1.
    QpTestUi::swipeOpen(cell(1));
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(QpTestUi::openRows(table), QStringList{u"0.1"_s});
    // Taps the row's first sweep action button, which deletes order 1002.
    QTest::mouseClick(sweepActionButtons(cell(1)).first(), Qt::LeftButton);
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kDeleteOrder.path()));
    QVERIFY(m_app->waitForIdle());
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kDeleteOrder.path()).bodyObject(), (QJsonObject{{u"orderIds"_s, u"1002"_s}}));
    QCOMPARE(QpTestUi::lastToast(), u"删除成功"_s);
    // After the deletion animation none of the five remaining rows may be open, nor after the full
    // reload that is the third list request.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(m_list->orders()->count(), 5);
    QCOMPARE(QpTestUi::openRows(table), QStringList());
    m_list->orders()->reload();
    settle(3);
    QCOMPARE(QpTestUi::openRows(table), QStringList());
}

// A first page asked for again while the earlier one is on its way: the earlier answer is dropped.
void TestOrderList::olderAnswerDropped() {
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, page(1, 2, false));
    open();
    // The held answer carries orders 1050 to 1054, wrapped by hand in the head and body envelope
    // that a scripted answer sends as raw bytes; hold keeps it back until releaseHeld.
    QpScriptedAnswer slow;
    slow.body = QJsonDocument(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 200}}}, {u"body"_s, page(50, 5, false)}})
                    .toJson(QJsonDocument::Compact);
    slow.hold = true;
    m_app->server().clearScripts();
    m_app->server().script(QpApiOrder::kGetMyOrders.path(), slow);
    // For a quiet reload only the request delay is advanced before the second request is counted.
    m_list->orders()->reloadQuietly();
    m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
    QVERIFY(m_app->waitForRequests(2, QpApiOrder::kGetMyOrders.path()));
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, page(70, 3, false));
    // A second reload, answered at once with orders 1070 to 1072, is sent while the first answer
    // is still held.
    m_list->orders()->reloadQuietly();
    m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
    QVERIFY(m_app->waitForRequests(3, QpApiOrder::kGetMyOrders.path()));
    // The older answer is released last; three rows starting at 1070 show it was ignored rather
    // than applied over the newer page.
    m_app->server().releaseHeld();
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_list->orders()->count(), 3);
    QCOMPARE(m_list->orders()->at(0)->orderId.toLongLong(), 1070);
}

void TestOrderList::failedDeletionKeepsTheRow() {
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, page(1, 3, false));
    open();
    choose(0, 7);
    settle(2);
    // Status 301 with an exception message counts as a failure: the toast reads 删除失败 and all three
    // rows stay.
    m_app->server().answerStatus(QpApiOrder::kDeleteOrder.path(), 301, {}, {{u"exception"_s, u"订单不存在"_s}});
    m_list->deleteOrderAtRow(1);
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kDeleteOrder.path()));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(QpTestUi::lastToast(), u"删除失败"_s);
    QCOMPARE(m_list->orders()->count(), 3);
}

void TestOrderList::rows_data() {
    QTest::addColumn<QJsonObject>("order");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("amount");   // empty: hidden
    QTest::addColumn<QString>("tip");
    // Each status is paired with its text and badge image name. Status 3 has neither, and an empty
    // badge means the cell's background image is null, as rows checks.
    const struct {
        int status;
        const char16_t* text;
        const char16_t* badge;
    } statuses[] = {{1, u"待确认", u"ic_orderzt_blue"},   {2, u"待付款", u"ic_orderzt_yellow"},
                    {4, u"已付款", u"ic_orderzt_blue"},   {5, u"待发货", u"ic_orderzt_blue"},
                    {6, u"待收货", u"ic_orderzt_blue"},   {7, u"充值中", u"ic_orderzt_blue"},
                    {8, u"已完成", u"ic_orderzt_green"},  {100, u"已取消", u"ic_orderzt_gray"},
                    {101, u"已退款", u"ic_orderzt_gray"}, {102, u"待退款", u"ic_orderzt_gray"},
                    {3, u"", u""}};
    for (const auto& s : statuses)
        QTest::addRow("status %d", s.status) << order(1, s.status) << QString::fromUtf16(s.text)
                                             << QString::fromUtf16(s.badge) << u"ic_orderzt_zxsp"_s << u"119.80"_s << u""_s;
    // Icons by order type; type 9, unlike 1 to 7, has no row of its own elsewhere here and gets
    // the same icon as type 1.
    const struct {
        int type;
        const char16_t* icon;
    } types[] = {{1, u"ic_orderzt_zxsp"}, {2, u"ic_orderzt_sf"},    {3, u"ic_orderzt_zxsp"}, {4, u"ic_orderzt_zxsp"},
                 {5, u"ic_orderzt_zcvip"}, {6, u"ic_orderzt_zchf"}, {7, u"ic_order_shq"},    {9, u"ic_orderzt_zxsp"}};
    for (const auto& t : types)
        QTest::addRow("type %d", t.type) << order(1, 8, t.type) << u"已完成"_s << u"ic_orderzt_green"_s
                                         << QString::fromUtf16(t.icon) << u"119.80"_s << u""_s;
    // The amount shown adds postage to discountAmount: 19.9 plus 8.0 gives 27.90, with two
    // decimals.
    QTest::newRow("amount with postage") << order(1, 8, 1, {{u"discountAmount"_s, 19.9}, {u"postMoney"_s, 8.0}})
                                         << u"已完成"_s << u"ic_orderzt_green"_s << u"ic_orderzt_zxsp"_s << u"27.90"_s << u""_s;
    // A zero discountAmount hides the amount even when postage is 6.
    QTest::newRow("no amount, postage only") << order(1, 8, 1, {{u"discountAmount"_s, 0}, {u"postMoney"_s, 6.0}})
                                             << u"已完成"_s << u"ic_orderzt_green"_s << u"ic_orderzt_zxsp"_s << u""_s << u""_s;
    // With integralGivingStatus 3 and bargainStatus 2 the tip is 积分已送, so the points tip wins over
    // 未付定金.
    QTest::newRow("points before deposit") << order(1, 8, 4, {{u"integralGivingStatus"_s, 3}, {u"bargainStatus"_s, 2}})
                                           << u"已完成"_s << u"ic_orderzt_green"_s << u"ic_orderzt_zxsp"_s << u"119.80"_s
                                           << u"积分已送"_s;
    // Deposit tips are shown for a type 4 order with status 1; bargainStatus 1 gives no tip.
    const struct {
        int bargain;
        const char16_t* tip;
    } deposits[] = {{3, u"已付定金"}, {2, u"未付定金"}, {4, u"退还定金"}, {5, u"回收定金"}, {1, u""}};
    for (const auto& d : deposits)
        QTest::addRow("deposit %d", d.bargain) << order(1, 1, 4, {{u"bargainStatus"_s, d.bargain}}) << u"待确认"_s
                                               << u"ic_orderzt_blue"_s << u"ic_orderzt_zxsp"_s << u"119.80"_s
                                               << QString::fromUtf16(d.tip);
}

void TestOrderList::rows() {
    QFETCH(QJsonObject, order);
    QFETCH(QString, status);
    QFETCH(QString, badge);
    QFETCH(QString, icon);
    QFETCH(QString, amount);
    QFETCH(QString, tip);
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, pageOf({order}));
    open();
    QpOrderListViewCell* row = cell(0);
    QVERIFY(row);
    QCOMPARE(row->statusLable()->text(), status);
    QCOMPARE(row->badgeName(), badge);
    QCOMPARE(row->bgColorImg()->image().isNull(), badge.isEmpty());
    QCOMPARE(row->typeIconName(), icon);
    QCOMPARE(row->priceLable()->isHidden(), amount.isEmpty());
    if (!amount.isEmpty()) QCOMPARE(row->priceLable()->text(), amount);
    QCOMPARE(row->scoreTipLable()->text(), tip);
    QCOMPARE(row->merchantLable()->text(), u"惠民超市"_s);
    QCOMPARE(row->timeLable()->text(), u"2026-12-12 09:20:11"_s);
    // Each row is 80 high, whatever the data row puts in it.
    QCOMPARE(m_list->orderListTable()->rectForRowAtIndexPath({0, 0}).height(), 80.0);
}

void TestOrderList::opening_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("screen");   // empty: nothing opens
    QTest::newRow("standard") << 1 << u"QpStandProductViewController"_s;
    QTest::newRow("store payment") << 2 << u"QpOfflineProductViewController"_s;
    // Type 3 opens nothing, and the list stays on top.
    QTest::newRow("type 3") << 3 << u""_s;
    QTest::newRow("non-standard") << 4 << u"QpNoStandardorderDeatilViewController"_s;
    // Types 5 and 6 both open the recharge detail.
    QTest::newRow("member card") << 5 << u"QpRechargeOrderDetailViewController"_s;
    QTest::newRow("phone") << 6 << u"QpRechargeOrderDetailViewController"_s;
    QTest::newRow("merchant voucher") << 7 << u"QpMerchantVoucherDetailViewController"_s;
}

void TestOrderList::opening() {
    QFETCH(int, type);
    QFETCH(QString, screen);
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, pageOf({order(77, 8, type)}));
    open();
    m_list->orderListTable()->tapRowAtIndexPath({0, 0});
    QCoreApplication::processEvents();
    if (screen.isEmpty()) {
        QCOMPARE(m_nav->topViewController(), m_list.data());
        return;
    }
    QCOMPARE(topName(m_nav), screen);
    // The pushed screen receives the tapped order through its orderItem property, as a QpModelRef
    // holding order 77.
    const QVariant item = m_nav->topViewController()->property("orderItem");
    QVERIFY(item.canConvert<QpModelRef<QpOrderModle>>());
    QCOMPARE(item.value<QpModelRef<QpOrderModle>>()->orderId.toLongLong(), 77);
}

void TestOrderList::back_data() {
    QTest::addColumn<QStringList>("below");
    QTest::addColumn<QString>("landsOn");
    QTest::addColumn<int>("depth");
    // Each row gives the stack below the list, the screen back must land on and the stack depth
    // after. Here the product detail, third from the root, is kept and the confirm and payment
    // screens above it go.
    QTest::newRow("product detail wins over payment")
        << QStringList{u"mainPageNv"_s, u"QpProductListViewController"_s, u"QpProductDetailViewController"_s,
                       u"QpProductOrderConfirmViewController"_s, u"QpNewPayViewController"_s}
        << u"QpProductDetailViewController"_s << 3;
    QTest::newRow("profile") << QStringList{u"mineNav"_s} << u"mineNav"_s << 1;
    QTest::newRow("store detail") << QStringList{u"mainPageNv"_s, u"QpShopDetailViewController"_s}
                                  << u"QpShopDetailViewController"_s << 2;
    // The merchant detail is landed on even with another screen above it.
    QTest::newRow("merchant detail") << QStringList{u"mainPageNv"_s, u"QpMerchantDetailViewController"_s, u"x"_s}
                                     << u"QpMerchantDetailViewController"_s << 2;
    // With the cart as root, the payment screen above it is dropped.
    QTest::newRow("cart") << QStringList{u"CartViewController"_s, u"QpPayViewController"_s} << u"CartViewController"_s << 1;
    // A payment screen below the list is skipped and the stack falls back to its root, as it also
    // does for voucher redemption.
    QTest::newRow("payment") << QStringList{u"mainPageNv"_s, u"QpPayViewController"_s} << u"mainPageNv"_s << 1;
    QTest::newRow("voucher redemption") << QStringList{u"mainPageNv"_s, u"a"_s, u"QpProductCouponViewController"_s}
                                        << u"mainPageNv"_s << 1;
    QTest::newRow("quick result, lowest instance")
        << QStringList{u"mineNav"_s, u"QpShopQuickOpResultViewController"_s, u"b"_s} << u"mineNav"_s << 1;
    // Of two product details, the lower one is kept, giving depth 2.
    QTest::newRow("two product details: the lowest")
        << QStringList{u"mainPageNv"_s, u"QpProductDetailViewController"_s, u"c"_s, u"QpProductDetailViewController"_s}
        << u"QpProductDetailViewController"_s << 2;
}

// The back item and the edge swipe both land where the table says; the swipe itself does nothing more.
void TestOrderList::back() {
    QFETCH(QStringList, below);
    QFETCH(QString, landsOn);
    QFETCH(int, depth);
    // Each row runs twice on a fresh stack from open: once through the back item, once through the
    // edge swipe's delegate.
    for (bool swipe : {false, true}) {
        m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, page(1, 1, false));
        open({}, below);
        QpScreenEdgePanGestureRecognizer* gesture = m_nav->interactivePopGestureRecognizer();
        // With screens below it, the list leaves the edge swipe enabled.
        QVERIFY(gesture->isEnabled());
        if (swipe) {
            QCOMPARE(gesture->delegate(), static_cast<QpGestureRecognizerDelegate*>(m_list.data()));
            // Asking the delegate whether to begin returns false, yet the checks below expect the
            // stack already moved to landsOn.
            QVERIFY(!gesture->delegate()->gestureRecognizerShouldBegin(gesture));
        } else {
            m_list->actionNaviItemBack();
        }
        // A second of clock and an event drain pass before the landing screen and the depth are
        // read.
        m_app->advance(1000);
        QCoreApplication::processEvents();
        QCOMPARE(topName(m_nav), landsOn);
        QCOMPARE(m_nav->viewControllers().size(), depth);
        // Afterwards the list is either destroyed, leaving the QPointer null, or no longer the
        // gesture's delegate.
        QVERIFY(!m_list || gesture->delegate() != static_cast<QpGestureRecognizerDelegate*>(m_list.data()));
    }
}

void TestOrderList::orderNoticeWhileShown() {
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, page(1, 2, false));
    // Alone on its stack the list turns the edge swipe off.
    auto* alone = new QpNavigationController(new QpOrderListViewController);
    m_app->env().window()->setRootViewController(alone);
    QCoreApplication::processEvents();
    QVERIFY(!alone->interactivePopGestureRecognizer()->isEnabled());
    // The lone list's first request is awaited here.
    settle(1);

    // clearRequests resets the count, so settle(1) inside open counts the new list's request and
    // the notice's reload is the second.
    m_app->server().clearRequests();
    open();
    // While shown, the list is the single observer of the order notice, and posting it reloads
    // from startIdx 0.
    QCOMPARE(QpNotificationCenter::defaultCenter().observerCount(u"order"_s), 1);
    QpNotificationCenter::defaultCenter().postNotificationName(u"order"_s);
    m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
    QVERIFY(m_app->waitForRequests(2, QpApiOrder::kGetMyOrders.path()));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_app->server().lastRequest(QpApiOrder::kGetMyOrders.path()).bodyObject().value(u"startIdx"_s).toInt(), 0);

    // Covered by another screen, it does not listen.
    m_nav->pushViewController(new QpPlaceholderViewController(u"QpStandProductViewController"_s), false);
    QCoreApplication::processEvents();
    QCOMPARE(QpNotificationCenter::defaultCenter().observerCount(u"order"_s), 0);
}

// Six orders with varied status, type, amount, points and deposit fields are shot as rows, then
// with a swipe, then with the status filter open; QP_VERIFY_SHOWN_TEXTS runs after each shot.
void TestOrderList::overlays() {
    QJsonArray list;
    list.append(order(1, 2, 1, {{u"merchantName"_s, u"绿野鲜果"_s}, {u"orderTitle"_s, u"赣南脐橙 5斤装 等2件商品"_s},
                               {u"discountAmount"_s, 199.8}, {u"postMoney"_s, 8.0}}));
    list.append(order(2, 6, 1, {{u"merchantName"_s, u"禾木咖啡"_s}, {u"orderTitle"_s, u"禾木挂耳咖啡 10包装"_s}}));
    list.append(order(3, 8, 2, {{u"merchantName"_s, u"老城隍庙小吃"_s}, {u"orderTitle"_s, u"老城隍庙小吃（豫园店）闪付"_s},
                               {u"integralGivingStatus"_s, 3}}));
    list.append(order(4, 1, 4, {{u"merchantName"_s, u"数码港"_s}, {u"orderTitle"_s, u"家用空气净化器 X3"_s},
                               {u"bargainStatus"_s, 3}, {u"discountAmount"_s, 1599.0}}));
    list.append(order(5, 7, 6, {{u"merchantName"_s, u"畅联通信"_s}, {u"orderTitle"_s, u"话费充值 100元"_s}}));
    list.append(order(6, 100, 7, {{u"merchantName"_s, u"禾木咖啡"_s}, {u"orderTitle"_s, u"禾木咖啡商户券 200元"_s}}));
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, pageOf(list));
    open();
    QpTestUi::screenshot(m_app->env().window(), u"order_list_rows"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // Choosing completed lets rows swipe, and it is the second list request.
    choose(0, 7);
    settle(2);
    // Sets row 1's swipe actions to state 2 and holds a second of clock before the shot.
    setSwipeActionsState(cell(1), 2);
    m_app->advance(1000);
    QpTestUi::screenshot(m_app->env().window(), u"order_list_swipe"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    m_list->ibDropList()->handleShowDropList(0);
    m_app->advance(1000);
    QCoreApplication::processEvents();
    QpTestUi::screenshot(m_app->env().window(), u"order_list_filter_open"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    m_list->ibDropList()->handleCloseDropList();

    // An empty first page: the empty overlay, whose button shows the product list on the selected stack.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, pageOf({}));
    // The third list request gets an empty page.
    m_list->orders()->reload();
    settle(3);
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(m_list->orderListTable());
    QVERIFY(overlay);
    const QStringList texts = QpTestUi::visibleTexts(overlay);
    QVERIFY2(texts.contains(u"您还没有相关订单"_s), qPrintable(texts.join(u'|')));
    QpTestUi::screenshot(m_app->env().window(), u"order_list_empty"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // The last button whose title contains 随便逛逛吧 is taken, and tapping it pushes the product list
    // onto this stack.
    QpButton* button = nullptr;
    for (QpButton* b : overlay->findChildren<QpButton*>())
        if (b->currentTitle().contains(u"随便逛逛吧"_s)) button = b;
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(topName(m_nav), u"QpProductListViewController"_s);
    // Popping back makes the list ask again; settle(4) waits for that fourth request.
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    settle(4);

    // A failed first page: the failure overlay; a tap reloads.
    m_app->server().clearScripts();
    // A 500 on the fifth request gives the failure overlay instead of the empty one.
    m_app->server().script(QpApiOrder::kGetMyOrders.path(), QpScriptedAnswer{500, "{}"});
    m_list->orders()->reload();
    settle(5);
    overlay = QpBaseListTypeInfo::listTypeView(m_list->orderListTable());
    QVERIFY(overlay);
    QVERIFY(QpTestUi::visibleTexts(overlay).contains(u"网络请求失败"_s));
    QpTestUi::screenshot(m_app->env().window(), u"order_list_failed"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

QTEST_MAIN(TestOrderList)
#include "tst_order_list.moc"
