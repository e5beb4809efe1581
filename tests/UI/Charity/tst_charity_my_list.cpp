// The user's donations against the fake server: the greeting and the total line, the badge, the
// failure and empty overlays, the rows and the way back.
#include "QpApiCharity.h"
#include "QpAttributedString.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpCharityMyListViewCell.h"
#include "QpCharityMyListViewController.h"
#include "QpHud.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenLookup.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QtTest>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// The path of the my-donations request. Every test scripts the fake server's answer under it and
// counts requests on it, so answers and counts apply to this call alone.
const QString kMine = QpApiCharity::kMyPublicWelfare.path();

// Builds one entry of the list as the server sends it: an id, a name, an empty icon, an amount as
// a double and a fixed donation time. rows() reads the time back from a cell and the id from the
// screen the tap opens.
QJsonObject donation(qint64 id, const QString& name, double amount) {
    return {{"publicWelfareId", id}, {"name", name}, {"icon", QString()}, {"amount", amount},
            {"donationTime", u"2026-12-10 20:15:00"_s}};
}
// Builds the whole answer body. hasMore is false, so a single page holds every row. An undefined
// total leaves "donationAmount" out of the body entirely, which is how the "no total" row differs
// from a total of 0.
QJsonObject mine(const QJsonValue& total, const QJsonArray& list) {
    QJsonObject body{{"hasMore", false}, {"userFullName", u"林晓雨"_s}, {"list", list}};
    if (!total.isUndefined()) body.insert("donationAmount", total);
    return body;
}
// Two donations in this order. Row 0 has id 7001 and amount 50; row 1 has 20.5, which its cell
// shows with two decimals as 20.50.
const QJsonArray kTwo{donation(7001, u"山区儿童营养午餐计划"_s, 50), donation(7003, u"流浪动物救助"_s, 20.5)};

// Screens below the list, and the screens it opens, are placeholders told apart by screenName. Any
// other controller is named by its objectName, and an empty stack gives an empty string.
QString topName(QpNavigationController* nav) {
    QpViewController* top = nav->topViewController();
    if (auto* placeholder = qobject_cast<QpPlaceholderViewController*>(top)) return placeholder->screenName();
    return top ? top->objectName() : QString();
}
// The failure and empty overlays sit on the table view. When none is there, the result is an empty
// list, which the tests use to assert that no overlay shows.
QStringList overlayTexts(QpCharityMyListViewController* list) {
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(list->ibTableView());
    return overlay ? QpTestUi::visibleTexts(overlay) : QStringList();
}
}  // namespace

// init builds a fresh application for every test function and data row, and cleanup destroys it,
// so server scripts and recorded requests never carry over.
class TestCharityMyList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void totalLine_data();
    void totalLine();
    void rows();
    void failedFirstFetch();
    void handledAnswer();
    void emptyListWithTotal();
    void back_data();
    void back();

private:
    // below names the screens under the list, bottom first. The first becomes the navigation root
    // and the rest are pushed without animation, then the list on top. The list fetches by itself
    // once shown, so open() waits for exactly one request on kMine and for idleness before any
    // test reads the screen.
    void open(const QStringList& below = {u"QpCharityListViewController"_s});

    std::unique_ptr<QpTestApp> m_app;
    QPointer<QpNavigationController> m_nav;
    QPointer<QpCharityMyListViewController> m_list;
};

void TestCharityMyList::init() { m_app = std::make_unique<QpTestApp>(); }

void TestCharityMyList::cleanup() {
    // The HUD is hidden while the application it shows in still exists.
    QpHud::hideHudMessage();
    m_app.reset();
}

void TestCharityMyList::open(const QStringList& below) {
    m_nav = new QpNavigationController(new QpPlaceholderViewController(below.first()));
    m_app->env().window()->setRootViewController(m_nav);
    for (qsizetype i = 1; i < below.size(); ++i) m_nav->pushViewController(new QpPlaceholderViewController(below.at(i)), false);
    m_list = new QpCharityMyListViewController;
    m_nav->pushViewController(m_list, false);
    // Lets the pushed list load and send its request before the wait starts.
    QCoreApplication::processEvents();
    QVERIFY(m_app->waitForRequests(1, kMine));
    QVERIFY(m_app->waitForIdle());
}

void TestCharityMyList::totalLine_data() {
    QTest::addColumn<QJsonValue>("total");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("badge");
    // 70.5 prints with two decimals as 70.50. This line uses an ASCII comma, unlike the full-width
    // comma of the not-yet line. The badge shows with a positive total.
    QTest::newRow("a total, ASCII comma") << QJsonValue(70.5) << u"感谢您捐赠的70.50元善款,帮助了有需要的人"_s << true;
    QTest::newRow("total 0") << QJsonValue(0) << u"您好未开启爱心之旅，赶快来献一份爱心吧"_s << false;
    // 0.005 rounds up to 0.01, so even a total under a cent reads as a donation and shows the
    // badge.
    QTest::newRow("half a cent rounds up") << QJsonValue(0.005) << u"感谢您捐赠的0.01元善款,帮助了有需要的人"_s << true;
    // The key is left out of the body (see mine), and the screen then shows the same line as for a
    // total of 0.
    QTest::newRow("no total") << QJsonValue(QJsonValue::Undefined) << u"您好未开启爱心之旅，赶快来献一份爱心吧"_s << false;
}

void TestCharityMyList::totalLine() {
    QFETCH(QJsonValue, total);
    QFETCH(QString, line);
    QFETCH(bool, badge);
    m_app->server().answerStatus(kMine, 200, mine(total, kTwo));
    open();
    QCOMPARE(QpTestUi::labelText(m_list->ibMyCharity()), line);
    // The badge counts as shown when it is not hidden, and it must be shown exactly when the row
    // expects it.
    QCOMPARE(!m_list->ibPartner()->isHidden(), badge);
    QCOMPARE(QpTestUi::labelText(m_list->ibMyName()), u"亲爱的林晓雨"_s);
    if (badge) {
        // Index 6 is the first character after the six-character prefix, so for 70.50 it is the
        // digit 7. The amount is coloured brand red.
        const QpAttributedString text = attributedText(m_list->ibMyCharity());
        QCOMPARE(text.attributesAt(6).color, std::optional<QColor>(QpPalette::kBrandRed));
    }
    // The screenshot name depends only on the badge, so rows that expect the same badge write to
    // the same name.
    QpTestUi::screenshot(m_app->env().window(), u"charity_my_list_%1"_s.arg(badge ? u"total"_s : u"none"_s));
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

void TestCharityMyList::rows() {
    m_app->server().answerStatus(kMine, 200, mine(70.5, kTwo));
    open();
    QpTableView* table = m_list->ibTableView();
    // kTwo gives exactly two rows, both in section 0.
    QCOMPARE(table->numberOfRowsInSection(0), 2);
    auto* cell = static_cast<QpCharityMyListViewCell*>(table->cellForRowAtIndexPath({0, 1}));
    // The second donation's 20.5 shows as 20.50.
    QCOMPARE(QpTestUi::labelText(cell->ibMyAmount()), u"已捐金额: 20.50"_s);
    QCOMPARE(QpTestUi::labelText(cell->ibMyTime()), u"已捐时间: 2026-12-10 20:15:00"_s);
    // With rows present, no overlay covers the table.
    QVERIFY(overlayTexts(m_list).isEmpty());
    // Tapping row 0 opens the detail screen for that donation's id, 7001.
    table->tapRowAtIndexPath({0, 0});
    QCoreApplication::processEvents();
    QCOMPARE(topName(m_nav), u"QpCharityDetailViewController"_s);
    QCOMPARE(m_nav->topViewController()->property("publicWelfareId").toLongLong(), 7001);
}

// A failed first fetch: the guest greeting, the not-yet line and the failure overlay; a tap fetches again.
void TestCharityMyList::failedFirstFetch() {
    // The request fails at the transport level rather than with an HTTP status.
    m_app->server().failTransport(kMine);
    open();
    // With no answer, the header falls back to the guest name.
    QCOMPARE(QpTestUi::labelText(m_list->ibMyName()), u"亲爱的游客"_s);
    QCOMPARE(QpTestUi::labelText(m_list->ibMyCharity()), u"您好未开启爱心之旅，赶快来献一份爱心吧"_s);
    QVERIFY(overlayTexts(m_list).contains(u"网络请求失败"_s));
    QpTestUi::screenshot(m_app->env().window(), u"charity_my_list_failed"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // The failure script is cleared first so that it no longer applies; then the retry gets a
    // success.
    m_app->server().clearScripts();
    m_app->server().answerStatus(kMine, 200, mine(70.5, kTwo));
    // The tap lands on the button covering the whole overlay.
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(m_list->ibTableView());
    QVERIFY(overlay);
    auto* whole = overlay->findChild<QpButton*>(u"qpListTypeWholeButton"_s);
    QVERIFY(whole);
    QTest::mouseClick(whole, Qt::LeftButton);
    // The count of 2 includes the failed first request, so this waits for the retry alone.
    QVERIFY(m_app->waitForRequests(2, kMine));
    QVERIFY(m_app->waitForIdle());
    QVERIFY(overlayTexts(m_list).isEmpty());
    QCOMPARE(QpTestUi::labelText(m_list->ibMyName()), u"亲爱的林晓雨"_s);
}

void TestCharityMyList::handledAnswer() {
    // A 301 with an exception text is handled as an answer, not as a failure. The overlay shows
    // the empty-list invitation rather than the failure text.
    m_app->server().answerStatus(kMine, 301, {}, {{"exception", u"服务繁忙"_s}});
    open();
    QVERIFY(overlayTexts(m_list).contains(u"用心点燃希望，用爱撒播人间"_s));
    QCOMPARE(QpTestUi::labelText(m_list->ibMyName()), QString());   // the header is not touched
}

// An empty list with a total: the invitation over the table, the total in the header; its button pops.
void TestCharityMyList::emptyListWithTotal() {
    // Total 30 with no rows: the header shows 30.00 while the table shows the invitation.
    m_app->server().answerStatus(kMine, 200, mine(30, {}));
    // A detail placeholder sits between the project list and the list, so a single pop lands on
    // it.
    open({u"QpCharityListViewController"_s, u"QpCharityDetailViewController"_s});
    QVERIFY(overlayTexts(m_list).contains(u"用心点燃希望，用爱撒播人间"_s));
    QCOMPARE(QpTestUi::labelText(m_list->ibMyCharity()), u"感谢您捐赠的30.00元善款,帮助了有需要的人"_s);
    QpTestUi::screenshot(m_app->env().window(), u"charity_my_list_empty"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(m_list->ibTableView());
    QpButton* start = nullptr;
    // The button is found by its title. If several titles match, the last one found wins.
    for (QpButton* b : overlay->findChildren<QpButton*>())
        if (b->currentTitle().contains(u"开启爱心之旅"_s)) start = b;
    QVERIFY(start);
    QTest::mouseClick(start, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The button pops one screen, onto the detail placeholder, without reaching the project list.
    QCOMPARE(topName(m_nav), u"QpCharityDetailViewController"_s);
}

void TestCharityMyList::back_data() {
    QTest::addColumn<QStringList>("below");
    QTest::addColumn<QString>("landsOn");
    // When the project list is somewhere below, going back returns straight to it, past the detail
    // and pay screens.
    QTest::newRow("to the project list") << QStringList{u"mainPageNv"_s, u"QpCharityListViewController"_s,
                                                        u"QpCharityDetailViewController"_s, u"QpPayViewController"_s}
                                         << u"QpCharityListViewController"_s;
    // When no project list is below, going back pops a single screen.
    QTest::newRow("no list below: one back") << QStringList{u"mineNav"_s, u"QpCharityComplete"_s} << u"QpCharityComplete"_s;
}

void TestCharityMyList::back() {
    QFETCH(QStringList, below);
    QFETCH(QString, landsOn);
    m_app->server().answerStatus(kMine, 200, mine(70.5, kTwo));
    open(below);
    // Calls the back action directly, as the navigation back item would.
    m_list->actionNaviItemBack();
    QCoreApplication::processEvents();
    QCOMPARE(topName(m_nav), landsOn);
}

QTEST_MAIN(TestCharityMyList)
#include "tst_charity_my_list.moc"
