// The payment screen against the fake server: the wallet and method loads, the pay check, the three
// payment requests, the hand-off to the provider and where each answer leads; and the amount page of
// a scanned pay code.
#include "../Screen/QpScreenTestKit.h"
#include "QpAlertNoticeView.h"
#include "QpAlertView.h"
#include "QpApiCharity.h"
#include "QpApiPay.h"
#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelMapper.h"
#include "QpNavigationController.h"
#include "QpNotificationCenter.h"
#include "QpPayMethordTableViewCell.h"
#include "QpPayViewController.h"
#include "QpPaymentClient.h"
#include "QpPaymentDialog.h"
#include "QpPaymentHandOff.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include "ScanPayViewController.h"
#include <QJsonArray>
#include <QLineEdit>
#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// Object name of the page a finished balance or provider payment pushes; tests compare it with
// Stage::topName().
const QString kResultPage = u"QpShopQuickOpResultViewController"_s;
const QString kOrderList = u"QpOrderListViewController"_s;
// Expected alert text when a payment went out and no answer came back; a later tap on the same
// screen shows it again as a toast.
const QString kUnknown = u"支付结果未知，请到订单中查看"_s;
// Toast of a refused connection; unknownOutcome checks that it does not cover the unknown-outcome
// alert.
const QString kNoConnection = u"未能连接到服务器"_s;
// Order string the fake server returns under paymentOnline.parameter for provider payments; the
// hand-off's pending order is expected to be its out_trade_no value, "260101000001".
const QString kOrder = u"partner=\"2088\"&out_trade_no=\"260101000001\"&total_fee=\"95.00\"&sign=\"c2ln\"&sign_type=\"RSA\""_s;

// One method entry as the server lists it; the chosen entry's dicId and payCode come back in the
// request as paymentTypeDicId and paymentOnline, so method(3, 4, …) at index 0 yields {3, 4}.
QJsonObject method(int dicId, int payCode, const QString& name) {
    return {{"paymentTypeDicId", dicId}, {"payCode", payCode}, {"payName", name}, {"payIconUrl", "ic_wx"}};
}
// Default method list served by every Stage; index 0 is the one preselected on open.
const QJsonObject kMethods{{"paymentTypes", QJsonArray{method(3, 4, u"支付宝"_s), method(5, 6, u"微信"_s)}}};

// What the store page hands over (these keys are not read from JSON).
QpModelRef<QpParamQuickPay> quickPass(double discountAmount) {
    // The ids, names and amounts here are copied into the quick-pass request body and the result
    // page. totalAmount stays 100 while discountAmount comes from the caller, so a test can pass
    // 0, 95 or 95.004.
    QpParamQuickPay param;
    param.merchantId = QpNumber(1007);
    param.storeId = QpNumber(3001);
    param.memberId = QpNumber(501);
    param.memberNo = QpText(u"M0501"_s);
    param.memberCardId = QpNumber(61);
    param.memberCardName = QpText(u"金卡"_s);
    param.agreementId = QpNumber(9);
    param.discountType = QpNumber(1);
    param.discount = QpNumber(0.95);
    param.totalAmount = QpAmount(100);
    param.discountAmount = QpAmount(discountAmount);
    param.merchantName = QpText(u"禾木咖啡"_s);
    param.storeName = QpText(u"禾木咖啡（新天地店）"_s);
    // Sent back as the request head's uniqueId, not in the body.
    param.uuid = QpText(u"uuid-1"_s);
    return QpModelRef<QpParamQuickPay>(param);
}

// Builds a scanned code through the model mapper from a server-style envelope. amount is the
// undiscounted price, and accountId 3008 is what the wallet request sends as storeId. Passing an
// undefined factor leaves out the discount block.
QpModelRef<QpModelQRDetail> payCode(double amount, const QJsonValue& factor) {
    QJsonObject body{{"qrcodeTypeId", 10},
                     {"pay", QJsonObject{{"paymentAmount", amount}, {"accountType", 2}, {"accountName", "禾木咖啡（新天地店）"},
                                         {"accountFullName", "上海禾木餐饮管理有限公司"}, {"accountId", 3008}}}};
    // Without this block the payment body carries discount 1 and discountId and discountType 0
    // (see codeWithoutDiscountPaysFullPrice).
    if (!factor.isUndefined())
        body.insert("discount", QJsonObject{{"discountType", 1}, {"discountId", 11}, {"name", "会员折扣"},
                                            {"description", "全场9折"}, {"discount", factor}});
    // Head status 200 marks the envelope as a good answer, as the mapper reads it.
    return QpModelMapper::fromJson<QpModelQRDetail>(QJsonObject{{"head", QJsonObject{{"status", 200}}}, {"body", body}});
}

// The application with one tab stack and a second tab; the payment screen is pushed above `below`.
struct Stage {
    // Owns the fake server and the test environment for one test, and drops them when the Stage
    // goes out of scope.
    std::unique_ptr<QpTestApp> app = std::make_unique<QpTestApp>();
    QpNavigationController* nav = nullptr;
    TestRootFrame* frame = nullptr;
    // Guarded pointer, so it reads null if the payment screen is destroyed.
    QPointer<QpPayViewController> pay;

    // Scripts the wallet and method answers before any screen exists, because the payment screen
    // asks for both each time it appears. walletTotal then decides between paying from the balance
    // and paying through the provider.
    explicit Stage(double walletTotal, const QList<QpViewController*>& below = {}) {
        app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, {{"total", walletTotal}});
        app->server().answerStatus(QpApiPay::kGetPaymentTypes.path(), 200, kMethods);
        nav = new QpNavigationController(new TestScreen(u"首页"_s));
        // Two tabs, each with its own stack; only the first one ever receives the payment screen.
        frame = new TestRootFrame({nav, new QpNavigationController(new TestScreen(u"分类"_s))});
        app->env().window()->setRootViewController(frame);
        // Pushed in list order without animation, so the last entry ends up directly under the
        // payment screen.
        for (QpViewController* screen : below) nav->pushViewController(screen, false);
    }
    // Returns nullptr when the inputs cannot be set, which callers catch with QVERIFY. It settles
    // after the animated push so the wallet and method answers are applied before the test reads
    // the screen.
    QpPayViewController* open(const QVariantMap& inputs) {
        QpViewController* screen = QpScreenRegistry::instantiate(u"payStoryboard"_s, u"QpPayViewController"_s);
        if (!QpSetScreenInputs(screen, inputs)) return nullptr;
        nav->pushViewController(screen, true);
        settle();
        pay = qobject_cast<QpPayViewController*>(screen);
        return pay;
    }
    // Events, then idle, then events again, so work queued by a finished request is also run
    // before the test goes on.
    void settle() {
        QCoreApplication::processEvents();
        app->waitForIdle();
        QCoreApplication::processEvents();
    }
    // Quick pass has its own pay button; every other kind uses payButton.
    QpButton* button() const {
        return pay->serviceFor() == QpPayViewController::QuickPass ? pay->quickPassPayBtn() : pay->payButton();
    }
    void tapPay() {
        QTest::mouseClick(button(), Qt::LeftButton);
        settle();
    }
    // Empty when the stack has no top screen.
    QString topName() const { return nav->topViewController() ? nav->topViewController()->objectName() : QString(); }
};

// The price is given in cents, yuan × 100, so donationInputs(50) becomes 5000 cents and is shown
// as "50.00"; serviceFor 0 selects the donation.
QVariantMap donationInputs(qint64 yuan) {
    return {{u"serviceFor"_s, 0}, {u"price"_s, QVariant::fromValue(QpMoney::fromCents(yuan * 100))},
            {u"merchatName"_s, u"上海青禾公益基金会"_s}, {u"publicWelfareId"_s, 7001}};
}
// serviceFor 2 is quick pass. Its payOpt is taken as given: 1 shows the price view (balance) and 0
// shows the method table (provider), as amounts checks.
QVariantMap quickPassInputs(double discountAmount, int payOpt) {
    return {{u"serviceFor"_s, 2}, {u"quickPassParam"_s, QVariant::fromValue(quickPass(discountAmount))}, {u"payOpt"_s, payOpt}};
}
// serviceFor 3 is a code payment; here payOpt is not given and the screen derives it from the
// wallet.
QVariantMap codeInputs(double amount, const QJsonValue& factor) {
    return {{u"serviceFor"_s, 3}, {u"qrDetail"_s, QVariant::fromValue(payCode(amount, factor))}};
}
// The path a payment of these inputs is sent to.
QString paymentPath(const QVariantMap& inputs) {
    // Any kind other than 0 and 2, the code payment included, is sent to the code payment path.
    switch (inputs.value(u"serviceFor"_s).toInt()) {
    case 0: return QpApiCharity::kCreatePublicWelfare.path();
    case 2: return QpApiPay::kQuickPass.path();
    default: return QpApiPay::kQrcodePay.path();
    }
}

struct PayResults {
    // Every bool posted under kPayResultShow while this object lives, in order of arrival.
    QList<bool> values;
    QpNotificationCenter::Token token;
    PayResults() {
        token = QpNotificationCenter::defaultCenter().addObserverForName(QpPaymentHandOff::kPayResultShow,
                                                                         [this](const QpNotification& n) { values << n.object.toBool(); });
    }
    // Removes the observer so a later post cannot reach a destroyed object through the captured
    // this.
    ~PayResults() { QpNotificationCenter::defaultCenter().removeObserver(token); }
};
}  // namespace

// QtTest runs each private slot as a test; a slot with a matching _data slot runs once per row
// that _data adds.
class TestPayScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void walletBody_data();
    void walletBody();
    void amounts_data();
    void amounts();
    void payCheck_data();
    void payCheck();
    void disabledPayButtonSaysWhy_data();
    void disabledPayButtonSaysWhy();
    void methodsFilledOnceAndKept();
    void backActions_data();
    void backActions();
    void balanceQuickPass();
    void providerCodePayment_data();
    void providerCodePayment();
    void noticeButtonOpensOrderList();
    void donation();
    void onlyStatus200GoesOn_data();
    void onlyStatus200GoesOn();
    void codeWithoutDiscountPaysFullPrice();
    void oneTapOneRequest();
    void unknownOutcome_data();
    void unknownOutcome();
    void refusedConnectionIsPlainFailure();
    void successIsFinal_data();
    void successIsFinal();
    void nonPositivePayable_data();
    void nonPositivePayable();
    void amountTyping_data();
    void amountTyping();
    void amountDiscount();
    void amountPay();
    void amountCap_data();
    void amountCap();
    void largestAmountPaidExactly();
    void amountBeyondCapRefused();
};

// Runs after each test. Ending the hand-off and deleting any provider dialog keeps a pending order
// or an open dialog from reaching the next test, which may check that neither exists.
void TestPayScreen::cleanup() {
    QpPaymentHandOff::instance().end();
    if (QpPaymentDialog* dialog = QpPaymentClient::currentDialog()) dialog->deleteLater();
}

void TestPayScreen::walletBody_data() {
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QJsonObject>("body");
    // A donation's wallet request carries only type 2.
    QTest::newRow("donation") << donationInputs(10) << QJsonObject{{"type", 2}};
    // Quick pass asks for the wallet of the store and merchant given in the parameter.
    QTest::newRow("quick pass") << quickPassInputs(95, 1) << QJsonObject{{"storeId", 3001}, {"merchantId", 1007}};
    // A code payment sends the code's accountId as storeId.
    QTest::newRow("code payment") << codeInputs(100, 0.9) << QJsonObject{{"storeId", 3008}};
}

void TestPayScreen::walletBody() {
    QFETCH(QVariantMap, inputs);
    QFETCH(QJsonObject, body);
    Stage stage(500);
    QVERIFY(stage.open(inputs));
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiWallet::kGetWallet.path()).bodyObject(), body);
    // Back-swipe stays off while the payment screen is shown; backActions checks that it is on
    // again afterwards.
    QVERIFY(!stage.nav->interactivePopGestureRecognizer()->isEnabled());
}

void TestPayScreen::amounts_data() {
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<double>("wallet");
    QTest::addColumn<int>("payOpt");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("enabled");
    // The wallet is not rounded to cents before the comparison: 99.999 is short of 100.00, so the
    // button is off and the field shows the shortage text.
    QTest::newRow("100.00 against 99.999") << donationInputs(100) << 99.999 << 1 << u"100.00"_s << u"余额不足，无法完成支付"_s << false;
    // 100.004 covers 100.00, so the field shows the amount and the button is on.
    QTest::newRow("100.00 against 100.004") << donationInputs(100) << 100.004 << 1 << u"100.00"_s << u"100.00"_s << true;
    // 100 × 0.95 = 95.00 against a wallet of exactly 95 pays from the balance (payOpt 1).
    QTest::newRow("0.95 of 100, wallet 95") << codeInputs(100, 0.95) << 95.0 << 1 << u"95.00"_s << u"95.00"_s << true;
    // 94.99 is below 95.00, so the screen switches to the provider (payOpt 0), shows the method
    // table and leaves the button on.
    QTest::newRow("0.95 of 100, wallet 94.99") << codeInputs(100, 0.95) << 94.99 << 0 << u"95.00"_s << u""_s << true;
}

void TestPayScreen::amounts() {
    QFETCH(QVariantMap, inputs);
    QFETCH(double, wallet);
    QFETCH(int, payOpt);
    QFETCH(QString, total);
    QFETCH(QString, field);
    QFETCH(bool, enabled);
    Stage stage(wallet);
    QpPayViewController* pay = stage.open(inputs);
    QVERIFY(pay);
    QCOMPARE(pay->payOpt(), payOpt);
    QCOMPARE(pay->totalPrice()->text(), total);
    QCOMPARE(pay->payButton()->isEnabled(), enabled);
    // The method table and the price view are never shown together; which one is visible follows
    // payOpt.
    QCOMPARE(pay->payMethordTable()->isVisible(), payOpt == 0);
    QCOMPARE(pay->priceView()->isVisible(), payOpt == 1);
    if (payOpt == 1) QCOMPARE(pay->priceInputTextField()->text(), field);
    // Code payments also show the undiscounted price, read through the label's attributed text.
    if (inputs.value(u"serviceFor"_s).toInt() == 3) QCOMPARE(attributedText(pay->originPriceLable()).string(), u"100.00"_s);
    // Only balance payments are tapped here; a provider payment would start the delayed hand-off.
    if (enabled && payOpt == 1) {
        stage.tapPay();
        // The rows hold only donations and code payments, so this choice of path covers both.
        QCOMPARE(stage.app->server().requests(inputs.value(u"serviceFor"_s).toInt() == 0 ? QpApiCharity::kCreatePublicWelfare.path() : QpApiPay::kQrcodePay.path()).size(), 1);
    }
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    // The screenshot is taken only for the two short-wallet rows and named after their payOpt.
    if (tag.contains(u"99.999") || tag.contains(u"94.99"))
        QpTestUi::screenshot(stage.app->env().window(), u"pay-%1"_s.arg(payOpt == 0 ? u"code-provider"_s : u"donation-short"_s));
        QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
    // The wallet-95 row gets its own screenshot of the balance code payment.
    if (tag.contains(u"wallet 95")) QpTestUi::screenshot(stage.app->env().window(), u"pay-code-balance"_s);
    if (tag.contains(u"wallet 95")) QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
}

void TestPayScreen::payCheck_data() {
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<bool>("methods");   // the server offers methods
    QTest::addColumn<int>("choose");     // the method row tapped first (-1: none)
    QTest::addColumn<QString>("code");   // typed verification code
    QTest::addColumn<QString>("toast");
    // A provider payment with an empty method list is refused before anything is sent.
    QTest::newRow("provider, no methods") << codeInputs(2000, 0.95) << false << -1 << u""_s << u"无法完成支付"_s;
    // Choosing the second method (payCode 6) is refused as well, with the same toast.
    QTest::newRow("provider, another method") << codeInputs(2000, 0.95) << true << 1 << u""_s << u"无法完成支付"_s;
    // Quick pass through the provider without methods fails on the method check, before the blank
    // code is looked at.
    QTest::newRow("quick pass, provider checks first") << quickPassInputs(95, 0) << false << -1 << u" "_s << u"无法完成支付"_s;
    // Spaces and tabs count as no code.
    QTest::newRow("quick pass, blank code") << quickPassInputs(95, 1) << true << -1 << u" \t"_s << u"请商户输入验证码"_s;
    QTest::newRow("quick pass, no code") << quickPassInputs(95, 1) << true << -1 << u""_s << u"请商户输入验证码"_s;
}

// Every row must end with its toast and with no request to either payment path.
void TestPayScreen::payCheck() {
    QFETCH(QVariantMap, inputs);
    QFETCH(bool, methods);
    QFETCH(int, choose);
    QFETCH(QString, code);
    QFETCH(QString, toast);
    Stage stage(500);
    if (!methods) {
        // Drops the Stage's default answers; the wallet is scripted again unchanged and the method
        // list comes back empty.
        stage.app->server().clearScripts();
        stage.app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, {{"total", 500}});
        stage.app->server().answerStatus(QpApiPay::kGetPaymentTypes.path(), 200, {{"paymentTypes", QJsonArray()}});
    }
    QpPayViewController* pay = stage.open(inputs);
    QVERIFY(pay);
    if (choose >= 0) QTest::mouseClick(pay->methodCells().value(choose), Qt::LeftButton);
    pay->storeVerifyCode()->setText(code);
    stage.tapPay();
    QCOMPARE(QpTestUi::lastToast(), toast);
    QVERIFY(stage.app->server().requests(QpApiPay::kQuickPass.path()).isEmpty());
    QVERIFY(stage.app->server().requests(QpApiPay::kQrcodePay.path()).isEmpty());
}

// A tap on a pay button that the balance disabled says why, and sends nothing; a drag over it says nothing.
void TestPayScreen::disabledPayButtonSaysWhy_data() {
    QTest::addColumn<QVariantMap>("inputs");
    QTest::newRow("donation") << donationInputs(100);
    QTest::newRow("balance quick pass") << quickPassInputs(95, 1);
}

// A wallet of 50 is short for both the 100 donation and the 95 quick pass, so the balance alone
// disables the button.
void TestPayScreen::disabledPayButtonSaysWhy() {
    QFETCH(QVariantMap, inputs);
    Stage stage(50);
    QpPayViewController* pay = stage.open(inputs);
    QVERIFY(pay);
    // A code is set so that a missing code cannot be the reason for the refusal.
    pay->storeVerifyCode()->setText(u"1234"_s);
    QpButton* button = pay->serviceFor() == QpPayViewController::QuickPass ? pay->quickPassPayBtn() : pay->payButton();
    QVERIFY(!button->isEnabled());
    // Opening the screen shows no toast, even though the button is disabled.
    QCOMPARE(QpTestUi::lastToast(), QString());

    // Press in the middle, move 20 px down and release there: a drag, which must stay silent.
    const QPoint middle = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, middle);
    QTest::mouseMove(button, middle + QPoint(0, 20));
    QTest::mouseRelease(button, Qt::LeftButton, {}, middle + QPoint(0, 20));
    stage.settle();
    QCOMPARE(QpTestUi::lastToast(), QString());

    // A plain tap on the disabled button gives the shortage toast, worded without the comma used
    // in the field text.
    stage.tapPay();
    QCOMPARE(QpTestUi::lastToast(), u"余额不足无法完成支付"_s);
    if (pay->serviceFor() == QpPayViewController::Donation)
        QpTestUi::screenshot(stage.app->env().window(), u"pay-donation-disabled-tap"_s);
        QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
    // Neither payment path receives a request.
    QVERIFY(stage.app->server().requests(QpApiCharity::kCreatePublicWelfare.path()).isEmpty());
    QVERIFY(stage.app->server().requests(QpApiPay::kQuickPass.path()).isEmpty());
}

// The first method list stays with its choice when the screen shows again; the wallet is reloaded.
void TestPayScreen::methodsFilledOnceAndKept() {
    Stage stage(500);
    QpPayViewController* pay = stage.open(codeInputs(2000, 0.95));
    QVERIFY(pay);
    // Both entries of kMethods are listed, and the first is preselected and checked.
    QCOMPARE(pay->payArray().size(), 2);
    QCOMPARE(pay->selectMethordIndex(), 0);
    QCOMPARE(pay->methodCells().value(0)->payMethord()->text(), u"支付宝"_s);
    QVERIFY(pay->methodCells().value(0)->isChecked());
    QpTestUi::screenshot(stage.app->env().window(), u"pay-code-provider-methods"_s);
    QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
    QTest::mouseClick(pay->methodCells().value(1), Qt::LeftButton);
    QCOMPARE(pay->selectMethordIndex(), 1);
    // A different one-entry list is scripted before the screen shows again, so a refill would be
    // visible as a size of 1.
    stage.app->server().answerStatus(QpApiPay::kGetPaymentTypes.path(), 200, {{"paymentTypes", QJsonArray{method(9, 9, u"银联"_s)}}});
    // Pushing a screen and popping it hides the payment screen and shows it again without
    // animation.
    stage.nav->pushViewController(new TestScreen(u"其他"_s), false);
    stage.nav->popViewController(false);
    stage.settle();
    // Each appearance asks again for the wallet and the methods, so both counts reach 2, yet the
    // list keeps its two entries and the choice stays on index 1.
    QCOMPARE(stage.app->server().requests(QpApiWallet::kGetWallet.path()).size(), 2);
    QCOMPARE(stage.app->server().requests(QpApiPay::kGetPaymentTypes.path()).size(), 2);
    QCOMPARE(pay->payArray().size(), 2);
    QCOMPARE(pay->selectMethordIndex(), 1);
    QVERIFY(pay->methodCells().value(1)->isChecked());
}

void TestPayScreen::backActions_data() {
    QTest::addColumn<QStringList>("below");   // placeholders under the payment screen
    QTest::addColumn<QString>("top");
    // The cart is the deepest screen, with product detail and Scan above it; back goes all the way
    // to the cart.
    QTest::newRow("cart on the stack") << QStringList{u"CartViewController"_s, u"QpProductDetailViewController"_s, u"Scan"_s}
                                       << u"CartViewController"_s;
    // Without a cart, back stops at product detail even though Scan is closer.
    QTest::newRow("product detail") << QStringList{u"QpProductDetailViewController"_s, u"Scan"_s}
                                    << u"QpProductDetailViewController"_s;
    // With neither, back is a plain pop to the screen just below.
    QTest::newRow("neither") << QStringList{u"Scan"_s} << u"Scan"_s;
}

void TestPayScreen::backActions() {
    QFETCH(QStringList, below);
    QFETCH(QString, top);
    QList<QpViewController*> screens;
    for (const QString& name : below) screens << new QpPlaceholderViewController(name);
    Stage stage(500, screens);
    QpPayViewController* pay = stage.open(donationInputs(10));
    QVERIFY(pay);
    // Called directly, so the test does not depend on the navigation bar.
    pay->actionNaviItemBack();
    stage.settle();
    QCOMPARE(stage.topName(), top);
    QVERIFY(stage.nav->interactivePopGestureRecognizer()->isEnabled());
}

// From the balance: the head part, the fourteen body keys, and the result page of type 0 without animation.
void TestPayScreen::balanceQuickPass() {
    Stage stage(500);
    // orderId, ctime and tips feed the result page; tips becomes its iCheckString.
    stage.app->server().answerStatus(QpApiPay::kQuickPass.path(), 200,
                                     {{"orderId", 240603000112LL}, {"ctime", "2026-12-12 20:30:00"}, {"tips", "8391 2207"}});
    // 95.004 is shown as 95.00 and sent as 95.0, so the amount is rounded to cents before it is
    // sent.
    QpPayViewController* pay = stage.open(quickPassInputs(95.004, 1));
    QVERIFY(pay);
    QCOMPARE(pay->totalPrice()->text(), u"95.00"_s);
    QVERIFY(pay->quickPassPayView()->isVisible());
    pay->storeVerifyCode()->setText(u"1234"_s);
    QpTestUi::screenshot(stage.app->env().window(), u"pay-quickpass-balance"_s);
    QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
    stage.tapPay();
    const QpRecordedRequest request = stage.app->server().lastRequest(QpApiPay::kQuickPass.path());
    // The parameter's uuid goes in the head as uniqueId, and uniqueRequired is the string "false".
    QCOMPARE(request.head().value("uniqueId").toString(), u"uuid-1"_s);
    QCOMPARE(request.head().value("uniqueRequired").toString(), u"false"_s);
    // Both discountAmount and paymentAmount are 95.0 because the whole sum comes from the balance.
    // The zeros in paymentOnline mark that no provider method is used, and verifyCode is the text
    // of the field.
    const QJsonObject body{{"merchantId", 1007}, {"memberId", 501}, {"storeId", 3001}, {"memberNo", "M0501"},
                           {"memberCardId", 61}, {"memberCardName", "金卡"}, {"discountType", 1}, {"agreementId", 9},
                           {"discount", 0.95}, {"discountAmount", 95.0}, {"totalAmount", 100}, {"verifyCode", "1234"},
                           {"paymentAmount", 95.0},
                           {"paymentOnline", QJsonObject{{"paymentTypeDicId", 0}, {"paymentOnline", 0}}}};
    QP_COMPARE_JSON(request.bodyObject(), body);
    QCOMPARE(stage.topName(), kResultPage);
    QpViewController* result = stage.nav->topViewController();
    // Type 0 marks a quick-pass result. iCost comes from totalAmount 100, and iPrice from the
    // 95.00 actually paid.
    QCOMPARE(result->property("type").toInt(), 0);
    QCOMPARE(result->property("iMerchantName").toString(), u"禾木咖啡"_s);
    QCOMPARE(result->property("iShopName").toString(), u"禾木咖啡（新天地店）"_s);
    QCOMPARE(result->property("iCost").toString(), u"100.00"_s);
    QCOMPARE(result->property("iPrice").toString(), u"95.00"_s);
    QCOMPARE(result->property("iCheckString").toString(), u"8391 2207"_s);
    QCOMPARE(result->property("iTime").toString(), u"2026-12-12 20:30:00"_s);
    QCOMPARE(result->property("iCountDownNumber").toUInt(), 29u);   // 30 given, and the first tick at once
}

void TestPayScreen::providerCodePayment_data() {
    QTest::addColumn<bool>("paid");
    // The row name is the data tag; only the paid column drives the test.
    QTest::newRow("YES: result page") << true;
    QTest::newRow("NO: order list") << false;
}

// Through the provider: paymentAmount 0 and the chosen method, the hand-off 0.2 s after the answer,
// the notice, and the page the result leads to.
void TestPayScreen::providerCodePayment() {
    QFETCH(bool, paid);
    Stage stage(500);
    stage.app->server().answerStatus(QpApiPay::kQrcodePay.path(), 200,
                                     {{"orderId", 260101000001LL}, {"ctime", "2026-12-12 20:30:00"}, {"tips", "付款成功"},
                                      {"paymentOnline", QJsonObject{{"parameter", kOrder}}}});
    // 2000 × 0.95 = 1900 exceeds the wallet of 500, so the screen pays through the provider
    // (payOpt 0).
    QpPayViewController* pay = stage.open(codeInputs(2000, 0.95));
    QVERIFY(pay);
    QCOMPARE(pay->payOpt(), 0);
    stage.tapPay();
    // paymentAmount 0 because nothing comes from the wallet. discountAmount is 2000 × 0.95 =
    // 1900.0, and the preselected method(3, 4) gives paymentTypeDicId 3 and paymentOnline 4.
    const QJsonObject body{{"accountType", 2}, {"accountId", 3008}, {"discountId", 11}, {"discountType", 1},
                           {"discount", 0.95}, {"discountAmount", 1900.0}, {"paymentAmount", 0}, {"totalAmount", 2000},
                           {"paymentOnline", QJsonObject{{"paymentTypeDicId", 3}, {"paymentOnline", 4}}}};
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiPay::kQrcodePay.path()).bodyObject(), body);
    // The notice is up as soon as the answer arrives, before the hand-off starts.
    QVERIFY(pay->alert()->isShown());
    QpTestUi::screenshot(stage.app->env().window(), u"pay-code-provider-notice"_s);
    QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
    // On the test clock the provider dialog is absent at 199 ms and present at 200 ms after the
    // answer.
    QpTestEnvironment::advance(199);
    QVERIFY(!QpPaymentClient::currentDialog());
    QpTestEnvironment::advance(1);
    QVERIFY(QpPaymentClient::currentDialog());
    QCOMPARE(QpPaymentHandOff::instance().pending(), std::optional<QString>(u"260101000001"_s));
    // The dialog is closed by hand and the outcome is posted the way the provider result would
    // arrive.
    QpPaymentClient::currentDialog()->deleteLater();
    QpNotificationCenter::defaultCenter().postNotificationName(QpPaymentHandOff::kPayResultShow, QVariant(paid));
    stage.settle();
    // The notice goes away whatever the outcome. A true result pushes the result page of type 2
    // and a false one pushes the order list.
    QVERIFY(!pay->alert()->isShown());
    QCOMPARE(stage.topName(), paid ? kResultPage : kOrderList);
    if (paid) {
        QpViewController* result = stage.nav->topViewController();
        QCOMPARE(result->property("type").toInt(), 2);
        // For a code payment the result page's merchant name is the code's accountName.
        QCOMPARE(result->property("iMerchantName").toString(), u"禾木咖啡（新天地店）"_s);
        QCOMPARE(result->property("iCost").toString(), u"2000.00"_s);
        QCOMPARE(result->property("iPrice").toString(), u"1900.00"_s);
        QCOMPARE(result->property("iCheckString").toString(), u"付款成功"_s);
        QCOMPARE(result->property("iOrderId").toLongLong(), 260101000001LL);
    }
}

void TestPayScreen::noticeButtonOpensOrderList() {
    Stage stage(500);
    // A minimal provider answer; the order string alone is needed for the notice to appear.
    stage.app->server().answerStatus(QpApiPay::kQrcodePay.path(), 200, {{"orderId", 1}, {"paymentOnline", QJsonObject{{"parameter", kOrder}}}});
    QpPayViewController* pay = stage.open(codeInputs(2000, 0.95));
    QVERIFY(pay);
    stage.tapPay();
    QVERIFY(pay->alert()->isShown());
    // The notice's own button leads to the order list without any pay result being posted.
    QTest::mouseClick(pay->alert()->button(), Qt::LeftButton);
    stage.settle();
    QVERIFY(!pay->alert()->isShown());
    QCOMPARE(stage.topName(), kOrderList);
}

// The donation: three keys, the thank-you page with the answer, and no reaction to "payResultShow".
void TestPayScreen::donation() {
    Stage stage(500);
    stage.app->server().answerStatus(QpApiCharity::kCreatePublicWelfare.path(), 200, {{"amount", 50}, {"userFullName", "林晓雨"}, {"donationCount", 4}});
    QpPayViewController* pay = stage.open(donationInputs(50));
    QVERIFY(pay);
    QCOMPARE(pay->priceInputTextField()->text(), u"50.00"_s);
    QpTestUi::screenshot(stage.app->env().window(), u"pay-donation"_s);
    QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
    // A stray pay result posted before paying must leave the donation screen where it is.
    QpNotificationCenter::defaultCenter().postNotificationName(QpPaymentHandOff::kPayResultShow, QVariant(false));
    stage.settle();
    QCOMPARE(stage.nav->topViewController(), pay);
    // Created after that stray post, so it records only what the tap itself causes.
    PayResults results;
    stage.tapPay();
    // amount is back in yuan, since 5000 cents become 50.0; paymentType is 2.
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiCharity::kCreatePublicWelfare.path()).bodyObject(),
                    (QJsonObject{{"paymentType", 2}, {"amount", 50.0}, {"publicWelfareId", 7001}}));
    QCOMPARE(stage.topName(), u"QpCharityComplete"_s);
    // A donation posts no pay result and leaves no order pending in the hand-off.
    QVERIFY(results.values.isEmpty());
    QVERIFY(!QpPaymentHandOff::instance().pending());
}

void TestPayScreen::onlyStatus200GoesOn_data() {
    QTest::addColumn<int>("status");   // 0: transport failure
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("200") << 200 << true;
    QTest::newRow("303") << 303 << false;
    QTest::newRow("500") << 500 << false;
    QTest::newRow("301 flagged") << 301 << false;
    QTest::newRow("transport") << 0 << false;
}

void TestPayScreen::onlyStatus200GoesOn() {
    QFETCH(int, status);
    QFETCH(bool, goesOn);
    Stage stage(500);
    // Status 0 makes the fake server fail the transport. Every other row answers with that status,
    // a success body and an extra object carrying an exception text.
    if (status == 0) stage.app->server().failTransport(QpApiPay::kQrcodePay.path());
    else stage.app->server().answerStatus(QpApiPay::kQrcodePay.path(), status, {{"orderId", 1}, {"tips", "付款成功"}}, {{"exception", "失败"}});
    // 100 × 0.9 = 90 fits the wallet of 500, so the balance pays and no hand-off is involved.
    QpPayViewController* pay = stage.open(codeInputs(100, 0.9));
    QVERIFY(pay);
    QCOMPARE(pay->payOpt(), 1);
    PayResults results;
    stage.tapPay();
    // Only status 200 posts a single true result and pushes the result page; the other rows stay
    // on the payment screen.
    QCOMPARE(results.values, goesOn ? QList<bool>{true} : QList<bool>{});
    QCOMPARE(stage.topName(), goesOn ? kResultPage : u"QpPayViewController"_s);
    // A connection cut after the request went out leaves the outcome unknown, and says so.
    QCOMPARE(QpTestUi::topAlert() ? QpTestUi::topAlert()->message() : QString(), status == 0 ? kUnknown : QString());
}

// A code without a discount pays its full price: factor 1, discount id and type 0.
void TestPayScreen::codeWithoutDiscountPaysFullPrice() {
    Stage stage(500);
    stage.app->server().answerStatus(QpApiPay::kQrcodePay.path(), 200, {{"orderId", 1}});
    // An undefined factor leaves out the code's discount block entirely.
    QpPayViewController* pay = stage.open(codeInputs(36, QJsonValue::Undefined));
    QVERIFY(pay);
    QCOMPARE(pay->totalPrice()->text(), u"36.00"_s);
    stage.tapPay();
    const QJsonObject body = stage.app->server().lastRequest(QpApiPay::kQrcodePay.path()).bodyObject();
    QCOMPARE(body.value("discount").toDouble(), 1.0);
    // The default -1 makes a missing key fail the comparison instead of reading as 0.
    QCOMPARE(body.value("discountId").toDouble(-1), 0.0);
    QCOMPARE(body.value("discountType").toDouble(-1), 0.0);
    // With factor 1 the discounted amount equals the full 36.
    QCOMPARE(body.value("discountAmount").toDouble(), 36.0);
}

// The pay action is bound once: after two appearances a tap sends one payment, and a tap while it is
// unanswered sends nothing.
void TestPayScreen::oneTapOneRequest() {
    Stage stage(500);
    QpScriptedAnswer held;
    // A held answer is kept back by the fake server until releaseHeld, so the request stays
    // unanswered meanwhile.
    held.hold = true;
    held.body = QJsonDocument(QJsonObject{{"head", QJsonObject{{"status", 200}}}, {"body", QJsonObject{{"orderId", 1}}}}).toJson();
    stage.app->server().script(QpApiPay::kQrcodePay.path(), held);
    QpPayViewController* pay = stage.open(codeInputs(100, 0.9));
    QVERIFY(pay);
    // A second appearance; if the action were bound once per appearance, one tap would send two
    // requests.
    stage.nav->pushViewController(new TestScreen(u"其他"_s), false);
    stage.nav->popViewController(false);
    stage.settle();
    QTest::mouseClick(pay->payButton(), Qt::LeftButton);
    // Waits until the first request has reached the server before the second tap.
    QVERIFY(stage.app->server().waitForRequests(1, 5000, QpApiPay::kQrcodePay.path()));
    QTest::mouseClick(pay->payButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    stage.app->server().releaseHeld();
    stage.settle();
    // Still a single request after the held answer is released and handled.
    QCOMPARE(stage.app->server().requests(QpApiPay::kQrcodePay.path()).size(), 1);
}

void TestPayScreen::unknownOutcome_data() {
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<bool>("deadline");   // no answer within the deadline; else the connection cut after the request
    // Four payment kinds × two ways of losing the answer gives eight rows.
    for (const bool deadline : {true, false}) {
        const char* how = deadline ? "no answer in 60 s" : "cut after the send";
        QTest::addRow("donation, %s", how) << donationInputs(50) << deadline;
        QTest::addRow("quick pass from the balance, %s", how) << quickPassInputs(95, 1) << deadline;
        QTest::addRow("code from the balance, %s", how) << codeInputs(100, 0.9) << deadline;
        // 2000 × 0.95 = 1900 is above the wallet, so this row goes through the provider.
        QTest::addRow("code through the provider, %s", how) << codeInputs(2000, 0.95) << deadline;
    }
}

// A payment that went out and got no answer may have been taken: the screen says so and leads to the
// orders, the common "could not connect" is not shown over it, and the payment is never sent again.
void TestPayScreen::unknownOutcome() {
    QFETCH(QVariantMap, inputs);
    QFETCH(bool, deadline);
    Stage stage(500);
    const QString path = paymentPath(inputs);
    // The deadline rows hold the answer back and then move the test clock 60000 ms; the other rows
    // fail the transport after the request was sent.
    if (deadline) stage.app->server().holdStatus(path, 200, {{"orderId", 1}});
    else stage.app->server().failTransport(path);
    QpPayViewController* pay = stage.open(inputs);
    QVERIFY(pay);
    // The code lets the quick-pass rows pass the pay check; the other kinds do not need it.
    pay->storeVerifyCode()->setText(u"1234"_s);
    PayResults results;
    // The click skips settle; the test instead waits until the request has reached the server.
    QTest::mouseClick(stage.button(), Qt::LeftButton);
    QVERIFY(stage.app->server().waitForRequests(1, 5000, path));
    if (deadline) QpTestEnvironment::advance(60000);
    // The alert may come later than the click, so it is polled for up to 5 s.
    QVERIFY(QTest::qWaitFor([] { return QpTestUi::topAlert() != nullptr; }, 5000));
    QCOMPARE(QpTestUi::topAlert()->message(), kUnknown);
    QVERIFY(QpTestUi::lastToast() != kNoConnection);
    // After an unknown outcome the button is off, no result was posted, no provider dialog opened
    // (even for the provider row) and the screen stays on top.
    QVERIFY(!stage.button()->isEnabled());
    QVERIFY(results.values.isEmpty());
    QVERIFY(!QpPaymentClient::currentDialog());
    QCOMPARE(stage.nav->topViewController(), pay);
    if (QString::fromLatin1(QTest::currentDataTag()) == u"code from the balance, no answer in 60 s") {
        QpTestUi::screenshot(stage.app->env().window(), u"pay-outcome-unknown"_s);
        QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
    }

    // The alert's order button leads to the order list; going back finds the payment screen with
    // its button still off.
    QVERIFY(QpTestUi::pressAlertButton(u"查看订单"_s));
    stage.settle();
    QCOMPARE(stage.topName(), kOrderList);
    stage.nav->popViewController(false);
    stage.settle();
    QCOMPARE(stage.nav->topViewController(), pay);
    QVERIFY(!stage.button()->isEnabled());
    // A tap repeats the unknown-outcome message as a toast, and even a direct call to
    // processPayCheck sends nothing: the request count stays at one.
    stage.tapPay();
    QCOMPARE(QpTestUi::lastToast(), kUnknown);
    pay->processPayCheck();
    stage.settle();
    QCOMPARE(stage.app->server().requests(path).size(), 1);
    // Frees the answer held in the deadline rows.
    stage.app->server().releaseHeld();
}

// A refused connection sent nothing: the plain failure, and the same payment can be sent again.
void TestPayScreen::refusedConnectionIsPlainFailure() {
    Stage stage(500);
    stage.app->server().answerStatus(QpApiPay::kQrcodePay.path(), 200, {{"orderId", 1}});
    QpPayViewController* pay = stage.open(codeInputs(100, 0.9));
    QVERIFY(pay);
    // A port nothing listens on, with 0 when none could be found; pointing the client at it makes
    // the connection be refused before any request is sent.
    const quint16 port = QpTestApp::closedPort();
    QVERIFY(port);
    QpTestApp::pointServersAt(port);
    QTest::mouseClick(pay->payButton(), Qt::LeftButton);
    // A refused connection gives the no-connection toast and no alert. It leaves the button on and
    // sends nothing to the fake server.
    QVERIFY(QTest::qWaitFor([] { return QpTestUi::lastToast() == kNoConnection; }, 5000));
    QVERIFY(!QpTestUi::topAlert());
    QVERIFY(pay->payButton()->isEnabled());
    QVERIFY(stage.app->server().requests(QpApiPay::kQrcodePay.path()).isEmpty());
    // Pointed back at the fake server, the same payment goes through once and opens the result
    // page.
    QpTestApp::pointServersAt(stage.app->server().port());
    stage.tapPay();
    QCOMPARE(stage.app->server().requests(QpApiPay::kQrcodePay.path()).size(), 1);
    QCOMPARE(stage.topName(), kResultPage);
}

void TestPayScreen::successIsFinal_data() {
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QString>("page");   // the page that closes the payment
    QTest::newRow("code from the balance") << codeInputs(100, 0.9) << kResultPage;
    QTest::newRow("code through the provider") << codeInputs(2000, 0.95) << kResultPage;
    QTest::newRow("quick pass from the balance") << quickPassInputs(95, 1) << kResultPage;
    QTest::newRow("donation") << donationInputs(50) << u"QpCharityComplete"_s;
}

// Once paid, back from the page that closed the payment finds the payment screen with its pay button
// off: a tap says the payment was made and sends nothing.
void TestPayScreen::successIsFinal() {
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, page);
    Stage stage(500);
    const QString path = paymentPath(inputs);
    // One answer carries the keys of every kind, so the same script serves all four paths.
    stage.app->server().answerStatus(path, 200, {{"orderId", 1}, {"tips", "付款成功"}, {"amount", 50},
                                                 {"paymentOnline", QJsonObject{{"parameter", kOrder}}}});
    QpPayViewController* pay = stage.open(inputs);
    QVERIFY(pay);
    pay->storeVerifyCode()->setText(u"1234"_s);
    stage.tapPay();
    // Provider rows also need the hand-off: 200 ms to the dialog, then the dialog is closed and a
    // true result posted.
    if (pay->payOpt() == 0) {
        QpTestEnvironment::advance(200);
        QVERIFY(QpPaymentClient::currentDialog());
        QpPaymentClient::currentDialog()->deleteLater();
        QpNotificationCenter::defaultCenter().postNotificationName(QpPaymentHandOff::kPayResultShow, QVariant(true));
        stage.settle();
    }
    QCOMPARE(stage.topName(), page);
    stage.nav->popViewController(false);
    stage.settle();
    QCOMPARE(stage.nav->topViewController(), pay);
    // After success the button is off, and a tap only shows that the payment was submitted; the
    // request count stays at one.
    QVERIFY(!stage.button()->isEnabled());
    stage.tapPay();
    QCOMPARE(QpTestUi::lastToast(), u"该笔支付已提交，请到订单中查看"_s);
    QCOMPARE(stage.topName(), u"QpPayViewController"_s);
    QCOMPARE(stage.app->server().requests(path).size(), 1);
}

void TestPayScreen::nonPositivePayable_data() {
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QString>("shown");
    // 36 × -1 is shown as "-36.00".
    QTest::newRow("code with factor -1") << codeInputs(36, -1) << u"-36.00"_s;
    // 36 × 0 is shown as "0.00".
    QTest::newRow("code with factor 0") << codeInputs(36, 0) << u"0.00"_s;
    // quickPass(0) sets discountAmount 0, which is the amount to pay.
    QTest::newRow("quick pass of 0") << quickPassInputs(0, 1) << u"0.00"_s;
    // 0 yuan becomes 0 cents.
    QTest::newRow("donation of 0") << donationInputs(0) << u"0.00"_s;
}

// An amount to pay of 0 or less is refused before anything is sent.
void TestPayScreen::nonPositivePayable() {
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, shown);
    Stage stage(500);
    const QString path = paymentPath(inputs);
    stage.app->server().answerStatus(path, 200, {{"orderId", 1}});
    QpPayViewController* pay = stage.open(inputs);
    QVERIFY(pay);
    QCOMPARE(pay->totalPrice()->text(), shown);
    // Set so the quick-pass row gets past the code check to the amount check.
    pay->storeVerifyCode()->setText(u"1234"_s);
    stage.tapPay();
    QCOMPARE(QpTestUi::lastToast(), u"支付金额有误，无法完成支付"_s);
    QVERIFY(stage.app->server().requests(path).isEmpty());
    QCOMPARE(stage.nav->topViewController(), pay);
}

// --- The amount page ---

namespace {
// Opens the amount page for a code whose price is 0 and whose discount uses the given factor.
// Returns nullptr if the screen built is not a ScanPayViewController.
ScanPayViewController* openAmountPage(Stage& stage, const QJsonValue& factor) {
    QpViewController* screen = QpScreenRegistry::instantiate(u"payStoryboard"_s, u"ScanPayViewController"_s);
    QpSetScreenInputs(screen, {{u"qrDetail"_s, QVariant::fromValue(payCode(0, factor))}});
    stage.nav->pushViewController(screen, true);
    stage.settle();
    return qobject_cast<ScanPayViewController*>(screen);
}
}  // namespace

void TestPayScreen::amountTyping_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selectFrom");   // -1: cursor at the end
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("12.3 then 4") << u"12.3"_s << -1 << 0 << u"4"_s << u"12.34"_s;
    QTest::newRow("a further digit") << u"12.34"_s << -1 << 0 << u"5"_s << u"12.34"_s;
    // Selecting "34" at 3..5 and typing 5 replaces the selection, giving "12.5".
    QTest::newRow("34 replaced by 5") << u"12.34"_s << 3 << 2 << u"5"_s << u"12.5"_s;
    // A paste with three decimals is refused as a whole, not cut down.
    QTest::newRow("paste with three decimals") << u""_s << -1 << 0 << u"1.234"_s << u""_s;
    QTest::newRow("a second point") << u"1.2"_s << -1 << 0 << u"."_s << u"1.2"_s;
    QTest::newRow("a letter") << u"12"_s << -1 << 0 << u"a"_s << u"12"_s;
    QTest::newRow("a ninth whole digit") << u"12345678"_s << -1 << 0 << u"9"_s << u"12345678"_s;
    // The cents are still accepted after eight whole digits.
    QTest::newRow("cents after eight digits") << u"12345678."_s << -1 << 0 << u"99"_s << u"12345678.99"_s;
    QTest::newRow("paste beyond eight digits") << u""_s << -1 << 0 << u"123456789"_s << u""_s;
    // "98" replacing the first digit keeps eight whole digits and is accepted.
    QTest::newRow("a digit into the whole part") << u"1234567.5"_s << 0 << 1 << u"98"_s << u"98234567.5"_s;
    // The same replacement would make nine whole digits, so the text stays as it was.
    QTest::newRow("a ninth digit into the whole part") << u"12345678.5"_s << 0 << 1 << u"98"_s << u"12345678.5"_s;
}

void TestPayScreen::amountTyping() {
    QFETCH(QString, start);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    Stage stage(500);
    ScanPayViewController* page = openAmountPage(stage, 0.9);
    QVERIFY(page);
    QLineEdit* field = page->inputTextFiled();
    field->setText(start);
    if (selectFrom >= 0) field->setSelection(selectFrom, selectLength);
    else field->end(false);
    // insert replaces the selection, or adds at the cursor when nothing is selected.
    field->insert(typed);
    QCOMPARE(field->text(), result);
}

void TestPayScreen::amountDiscount() {
    Stage stage(500);
    ScanPayViewController* page = openAmountPage(stage, 0.9);
    QVERIFY(page);
    // The discount line is the discount's name and description joined by a colon.
    QCOMPARE(page->previledgeLable()->text(), u"会员折扣:全场9折"_s);
    QTest::keyClicks(page->inputTextFiled(), u"100"_s);
    // The discounted amount is recomputed only once 500 ms have passed after the last change: 100
    // × 0.9 = 90.00.
    QpTestEnvironment::advance(500);
    QCOMPARE(page->discountLable()->text(), u"90.00"_s);
    QCOMPARE(page->payButton()->title(), u"90.00 立即支付"_s);
    QVERIFY(page->payButton()->isEnabled());
    QpTestUi::screenshot(stage.app->env().window(), u"pay-amount-page"_s);
    QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
    page->inputTextFiled()->clear();
    // After the field is cleared the old 90.00 still shows at 499 ms and turns to 0.00 at 500 ms,
    // with the button plain and off.
    QpTestEnvironment::advance(499);
    QCOMPARE(page->discountLable()->text(), u"90.00"_s);
    QpTestEnvironment::advance(1);
    QCOMPARE(page->discountLable()->text(), u"0.00"_s);
    QCOMPARE(page->payButton()->title(), u"立即支付"_s);
    QVERIFY(!page->payButton()->isEnabled());
}

// Pay: nothing typed is refused; an amount goes on to the payment screen as a code payment.
void TestPayScreen::amountPay() {
    // The wallet of 50 is below the discounted 90, so the payment screen opens in provider mode.
    Stage stage(50);
    ScanPayViewController* page = openAmountPage(stage, 0.9);
    QVERIFY(page);
    // With the field empty, pay only shows a toast and the page stays on top.
    QTest::mouseClick(page->payButton(), Qt::LeftButton);
    QCOMPARE(QpTestUi::lastToast(), u"请输入付款金额"_s);
    QCOMPARE(stage.nav->topViewController(), page);
    page->inputTextFiled()->setText(u"100"_s);
    QTest::mouseClick(page->payButton(), Qt::LeftButton);
    stage.settle();
    auto* pay = qobject_cast<QpPayViewController*>(stage.nav->topViewController());
    QVERIFY(pay);
    QCOMPARE(pay->serviceFor(), 3);
    // The typed 100 is handed on both as the code's paymentAmount and as inputField.
    QCOMPARE(pay->qrDetail()->pay->paymentAmount.toDouble(), 100.0);
    QCOMPARE(pay->qrDetail()->inputField.toDouble(), 100.0);
    QCOMPARE(pay->totalPrice()->text(), u"90.00"_s);
    QCOMPARE(attributedText(pay->originPriceLable()).string(), u"100.00"_s);
    QCOMPARE(pay->payOpt(), 0);   // 90.00 is above the wallet's 50
}

// Typed key by key, the field takes eight whole digits and two decimals; the page computes from what
// it shows.
void TestPayScreen::amountCap_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("discounted");
    // The ninth digit is dropped: 12345678 × 0.9 = 11111110.2, shown as "11111110.20".
    QTest::newRow("a ninth whole digit") << u"123456789"_s << u"12345678"_s << u"11111110.20"_s;
    // Whole digits after the eighth are dropped, then ".67" is taken: 12345678.67 × 0.9 =
    // 11111110.803, shown as "11111110.80".
    QTest::newRow("fifteen whole digits and cents") << u"123456789012345.67"_s << u"12345678.67"_s << u"11111110.80"_s;
    // 99999999.99 × 0.9 = 89999999.991, shown as "89999999.99".
    QTest::newRow("the largest") << u"99999999.99"_s << u"99999999.99"_s << u"89999999.99"_s;
    QTest::newRow("a third decimal after the largest") << u"99999999.999"_s << u"99999999.99"_s << u"89999999.99"_s;
}

void TestPayScreen::amountCap() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, discounted);
    Stage stage(500);
    ScanPayViewController* page = openAmountPage(stage, 0.9);
    QVERIFY(page);
    // keyClicks sends one key at a time, so each key is checked against the field as it then
    // stands.
    QTest::keyClicks(page->inputTextFiled(), typed);
    QCOMPARE(page->inputTextFiled()->text(), shown);
    QpTestEnvironment::advance(500);
    QCOMPARE(page->discountLable()->text(), discounted);
    QCOMPARE(page->payButton()->title(), discounted + u" 立即支付"_s);
}

// The largest amount the field takes is shown and sent to the cent: typed 99999999.99, discounted
// 89999999.99, both exactly so in the payment request's body.
void TestPayScreen::largestAmountPaidExactly() {
    // With 0 in the wallet even the smallest amount goes through the provider, so paymentAmount
    // must be 0.
    Stage stage(0);   // nothing in the wallet: the provider pays
    stage.app->server().answerStatus(QpApiPay::kQrcodePay.path(), 200, {{"orderId", 1}, {"paymentOnline", QJsonObject{{"parameter", kOrder}}}});
    ScanPayViewController* page = openAmountPage(stage, 0.9);
    QVERIFY(page);
    QTest::keyClicks(page->inputTextFiled(), u"99999999.99"_s);
    QpTestEnvironment::advance(500);
    QCOMPARE(page->payButton()->title(), u"89999999.99 立即支付"_s);
    QpTestUi::screenshot(stage.app->env().window(), u"pay-amount-page-largest"_s);
    QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
    QTest::mouseClick(page->payButton(), Qt::LeftButton);
    stage.settle();
    // Stored on the Stage so tapPay and button() act on this screen.
    stage.pay = qobject_cast<QpPayViewController*>(stage.nav->topViewController());
    QVERIFY(stage.pay);
    QCOMPARE(stage.pay->totalPrice()->text(), u"89999999.99"_s);
    QCOMPARE(attributedText(stage.pay->originPriceLable()).string(), u"99999999.99"_s);
    QCOMPARE(stage.pay->payOpt(), 0);
    QpTestUi::screenshot(stage.app->env().window(), u"pay-code-largest"_s);
    QP_VERIFY_SHOWN_TEXTS(stage.app->env().window());
    stage.tapPay();
    // The numbers as written on the wire, not as a double reads them back.
    const QByteArray body = stage.app->server().lastRequest(QpApiPay::kQrcodePay.path()).body;
    // The raw bytes are searched so that the check does not pass through a double parse.
    QVERIFY2(body.contains("\"totalAmount\":99999999.99"), body.constData());
    QVERIFY2(body.contains("\"discountAmount\":89999999.99"), body.constData());
    QVERIFY2(body.contains("\"paymentAmount\":0"), body.constData());
}

// A text that reached the field without being typed is checked again before it goes on: beyond eight
// whole digits the page says so and stays.
void TestPayScreen::amountBeyondCapRefused() {
    Stage stage(500);
    ScanPayViewController* page = openAmountPage(stage, 0.9);
    QVERIFY(page);
    // setText goes past the key-by-key filter that amountCap relies on.
    page->inputTextFiled()->setText(u"123456789012345.67"_s);
    QTest::mouseClick(page->payButton(), Qt::LeftButton);
    stage.settle();
    QCOMPARE(QpTestUi::lastToast(), u"金额不能超过99999999.99"_s);
    QCOMPARE(stage.nav->topViewController(), page);
    QVERIFY(stage.app->server().requests(QpApiPay::kQrcodePay.path()).isEmpty());
    // No wallet request either, so the payment screen was never opened.
    QVERIFY(stage.app->server().requests(QpApiWallet::kGetWallet.path()).isEmpty());
}

// QTEST_MAIN supplies main, creates the application object and runs TestPayScreen; the moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestPayScreen)
#include "tst_pay_screen.moc"
