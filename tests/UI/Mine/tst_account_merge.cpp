// The account merge driven in the application against the fake server with the manual clock: the
// enabling rule of the main button, the account as typed in every body, the equal-account check, the
// confirmation alert, the success page and its way back.
#include "FrameWorkViewController.h"
#include "QpAccountMergeSecondViewController.h"
#include "QpAccountMergeViewController.h"
#include "QpAlertView.h"
#include "QpAnimation.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMergeSuccessViewController.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpScrollView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include "QpPalette.h"
#include "QpTextField.h"
#include "QpUtility.h"
#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// init stores this as the user name, so step 1's account field starts with it.
const QString kMain = u"13800000000"_s;
// Differs from kMain only in the last digit, so the equal-account check does not stop it.
const QString kMerged = u"13800000001"_s;
}

// Each slot runs in a fresh app from init, whose startup requests are already answered and then
// cleared.
class TestAccountMerge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void layout();
    void enabling_data();
    void enabling();
    void accountAsTyped_data();
    void accountAsTyped();
    void sameAccount();
    void cancel();
    void merge();
    void touchOnTheGroundEndsEditing_data();
    void touchOnTheGroundEndsEditing();

private:
    // Pushes step 1 with no animation; the qobject_cast returns null if another screen type was
    // pushed.
    QpAccountMergeViewController* openStep1();
    // Opens step 1 first, so step 2 sits on top of it, and passes the main account as a screen
    // parameter.
    QpAccountMergeSecondViewController* openStep2(const QString& mainAccount);
    void requestCode(QpAccountMergeBaseViewController* step);
    // All screens are pushed on and read from the frame's navigation controller.
    QpNavigationController* stack() const { return m_frame->getNavigationController(); }
    // Moves the manual clock by one animation length so a push, pop or alert finishes.
    void settle() { m_app->advance(QpAnimation::kDefaultDurationMs); }
    void shot(const QString& name) { QpTestUi::screenshot(m_app->env().window(), name); QP_VERIFY_SHOWN_TEXTS(m_app->env().window()); }
    std::unique_ptr<QpTestApp> m_app;
    // Set by init from showFrame.
    FrameWorkViewController* m_frame = nullptr;
};

void TestAccountMerge::init() {
    m_app = std::make_unique<QpTestApp>();
    // Every startup endpoint is answered before the frame shows, so startup finishes without
    // failures.
    m_app->server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{u"updateFlag"_s, false}});
    m_app->server().answerStatus(QpApiUser::kGuestSignin.path(), 200, {{u"token"_s, u"guest-1"_s}, {u"user"_s, QJsonObject{{u"userId"_s, 7}}}});
    m_app->server().answerStatus(QpApiUser::kGetVerifyCode.path(), 200);
    m_app->server().answerStatus(QpApiSystem::kGetSystemCache.path(), 200);   // no failure toast over the screenshots
    m_frame = m_app->showFrame();
    m_app->advance(100);
    // Waits for two startup requests to any path, then idles so nothing is still in flight.
    QVERIFY(m_app->waitForRequests(2));
    QVERIFY(m_app->waitForIdle());
    // Clears the startup requests, so the counts in each test start at zero.
    m_app->server().clearRequests();
    QpUtility::setUserName(kMain);
}

void TestAccountMerge::cleanup() { m_app.reset(); }

QpAccountMergeViewController* TestAccountMerge::openStep1() {
    auto* step = qobject_cast<QpAccountMergeViewController*>(QpPushScreen(stack(), QpScreens::AccountMerge, {}, false));
    QCoreApplication::processEvents();
    return step;
}

QpAccountMergeSecondViewController* TestAccountMerge::openStep2(const QString& mainAccount) {
    openStep1();
    auto* step = qobject_cast<QpAccountMergeSecondViewController*>(
        QpPushScreen(stack(), QpScreens::AccountMergeSecond, {{u"mainAccount"_s, mainAccount}}, false));
    QCoreApplication::processEvents();
    return step;
}

// Waits for one request more than were already made, so the helper also works for a second step in
// the same test; accountAsTyped waits for 1 and then for 2.
void TestAccountMerge::requestCode(QpAccountMergeBaseViewController* step) {
    const qsizetype before = m_app->server().requests(QpApiUser::kGetVerifyCode.path()).size();
    QTest::mouseClick(step->codeButton(), Qt::LeftButton);
    QVERIFY(m_app->waitForRequests(int(before) + 1, QpApiUser::kGetVerifyCode.path()));
    QVERIFY(m_app->waitForIdle());
    QCoreApplication::processEvents();
}

void TestAccountMerge::layout() {
    QpAccountMergeViewController* step1 = openStep1();
    QVERIFY(step1);
    QCOMPARE(step1->accountField()->text(), kMain);
    QCOMPARE(step1->accountField()->placeholderText(), u"请输入主账户的手机号/邮箱"_s);
    QCOMPARE(step1->codeField()->text(), QString());
    QVERIFY(!step1->mainButton()->isEnabled());
    QCOMPARE(step1->mainButton()->title(QpButton::Disabled), u"下一步"_s);
    const QpAttributedString tip = attributedText(step1->tipLabel());
    QCOMPARE(tip.string(), u"请验证主账户（当前操作账户）"_s);
    // Index 3 is the first character of the highlighted words; value_or(QColor()) turns a missing
    // color into an invalid one, so the comparison fails.
    QCOMPARE(tip.attributesAt(3).color.value_or(QColor()), QpPalette::kBrandRed);     // 主账户
    QCOMPARE(tip.attributesAt(0).color.value_or(QColor()), QpPalette::kTextDark);
    QVERIFY(attributedText(step1->announcementLabel()).string().startsWith(u"合并须知：“被合并账户”"_s));
    shot(u"account_merge_1"_s);
    QpAccountMergeSecondViewController* step2 = qobject_cast<QpAccountMergeSecondViewController*>(
        QpPushScreen(stack(), QpScreens::AccountMergeSecond, {{u"mainAccount"_s, kMain}}, false));
    QCoreApplication::processEvents();
    QCOMPARE(step2->accountField()->text(), QString());
    QCOMPARE(step2->accountField()->placeholderText(), u"请输入被合并账户的手机号/邮箱"_s);
    QCOMPARE(step2->mainButton()->title(), u"确认合并"_s);
    QCOMPARE(attributedText(step2->tipLabel()).string(), u"请验证被合并账户"_s);
    shot(u"account_merge_2"_s);
}

// The button needs a requested code, an account and a code that are not blank. A code of any
// length counts, and blanks alone count as empty.
void TestAccountMerge::enabling_data() {
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no code requested") << false << kMain << u"1234"_s << false;
    QTest::newRow("both filled") << true << kMain << u"1234"_s << true;
    QTest::newRow("blank code") << true << kMain << u"   "_s << false;
    QTest::newRow("blank account") << true << u"  "_s << u"1234"_s << false;
    QTest::newRow("any code length") << true << kMain << u"1"_s << true;
}

void TestAccountMerge::enabling() {
    QFETCH(bool, requested);
    QFETCH(QString, account);
    QFETCH(QString, code);
    QFETCH(bool, enabled);
    QpAccountMergeViewController* step = openStep1();
    if (requested) requestCode(step);
    // isVeryfyGet follows whether a code was requested.
    QCOMPARE(step->isVeryfyGet(), requested);
    // Cleared first because step 1 starts with the prefilled user name.
    step->accountField()->clear();
    QTest::keyClicks(step->accountField(), account);
    QTest::keyClicks(step->codeField(), code);
    m_app->advance(499);
    QVERIFY(!step->mainButton()->isEnabled());   // half a second after the edit, not before
    m_app->advance(1);
    // At 500 ms the button reflects all three rules; "blank code" has a request and an account but
    // only spaces, so it stays off.
    QCOMPARE(step->mainButton()->isEnabled(), enabled);
}

void TestAccountMerge::accountAsTyped_data() {
    QTest::addColumn<QString>("typed");   // empty: the prefilled name as it is
    QTest::addColumn<QString>("account");
    QTest::newRow("prefilled") << QString() << kMain;
    QTest::newRow("edited number") << u"13800000002"_s << u"13800000002"_s;
    QTest::newRow("e-mail") << u"lin.xy@example.com"_s << u"lin.xy@example.com"_s;
}

// The account goes out exactly as typed: in the code request, the main-account check and the merge.
void TestAccountMerge::accountAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, account);
    // The main-account check and the merge are answered only here, in the one test that goes
    // through both.
    m_app->server().answerStatus(QpApiUser::kVerifyOldPhoneNo.path(), 200);
    m_app->server().answerStatus(QpApiUser::kMergeAccount.path(), 200, {{u"result"_s, true}});
    QpAccountMergeViewController* step1 = openStep1();
    // A null `typed` keeps the prefilled name untouched.
    if (!typed.isNull()) {
        step1->accountField()->clear();
        QTest::keyClicks(step1->accountField(), typed);
    }
    requestCode(step1);
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kGetVerifyCode.path()).bodyObject(),
                    (QJsonObject{{u"phoneNo"_s, account}, {u"verifyCodeType"_s, 9}}));
    QCOMPARE(QpTestUi::lastToast(), u"发送验证码成功"_s);
    // Once the code is sent, the disabled title shows the countdown to the next request.
    QCOMPARE(step1->codeButton()->title(QpButton::Disabled), u"119秒后重新获取"_s);
    QTest::keyClicks(step1->codeField(), u"1234"_s);
    // Half a second is the delay before the button's enabled state is worked out again.
    m_app->advance(500);
    QVERIFY(step1->mainButton()->isEnabled());
    QTest::mouseClick(step1->mainButton(), Qt::LeftButton);
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kVerifyOldPhoneNo.path()));
    QVERIFY(m_app->waitForIdle());
    // Lets the push of step 2 finish, so it is the top controller.
    settle();
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kVerifyOldPhoneNo.path()).bodyObject(),
                    (QJsonObject{{u"oldPhoneNo"_s, account}, {u"verifyCode"_s, u"1234"_s}, {u"verifyCodeType"_s, 9}}));
    auto* step2 = qobject_cast<QpAccountMergeSecondViewController*>(stack()->topViewController());
    QVERIFY(step2);
    // Step 2 carries the main account exactly as it was checked in step 1.
    QCOMPARE(step2->mainAccount(), account);
    QTest::keyClicks(step2->accountField(), u"merged@example.com"_s);
    requestCode(step2);
    QTest::keyClicks(step2->codeField(), u"1234"_s);
    m_app->advance(500);
    QTest::mouseClick(step2->mainButton(), Qt::LeftButton);
    // The confirmation alert comes 300 ms after the click.
    m_app->advance(300);
    QVERIFY(QpTestUi::pressAlertButton(u"确认"_s));
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kMergeAccount.path()));
    QVERIFY(m_app->waitForIdle());
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiUser::kMergeAccount.path()).bodyObject(),
                    (QJsonObject{{u"mainAccount"_s, account}, {u"mergeAccount"_s, u"merged@example.com"_s},
                                 {u"mergeVerifyCode"_s, u"1234"_s}}));
}

// The comparison is exact: a trailing blank makes another account.
void TestAccountMerge::sameAccount() {
    // The main account passed to step 2 is kMain, and the same text is then typed as the account
    // to merge.
    QpAccountMergeSecondViewController* step2 = openStep2(kMain);
    QTest::keyClicks(step2->accountField(), kMain);
    requestCode(step2);
    QTest::keyClicks(step2->codeField(), u"1234"_s);
    m_app->advance(500);
    QTest::mouseClick(step2->mainButton(), Qt::LeftButton);
    // The equal account is refused with a toast at once, and no alert follows even after the 300
    // ms.
    QCOMPARE(QpTestUi::lastToast(), u"无法合并相同账户"_s);
    m_app->advance(300);
    QVERIFY(!QpTestUi::topAlert());
    // A trailing blank makes "13800000000 " differ from kMain, so the same click now leads to the
    // alert.
    QTest::keyClicks(step2->accountField(), u" "_s);
    QTest::mouseClick(step2->mainButton(), Qt::LeftButton);
    m_app->advance(299);
    QVERIFY(!QpTestUi::topAlert());   // the alert comes 0.3 s later
    m_app->advance(1);
    QVERIFY(QpTestUi::topAlert());
}

void TestAccountMerge::cancel() {
    QpAccountMergeSecondViewController* step2 = openStep2(kMain);
    QTest::keyClicks(step2->accountField(), kMerged);
    requestCode(step2);
    QTest::keyClicks(step2->codeField(), u"1234"_s);
    m_app->advance(500);
    QTest::mouseClick(step2->mainButton(), Qt::LeftButton);
    m_app->advance(300);
    QpAlertView* alert = QpTestUi::topAlert();
    QVERIFY(alert);
    // The alert names the merged account first and the main account second.
    QVERIFY(QpTestUi::visibleTexts(alert).contains(
        u"13800000001的交易记录，钱包，收藏，用户行为数据等信息将会合并到13800000000账户上,确认此操作，请点击“确认”"_s));
    settle();   // the alert has finished appearing
    shot(u"account_merge_alert"_s);
    QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
    // After a second nothing has been sent, and both fields and the screen remain as they were.
    m_app->advance(1000);
    QCOMPARE(m_app->server().requests(QpApiUser::kMergeAccount.path()).size(), 0);
    QCOMPARE(step2->accountField()->text(), kMerged);
    QCOMPARE(step2->codeField()->text(), u"1234"_s);
    QCOMPARE(stack()->topViewController(), step2);
}

// A merge opens the success page half a second later; its return goes to the root; the session stays.
void TestAccountMerge::merge() {
    QpUtility::setPassword(u"demo1234"_s);
    m_app->server().answerStatus(QpApiUser::kMergeAccount.path(), 200, {{u"result"_s, true}});
    QpAccountMergeSecondViewController* step2 = openStep2(kMain);
    QTest::keyClicks(step2->accountField(), kMerged);
    requestCode(step2);
    QTest::keyClicks(step2->codeField(), u"1234"_s);
    m_app->advance(500);
    QTest::mouseClick(step2->mainButton(), Qt::LeftButton);
    m_app->advance(300);
    QVERIFY(QpTestUi::pressAlertButton(u"确认"_s));
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kMergeAccount.path()));
    QVERIFY(m_app->waitForIdle());
    // 499 ms then 1 ms brackets the 500 ms before the success page is pushed.
    m_app->advance(499);
    QCOMPARE(stack()->topViewController(), step2);
    m_app->advance(1);
    settle();
    auto* success = qobject_cast<QpMergeSuccessViewController*>(stack()->topViewController());
    QVERIFY(success);
    QCOMPARE(success->mainAccount(), kMain);
    QCOMPARE(success->mergedAccount(), kMerged);
    const QpAttributedString tip = attributedText(success->tipLabel());
    QCOMPARE(tip.string(), u"13800000001的交易记录，钱包，收藏，用户行为数据等信息已合并到13800000000账户上。"_s);
    QCOMPARE(tip.attributesAt(0).color.value_or(QColor()), QpPalette::kBrandRed);
    // kMerged is 11 characters long, so index 11 is the first character after it, back in the dark
    // text.
    QCOMPARE(tip.attributesAt(11).color.value_or(QColor()), QpPalette::kTextDark);
    // The main account is red again wherever it starts in the text.
    QCOMPARE(tip.attributesAt(tip.string().indexOf(kMain)).color.value_or(QColor()), QpPalette::kBrandRed);
    QVERIFY(QpTestUi::visibleTexts(m_app->env().window()).contains(u"操作成功"_s));
    shot(u"account_merge_success"_s);
    // No sign-in request and an unchanged user name show the session carries on after the merge.
    QCOMPARE(m_app->server().requests(QpApiUser::kSignin.path()).size(), 0);   // nothing signs in again
    QCOMPARE(QpUtility::getUserName(), kMain);
    QTest::mouseClick(success->returnButton(), Qt::LeftButton);
    settle();
    // The return button pops to the root, leaving one controller.
    QCOMPARE(stack()->viewControllers().size(), 1);
}

QTEST_MAIN(TestAccountMerge)
#include "tst_account_merge.moc"

// A press where no control is, on a section's ground or on the grey below the sections, ends editing.
void TestAccountMerge::touchOnTheGroundEndsEditing_data() {
    QTest::addColumn<bool>("belowTheSections");
    QTest::newRow("on a section") << false;
    QTest::newRow("below the sections") << true;
}

void TestAccountMerge::touchOnTheGroundEndsEditing() {
    QFETCH(bool, belowTheSections);
    QpAccountMergeViewController* step = openStep1();
    QpScrollView* page = step->findChild<QpScrollView*>(u"ibScrollView"_s);
    QVERIFY(page);
    // The window is activated so that setFocus on the field takes effect.
    m_app->env().window()->activateWindow();
    step->accountField()->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(step->accountField()->hasFocus());
    // Either 5 pixels above the page's bottom, below the sections, or 2 pixels inside the
    // announcement label, mapped into the page.
    const QPoint at = belowTheSections ? QPoint(page->width() / 2, page->height() - 5)
                                       : step->announcementLabel()->mapTo(page, QPoint(2, 2));
    // childAt gives the topmost child at that point, which is the widget a real press would reach.
    QWidget* under = page->childAt(at);   // what a finger there presses
    QVERIFY(under);
    // The click is sent at the same point, converted into that widget's own coordinates.
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(page, at));
    QVERIFY(!step->accountField()->hasFocus());
}
