// The account pages against the development sandbox, as `bash scripts/run` shows them: sign-in, the
// password change and a sign-in with the new password, the sign-out; the name change, the avatar
// upload and the phone change followed by a sign-in with the new number.
#include "FrameWorkViewController.h"
#include "QpShownCheck.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpLoginSiginViewController.h"
#include "QpMineConfigViewController.h"
#include "QpMineSecureViewController.h"
#include "QpMineSettingViewController.h"
#include "QpMineUserViewController.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPhotoPicker.h"
#include "QpPop.h"
#include "QpScreenLookup.h"
#include "QpSession.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpTextField.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QLineEdit>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Walks every section and row of the table's layout engine and returns the cell of the first row
// whose title equals the given one exactly; nullptr when the table has no engine or no row
// matches.
QpTableLayoutCell* cellOf(QpTableView* table, const QString& title) {
    QpTableLayout* engine = QpTableLayout::of(table);
    for (int s = 0; engine && s < engine->numberOfSectionsInTableView(table); ++s)
        for (int r = 0; r < engine->numberOfRowsInSection(table, s); ++r)
            if (QpTableLayout::getCellTitleWithIndex(table, {s, r}) == title)
                return qobject_cast<QpTableLayoutCell*>(table->cellForRowAtIndexPath({s, r}));
    return nullptr;
}

// Replaces the text of a titled row's line input; a missing row or input records the failure
// through QVERIFY2, named by the title, and returns from this helper only.
void typeInto(QpTableView* table, const QString& title, const QString& text) {
    QpTableLayoutCell* cell = cellOf(table, title);
    QVERIFY2(cell && cell->cInput(), qPrintable(title));
    cell->cInput()->clear();
    // Clearing first keeps text a screen may have pre-filled from being joined to the new text.
    cell->cInput()->insert(text);   // as an input method commits it
}

// Finds the confirm button, tag 1, among the buttons of the "qpPopButtons" row in the pop frame
// around the dialog content; nullptr when no such button exists.
QpButton* dialogOk(QWidget* content) {
    for (QpButton* b : popFrame(content)->findChildren<QpButton*>())
        if (QpViewTag::tag(b) == 1 && b->parentWidget()->objectName() == u"qpPopButtons"_s) return b;
    return nullptr;
}
}  // namespace

// Walks the account pages end to end against a sandbox server that is started fresh for each test
// function, so no test sees accounts changed by another.
class TestMineSandboxWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void passwordChangeAndSignOut();
    void profileAvatarAndPhone();

private:
    // Drives the sign-in screen and waits up to 10 s for a user token, then up to 10 s more for
    // the session's user record; false on timeout or refusal.
    bool signIn(const QString& userName, const QString& password);
    QpNavigationController* nav() const { return m_frame->getNavigationController(); }
    template <class T>
    T* open(const QpScreenId& id, const QVariantMap& inputs = {}) {
        auto* screen = qobject_cast<T*>(QpPushScreen(nav(), id, inputs, false));
        QCoreApplication::processEvents();
        return screen;
    }
    // Waits for requests in flight, moves the app clock 1 s so pending timers fire, then waits
    // again for requests those timers started.
    void settle() {
        m_app->waitForIdle();
        m_app->advance(1000);
        m_app->waitForIdle();
    }
    // Started in init and stopped in cleanup, after the app that talks to it is gone.
    QpTestSandbox m_sandbox;
    std::unique_ptr<QpTestApp> m_app;
    FrameWorkViewController* m_frame = nullptr;
};

// The sandbox must run before pointServersAt, and the servers must point at its port before
// showFrame, because the frame's first requests go out while it starts.
void TestMineSandboxWalk::init() {
    QString why;
    QVERIFY2(m_sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    m_app = std::make_unique<QpTestApp>();
    m_app->env().window()->resize(375, 667);
    QpTestApp::pointServersAt(m_sandbox.port());
    m_frame = m_app->showFrame();
    m_app->advance(100);
    // The token is polled because it arrives through a request answered by the sandbox.
    QTRY_VERIFY(!QpUtility::getLoginTokenGuest().isEmpty());   // the silent guest sign-in
    settle();
}

// The fake picker set by the avatar step is removed, then the app is destroyed before its server
// stops.
void TestMineSandboxWalk::cleanup() {
    QpPhotoPicker::setPickerForTesting({});
    m_app.reset();
    m_sandbox.stop();
}

// Through the sign-in screen; true when the session took a user token.
bool TestMineSandboxWalk::signIn(const QString& userName, const QString& password) {
    auto* screen = open<QpLoginSiginViewController>(QpScreens::LoginSignin);
    if (!screen) return false;
    screen->ibInputUserName()->setText(userName);
    screen->ibInputPassword()->setText(password);
    screen->ibButtonLogin()->click();
    // Ends on whichever comes first: a user token, any toast (the refusal path), or 10 s; each
    // wait for events is capped at 10 ms.
    QDeadlineTimer deadline(10000);
    while (QpUtility::getLoginToken().isEmpty() && QpTestUi::lastToast().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    settle();
    // A refused sign-in leaves its screen on top, so it is popped to let the next signIn push a
    // fresh one.
    if (QpUtility::getLoginToken().isEmpty()) {
        nav()->popViewController(false);
        return false;
    }
    // The user information the profile pages read.
    QDeadlineTimer info(10000);
    while (!QpSession::instance()->mineUser().has() && !info.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return QpSession::instance()->mineUser().has();
}

// Changes the password of one sandbox account, signs out, and checks that only the new password
// signs in.
void TestMineSandboxWalk::passwordChangeAndSignOut() {
    QVERIFY(signIn(u"13800000000"_s, u"demo1234"_s));
    auto* secure = open<QpMineSecureViewController>(QpScreens::MineSecure);
    // Row (0, 0) is the password change row; selecting it through the layout engine opens the
    // change dialog.
    QpTableLayout::of(secure->ibTableView())->didSelectRowAtIndexPath(secure->ibTableView(), {0, 0});
    QWidget* dialog = secure->dialog();
    QVERIFY(dialog);
    // Field 0 takes the old password, fields 1 and 2 the new one twice.
    for (int i = 0; i < 3; ++i)
        QTest::keyClicks(dialog->findChild<QpTextField*>(u"passwordField%1"_s.arg(i)), i == 0 ? u"demo1234"_s : u"fresh789"_s);
    QTest::mouseClick(dialogOk(dialog), Qt::LeftButton);
    // The stored password changes only after the sandbox answers, hence the 10 s poll.
    QTRY_COMPARE_WITH_TIMEOUT(QpUtility::getPassword(), u"fresh789"_s, 10000);
    QCOMPARE(QpTestUi::lastToast(), u"修改成功"_s);
    nav()->popViewController(false);

    // Signing out needs an enabled button, which holds only while a user is signed in.
    auto* settings = open<QpMineSettingViewController>(QpScreens::MineSetting);
    QpButton* signOut = settings->findChild<QpButton*>(u"signOutButton"_s);
    QVERIFY(signOut && signOut->isEnabled());
    QTest::mouseClick(signOut, Qt::LeftButton);
    settle();
    QVERIFY(QpSession::instance()->mineIsGuest());
    QCOMPARE(QpUtility::getLoginToken(), QString());

    QVERIFY(!signIn(u"13800000000"_s, u"demo1234"_s));   // the old password no longer signs in
    QVERIFY(signIn(u"13800000000"_s, u"fresh789"_s));
}

// Changes a second account's name, avatar and phone number in turn, then signs in with the new
// number and the unchanged password.
void TestMineSandboxWalk::profileAvatarAndPhone() {
    QVERIFY(signIn(u"13800000001"_s, u"demo1234"_s));
    auto* page = open<QpMineUserViewController>(QpScreens::MineUser);
    QVERIFY(page);
    QP_VERIFY_SHOWN_TEXTS(page);

    // The name.
    auto* name = open<QpMineConfigViewController>(QpScreens::MineConfig, {{u"configType"_s, 5}});
    // Type 5 opens the form whose row is titled 新姓名.
    typeInto(name->ibTableView(), u"新姓名"_s, u"周哲明"_s);
    QTest::mouseClick(name->findChild<QpButton*>(u"submitButton"_s), Qt::LeftButton);
    settle();
    // Submitting pops the form and returns to the profile page, whose name row already shows the
    // new name.
    QCOMPARE(nav()->topViewController(), page);
    QCOMPARE(cellOf(page->ibTableView(), u"真实姓名"_s)->detailTextLabel()->text(), u"周哲明"_s);

    // The avatar from the album.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // Every source the picker is asked for yields the same 400 by 300 picture.
    QpPhotoPicker::setPickerForTesting([picture](QpPhotoPicker::Source) { return std::optional<QImage>(picture); });
    page->chooseAvatar();
    QVERIFY(QpTestUi::pressAlertButton(u"我的相册"_s));
    QTRY_COMPARE_WITH_TIMEOUT(QpTestUi::lastToast(), u"设置成功"_s, 10000);
    const QString avatar = QpSession::instance()->mineUser()->headPhotoUrl.toString();
    // The sandbox stores the upload and hands back an address under its own base.
    QVERIFY2(avatar.startsWith(m_sandbox.base() + u"images/upload-"_s), qPrintable(avatar));
    // The stored file is read back by its path relative to the base and decodes as a 120 by 120
    // PNG, not at the 400 by 300 it was picked at.
    QCOMPARE(QImage::fromData(m_sandbox.send(avatar.mid(m_sandbox.base().size()), nullptr).body, "PNG").size(), QSize(120, 120));
    // The avatar update leaves the name set earlier unchanged.
    QCOMPARE(QpSession::instance()->mineUser()->fullName.toString(), u"周哲明"_s);

    // The phone number, in two steps with the code 1234.
    auto* step1 = open<QpMineConfigViewController>(QpScreens::MineConfig, {{u"configType"_s, 0}});
    typeInto(step1->ibTableView(), u"验证码"_s, u"1234"_s);
    QTest::mouseClick(step1->findChild<QpButton*>(u"submitButton"_s), Qt::LeftButton);
    settle();
    auto* step2 = qobject_cast<QpMineConfigViewController*>(nav()->topViewController());
    QVERIFY(step2 && step2->configType() == 1);
    typeInto(step2->ibTableView(), u"手机号码"_s, u"13700000009"_s);
    typeInto(step2->ibTableView(), u"验证码"_s, u"1234"_s);
    QTest::mouseClick(step2->findChild<QpButton*>(u"submitButton"_s), Qt::LeftButton);
    settle();
    // After the second step the page is back on top and the stored user name is the new number.
    QCOMPARE(nav()->topViewController(), page);
    QCOMPARE(QpUtility::getUserName(), u"13700000009"_s);
    page->tableLayout();
    QCOMPARE(cellOf(page->ibTableView(), u"手机号码"_s)->detailTextLabel()->text(), u"13700000009"_s);

    // Sign-in afterwards refuses the old number and accepts the new one with the same password.
    QpSession::instance()->logout(false, false);
    settle();
    QVERIFY(!signIn(u"13800000001"_s, u"demo1234"_s));
    QVERIFY(signIn(u"13700000009"_s, u"demo1234"_s));
    QCOMPARE(QpSession::instance()->mineUser()->phoneNo.toString(), u"13700000009"_s);
}

QTEST_MAIN(TestMineSandboxWalk)
#include "tst_mine_sandbox_walk.moc"
