// The wallet, the points page, the points history and a record, and the transfer's completion page,
// driven against the fake server.
#include "QpApiWallet.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpJsonAssert.h"
#include "QpTestUi.h"
#include "QpWalletMainViewController.h"
#include "QpWalletPages.h"
#include "QpWalletTesting.h"
#include "QpWalletTransferCompleteViewController.h"
#include "QpWalletWelfareDetailViewController.h"
#include "QpWalletWelfareListViewController.h"
#include "QpWalletWelfareViewController.h"
#include <QJsonArray>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;
using namespace QpWalletTesting;

class TestWalletPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test function gets a fresh QpTestApp, so scripted answers and navigation stacks never
    // carry over between tests. m_nav points into that app and is valid only until cleanup resets
    // it.
    void init() { m_app = std::make_unique<QpTestApp>(); }
    void cleanup() { m_app.reset(); }

    void walletRowsBeforeAndAfterTheAnswer();
    void rowTaps_data();
    void rowTaps();
    void walletAskedAgainOnComingBack();
    void recordAmount_data();
    void recordAmount();
    void historyRequestAndRows();
    void emptyHistory();
    void recordDetail();
    void completionClose_data();
    void completionClose();

private:
    // Scripts the wallet answer, builds the default stack and pushes the wallet page. It also sets
    // m_nav as a side effect, which the callers rely on later.
    QpWalletMainViewController* openWallet(const QJsonObject& wallet);
    std::unique_ptr<QpTestApp> m_app;
    QpNavigationController* m_nav = nullptr;
};

QpWalletMainViewController* TestWalletPages::openWallet(const QJsonObject& wallet) {
    // The answer is scripted before the push so that the request the page sends when it appears
    // finds it.
    m_app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, wallet);
    m_nav = stackOf(*m_app);
    return push<QpWalletMainViewController>(m_nav, QpScreens::WalletMain);
}

void TestWalletPages::walletRowsBeforeAndAfterTheAnswer() {
    // total, integral and companyVoucher are set; merchantVoucher is left out on purpose to
    // exercise the missing-key case.
    QpWalletMainViewController* wallet =
        openWallet({{u"total"_s, 131072.01}, {u"integral"_s, 856.3}, {u"companyVoucher"_s, 300}});
    QVERIFY(wallet);
    // Before the answer every amount reads 0.00.
    for (const QString& title : {u"积分"_s, u"企业卡券"_s, u"商户卡券"_s})
        QCOMPARE(detailOf(wallet->ibTableView(), title), u"0.00"_s);
    // The count passed to settle rises with each expected request to the same path: 1 here, then 2
    // and 3 in walletAskedAgainOnComingBack.
    settle(*m_app, 1, QpApiWallet::kGetWallet.path());
    // The wallet request carries an empty JSON body.
    QCOMPARE(m_app->server().lastRequest(QpApiWallet::kGetWallet.path()).bodyObject(), QJsonObject());
    // Every amount is shown with two decimals: 856.3 becomes 856.30 and 300 becomes 300.00.
    QCOMPARE(wallet->ibWelfearLabel()->text(), u"131072.01"_s);
    QCOMPARE(detailOf(wallet->ibTableView(), u"积分"_s), u"856.30"_s);
    QCOMPARE(detailOf(wallet->ibTableView(), u"企业卡券"_s), u"300.00"_s);
    // No merchantVoucher in the answer.
    QCOMPARE(detailOf(wallet->ibTableView(), u"商户卡券"_s), u"0.00"_s);
    QpTestUi::screenshot(wallet, u"wallet_main"_s);
    QP_VERIFY_SHOWN_TEXTS(wallet);
}

void TestWalletPages::rowTaps_data() {
    // Each row pairs a table title with the storyboard and screen class expected on top after the
    // tap. The points and transfer rows share one storyboard.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("storyboard");
    QTest::addColumn<QString>("screen");
    QTest::newRow("points") << u"积分"_s << u"wallet"_s << u"QpWalletWelfareViewController"_s;
    QTest::newRow("company cards") << u"企业卡券"_s << u"CompanyCardStoryboard"_s << u"QpMainCompanyCardViewController"_s;
    QTest::newRow("merchant vouchers") << u"商户卡券"_s << u"MerchantVoucherStoryboard"_s
                                       << u"QpMerchantVoucherListViewController"_s;
    QTest::newRow("recharge") << u"转充"_s << u"Recharge"_s << u"QpRechargeMainViewController"_s;
    QTest::newRow("transfer") << u"积分转送"_s << u"wallet"_s << u"QpWalletTransferVerifyViewController"_s;
}

void TestWalletPages::rowTaps() {
    QFETCH(QString, title);
    QFETCH(QString, storyboard);
    QFETCH(QString, screen);
    QpWalletMainViewController* wallet = openWallet({{u"total"_s, 10}});
    settle(*m_app, 1, QpApiWallet::kGetWallet.path());
    // A title that is not in the table shows up as a negative section, so the test fails here
    // instead of selecting a bogus row.
    const QpIndexPath path = pathOf(wallet->ibTableView(), title);
    QVERIFY(path.section >= 0);
    // The layout's selection handler is called directly rather than clicking a cell. processEvents
    // then lets the push complete before the top page is read.
    QpTableLayout::of(wallet->ibTableView())->didSelectRowAtIndexPath(wallet->ibTableView(), path);
    QCoreApplication::processEvents();
    QpViewController* top = m_nav->topViewController();
    QVERIFY(top != wallet);
    QVERIFY(QpScreenHasName(top, QpScreenId{storyboard, screen}));
    // Besides the top page carrying the expected name, the storyboard and screen pair must be
    // known to the registry.
    QVERIFY(QpScreenRegistry::contains(storyboard, screen));
}

void TestWalletPages::walletAskedAgainOnComingBack() {
    QpWalletMainViewController* wallet = openWallet({{u"total"_s, 10}, {u"integral"_s, 10}});
    settle(*m_app, 1, QpApiWallet::kGetWallet.path());
    QpTableLayout::of(wallet->ibTableView())
        ->didSelectRowAtIndexPath(wallet->ibTableView(), pathOf(wallet->ibTableView(), u"积分"_s));
    // The second request comes from the points page itself, which asks for the wallet again when
    // it opens.
    settle(*m_app, 2, QpApiWallet::kGetWallet.path());   // the points page asks too
    auto* points = qobject_cast<QpWalletWelfareViewController*>(m_nav->topViewController());
    QVERIFY(points);
    QCOMPARE(points->ibWalfearLabel()->text(), u"10.00"_s);
    QpTestUi::screenshot(points, u"wallet_points"_s);
    QP_VERIFY_SHOWN_TEXTS(points);
    // Old scripts are cleared so that the third request gets the new answer with 5 for both
    // fields.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, {{u"total"_s, 5}, {u"integral"_s, 5}});
    // The pop is not animated, so the wallet page reappears at once and sends its third request.
    m_nav->popViewController(false);
    settle(*m_app, 3, QpApiWallet::kGetWallet.path());
    // Both the header and the points row show the refreshed value, proving the returning page did
    // not keep its first answer.
    QCOMPARE(wallet->ibWelfearLabel()->text(), u"5.00"_s);
    QCOMPARE(detailOf(wallet->ibTableView(), u"积分"_s), u"5.00"_s);
}

void TestWalletPages::recordAmount_data() {
    // igcgIntegral is in hundredths, so 12345 shows as 123.45 and 5 as 0.05. An inout of 1 gives a
    // plus sign; both -1 and 0 give a minus sign.
    QTest::addColumn<qint64>("integral");
    QTest::addColumn<qint64>("inout");
    QTest::addColumn<QString>("shown");
    QTest::newRow("received 12345") << qint64(12345) << qint64(1) << u"+123.45"_s;
    QTest::newRow("received 5") << qint64(5) << qint64(1) << u"+0.05"_s;
    QTest::newRow("spent 5") << qint64(5) << qint64(-1) << u"-0.05"_s;
    QTest::newRow("inout 0 is spent") << qint64(100) << qint64(0) << u"-1.00"_s;
}

void TestWalletPages::recordAmount() {
    QFETCH(qint64, integral);
    QFETCH(qint64, inout);
    QFETCH(QString, shown);
    QpModelWelfareRecordItem record;
    record.igcgIntegral = integral;
    record.igcgInout = inout;
    QCOMPARE(QpWalletPages::recordAmount(record), shown);
}

namespace {
QJsonObject records(const QJsonArray& list) {
    // hasMore is false, so the list page treats these records as the one complete page.
    return {{u"integralRecords"_s, QJsonObject{{u"hasMore"_s, false}, {u"list"_s, list}}}};
}
// Builds one history record as the server sends it. The description is a fixed prefix followed by
// the type, so each record's text can be traced back to its type.
QJsonObject record(const QString& time, int integral, int inout, const QString& type) {
    return {{u"igcgTime"_s, time}, {u"igcgIntegral"_s, integral}, {u"igcgInout"_s, inout},
            {u"igcgTypeStr"_s, type}, {u"igcgDescribe"_s, QString(u"说明 "_s + type)}};
}
}  // namespace

void TestWalletPages::historyRequestAndRows() {
    QJsonArray list;
    // The 14 records run from day 20 down to day 7, and their integrals run from 12345 to 12358.
    // inout alternates 0, 1. So record 0 is spent and shows -123.45 with the second type, while
    // record 1 is received and shows +123.46.
    for (int i = 0; i < 14; ++i)
        list.append(record(u"2024-05-%1 09:00:00"_s.arg(20 - i), 12345 + i, i % 2, i % 2 ? u"企业福利"_s : u"订单消费"_s));
    m_app->server().answerStatus(QpApiWallet::kGetIntegralRecordList.path(), 200, records(list));
    m_nav = stackOf(*m_app);
    auto* history = push<QpWalletWelfareListViewController>(m_nav, QpScreens::WalletWelfareList);
    settle(*m_app, 1, QpApiWallet::kGetIntegralRecordList.path());
    // The first page is asked for from index 0, with a page size of 200.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiWallet::kGetIntegralRecordList.path()).bodyObject(),
                    (QJsonObject{{u"startIdx"_s, 0}, {u"pageSize"_s, 200}}));
    QCOMPARE(history->ibTableview()->numberOfRowsInSection(0), 14);
    const QStringList texts = QpTestUi::visibleTexts(history);
    QVERIFY(texts.contains(u"-123.45"_s));
    QVERIFY(texts.contains(u"+123.46"_s));
    QVERIFY(texts.contains(u"订单消费"_s));
    // With rows present, no list-type view is attached to the table.
    QVERIFY(!QpBaseListTypeInfo::listTypeView(history->ibTableview()));
    QpTestUi::screenshot(history, u"wallet_history"_s);
    QP_VERIFY_SHOWN_TEXTS(history);

    // A drag scrolls the list; a tap opens the record it lands on.
    QpTableView* table = history->ibTableview();
    // The drag starts 20 px above the bottom and ends 40 px below the top, in ten equal moves.
    // advance(1000) then lets the scroll finish before the offset is checked.
    const QPoint from(table->width() / 2, table->height() - 20), to(table->width() / 2, 40);
    QTest::mousePress(table, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(table, from + (to - from) * step / 10);
    QTest::mouseRelease(table, Qt::LeftButton, {}, to);
    m_app->advance(1000);
    QVERIFY(table->contentOffset().y() > 0);
    // Row 13 is the last record, so the detail page must receive integral 12345 + 13 = 12358.
    history->didSelectRowAtIndexPath(table, {0, 13});
    QCoreApplication::processEvents();
    auto* detail = qobject_cast<QpWalletWelfareDetailViewController*>(m_nav->topViewController());
    QVERIFY(detail);
    QCOMPARE(detail->recordDetail()->igcgIntegral, qint64(12345 + 13));
}

void TestWalletPages::emptyHistory() {
    // An empty list gives zero rows, and the empty-history text is shown instead.
    m_app->server().answerStatus(QpApiWallet::kGetIntegralRecordList.path(), 200, records({}));
    m_nav = stackOf(*m_app);
    auto* history = push<QpWalletWelfareListViewController>(m_nav, QpScreens::WalletWelfareList);
    settle(*m_app, 1, QpApiWallet::kGetIntegralRecordList.path());
    QCOMPARE(history->ibTableview()->numberOfRowsInSection(0), 0);
    QVERIFY(QpTestUi::visibleTexts(history).contains(u"暂无积分历史记录"_s));
    QpTestUi::screenshot(history, u"wallet_history_empty"_s);
    QP_VERIFY_SHOWN_TEXTS(history);
}

void TestWalletPages::recordDetail() {
    m_nav = stackOf(*m_app);
    QpModelWelfareRecordItem item;
    item.igcgIntegral = 2000;
    item.igcgInout = 0;
    item.igcgTime = QpText(u"2024-04-30 15:30:00"_s);
    item.igcgTypeStr = QpText(u"积分转送"_s);
    item.igcgDescribe = QpText(u"转送给林建国"_s);
    // The record reaches the page as the recordDetail parameter, wrapped in QpModelRef.
    auto* detail = push<QpWalletWelfareDetailViewController>(
        m_nav, QpScreens::WalletWelfareDetail, {{u"recordDetail"_s, QVariant::fromValue(QpModelRef<QpModelWelfareRecordItem>(item))}});
    QVERIFY(detail);
    // processEvents lets the page fill its labels from the record before they are read.
    QCoreApplication::processEvents();
    // 2000 hundredths with inout 0 reads as spent, so it shows as -20.00. Type, time and
    // description are shown verbatim.
    QCOMPARE(detail->ibMoney()->text(), u"-20.00"_s);
    QCOMPARE(detail->ibType()->text(), u"积分转送"_s);
    QCOMPARE(detail->ibTime()->text(), u"2024-04-30 15:30:00"_s);
    QCOMPARE(detail->ibComment()->text(), u"转送给林建国"_s);
    QpTestUi::screenshot(detail, u"wallet_record"_s);
    QP_VERIFY_SHOWN_TEXTS(detail);
}

void TestWalletPages::completionClose_data() {
    // below lists the class names stacked under the completion page, bottom first. Every case ends
    // with the transfer verify page.
    QTest::addColumn<QStringList>("below");
    QTest::addColumn<QString>("landsOn");   // empty: nothing happens
    QTest::newRow("wallet page") << QStringList{u"QpWalletMainViewController"_s, u"QpWalletTransferVerifyViewController"_s}
                                 << u"QpWalletMainViewController"_s;
    QTest::newRow("points page") << QStringList{u"Other"_s, u"QpWalletWelfareViewController"_s, u"QpWalletTransferVerifyViewController"_s}
                                 << u"QpWalletWelfareViewController"_s;
    // When both the wallet page and the points page are below, the close lands on the lower one,
    // the wallet page.
    QTest::newRow("both: the lowest") << QStringList{u"QpWalletMainViewController"_s, u"QpWalletWelfareViewController"_s,
                                                     u"QpWalletTransferVerifyViewController"_s}
                                      << u"QpWalletMainViewController"_s;
    QTest::newRow("neither") << QStringList{u"Other"_s, u"QpWalletTransferVerifyViewController"_s} << QString();
}

void TestWalletPages::completionClose() {
    QFETCH(QStringList, below);
    QFETCH(QString, landsOn);
    m_nav = stackOf(*m_app, below);
    auto* done = push<QpWalletTransferCompleteViewController>(m_nav, QpScreens::WalletTransferComplete);
    QVERIFY(done);
    QCoreApplication::processEvents();
    // The back swipe is off while the completion page is on top.
    QVERIFY(!m_nav->interactivePopGestureRecognizer()->isEnabled());
    QpTestUi::screenshot(done, u"wallet_transfer_done"_s);
    QP_VERIFY_SHOWN_TEXTS(done);
    QTest::mouseClick(done->closeButton(), Qt::LeftButton);
    // The clock is advanced past the default animation length, plus a 50 ms margin, so any pop
    // animation has finished before the top page is checked.
    m_app->advance(QpAnimation::kDefaultDurationMs + 50);
    QCoreApplication::processEvents();
    if (landsOn.isEmpty()) {
        // With neither wallet page below, closing leaves the completion page on top.
        QCOMPARE(m_nav->topViewController(), done);
        return;
    }
    QCOMPARE(topName(m_nav), landsOn);
    // The back swipe is the stack's own again once the page has gone.
    QVERIFY(m_nav->interactivePopGestureRecognizer()->isEnabled());
}

QTEST_MAIN(TestWalletPages)
#include "tst_wallet_pages.moc"
