#include "QpAnimation.h"
#include "QpApiMerchant.h"
#include "QpBaseListTypeInfo.h"
#include "QpBaseViewController.h"
#include "QpButton.h"
#include "QpHud.h"
#include "QpLabel.h"
#include "QpMerchantList.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPagedList.h"
#include "QpProgressHUD.h"
#include "QpRefreshFooter.h"
#include "QpRefreshNormalHeader.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpTypedRequest.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// From a pull (or the header started from code) until the request leaves.
constexpr qint64 kPullToRequest = QpAnimation::kDefaultDurationMs + QpPagedListBase::kDefaultRequestDelayMs;
// From the screen's view loading until its first request leaves.
constexpr qint64 kOpenToRequest = QpPagedListBase::kLoadingDataDelayMs + kPullToRequest;
// How long the API client waits for an answer.
constexpr qint64 kClientTimeoutMs = 60000;

using Merchants = QpPagedList<QpModelRef<QpMerchantModleItem>>;

// The merchant list as a feature screen writes it: a table of names whose rows come from the helper,
// bound to the page path with the screen's request body.
class MerchantScreen : public QpBaseViewController, public QpTableViewDataSource {
public:
    void viewDidLoad() override {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        table = new QpTableView(QpTableView::Style::Plain, this);
        table->setRowHeight(80);   // ten rows reach past the screen's bottom
        table->registerCell(u"row"_s, [] { return new QpTableViewCell(QpTableViewCell::Style::Default, u"row"_s); });
        layout->addWidget(table);
        list = new Merchants(this, table);
        list->bind(QpApiMerchant::kGetMerchantsByCity,
                   [](const QpPageQuery& query) { return query.parameters({{u"keyword"_s, QString()}}); });
        table->setDataSource(this);
        list->loadingData();
    }
    int numberOfRowsInSection(QpTableView*, int) override { return int(list->count()); }
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override {
        QpTableViewCell* cell = tableView->dequeueReusableCell(u"row"_s, indexPath);
        cell->textLabel()->setText(list->at(indexPath.row)->merchant->name.toString());
        return cell;
    }

    QpTableView* table = nullptr;
    Merchants* list = nullptr;
};

// The answer to one page: `count` merchants named <prefix><n>, n counting from `first`.
QJsonObject page(const QString& prefix, int count, bool hasMore, int first = 1) {
    QJsonArray merchants;
    for (int i = first; i < first + count; ++i) {
        const QJsonObject merchant{{u"merchantId"_s, i}, {u"name"_s, QString(prefix + QString::number(i))}};
        merchants.append(QJsonObject{{u"merchantBean"_s, merchant}});
    }
    return {{u"head"_s, QJsonObject{{u"status"_s, 200}}},
            {u"body"_s, QJsonObject{{u"merchants"_s, QJsonObject{{u"list"_s, merchants}, {u"hasMore"_s, hasMore}}}}}};
}

QStringList names(const QString& prefix, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString(prefix + QString::number(i));
    return out;
}

QWidget* overlayOf(MerchantScreen* screen) { return QpBaseListTypeInfo::listTypeView(screen->table); }
}  // namespace

class TestPagedList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void firstPage();
    void laterPage_data();
    void laterPage();
    void staleAnswer_data();
    void staleAnswer();
    void deleteThenLoadMore();
    void emptyOrFailedFirstPage_data();
    void emptyOrFailedFirstPage();
    void screenEmptyPlaceholder();
    void emptyPlaceholderOnItsOwnView();
    void unansweredRequestCountsAsFailed();
    void answerAfterTheScreenWent();

private:
    // Shows the screen in the window (its view loads).
    void show();
    // Shows the screen and lets its first request leave and its answer arrive.
    void open();
    // Lets the clock run `ms`, then waits until the server has `requests` requests and nothing is in flight.
    // `silent`: the server keeps silent on the last request, which ends by the client's time-out.
    void settle(qint64 ms, int requests, bool silent = false);
    void scrollToEnd() { m_screen->table->setContentOffset(m_screen->table->maximumContentOffset()); }
    // Back to the top, then a pull far enough to refresh.
    void pull() {
        m_screen->table->setContentOffset(QPointF(0, 0));
        m_screen->table->simulateDrag(QPointF(0, 200));
    }
    void answer(const QJsonObject& json, int delayMs = 0);
    // Scripts a failed answer: "http" an HTTP error, "transport" a server that stays silent until the
    // client gives up (settle with `silent`).
    void fail(const QString& kind);
    // The rows the screen holds and the names its table shows, in order.
    QStringList rows() const;
    // The table has as many rows as `expected`, and the cells on screen show their first ones.
    void verifyShown(const QStringList& expected);
    QList<int> startIndexes() const;
    void verifyLoadingBalanced();

    std::unique_ptr<QpTestApp> m_app;
    QPointer<MerchantScreen> m_screen;
};

void TestPagedList::init() {
    m_app = std::make_unique<QpTestApp>();
}

void TestPagedList::cleanup() {
    QpHud::hideHudMessage();
    m_app.reset();
}

void TestPagedList::show() {
    m_screen = new MerchantScreen;
    m_app->env().window()->setRootViewController(new QpNavigationController(m_screen));
}

void TestPagedList::open() {
    show();
    settle(kOpenToRequest, 1);
}

void TestPagedList::settle(qint64 ms, int requests, bool silent) {
    m_app->advance(ms);
    QVERIFY(m_app->waitForRequests(requests, QpApiMerchant::kGetMerchantsByCity.path()));
    if (silent) m_app->advance(kClientTimeoutMs);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
}

void TestPagedList::answer(const QJsonObject& json, int delayMs) {
    QpScriptedAnswer a;
    a.body = QJsonDocument(json).toJson(QJsonDocument::Compact);
    a.delayMs = delayMs;
    m_app->server().script(QpApiMerchant::kGetMerchantsByCity.path(), a);
}

void TestPagedList::fail(const QString& kind) {
    QpScriptedAnswer a;
    if (kind == u"transport") a.hold = true;
    else a = QpScriptedAnswer{500, "{}"};
    m_app->server().script(QpApiMerchant::kGetMerchantsByCity.path(), a);
}

QStringList TestPagedList::rows() const {
    QStringList out;
    for (const auto& item : m_screen->list->rows()) out << item->merchant->name.toString();
    return out;
}

void TestPagedList::verifyShown(const QStringList& expected) {
    QpTableView* table = m_screen->table;
    QCOMPARE(table->numberOfRowsInSection(0), int(expected.size()));
    QStringList onScreen;
    const QList<QpIndexPath> visible = table->indexPathsForVisibleRows();
    for (const QpIndexPath& path : visible) onScreen << table->cellForRowAtIndexPath(path)->textLabel()->text();
    QCOMPARE(onScreen.isEmpty(), expected.isEmpty());
    const int first = visible.isEmpty() ? 0 : visible.first().row;
    QCOMPARE(onScreen, expected.mid(first, onScreen.size()));
}

QList<int> TestPagedList::startIndexes() const {
    QList<int> out;
    for (const QpRecordedRequest& r : m_app->server().requests(QpApiMerchant::kGetMerchantsByCity.path())) {
        const QJsonObject body = r.bodyObject();
        // Both page keys go as JSON numbers; the screen's own keys stay beside them.
        [&] {
            QVERIFY(body.value(u"startIdx"_s).isDouble());
            QCOMPARE(body.value(u"pageSize"_s), QJsonValue(10));
            QCOMPARE(body.value(u"keyword"_s), QJsonValue(QString()));
        }();
        out << body.value(u"startIdx"_s).toInt();
    }
    return out;
}

void TestPagedList::verifyLoadingBalanced() {
    QCOMPARE(m_screen->countLoading(), 0u);
    QVERIFY(!QpHud::currentHud() || !QpHud::currentHud()->isVisible());
    QVERIFY(!m_screen->list->isLoading());
}

void TestPagedList::firstPage() {
    answer(page(u"A"_s, 10, true));
    show();

    // 0.1 s after the view loads the header starts; the indicator shows at once, the request half a
    // second later.
    m_app->advance(QpPagedListBase::kLoadingDataDelayMs + QpAnimation::kDefaultDurationMs);
    QVERIFY(m_screen->list->header()->isRefreshing());
    QCOMPARE(m_screen->countLoading(), 1u);
    QVERIFY(QpHud::currentHud() && QpHud::currentHud()->isVisible());
    QpTestUi::screenshot(m_app->env().window(), u"paged_list_loading"_s);
    m_app->advance(QpPagedListBase::kDefaultRequestDelayMs - 1);
    QCOMPARE(m_app->server().requests(QpApiMerchant::kGetMerchantsByCity.path()).size(), 0);
    settle(1, 1);

    QCOMPARE(startIndexes(), QList<int>{0});
    QCOMPARE(rows(), names(u"A"_s, 1, 10));
    verifyShown(names(u"A"_s, 1, 10));
    QVERIFY(!overlayOf(m_screen));
    QCOMPARE(m_screen->list->header()->state(), QpRefreshState::Idle);
    QVERIFY(!m_screen->list->footer()->isHidden());
    QCOMPARE(m_screen->list->footer()->state(), QpRefreshState::Idle);
    QCOMPARE(m_screen->list->nextStartIdx(), 10);
    verifyLoadingBalanced();
    QpTestUi::screenshot(m_app->env().window(), u"paged_list_first_page"_s);
}

// What the second page brings: "page" (rows, hasMore), "empty", "transport" or "http" failure.
void TestPagedList::laterPage_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hasMore");
    QTest::addColumn<QStringList>("expectedRows");
    QTest::addColumn<bool>("pagingEnds");

    const QStringList first = names(u"A"_s, 1, 10);
    QTest::newRow("a full page, more to come") << u"page"_s << 10 << true << first + names(u"A"_s, 11, 20) << false;
    QTest::newRow("the last page") << u"page"_s << 4 << false << first + names(u"A"_s, 11, 14) << true;
    QTest::newRow("an empty page keeps the rows") << u"empty"_s << 0 << false << first << true;
    QTest::newRow("a transport failure keeps the rows") << u"transport"_s << 0 << false << first << true;
    QTest::newRow("an HTTP error keeps the rows") << u"http"_s << 0 << false << first << true;
}

void TestPagedList::laterPage() {
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(bool, hasMore);
    QFETCH(QStringList, expectedRows);
    QFETCH(bool, pagingEnds);

    answer(page(u"A"_s, 10, true));
    if (kind == u"page") answer(page(u"A"_s, count, hasMore, 11));
    else if (kind == u"empty") answer(page(u"A"_s, 0, true));
    else fail(kind);
    answer(page(u"A"_s, 10, true, 21));   // a third page, if one is asked for
    open();

    // Scrolling to the footer asks for the next page.
    scrollToEnd();
    QCOMPARE(m_screen->list->footer()->state(), QpRefreshState::Refreshing);
    settle(QpPagedListBase::kDefaultRequestDelayMs, 2, kind == u"transport");
    QCOMPARE(startIndexes(), (QList<int>{0, 10}));
    QCOMPARE(rows(), expectedRows);
    verifyShown(expectedRows);
    QVERIFY(!overlayOf(m_screen));
    QVERIFY(!m_screen->list->footer()->isHidden());
    QCOMPARE(m_screen->list->footer()->state(), pagingEnds ? QpRefreshState::NoMoreData : QpRefreshState::Idle);
    verifyLoadingBalanced();
    QpTestUi::screenshot(m_app->env().window(), u"paged_list_later_page_"_s + kind);

    // Scrolling to the end again asks for a third page only while paging goes on.
    scrollToEnd();
    m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
    if (pagingEnds) {
        QVERIFY(m_app->waitForIdle());
        QCOMPARE(startIndexes(), (QList<int>{0, 10}));
    } else {
        settle(0, 3);
        QCOMPARE(startIndexes(), (QList<int>{0, 10, 20}));
        QCOMPARE(rows().size(), 30);
    }
    verifyLoadingBalanced();
}

// An older request's answer comes after a newer one's (the fake server holds it back): it is dropped.
void TestPagedList::staleAnswer_data() {
    QTest::addColumn<bool>("laterPageFirst");
    QTest::newRow("a later page outdone by a pull") << true;
    QTest::newRow("a first page outdone by a reload") << false;
}

void TestPagedList::staleAnswer() {
    QFETCH(bool, laterPageFirst);
    constexpr int kHeldBackMs = 1000;   // real time, on the server's side

    if (laterPageFirst) {
        answer(page(u"A"_s, 10, true));
        answer(page(u"A"_s, 10, true, 11), kHeldBackMs);
        answer(page(u"B"_s, 10, true));
        open();
        scrollToEnd();
        m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
        QVERIFY(m_app->waitForRequests(2, QpApiMerchant::kGetMerchantsByCity.path()));
        pull();
        QVERIFY(m_screen->list->header()->isRefreshing());
        m_app->advance(kPullToRequest);
    } else {
        answer(page(u"A"_s, 10, true), kHeldBackMs);
        answer(page(u"B"_s, 10, true));
        show();
        m_app->advance(kOpenToRequest);
        QVERIFY(m_app->waitForRequests(1, QpApiMerchant::kGetMerchantsByCity.path()));
        // The filters changed: the screen reloads while the first page is on its way.
        m_screen->list->reload();
        m_app->advance(QpPagedListBase::kDefaultRequestDelayMs);
    }
    const int sent = laterPageFirst ? 3 : 2;
    QVERIFY(m_app->waitForRequests(sent, QpApiMerchant::kGetMerchantsByCity.path()));
    // The newer answer is applied at once; the older one arrives later and changes nothing.
    QTRY_COMPARE(rows(), names(u"B"_s, 1, 10));
    QCOMPARE(QpNetworking::instance()->pendingRequests(), 1);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    QCOMPARE(rows(), names(u"B"_s, 1, 10));
    verifyShown(names(u"B"_s, 1, 10));
    QCOMPARE(m_app->server().requests(QpApiMerchant::kGetMerchantsByCity.path()).size(), sent);
    QCOMPARE(m_screen->list->header()->state(), QpRefreshState::Idle);
    QCOMPARE(m_screen->list->footer()->state(), QpRefreshState::Idle);
    QCOMPARE(m_screen->list->nextStartIdx(), 10);
    verifyLoadingBalanced();
}

// Rows removed from the list (the server deleted them) are taken off the next startIdx, so the page
// asked for next starts at the first row not yet shown.
void TestPagedList::deleteThenLoadMore() {
    answer(page(u"A"_s, 10, true));
    answer(page(u"A"_s, 10, true, 11));
    answer(page(u"B"_s, 10, true));
    answer(page(u"B"_s, 10, true, 11));
    open();

    m_screen->list->removeRow(2);
    m_screen->list->removeRow(0);
    QStringList expected = names(u"A"_s, 2, 10);
    expected.removeOne(u"A3"_s);
    verifyShown(expected);
    scrollToEnd();
    settle(QpPagedListBase::kDefaultRequestDelayMs, 2);
    QCOMPARE(startIndexes(), (QList<int>{0, 8}));
    verifyShown(expected + names(u"A"_s, 11, 20));

    // A first page starts the count again.
    pull();
    settle(kPullToRequest, 3);
    verifyShown(names(u"B"_s, 1, 10));
    scrollToEnd();
    settle(QpPagedListBase::kDefaultRequestDelayMs, 4);
    QCOMPARE(startIndexes(), (QList<int>{0, 8, 0, 10}));
    verifyLoadingBalanced();
}

// An empty or failed first page: the list is emptied and the overlay laid over it; its tap (or a
// pull, where the overlay has no button) loads the first page again.
void TestPagedList::emptyOrFailedFirstPage_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("afterAPage");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("button");

    const QString failed = u"网络请求失败"_s;
    const QString retry = u"  点击屏幕，重新加载  "_s;
    QTest::newRow("empty") << u"empty"_s << false << u"空空如也，再看看别的吧"_s << QString();
    QTest::newRow("transport failure") << u"transport"_s << false << failed << retry;
    QTest::newRow("HTTP error") << u"http"_s << false << failed << retry;
    QTest::newRow("a pull that fails after a page") << u"transport"_s << true << failed << retry;
    QTest::newRow("a pull that comes back empty after a page") << u"empty"_s << true << u"空空如也，再看看别的吧"_s
                                                               << QString();
}

void TestPagedList::emptyOrFailedFirstPage() {
    QFETCH(QString, kind);
    QFETCH(bool, afterAPage);
    QFETCH(QString, message);
    QFETCH(QString, button);

    if (afterAPage) answer(page(u"A"_s, 10, true));
    if (kind == u"empty") answer(page(u"A"_s, 0, false));
    else fail(kind);
    answer(page(u"C"_s, 3, false));
    const bool silent = kind == u"transport";
    show();
    settle(kOpenToRequest, 1, silent && !afterAPage);
    int requests = 1;
    if (afterAPage) {
        QCOMPARE(rows().size(), 10);
        pull();
        settle(kPullToRequest, ++requests, silent);
    }

    QCOMPARE(rows(), QStringList());
    QCOMPARE(m_screen->table->numberOfRowsInSection(0), 0);
    QVERIFY(m_screen->list->footer()->isHidden());
    QWidget* overlay = overlayOf(m_screen);
    QVERIFY(overlay);
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->geometry(), m_screen->table->rect());
    QCOMPARE(overlay->findChild<QpLabel*>(u"qpListTypeMessage"_s)->text(), message);
    auto* overlayButton = overlay->findChild<QpButton*>(u"qpListTypeButton"_s);
    QCOMPARE(overlayButton->isVisible(), !button.isEmpty());
    if (!button.isEmpty()) QCOMPARE(overlayButton->title(), button);
    verifyLoadingBalanced();
    QpTestUi::screenshot(m_app->env().window(), u"paged_list_first_page_"_s + kind);

    if (button.isEmpty()) {
        pull();
    } else {
        // A tap anywhere on the failure overlay reloads.
        const QPoint point(overlay->width() / 2, overlay->height() - 40);
        QWidget* target = overlay->childAt(point);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(overlay, point));
    }
    settle(kPullToRequest, ++requests);
    QCOMPARE(startIndexes(), QList<int>(requests, 0));
    verifyShown(names(u"C"_s, 1, 3));
    QVERIFY(!overlayOf(m_screen));
    QCOMPARE(m_screen->list->footer()->state(), QpRefreshState::NoMoreData);
    verifyLoadingBalanced();
}

// A screen's own empty placeholder: its texts, and its button running the screen's closure.
void TestPagedList::screenEmptyPlaceholder() {
    answer(page(u"A"_s, 0, false));
    show();
    int browsed = 0;
    m_screen->list->setEmptyPlaceholder(
        {1, u"ic_unorder_gray"_s, u"您还没有相关订单"_s, u"随便逛逛吧"_s, [&browsed] { ++browsed; }});
    settle(kOpenToRequest, 1);
    QWidget* overlay = overlayOf(m_screen);
    QVERIFY(overlay);
    QCOMPARE(overlay->findChild<QpLabel*>(u"qpListTypeMessage"_s)->text(), u"您还没有相关订单"_s);
    auto* button = overlay->findChild<QpButton*>(u"qpListTypeButton"_s);
    QCOMPARE(button->title(), u"  随便逛逛吧  "_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(browsed, 1);
    m_app->advance(kPullToRequest);
    QCOMPARE(m_app->server().requests(QpApiMerchant::kGetMerchantsByCity.path()).size(), 1);
    verifyLoadingBalanced();
}

// The empty state over a view of its own (the list's parent) while the failure overlay stays on the
// list: one shows at a time, and a page with rows removes it.
void TestPagedList::emptyPlaceholderOnItsOwnView() {
    answer(page(u"A"_s, 0, false));
    fail(u"http"_s);
    answer(page(u"A"_s, 0, false));
    answer(page(u"C"_s, 3, false));
    show();
    QWidget* parentView = m_screen;
    m_screen->list->setEmptyPlaceholderView(parentView);
    settle(kOpenToRequest, 1);
    QWidget* empty = QpBaseListTypeInfo::listTypeView(parentView);
    QVERIFY(empty);
    QCOMPARE(empty->parentWidget(), parentView);
    QCOMPARE(empty->geometry(), parentView->rect());
    QCOMPARE(empty->findChild<QpLabel*>(u"qpListTypeMessage"_s)->text(), u"空空如也，再看看别的吧"_s);
    QVERIFY(!overlayOf(m_screen));
    pull();
    settle(kPullToRequest, 2);
    QVERIFY(overlayOf(m_screen));
    QCOMPARE(QpBaseListTypeInfo::listTypeView(parentView), overlayOf(m_screen));   // only the list's overlay
    QCOMPARE(overlayOf(m_screen)->findChild<QpLabel*>(u"qpListTypeMessage"_s)->text(), u"网络请求失败"_s);
    m_screen->list->reload();
    settle(kPullToRequest, 3);
    QVERIFY(QpBaseListTypeInfo::listTypeView(parentView));
    QCOMPARE(QpBaseListTypeInfo::listTypeView(parentView)->parentWidget(), parentView);
    QVERIFY(!overlayOf(m_screen));
    m_screen->list->reload();
    settle(kPullToRequest, 4);
    QVERIFY(!QpBaseListTypeInfo::listTypeView(parentView));
    QVERIFY(!overlayOf(m_screen));
    verifyShown(names(u"C"_s, 1, 3));
    verifyLoadingBalanced();
}

// A request whose completion is never called (the client dropped it) ends like a failed one.
void TestPagedList::unansweredRequestCountsAsFailed() {
    show();
    int sent = 0;
    m_screen->list->setRequest([&sent](const QpPageQuery&, const Merchants::Reply&) { ++sent; });
    m_app->advance(kOpenToRequest);
    m_app->advance(0);
    QCOMPARE(sent, 1);
    QVERIFY(overlayOf(m_screen));
    QCOMPARE(m_screen->list->header()->state(), QpRefreshState::Idle);
    verifyLoadingBalanced();
}

// The screen goes while its page is on its way: the answer changes nothing and the indicator goes.
void TestPagedList::answerAfterTheScreenWent() {
    answer(page(u"A"_s, 10, true), 200);
    show();
    m_app->advance(kOpenToRequest);
    QVERIFY(m_app->waitForRequests(1, QpApiMerchant::kGetMerchantsByCity.path()));
    QVERIFY(QpHud::currentHud() && QpHud::currentHud()->isVisible());
    m_app->env().window()->setRootViewController(nullptr);
    m_app->advance(0);
    QVERIFY(!m_screen);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    QVERIFY(!QpHud::currentHud() || !QpHud::currentHud()->isVisible());
}

QTEST_MAIN(TestPagedList)
#include "tst_paged_list.moc"
