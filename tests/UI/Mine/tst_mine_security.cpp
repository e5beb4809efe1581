// Account security, settings, help, feedback and about, driven in the application against the fake
// server.
#include "FrameWorkViewController.h"
#include "QpAlertView.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpFileDamage.h"
#include "QpFormValue.h"
#include "QpGesturePatternStore.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpMineFeedbackViewController.h"
#include "QpMineHelpViewController.h"
#include "QpMineSecureViewController.h"
#include "QpMineSettingViewController.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPaths.h"
#include "QpPop.h"
#include "QpScreenLookup.h"
#include "QpSession.h"
#include "QpSessionToken.h"
#include "QpSetting.h"
#include "QpSwitch.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpTextField.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>
#include <optional>
#include "QpShownCheck.h"
#include "QpTestSubmission.h"

using namespace Qt::StringLiterals;

namespace {
// The login password become(true) stores; the password dialogs compare what is typed with it.
const QString kPassword = u"demo1234"_s;

// Class name of the top controller as its object name, or an empty string when nothing is on the
// stack.
QString topName(FrameWorkViewController* frame) {
    QpViewController* top = frame->getNavigationController()->topViewController();
    return top ? top->objectName() : QString();
}

// Every row title in section, then row order; an empty list when the table has no layout engine,
// as for the screen shown without a user.
QStringList titles(QpTableView* table) {
    QStringList out;
    QpTableLayout* engine = QpTableLayout::of(table);
    if (!engine) return out;
    for (int s = 0; s < engine->numberOfSectionsInTableView(table); ++s)
        for (int r = 0; r < engine->numberOfRowsInSection(table, s); ++r)
            out << QpTableLayout::getCellTitleWithIndex(table, {s, r});
    return out;
}

// Index of the first row with that exact title, or {-1, -1} when none has it.
QpIndexPath find(QpTableView* table, const QString& title) {
    QpTableLayout* engine = QpTableLayout::of(table);
    for (int s = 0; engine && s < engine->numberOfSectionsInTableView(table); ++s)
        for (int r = 0; r < engine->numberOfRowsInSection(table, s); ++r)
            if (QpTableLayout::getCellTitleWithIndex(table, {s, r}) == title) return {s, r};
    return {-1, -1};
}

// Selects the row through the engine's delegate as a tap would; events run so the dialog or the
// pushed screen it starts is built.
void tapRow(QpTableView* table, const QString& title) {
    const QpIndexPath path = find(table, title);
    QVERIFY2(path.section >= 0, qPrintable(title));
    QpTableLayout::of(table)->didSelectRowAtIndexPath(table, path);
    QCoreApplication::processEvents();
}

QpTableLayoutCell* cellOf(QpTableView* table, const QString& title) {
    return qobject_cast<QpTableLayoutCell*>(table->cellForRowAtIndexPath(find(table, title)));
}

// Tag 1 is the confirm button and tag 0 the cancel button, as switchOff maps 确定 and 取消; nullptr
// when the content has no pop frame.
QpButton* dialogButton(QWidget* content, int tag) {
    QWidget* frame = popFrame(content);
    if (!frame) return nullptr;
    for (QpButton* b : frame->findChildren<QpButton*>())
        if (QpViewTag::tag(b) == tag && b->parentWidget()->objectName() == u"qpPopButtons"_s) return b;
    return nullptr;
}

// False for a null content, which a QPointer becomes once the dialog is deleted, and for a frame
// that is hidden.
bool dialogShown(QWidget* content) { return content && popFrame(content) && popFrame(content)->isVisible(); }
}  // namespace

// Each test function gets a new app against the fake server, starting as the guest, and uses
// become to stand in for a signed-in user.
class TestMineSecurity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void secureRows_data();
    void secureRows();
    void switchOff_data();
    void switchOff();
    void switchOnAndChangeGesture();
    void changePassword_data();
    void changePassword();
    void newPasswordAcceptedAfterwards();
    void changeOutlivesTheScreen();
    void settingRows();
    void settingGates_data();
    void settingGates();
    void clearCache();
    void checkUpdate();
    void signOut_data();
    void signOut();
    void signOutDisabledForGuest();
    void feedback_data();
    void feedback();
    void feedbackSentOnce_data();
    void feedbackSentOnce();
    void help();
    void screenshots();

private:
    // Without a user only the session record is cleared; with one, name, password, token and a
    // user record are stored.
    void become(bool user);
    template <class T>
    T* open(const QpScreenId& id);
    void fill(QWidget* content, const QStringList& texts);
    void typeFeedback(QpMineFeedbackViewController* screen, const QString& title, const QString& comment);
    std::unique_ptr<QpTestApp> m_app;
    FrameWorkViewController* m_frame = nullptr;
};

// The CDN check and the guest sign-in get answers before the frame starts; after those two
// requests the record is cleared so every test counts only its own requests.
void TestMineSecurity::init() {
    m_app = std::make_unique<QpTestApp>();
    m_app->env().window()->resize(375, 667);
    m_app->server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{u"updateFlag"_s, false}});
    m_app->server().answerStatus(QpApiUser::kGuestSignin.path(), 200,
                                 {{u"token"_s, u"guest-1"_s}, {u"user"_s, QJsonObject{{u"userId"_s, 7}}}});
    m_frame = m_app->showFrame();
    m_app->advance(100);
    QVERIFY(m_app->waitForRequests(2));
    QVERIFY(m_app->waitForIdle());
    m_app->server().clearRequests();
}

void TestMineSecurity::cleanup() {
    m_app.reset();
    m_frame = nullptr;
}

void TestMineSecurity::become(bool user) {
    if (!user) {
        // The stored name, password and token are left as they are; only the session's user record
        // goes.
        QpSession::instance()->setMineUser({});
        return;
    }
    QpUtility::setUserName(u"13800000000"_s);
    QpUtility::setPassword(kPassword);
    QpSessionToken::setLoginToken(u"tok-1"_s);
    // A record with only a full name set is enough for the screens to treat the session as a user.
    QpModelRef<QpModelUser> record;
    record.edit().fullName = QpText(u"林晓雨"_s);
    QpSession::instance()->setMineUser(record);
}

template <class T>
T* TestMineSecurity::open(const QpScreenId& id) {
    auto* screen = qobject_cast<T*>(QpPushScreen(m_frame->getNavigationController(), id, {}, false));
    QCoreApplication::processEvents();
    return screen;
}

// Fields are looked up as passwordField0, passwordField1 and so on, in the order of the texts;
// each must hide its echo, and is cleared before keys are typed.
void TestMineSecurity::fill(QWidget* content, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) {
        auto* field = content->findChild<QpTextField*>(u"passwordField%1"_s.arg(i));
        QVERIFY(field);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        field->clear();
        QTest::keyClicks(field, texts.at(i));
    }
}

// --- Account security ---

void TestMineSecurity::secureRows_data() {
    // Without a user the table is empty; with one, the gesture change row is listed only while a
    // pattern is stored.
    QTest::addColumn<bool>("user");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("no user") << false << true << QStringList{};
    QTest::newRow("lock on") << true << true << QStringList{u"修改登录密码"_s, u"手势密码"_s, u"修改手势密码"_s};
    QTest::newRow("lock off") << true << false << QStringList{u"修改登录密码"_s, u"手势密码"_s};
}

void TestMineSecurity::secureRows() {
    QFETCH(bool, user);
    QFETCH(bool, locked);
    QFETCH(QStringList, rows);
    become(user);
    if (locked) QpGesturePatternStore::instance().set(u"1235"_s);
    else QpGesturePatternStore::instance().remove();
    auto* screen = open<QpMineSecureViewController>(QpScreens::MineSecure);
    QVERIFY(screen);
    QCOMPARE(titles(screen->ibTableView()), rows);
    // The table gets a layout delegate only when a user is signed in.
    QCOMPARE(QpTableLayout::layoutDelegate(screen->ibTableView()) != nullptr, user);
    if (user) QCOMPARE(cellOf(screen->ibTableView(), u"手势密码"_s)->cSwitch()->isOn(), locked);
}

// The switch-off password is compared as typed: a trailing blank makes kPassword fail, unlike in
// the password change.
void TestMineSecurity::switchOff_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("toast");
    QTest::newRow("cancel") << u"取消"_s << kPassword << true << QString();
    QTest::newRow("wrong password") << u"确定"_s << u"demo123"_s << true << u"输入密码不正确"_s;
    QTest::newRow("password with a blank") << u"确定"_s << kPassword + u" "_s << true << u"输入密码不正确"_s;
    QTest::newRow("right password") << u"确定"_s << kPassword << false << QString();
}

// Turning the lock switch off asks for the login password; only the right one with confirm removes
// the stored pattern.
void TestMineSecurity::switchOff() {
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    QFETCH(QString, toast);
    become(true);
    QpGesturePatternStore& store = QpGesturePatternStore::instance();
    store.set(u"1235"_s);
    // A separate first-drawing value is stored so the test can show it survives.
    store.setFirst(u"9876"_s);
    auto* screen = open<QpMineSecureViewController>(QpScreens::MineSecure);
    QpSwitch* lock = cellOf(screen->ibTableView(), u"手势密码"_s)->cSwitch();
    QTest::mouseClick(lock, Qt::LeftButton);
    QPointer<QWidget> dialog = screen->dialog();
    QVERIFY(dialogShown(dialog));
    QCOMPARE(popFrame(dialog)->findChild<QpLabel*>(u"qpPopTitle"_s)->text(), u"请输入登录密码"_s);
    QCOMPARE(dialog->findChild<QpTextField*>(u"passwordField0"_s)->placeholderText(), u"请输入登录密码"_s);
    fill(dialog, {typed});
    // The row's button text picks the tag: 确定 is 1, anything else 0.
    QTest::mouseClick(dialogButton(dialog, button == u"确定"_s ? 1 : 0), Qt::LeftButton);
    QVERIFY(!dialogShown(dialog));
    QCOMPARE(QpTestUi::lastToast(), QString());   // a tenth of a second later
    m_app->advance(100);
    QCOMPARE(QpTestUi::lastToast(), toast);
    // The pattern, the switch and the gesture change row all follow the same outcome.
    QCOMPARE(store.present(), kept);
    QVERIFY(store.hasFirst());   // the first-drawing key is not touched here
    QCOMPARE(cellOf(screen->ibTableView(), u"手势密码"_s)->cSwitch()->isOn(), kept);
    QCOMPARE(titles(screen->ibTableView()).contains(u"修改手势密码"_s), kept);
}

// Turning the switch on with no pattern pushes the gesture screen with type 2; changing the
// pattern after a wrong then a right password pushes it with type 3.
void TestMineSecurity::switchOnAndChangeGesture() {
    become(true);
    QpGesturePatternStore::instance().remove();
    auto* screen = open<QpMineSecureViewController>(QpScreens::MineSecure);
    QTest::mouseClick(cellOf(screen->ibTableView(), u"手势密码"_s)->cSwitch(), Qt::LeftButton);
    m_app->advance(1000);
    QCOMPARE(topName(m_frame), u"QpLoginGestureViewController"_s);
    QCOMPARE(m_frame->getNavigationController()->topViewController()->property("type").toInt(), 2);
    // Leaving without a pattern: the switch shows off again.
    m_frame->getNavigationController()->popViewController(false);
    m_app->advance(1000);
    QVERIFY(!cellOf(screen->ibTableView(), u"手势密码"_s)->cSwitch()->isOn());

    QpGesturePatternStore::instance().set(u"1235"_s);
    // Reloads the rows so the gesture change row appears for the pattern just stored.
    screen->dataHandle();
    // Both attempts close the dialog; only the second, with kPassword, leads to the gesture
    // screen.
    for (const QString& typed : {u"wrong"_s, kPassword}) {
        tapRow(screen->ibTableView(), u"修改手势密码"_s);
        QPointer<QWidget> dialog = screen->dialog();
        fill(dialog, {typed});
        QTest::mouseClick(dialogButton(dialog, 1), Qt::LeftButton);
        QVERIFY(!dialogShown(dialog));
        m_app->advance(1000);
    }
    QCOMPARE(topName(m_frame), u"QpLoginGestureViewController"_s);
    QCOMPARE(m_frame->getNavigationController()->topViewController()->property("type").toInt(), 3);
}

// Status 0 rows must fail the local check and send nothing; others set the server's answer and
// expect one request.
void TestMineSecurity::changePassword_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stored");
    const QString long33(33, u'a');
    QTest::newRow("wrong old password first") << QStringList{u"x"_s, u""_s, u""_s} << u"输入密码不正确"_s << 0 << kPassword;
    QTest::newRow("empty new") << QStringList{kPassword, u""_s, u"abc"_s} << u"密码不能为空"_s << 0 << kPassword;
    QTest::newRow("blank again") << QStringList{kPassword, u"abc"_s, u"   "_s} << u"密码不能为空"_s << 0 << kPassword;
    QTest::newRow("pair differs") << QStringList{kPassword, u"abc123"_s, u"abc124"_s} << u"两次密码不一致"_s << 0 << kPassword;
    // Two equal 33-character texts still get the mismatch toast, so that length is refused
    // locally.
    QTest::newRow("33 characters") << QStringList{kPassword, long33, long33} << u"两次密码不一致"_s << 0 << kPassword;
    QTest::newRow("changed") << QStringList{kPassword, u"newpass1"_s, u"newpass1"_s} << u"修改成功"_s << 200 << u"newpass1"_s;
    // Blanks around what is typed are dropped: the old password matches and newpass1 is what gets
    // stored.
    QTest::newRow("changed, typed with blanks") << QStringList{u" "_s + kPassword, u" newpass1 "_s, u"newpass1 "_s}
                                                << u"修改成功"_s << 200 << u"newpass1"_s;
    // The refusal comes with an exception text; the toast is not checked and the stored password
    // stays kPassword.
    QTest::newRow("refused by the server") << QStringList{kPassword, u"newpass1"_s, u"newpass1"_s} << QString() << 301
                                           << kPassword;
}

void TestMineSecurity::changePassword() {
    QFETCH(QStringList, typed);
    QFETCH(QString, toast);
    QFETCH(int, status);
    QFETCH(QString, stored);
    become(true);
    // The default answer is replaced only for rows that send a request.
    if (status) m_app->server().answerStatus(QpApiUser::kChangePassword.path(), status, {}, {{u"exception"_s, u"原密码错误"_s}});
    auto* screen = open<QpMineSecureViewController>(QpScreens::MineSecure);
    tapRow(screen->ibTableView(), u"修改登录密码"_s);
    QPointer<QWidget> dialog = screen->dialog();
    QVERIFY(dialogShown(dialog));
    QCOMPARE(popFrame(dialog)->findChild<QpLabel*>(u"qpPopTitle"_s)->text(), u"修改登录密码"_s);
    QStringList placeholders;
    for (int i = 0; i < 3; ++i) placeholders << dialog->findChild<QpTextField*>(u"passwordField%1"_s.arg(i))->placeholderText();
    QCOMPARE(placeholders, (QStringList{u"请输入原密码"_s, u"请输入密码"_s, u"请再次输入密码"_s}));
    fill(dialog, typed);
    QTest::mouseClick(dialogButton(dialog, 1), Qt::LeftButton);
    QCOMPARE(dialogShown(dialog), status == 0);   // a failed check keeps the dialog with what was typed
    if (status == 0) QCOMPARE(dialog->findChild<QpTextField*>(u"passwordField0"_s)->text(), typed.first());
    // Only rows that pass the local check wait for the request before settling.
    if (status) QVERIFY(m_app->waitForRequests(1, QpApiUser::kChangePassword.path()));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(100);
    if (!toast.isEmpty()) QCOMPARE(QpTestUi::lastToast(), toast);
    const auto sent = m_app->server().requests(QpApiUser::kChangePassword.path());
    QCOMPARE(sent.size(), status ? 1 : 0);
    if (status) {
        // Both passwords go as md5 digests of the trimmed texts, never in plain text.
        QP_COMPARE_JSON(sent.first().bodyObject(),
                        (QJsonObject{{u"oldPassword"_s, QpUtility::md5(kPassword)}, {u"password"_s, QpUtility::md5(u"newpass1"_s)}}));
        // Pins the digest of kPassword to a fixed uppercase hex string, so a change in how md5
        // formats its output fails here.
        QCOMPARE(QpUtility::md5(kPassword), u"6ECF5429F7EC842280FDD06502DB65B4"_s);
    }
    // The stored password changes only on a 200 answer.
    QCOMPARE(QpUtility::getPassword(), stored);
    // A dialog kept open by a failed check is closed with cancel before the final check.
    if (status == 0) QTest::mouseClick(dialogButton(dialog, 0), Qt::LeftButton);
    QVERIFY(!dialogShown(dialog));
}

// After a change both password dialogs take the new password and refuse the old one.
void TestMineSecurity::newPasswordAcceptedAfterwards() {
    become(true);
    m_app->server().answerStatus(QpApiUser::kChangePassword.path(), 200);
    QpGesturePatternStore::instance().set(u"1235"_s);
    auto* screen = open<QpMineSecureViewController>(QpScreens::MineSecure);
    tapRow(screen->ibTableView(), u"修改登录密码"_s);
    fill(screen->dialog(), {kPassword, u"fresh789"_s, u"fresh789"_s});
    QTest::mouseClick(dialogButton(screen->dialog(), 1), Qt::LeftButton);
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kChangePassword.path()));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(QpUtility::getPassword(), u"fresh789"_s);

    // The gesture change dialog now refuses the old password, and the secure screen stays on top.
    tapRow(screen->ibTableView(), u"修改手势密码"_s);
    fill(screen->dialog(), {kPassword});
    QTest::mouseClick(dialogButton(screen->dialog(), 1), Qt::LeftButton);
    m_app->advance(1000);
    QCOMPARE(QpTestUi::lastToast(), u"输入密码不正确"_s);
    QCOMPARE(topName(m_frame), u"QpMineSecureViewController"_s);

    // The switch-off dialog refuses the old password first; the new one then removes the pattern.
    for (const QString& typed : {kPassword, u"fresh789"_s}) {
        QTest::mouseClick(cellOf(screen->ibTableView(), u"手势密码"_s)->cSwitch(), Qt::LeftButton);
        fill(screen->dialog(), {typed});
        QTest::mouseClick(dialogButton(screen->dialog(), 1), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QVERIFY(!QpGesturePatternStore::instance().present());
}

// The user leaves before the answer: the accepted change is still stored and said, over the screen below.
void TestMineSecurity::changeOutlivesTheScreen() {
    // holdStatus keeps the answer back until releaseHeld, so the screen can be popped while the
    // request is pending.
    become(true);
    m_app->server().holdStatus(QpApiUser::kChangePassword.path(), 200);
    QPointer<QpMineSecureViewController> screen = open<QpMineSecureViewController>(QpScreens::MineSecure);
    tapRow(screen->ibTableView(), u"修改登录密码"_s);
    fill(screen->dialog(), {kPassword, u"fresh789"_s, u"fresh789"_s});
    QTest::mouseClick(dialogButton(screen->dialog(), 1), Qt::LeftButton);
    // One held request proves the change was sent before the screen goes.
    QTRY_COMPARE(m_app->server().heldCount(), 1);
    m_frame->getNavigationController()->popViewController(false);
    // The QPointer turns null once the popped screen is deleted.
    QTRY_VERIFY(!screen);
    m_app->server().releaseHeld();
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(QpUtility::getPassword(), u"fresh789"_s);
    QCOMPARE(QpTestUi::lastToast(), u"修改成功"_s);
    // The toast is shown over the main page that was below the popped screen.
    QCOMPARE(topName(m_frame), u"MainPageViewController"_s);
    QpTestUi::screenshot(m_app->env().window(), u"mine_secure_changed_after_leaving"_s);
}

// --- Settings ---

void TestMineSecurity::settingRows() {
    // The settings table lists six rows; the cache row reads 0.00M in a fresh app and the update
    // row carries the bundle version, which must not be empty.
    become(true);
    auto* screen = open<QpMineSettingViewController>(QpScreens::MineSetting);
    QVERIFY(screen);
    QpTableView* table = screen->ibTableView();
    QCOMPARE(titles(table), (QStringList{u"编辑个人资料"_s, u"账户安全"_s, u"清除缓存"_s, u"检查更新"_s, u"关于我们"_s,
                                        u"意见反馈"_s}));
    QCOMPARE(cellOf(table, u"清除缓存"_s)->textLabel()->text(), u"清除缓存 (0.00M)"_s);
    QCOMPARE(cellOf(table, u"检查更新"_s)->textLabel()->text(), u"检查更新 (V%1)"_s.arg(QpUtility::getBundleVersion()));
    QVERIFY(!QpUtility::getBundleVersion().isEmpty());
    QCOMPARE(m_frame->getNavigationController()->topViewController()->title(), u"设置"_s);
}

// An empty expected screen means a guest is asked to sign in and stays on settings.
void TestMineSecurity::settingGates_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("user");
    QTest::addColumn<QString>("opened");
    QTest::newRow("profile, guest") << u"编辑个人资料"_s << false << QString();
    QTest::newRow("security, guest") << u"账户安全"_s << false << QString();
    QTest::newRow("profile, user") << u"编辑个人资料"_s << true << u"QpMineUserViewController"_s;
    QTest::newRow("security, user") << u"账户安全"_s << true << u"QpMineSecureViewController"_s;
    QTest::newRow("about, guest") << u"关于我们"_s << false << u"QpMineAboutViewController"_s;
    QTest::newRow("feedback, guest") << u"意见反馈"_s << false << u"QpMineFeedbackViewController"_s;
}

void TestMineSecurity::settingGates() {
    QFETCH(QString, row);
    QFETCH(bool, user);
    QFETCH(QString, opened);
    become(user);
    auto* screen = open<QpMineSettingViewController>(QpScreens::MineSetting);
    tapRow(screen->ibTableView(), row);
    m_app->advance(1000);
    if (opened.isEmpty()) {
        QpAlertView* alert = QpTestUi::topAlert();
        QVERIFY(alert);
        QCOMPARE(alert->message(), u"您尚未登录，是否登录"_s);
        QCOMPARE(topName(m_frame), u"QpMineSettingViewController"_s);
        QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
    } else {
        QCOMPARE(topName(m_frame), opened);
        QVERIFY(!QpTestUi::topAlert());
        // Only the about screen is checked for the version text it shows.
        if (opened == u"QpMineAboutViewController"_s) {
            QVERIFY(QpTestUi::visibleTexts(m_app->env().window()).contains(u"V"_s + QpUtility::getBundleVersion()));
            QpTestUi::screenshot(m_app->env().window(), u"mine_about"_s);
            QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
        }
    }
}

// Cancel and confirm each get the same untitled question; the cache size reads 0.00M afterwards.
void TestMineSecurity::clearCache() {
    become(true);
    auto* screen = open<QpMineSettingViewController>(QpScreens::MineSetting);
    for (const QString& button : {u"取消"_s, u"确定"_s}) {
        tapRow(screen->ibTableView(), u"清除缓存"_s);
        QpAlertView* alert = QpTestUi::topAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QString());
        QCOMPARE(alert->message(), u"确认清空缓存?"_s);
        QVERIFY(QpTestUi::pressAlertButton(button));
    }
    QCOMPARE(cellOf(screen->ibTableView(), u"清除缓存"_s)->textLabel()->text(), u"清除缓存 (0.00M)"_s);
}

// Tapping the update row asks the CDN check again before the update check, in that order, as a
// guest.
void TestMineSecurity::checkUpdate() {
    m_app->server().answerStatus(QpApiSystem::kCheckUpdate.path(), 200, {{u"hasNewVersion"_s, false}});
    auto* screen = open<QpMineSettingViewController>(QpScreens::MineSetting);
    tapRow(screen->ibTableView(), u"检查更新"_s);
    QVERIFY(m_app->waitForRequests(2));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_app->server().requestedPaths(), (QStringList{QpApiSystem::kCheckCdn.path(), QpApiSystem::kCheckUpdate.path()}));
    QCOMPARE(QpTestUi::lastToast(), u"当前已经是最新版本"_s);
}

void TestMineSecurity::signOut_data() {
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("stored session removed") << false;
    QTest::newRow("disk full: the session still ends") << true;
}

// Password, pattern, session, screen; the next request carries the guest token. When the data folder
// cannot be written the session still ends for this run, and the user hears that the disk kept it.
void TestMineSecurity::signOut() {
    QFETCH(bool, diskFull);
    become(true);
    QpGesturePatternStore::instance().set(u"1235"_s);
    // The about screen is pushed below settings so the stack left after signing out can be
    // checked.
    QpPushScreen(m_frame->getNavigationController(), QpScreens::MineAbout, {}, false);
    auto* screen = open<QpMineSettingViewController>(QpScreens::MineSetting);
    QpButton* button = screen->findChild<QpButton*>(u"signOutButton"_s);
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->title(), u"退出登录"_s);
    {
        // The size limit of 0 is in force only while the button is clicked and the clock runs, and
        // is lifted when the block ends.
        std::optional<QpFileSizeLimit> full;
        if (diskFull) full.emplace(0);
        QTest::mouseClick(button, Qt::LeftButton);
        m_app->advance(1000);
    }
    // The old token stays in the data folder only when the disk could not be written.
    QCOMPARE(QpFolderHolds(QpPaths::root(), "tok-1"), diskFull);
    QCOMPARE(QpTestUi::lastToast(), diskFull ? u"已退出登录，但本机仍保存着登录信息"_s : QString());
    QCOMPARE(QpUtility::getPassword(), QString());
    QVERIFY(!QpGesturePatternStore::instance().present());
    QCOMPARE(QpUtility::getLoginToken(), QString());
    QVERIFY(!QpSession::instance()->mineUser().has());
    QVERIFY(QpSession::instance()->mineIsGuest());
    QCOMPARE(topName(m_frame), u"QpMineAboutViewController"_s);
    QCOMPARE(QpUtility::getUserName(), u"13800000000"_s);   // kept for the next sign-in
    // The login step that follows asks for the user information with the guest token.
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kGetUserInfo.path()));
    QCOMPARE(m_app->server().lastRequest(QpApiUser::kGetUserInfo.path()).head().value(u"token"_s).toString(), u"guest-1"_s);
}

// A guest gets the sign-out button, but disabled.
void TestMineSecurity::signOutDisabledForGuest() {
    become(false);
    auto* screen = open<QpMineSettingViewController>(QpScreens::MineSetting);
    QpButton* button = screen->findChild<QpButton*>(u"signOutButton"_s);
    QVERIFY(button);
    QVERIFY(!button->isEnabled());
}

// --- Feedback ---

void TestMineSecurity::feedback_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("sent");
    QTest::newRow("32 / 256") << QString(32, u'题') << QString(256, u'意') << true;
    QTest::newRow("33 title") << QString(33, u't') << u"好"_s << false;
    QTest::newRow("empty comment") << u"标题"_s << QString() << false;
    QTest::newRow("257 comment") << u"标题"_s << QString(257, u'c') << false;
    QTest::newRow("empty title") << QString() << u"好"_s << false;
    QTest::newRow("blanks sent unchanged") << u"   "_s << u" 好 \n"_s << true;
}

// The about screen is pushed below the form so a sent feedback can be seen to return to it.
void TestMineSecurity::feedback() {
    QFETCH(QString, title);
    QFETCH(QString, comment);
    QFETCH(bool, sent);
    m_app->server().answerStatus(QpApiUser::kFeedback.path(), 200);
    QpPushScreen(m_frame->getNavigationController(), QpScreens::MineAbout, {}, false);
    auto* screen = open<QpMineFeedbackViewController>(QpScreens::MineFeedback);
    QVERIFY(screen);
    typeFeedback(screen, title, comment);
    // A failed check in typeFeedback returns only from that helper, so the test stops here itself.
    if (QTest::currentTestFailed()) return;
    QTest::mouseClick(screen->findChild<QpButton*>(u"sendButton"_s), Qt::LeftButton);
    if (sent) QVERIFY(m_app->waitForRequests(1, QpApiUser::kFeedback.path()));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(1000);
    const auto requests = m_app->server().requests(QpApiUser::kFeedback.path());
    QCOMPARE(requests.size(), sent ? 1 : 0);
    if (sent) {
        QP_COMPARE_JSON(requests.first().bodyObject(), (QJsonObject{{u"title"_s, title}, {u"comment"_s, comment}}));
        QCOMPARE(QpTestUi::lastToast(), u"提交成功"_s);
        QCOMPARE(topName(m_frame), u"QpMineAboutViewController"_s);
    } else {
        QCOMPARE(QpTestUi::lastToast(), u"请输入标题和您的宝贵意见"_s);
        QCOMPARE(topName(m_frame), u"QpMineFeedbackViewController"_s);
    }
}

// Among the visible cells, the one with a line input gives the title field and the one with a text
// view gives the comment field; the last found of each is used.
void TestMineSecurity::typeFeedback(QpMineFeedbackViewController* screen, const QString& title, const QString& comment) {
    QLineEdit* titleField = nullptr;
    QPlainTextEdit* commentField = nullptr;
    for (QpTableViewCell* cell : screen->ibScrollView()->visibleCells()) {
        auto* form = qobject_cast<QpTableLayoutCell*>(cell);
        if (form && form->cInput()) titleField = form->cInput();
        if (form && form->cTextView()) commentField = form->cTextView();
    }
    QVERIFY(titleField && commentField);
    // Typed as an input method commits text (key clicks carry ASCII only).
    titleField->insert(title);
    commentField->insertPlainText(comment);
    // The screen's own readers must see exactly what was inserted.
    QCOMPARE(screen->titleText(), title);
    QCOMPARE(screen->commentText(), comment);
}

// Rows come from QpTestSubmission, each with an answer and whether it is accepted.
void TestMineSecurity::feedbackSentOnce_data() { QpTestSubmission::addRows(); }

// "提交" tapped again before the answer sends nothing more: one feedback, one "提交成功". After a refusal
// or a failure the form keeps its texts and can be sent again.
void TestMineSecurity::feedbackSentOnce() {
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    const QString path = QpApiUser::kFeedback.path();
    // The server is scripted to answer the feedback path in the row's way.
    QpTestSubmission::script(m_app->server(), path, QpTestSubmission::Answer(answer));
    QpPushScreen(m_frame->getNavigationController(), QpScreens::MineAbout, {}, false);
    QPointer<QpMineFeedbackViewController> screen = open<QpMineFeedbackViewController>(QpScreens::MineFeedback);
    QVERIFY(screen);
    typeFeedback(screen, u"配送"_s, u"希望能送到楼下"_s);
    if (QTest::currentTestFailed()) return;
    auto* send = screen->findChild<QpButton*>(u"sendButton"_s);
    // Taps send twice before the held answer; the helper checks a single request went out.
    QpTestSubmission::tapTwice(*m_app, send, path);
    if (QTest::currentTestFailed()) return;
    m_app->server().releaseHeld();
    QpTestSubmission::answered(*m_app, path);
    if (QTest::currentTestFailed()) return;
    if (accepted) QCOMPARE(QpTestUi::lastToast(), u"提交成功"_s);
    m_app->advance(1000);
    QVERIFY(m_app->waitForIdle());   // what the home page asked for meanwhile has its answer
    if (accepted) {
        QCOMPARE(topName(m_frame), u"QpMineAboutViewController"_s);
        return;
    }
    QCOMPARE(topName(m_frame), u"QpMineFeedbackViewController"_s);
    QCOMPARE(screen->titleText(), u"配送"_s);
    // After a refusal or failure the form shows no loading left over.
    QCOMPARE(screen->countLoading(), quint64(0));
    // The submission is free again once answered.
    QTest::mouseClick(send, Qt::LeftButton);
    QVERIFY(m_app->waitForRequests(2, path));
    QVERIFY(m_app->waitForIdle());
    // The second send gets the scripted later refusal as its toast.
    QCOMPARE(QpTestUi::lastToast(), QString::fromUtf16(QpTestSubmission::kLaterRefusal));
}

// --- Help ---

void TestMineSecurity::help() {
    // The help address must not be empty; helpUrl is its percent-encoded form with the usual URL
    // delimiters kept.
    const QString address = QpSetting::urlHelp();
    QVERIFY(!address.isEmpty());
    QCOMPARE(QpMineHelpViewController::helpUrl().toString(QUrl::FullyEncoded),
             QString::fromLatin1(QUrl::toPercentEncoding(address, "!#$&'()*+,/:;=?@[]~")));
    auto* screen = open<QpMineHelpViewController>(QpScreens::MineHelp);
    QVERIFY(screen);
    QCOMPARE(screen->title(), u"帮助中心"_s);
    // The mine button is 50 by 30 and the more items list holds only 0.
    QVERIFY(screen->mineButton()->isVisible());
    QCOMPARE(screen->mineButton()->size(), QSize(50, 30));
    QCOMPARE(screen->naviMoreItems(), std::optional<QList<int>>(QList<int>{0}));
    QpTestUi::screenshot(m_app->env().window(), u"mine_help"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // The mine button leaves help for the main page.
    QTest::mouseClick(screen->mineButton(), Qt::LeftButton);
    m_app->advance(1000);
    QCOMPARE(topName(m_frame), u"MainPageViewController"_s);
}

// Run with QP_SCREEN_WIDTH=320 for the narrow screen.
void TestMineSecurity::screenshots() {
    // A stored pattern makes the switch show on and the gesture change row appear in the secure
    // screen shot.
    become(true);
    QpGesturePatternStore::instance().set(u"1235"_s);
    QWidget* window = m_app->env().window();
    auto* settings = open<QpMineSettingViewController>(QpScreens::MineSetting);
    QVERIFY(settings);
    QpTestUi::screenshot(window, u"mine_setting"_s);
    QP_VERIFY_SHOWN_TEXTS(window);
    auto* secure = open<QpMineSecureViewController>(QpScreens::MineSecure);
    QpTestUi::screenshot(window, u"mine_secure"_s);
    QP_VERIFY_SHOWN_TEXTS(window);
    tapRow(secure->ibTableView(), u"修改登录密码"_s);
    m_app->advance(1000);
    QpTestUi::screenshot(window, u"mine_secure_password_dialog"_s);
    QP_VERIFY_SHOWN_TEXTS(window);
    // Each dialog is cancelled before the next one is opened.
    QTest::mouseClick(dialogButton(secure->dialog(), 0), Qt::LeftButton);
    QTest::mouseClick(cellOf(secure->ibTableView(), u"手势密码"_s)->cSwitch(), Qt::LeftButton);
    m_app->advance(1000);
    QpTestUi::screenshot(window, u"mine_secure_switch_dialog"_s);
    QP_VERIFY_SHOWN_TEXTS(window);
    QTest::mouseClick(dialogButton(secure->dialog(), 0), Qt::LeftButton);
    open<QpMineFeedbackViewController>(QpScreens::MineFeedback);
    QpTestUi::screenshot(window, u"mine_feedback"_s);
    QP_VERIFY_SHOWN_TEXTS(window);
}

QTEST_MAIN(TestMineSecurity)
#include "tst_mine_security.moc"
