// The home page against the fake server: load order, content, introduction and city choice.
#include "FrameWorkViewController.h"
#include "MainPageViewController.h"
#include "QpAnimation.h"
#include "QpButton.h"
#include "QpCollectionView.h"
#include "QpCollectionViewCell.h"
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
#include <QtTest>

namespace {
const QString kCitys = QStringLiteral("app/interface/region/getCitys.do");
const QString kInfo = QStringLiteral("app/interface/system/getMainPageInfo.do");
const QString kGuest = QStringLiteral("app/interface/user/guestSignin.do");
const QString kCdn = QStringLiteral("cdn/interface/cdn/checkCdn.do");

QJsonObject advert(int type, const QString& param) {
    return {{"advertType", type}, {"advertParamB64", QString::fromLatin1(param.toUtf8().toBase64())}, {"image", ""}};
}

QJsonObject info(int menuCount) {
    QJsonArray menu;
    for (int i = 0; i < menuCount; ++i)
        menu.append(QJsonObject{{"name", QStringLiteral("功能%1").arg(i)}, {"type", 0}, {"code", QStringLiteral("M1%1").arg(i % 5)}});
    QJsonArray blocks;
    for (int code = 2; code <= 11; ++code)
        blocks.append(QJsonObject{{"templateCode", code}, {"title", QStringLiteral("模板%1").arg(code)}, {"isHeader", code % 2 == 1},
                                  {"advertList", QJsonArray{advert(2, "12abc"), advert(6, "3008")}}});
    return {{"advert", QJsonObject{{"top", QJsonObject{{"advertList", QJsonArray{advert(4, "1001"), advert(2, "5")}}}},
                                   {"middle", blocks}}},
            {"menuItems", menu}};
}

MainPageViewController* homeOf(FrameWorkViewController* frame) {
    QpNavigationController* nav = frame->getNavigationController();
    return nav ? qobject_cast<MainPageViewController*>(nav->viewControllers().value(0)) : nullptr;
}
}  // namespace

class TestHomePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadOrderAndContent_data();
    void loadOrderAndContent();
    void failedAnswerKeepsThePage();
    void introductionShowsOnce();
};

void TestHomePage::loadOrderAndContent_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestHomePage::loadOrderAndContent() {
    QFETCH(int, width);
    QpTestApp app;
    QpWindow::setScreenSize(QSize(width, 667));
    QpUtility::setCity(QStringLiteral("20"), QStringLiteral("北京市"));
    QpNetworking::instance()->setCity(QStringLiteral("20"));
    app.server().answerStatus(kCitys, 200, {{"openCitys", QJsonArray{}}});
    app.server().answerStatus(kCdn, 200, {{"updateFlag", false}});
    app.server().answerStatus(kGuest, 200, {{"token", "g"}, {"user", QJsonObject{{"userId", 7}}}});
    app.server().answerStatus(kInfo, 200, info(8));
    FrameWorkViewController* frame = app.showFrame();
    MainPageViewController* home = homeOf(frame);
    QVERIFY(home);
    QVERIFY(app.waitForRequests(1, kCitys));   // at once
    QVERIFY(app.server().requests(kInfo).isEmpty());
    app.advance(100);                           // the login starts and the refresh header comes into view
    app.advance(QpAnimation::kDefaultDurationMs + 499);
    QVERIFY(app.server().requests(kInfo).isEmpty());
    app.advance(1);                             // the post waits half a second
    QVERIFY(app.waitForRequests(1, kInfo));
    QVERIFY(app.waitForIdle());
    const auto request = app.server().lastRequest(kInfo);
    QCOMPARE(request.bodyObject(), QJsonObject());
    QCOMPARE(request.head().value("selectCityId").toString(), QStringLiteral("20"));
    QCOMPARE(home->cityLable()->text(), QStringLiteral("北京市"));
    QCOMPARE(home->searchPlacehoderLable()->text(), QStringLiteral("输入商品/门店/商户"));
    QCOMPARE(home->scrollListArray().size(), 2);
    QCOMPARE(home->aDListArray().size(), 10);
    QCOMPARE(home->funcItemArray().size(), 8);
    QCOMPARE(home->theTable()->numberOfRowsInSection(1), 10);
    QCOMPARE(home->theTable()->rectForRowAtIndexPath(QpIndexPath(0, 0)).height(), 160.0);
    auto* menu = home->findChild<QpCollectionView*>(QStringLiteral("qpHomeMenu"));
    QVERIFY(menu);
    QCOMPARE(QpTestUi::visibleTexts(menu).mid(0, 2), (QStringList{QStringLiteral("功能0"), QStringLiteral("功能1")}));
    QpTestUi::screenshot(app.env().window(), QStringLiteral("home_%1").arg(width));
}

void TestHomePage::failedAnswerKeepsThePage() {
    QpTestApp app;
    app.server().answerStatus(kInfo, 200, info(4));
    app.server().answerStatus(kInfo, 301, {}, {{"exception", "出错了"}});
    FrameWorkViewController* frame = app.showFrame();
    MainPageViewController* home = homeOf(frame);
    app.advance(600 + QpAnimation::kDefaultDurationMs);
    QVERIFY(app.waitForRequests(1, kInfo));
    QVERIFY(app.waitForIdle());
    QCOMPARE(home->funcItemArray().size(), 4);
    home->refreshHeader()->beginRefreshing();
    app.advance(500 + QpAnimation::kDefaultDurationMs);
    QVERIFY(app.waitForRequests(2, kInfo));
    QVERIFY(app.waitForIdle());
    QCOMPARE(home->funcItemArray().size(), 4);   // the handled answer keeps the lists
    QCOMPARE(home->aDListArray().size(), 10);
}

void TestHomePage::introductionShowsOnce() {
    QpTestApp app;
    QpUserDefaults::standard().removeObjectForKey(MainPageViewController::kIntroduceKey);
    FrameWorkViewController* frame = app.showFrame();
    MainPageViewController* home = homeOf(frame);
    QVERIFY(home && home->introduceVc());
    QVERIFY(home->introduceVc()->isVisible());
    QVERIFY(QpUserDefaults::standard().boolForKey(MainPageViewController::kIntroduceKey));   // before it closes
    QpTestUi::screenshot(app.env().window(), QStringLiteral("home_introduce"));
}

QTEST_MAIN(TestHomePage)
#include "tst_home_page.moc"
