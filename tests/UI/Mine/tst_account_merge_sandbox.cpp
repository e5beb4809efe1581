// The account merge against the development sandbox, as `bash scripts/run` shows it: signed in as the
// demo employee, profile tab → "账户合并", the main account proved with the code 1234, the merged
// account proved likewise, the confirmation, and the success page.
#include "FrameWorkViewController.h"
#include "QpShownCheck.h"
#include "QpAccountMergeSecondViewController.h"
#include "QpAccountMergeViewController.h"
#include "QpAnimation.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpLoginSiginViewController.h"
#include "QpMergeSuccessViewController.h"
#include "QpMinePlaceViewController.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpSession.h"
#include "QpTableLayout.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpTextField.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
const QString kMain = u"13800000000"_s;
const QString kMerged = u"13800000001"_s;

// A tap on the form row with that title, as the table reports it.
bool selectRow(QpTableView* table, const QString& title) {
    QpTableLayout* engine = QpTableLayout::of(table);
    for (int s = 0; engine && s < engine->numberOfSectionsInTableView(table); ++s)
        for (int r = 0; r < engine->numberOfRowsInSection(table, s); ++r)
            if (QpTableLayout::getCellTitleWithIndex(table, {s, r}) == title) {
                engine->didSelectRowAtIndexPath(table, {s, r});
                return true;
            }
    return false;
}
}  // namespace

class TestAccountMergeSandbox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void profileToMergeSuccess();
};

void TestAccountMergeSandbox::profileToMergeSuccess() {
    QpTestSandbox sandbox;
    QString why;
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    QpTestApp app;
    app.env().window()->resize(375, 667);
    QpTestApp::pointServersAt(sandbox.port());
    FrameWorkViewController* frame = app.showFrame();
    app.advance(100);
    QTRY_VERIFY_WITH_TIMEOUT(!QpUtility::getLoginTokenGuest().isEmpty(), 10000);   // the silent guest sign-in
    QpNavigationController* nav = frame->getNavigationController();
    auto top = [&frame] { return frame->getNavigationController()->topViewController(); };
    auto settle = [&app] {
        app.waitForIdle();
        app.advance(QpAnimation::kDefaultDurationMs);
        app.waitForIdle();
    };

    // Signed in as the demo employee.
    auto* signin = qobject_cast<QpLoginSiginViewController*>(QpPushScreen(nav, QpScreens::LoginSignin, {}, false));
    QVERIFY(signin);
    signin->ibInputUserName()->setText(kMain);
    signin->ibInputPassword()->setText(u"demo1234"_s);
    signin->ibButtonLogin()->click();
    QTRY_COMPARE_WITH_TIMEOUT(QpUtility::getPassword(), u"demo1234"_s, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(QpSession::instance()->mineUser().has(), 10000);
    settle();

    // Profile tab → "账户合并".
    frame->tapTabMenu(3);
    settle();
    nav = frame->getNavigationController();
    auto* profile = qobject_cast<QpMinePlaceViewController*>(top());
    QVERIFY(profile);
    QVERIFY(selectRow(profile->ibTableView(), u"账户合并"_s));
    settle();
    auto* step1 = qobject_cast<QpAccountMergeViewController*>(top());
    QVERIFY(step1);
    QP_VERIFY_SHOWN_TEXTS(step1);
    QCOMPARE(step1->accountField()->text(), kMain);

    // A step's account proved: the code requested, 1234 typed, the main button enabled half a second later.
    auto prove = [&app](QpAccountMergeBaseViewController* step) {
        QTest::mouseClick(step->codeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(step->isVeryfyGet(), 10000);
        QTest::keyClicks(step->codeField(), u"1234"_s);
        app.advance(QpAccountMergeBaseViewController::kRuleDelayMs);
        QVERIFY(step->mainButton()->isEnabled());
        QTest::mouseClick(step->mainButton(), Qt::LeftButton);
    };

    // Step 1: the main account, then "下一步".
    prove(step1);
    QVERIFY(!QTest::currentTestFailed());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QpAccountMergeSecondViewController*>(top()), 10000);
    settle();
    auto* step2 = qobject_cast<QpAccountMergeSecondViewController*>(top());
    QCOMPARE(step2->mainAccount(), kMain);

    // Step 2: the merged account, "确认合并" and the confirmation.
    QTest::keyClicks(step2->accountField(), kMerged);
    prove(step2);
    QVERIFY(!QTest::currentTestFailed());
    app.advance(QpAccountMergeSecondViewController::kAlertDelayMs);
    QVERIFY(QpTestUi::pressAlertButton(u"确认"_s));
    QTRY_COMPARE_WITH_TIMEOUT(step2->countLoading(), quint64(0), 10000);
    app.advance(QpAccountMergeSecondViewController::kSuccessDelayMs);
    settle();
    auto* success = qobject_cast<QpMergeSuccessViewController*>(top());
    QVERIFY(success);
    QCOMPARE(success->mainAccount(), kMain);
    QCOMPARE(success->mergedAccount(), kMerged);
    QVERIFY(QpTestUi::visibleTexts(app.env().window()).contains(u"操作成功"_s));
    QCOMPARE(QpUtility::getUserName(), kMain);   // the merge leaves the session as it is
    QCOMPARE(QpUtility::getPassword(), u"demo1234"_s);

    QTest::mouseClick(success->returnButton(), Qt::LeftButton);
    settle();
    QCOMPARE(nav->viewControllers().size(), 1);
}

QTEST_MAIN(TestAccountMergeSandbox)
#include "tst_account_merge_sandbox.moc"
