// The wallet against the development sandbox, as `bash scripts/run` shows it to the first demo
// account: every row of the wallet, the points history and a record, a transfer to a listed
// recipient and a refused one, a member-card and a phone recharge, and a voucher purchase started.
#include "QpAlertView.h"
#include "QpShownCheck.h"
#include "QpApiWallet.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpAttributedString.h"
#include "QpMerchantVoucherRechargeViewController.h"
#include "QpModelMerchantVoucherItem.h"
#include "QpRechargeMemberViewController.h"
#include "QpRechargeMobileViewController.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include "QpWalletMainViewController.h"
#include "QpWalletTesting.h"
#include "QpWalletTransferCompleteViewController.h"
#include "QpWalletTransferSubmitViewController.h"
#include "QpWalletTransferVerifyViewController.h"
#include "QpWalletWelfareListViewController.h"
#include "QpWalletWelfareViewController.h"
#include <memory>

using namespace Qt::StringLiterals;
using namespace QpWalletTesting;

// Runs the wallet against a sandbox server, driving screens through their controllers and table
// layouts, and checks that the points shown change by what was spent or sent.
class TestWalletSandboxWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void walletRowsHistoryAndTransfer();
    void recharges();

private:
    // Lets pushes finish and every answer arrive.
    void idle();
    void tap(QpTableView* table, const QString& title);
    void pressConfirm();
    QpMoney walletPoints();
    std::unique_ptr<QpTestApp> m_app;
    std::unique_ptr<QpTestSandbox> m_sandbox;
    QpNavigationController* m_nav = nullptr;
};

// A fresh app and sandbox are made before every test; when the sandbox fails to start, the reason
// it fills in is printed with the failure.
void TestWalletSandboxWalk::init() {
    m_app = std::make_unique<QpTestApp>();
    m_sandbox = std::make_unique<QpTestSandbox>();
    QString why;
    QVERIFY2(m_sandbox->start({u"--quiet"_s}, &why), qPrintable(why));
    QVERIFY(!m_sandbox->connectApplication().isEmpty());
    signIn(*m_app, u"13800000000"_s);
    // Every screen below is pushed onto the stack holding QpMinePlaceViewController and later
    // popped back to the wallet on it.
    m_nav = stackOf(*m_app, {u"QpMinePlaceViewController"_s});
}

void TestWalletSandboxWalk::cleanup() {
    // The app is released before the sandbox it was connected to.
    m_app.reset();
    m_sandbox.reset();
}

void TestWalletSandboxWalk::idle() {
    // Three rounds, each moving the test clock past one default animation and waiting for idle, so
    // that an answer arriving in one round can start a push or request that a later round
    // completes.
    for (int i = 0; i < 3; ++i) {
        m_app->advance(QpAnimation::kDefaultDurationMs + 50);
        QVERIFY(m_app->waitForIdle());
    }
    // Delivers events queued by the last round before the caller inspects the screens.
    QCoreApplication::processEvents();
}

void TestWalletSandboxWalk::tap(QpTableView* table, const QString& title) {
    const QpIndexPath path = pathOf(table, title);
    // A section below zero means no row carries that title; the title is printed, and a failed
    // check returns from tap alone, so the caller goes on after the failure is recorded.
    QVERIFY2(path.section >= 0, qPrintable(title));
    // The row is selected through the table's layout handler instead of a mouse click.
    QpTableLayout::of(table)->didSelectRowAtIndexPath(table, path);
    idle();
}

void TestWalletSandboxWalk::pressConfirm() {
    // Takes the first visible button tagged 1 and titled "确定" among all buttons in the window,
    // clicks it and idles; the tag leaves out untagged buttons with the same title.
    for (QpButton* button : m_app->env().window()->findChildren<QpButton*>())
        if (button->isVisible() && QpViewTag::tag(button) == 1 && button->title() == u"确定"_s) {
            QTest::mouseClick(button, Qt::LeftButton);
            idle();
            return;
        }
    QFAIL("no 确定 button");
}

void TestWalletSandboxWalk::walletRowsHistoryAndTransfer() {
    auto* wallet = push<QpWalletMainViewController>(m_nav, QpScreens::WalletMain);
    idle();
    // The points row's text before anything is spent; it must not be "0.00", since a transfer of
    // 100 points follows.
    const QString before = detailOf(wallet->ibTableView(), u"积分"_s);
    QVERIFY(before != u"0.00"_s);

    // Each row opens its screen; the card and voucher lists are placeholders for now.
    const QList<std::pair<QString, QpScreenId>> rows = {
        {u"积分"_s, QpScreens::WalletWelfare},           {u"企业卡券"_s, QpScreens::MainCompanyCard},
        {u"商户卡券"_s, QpScreens::MerchantVoucherList}, {u"转充"_s, QpScreens::RechargeMain},
        {u"积分转送"_s, QpScreens::WalletTransferVerify},
    };
    for (const auto& [title, screen] : rows) {
        tap(wallet->ibTableView(), title);
        QVERIFY2(QpScreenHasName(m_nav->topViewController(), screen), qPrintable(title));
        // Popping without animation back to the wallet leaves it on top for the next row.
        m_nav->popToViewController(wallet, false);
        idle();
    }

    // Points, the history and a record.
    tap(wallet->ibTableView(), u"积分"_s);
    auto* points = qobject_cast<QpWalletWelfareViewController*>(m_nav->topViewController());
    QVERIFY(points);
    // The points screen must show the same balance text as the wallet row.
    QCOMPARE(points->ibWalfearLabel()->text(), before);
    QP_VERIFY_SHOWN_TEXTS(points);
    QTest::mouseClick(points->historyButton(), Qt::LeftButton);
    idle();
    auto* history = qobject_cast<QpWalletWelfareListViewController*>(m_nav->topViewController());
    QVERIFY(history);
    // The history must list 14 records for this account in the sandbox.
    QCOMPARE(history->ibTableview()->numberOfRowsInSection(0), 14);
    // Selects the first record through the controller's handler; its detail screen must come up.
    history->didSelectRowAtIndexPath(history->ibTableview(), {0, 0});
    idle();
    QVERIFY(QpScreenHasName(m_nav->topViewController(), QpScreens::WalletWelfareDetail));
    m_nav->popToViewController(wallet, false);
    idle();

    // A recipient the server does not know.
    tap(wallet->ibTableView(), u"积分转送"_s);
    auto* verify = qobject_cast<QpWalletTransferVerifyViewController*>(m_nav->topViewController());
    QVERIFY(verify);
    QP_VERIFY_SHOWN_TEXTS(verify);
    type(verify->ibTableView(), u"赠与人姓名"_s, u"王五"_s);
    type(verify->ibTableView(), u"赠与人手机号"_s, u"13900000009"_s);
    verify->actionNext();
    idle();
    // A refused recipient only shows the server's message; the verify screen stays on top.
    QCOMPARE(QpTestUi::lastToast(), u"赠与人信息不匹配"_s);
    QCOMPARE(m_nav->topViewController(), verify);

    // A listed one, the code 1234 and 100 points.
    type(verify->ibTableView(), u"赠与人姓名"_s, u"林建国"_s);
    type(verify->ibTableView(), u"赠与人手机号"_s, u"13900000001"_s);
    verify->actionNext();
    idle();
    auto* submit = qobject_cast<QpWalletTransferSubmitViewController*>(m_nav->topViewController());
    QVERIFY(submit);
    QP_VERIFY_SHOWN_TEXTS(submit);
    // The sandbox accepts the code 1234; confirming raises an alert, and pressing its "确定" sends
    // the transfer.
    type(submit->ibTableView(), u"验证码"_s, u"1234"_s);
    type(submit->ibTableView(), u"转送积分"_s, u"100"_s);
    submit->actionConfirm();
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    idle();
    auto* done = qobject_cast<QpWalletTransferCompleteViewController*>(m_nav->topViewController());
    QVERIFY(done);
    QTest::mouseClick(done->closeButton(), Qt::LeftButton);
    idle();
    QCOMPARE(m_nav->topViewController(), wallet);
    // 100 points are 10000 cents, so the row must read the starting balance less 100, formatted by
    // QpMoney.
    QCOMPARE(detailOf(wallet->ibTableView(), u"积分"_s),
             (QpMoney::fromText(before) - QpMoney::fromCents(10000)).toString());
}

void TestWalletSandboxWalk::recharges() {
    auto* wallet = push<QpWalletMainViewController>(m_nav, QpScreens::WalletMain);
    idle();
    // The balance is read from the wallet's label as money, so both recharges can be subtracted
    // from it.
    const QpMoney before = QpMoney::fromText(wallet->ibWelfearLabel()->text());

    // A member card: the first recent merchant, its default card and member, the first tile.
    auto* member = push<QpRechargeMemberViewController>(m_nav, QpScreens::RechargeMember);
    idle();
    // A merchant is already selected once the screen loads; the test does not pick one.
    QVERIFY(member->getMerchantSelected());
    QVERIFY(member->optionGrid() && member->optionGrid()->count() > 0);
    // Finds the first tile that can be bought; the loop stops at count when none is, which the
    // next check refuses.
    int tile = 0;
    while (tile < member->optionGrid()->count() && !member->optionGrid()->isAvailable(tile)) ++tile;
    QVERIFY(tile < member->optionGrid()->count());
    // The tile index doubles as the index into the option list, whose sale price is what the
    // wallet loses.
    const QpMoney charge = member->datasOptionList()->list.at(tile).salePrice.money();
    // A card number and name are typed only when the default member left the card row blank.
    if (QpIsBlank(QpTableLayout::getCellValueWithTitle(member->ibTableView(), u"卡号"_s).toString())) {
        type(member->ibTableView(), u"卡号"_s, u"HM8800012345"_s);
        type(member->ibTableView(), u"姓名"_s, u"林晓雨"_s);
    }
    // Tapping the tile opens a confirm dialog; pressing its "确定" places the order and shows its
    // detail.
    member->tapOption(tile);
    QVERIFY(member->confirmDialog());
    pressConfirm();
    QVERIFY(QpScreenHasName(m_nav->topViewController(), QpScreens::RechargeOrderDetail));
    m_nav->popToViewController(wallet, false);
    idle();

    // A phone top-up for the user's own number.
    auto* mobile = push<QpRechargeMobileViewController>(m_nav, QpScreens::RechargeMobile);
    idle();
    QVERIFY(mobile->optionGrid() && mobile->optionGrid()->isAvailable(0));
    // The first phone option is taken for the user's own number; its sale price is the second
    // amount spent.
    const QpMoney phoneCharge = mobile->datasOptionList()->list.at(0).salePrice.money();
    mobile->tapOption(0);
    pressConfirm();
    QVERIFY(QpScreenHasName(m_nav->topViewController(), QpScreens::RechargeOrderDetail));
    m_nav->popToViewController(wallet, false);
    idle();
    // Both recharges come off the same balance: for instance 500.00 less 50.00 and 30.00 must read
    // 420.00.
    QCOMPARE(QpMoney::fromText(wallet->ibWelfearLabel()->text()), before - charge - phoneCharge);

    // A voucher purchase started from the merchant's page: the payment screen gets it.
    QpModelRef<QpModelMerchantVoucherItem> item;
    // Only the merchant id is filled in; the voucher screen is handed the item under the input
    // name "voucherItem".
    item.edit().merchantId = QpText(u"1007"_s);
    auto* vouchers = push<QpMerchantVoucherRechargeViewController>(m_nav, QpScreens::MerchantVoucherRecharge,
                                                                   {{u"voucherItem"_s, QVariant::fromValue(item)}});
    idle();
    QVERIFY(vouchers->ibCollection()->count() > 0);
    // Tapping the first voucher goes straight to the pay screen, which must be handed serviceFor
    // 4.
    vouchers->tapOption(0);
    QVERIFY(QpScreenHasName(m_nav->topViewController(), QpScreens::NewPay));
    QCOMPARE(m_nav->topViewController()->property("serviceFor").toInt(), 4);
}

// QTEST_MAIN builds the program's main, which runs each private slot with init before it and
// cleanup after it.
QTEST_MAIN(TestWalletSandboxWalk)
#include "tst_wallet_sandbox_walk.moc"
