// The charity project list against the fake server: the banner without blank logos and what its
// pictures open, the section title, the rows, a refresh on every appearance and the way to the
// user's donations.
#include "AdView.h"
#include "QpAnimation.h"
#include "QpApiCharity.h"
#include "QpAttributedString.h"
#include "QpButton.h"
#include "QpCharityListTableViewCell.h"
#include "QpCharityListViewController.h"
#include "QpHud.h"
#include "QpImages.h"
#include "QpJsonAssert.h"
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
// Path of the list request, used to script answers and to count how often the list asks.
const QString kHome = QpApiCharity::kGetPublicWelfareHome.path();

// Every row has an empty icon and a total of 1000.5; only id, name and donor count vary.
QJsonObject project(qint64 id, const QString& name, int donors) {
    return {{"publicWelfareId", id}, {"name", name}, {"description", u"为山区小学的孩子提供营养午餐。"_s},
            {"merchantName", u"上海青禾公益基金会"_s}, {"icon", QString()}, {"totalUsers", donors}, {"totalAmount", 1000.5}};
}
// count defaults to 2, and an undefined value leaves the key out of the body entirely. The list
// always holds projects 7001 and 7002.
QJsonObject home(const QJsonArray& ads, const QJsonValue& count = QJsonValue(2)) {
    QJsonObject body{{"hasMore", false}, {"advList", ads},
                     {"list", QJsonArray{project(7001, u"山区儿童营养午餐计划"_s, 8215), project(7002, u"乡村图书角"_s, 3620)}}};
    if (!count.isUndefined()) body.insert("count", count);
    return body;
}
// An advertisement is just the project it opens and its picture.
QJsonObject ad(qint64 id, const QString& logo) { return {{"publicWelfareId", id}, {"logo", logo}}; }

QString topName(QpNavigationController* nav) {
    QpViewController* top = nav->topViewController();
    if (auto* placeholder = qobject_cast<QpPlaceholderViewController*>(top)) return placeholder->screenName();
    return top ? top->objectName() : QString();
}
}  // namespace

class TestCharityList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void banner_data();
    void banner();
    void titleAndRows();
    void refreshOnEveryAppearance();
    void failureKeepsContent();

private:
    void open();
    void settle(int requests);

    std::unique_ptr<QpTestApp> m_app;
    QPointer<QpNavigationController> m_nav;
    QPointer<QpCharityListViewController> m_list;
};

void TestCharityList::init() { m_app = std::make_unique<QpTestApp>(); }

void TestCharityList::cleanup() {
    QpHud::hideHudMessage();
    m_app.reset();
}

// The root placeholder stands for the main page. settle(1) returns once the list's first
// appearance has sent its one request and the answer is applied.
void TestCharityList::open() {
    m_nav = new QpNavigationController(new QpPlaceholderViewController(u"mainPageNv"_s));
    m_app->env().window()->setRootViewController(m_nav);
    m_list = new QpCharityListViewController;
    m_nav->pushViewController(m_list, false);
    QCoreApplication::processEvents();
    settle(1);
}

// Animations are advanced before waiting so the push finishes, and again after so anything started
// by the answer settles. requests is the total number of list requests expected so far, not the
// number of new ones.
void TestCharityList::settle(int requests) {
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QVERIFY(m_app->waitForRequests(requests, kHome));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(QpAnimation::kDefaultDurationMs);
}

// Empty, whitespace-only and missing logos all count as blank. With no pictures left, the banner's
// placeholder is "gydefaule", and otherwise it is "default640". opens runs parallel to pictures
// and gives the project each one opens.
void TestCharityList::banner_data() {
    QTest::addColumn<QJsonArray>("ads");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QList<qint64>>("opens");   // the project each picture opens
    const QString a = u"http://127.0.0.1:1/a.png"_s, b = u"http://127.0.0.1:1/b.png"_s;
    QTest::newRow("none") << QJsonArray{} << QStringList{} << u"gydefaule"_s << QList<qint64>{};
    QTest::newRow("all blank") << QJsonArray{ad(7001, u""_s), ad(7002, u" \n"_s), QJsonObject{{"publicWelfareId", 7003}}}
                               << QStringList{} << u"gydefaule"_s << QList<qint64>{};
    QTest::newRow("blank among others") << QJsonArray{ad(7001, a), ad(7002, u"  "_s), ad(7003, b)} << QStringList{a, b}
                                        << u"default640"_s << QList<qint64>{7001, 7003};
    QTest::newRow("one") << QJsonArray{ad(7002, u""_s), ad(7003, b)} << QStringList{b} << u"default640"_s
                         << QList<qint64>{7003};
}

// Blank logos are skipped; a picture opens its own advertisement's project, the default picture nothing.
void TestCharityList::banner() {
    QFETCH(QJsonArray, ads);
    QFETCH(QStringList, pictures);
    QFETCH(QString, placeholder);
    QFETCH(QList<qint64>, opens);
    m_app->server().answerStatus(kHome, 200, home(ads));
    open();
    // The list asks with start 0 and page size 0.
    QP_COMPARE_JSON(m_app->server().lastRequest(kHome).bodyObject(), (QJsonObject{{"startIdx", 0}, {"pageSize", 0}}));
    QCOMPARE(m_list->bannerImages(), pictures);
    AdView* banner = m_list->banner();
    QVERIFY(banner);
    QCOMPARE(banner->imageLinkURL(), pictures);
    // Exactly one banner must exist after loading, so a new banner replaces the old one rather
    // than stacking under it.
    QCOMPARE(m_list->findChildren<AdView*>().size(), 1);   // replaced, not stacked
    QVERIFY(!banner->placeHoldImage().isNull());
    QCOMPARE(banner->placeHoldImage(), QpImages::named(placeholder));
    // With no pictures, the default picture opens nothing: after a tap the list stays on top.
    if (opens.isEmpty()) {
        banner->tap();
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->topViewController(), static_cast<QpViewController*>(m_list.data()));
        QpTestUi::screenshot(m_app->env().window(), u"charity_list_default_banner"_s);
        QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
        return;
    }
    banner->tap();
    QCoreApplication::processEvents();
    QCOMPARE(topName(m_nav), u"QpCharityDetailViewController"_s);
    // The opened id is looked up at the picture shown in the center. In "blank among others",
    // index 1 is b, so 7003 opens.
    QCOMPARE(m_nav->topViewController()->property("publicWelfareId").toLongLong(), opens.at(banner->centerImageIndex()));
}

void TestCharityList::titleAndRows() {
    m_app->server().answerStatus(kHome, 200, home({}, QJsonValue::Undefined));
    open();
    // A missing count shows as 0 in the title.
    QCOMPARE(QpTestUi::labelText(m_list->titleLabel()), u"公益项目 (0)"_s);   // no count in the answer
    m_app->server().clearScripts();   // the first answer would otherwise be used once more
    m_app->server().answerStatus(kHome, 200, home({}, 4));
    // netRequest is called directly, so this is the list's second request without any new
    // appearance.
    m_list->netRequest();
    QVERIFY(m_app->waitForRequests(2, kHome));
    QVERIFY(m_app->waitForIdle());
    const QpAttributedString title = attributedText(m_list->titleLabel());
    QCOMPARE(title.string(), u"公益项目 (4)"_s);
    // "公益项目 (" fills positions 0–5, so 6 is the count digit, drawn grey.
    QCOMPARE(title.attributesAt(6).color, std::optional<QColor>(QpPalette::kTextGrey));
    QpTableView* table = m_list->ibTableView();
    QCOMPARE(table->numberOfRowsInSection(0), 2);
    // Rows are 110 high.
    QCOMPARE(table->rectForRowAtIndexPath({0, 0}).height(), 110.0);
    auto* cell = static_cast<QpCharityListTableViewCell*>(table->cellForRowAtIndexPath({0, 0}));
    QCOMPARE(cell->ibTitle()->text(), u"山区儿童营养午餐计划"_s);
    QCOMPARE(cell->ibMerchant()->text(), u"上海青禾公益基金会"_s);
    const QpAttributedString count = attributedText(cell->ibCount());
    QCOMPARE(count.string(), u"共8215人捐赠"_s);
    // Position 1 is the first digit of 8215, drawn red between "共" and "人捐赠".
    QCOMPARE(count.attributesAt(1).color, std::optional<QColor>(QpPalette::kBrandRed));
    QpTestUi::screenshot(m_app->env().window(), u"charity_list"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());

    // Row 1 is project 7002, and tapping it opens that project's detail page.
    table->tapRowAtIndexPath({0, 1});
    QCoreApplication::processEvents();
    QCOMPARE(topName(m_nav), u"QpCharityDetailViewController"_s);
    QCOMPARE(m_nav->topViewController()->property("publicWelfareId").toLongLong(), 7002);
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    // The donations button on the list opens the user's own donations screen.
    QTest::mouseClick(m_list->myDonationsButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(topName(m_nav), u"QpCharityMyListViewController"_s);
}

void TestCharityList::refreshOnEveryAppearance() {
    m_app->server().answerStatus(kHome, 200, home({}));
    open();
    // Coming back from a pushed screen must ask for the list again.
    m_nav->pushViewController(new QpPlaceholderViewController(u"detail"_s), false);
    QCoreApplication::processEvents();
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    settle(2);
    // Exactly two requests, so an appearance does not trigger a duplicate request.
    QCOMPARE(m_app->server().requests(kHome).size(), 2);
}

void TestCharityList::failureKeepsContent() {
    m_app->server().answerStatus(kHome, 200, home({}));
    open();
    // From here the list request fails at transport level instead of getting an answer.
    m_app->server().failTransport(kHome);
    m_list->netRequest();
    QVERIFY(m_app->waitForRequests(2, kHome));
    QVERIFY(m_app->waitForIdle());
    // After the failure, the two rows from the earlier answer remain and the pull-to-refresh
    // header is no longer refreshing.
    QCOMPARE(m_list->ibTableView()->numberOfRowsInSection(0), 2);
    QVERIFY(!m_list->header()->isRefreshing());
}

QTEST_MAIN(TestCharityList)
#include "tst_charity_list.moc"
