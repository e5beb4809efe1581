// The company-card pages against the fake server: the main page's tabs and counts, the paging of the
// two lists, the rows' looks by card state, the card detail with its merchant grid, the rules page,
// the change histories and their records; and a walk through the development sandbox.
#include "QpAnimation.h"
#include "QpApiWallet.h"
#include "QpBaseListTypeInfo.h"
#include "QpCollectionView.h"
#include "QpCompanyCardCell.h"
#include "QpCompanyCardDetailViewController.h"
#include "QpCompanyCardListViewController.h"
#include "QpCompanyCardRuleViewController.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpModelMapper.h"
#include "QpMainCompanyCardViewController.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpPlaceholderViewController.h"
#include "QpRefreshFooter.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSetting.h"
#include "QpTabView.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpWalletChangeCell.h"
#include "QpWalletChangeDetailViewController.h"
#include "QpWalletChangeHistoryViewController.h"
#include "QpWebView.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// From a list's view loading until its first request leaves: the 0.1 s start, the header's pull
// animation and the 0.5 s before each request.
constexpr qint64 kOpenToRequest =
    QpPagedListBase::kLoadingDataDelayMs + QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs;
// Unlike kOpenToRequest it leaves out the 0.1 s loading delay. The tests wait this long where the
// list view is already open: after a pull, after a tap on the failure overlay and after a reload.
constexpr qint64 kPullToRequest = QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs;

// The fake server keys its queued answers and its recorded requests by these paths. Answers queued
// on one path are used in the order given; paging relies on this when its third answer, cards 41
// to 43, is the one that comes back for the pull.
const QString kListPath = QpApiWallet::kGetCompanyVoucherList.path();
const QString kStatPath = QpApiWallet::kGetCompanyVoucherStat.path();
const QString kHistoryPath = QpApiWallet::kGetWalletItemChangeList.path();

// The second merchant has a name wider than its grid item, as real names often are.
QJsonObject merchant(int i) {
    // Merchant ids run from 1001, so grid item t opens merchant 1001 + t. The logo URL is left
    // empty, so no image load takes part.
    const QString name = i == 1 ? u"老城隍庙小吃"_s : u"商户%1"_s.arg(i + 1);
    return {{u"merchantId"_s, 1001 + i}, {u"name"_s, name}, {u"httpLogoUrl"_s, u""_s}};
}

// Card n is named "福利卡n" with id "CVn". By default it has two merchants and a balance of 100.0,
// which a row shows as "100.00". An empty `pause` leaves the suspension note without text.
QJsonObject card(int n, int status, const QString& pause = QString(), const QString& company = u"上海和信科技有限公司"_s,
                 int merchants = 2, double money = 100.0) {
    // With `merchants` at 0 the merchants array stays empty; this is the "none" case of
    // detailGrid, where the grid is hidden.
    QJsonArray list;
    for (int i = 0; i < merchants; ++i) list.append(merchant(i));
    return {{u"walletItem"_s, QJsonObject{{u"money"_s, money}, {u"startTimeStr"_s, u"2024-01-01"_s},
                                          {u"endTimeStr"_s, u"2024-12-31"_s}, {u"status"_s, status}}},
            {u"companyVoucher"_s, QJsonObject{{u"companyVoucherName"_s, u"福利卡%1"_s.arg(n)},
                                              {u"companyVoucherId"_s, u"CV%1"_s.arg(n)},
                                              {u"userDescribe"_s, u"仅限指定商户使用"_s},
                                              {u"merchantNames"_s, u"商户1、商户2"_s},
                                              {u"pauseDescribe"_s, pause},
                                              {u"companyName"_s, company},
                                              {u"merchants"_s, list}}}};
}

// Cards are numbered from first + 1. For example, cardsPage(3, false, 40) gives 福利卡41 to 福利卡43,
// and every card shares one `status`.
QJsonObject cardsPage(int count, bool hasMore, int first = 0, int status = 1) {
    QJsonArray list;
    for (int i = first; i < first + count; ++i) list.append(card(i + 1, status));
    return {{u"list"_s, list}, {u"hasMore"_s, hasMore}};
}

// One change record with a fixed card name, type, time and description; only the amount and the
// issuer vary.
QJsonObject change(double money, const QJsonValue& issuer = u"上海和信科技有限公司"_s) {
    QJsonObject item{{u"voucherName"_s, u"年度餐饮补贴卡"_s}, {u"voucherId"_s, u"CV1"_s}, {u"typeStr"_s, u"消费"_s},
                     {u"inoutMoney"_s, money}, {u"ctime"_s, u"2024-05-22 12:20:11"_s}, {u"description"_s, u"禾木咖啡消费"_s}};
    // Passing QJsonValue::Undefined leaves the issuerName key out entirely. Null and blank values
    // are inserted as given, so historyDetail can tell "missing" apart from "null" and "blank".
    if (!issuer.isUndefined()) item.insert(u"issuerName"_s, issuer);
    return item;
}

// The same list-and-hasMore shape as cardsPage, but for history records.
QJsonObject changesPage(const QJsonArray& list, bool hasMore) { return {{u"list"_s, list}, {u"hasMore"_s, hasMore}}; }

// Compares the shown image with the named image, so the row and detail checks can verify a stamp
// or background by name.
bool sameImage(const QpImageView* view, const QString& name) { return view->image() == QpImages::named(name); }
}  // namespace

// init and cleanup run around every test function and every data row. Each case therefore starts
// with a new app, an empty answer queue and no recorded requests.
class TestCompanyCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new QpTestApp is built before each case, so server answers queued in one case never reach
    // the next.
    void init();
    // m_nav is cleared before the app goes. The next case's push() then builds a new stack instead
    // of using one from the app just released.
    void cleanup();
    void tabs_data();
    void tabs();
    void menu();
    void paging();
    void failureOverlay();
    void rowLooks();
    void groundBesideCards_data();
    void groundBesideCards();
    void detailStatus_data();
    void detailStatus();
    void detailGrid_data();
    void detailGrid();
    void rules_data();
    void rules();
    void historyAmounts_data();
    void historyAmounts();
    void historyBodies_data();
    void historyBodies();
    void historyDetail_data();
    void historyDetail();
    void historyEmptyOverlay();
    void sandboxWalk();

private:
    // A stack under the wallet page as the window's root.
    void makeStack();
    // Builds the stack on first use and pushes without animation. processEvents lets the screen
    // load before the caller reads its widgets. The same pointer is returned so callers can cast
    // it.
    QpViewController* push(QpViewController* screen);
    // Waits for a cumulative request count on `path`, not a count of new requests. For example,
    // paging calls settle(1, 1, …) and later settle(kPullToRequest, 3, …).
    void settle(qint64 ms, int requests, const QString& path);
    // Drags the list as a finger does: press, move by `dy` in steps, release.
    void drag(QpScrollView* view, int dy);
    // Opens the card detail with a card built from JSON, passing through the model mapper just as
    // a server answer would.
    QpCompanyCardDetailViewController* openDetail(const QJsonObject& cardJson);

    std::unique_ptr<QpTestApp> m_app;
    QpNavigationController* m_nav = nullptr;
};

// Each case gets a new app and with it a new fake server, fake clock and window.
void TestCompanyCards::init() { m_app = std::make_unique<QpTestApp>(); }

void TestCompanyCards::cleanup() {
    m_nav = nullptr;
    m_app.reset();
}

// The placeholder named after the wallet main screen sits at the bottom of the stack. Pushed
// screens therefore have something below them, and popping a screen returns to it.
void TestCompanyCards::makeStack() {
    m_nav = new QpNavigationController(new QpPlaceholderViewController(QpScreens::WalletMain.nameString()));
    m_app->env().window()->setRootViewController(m_nav);
}

// Tests that open screens through QpPushScreen call makeStack themselves, because they never go
// through this method.
QpViewController* TestCompanyCards::push(QpViewController* screen) {
    if (!m_nav) makeStack();
    m_nav->pushViewController(screen, false);
    QCoreApplication::processEvents();
    return screen;
}

// Moves the fake clock by `ms`, which fires the delayed request timers. It then waits until the
// server has recorded `requests` requests in total on `path`.
void TestCompanyCards::settle(qint64 ms, int requests, const QString& path) {
    m_app->advance(ms);
    QVERIFY(m_app->waitForRequests(requests, path));
    // The final advance(0) runs timers that are due right away, so the answers just received reach
    // the views before the checks.
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
}

// Moves from a point that leaves room for the drag. A downward drag (a pull) starts 60 points from
// the top; an upward drag starts 60 points from the bottom.
void TestCompanyCards::drag(QpScrollView* view, int dy) {
    QPoint finger(view->width() / 2, dy > 0 ? 60 : view->height() - 60);
    QTest::mousePress(view, Qt::LeftButton, {}, finger);
    // The drag moves in steps of 10 points. For example, dy = -400 gives 40 moves upward, and a
    // remainder under 10 is dropped.
    const int steps = qAbs(dy) / 10;
    for (int i = 0; i < steps; ++i) {
        finger.ry() += dy > 0 ? 10 : -10;
        QTest::mouseMove(view, finger);
    }
    // The release happens at the last moved point, so the scroll view sees the whole distance
    // before the finger lifts.
    QTest::mouseRelease(view, Qt::LeftButton, {}, finger);
}

// Counts of 3 and 0 title the tabs; after a failed count both read plain and the lists load anyway.
void TestCompanyCards::tabs_data() {
    QTest::addColumn<bool>("countsFail");
    QTest::addColumn<QString>("usable");
    QTest::addColumn<QString>("unable");
    QTest::newRow("counts") << false << u"可用(3)"_s << u"不可用(0)"_s;
    QTest::newRow("no counts") << true << u"可用"_s << u"不可用"_s;
}

void TestCompanyCards::tabs() {
    QFETCH(bool, countsFail);
    QFETCH(QString, usable);
    QFETCH(QString, unable);
    // In the failing case the count request is answered with status 301 and an exception body.
    // Otherwise it returns 3 usable and 0 unusable cards.
    if (countsFail) m_app->server().answerStatus(kStatPath, 301, {}, {{u"exception"_s, u"服务繁忙"_s}});
    else m_app->server().answerStatus(kStatPath, 200, {{u"usableCount"_s, 3}, {u"unableCount"_s, 0}});
    m_app->server().answerStatus(kListPath, 200, cardsPage(3, false));
    auto* main = static_cast<QpMainCompanyCardViewController*>(push(new QpMainCompanyCardViewController));
    // The count request is awaited before the fake clock moves at all. This shows it leaves at
    // once and does not wait for the lists' loading delays.
    QVERIFY(m_app->waitForRequests(1, kStatPath));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    // The count request is sent with an empty JSON body.
    QP_COMPARE_JSON(m_app->server().lastRequest(kStatPath).bodyObject(), QJsonObject());
    // The tab titles come from the counts: with counts they read "可用(3)" and "不可用(0)", and after a
    // failed count they read plainly.
    const QList<QpTabViewItem> pages = main->ibTabView()->contents();
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.at(0).pageTitile, usable);
    QCOMPARE(pages.at(1).pageTitile, unable);
    QVERIFY(main->ibTabView()->fixSelector());
    // Tab 0 holds the usable list and tab 1 the unusable list. sandboxWalk also reads tab 1
    // through QpCompanyCardListViewController.
    QVERIFY(qobject_cast<QpCompanyCardListViewController*>(main->ibTabView()->getControllerWithIndex(0)));
    QVERIFY(qobject_cast<QpCompanyCardInvalidListViewController*>(main->ibTabView()->getControllerWithIndex(1)));

    // Both lists load, each with its own type.
    settle(kOpenToRequest, 2, kListPath);
    // The two lists may send their requests in either order. The types are collected and sorted
    // before comparing: the unusable list asks with type 0 and the usable list with type 1.
    QList<int> types;
    for (const QpRecordedRequest& r : m_app->server().requests(kListPath)) {
        QVERIFY(r.bodyObject().value(u"type"_s).isDouble());
        types << r.bodyObject().value(u"type"_s).toInt();
    }
    std::sort(types.begin(), types.end());
    QCOMPARE(types, (QList<int>{0, 1}));
    // Loading the lists does not ask for the counts again; only the first count request is ever
    // sent.
    QCOMPARE(m_app->server().requests(kStatPath).size(), 1);
    // Neither list leaves the main page's loading indicator running once both answers are in.
    QCOMPARE(main->countLoading(), 0u);
    // Runs out the header animation so the screenshot and shown-text check see the settled page.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    // The screenshot and text check are taken only in the "counts" row, where the titles carry
    // numbers.
    if (!countsFail) QpTestUi::screenshot(m_app->env().window(), u"company_cards_usable"_s);
    if (!countsFail) QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// The bar's menu: 明细 opens the card changes, 说明 the company-card rules.
void TestCompanyCards::menu() {
    // Everything answers empty. The history answer is queued ahead of time for when 明细 opens that
    // screen.
    m_app->server().answerStatus(kStatPath, 200, {{u"usableCount"_s, 0}, {u"unableCount"_s, 0}});
    m_app->server().answerStatus(kListPath, 200, cardsPage(0, false));
    m_app->server().answerStatus(kHistoryPath, 200, changesPage({}, false));
    auto* main = static_cast<QpMainCompanyCardViewController*>(push(new QpMainCompanyCardViewController));
    QVERIFY(m_app->waitForIdle());
    // value_or turns a missing menu into an empty list, so the compare fails instead of
    // dereferencing nothing. The order must be Detail, then Explain.
    QCOMPARE(main->naviMoreItems().value_or(QList<int>()), (QList<int>{QpNaviMoreCode::Detail, QpNaviMoreCode::Explain}));
    main->actionNaviItemMoreItem(QpNaviMoreCode::Detail);
    QVERIFY(QpScreenHasName(m_nav->topViewController(), QpScreens::CompanyCardHistory));
    // The history screen is popped so that Explain is called again from the main page.
    m_nav->popViewController(false);
    main->actionNaviItemMoreItem(QpNaviMoreCode::Explain);
    QVERIFY(QpScreenHasName(m_nav->topViewController(), QpScreens::CompanyCardRule));
    // Opened from this menu, the rules screen gets helpType 1. The rules test maps that value to
    // the company-voucher help address.
    QCOMPARE(m_nav->topViewController()->property("helpType").toInt(), 1);
}

// The delays, the pages by count, the no-more state and a pull that starts over.
void TestCompanyCards::paging() {
    // Three answers are used in order: ten cards with more to come, cards 11 to 20 with no more,
    // then cards 41 to 43. The later name check proves the pull's answer replaced the list.
    m_app->server().answerStatus(kListPath, 200, cardsPage(10, true));
    m_app->server().answerStatus(kListPath, 200, cardsPage(10, false, 10));
    m_app->server().answerStatus(kListPath, 200, cardsPage(3, false, 40));
    auto* list = static_cast<QpCompanyCardListViewController*>(push(new QpCompanyCardListViewController));
    // Nothing for 0.1 s, then the indicator at once and the request 0.5 s after it.
    m_app->advance(QpPagedListBase::kLoadingDataDelayMs - 1);
    QCOMPARE(list->countLoading(), 0u);
    // The last millisecond of the delay plus the animation duration makes the indicator show.
    m_app->advance(1 + QpAnimation::kDefaultDurationMs);
    QCOMPARE(list->countLoading(), 1u);
    // The clock stops 1 ms short of the request delay. waitForIdle makes sure nothing went out
    // early.
    m_app->advance(QpPagedListBase::kDefaultRequestDelayMs - 1);
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_app->server().requests(kListPath).size(), 0);
    // The remaining millisecond sends the first request.
    settle(1, 1, kListPath);
    // The first page asks from index 0 in pages of 10. Type 1 is the usable list.
    QP_COMPARE_JSON(m_app->server().lastRequest(kListPath).bodyObject(),
                    QJsonObject({{u"startIdx"_s, 0}, {u"pageSize"_s, 10}, {u"type"_s, 1}}));
    QCOMPARE(list->tableView()->numberOfRowsInSection(0), 10);
    // The footer shows because the answer's hasMore was true.
    QVERIFY(!list->companyCardArray()->footer()->isHidden());

    // Scrolling to the footer asks for the eleventh card on.
    for (int i = 0; i < 8 && m_app->server().requests(kListPath).size() < 2; ++i) {
        drag(list->tableView(), -400);
        m_app->advance(QpPagedListBase::kDefaultRequestDelayMs + QpAnimation::kDefaultDurationMs);
        QVERIFY(m_app->waitForIdle());
    }
    QVERIFY(m_app->waitForRequests(2, kListPath));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    // The second page starts at index 10, the number of rows already loaded.
    QP_COMPARE_JSON(m_app->server().lastRequest(kListPath).bodyObject(),
                    QJsonObject({{u"startIdx"_s, 10}, {u"pageSize"_s, 10}, {u"type"_s, 1}}));
    QCOMPARE(list->tableView()->numberOfRowsInSection(0), 20);
    // hasMore false on the second page puts the footer into NoMoreData.
    QCOMPARE(list->companyCardArray()->footer()->state(), QpRefreshState::NoMoreData);

    // A pull after two pages starts from 0 and replaces the twenty cards.
    list->tableView()->setContentOffset(QPointF(0, 0));
    drag(list->tableView(), 300);
    // The third request in total is the pull's request.
    settle(kPullToRequest, 3, kListPath);
    QCOMPARE(m_app->server().lastRequest(kListPath).bodyObject().value(u"startIdx"_s), QJsonValue(0));
    // Twenty rows become three. The pull replaces the loaded pages rather than adding to them.
    QCOMPARE(list->tableView()->numberOfRowsInSection(0), 3);
    QCOMPARE(list->companyCardArray()->at(0)->companyVoucher->companyVoucherName.toString(), u"福利卡41"_s);
    QCOMPARE(list->countLoading(), 0u);
}

// A failed first page shows the failure overlay; a tap on it loads the first page again.
void TestCompanyCards::failureOverlay() {
    // The first answer fails with status 301; the second, used after the tap, brings two cards
    // with status 0.
    m_app->server().answerStatus(kListPath, 301, {}, {{u"exception"_s, u"服务繁忙"_s}});
    m_app->server().answerStatus(kListPath, 200, cardsPage(2, false, 0, 0));
    // The unusable list is driven through the base pointer. Its requests carry type 0, as the body
    // check below shows.
    auto* list = static_cast<QpCompanyCardListViewController*>(push(new QpCompanyCardInvalidListViewController));
    settle(kOpenToRequest, 1, kListPath);
    // For the card lists the overlay is found on the table view. The history screen's empty
    // overlay, by contrast, hangs on the controller itself.
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(list->tableView());
    QVERIFY(overlay);
    QVERIFY(QpTestUi::visibleTexts(overlay).contains(u"网络请求失败"_s));
    QpTestUi::screenshot(m_app->env().window(), u"company_cards_failed"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // The tap point is centred and 40 points above the overlay's bottom. childAt finds the deepest
    // widget there, so the click reaches that child in its own coordinates. If no child is found,
    // it falls back to the overlay itself.
    const QPoint point(overlay->width() / 2, overlay->height() - 40);
    QWidget* target = overlay->childAt(point);
    QTest::mouseClick(target ? target : overlay, Qt::LeftButton, {}, target ? target->mapFrom(overlay, point) : point);
    // Two requests in total: the failed one and the one started by the tap. The tap's request
    // starts again from index 0.
    settle(kPullToRequest, 2, kListPath);
    QP_COMPARE_JSON(m_app->server().lastRequest(kListPath).bodyObject(),
                    QJsonObject({{u"startIdx"_s, 0}, {u"pageSize"_s, 10}, {u"type"_s, 0}}));
    // A successful answer removes the failure overlay.
    QVERIFY(!QpBaseListTypeInfo::listTypeView(list->tableView()));
    QCOMPARE(list->tableView()->numberOfRowsInSection(0), 2);
}

// Each row shows the look of its own state, also in a row view that showed another state before.
void TestCompanyCards::rowLooks() {
    // The statuses run -3, -2, 0 (with a reason) and -1, in row order, so cellAt(0) to cellAt(3)
    // hit them in turn.
    QJsonArray cards{card(1, -3), card(2, -2), card(3, 0, u"暂停"_s), card(4, -1)};
    m_app->server().answerStatus(kListPath, 200, {{u"list"_s, cards}, {u"hasMore"_s, false}});
    auto* list = static_cast<QpCompanyCardListViewController*>(push(new QpCompanyCardInvalidListViewController));
    settle(kOpenToRequest, 1, kListPath);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QpTestUi::screenshot(m_app->env().window(), u"company_cards_unusable"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // Returns null if the row is not a QpCompanyCardCell or is not laid out, which the QVERIFY on
    // the first cell catches.
    auto cellAt = [&](int row) { return qobject_cast<QpCompanyCardCell*>(list->tableView()->cellForRowAtIndexPath({0, row})); };
    QpCompanyCardCell* soon = cellAt(0);
    QVERIFY(soon);
    QCOMPARE(soon->nameLable()->text(), u"福利卡1"_s);
    // The balance of 100.0 shows with two decimals.
    QCOMPARE(soon->priceLable()->text(), u"100.00"_s);
    QCOMPARE(soon->timeLale()->text(), u"使用期限：2024-01-01—2024-12-31"_s);
    QCOMPARE(soon->areaLable()->text(), u"使用范围：商户1、商户2"_s);
    QCOMPARE(soon->priceTipLable()->text(), u"[可用余额]"_s);
    // The soon-expiring row (-3) shows the red stamp over the small background.
    QVERIFY(soon->tipImage()->isVisible() && sameImage(soon->tipImage(), u"ic_jjks_red"_s));
    QVERIFY(soon->bgImage()->isVisible() && sameImage(soon->bgImage(), u"qyq_e_small_bg"_s));
    QCOMPARE(soon->priceLable()->textColor(), QpPalette::kBrandRed);
    QCOMPARE(soon->nameLable()->textColor(), QpPalette::kTextDark);
    QCOMPARE(soon->priceTipLable()->textColor(), QpPalette::kTextDark);

    QpCompanyCardCell* expired = cellAt(1);
    // The expired row (-2) shows the expired balance label with the grey expired stamp.
    QCOMPARE(expired->priceTipLable()->text(), u"[过期余额]"_s);
    QVERIFY(sameImage(expired->tipImage(), u"ic_guoqi_gray"_s));
    // The suspended row (0) shows the suspended balance label with the grey suspended stamp.
    QCOMPARE(cellAt(2)->priceTipLable()->text(), u"[停用余额]"_s);
    QVERIFY(sameImage(cellAt(2)->tipImage(), u"ic_tingyong_gray"_s));
    // The row with status -1 shows no stamp at all.
    QVERIFY(!cellAt(3)->tipImage()->isVisible());

    // The row view of the -3 card shows a -2 card next: none of the -3 look stays.
    QpModelRef<QpModelCompanyVoucherItem> reused = list->companyCardArray()->at(1);
    soon->configCell(*reused);
    QCOMPARE(soon->priceTipLable()->text(), u"[过期余额]"_s);
    QVERIFY(sameImage(soon->tipImage(), u"ic_guoqi_gray"_s));
    // The small background shown for -3 must be hidden again once the same cell shows a -2 card.
    QVERIFY(!soon->bgImage()->isVisible());
    QCOMPARE(soon->priceLable()->textColor(), expired->priceLable()->textColor());
    QCOMPARE(soon->nameLable()->textColor(), expired->nameLable()->textColor());
    QCOMPARE(soon->priceTipLable()->textColor(), expired->priceTipLable()->textColor());

    // A row opens the card's detail with that card.
    list->tableView()->tapRowAtIndexPath({0, 2});
    QCoreApplication::processEvents();
    auto* detail = qobject_cast<QpCompanyCardDetailViewController*>(m_nav->topViewController());
    QVERIFY(detail);
    QCOMPARE(detail->voucherItem()->companyVoucher->companyVoucherName.toString(), u"福利卡3"_s);
}

// Beside and between the cards lies only the grey ground: no row line shows in the margin of a card.
void TestCompanyCards::groundBesideCards_data() {
    QTest::addColumn<bool>("usable");
    QTest::newRow("usable") << true;
    QTest::newRow("unusable") << false;
}

void TestCompanyCards::groundBesideCards() {
    QFETCH(bool, usable);
    // Three cards, with status 1 or -2 to match the list type. Only rows 0 and 1 are scanned, so
    // each scanned row has another card below it.
    m_app->server().answerStatus(kListPath, 200, cardsPage(3, false, 0, usable ? 1 : -2));
    auto* list = static_cast<QpCompanyCardListViewController*>(
        push(usable ? new QpCompanyCardListViewController : new QpCompanyCardInvalidListViewController));
    settle(kOpenToRequest, 1, kListPath);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    for (int row = 0; row < 2; ++row) {
        QpTableViewCell* cell = list->tableView()->cellForRowAtIndexPath({0, row});
        QVERIFY(cell);
        // grab() renders the cell into a pixmap. Its device pixel ratio turns logical points into
        // pixels.
        const QImage shown = cell->grab().toImage();
        const qreal scale = shown.devicePixelRatio();
        // The strip right of the card, from the cell's top to its last line.
        const int x = int((cell->width() - QpPalette::kHudMargin / 2) * scale);
        // Every pixel row of the cell is checked, so a separator at the bottom would fail as well.
        for (int y = 0; y < shown.height(); ++y)
            QVERIFY2(shown.pixelColor(x, y) == QpPalette::kPageGrey, qPrintable(u"row %1, y %2"_s.arg(row).arg(y)));
    }
}

// The card is passed as the "voucherItem" screen input before the push, so the screen has it when
// it loads. advance(0) then runs its zero-delay timers.
QpCompanyCardDetailViewController* TestCompanyCards::openDetail(const QJsonObject& cardJson) {
    auto* detail = new QpCompanyCardDetailViewController;
    QpModelRef<QpModelCompanyVoucherItem> item = QpModelMapper::fromJson<QpModelCompanyVoucherItem>(cardJson);
    QpSetScreenInputs(detail, {{u"voucherItem"_s, QVariant::fromValue(item)}});
    push(detail);
    m_app->advance(0);
    return detail;
}

void TestCompanyCards::detailStatus_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("pause");
    QTest::addColumn<QString>("tip");      // the text beside the balance
    QTest::addColumn<QString>("mark");     // the stamp; empty: none shown
    QTest::addColumn<bool>("grey");        // grey ground and texts
    QTest::addColumn<QString>("note");     // the suspension note; empty: collapsed
    // A usable card shows no stamp and no grey, and its suspension note stays collapsed.
    QTest::newRow("usable") << 1 << u""_s << u"[可用余额]"_s << u""_s << false << u""_s;
    QTest::newRow("soon expiring") << -3 << u""_s << u"[可用余额]"_s << u"ic_jjks_red"_s << false << u""_s;
    QTest::newRow("expired") << -2 << u""_s << u"[过期余额]"_s << u"ic_guoqi_gray"_s << true << u""_s;
    QTest::newRow("suspended with a reason") << 0 << u"公司福利政策调整"_s << u"[停用余额]"_s << u"ic_tingyong_gray"_s << true
                                             << u"停用说明：公司福利政策调整"_s;
    // A reason of only spaces and a newline counts as blank, so the note stays collapsed even
    // though the card is suspended.
    QTest::newRow("suspended with a blank reason") << 0 << u" \n "_s << u"[停用余额]"_s << u"ic_tingyong_gray"_s << true << u""_s;
    // Status -1 shows no balance label, stamp or grey, and the reason is not shown outside status
    // 0.
    QTest::newRow("status -1") << -1 << u"原因"_s << u""_s << u""_s << false << u""_s;
}

void TestCompanyCards::detailStatus() {
    QFETCH(int, status);
    QFETCH(QString, pause);
    QFETCH(QString, tip);
    QFETCH(QString, mark);
    QFETCH(bool, grey);
    QFETCH(QString, note);
    // The balance 131072.01 checks that a large amount keeps its cent when shown with two
    // decimals.
    QpCompanyCardDetailViewController* detail = openDetail(card(7, status, pause, u"上海和信科技有限公司"_s, 2, 131072.01));
    QCOMPARE(detail->nameLable()->text(), u"福利卡7"_s);
    QCOMPARE(detail->priceLable()->text(), u"131072.01"_s);
    QCOMPARE(detail->voucherNoLale()->text(), u"CV7"_s);
    QCOMPARE(detail->companyLale()->text(), u"上海和信科技有限公司"_s);
    QCOMPARE(detail->timeLale()->text(), u"2024-01-01—2024-12-31"_s);
    QCOMPARE(detail->desLale()->text(), u"仅限指定商户使用"_s);
    QCOMPARE(detail->priceTipLable()->text(), tip);
    // isVisibleTo(detail) is used so the check depends on the detail's own layout, not on whether
    // the window is on screen.
    QCOMPARE(detail->tipImage()->isVisibleTo(detail), !mark.isEmpty());
    if (!mark.isEmpty()) QVERIFY(sameImage(detail->tipImage(), mark));
    QCOMPARE(detail->bgImage()->isVisibleTo(detail), grey);
    if (grey) QVERIFY(sameImage(detail->bgImage(), u"qyq_i_big_bg"_s));
    // Each of the four labels is exactly kTextGrey when the card is grey, and some other colour
    // when it is not.
    for (QpLabel* label : {detail->nameLable(), detail->priceLable(), detail->priceTipLable(), detail->voucherNoLale()})
        QCOMPARE(label->textColor() == QpPalette::kTextGrey, grey);
    QCOMPARE(detail->invalidDesLable()->isVisibleTo(detail), !note.isEmpty());
    if (!note.isEmpty()) QCOMPARE(detail->invalidDesLable()->text(), note);
    // The company row shows here because the company name is not blank.
    QCOMPARE(detail->companyNameView()->isVisibleTo(detail), true);
    // Screenshots are taken only for the usable card, the expired card and the suspended card with
    // a note.
    if (status == -2 || (status == 0 && !note.isEmpty()) || status == 1)
        QpTestUi::screenshot(m_app->env().window(), u"company_card_detail_%1"_s.arg(status == 1 ? u"usable"_s
                                                                                 : status == 0 ? u"suspended"_s
                                                                                              : u"expired"_s));
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// The grid: four merchants a line, five on a 736-point phone; hidden without merchants. A blank
// company collapses its row.
void TestCompanyCards::detailGrid_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("merchants");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("height");
    QTest::newRow("9 on 667") << QSize(375, 667) << 9 << 3 << 350;
    QTest::newRow("9 on 736") << QSize(414, 736) << 9 << 2 << 250;
    QTest::newRow("4 on 667") << QSize(375, 667) << 4 << 1 << 150;
    QTest::newRow("4 on 736") << QSize(414, 736) << 4 << 1 << 150;
    QTest::newRow("2 on 667") << QSize(375, 667) << 2 << 1 << 150;
    QTest::newRow("none") << QSize(375, 667) << 0 << 0 << 0;
}

void TestCompanyCards::detailGrid() {
    QFETCH(QSize, screen);
    QFETCH(int, merchants);
    QFETCH(int, lines);
    QFETCH(int, height);
    // The screen size is set before the detail opens, so the grid lays out for that width.
    QpWindow::setScreenSize(screen);
    // A company name of three spaces is blank, so its row must be collapsed.
    QpCompanyCardDetailViewController* detail = openDetail(card(1, 1, QString(), u"   "_s, merchants));
    QVERIFY(!detail->companyNameView()->isVisibleTo(detail));
    // gridLines is called with the merchant count alone, but the data rows give different answers
    // per screen size. With 9 merchants it gives 3 lines on 667 (four per line) and 2 lines on 736
    // (five per line).
    QCOMPARE(QpCompanyCardDetailViewController::gridLines(merchants), lines);
    QpCollectionView* grid = detail->collectionView();
    QCOMPARE(grid->isVisibleTo(detail), merchants > 0);
    if (merchants == 0) return;
    // The expected heights are 50 points plus 100 per line: 150, 250 and 350 for 1, 2 and 3 lines.
    QCOMPARE(grid->height(), height);
    QCOMPARE(grid->numberOfItemsInSection(0), merchants);
    auto* header = grid->supplementaryViewForSection(QpCollectionView::Kind::Header, 0);
    QVERIFY(header);
    // The header's range label carries the merchant count, for example "使用范围（9个商户）".
    QCOMPARE(header->findChild<QpLabel*>(u"userRangeLable"_s)->text(), u"使用范围（%1个商户）"_s.arg(merchants));
    // Screenshots are taken only on the 667 screen with 9 merchants and with 2, the latter
    // including the wide second name.
    if ((merchants == 9 || merchants == 2) && screen.height() == 667) {
        // The detail page is scrolled so that the grid lies on screen before the screenshot.
        detail->page()->ensureVisible(grid);
        QpTestUi::screenshot(m_app->env().window(), u"company_card_detail_merchants_%1"_s.arg(merchants));
        QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    }
    // A merchant opens its page.
    const int tapped = qMin(2, merchants - 1);
    grid->tapItemAtIndexPath({0, tapped});
    QCoreApplication::processEvents();
    QVERIFY(QpScreenHasName(m_nav->topViewController(), QpScreens::MerchantDetail));
    QCOMPARE(m_nav->topViewController()->property("merchantId").toLongLong(), 1001 + tapped);
}

void TestCompanyCards::rules_data() {
    QTest::addColumn<QVariant>("helpType");   // invalid: not set
    QTest::addColumn<QString>("address");
    // With no helpType set, or with 0, the merchant-voucher help address is loaded.
    QTest::newRow("not set") << QVariant() << QpSetting::urlHelpMerchantVoucher();
    QTest::newRow("0") << QVariant(0) << QpSetting::urlHelpMerchantVoucher();
    // Only helpType 1 loads the company-voucher help address.
    QTest::newRow("1") << QVariant(1) << QpSetting::urlHelpCompanyVoucher();
    // helpType 2 leaves the web view without a URL.
    QTest::newRow("2") << QVariant(2) << QString();
}

void TestCompanyCards::rules() {
    QFETCH(QVariant, helpType);
    QFETCH(QString, address);
    QVariantMap inputs;
    // The "not set" row leaves the key out entirely rather than inserting an invalid variant.
    if (helpType.isValid()) inputs.insert(u"helpType"_s, helpType);
    makeStack();
    // Opens the screen through its registry id with these inputs and no animation.
    QpViewController* screen = QpPushScreen(m_nav, QpScreens::CompanyCardRule, inputs, false);
    auto* rules = qobject_cast<QpCompanyCardRuleViewController*>(screen);
    QVERIFY(rules);
    QCoreApplication::processEvents();
    // Detection of links and numbers in the page is switched off (0) for every helpType.
    QCOMPARE(rules->ibWebView()->dataDetectorTypes(), 0);
    if (address.isEmpty()) QVERIFY(rules->ibWebView()->url().isEmpty());
    else QCOMPARE(rules->ibWebView()->url(), QUrl(address));
    // The bar title is the same whatever the helpType.
    QCOMPARE(m_nav->navigationBar()->titleText(), u"使用说明"_s);
    if (helpType == QVariant(1)) QpTestUi::screenshot(m_app->env().window(), u"company_card_rules"_s);
    if (helpType == QVariant(1)) QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

void TestCompanyCards::historyAmounts_data() {
    QTest::addColumn<double>("money");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("detail");
    // A row puts "+" before positive amounts and shows zero with no sign. The detail page never
    // adds "+", as in "12.50".
    QTest::newRow("in") << 12.5 << u"+12.50"_s << u"12.50"_s;
    QTest::newRow("out") << -3.0 << u"-3.00"_s << u"-3.00"_s;
    QTest::newRow("zero") << 0.0 << u"0.00"_s << u"0.00"_s;
    QTest::newRow("a cent") << 0.01 << u"+0.01"_s << u"0.01"_s;
    QTest::newRow("large") << 131072.01 << u"+131072.01"_s << u"131072.01"_s;
}

void TestCompanyCards::historyAmounts() {
    QFETCH(double, money);
    QFETCH(QString, row);
    QFETCH(QString, detail);
    m_app->server().answerStatus(kHistoryPath, 200, changesPage({change(money)}, false));
    // The history screen is read through its base type, QpWalletChangeHistoryViewController.
    auto* history = static_cast<QpWalletChangeHistoryViewController*>(push(new QpoCompanyCardHistoryViewController));
    settle(kOpenToRequest, 1, kHistoryPath);
    auto* cell = qobject_cast<QpWalletChangeCell*>(history->tableView()->cellForRowAtIndexPath({0, 0}));
    QVERIFY(cell);
    QCOMPARE(cell->moneyLable()->text(), row);
    QCOMPARE(cell->nameLable()->text(), u"年度餐饮补贴卡"_s);
    QCOMPARE(cell->timeLable()->text(), u"2024-05-22 12:20:11"_s);
    QCOMPARE(cell->desLable()->text(), u"消费"_s);
    // Tapping the record opens the company-card record page, which shows the amount without a "+".
    history->tableView()->tapRowAtIndexPath({0, 0});
    QCoreApplication::processEvents();
    auto* page = qobject_cast<QpCompanyCardHistoryDetailViewController*>(m_nav->topViewController());
    QVERIFY(page);
    QCOMPARE(page->moneyLable()->text(), detail);
}

// What each history asks for: the company cards by payment type 5, the merchant vouchers by 6 and
// the merchant's id as text ("0" for all).
void TestCompanyCards::historyBodies_data() {
    QTest::addColumn<QString>("merchantId");   // empty: the company-card history
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("company cards") << QString() << QJsonObject{{u"startIdx"_s, 0}, {u"pageSize"_s, 10}, {u"paymentType"_s, 5}};
    QTest::newRow("all merchants") << u"0"_s
                                   << QJsonObject{{u"startIdx"_s, 0}, {u"pageSize"_s, 10}, {u"paymentType"_s, 6}, {u"merchantId"_s, u"0"_s}};
    QTest::newRow("one merchant") << u"1007"_s
                                  << QJsonObject{{u"startIdx"_s, 0}, {u"pageSize"_s, 10}, {u"paymentType"_s, 6}, {u"merchantId"_s, u"1007"_s}};
}

void TestCompanyCards::historyBodies() {
    QFETCH(QString, merchantId);
    QFETCH(QJsonObject, body);
    // A single record is enough, since only the request body and the bar title are checked.
    m_app->server().answerStatus(kHistoryPath, 200, changesPage({change(5)}, false));
    makeStack();
    // An empty merchantId picks the company-card history; any other value picks the
    // merchant-voucher history.
    const QpScreenId screen = merchantId.isEmpty() ? QpScreens::CompanyCardHistory : QpScreens::MerchantVoucherHistory;
    QVariantMap inputs;
    // merchantId is passed only to the merchant screen, as text; "0" asks for all merchants.
    if (!merchantId.isEmpty()) inputs.insert(u"merchantId"_s, merchantId);
    QVERIFY(QpPushScreen(m_nav, screen, inputs, false));
    settle(kOpenToRequest, 1, kHistoryPath);
    QP_COMPARE_JSON(m_app->server().lastRequest(kHistoryPath).bodyObject(), body);
    // The bar title follows the screen chosen.
    QCOMPARE(m_nav->navigationBar()->titleText(), merchantId.isEmpty() ? u"企业券历史"_s : u"商户券历史"_s);
    // Only the one-merchant case runs out the header animation and takes a screenshot.
    if (merchantId == u"1007") {
        m_app->advance(QpAnimation::kDefaultDurationMs);
        QpTestUi::screenshot(m_app->env().window(), u"merchant_voucher_history"_s);
        QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    }
}

// A record's page: the issuer row left out when the issuer is missing or blank.
void TestCompanyCards::historyDetail_data() {
    QTest::addColumn<QJsonValue>("issuer");
    QTest::addColumn<bool>("shown");
    QTest::newRow("issuer") << QJsonValue(u"禾木咖啡"_s) << true;
    // With the key missing, change() leaves issuerName out of the record.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    QTest::newRow("blank") << QJsonValue(u" \n"_s) << false;
}

void TestCompanyCards::historyDetail() {
    QFETCH(QJsonValue, issuer);
    QFETCH(bool, shown);
    makeStack();
    // The record is built with amount -3 and passed as the "item" input of the merchant-voucher
    // record screen.
    QpModelRef<QpWalletChangeItem> item = QpModelMapper::fromJson<QpWalletChangeItem>(change(-3, issuer));
    auto* page = qobject_cast<QpWalletChangeDetailViewController*>(
        QpPushScreen(m_nav, QpScreens::MerchantVoucherHistoryDetail, {{u"item"_s, QVariant::fromValue(item)}}, false));
    QVERIFY(page);
    QCoreApplication::processEvents();
    // The record page shows -3 as "-3.00" with two decimals.
    QCOMPARE(page->moneyLable()->text(), u"-3.00"_s);
    QCOMPARE(page->companyLable()->text(), u"年度餐饮补贴卡"_s);
    QCOMPARE(page->typeLable()->text(), u"消费"_s);
    QCOMPARE(page->timeLable()->text(), u"2024-05-22 12:20:11"_s);
    QCOMPARE(page->markLable()->text(), u"禾木咖啡消费"_s);
    // The issuer row shows only for a non-blank issuer. A missing, null or whitespace-only issuer
    // hides it.
    QCOMPARE(page->companyView()->isVisibleTo(page), shown);
    if (shown) QCOMPARE(page->publishCompany()->text(), u"禾木咖啡"_s);
    // The bar title is that of the merchant-voucher record, whatever the issuer.
    QCOMPARE(m_nav->navigationBar()->titleText(), u"商户券明细"_s);
    if (shown) QpTestUi::screenshot(m_app->env().window(), u"merchant_voucher_record"_s);
    if (shown) QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// An empty history lays its notice over the whole screen; a pull that brings records removes it.
void TestCompanyCards::historyEmptyOverlay() {
    // The first answer is empty; the second brings two records for the reload.
    m_app->server().answerStatus(kHistoryPath, 200, changesPage({}, false));
    m_app->server().answerStatus(kHistoryPath, 200, changesPage({change(1), change(-2)}, false));
    auto* history = static_cast<QpWalletChangeHistoryViewController*>(push(new QpoCompanyCardHistoryViewController));
    settle(kOpenToRequest, 1, kHistoryPath);
    // The empty overlay hangs on the controller, not on its table, so it covers the whole screen.
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(history);
    QVERIFY(overlay);
    QCOMPARE(overlay->parentWidget(), static_cast<QWidget*>(history));
    QVERIFY(QpTestUi::visibleTexts(overlay).contains(u"暂无企业券历史记录"_s));
    QpTestUi::screenshot(m_app->env().window(), u"company_card_history_empty"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // The reload is awaited with kPullToRequest and a total of two history requests.
    history->historyArray()->reload();
    settle(kPullToRequest, 2, kHistoryPath);
    // The second answer's records remove the overlay, and both appear as rows.
    QVERIFY(!QpBaseListTypeInfo::listTypeView(history));
    QCOMPARE(history->tableView()->numberOfRowsInSection(0), 2);
}

// As `bash scripts/run` shows it: both card tabs with their counts and a second page, a suspended
// card's detail and a merchant of a card's grid, the rules, and the card changes.
void TestCompanyCards::sandboxWalk() {
    // If the sandbox fails to start, `why` holds the reason, which becomes the failure message.
    QpTestSandbox sandbox;
    QString why;
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    // The app must get a non-empty answer when it connects to the sandbox before any screen opens.
    QVERIFY(!sandbox.connectApplication().isEmpty());
    makeStack();
    auto* main = qobject_cast<QpMainCompanyCardViewController*>(QpPushScreen(m_nav, QpScreens::MainCompanyCard, {}, false));
    QVERIFY(main);
    // The sandbox answers on real time, not on the fake clock, so QTRY polls until the tabs exist.
    QTRY_COMPARE(main->ibTabView()->contents().size(), 2);
    // The sandbox holds 12 usable and 5 unusable cards.
    QCOMPARE(main->ibTabView()->contents().at(0).pageTitile, u"可用(12)"_s);
    QCOMPARE(main->ibTabView()->contents().at(1).pageTitile, u"不可用(5)"_s);
    auto* usable = qobject_cast<QpCompanyCardListViewController*>(main->ibTabView()->getControllerWithIndex(0));
    auto* unable = qobject_cast<QpCompanyCardListViewController*>(main->ibTabView()->getControllerWithIndex(1));
    // Moves past the open delay so both lists send their first requests: the usable list shows its
    // first ten cards, and the unusable list shows all five.
    m_app->advance(kOpenToRequest);
    QTRY_COMPARE(usable->companyCardArray()->count(), 10);
    QTRY_COMPARE(unable->companyCardArray()->count(), 5);
    QVERIFY(m_app->waitForIdle());
    // Starting the footer directly asks for the next page after only the request delay. The two
    // remaining cards bring the total to 12, and the footer moves to NoMoreData.
    usable->companyCardArray()->footer()->beginRefreshing();
    m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
    QTRY_COMPARE(usable->companyCardArray()->count(), 12);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    QCOMPARE(usable->companyCardArray()->footer()->state(), QpRefreshState::NoMoreData);

    // The suspended card with its reason.
    int row = 0;
    while (row < unable->companyCardArray()->count() && unable->companyCardArray()->at(row)->walletItem->status.toInt() != 0) ++row;
    QVERIFY(row < unable->companyCardArray()->count());
    unable->tableView()->tapRowAtIndexPath({0, row});
    QCoreApplication::processEvents();
    auto* detail = qobject_cast<QpCompanyCardDetailViewController*>(m_nav->topViewController());
    QVERIFY(detail);
    QCOMPARE(detail->priceTipLable()->text(), u"[停用余额]"_s);
    // The detail of a suspended card shows its note with the "停用说明：" prefix.
    QVERIFY(detail->invalidDesLable()->text().startsWith(u"停用说明："_s));
    m_nav->popViewController(false);

    // The card with nine merchants and one of them.
    row = 0;
    while (row < usable->companyCardArray()->count() && usable->companyCardArray()->at(row)->companyVoucher->merchants.size() != 9) ++row;
    QVERIFY(row < usable->companyCardArray()->count());
    usable->tableView()->tapRowAtIndexPath({0, row});
    QCoreApplication::processEvents();
    detail = qobject_cast<QpCompanyCardDetailViewController*>(m_nav->topViewController());
    QVERIFY(detail);
    // Taps the first merchant of that card's grid.
    detail->collectionView()->tapItemAtIndexPath({0, 0});
    QCoreApplication::processEvents();
    QVERIFY(QpScreenHasName(m_nav->topViewController(), QpScreens::MerchantDetail));
    // The merchant page's own loading is allowed to finish before the stack is unwound.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QVERIFY(m_app->waitForIdle());
    // Unwinds to the main page, so the menu calls below act on it.
    m_nav->popToViewController(main, false);

    main->actionNaviItemMoreItem(QpNaviMoreCode::Explain);
    auto* rules = qobject_cast<QpCompanyCardRuleViewController*>(m_nav->topViewController());
    QVERIFY(rules);
    // Explain from the main page loads the company-voucher help address.
    QCOMPARE(rules->ibWebView()->url().toString(), QpSetting::urlHelpCompanyVoucher());
    m_nav->popViewController(false);

    main->actionNaviItemMoreItem(QpNaviMoreCode::Detail);
    auto* history = qobject_cast<QpWalletChangeHistoryViewController*>(m_nav->topViewController());
    QVERIFY(history);
    // The history's first request waits for the same open delay as the lists, and its first page
    // holds ten records.
    m_app->advance(kOpenToRequest);
    QTRY_COMPARE(history->historyArray()->count(), 10);
    QVERIFY(m_app->waitForIdle());
}

// The test class is declared in this .cpp with Q_OBJECT, so its moc output must be included here.
QTEST_MAIN(TestCompanyCards)
#include "tst_company_cards.moc"
