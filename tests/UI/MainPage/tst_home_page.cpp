// The home page against the fake server: load order, content, introduction and city choice.
#include "FrameWorkViewController.h"
#include "MainPageViewController.h"
#include "QpAnimation.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpCollectionView.h"
#include "QpCollectionViewCell.h"
#include "QpADTypeViewTableViewCell.h"
#include "QpAlertView.h"
#include "QpImageLoader.h"
#include "QpImageView.h"
#include "QpIndexedCollectionView.h"
#include "QpLocationManager.h"
#include "QpNotificationCenter.h"
#include "QpTestSandbox.h"
#include "QpRefreshNormalHeader.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QScopeGuard>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// One refresh cycle, because the page's post waits half a second after the refresh header
// animation. loadOrderAndContent shows that the post has not been sent at 100 + duration + 499 ms
// but has been sent one millisecond later.
constexpr qint64 kStep = QpAnimation::kDefaultDurationMs + 500;   // a refresh from its start to its post

// The parameter is sent as Base64 of its UTF-8 bytes with an empty image, as b64 below also does.
QJsonObject advert(int type, const QString& param) {
    return {{"advertType", type}, {"advertParamB64", QString::fromLatin1(param.toUtf8().toBase64())}, {"image", ""}};
}

// info(n) gives n menu items with codes M10 to M14 in turn, ten middle blocks with templates 2 to
// 11 (odd codes are headers), each holding two adverts, and two top adverts. For example, info(8)
// yields 8 menu items, 10 blocks and 2 top adverts.
QJsonObject info(int menuCount) {
    QJsonArray menu;
    for (int i = 0; i < menuCount; ++i)
        menu.append(QJsonObject{{"name", u"功能%1"_s.arg(i)}, {"type", 0}, {"code", u"M1%1"_s.arg(i % 5)}});
    QJsonArray blocks;
    for (int code = 2; code <= 11; ++code)
        blocks.append(QJsonObject{{"templateCode", code}, {"title", u"模板%1"_s.arg(code)}, {"isHeader", code % 2 == 1},
                                  {"advertList", QJsonArray{advert(2, "12abc"), advert(6, "3008")}}});
    return {{"advert", QJsonObject{{"top", QJsonObject{{"advertList", QJsonArray{advert(4, "1001"), advert(2, "5")}}}},
                                   {"middle", blocks}}},
            {"menuItems", menu}};
}

MainPageViewController* homeOf(FrameWorkViewController* frame) {
    QpNavigationController* nav = frame->getNavigationController();
    // The home page is the root of the stack, at index 0. The result is null when there is no
    // navigation controller or the root is some other screen.
    return nav ? qobject_cast<MainPageViewController*>(nav->viewControllers().value(0)) : nullptr;
}

QString b64(const QString& text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

// A block of template 6 (four slots) holding `count` store advertisements.
QJsonObject storeBlock(int count) {
    QJsonArray adverts;
    // Every advert names store 3008, the id that emptySlotsIgnoreTapsAfterReuse expects after
    // tapping slot 0.
    for (int i = 0; i < count; ++i) adverts.append(QJsonObject{{"advertType", 6}, {"advertParamB64", b64("3008")}, {"image", ""}});
    return {{"templateCode", 6}, {"title", "生活服务"}, {"isHeader", true}, {"advertList", adverts}};
}

// Shows the root frame (guest start) and lets the first load of the home page finish: the guest
// sign-in, the first refresh and its "logined" follow-ups, the located-city check.
MainPageViewController* showHome(QpTestApp& app) {
    // hasScript keeps any answers a test scripted before calling this, so the defaults only fill
    // what is missing. The system cache is answered 200 with no body.
    if (!app.server().hasScript(QpApiSystem::kCheckCdn.path())) app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    if (!app.server().hasScript(QpApiUser::kGuestSignin.path())) app.server().answerStatus(QpApiUser::kGuestSignin.path(), 200, {{"token", "g"}, {"user", QJsonObject{{"userId", 7}}}});
    if (!app.server().hasScript(QpApiSystem::kGetSystemCache.path())) app.server().answerStatus(QpApiSystem::kGetSystemCache.path(), 200);
    MainPageViewController* home = homeOf(app.showFrame());
    // Four refresh cycles, each followed by a wait for idle, cover the steps of the first load
    // listed above.
    for (int i = 0; i < 4; ++i) {
        app.advance(kStep);
        app.waitForIdle();
    }
    return home;
}

// Pushes the message centre from the home page and goes back: one more appearance of the page.
void appearAgain(QpTestApp& app, MainPageViewController* home) {
    // The page must be on top when this is called. It asserts that the message centre was pushed
    // and then popped, leaving the page on top again.
    QpNavigationController* nav = home->navigationController();
    home->messageBtn()->click();
    app.advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(nav->viewControllers().size(), 2);
    nav->popViewController(true);
    app.advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(nav->topViewController(), home);
    app.waitForIdle();
}
}  // namespace

class TestHomePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadOrderAndContent_data();
    void loadOrderAndContent();
    void failedAnswerKeepsThePage();
    void introductionShowsOnce();
    void introductionOnceWhenTheRunEndsBeforeItCloses();
    void cleanup();
    void locatedCity_data();
    void locatedCity();
    void guestSummaryAndBadge_data();
    void guestSummaryAndBadge();
    void manyAppearancesThenOneReload();
    void emptySlotsIgnoreTapsAfterReuse();
    void menuOffsetSurvivesRefresh();
    void carousel_data();
    void carousel();
    void sandboxHomePage_data();
    void sandboxHomePage();
};

// Resets the location manager so that a position provider set by one test does not carry into the
// next.
void TestHomePage::cleanup() { QpLocationManager::reset(); }

void TestHomePage::loadOrderAndContent_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestHomePage::loadOrderAndContent() {
    QFETCH(int, width);
    QpTestApp app;
    // The scope guard restores the previous screen size even when a failed check leaves the
    // function early.
    const auto restore = qScopeGuard([before = QpWindow::screenSize()] { QpWindow::setScreenSize(before); });
    QpWindow::setScreenSize(QSize(width, 667));
    QpUtility::setCity(u"20"_s, u"北京市"_s);
    QpNetworking::instance()->setCity(u"20"_s);
    app.server().answerStatus(QpApiSystem::kGetCitys.path(), 200, {{"openCitys", QJsonArray{}}});
    app.server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{"updateFlag", false}});
    app.server().answerStatus(QpApiUser::kGuestSignin.path(), 200, {{"token", "g"}, {"user", QJsonObject{{"userId", 7}}}});
    app.server().answerStatus(QpApiSystem::kGetMainPageInfo.path(), 200, info(8));
    FrameWorkViewController* frame = app.showFrame();
    MainPageViewController* home = homeOf(frame);
    QVERIFY(home);
    // The city list is asked for as soon as the frame shows, while the page content has not yet
    // been requested.
    QVERIFY(app.waitForRequests(1, QpApiSystem::kGetCitys.path()));   // at once
    QVERIFY(app.server().requests(QpApiSystem::kGetMainPageInfo.path()).isEmpty());
    app.advance(100);                           // the login starts and the refresh header comes into view
    app.advance(QpAnimation::kDefaultDurationMs + 499);
    QVERIFY(app.server().requests(QpApiSystem::kGetMainPageInfo.path()).isEmpty());
    app.advance(1);                             // the post waits half a second
    QVERIFY(app.waitForRequests(1, QpApiSystem::kGetMainPageInfo.path()));
    QVERIFY(app.waitForIdle());
    const auto request = app.server().lastRequest(QpApiSystem::kGetMainPageInfo.path());
    // The content request has an empty body; the city travels only in the selectCityId header.
    QCOMPARE(request.bodyObject(), QJsonObject());
    QCOMPARE(request.head().value("selectCityId").toString(), u"20"_s);
    QCOMPARE(home->cityLable()->text(), u"北京市"_s);
    QCOMPARE(home->searchPlacehoderLable()->text(), u"输入商品/门店/商户"_s);
    // With info(8): 2 top adverts, 10 middle blocks and 8 menu items, and section 1 of the table
    // has one row per block.
    QCOMPARE(home->scrollListArray().size(), 2);
    QCOMPARE(home->aDListArray().size(), 10);
    QCOMPARE(home->funcItemArray().size(), 8);
    QCOMPARE(home->theTable()->numberOfRowsInSection(1), 10);
    // The first row is 160 high at both the 375 and the 320 width.
    QCOMPARE(home->theTable()->rectForRowAtIndexPath(QpIndexPath(0, 0)).height(), 160.0);
    auto* menu = home->findChild<QpCollectionView*>(u"qpHomeMenu"_s);
    QVERIFY(menu);
    QCOMPARE(QpTestUi::visibleTexts(menu).mid(0, 2), (QStringList{u"功能0"_s, u"功能1"_s}));
    QpTestUi::screenshot(app.env().window(), u"home_%1"_s.arg(width));
}

void TestHomePage::failedAnswerKeepsThePage() {
    QpTestApp app;
    // The two scripts for one path answer its requests in turn: first a 200 with info(4), then a
    // 301 that carries an exception.
    app.server().answerStatus(QpApiSystem::kGetMainPageInfo.path(), 200, info(4));
    app.server().answerStatus(QpApiSystem::kGetMainPageInfo.path(), 301, {}, {{"exception", "出错了"}});
    FrameWorkViewController* frame = app.showFrame();
    MainPageViewController* home = homeOf(frame);
    // This long step covers the first refresh cycle plus the 100 ms the login takes to start.
    app.advance(600 + QpAnimation::kDefaultDurationMs);
    QVERIFY(app.waitForRequests(1, QpApiSystem::kGetMainPageInfo.path()));
    QVERIFY(app.waitForIdle());
    QCOMPARE(home->funcItemArray().size(), 4);
    home->refreshHeader()->beginRefreshing();
    app.advance(500 + QpAnimation::kDefaultDurationMs);
    QVERIFY(app.waitForRequests(2, QpApiSystem::kGetMainPageInfo.path()));
    QVERIFY(app.waitForIdle());
    QCOMPARE(home->funcItemArray().size(), 4);   // the handled answer keeps the lists
    QCOMPARE(home->aDListArray().size(), 10);
}

void TestHomePage::introductionShowsOnce() {
    QpTestApp app;
    // With the key removed, the page shows the introduction, and the key is already saved while it
    // is still open.
    QpUserDefaults::standard().removeObjectForKey(MainPageViewController::kIntroduceKey);
    FrameWorkViewController* frame = app.showFrame();
    MainPageViewController* home = homeOf(frame);
    QVERIFY(home && home->introduceVc());
    QVERIFY(home->introduceVc()->isVisible());
    QVERIFY(QpUserDefaults::standard().boolForKey(MainPageViewController::kIntroduceKey));   // before it closes
    QpTestUi::screenshot(app.env().window(), u"home_introduce"_s);
}

void TestHomePage::introductionOnceWhenTheRunEndsBeforeItCloses() {
    QpTestApp app;
    QpUserDefaults::standard().removeObjectForKey(MainPageViewController::kIntroduceKey);
    MainPageViewController* first = homeOf(app.showFrame());
    QVERIFY(first && first->introduceVc() && first->introduceVc()->isVisible());
    // The run ends with the introduction still open; the next start reads what was saved.
    app.env().window()->setRootViewController(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QpUserDefaults::standard().reload();
    MainPageViewController* second = homeOf(app.showFrame());
    QVERIFY(second);
    QVERIFY(!second->introduceVc());
}

void TestHomePage::locatedCity_data() {
    QTest::addColumn<QString>("shown");     // the stored city the label shows at start
    QTest::addColumn<bool>("beijingOpen");  // 北京市 is among the open cities
    QTest::addColumn<bool>("fix");          // the device has a position (in 北京市)
    QTest::addColumn<QString>("press");     // the alert button pressed; empty: no alert expected
    QTest::addColumn<QString>("cityId");    // stored and in the request head afterwards
    QTest::addColumn<QString>("label");
    QTest::newRow("already shown") << "北京市" << true << true << "" << "20" << "北京市";
    QTest::newRow("not open") << "上海市" << false << true << "" << "2" << "上海市";
    QTest::newRow("fix fails") << "上海市" << true << false << "" << "2" << "上海市";
    QTest::newRow("confirm") << "上海市" << true << true << "确认" << "20" << "北京市";
    QTest::newRow("cancel") << "上海市" << true << true << "取消" << "2" << "上海市";
}

void TestHomePage::locatedCity() {
    QFETCH(QString, shown);
    QFETCH(bool, beijingOpen);
    QFETCH(bool, fix);
    QFETCH(QString, press);
    QFETCH(QString, cityId);
    QFETCH(QString, label);
    QpTestApp app;
    // The provider returns a fixed position in 北京市, or none when the row has no fix. The starting
    // id is 20 for 北京市 and 2 otherwise.
    const std::optional<QpLocationCoordinate> position =
        fix ? std::optional<QpLocationCoordinate>(QpLocationCoordinate{39.908722, 116.397499}) : std::nullopt;
    QpLocationManager::setPositionProvider([position] { return position; });
    const QString startId = shown == u"北京市" ? u"20"_s : u"2"_s;
    QpUtility::setCity(startId, shown);
    QpNetworking::instance()->setCity(startId);
    QJsonArray cities{QJsonObject{{"regionName", "上海市"}, {"regionId", 2}, {"firstLetter", "S"}}};
    if (beijingOpen) cities.append(QJsonObject{{"regionName", "北京市"}, {"regionId", 20}, {"firstLetter", "B"}});
    app.server().answerStatus(QpApiSystem::kGetCitys.path(), 200, {{"openCitys", cities}});
    app.server().answerStatus(QpApiSystem::kGetMainPageInfo.path(), 200, info(4));
    MainPageViewController* home = showHome(app);
    QVERIFY(home);
    // Loads are counted after the first load, so the last check proves that picking a city sends
    // no new page request by itself.
    const qsizetype loads = app.server().requests(QpApiSystem::kGetMainPageInfo.path()).size();
    QpAlertView* alert = QpTestUi::topAlert();
    // The alert is only expected when a fix exists, 北京市 is open and a different city is shown; in
    // every other row no alert appears.
    if (press.isEmpty()) {
        QVERIFY(!alert);
    } else {
        QVERIFY(alert);
        QCOMPARE(alert->title(), u"提示"_s);
        QCOMPARE(alert->message(), u"系统定位到您当前所在城市是北京市,是否切换到北京市"_s);
        QCOMPARE(alert->buttonTitles(), (QStringList{u"取消"_s, u"确认"_s}));
        QpTestUi::screenshot(app.env().window(), u"home_located_city"_s);
        QVERIFY(QpTestUi::pressAlertButton(press));
    }
    // Two refresh cycles give any change the choice triggers time to settle before the city is
    // read.
    app.advance(kStep * 2);
    app.waitForIdle();
    QCOMPARE(QpUtility::getCityId(), cityId);
    QCOMPARE(QpUtility::getCityName(), label);
    QCOMPARE(QpNetworking::instance()->header().value("selectCityId").toString(), cityId);
    QCOMPARE(home->cityLable()->text(), label);
    QCOMPARE(app.server().requests(QpApiSystem::kGetMainPageInfo.path()).size(), loads);   // the page follows the city at the next refresh
}

void TestHomePage::guestSummaryAndBadge_data() {
    QTest::addColumn<int>("status");       // of the second appearance's report
    QTest::addColumn<int>("newMessages");
    QTest::addColumn<bool>("badge");
    QTest::newRow("new messages") << 200 << 3 << true;
    QTest::newRow("none") << 200 << 0 << false;
    QTest::newRow("failed report keeps the badge") << 301 << 0 << true;
}

// The first report answers 2 new messages, so the badge shows after the first load. The row's
// answer is used for the second report; a failed report leaves the badge from the first one.
void TestHomePage::guestSummaryAndBadge() {
    QFETCH(int, status);
    QFETCH(int, newMessages);
    QFETCH(bool, badge);
    QpTestApp app;
    app.server().answerStatus(QpApiUser::kGetSummaryReport.path(), 200, {{"messageSummary", QJsonObject{{"newMessageCount", 2}}}});
    app.server().answerStatus(QpApiUser::kGetSummaryReport.path(), status, {{"messageSummary", QJsonObject{{"newMessageCount", newMessages}}}},
                              status == 200 ? QJsonObject() : QJsonObject{{"exception", "服务繁忙"}});
    MainPageViewController* home = showHome(app);
    QVERIFY(home);
    QVERIFY(!home->messageCountLable()->isHidden());
    // A guest asks for the messages only.
    const QJsonObject body = app.server().requests(QpApiUser::kGetSummaryReport.path()).value(0).bodyObject();
    QCOMPARE(body.value("containsFavoriteSummary").toInt(), 0);
    QCOMPARE(body.value("containsShoppingCartSummary").toInt(), 0);
    QCOMPARE(body.value("containsMessageSummary").toInt(), 1);
    QCOMPARE(body.value("containsOrderSummary").toInt(), 0);
    // The second appearance sends a second report, which gets the row's answer.
    appearAgain(app, home);
    QCOMPARE(app.server().requests(QpApiUser::kGetSummaryReport.path()).size(), 2);
    QCOMPARE(!home->messageCountLable()->isHidden(), badge);
}

void TestHomePage::manyAppearancesThenOneReload() {
    QpTestApp app;
    app.server().answerStatus(QpApiSystem::kGetMainPageInfo.path(), 200, info(4));
    MainPageViewController* home = showHome(app);
    QVERIFY(home);
    for (int i = 0; i < 3; ++i) appearAgain(app, home);
    // Requests are cleared after the extra appearances, so the counts below cover only what one
    // "logined" notification causes.
    app.server().clearRequests();
    QpNotificationCenter::defaultCenter().postNotificationName(u"logined"_s);
    for (int i = 0; i < 3; ++i) {
        app.advance(kStep);
        app.waitForIdle();
    }
    // Even after three extra appearances, a single notification leads to exactly one page load and
    // one system cache request.
    QCOMPARE(app.server().requests(QpApiSystem::kGetMainPageInfo.path()).size(), 1);
    QCOMPARE(app.server().requests(QpApiSystem::kGetSystemCache.path()).size(), 1);
}

void TestHomePage::emptySlotsIgnoreTapsAfterReuse() {
    QpTestApp app;
    // The first load gets four store adverts; the refresh gets a block with only one.
    const QJsonObject full{{"advert", QJsonObject{{"middle", QJsonArray{storeBlock(4)}}}}};
    const QJsonObject one{{"advert", QJsonObject{{"middle", QJsonArray{storeBlock(1)}}}}};
    app.server().answerStatus(QpApiSystem::kGetMainPageInfo.path(), 200, full);
    app.server().answerStatus(QpApiSystem::kGetMainPageInfo.path(), 200, one);
    MainPageViewController* home = showHome(app);
    QVERIFY(home);
    QCOMPARE(app.server().requests(QpApiSystem::kGetMainPageInfo.path()).size(), 1);
    auto* before = qobject_cast<QpADTypeViewTableViewCell*>(home->theTable()->cellForRowAtIndexPath(QpIndexPath(1, 0)));
    QVERIFY(before);
    home->refreshHeader()->beginRefreshing();
    app.advance(kStep);
    QVERIFY(app.waitForRequests(2, QpApiSystem::kGetMainPageInfo.path()));
    QVERIFY(app.waitForIdle());
    auto* cell = qobject_cast<QpADTypeViewTableViewCell*>(home->theTable()->cellForRowAtIndexPath(QpIndexPath(1, 0)));
    // After the refresh, slots 1 to 3 of the reused cell are empty, and tapping them pushes
    // nothing.
    QCOMPARE(cell, before);   // the same cell, filled again with the smaller block
    QpNavigationController* nav = home->navigationController();
    for (int i = 1; i < 4; ++i) {
        QTest::mouseClick(cell->slot(i), Qt::LeftButton);
        app.advance(QpAnimation::kDefaultDurationMs);
        QCOMPARE(nav->viewControllers().size(), 1);
    }
    // Slot 0 still holds an advert and opens the store screen for 3008.
    QTest::mouseClick(cell->slot(0), Qt::LeftButton);
    app.advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(nav->viewControllers().size(), 2);
    QCOMPARE(nav->topViewController()->property("storeId").toInt(), 3008);
}

void TestHomePage::menuOffsetSurvivesRefresh() {
    QpTestApp app;
    app.server().answerStatus(QpApiSystem::kGetMainPageInfo.path(), 200, info(12));   // two lines of six, wider than the screen
    MainPageViewController* home = showHome(app);
    QVERIFY(home);
    auto* menu = home->findChild<QpIndexedCollectionView*>(u"qpHomeMenu"_s);
    QVERIFY(menu);
    // The menu must be more than 100 wider than its view, so an offset of 100 can be reached.
    QVERIFY(menu->contentSize().width() > menu->width() + 100);
    menu->setContentOffset(QPointF(100, 0));
    // The page records the menu's offset under the key "0" as soon as it changes.
    QCOMPARE(home->contentOffsetDictionary().value(u"0"_s), 100.0);
    home->refreshHeader()->beginRefreshing();
    app.advance(kStep);
    QVERIFY(app.waitForRequests(2, QpApiSystem::kGetMainPageInfo.path()));
    QVERIFY(app.waitForIdle());
    // The menu is looked up again because the refresh may have replaced it.
    menu = home->findChild<QpIndexedCollectionView*>(u"qpHomeMenu"_s);
    QCOMPARE(menu->contentOffset().x(), 100.0);
}

void TestHomePage::carousel_data() {
    QTest::addColumn<int>("adverts");   // top advertisements, none with a picture
    QTest::addColumn<int>("pushed");    // screens a tap on the shown picture opens
    QTest::newRow("pictures missing") << 2 << 1;
    QTest::newRow("no advertisements") << 0 << 0;
}

void TestHomePage::carousel() {
    QFETCH(int, adverts);
    QFETCH(int, pushed);
    QpTestApp app;
    QJsonArray top;
    for (int i = 0; i < adverts; ++i)
        top.append(QJsonObject{{"advertType", 6}, {"advertParamB64", b64("3008")}, {"image", i == 0 ? "" : "  "}});
    app.server().answerStatus(QpApiSystem::kGetMainPageInfo.path(), 200, {{"advert", QJsonObject{{"top", QJsonObject{{"advertList", top}}}}}});
    MainPageViewController* home = showHome(app);
    QVERIFY(home && home->scroller());
    // Every slot gets the default picture, and at least one slot exists. For example, 0 adverts
    // give one placeholder that opens nothing, and 2 adverts give two placeholders where a tap
    // opens one screen.
    QCOMPARE(home->scroller()->imageLinkURL(), QStringList(qMax(adverts, 1), u"ic_default_mid_image"_s));
    QpScrollView* pages = home->scroller()->adScrollView();
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->rect().center());
    app.advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(home->navigationController()->viewControllers().size(), 1 + pushed);
    QpTestUi::screenshot(app.env().window(), u"home_carousel_%1"_s.arg(adverts));
}

void TestHomePage::sandboxHomePage_data() {
    QTest::addColumn<QString>("cityId");
    QTest::addColumn<QString>("cityName");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("title");   // the title of one block the page shows
    QTest::newRow("上海市") << "2" << "上海市" << 10 << "猜你喜欢";
    QTest::newRow("北京市") << "20" << "北京市" << 4 << "北京特惠";
}

// The page against the development sandbox: every block template with its pictures, and the
// page of the chosen city. Screenshots walk down the page.
void TestHomePage::sandboxHomePage() {
    QFETCH(QString, cityId);
    QFETCH(QString, cityName);
    QFETCH(int, blocks);
    QFETCH(QString, title);
    QpTestSandbox sandbox;
    QString why;
    // The sandbox is started before the app, and its port is given to pointServersAt so the app's
    // servers point at it.
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    QpTestApp app;
    QpTestApp::pointServersAt(sandbox.port());
    QpUtility::setCity(cityId, cityName);
    QpNetworking::instance()->setCity(cityId);
    QpLocationManager::setPositionProvider([] { return std::optional<QpLocationCoordinate>(); });   // no city alert
    MainPageViewController* home = homeOf(app.showFrame());
    QVERIFY(home);
    for (int i = 0; i < 4; ++i) {
        app.advance(kStep);
        QVERIFY(app.waitForIdle());
    }
    // The block counts come from the sandbox's data for each city: 10 for 上海市 and 4 for 北京市.
    QCOMPARE(home->aDListArray().size(), blocks);
    QVERIFY(home->funcItemArray().size() >= 5);
    QpTableView* table = home->theTable();
    QStringList titles;
    for (const auto& block : home->aDListArray()) titles << block->title.toString();
    QVERIFY2(titles.contains(title), qPrintable(titles.join(',')));
    const QString prefix = u"home_sandbox_%1"_s.arg(cityId);
    // Each shot waits up to ten seconds for picture downloads, then scrolls by 80% of the table
    // height, capped at the bottom. For example, with content 2000 high and a table 667 high, the
    // bottom is 1333 and shots are taken at offsets 0, 533.6, 1067.2 and 1333.
    for (int shot = 0;; ++shot) {
        QVERIFY(QTest::qWaitFor([] { return QpImageLoader::shared()->pendingDownloads() == 0; }, 10000));
        QCoreApplication::processEvents();
        QpTestUi::screenshot(app.env().window(), prefix + QString::number(shot));
        const qreal bottom = table->contentSize().height() - table->height();
        if (table->contentOffset().y() >= bottom) break;
        table->setContentOffset(QPointF(0, qMin(table->contentOffset().y() + table->height() * 0.8, bottom)));
    }
}

QTEST_MAIN(TestHomePage)
#include "tst_home_page.moc"
