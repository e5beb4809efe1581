// The profile tab and the identity switch screen driven in the application against the fake server.
#include "FrameWorkViewController.h"
#include "QpAlertView.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMinePlaceViewController.h"
#include "QpMineSwichIdentityViewController.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpNotificationCenter.h"
#include "QpRootFrame.h"
#include "QpScreenRegistry.h"
#include "QpSelectedViewController.h"
#include "QpSession.h"
#include "QpSessionToken.h"
#include "QpSetting.h"
#include "QpTabBarView.h"
#include "QpTableLayout.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QBuffer>
#include <QJsonArray>
#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {

// Guest means no stored credentials; Member and Employee differ in the user record the server
// gives and in whether an employee record comes with it.
enum Kind { Guest, Member, Employee };

// Member gets id 1002 and one name, and both other kinds get 1001 and the name the employee panel
// expects.
QJsonObject userJson(Kind kind) {
    return {{u"userId"_s, kind == Member ? 1002 : 1001},
            {u"fullName"_s, kind == Member ? u"周哲"_s : u"林晓雨"_s},
            {u"activeFlag"_s, true}};
}
// chooser and identityScreen pass the id and company they expect the session to end with.
QJsonObject employeeJson(qint64 id, const QString& company) {
    return {{u"employeeId"_s, id}, {u"companyName"_s, company}, {u"fullName"_s, u"林晓雨"_s}};
}

// The navigation controller is read on each call, because the frame's current stack changes when
// the tab changes.
QString topName(FrameWorkViewController* frame) {
    QpViewController* top = frame->getNavigationController()->topViewController();
    return top ? top->objectName() : QString();
}

// The object name is searched among all descendants; the result is null when there is none, which
// gates uses to tell a button from a menu title.
template <typename T = QWidget>
T* child(QWidget* root, const QString& name) {
    return root->findChild<T*>(name);
}
}  // namespace

// Each test starts with a frame shown, the guest sign-in answered and the request log empty; a
// test calls become before openTab, so the tab loads with that session.
class TestMinePlace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void panels_data();
    void panels();
    void gates_data();
    void gates();
    void nameOpensTheProfile_data();
    void nameOpensTheProfile();
    void avatarIsRound();
    void headerHasItsHeightWhenCallsFail_data();
    void headerHasItsHeightWhenCallsFail();
    void signedOutEmployeeShowsAsGuest();
    void chooser_data();
    void chooser();
    void identityScreen_data();
    void identityScreen();
    void identityScreenWithoutCredentials();

private:
    void become(Kind kind, const QString& photo = {});
    QpMinePlaceViewController* openTab();
    QStringList menuTitles(QpMinePlaceViewController* page) const;
    void tapRow(QpTableView* table, const QString& title);
    std::unique_ptr<QpTestApp> m_app;
    // Taken from showFrame and used only while m_app lives; it is never deleted here.
    FrameWorkViewController* m_frame = nullptr;
};

// The window is 375 by 667, the width that headerHasItsHeightWhenCallsFail expects of the table.
void TestMinePlace::init() {
    m_app = std::make_unique<QpTestApp>();
    m_app->env().window()->resize(375, 667);
    m_app->server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{u"updateFlag"_s, false}});
    // The guest sign-in answer gives the session the token it holds before any test signs in.
    m_app->server().answerStatus(QpApiUser::kGuestSignin.path(), 200, {{u"token"_s, u"guest-1"_s}, {u"user"_s, QJsonObject{{u"userId"_s, 7}}}});
    // The summary is scripted before the frame shows, so the home tab's own summary call reads it too.
    m_app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, {{u"total"_s, 1234.5}});
    // Favourite counts 3, 4 and 5, two new messages, one order waiting for payment and none
    // waiting for receipt; the panels test expects these as counters and badges.
    m_app->server().answerStatus(
        QpApiUser::kGetSummaryReport.path(), 200,
        {{u"favoriteSummary"_s, QJsonObject{{u"favoriteProductCount"_s, 3}, {u"favoriteStoreCount"_s, 4},
                                             {u"favoriteMerchantCount"_s, 5}}},
         {u"messageSummary"_s, QJsonObject{{u"newMessageCount"_s, 2}}},
         {u"orderSummary"_s, QJsonObject{{u"waitPayOrderCount"_s, 1}, {u"waitReceivOnlineOrderCount"_s, 0}}}});
    m_frame = m_app->showFrame();
    m_app->advance(100);
    // The first two requests of startup are awaited before the log is cleared, so their answers
    // don't land inside a test.
    QVERIFY(m_app->waitForRequests(2));
    QVERIFY(m_app->waitForIdle());
    // From here on the log holds only what a test causes, so panels can compare the exact set of
    // paths the profile tab sends.
    m_app->server().clearRequests();
}

void TestMinePlace::cleanup() { m_app.reset(); }

// The session of a guest, a member or an employee, with the user information the server gives it
// (the user's photo at `photo`, when given).
void TestMinePlace::become(Kind kind, const QString& photo) {
    // A guest keeps the guest session that init already made.
    if (kind == Guest) return;
    // The credentials go straight into storage; chooser later checks that the switch sign-in sends
    // this user name and the MD5 of this password.
    QpUtility::setUserName(u"13800000000"_s);
    QpUtility::setPassword(u"demo1234"_s);
    QpSessionToken::setLoginToken(u"tok-1"_s);
    QJsonObject user = userJson(kind);
    if (!photo.isEmpty()) user.insert(u"headPhotoUrl"_s, photo);
    QJsonObject info{{u"user"_s, user}};
    if (kind == Employee) info.insert(u"employee"_s, employeeJson(20001, u"和信科技"_s));
    // The user information is scripted here but only asked for when the profile tab loads.
    m_app->server().answerStatus(QpApiUser::kGetUserInfo.path(), 200, info);
}

// Tab 3 is the profile. The caller gets null when the top screen isn't the profile page, and the
// tests check for that.
QpMinePlaceViewController* TestMinePlace::openTab() {
    m_frame->tapTabMenu(3);
    QCoreApplication::processEvents();
    m_app->waitForIdle();
    m_app->advance(100);
    return qobject_cast<QpMinePlaceViewController*>(m_frame->getNavigationController()->topViewController());
}

// All sections and rows are walked through the layout engine; rows without a title are left out,
// so only the menu entries are listed.
QStringList TestMinePlace::menuTitles(QpMinePlaceViewController* page) const {
    QStringList titles;
    QpTableView* table = page->ibTableView();
    QpTableLayout* engine = QpTableLayout::of(table);
    for (int s = 0; s < engine->numberOfSectionsInTableView(table); ++s)
        for (int r = 0; r < engine->numberOfRowsInSection(table, s); ++r) {
            const QString title = QpTableLayout::getCellTitleWithIndex(table, {s, r});
            if (!title.isEmpty()) titles << title;
        }
    return titles;
}

// The first row with that title is selected through the layout engine, as a tap would select it;
// when no row matches, the test fails with the title in its message.
void TestMinePlace::tapRow(QpTableView* table, const QString& title) {
    QpTableLayout* engine = QpTableLayout::of(table);
    for (int s = 0; s < engine->numberOfSectionsInTableView(table); ++s)
        for (int r = 0; r < engine->numberOfRowsInSection(table, s); ++r)
            if (QpTableLayout::getCellTitleWithIndex(table, {s, r}) == title) {
                engine->didSelectRowAtIndexPath(table, {s, r});
                return;
            }
    QFAIL(qPrintable(u"no row "_s + title));
}

// paths is the exact set of requests the tab sends. A guest sends only the summary, and a
// signed-in user adds the user information and the wallet.
void TestMinePlace::panels_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("visible");     // the panel shown
    QTest::addColumn<QStringList>("texts");       // its labels
    QTest::addColumn<QStringList>("counters");
    QTest::addColumn<bool>("waitPayBadge");
    QTest::addColumn<int>("summaryFlags");        // favourites and orders asked for
    const QStringList menu{u"我的钱包"_s, u"收货地址"_s, u"账户合并"_s, u"账户安全"_s, u"帮助中心"_s};
    // A guest's summary asks for no favourites (flag 0), so the counters stay "0" even though the
    // server would answer 3, 4 and 5, and the wait-pay badge stays hidden.
    QTest::newRow("guest") << int(Guest) << QStringList{QpApiUser::kGetSummaryReport.path()} << QStringList{u"guestPanel"_s} << QStringList{}
                           << QStringList{u"0"_s, u"0"_s, u"0"_s} << false << 0;
    QTest::newRow("member") << int(Member) << QStringList{QpApiUser::kGetUserInfo.path(), QpApiWallet::kGetWallet.path(), QpApiUser::kGetSummaryReport.path()} << QStringList{u"memberPanel"_s}
                            << QStringList{u"周哲"_s, u"普通会员"_s} << QStringList{u"3"_s, u"4"_s, u"5"_s} << true << 1;
    // The welfare line is the wallet's total 1234.5 with two decimals.
    QTest::newRow("employee") << int(Employee) << QStringList{QpApiUser::kGetUserInfo.path(), QpApiWallet::kGetWallet.path(), QpApiUser::kGetSummaryReport.path()}
                              << QStringList{u"employeePanel"_s}
                              << QStringList{u"林晓雨 和信科技 - 员工会员"_s, u"福利总额: 1234.50"_s}
                              << QStringList{u"3"_s, u"4"_s, u"5"_s} << true << 1;
}

void TestMinePlace::panels() {
    QFETCH(int, kind);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, counters);
    QFETCH(bool, waitPayBadge);
    QFETCH(int, summaryFlags);
    become(Kind(kind));
    QpMinePlaceViewController* page = openTab();
    QVERIFY(page);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(10);

    // Both lists are sorted, so the order of the calls doesn't matter, but a path sent twice would
    // still fail the compare.
    QStringList sent = m_app->server().requestedPaths();
    sent.sort();
    QStringList wanted = paths;
    wanted.sort();
    QCOMPARE(sent, wanted);
    const QJsonObject summary = m_app->server().lastRequest(QpApiUser::kGetSummaryReport.path()).bodyObject();
    // Favourites and orders are asked for only when signed in, the cart never, and messages
    // always.
    QCOMPARE(summary[u"containsFavoriteSummary"_s].toInt(), summaryFlags);
    QCOMPARE(summary[u"containsOrderSummary"_s].toInt(), summaryFlags);
    QCOMPARE(summary[u"containsShoppingCartSummary"_s].toInt(), 0);
    QCOMPARE(summary[u"containsMessageSummary"_s].toInt(), 1);

    // Exactly one of the three panels may be visible.
    for (const QString& panel : {u"guestPanel"_s, u"memberPanel"_s, u"employeePanel"_s})
        QCOMPARE(child(page, panel)->isVisibleTo(page), visible.contains(panel));
    if (kind == Member) {
        QCOMPARE(child<QpLabel>(page, u"nameLabel"_s)->text(), texts.at(0));
        QCOMPARE(child<QpLabel>(page, u"levelLabel"_s)->text(), texts.at(1));
    }
    if (kind == Employee) {
        // The name and company label holds attributed text, so its plain string is checked for
        // each part.
        QVERIFY(attributedText(child<QpLabel>(page, u"nameCompanyLabel"_s)).string().contains(u"和信科技 - 员工会员"_s));
        QVERIFY(attributedText(child<QpLabel>(page, u"nameCompanyLabel"_s)).string().contains(u"林晓雨"_s));
        QCOMPARE(child<QpLabel>(page, u"welfareLabel"_s)->text(), texts.at(1));
    }
    for (int i = 0; i < 3; ++i) QCOMPARE(child<QpLabel>(page, u"favoriteCount%1"_s.arg(i))->text(), counters.at(i));
    QVERIFY(child(page, u"messageBadge"_s)->isVisibleTo(page));   // the message count shows for everybody
    // The badge follows the summary's counts: waitPayOrderCount 1 shows it, and
    // waitReceivOnlineOrderCount 0 leaves the receive badge hidden.
    QCOMPARE(child(page, u"waitPayBadge"_s)->isVisibleTo(page), waitPayBadge);
    QVERIFY(!child(page, u"waitReceiveBadge"_s)->isVisibleTo(page));

    QStringList menu{u"我的钱包"_s, u"收货地址"_s, u"账户合并"_s, u"账户安全"_s, u"帮助中心"_s};
    // Only the employee's menu has "切换身份", in third place, before "账户合并".
    if (kind == Employee) menu.insert(2, u"切换身份"_s);
    QCOMPARE(menuTitles(page), menu);
    QVERIFY(m_frame->tabBar()->isVisible());
    const QString name = kind == Guest ? u"guest"_s : kind == Member ? u"member"_s : u"employee"_s;
    QpTestUi::screenshot(m_app->env().window(), u"mine_%1"_s.arg(name));   // QP_SCREEN_WIDTH=320 for the narrow one
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// Each case gets two rows: signed in, it must always push; as a guest, a gated entry gives the
// sign-in prompt instead, and an open one pushes as well.
void TestMinePlace::gates_data() {
    QTest::addColumn<QString>("row");        // a menu title, or the object name of a header or order button
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("pushed");     // empty: the prompt
    QTest::addColumn<QVariantMap>("inputs");
    const QList<std::tuple<QString, bool, QString, QVariantMap>> rows{
        {u"我的钱包"_s, true, u"QpWalletMainViewController"_s, {}},
        {u"收货地址"_s, true, u"QpAddressEditViewController"_s, {}},
        {u"账户安全"_s, true, u"QpMineSecureViewController"_s, {}},
        {u"帮助中心"_s, false, u"QpMineHelpViewController"_s, {}},
        {u"账户合并"_s, true, u"QpAccountMergeViewController"_s, {}},
        {u"signinButton"_s, false, u"QpLoginSiginViewController"_s, {}},
        {u"userInfoButton"_s, true, u"QpMineUserViewController"_s, {}},
        {u"messageButton"_s, false, u"QpMessageMainViewController"_s, {}},
        {u"settingButton"_s, false, u"QpMineSettingViewController"_s, {}},
        {u"favorite1"_s, true, u"FavoriteViewController"_s, {{u"hideTabBar"_s, true}, {u"selected"_s, 1}}},
        {u"order6"_s, true, u"QpOrderListViewController"_s, {{u"orderStatus"_s, 6}}},
    };
    // The favourite button with index 1 must push the favourites with the same inputs as
    // tst_favorite's open, and the order button with index 6 the order list with orderStatus 6.
    for (const auto& [row, gated, pushed, inputs] : rows) {
        QTest::addRow("%s signed in", qPrintable(row)) << row << true << pushed << inputs;
        QTest::addRow("%s guest", qPrintable(row)) << row << false << (gated ? QString() : pushed) << inputs;
    }
}

void TestMinePlace::gates() {
    QFETCH(QString, row);
    QFETCH(bool, signedIn);
    QFETCH(QString, pushed);
    QFETCH(QVariantMap, inputs);
    become(signedIn ? Member : Guest);
    QpMinePlaceViewController* page = openTab();
    QVERIFY(m_app->waitForIdle());
    // child finds no button for a menu title, so titles fall through to tapRow.
    if (auto* button = child<QpButton>(page, row)) button->click();
    else tapRow(page->ibTableView(), row);
    // One second covers the push animation or the prompt's appearance.
    m_app->advance(1000);
    if (pushed.isEmpty()) {
        QVERIFY(QpTestUi::topAlert());
        QVERIFY(QpTestUi::visibleTexts(QpTestUi::topAlert()).contains(u"您尚未登录，是否登录"_s));
        // With the prompt, the profile stays on top; nothing is pushed behind it.
        QCOMPARE(topName(m_frame), u"QpMinePlaceViewController"_s);
        return;
    }
    QVERIFY(!QpTestUi::topAlert());
    QCOMPARE(topName(m_frame), pushed);
    QpViewController* top = m_frame->getNavigationController()->topViewController();
    // Each expected input is compared, as a QVariant, with the property of the same name on the
    // pushed screen.
    for (auto it = inputs.begin(); it != inputs.end(); ++it)
        QCOMPARE(top->property(it.key().toUtf8().constData()), it.value());
}

// The name and the lines beside the avatar open the personal information as the avatar does: a tap where
// the user reads them, through the window.
void TestMinePlace::nameOpensTheProfile_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("label");
    QTest::newRow("member name") << int(Member) << u"nameLabel"_s;
    QTest::newRow("member level") << int(Member) << u"levelLabel"_s;
    QTest::newRow("employee name and company") << int(Employee) << u"nameCompanyLabel"_s;
    QTest::newRow("employee welfare") << int(Employee) << u"welfareLabel"_s;
}

// The screen is tapped where the label sits, rather than clicking the label itself.
void TestMinePlace::nameOpensTheProfile() {
    QFETCH(int, kind);
    QFETCH(QString, label);
    become(Kind(kind));
    QpMinePlaceViewController* page = openTab();
    QVERIFY(m_app->waitForIdle());
    m_app->advance(10);
    QWidget* text = child(page, label);
    QVERIFY(text && text->isVisible());
    QWidget* window = page->window();
    // The press lands at most 20 pixels into the label, halfway down, in window coordinates;
    // delivered through the window, it reaches whatever widget lies on top at that point.
    const QPoint at = text->mapTo(window, QPoint(qMin(text->width() / 2, 20), text->height() / 2));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    m_app->advance(1000);
    QVERIFY(!QpTestUi::topAlert());
    QCOMPARE(topName(m_frame), u"QpMineUserViewController"_s);
}

// The user's photo shows round, as on every screen that shows it.
void TestMinePlace::headerHasItsHeightWhenCallsFail_data() {
    // The paths listed fail at the transport level instead of answering.
    QTest::addColumn<QStringList>("failing");
    QTest::newRow("every call answers") << QStringList{};
    QTest::newRow("summary and wallet fail")
        << QStringList{QpApiUser::kGetSummaryReport.path(), QpApiWallet::kGetWallet.path()};
    QTest::newRow("every call fails") << QStringList{QpApiUser::kGetSummaryReport.path(), QpApiWallet::kGetWallet.path(),
                                                    QpApiUser::kGetUserInfo.path()};
}

// The red half of the header is half the page's width, and the counters' strip sits under it, whether
// or not the calls of the page answer (their answers lay the page out again).
void TestMinePlace::headerHasItsHeightWhenCallsFail() {
    QFETCH(QStringList, failing);
    // become scripts the user information, but the clearScripts below drops it, which is why the
    // loop scripts it again.
    become(Employee);
    // Each of the page's calls answers or fails from its first request on.
    QpFakeServer& server = m_app->server();
    server.clearScripts();
    // The CDN check is scripted again because clearScripts drops it too.
    server.answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{u"updateFlag"_s, false}});
    const QHash<QString, QJsonObject> answers{
        {QpApiUser::kGetUserInfo.path(), {{u"user"_s, userJson(Employee)}, {u"employee"_s, employeeJson(20001, u"和信科技"_s)}}},
        {QpApiWallet::kGetWallet.path(), {{u"total"_s, 1234.5}}},
        {QpApiUser::kGetSummaryReport.path(), {}}};
    for (auto it = answers.begin(); it != answers.end(); ++it) {
        if (failing.contains(it.key())) server.failTransport(it.key());
        else server.answerStatus(it.key(), 200, it.value());
    }
    QpMinePlaceViewController* page = openTab();
    QVERIFY(page);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(10);
    QWidget* counters = child(page, u"favorite0"_s);
    QVERIFY(counters->isVisibleTo(page));
    const int width = page->ibTableView()->width();
    // 375 is the window width set in init.
    QCOMPARE(width, 375);
    // The counters' top must lie within 2 pixels of half the width: 375 / 2 is 187 in integer
    // division, so 185 to 189 passes.
    QVERIFY2(qAbs(counters->mapTo(page, QPoint(0, 0)).y() - width / 2) <= 2,
             qPrintable(u"counters at %1"_s.arg(counters->mapTo(page, QPoint(0, 0)).y())));
    // The screenshot is named by the number of failing calls: 0, 2 or 3.
    QpTestUi::screenshot(m_app->env().window(), u"mine_header_%1"_s.arg(failing.size()));
}

void TestMinePlace::avatarIsRound() {
    become(Member);
    QpMinePlaceViewController* page = openTab();
    QVERIFY(m_app->waitForIdle());
    m_app->advance(10);
    QVERIFY(QpTestUi::showsPhotoRound(child<QpImageView>(page, u"avatar"_s)));
}

// Signed out, the profile is a guest's even while the session's user record is an employee's with a
// photo (the server answers the guest's user-information request with one): the guest avatar and
// no identity switch.
void TestMinePlace::signedOutEmployeeShowsAsGuest() {
    // A solid 120 by 120 image is encoded as PNG in memory, and the server answers the photo path
    // with those bytes.
    QImage photo(120, 120, QImage::Format_RGB32);
    photo.fill(QColor(12, 96, 160));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    m_app->server().script(u"images/photo-1001.png"_s, {200, png, "image/png"});
    // The photo URL is the file base plus the scripted path, so the avatar's download reaches that
    // answer.
    become(Employee, QpSetting::urlFile() + u"images/photo-1001.png"_s);
    QpMinePlaceViewController* page = openTab();
    QVERIFY(page);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(10);
    auto* avatar = child<QpImageView>(page, u"avatar"_s);
    QTRY_VERIFY(!avatar->isLoadingImage());
    // The photo, decoded for its view.
    QCOMPARE(avatar->image().size(), avatar->size());
    QCOMPARE(avatar->image().pixelColor(0, 0), photo.pixelColor(0, 0));
    // While signed in as an employee, the menu has the identity switch.
    QVERIFY(menuTitles(page).contains(u"切换身份"_s));

    // 设置 → 退出登录, back on the profile; the session asks for the guest's user information.
    QTest::mouseClick(child<QpButton>(page, u"settingButton"_s), Qt::LeftButton);
    m_app->advance(1000);
    QCOMPARE(topName(m_frame), u"QpMineSettingViewController"_s);
    QpViewController* settings = m_frame->getNavigationController()->topViewController();
    // The session starts again as a guest's: the home page and the system cache are asked for anew.
    m_app->server().answerStatus(QpApiSystem::kGetMainPageInfo.path(), 200);
    m_app->server().answerStatus(QpApiSystem::kGetSystemCache.path(), 200);
    // The log is cleared just before signing out, so the wait below counts only the requests the
    // sign-out causes.
    m_app->server().clearRequests();
    QTest::mouseClick(child<QpButton>(settings, u"signOutButton"_s), Qt::LeftButton);
    m_app->advance(1000);
    // The user information is still the scripted employee record with the photo, so the guest
    // session gets an employee's record.
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kGetUserInfo.path()));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(1000);
    QCOMPARE(topName(m_frame), u"QpMinePlaceViewController"_s);
    QVERIFY(m_app->session().mineIsGuest());
    QVERIFY(m_app->session().mineIsEmployee());   // the record the server gave the guest

    // Back on the tab after a look at the home page.
    m_frame->tapTabMenu(0);
    m_app->advance(100);
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(openTab(), page);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(10);
    QVERIFY(child(page, u"guestPanel"_s)->isVisibleTo(page));
    // Without credentials the page shows the guest panel and no "切换身份", even with the employee
    // record.
    QCOMPARE(menuTitles(page), (QStringList{u"我的钱包"_s, u"收货地址"_s, u"账户合并"_s, u"账户安全"_s, u"帮助中心"_s}));
    avatar = child<QpImageView>(page, u"avatar"_s);
    QTRY_VERIFY(!avatar->isLoadingImage());
    // The avatar falls back to the bundled "ic_users_big" image instead of the photo.
    QVERIFY(avatar->image() == QpImages::named(u"ic_users_big"_s));
    QpTestUi::screenshot(m_app->env().window(), u"mine_signed_out"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// The third entry has no employeeId, and the sign-in is then expected to send 0.
void TestMinePlace::chooser_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("employeeId");
    QTest::addColumn<QString>("company");
    QTest::newRow("the current identity again") << 0 << qint64(20001) << u"和信科技"_s;
    QTest::newRow("another identity") << 1 << qint64(20002) << u"云帆文化"_s;
    QTest::newRow("an entry without an id") << 2 << qint64(0) << u"云帆文化"_s;
}

void TestMinePlace::chooser() {
    QFETCH(int, row);
    QFETCH(qint64, employeeId);
    QFETCH(QString, company);
    become(Employee);
    const QJsonArray list{
        QJsonObject{{u"employeeId"_s, 20001}, {u"fullName"_s, u"林晓雨"_s}, {u"companyFullName"_s, u"杭州和信科技有限公司"_s}},
        QJsonObject{{u"employeeId"_s, 20002}, {u"fullName"_s, u"林晓雨"_s}, {u"companyFullName"_s, u"杭州云帆文化传媒有限公司"_s}},
        QJsonObject{{u"fullName"_s, u"林晓雨"_s}, {u"companyFullName"_s, u"未知公司"_s}}};
    // Three identities: the session's current one 20001, another 20002, and one without an id.
    m_app->server().answerStatus(QpApiUser::kGetUserList.path(), 200, {{u"count"_s, 3}, {u"list"_s, list}});
    m_app->server().answerStatus(QpApiUser::kSignin.path(), 200,
                                 {{u"token"_s, u"tok-2"_s}, {u"user"_s, userJson(Employee)},
                                  {u"employee"_s, employeeJson(employeeId, company)}});
    QpMinePlaceViewController* page = openTab();
    QVERIFY(m_app->waitForIdle());
    int logined = 0;
    // Counts the "logined" notifications; the observer is removed once the switch has settled.
    const auto token = QpNotificationCenter::defaultCenter().addObserverForName(u"logined"_s, [&](const QpNotification&) { ++logined; });

    tapRow(page->ibTableView(), u"切换身份"_s);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(1000);
    auto* chooser = qobject_cast<QpSelectedViewController*>(m_frame->getNavigationController()->topViewController());
    QVERIFY(chooser);
    QCOMPARE(chooser->iTitle(), u"切换身份"_s);
    // The first entry of datas holds the row texts; the second identity reads as full name and
    // company full name on two lines.
    QCOMPARE(chooser->datas().first().toStringList().at(1), u"林晓雨\n杭州云帆文化传媒有限公司"_s);
    // The row of the session's current employee, 20001, is marked as current and the others
    // aren't.
    QVERIFY(chooser->isCurrent({0, 0}));
    QVERIFY(!chooser->isCurrent({0, 1}));
    QpTestUi::screenshot(m_app->env().window(), u"mine_identity_chooser"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());

    m_app->server().clearRequests();
    // Picking the current identity again still signs in, as the first data row shows; two requests
    // are awaited after the clear.
    chooser->didSelectRowAtIndexPath(chooser->tableView(), {0, row});
    QVERIFY(m_app->waitForRequests(2));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(1000);
    QpNotificationCenter::defaultCenter().removeObserver(token);

    const QJsonObject body = m_app->server().lastRequest(QpApiUser::kSignin.path()).bodyObject();
    // The sign-in body has exactly ten keys; employeeId has to be a number, and 0 for the entry
    // without one.
    QCOMPARE(body.keys().size(), 10);
    QVERIFY(body[u"employeeId"_s].isDouble());
    QCOMPARE(qint64(body[u"employeeId"_s].toDouble()), employeeId);
    QCOMPARE(body[u"userName"_s].toString(), u"13800000000"_s);
    // The password goes as the MD5 of the stored one, never as typed.
    QCOMPARE(body[u"password"_s].toString(), QpUtility::md5(u"demo1234"_s));
    QCOMPARE(QpUtility::getLoginToken(), u"tok-2"_s);
    // The new token reaches both the stored login token and the networking header.
    QCOMPARE(QpNetworking::instance()->header()[u"token"_s].toString(), u"tok-2"_s);
    QCOMPARE(m_app->session().mineEmployee()->companyName.toString(), company);
    QCOMPARE(logined, 1);
    QCOMPARE(topName(m_frame), u"QpMinePlaceViewController"_s);
    // Back on the profile, the name and company label shows the company of the new identity.
    QVERIFY(attributedText(child<QpLabel>(page, u"nameCompanyLabel"_s)).string().contains(company));
}

// marked is the identity group's value before any tap: the employee's id, or 0 for a member
// without an employee record.
void TestMinePlace::identityScreen_data() {
    QTest::addColumn<bool>("employee");
    QTest::addColumn<int>("row");
    QTest::addColumn<qint64>("marked");   // the group's value before the tap
    QTest::addColumn<bool>("left");       // the user leaves the screen before the sign-in's answer
    QTest::newRow("employee picks another") << true << 1 << qint64(20001) << false;
    QTest::newRow("no employee record: nothing marked") << false << 0 << qint64(0) << false;
    QTest::newRow("left before the answer: the session is switched all the same") << true << 1 << qint64(20001) << true;
}

void TestMinePlace::identityScreen() {
    QFETCH(bool, employee);
    QFETCH(int, row);
    QFETCH(qint64, marked);
    QFETCH(bool, left);
    become(employee ? Employee : Member);
    const QJsonArray list{
        QJsonObject{{u"employeeId"_s, 20001}, {u"fullName"_s, u"林晓雨"_s}, {u"companyFullName"_s, u"杭州和信科技有限公司"_s}},
        QJsonObject{{u"employeeId"_s, 20002}, {u"fullName"_s, u"林晓雨"_s}, {u"companyFullName"_s, u"杭州云帆文化传媒有限公司"_s}}};
    m_app->server().answerStatus(QpApiUser::kGetUserList.path(), 200, {{u"count"_s, 2}, {u"list"_s, list}});
    // Row 0 is 20001 and row 1 is 20002.
    const qint64 chosen = row == 0 ? 20001 : 20002;
    m_app->server().answerStatus(QpApiUser::kSignin.path(), 200, {{u"token"_s, u"tok-3"_s}, {u"user"_s, userJson(Employee)},
                                                {u"employee"_s, employeeJson(chosen, u"云帆文化"_s)}});
    m_frame->tapTabMenu(3);
    m_app->advance(100);
    QVERIFY(m_app->waitForIdle());
    m_app->server().clearRequests();
    // The screen is made from the registry and pushed directly, not reached through the profile
    // menu; pushing it sends the user-list request.
    auto* screen = qobject_cast<QpMineSwichIdentityViewController*>(
        QpScreenRegistry::instantiate(u"Mine"_s, u"QpMineSwichIdentityViewController"_s));
    QVERIFY(screen);
    m_frame->getNavigationController()->pushViewController(screen, false);
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kGetUserList.path()));
    QVERIFY(m_app->waitForIdle());
    QCoreApplication::processEvents();
    // The screen marks the session's current employee in its group.
    QCOMPARE(QpTableLayout::getCellGroupValueWithTitle(screen->ibTableView(), u"切换身份"_s).toInteger(), marked);
    QCOMPARE(QpTableLayout::of(screen->ibTableView())->numberOfRowsInSection(screen->ibTableView(), 0), 2);
    QpTestUi::screenshot(m_app->env().window(), u"mine_identity_screen"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());

    // The user information of the new session, as the server gives it after the switch.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{u"updateFlag"_s, false}});
    const QJsonObject signin{{u"token"_s, u"tok-3"_s}, {u"user"_s, userJson(Employee)},
                             {u"employee"_s, employeeJson(chosen, u"云帆文化"_s)}};
    // A held answer stays back until releaseHeld, which lets the test leave the screen while the
    // sign-in is still in flight.
    if (left) m_app->server().holdStatus(QpApiUser::kSignin.path(), 200, signin);
    else m_app->server().answerStatus(QpApiUser::kSignin.path(), 200, signin);
    m_app->server().answerStatus(QpApiUser::kGetUserInfo.path(), 200, {{u"user"_s, userJson(Employee)}, {u"employee"_s, employeeJson(chosen, u"云帆文化"_s)}});
    int logined = 0;
    const auto token = QpNotificationCenter::defaultCenter().addObserverForName(u"logined"_s, [&](const QpNotification&) { ++logined; });
    // guard turns null when the screen is destroyed; QTRY_VERIFY(!guard) waits for that before the
    // answer is let through.
    QPointer<QpMineSwichIdentityViewController> guard(screen);
    QpTableLayout::of(screen->ibTableView())->didSelectRowAtIndexPath(screen->ibTableView(), {0, row});
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kSignin.path()));
    if (left) {
        QTRY_COMPARE(m_app->server().heldCount(), 1);
        m_frame->getNavigationController()->popViewController(false);
        QTRY_VERIFY(!guard);
        m_app->server().releaseHeld();
    }
    QVERIFY(m_app->waitForIdle());
    m_app->advance(1000);
    QpNotificationCenter::defaultCenter().removeObserver(token);
    const QJsonObject body = m_app->server().lastRequest(QpApiUser::kSignin.path()).bodyObject();
    // Even with no screen left to receive it, the answer switches the session: a new token and the
    // chosen employee.
    QCOMPARE(body.keys().size(), 10);
    QCOMPARE(qint64(body[u"employeeId"_s].toDouble()), chosen);
    QCOMPARE(QpUtility::getLoginToken(), u"tok-3"_s);
    QCOMPARE(m_app->session().mineEmployee()->employeeId.toLongLong(), chosen);
    QCOMPARE(logined, 0);   // the identity screen announces nothing
    // Back on the home tab; a user who left is where they went.
    QCOMPARE(m_frame->tabBar()->selectedIndex(), left ? 3 : 0);
}

// No become here, so the session has no credentials; the single listed identity has an id.
void TestMinePlace::identityScreenWithoutCredentials() {
    m_app->server().answerStatus(QpApiUser::kGetUserList.path(), 200,
                                 {{u"list"_s, QJsonArray{QJsonObject{{u"employeeId"_s, 20001}, {u"fullName"_s, u"林晓雨"_s}}}}});
    auto* screen = qobject_cast<QpMineSwichIdentityViewController*>(
        QpScreenRegistry::instantiate(u"Mine"_s, u"QpMineSwichIdentityViewController"_s));
    m_frame->getNavigationController()->pushViewController(screen, false);
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kGetUserList.path()));
    QVERIFY(m_app->waitForIdle());
    // The log is cleared after the list loads, so the check below sees only what the tap sends:
    // nothing at all, and no loading left counted.
    m_app->server().clearRequests();
    QpTableLayout::of(screen->ibTableView())->didSelectRowAtIndexPath(screen->ibTableView(), {0, 0});
    QVERIFY(m_app->waitForIdle());
    m_app->advance(1000);
    QVERIFY(m_app->server().requests().isEmpty());
    QCOMPARE(screen->countLoading(), quint64(0));
}

QTEST_MAIN(TestMinePlace)
#include "tst_mine_place.moc"
