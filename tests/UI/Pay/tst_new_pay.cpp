// The order payment screen (order and merchant-voucher purchase) and the deposit payment against the
// fake server: what is offered and shown, the requests and their bodies, the hand-off to the provider
// 0.2 s after the answer, and where each answer leads.
#include "../Screen/QpScreenTestKit.h"
#include "QpAlertNoticeView.h"
#include "QpAlertView.h"
#include "QpApiOrder.h"
#include "QpApiPay.h"
#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpHud.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelMapper.h"
#include "QpModelOrderGroup.h"
#include "QpModelOrderGroupCreate.h"
#include "QpModelRechargeOption.h"
#include "QpNavigationController.h"
#include "QpNewNostandPayViewController.h"
#include "QpNewPayViewController.h"
#include "QpNotificationCenter.h"
#include "QpPalette.h"
#include "QpPayMethodList.h"
#include "QpPayMethordTableViewCell.h"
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
#include <QJsonArray>
#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// Object name of the page that a finished payment opens. Tests compare it with Stage::topName() to
// see where a payment led.
const QString kResultPage = u"QpCreateDeliveryCashOrder"_s;
// Object name of the order list. A provider answer of NO, the notice's button and the
// unknown-outcome alert all lead to this page.
const QString kOrderList = u"QpOrderListViewController"_s;
// Text the tests expect in the alert after a payment went out and got no answer. It is also the
// toast on any later tap of that screen's disabled button.
const QString kUnknown = u"支付结果未知，请到订单中查看"_s;
// Toast expected for a refused connection. unknownOutcome asserts that this toast is not the last
// one shown over the unknown-outcome alert.
const QString kNoConnection = u"未能连接到服务器"_s;
// Order string that the fake server hands back as "parameter". remainderThroughProvider expects
// the hand-off's pending() to hold its out_trade_no value, 260101000009, after the provider was
// called.
const QString kOrder = u"partner=\"2088\"&out_trade_no=\"260101000009\"&total_fee=\"50.00\"&sign=\"c2ln\"&sign_type=\"RSA\""_s;
// The one order id carried by every order body built here. Request bodies are checked against it
// to prove the screen sends the id it was handed.
constexpr qint64 kOrderId = 240603000110LL;

// One payment-type entry as the server lists it. dicId and payCode come back in the order-string
// request as paymentTypeDicId and payCode.
QJsonObject method(int dicId, int payCode, const QString& name) {
    return {{"paymentTypeDicId", dicId}, {"payCode", payCode}, {"payName", name}, {"payIconUrl", "ic_wx"}};
}
// Two payment types. The requests in remainderThroughProvider carry 3 and 4 without any row being
// tapped, so the first entry is the one the screen uses unless another row is chosen.
const QJsonObject kMethods{{"paymentTypes", QJsonArray{method(3, 4, u"支付宝"_s), method(5, 6, u"微信"_s)}}};

// Payment figures of the order under test. Brace-initialising with one value sets only nopay, the
// first member: orderBody({50}) means 50 still to pay, with the other fields at their defaults.
struct PayInfo {
    // Defaults: price (bargain) 100, nothing paid yet (nopay 100), no welfare minimum, welfare
    // capped at 20, and nothing drawn before from welfare or merchant vouchers.
    double nopay = 100, minPay = 0, maxPay = 20, payedWelfare = 0, payedMerchantVoucher = 0, bargain = 100;
};

// Order payload shared by both group shapes. It is also used as the server's answer to the
// deduction, where nopay tells what is left. An answer of nopay 0 ends at the result page; nopay
// 50 goes on to the order string.
QJsonObject orderBody(const PayInfo& pay, int orderStatus = 1, int bargainStatus = 0) {
    return {{"order", QJsonObject{{"orderId", kOrderId}, {"merchantId", 1002}, {"orderStatus", orderStatus},
                                  {"bargainStatus", bargainStatus}, {"merchantName", "老城隍庙小吃"}, {"bargain", pay.bargain}}},
            {"merchant", QJsonObject{{"merchantId", 1002}, {"name", "老城隍庙小吃"}}},
            {"orderProducts", QJsonArray{QJsonObject{{"productId", 7001}, {"productName", "家用空气净化器 X3"}}}},
            {"payInfo", QJsonObject{{"nopay", pay.nopay}, {"minPayIntegral", pay.minPay}, {"maxPayIntegral", pay.maxPay},
                                    {"payedWelfare", pay.payedWelfare}, {"payedMerchantVoucher", pay.payedMerchantVoucher}}}};
}
// Wraps the payload in a head/body envelope with status 200 and maps it to the detail model. This
// is the shape the pay screen gets from order details.
QpModelRef<QpModelOrderGroup> detailGroup(const PayInfo& pay, int orderStatus = 1, int bargainStatus = 0) {
    return QpModelMapper::fromJson<QpModelOrderGroup>(
        QJsonObject{{"head", QJsonObject{{"status", 200}}}, {"body", orderBody(pay, orderStatus, bargainStatus)}});
}
// The same payload nested under orderInfo, the shape that QpModelOrderGroupCreate reads.
// readsBackTheHandedGroup checks that both shapes give the same order id.
QpModelRef<QpModelOrderGroupCreate> createdGroup(const PayInfo& pay) {
    return QpModelMapper::fromJson<QpModelOrderGroupCreate>(
        QJsonObject{{"head", QJsonObject{{"status", 200}}}, {"body", QJsonObject{{"orderInfo", orderBody(pay)}}}});
}
// Merchant-voucher purchase option. face becomes price and is sent as totalAmount; sale becomes
// salePrice and is sent as discountAmount. The uuid is what the request head carries as uniqueId.
QpModelRef<QpModelRechargeOption> purchaseOption(double face, double sale) {
    QpModelRechargeOption option;
    option.rechargeOptionId = QpNumber(31);
    option.price = QpAmount(face);
    option.salePrice = QpAmount(sale);
    option.uuid = QpText(u"uuid-purchase-1"_s);
    QpModelMerchantVoucherItem item;
    // Kept as text: the purchase body expects merchantId as the string "1007", not a number.
    item.merchantId = QpText(u"1007"_s);
    item.merchantName = QpText(u"禾木咖啡"_s);
    option.voucherItem = QpModelRef<QpModelMerchantVoucherItem>(item);
    return QpModelRef<QpModelRechargeOption>(option);
}

// Inputs for an order payment. A service of 1 gives wallet type 0, while 4 gives type 1 (see
// walletBody_data).
QVariantMap orderInputs(const PayInfo& pay, int service = 1) {
    return {{u"serviceFor"_s, service}, {u"orderGroup"_s, QVariant::fromValue(detailGroup(pay))}};
}
// Inputs for a purchase: serviceFor 4 with an option and no orderGroup. The wallet request then
// carries merchantId 0 and type 1.
QVariantMap purchaseInputs(double face, double sale) {
    return {{u"serviceFor"_s, 4}, {u"option"_s, QVariant::fromValue(purchaseOption(face, sale))}};
}

// Records the bool of each pay-result notification while the object lives. Tests expect exactly
// {true} when the balances or welfare paid everything, and an empty list when nothing should have
// been announced.
struct PayResults {
    QList<bool> values;
    // Kept so that the destructor can remove the observer. The lambda captures this, so it must
    // not outlive the object.
    QpNotificationCenter::Token token;
    // Registers at construction, so a PayResults must be made before the tap whose notification it
    // is meant to catch.
    PayResults() {
        token = QpNotificationCenter::defaultCenter().addObserverForName(QpPaymentHandOff::kPayResultShow,
                                                                         [this](const QpNotification& n) { values << n.object.toBool(); });
    }
    ~PayResults() { QpNotificationCenter::defaultCenter().removeObserver(token); }
};

// The application with two tab stacks; the payment screen is pushed above `below` on the first.
struct Stage {
    // Owned here so that each test's fake server, its scripted answers and its window go away with
    // the Stage when the test ends.
    std::unique_ptr<QpTestApp> app = std::make_unique<QpTestApp>();
    QpNavigationController* nav = nullptr;
    // Root frame holding the two tab stacks. Only nav, the first stack, is used for pushing.
    TestRootFrame* frame = nullptr;
    // Guarded pointer to the last opened screen. It becomes null if that screen is deleted.
    QPointer<QpViewController> screen;

    // merchantVoucher and welfare script the wallet answer, with total as their sum. An empty
    // types object leaves the payment-types endpoint unscripted so that a test can answer it
    // itself. scriptWallet false lets the deposit tests answer the wallet with a total alone.
    Stage(double merchantVoucher, double welfare, const QList<QpViewController*>& below = {}, const QJsonObject& types = kMethods,
          bool scriptWallet = true) {
        if (scriptWallet)
            app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200,
                                       {{"total", merchantVoucher + welfare}, {"merchantVoucher", merchantVoucher}, {"welfareTotal", welfare}});
        if (!types.isEmpty()) app->server().answerStatus(QpApiPay::kGetPaymentTypes.path(), 200, types);
        // A plain root screen sits under everything, so the back tests always have a screen below
        // the ones in `below`.
        nav = new QpNavigationController(new TestScreen(u"首页"_s));
        frame = new TestRootFrame({nav, new QpNavigationController(new TestScreen(u"我的"_s))});
        app->env().window()->setRootViewController(frame);
        // Pushed without animation before the payment screen opens, so they form the stack that
        // the back action walks.
        for (QpViewController* s : below) nav->pushViewController(s, false);
    }
    // Opens a registered screen with the given inputs. It returns nullptr when the inputs are
    // refused, or when the screen is not of type T, so callers QVERIFY the result.
    template <class T>
    T* open(const QpScreenId& id, const QVariantMap& inputs) {
        QpViewController* made = QpScreenRegistry::instantiate(id.storyboardString(), id.nameString());
        // A screen that refuses its inputs is not pushed, and `screen` keeps its previous value.
        if (!QpSetScreenInputs(made, inputs)) return nullptr;
        nav->pushViewController(made, true);
        settle();
        // Set only after settle(), once the push and the requests made on load have finished.
        screen = made;
        return qobject_cast<T*>(made);
    }
    QpNewPayViewController* openPay(const QVariantMap& inputs) { return open<QpNewPayViewController>(QpScreens::NewPay, inputs); }
    // Runs pending events, waits for the app to be idle with its requests answered, then moves the
    // fake clock 400 ms. That covers the push animations and the 0.2 s hand-off delay, so one
    // settle() after a tap sees the provider already called.
    void settle() {
        QCoreApplication::processEvents();
        app->waitForIdle();
        QCoreApplication::processEvents();
        app->advance(400);   // push animations
        QCoreApplication::processEvents();
    }
    // tap() includes settle(), so the whole request/answer chain and any push that follows are
    // done before the next assertion. Tests that must look at a state while a request is held use
    // QTest::mouseClick instead.
    void tap(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton);
        settle();
    }
    // Empty when the stack has no top, so comparisons against a page name then fail rather than
    // crash.
    QString topName() const { return nav->topViewController() ? nav->topViewController()->objectName() : QString(); }
    // Saves a screenshot and then checks the texts shown in the window.
    void shot(const QString& name) { QpTestUi::screenshot(app->env().window(), name); QP_VERIFY_SHOWN_TEXTS(app->env().window()); }
};

// Plain text of the payment-method list's header. It is empty when the balances cover the whole
// price (row "M120 W0").
QString header(QpNewPayViewController* pay) { return attributedText(pay->payMethordTable()->header()).string(); }

// One money screen of this folder, opened and ready to pay: the order's deduction from the balances, the
// order string for the provider alone, the merchant-voucher purchase, or the deposit.
struct MoneyScreen {
    // Null when opening failed or the screen was deleted.
    QPointer<QpViewController> screen;
    // The button whose tap starts this screen's payment.
    QPointer<QpButton> button;
    // Endpoint that the button's tap sends, from moneyPath().
    QString path;
};
// Any value other than the three named ones, "order string" included, maps to the order-string
// endpoint.
QString moneyPath(const QString& which) {
    if (which == u"deposit") return QpApiOrder::kDoBargainPaymentByIntegral.path();
    if (which == u"purchase") return QpApiPay::kRechargeForMerchantVoucher.path();
    if (which == u"deduction") return QpApiOrder::kDoOrderPaymentByIntegral.path();
    return QpApiPay::kGetPayParameter.path();
}
// The deposit screen takes only an orderGroup, in the created shape. Every other case opens the
// pay screen. An empty MoneyScreen on failure makes the caller's QVERIFY fail.
MoneyScreen openMoneyScreen(Stage& stage, const QString& which) {
    if (which == u"deposit") {
        auto* deposit = stage.open<QpNewNostandPayViewController>(QpScreens::NewNostandPay,
                                                                  {{u"orderGroup"_s, QVariant::fromValue(createdGroup({}))}});
        if (!deposit) return {};
        return {deposit, deposit->payBtn(), moneyPath(which)};
    }
    QpNewPayViewController* pay = stage.openPay(which == u"purchase" ? purchaseInputs(50, 50) : orderInputs({}));
    if (!pay) return {};
    // Option 2 pays through the provider alone, so the button skips the deduction and its first
    // request is the order string.
    if (which == u"order string") stage.tap(pay->optionView(2));   // the provider alone: straight to the order string
    return {pay, pay->payButton(), moneyPath(which)};
}
// The balances the wallet answer gives for that screen: merchant vouchers and welfare.
std::pair<double, double> balancesFor(const QString& which) {
    if (which == u"order string") return {120, 0};
    if (which == u"deposit") return {500, 50};
    return {30, 50};
}
}  // namespace

class TestNewPay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void walletBody_data();
    void walletBody();
    void readsBackTheHandedGroup();
    void offers_data();
    void offers();
    void tapsCountOnlyOnAvailableOptions();
    void balancesPayAll();
    void remainderThroughProvider_data();
    void remainderThroughProvider();
    void noticeButtonOpensOrderList();
    void amountSentInCents();
    void providerOnlyGoesStraightToOrderString();
    void drawnBeforeGoesStraightToOrderString();
    void refusedBeforeAnythingIsSent_data();
    void refusedBeforeAnythingIsSent();
    void onlyStatus200GoesOn_data();
    void onlyStatus200GoesOn();
    void failedTypesHideTheList();
    void disabledPayButtonSaysWhy_data();
    void disabledPayButtonSaysWhy();
    void oneTapOneRequest();
    void unknownOutcome_data();
    void unknownOutcome();
    void refusedConnectionIsPlainFailure_data();
    void refusedConnectionIsPlainFailure();
    void successIsFinal_data();
    void successIsFinal();
    void nonPositivePayable_data();
    void nonPositivePayable();
    void backAction_data();
    void backAction();
    void purchase_data();
    void purchase();
    void purchaseSendsTheSameUniqueIdTwice();
    void depositEnabling_data();
    void depositEnabling();
    void depositPaid();
    void depositBackToProduct();
};

// Qt Test calls this after each test function and data row. Ending the hand-off clears pending().
// Deleting a leftover dialog and flushing DeferredDelete, since deleteLater only queues, makes
// currentDialog() null for the next row. Hiding the HUD keeps one row's toast from standing over
// the next.
void TestNewPay::cleanup() {
    QpPaymentHandOff::instance().end();
    if (QpPaymentDialog* dialog = QpPaymentClient::currentDialog()) dialog->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QpHud::hideHudMessage();
}

// Wallet request bodies: type 0 for an ordinary order, 1 for service 4 and for a purchase. The
// purchase has no order group, hence merchantId 0.
void TestNewPay::walletBody_data() {
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("order") << orderInputs({}) << QJsonObject{{"merchantId", 1002}, {"type", 0}};
    QTest::newRow("merchant-voucher order") << orderInputs({}, 4) << QJsonObject{{"merchantId", 1002}, {"type", 1}};
    QTest::newRow("purchase") << purchaseInputs(50, 50) << QJsonObject{{"merchantId", 0}, {"type", 1}};
}

void TestNewPay::walletBody() {
    QFETCH(QVariantMap, inputs);
    QFETCH(QJsonObject, body);
    Stage stage(30, 50);
    QVERIFY(stage.openPay(inputs));
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiWallet::kGetWallet.path()).bodyObject(), body);
    // The payment-types request goes out with an empty body.
    QCOMPARE(stage.app->server().lastRequest(QpApiPay::kGetPaymentTypes.path()).bodyObject(), QJsonObject());
    // The pay screen turns the interactive pop gesture off while it is shown. backAction checks
    // that it is back on after leaving.
    QVERIFY(!stage.nav->interactivePopGestureRecognizer()->isEnabled());
}

// The opener's own type comes back from the input, whichever of the two it handed.
void TestNewPay::readsBackTheHandedGroup() {
    Stage stage(30, 50);
    QpNewPayViewController* pay = stage.openPay({{u"serviceFor"_s, 1}, {u"orderGroup"_s, QVariant::fromValue(createdGroup({}))}});
    QVERIFY(pay);
    // The property returns the create-shaped group exactly as it was handed in, while orderGroup()
    // still gives the order inside it.
    QCOMPARE(pay->property("orderGroup").value<QpModelRef<QpModelOrderGroupCreate>>()->order->orderId.toLongLong(), kOrderId);
    QCOMPARE(pay->orderGroup()->order->orderId.toLongLong(), kOrderId);
    // The price (bargain 100) shown with two decimals.
    QCOMPARE(pay->totalPrice()->text(), u"100.00"_s);
    QCOMPARE(pay->merchantName()->text(), u"对方账户：老城隍庙小吃"_s);
}

// "available" has one letter per option 0..2, y for enabled. Example "M30 W50 max 20": 30 in
// vouchers plus welfare capped at 20 gives 50, leaving 50. "service 4": welfare 50 (cap 50) plus
// vouchers 30 gives 80, leaving 20, with option 0 off and option 1 selected.
void TestNewPay::offers_data() {
    QTest::addColumn<double>("merchant");
    QTest::addColumn<double>("welfare");
    QTest::addColumn<double>("minPay");
    QTest::addColumn<double>("maxPay");
    QTest::addColumn<int>("service");
    QTest::addColumn<QString>("available");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<QString>("toast");
    // Welfare 4 is below the minimum of 10, so no option is available, the amount is 0.00, the
    // button is off and the toast explains why.
    QTest::newRow("below min") << 3.0 << 4.0 << 10.0 << 50.0 << 1 << u"nnn"_s << 0 << u"0.00"_s << u"还需支付：100.00"_s << false
                               << u"福利账户余额不足，无法进行支付"_s;
    QTest::newRow("min = max = 0") << 30.0 << 50.0 << 0.0 << 0.0 << 1 << u"yny"_s << 0 << u"30.00"_s << u"还需支付：70.00"_s << true << u""_s;
    // Welfare fixed at 10 gives 30 + 10 = 40, leaving 60. The provider-alone option is off and the
    // method list is hidden.
    QTest::newRow("min = max = 10") << 30.0 << 50.0 << 10.0 << 10.0 << 1 << u"yyn"_s << 0 << u"40.00"_s << u"还需支付：60.00"_s << false << u""_s;
    QTest::newRow("M30 W50 max 20") << 30.0 << 50.0 << 0.0 << 20.0 << 1 << u"yyy"_s << 0 << u"50.00"_s << u"还需支付：50.00"_s << true << u""_s;
    // Vouchers alone cover the price 100: no header, the list is hidden and option 1 is
    // unavailable.
    QTest::newRow("M120 W0") << 120.0 << 0.0 << 0.0 << 20.0 << 1 << u"yny"_s << 0 << u"100.00"_s << u""_s << false << u""_s;
    QTest::newRow("service 4") << 30.0 << 50.0 << 0.0 << 50.0 << 4 << u"nyy"_s << 1 << u"80.00"_s << u"还需支付：20.00"_s << true << u""_s;
}

void TestNewPay::offers() {
    QFETCH(double, merchant);
    QFETCH(double, welfare);
    QFETCH(double, minPay);
    QFETCH(double, maxPay);
    QFETCH(int, service);
    QFETCH(QString, available);
    QFETCH(int, selected);
    QFETCH(QString, amount);
    QFETCH(QString, header);
    QFETCH(bool, listShown);
    QFETCH(QString, toast);
    Stage stage(merchant, welfare);
    PayInfo info;
    info.minPay = minPay;
    info.maxPay = maxPay;
    QpNewPayViewController* pay = stage.openPay(orderInputs(info, service));
    QVERIFY(pay);
    QString shown;
    for (int i = 0; i < 3; ++i) {
        // Builds the y/n string and checks that each option's text colour follows its enabled
        // state.
        shown += pay->optionLabel(i)->isEnabled() ? u'y' : u'n';
        QCOMPARE(pay->optionLabel(i)->textColor(), pay->optionLabel(i)->isEnabled() ? QpPalette::kTextDark : QpPalette::kTextGrey);
    }
    QCOMPARE(shown, available);
    QCOMPARE(pay->accountDiscountLable()->text(), amount);
    QCOMPARE(::header(pay), header);
    QCOMPARE(pay->payMethordTable()->isVisible(), listShown);
    // Two method rows of 42 each plus 84.
    if (listShown) QCOMPARE(pay->payMethordTable()->height(), 42 * 2 + 84);
    QCOMPARE(pay->payButton()->isEnabled(), available != u"nnn");
    QCOMPARE(QpTestUi::lastToast(), toast);
    // With no option, the description view is hidden. Otherwise its text follows the order of
    // drawing for the selected sequence: vouchers first for 0, welfare first for 1.
    if (available != u"nnn") {
        QCOMPARE(pay->paySequence(), selected);
        QCOMPARE(pay->accountDiscountDesLable()->text(),
                 selected == 0 ? u"此部分抵扣金额先抵扣商户券金额，再扣企业券/积分金额，此部分金额不开具发票。"_s
                               : u"此部分抵扣金额先抵扣企业券/积分金额，再扣商户券金额，此部分金额不开具发票。"_s);
    } else {
        QVERIFY(!pay->desView()->isVisible());
    }
    // Only three rows are captured. The file name comes from the tag's first word in lower case,
    // for example "M30 W50 max 20" gives new-pay-m30.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (tag.startsWith(u"M30") || tag.startsWith(u"M120") || tag == u"below min")
        stage.shot(u"new-pay-%1"_s.arg(tag.section(u' ', 0, 0).toLower()));
}

// With no welfare, option 1 cannot be chosen, so the tap on it leaves the sequence at 0.
void TestNewPay::tapsCountOnlyOnAvailableOptions() {
    Stage stage(30, 0);
    QpNewPayViewController* pay = stage.openPay(orderInputs({}));
    QVERIFY(pay);
    QCOMPARE(pay->paySequence(), 0);
    stage.tap(pay->optionView(1));   // no welfare: unavailable
    QCOMPARE(pay->paySequence(), 0);
    // Provider alone: nothing is drawn (0.00), the full 100 is due, and the description drops the
    // drawing order.
    stage.tap(pay->optionView(2));
    QCOMPARE(pay->paySequence(), 2);
    QCOMPARE(pay->accountDiscountLable()->text(), u"0.00"_s);
    QCOMPARE(pay->accountDiscountDesLable()->text(), u"此部分金额不开具发票"_s);
    QCOMPARE(::header(pay), u"还需支付：100.00"_s);
    // The tapped option shows the selected icon.
    QVERIFY(pay->optionIcon(2)->image() == QpImages::named(u"ic_selected_cy"_s));
    stage.shot(u"new-pay-provider-only"_s);
    // Going back to option 0 restores the 30 drawn from vouchers.
    stage.tap(pay->optionView(0));
    QCOMPARE(pay->accountDiscountLable()->text(), u"30.00"_s);
}

// M120, no welfare, price 100: the balances pay all; nopay 0 posts YES and opens the result page.
void TestNewPay::balancesPayAll() {
    Stage stage(120, 0);
    // Answered with nopay 0, so the deduction settles the whole order.
    stage.app->server().answerStatus(QpApiOrder::kDoOrderPaymentByIntegral.path(), 200, orderBody({0}));
    QpNewPayViewController* pay = stage.openPay(orderInputs({}));
    QVERIFY(pay);
    QVERIFY(!pay->payMethordTable()->isVisible());
    stage.shot(u"new-pay-collapsed"_s);
    PayResults results;
    stage.tap(pay->payButton());
    // The whole price, 100, is sent as money with type 1.
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiOrder::kDoOrderPaymentByIntegral.path()).bodyObject(),
                    (QJsonObject{{"orderId", kOrderId}, {"money", 100.0}, {"type", 1}}));
    QCOMPARE(results.values, QList<bool>{true});
    // Nothing is left to pay, so no order string is requested.
    QVERIFY(stage.app->server().requests(QpApiPay::kGetPayParameter.path()).isEmpty());
    QCOMPARE(stage.topName(), kResultPage);
    // The result page gets the price as 10000 cents (100.00) and success type 1.
    QCOMPARE(stage.nav->topViewController()->property("payMoney").value<QpMoney>(), QpMoney::fromCents(10000));
    QCOMPARE(stage.nav->topViewController()->property("successType").toInt(), 1);
    QVERIFY(!pay->alert()->isShown());
}

// bargainStatus 2 makes the order-string request carry businessType 3. Any other status gives 0.
void TestNewPay::remainderThroughProvider_data() {
    QTest::addColumn<bool>("paid");
    QTest::addColumn<int>("bargainStatus");
    QTest::newRow("YES: result page") << true << 0;
    QTest::newRow("NO: order list on the frame's stack") << false << 2;
}

// The deduction, the notice, the order string, the hand-off 0.2 s later and where the result leads.
void TestNewPay::remainderThroughProvider() {
    QFETCH(bool, paid);
    QFETCH(int, bargainStatus);
    Stage stage(30, 50);
    // The deduction answer leaves 50 for the provider.
    stage.app->server().answerStatus(QpApiOrder::kDoOrderPaymentByIntegral.path(), 200, orderBody({50}));
    stage.app->server().answerStatus(QpApiPay::kGetPayParameter.path(), 200, {{"parameter", kOrder}});
    QpNewPayViewController* pay =
        stage.openPay({{u"serviceFor"_s, 1}, {u"orderGroup"_s, QVariant::fromValue(detailGroup({}, 1, bargainStatus))}});
    QVERIFY(pay);
    QCOMPARE(pay->accountDiscountLable()->text(), u"50.00"_s);
    stage.tap(pay->payButton());
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiOrder::kDoOrderPaymentByIntegral.path()).bodyObject(),
                    (QJsonObject{{"orderId", kOrderId}, {"money", 50.0}, {"type", 1}}));
    // After the deduction the notice alert stays up while the provider is asked.
    QVERIFY(pay->alert()->isShown());
    stage.shot(u"new-pay-notice"_s);
    // The first payment type's codes are sent, since no row was tapped.
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiPay::kGetPayParameter.path()).bodyObject(),
                    (QJsonObject{{"orderId", kOrderId}, {"paymentTypeDicId", 3}, {"payCode", 4}, {"businessType", bargainStatus == 2 ? 3 : 0}}));
    // settle() moved the clock on: the hand-off has happened once 0.2 s passed.
    QVERIFY(QpPaymentClient::currentDialog());
    QCOMPARE(QpPaymentHandOff::instance().pending(), std::optional<QString>(u"260101000009"_s));
    // The provider's dialog is removed, and the deferred delete flushed, before the result is
    // posted as the provider would post it.
    QpPaymentClient::currentDialog()->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The posted result decides the page: true opens the result page, false opens the order list.
    QpNotificationCenter::defaultCenter().postNotificationName(QpPaymentHandOff::kPayResultShow, QVariant(paid));
    stage.settle();
    // Any result hides the notice.
    QVERIFY(!pay->alert()->isShown());
    QCOMPARE(stage.topName(), paid ? kResultPage : kOrderList);
    if (paid) QCOMPARE(stage.nav->topViewController()->property("payMoney").value<QpMoney>(), QpMoney::fromCents(10000));
}

// The notice's own button hides it and opens the order list.
void TestNewPay::noticeButtonOpensOrderList() {
    Stage stage(30, 50);
    stage.app->server().answerStatus(QpApiOrder::kDoOrderPaymentByIntegral.path(), 200, orderBody({50}));
    stage.app->server().answerStatus(QpApiPay::kGetPayParameter.path(), 200, {{"parameter", kOrder}});
    QpNewPayViewController* pay = stage.openPay(orderInputs({}));
    QVERIFY(pay);
    stage.tap(pay->payButton());
    QVERIFY(pay->alert()->isShown());
    stage.tap(pay->alert()->button());
    QVERIFY(!pay->alert()->isShown());
    QCOMPARE(stage.topName(), kOrderList);
}

// 33.333 in merchant vouchers, no welfare allowed: shown and sent as 33.33.
void TestNewPay::amountSentInCents() {
    Stage stage(33.333, 0);
    // The answer leaves 66.67, the price less the 33.33 drawn.
    stage.app->server().answerStatus(QpApiOrder::kDoOrderPaymentByIntegral.path(), 200, orderBody({66.67}));
    stage.app->server().answerStatus(QpApiPay::kGetPayParameter.path(), 200, {{"parameter", kOrder}});
    PayInfo info;
    // No welfare may be used, so only the vouchers are drawn.
    info.maxPay = 0;
    QpNewPayViewController* pay = stage.openPay(orderInputs(info));
    QVERIFY(pay);
    // 33.333 is shown rounded to cents: 33.33 drawn, 66.67 due.
    QCOMPARE(pay->accountDiscountLable()->text(), u"33.33"_s);
    QCOMPARE(::header(pay), u"还需支付：66.67"_s);
    stage.tap(pay->payButton());
    const QJsonObject body = stage.app->server().lastRequest(QpApiOrder::kDoOrderPaymentByIntegral.path()).bodyObject();
    // Checked both as a double and as serialised JSON, so the body has to carry exactly 33.33 with
    // no binary tail in the text.
    QCOMPARE(body.value("money").toDouble(), 33.33);
    QCOMPARE(QJsonDocument(body).toJson(QJsonDocument::Compact).contains("\"money\":33.33"), true);
}

// The balances cover the price, the user picks the provider alone: the list comes back and paying goes
// straight to the order string.
void TestNewPay::providerOnlyGoesStraightToOrderString() {
    Stage stage(120, 0);
    stage.app->server().answerStatus(QpApiPay::kGetPayParameter.path(), 200, {{"parameter", kOrder}});
    QpNewPayViewController* pay = stage.openPay(orderInputs({}));
    QVERIFY(pay);
    // 120 in vouchers covers the price, so the method list starts hidden.
    QVERIFY(!pay->payMethordTable()->isVisible());
    // Choosing the provider alone brings the list back and draws nothing.
    stage.tap(pay->optionView(2));
    QVERIFY(pay->payMethordTable()->isVisible());
    QCOMPARE(pay->accountDiscountLable()->text(), u"0.00"_s);
    stage.tap(pay->payButton());
    // Only the order string goes out: no deduction request and no notice, and the provider dialog
    // opens.
    QVERIFY(stage.app->server().requests(QpApiOrder::kDoOrderPaymentByIntegral.path()).isEmpty());
    QCOMPARE(stage.app->server().requests(QpApiPay::kGetPayParameter.path()).size(), 1);
    QVERIFY(!pay->alert()->isShown());
    QVERIFY(QpPaymentClient::currentDialog());
}

// The balance part was drawn before (welfare, or merchant vouchers only): the options are hidden and
// paying asks for the order string without drawing again.
void TestNewPay::drawnBeforeGoesStraightToOrderString() {
    // Each pass builds its own Stage, so the request counts start at zero for the welfare case and
    // for the voucher case.
    for (const auto& [welfare, vouchers] : {std::pair{20.0, 0.0}, std::pair{0.0, 15.0}}) {
        Stage stage(30, 50);
        stage.app->server().answerStatus(QpApiPay::kGetPayParameter.path(), 200, {{"parameter", kOrder}});
        PayInfo info;
        // 60 is still due, with part of the price already paid from one balance.
        info.nopay = 60;
        info.payedWelfare = welfare;
        info.payedMerchantVoucher = vouchers;
        QpNewPayViewController* pay = stage.openPay(orderInputs(info));
        QVERIFY(pay);
        // The options are hidden and the button stays enabled, so a tap goes straight to the order
        // string.
        QVERIFY(!pay->topView()->isVisible());
        QVERIFY(pay->payButton()->isEnabled());
        stage.tap(pay->payButton());
        QVERIFY(stage.app->server().requests(QpApiOrder::kDoOrderPaymentByIntegral.path()).isEmpty());
        QCOMPARE(stage.app->server().requests(QpApiPay::kGetPayParameter.path()).size(), 1);
    }
}

void TestNewPay::refusedBeforeAnythingIsSent_data() {
    QTest::addColumn<QJsonArray>("types");
    QTest::addColumn<int>("choose");   // the type row tapped (-1: none)
    QTest::newRow("no type offered") << QJsonArray() << -1;
    // Row 1 selects the second type (dicId 5, payCode 6).
    QTest::newRow("a type that cannot take the order") << QJsonArray{method(3, 4, u"支付宝"_s), method(5, 6, u"微信"_s)} << 1;
}

// A remainder is due and no type can take it: the toast, and neither the deduction nor the order string.
void TestNewPay::refusedBeforeAnythingIsSent() {
    QFETCH(QJsonArray, types);
    QFETCH(int, choose);
    Stage stage(30, 50, {}, QJsonObject{{"paymentTypes", types}});
    QpNewPayViewController* pay = stage.openPay(orderInputs({}));
    QVERIFY(pay);
    // cells().value() gives null for an index out of range. A tap is only made when a row is
    // named.
    if (choose >= 0) stage.tap(pay->payMethordTable()->cells().value(choose));
    stage.tap(pay->payButton());
    // Refused at the tap: the toast, and neither endpoint was called.
    QCOMPARE(QpTestUi::lastToast(), u"无法完成支付"_s);
    QVERIFY(stage.app->server().requests(QpApiOrder::kDoOrderPaymentByIntegral.path()).isEmpty());
    QVERIFY(stage.app->server().requests(QpApiPay::kGetPayParameter.path()).isEmpty());
}

void TestNewPay::onlyStatus200GoesOn_data() {
    QTest::addColumn<QString>("path");
    // 0 scripts a transport failure instead of an HTTP status.
    QTest::addColumn<int>("status");   // 0: transport failure
    // A status-200 answer to the order string whose parameter is empty.
    QTest::addColumn<bool>("emptyParameter");
    const QString deduct = QpApiOrder::kDoOrderPaymentByIntegral.path();
    const QString parameter = QpApiPay::kGetPayParameter.path();
    QTest::newRow("deduction 303") << deduct << 303 << false;
    QTest::newRow("deduction 500") << deduct << 500 << false;
    QTest::newRow("deduction 301 flagged") << deduct << 301 << false;
    QTest::newRow("deduction transport") << deduct << 0 << false;
    QTest::newRow("order string 500") << parameter << 500 << false;
    QTest::newRow("order string transport") << parameter << 0 << false;
    QTest::newRow("order string 200 without parameter") << parameter << 200 << true;
}

void TestNewPay::onlyStatus200GoesOn() {
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(bool, emptyParameter);
    Stage stage(30, 50);
    // The other endpoint gets a good answer, so only `path` fails. The deduction answer leaves 50,
    // so the order string is asked for next.
    for (const QString& other : {QpApiOrder::kDoOrderPaymentByIntegral.path(), QpApiPay::kGetPayParameter.path()}) {
        if (other == path) continue;
        if (other == QpApiPay::kGetPayParameter.path()) stage.app->server().answerStatus(other, 200, {{"parameter", kOrder}});
        else stage.app->server().answerStatus(other, 200, orderBody({50}));
    }
    if (status == 0) stage.app->server().failTransport(path);
    else stage.app->server().answerStatus(path, status, {{"parameter", emptyParameter ? u""_s : kOrder}}, {{"exception", "失败"}});
    QpNewPayViewController* pay = stage.openPay(orderInputs({}));
    QVERIFY(pay);
    PayResults results;
    stage.tap(pay->payButton());
    // On any failure: no result is posted, no provider dialog opens, nothing is pending, and the
    // screen stays on top.
    QVERIFY(results.values.isEmpty());
    QVERIFY(!QpPaymentClient::currentDialog());
    QVERIFY(!QpPaymentHandOff::instance().pending());
    // The notice is up only in the order-string rows, where the deduction had already gone
    // through.
    QCOMPARE(pay->alert()->isShown(), path == QpApiPay::kGetPayParameter.path());
    QCOMPARE(stage.nav->topViewController(), pay);
    // The order string is asked for only when the deduction succeeded.
    QCOMPARE(stage.app->server().requests(QpApiPay::kGetPayParameter.path()).size(), path == QpApiPay::kGetPayParameter.path() ? 1 : 0);
    // A connection cut after the request went out leaves the outcome unknown, and says so.
    QCOMPARE(QpTestUi::topAlert() ? QpTestUi::topAlert()->message() : QString(), status == 0 ? kUnknown : QString());
}

void TestNewPay::failedTypesHideTheList() {
    Stage stage(30, 50, {}, QJsonObject());
    // The payment types fail with 301 when the screen loads.
    stage.app->server().answerStatus(QpApiPay::kGetPaymentTypes.path(), 301, {}, {{"exception", "失败"}});
    QpNewPayViewController* pay = stage.openPay(orderInputs({}));
    QVERIFY(pay);
    // Without types the method list is hidden and paying is off.
    QVERIFY(!pay->payMethordTable()->isVisible());
    QVERIFY(!pay->payButton()->isEnabled());
    // Now answered with 200, before the screen appears again.
    stage.app->server().answerStatus(QpApiPay::kGetPaymentTypes.path(), 200, kMethods);
    stage.nav->pushViewController(new TestScreen(u"其他"_s), false);
    stage.nav->popViewController(false);
    stage.settle();
    // The types are asked for again when the screen reappears, yet the test expects the list to
    // stay hidden.
    QCOMPARE(stage.app->server().requests(QpApiPay::kGetPaymentTypes.path()).size(), 2);
    QVERIFY(!pay->payMethordTable()->isVisible());
}

// A tap on the disabled pay button says why where the screen knows: no option the balances could pay.
// While the options are not worked out (no payment types) it says nothing.
void TestNewPay::disabledPayButtonSaysWhy_data() {
    QTest::addColumn<bool>("typesFail");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no option") << false << u"福利账户余额不足，无法进行支付"_s;
    QTest::newRow("no payment types") << true << u""_s;
}

void TestNewPay::disabledPayButtonSaysWhy() {
    QFETCH(bool, typesFail);
    QFETCH(QString, toast);
    // Balances of 3 and 4 against a minimum of 10 leave no option. In the typesFail row the types
    // are left to the 301 scripted below.
    Stage stage(3, 4, {}, typesFail ? QJsonObject() : kMethods);
    if (typesFail) stage.app->server().answerStatus(QpApiPay::kGetPaymentTypes.path(), 301, {}, {{"exception", "失败"}});
    PayInfo info;
    info.minPay = 10;
    info.maxPay = 50;
    QpNewPayViewController* pay = stage.openPay(orderInputs(info));
    QVERIFY(pay);
    QVERIFY(!pay->payButton()->isEnabled());
    // Moves the fake clock past the toast's lifetime, so the later check sees only the toast
    // caused by the tap.
    stage.app->advance(QpHud::kToastMs + 1000);   // the layout's own toast goes
    QCoreApplication::processEvents();
    QCOMPARE(QpTestUi::lastToast(), QString());
    stage.tap(pay->payButton());
    QCOMPARE(QpTestUi::lastToast(), toast);
    QVERIFY(stage.app->server().requests(QpApiOrder::kDoOrderPaymentByIntegral.path()).isEmpty());
    QVERIFY(stage.app->server().requests(QpApiPay::kGetPayParameter.path()).isEmpty());
}

// Bound once: after two appearances a tap sends one deduction, and a tap while it is unanswered sends nothing.
void TestNewPay::oneTapOneRequest() {
    Stage stage(30, 50);
    // A held answer is kept back until releaseHeld(), so the deduction stays unanswered while the
    // second click happens.
    QpScriptedAnswer held;
    held.hold = true;
    held.body = QJsonDocument(QJsonObject{{"head", QJsonObject{{"status", 200}}}, {"body", orderBody({0})}}).toJson();
    stage.app->server().script(QpApiOrder::kDoOrderPaymentByIntegral.path(), held);
    QpNewPayViewController* pay = stage.openPay(orderInputs({}));
    QVERIFY(pay);
    // Push and pop make the screen appear a second time before the tap.
    stage.nav->pushViewController(new TestScreen(u"其他"_s), false);
    stage.nav->popViewController(false);
    stage.settle();
    // A raw click rather than tap(), so the test acts while the request is still held.
    QTest::mouseClick(pay->payButton(), Qt::LeftButton);
    QVERIFY(stage.app->server().waitForRequests(1, 5000, QpApiOrder::kDoOrderPaymentByIntegral.path()));
    // Second click while the first deduction is unanswered. The count checked after release must
    // still be 1.
    QTest::mouseClick(pay->payButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    stage.app->server().releaseHeld();
    stage.settle();
    QCOMPARE(stage.app->server().requests(QpApiOrder::kDoOrderPaymentByIntegral.path()).size(), 1);
}

void TestNewPay::unknownOutcome_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("deadline");   // no answer within the deadline; else the connection cut after the request
    // Four money screens times two ways of losing the answer gives eight rows, tagged for example
    // "deduction, no answer in 60 s".
    for (const bool deadline : {true, false}) {
        const char* how = deadline ? "no answer in 60 s" : "cut after the send";
        for (const char* which : {"deduction", "order string", "purchase", "deposit"})
            QTest::addRow("%s, %s", which, how) << QString::fromLatin1(which) << deadline;
    }
}

// A payment that went out and got no answer may have been taken: the screen says so and leads to the
// orders, the common "could not connect" is not shown over it, and the payment is never sent again.
void TestNewPay::unknownOutcome() {
    QFETCH(QString, which);
    QFETCH(bool, deadline);
    const auto [merchant, welfare] = balancesFor(which);
    Stage stage(merchant, welfare);
    const QString path = moneyPath(which);
    // holdStatus keeps the answer back, which stands for a server that never answers.
    // failTransport cuts the connection after the request arrived.
    if (deadline) stage.app->server().holdStatus(path, 200, orderBody({0}));
    else stage.app->server().failTransport(path);
    const MoneyScreen money = openMoneyScreen(stage, which);
    QVERIFY(money.screen && money.button);
    PayResults results;
    QTest::mouseClick(money.button, Qt::LeftButton);
    // The request reached the server before the failure, so its outcome cannot be known.
    QVERIFY(stage.app->server().waitForRequests(1, 5000, path));
    // Moves the fake clock to 60 s so the screen's deadline runs out.
    if (deadline) QpTestEnvironment::advance(60000);
    QVERIFY(QTest::qWaitFor([] { return QpTestUi::topAlert() != nullptr; }, 5000));
    QCOMPARE(QpTestUi::topAlert()->message(), kUnknown);
    QVERIFY(QpTestUi::lastToast() != kNoConnection);
    // The button goes off, no result is posted, no dialog opens, and the screen stays on top.
    QVERIFY(!money.button->isEnabled());
    QVERIFY(results.values.isEmpty());
    QVERIFY(!QpPaymentClient::currentDialog());
    QCOMPARE(stage.nav->topViewController(), money.screen.data());

    // The alert's button leads to the order list.
    QVERIFY(QpTestUi::pressAlertButton(u"查看订单"_s));
    stage.settle();
    QCOMPARE(stage.topName(), kOrderList);
    // Coming back finds the button still off. A tap only repeats the unknown-outcome toast and
    // sends nothing more.
    stage.nav->popViewController(false);
    stage.settle();
    QCOMPARE(stage.nav->topViewController(), money.screen.data());
    QVERIFY(!money.button->isEnabled());
    stage.tap(money.button);
    QCOMPARE(QpTestUi::lastToast(), kUnknown);
    QCOMPARE(stage.app->server().requests(path).size(), 1);
    // Lets the held answer go, so it is not left open past the test.
    stage.app->server().releaseHeld();
}

void TestNewPay::refusedConnectionIsPlainFailure_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("deduction") << u"deduction"_s;
    QTest::newRow("purchase") << u"purchase"_s;
    QTest::newRow("deposit") << u"deposit"_s;
}

// A refused connection sent nothing: the plain failure, and the button is ready for the same payment.
void TestNewPay::refusedConnectionIsPlainFailure() {
    QFETCH(QString, which);
    const auto [merchant, welfare] = balancesFor(which);
    Stage stage(merchant, welfare);
    const MoneyScreen money = openMoneyScreen(stage, which);
    QVERIFY(money.screen && money.button);
    // Scripted so the retry after the refusal succeeds.
    stage.app->server().answerStatus(money.path, 200, orderBody({50}));
    // A port that nothing listens on, so the connection is refused before any request is sent.
    const quint16 port = QpTestApp::closedPort();
    QVERIFY(port);
    QpTestApp::pointServersAt(port);
    QTest::mouseClick(money.button, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([] { return QpTestUi::lastToast() == kNoConnection; }, 5000));
    QVERIFY(!QpTestUi::topAlert());
    QVERIFY(money.button->isEnabled());
    // Points the app back at the fake server for the retry.
    QpTestApp::pointServersAt(stage.app->server().port());
    stage.tap(money.button);
    // One request in all: the refused attempt never reached the server.
    QCOMPARE(stage.app->server().requests(money.path).size(), 1);
}

void TestNewPay::successIsFinal_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("page");   // the page that the payment's end opens
    // 120 in vouchers covers the price, so the deduction answer with nopay 0 finishes the order.
    QTest::newRow("the balances pay all") << u"balances"_s << orderBody({0}) << kResultPage;
    // The deduction leaves 50. The provider is then answered NO below, which leads to the order
    // list.
    QTest::newRow("deduction, then the provider says NO") << u"deduction"_s << orderBody({50}) << kOrderList;
    // An answer without paymentOnline means welfare paid it all, so the result page opens
    // directly.
    QTest::newRow("purchase paid by welfare") << u"purchase"_s << QJsonObject{{"orderId", 1}} << kResultPage;
}

// Once the server took the payment, going back to the payment screen finds its pay button off: a tap says
// the payment was made and sends nothing.
void TestNewPay::successIsFinal() {
    QFETCH(QString, which);
    QFETCH(QJsonObject, answer);
    QFETCH(QString, page);
    // 120 in vouchers only for the balances row. The others draw 30 plus welfare.
    Stage stage(which == u"balances" ? 120 : 30, 50);
    const QString path = which == u"purchase" ? QpApiPay::kRechargeForMerchantVoucher.path() : QpApiOrder::kDoOrderPaymentByIntegral.path();
    stage.app->server().answerStatus(path, 200, answer);
    stage.app->server().answerStatus(QpApiPay::kGetPayParameter.path(), 200, {{"parameter", kOrder}});
    QpNewPayViewController* pay = stage.openPay(which == u"purchase" ? purchaseInputs(50, 50) : orderInputs({}));
    QVERIFY(pay);
    stage.tap(pay->payButton());
    // Only the deduction row opens a provider dialog. Its result is posted as NO.
    if (QpPaymentDialog* dialog = QpPaymentClient::currentDialog()) {
        dialog->deleteLater();
        QpNotificationCenter::defaultCenter().postNotificationName(QpPaymentHandOff::kPayResultShow, QVariant(false));
        stage.settle();
    }
    QCOMPARE(stage.topName(), page);
    // Back from the page that the payment opened, to the payment screen.
    stage.nav->popViewController(false);
    stage.settle();
    QCOMPARE(stage.nav->topViewController(), pay);
    QVERIFY(!pay->payButton()->isEnabled());
    stage.tap(pay->payButton());
    QCOMPARE(QpTestUi::lastToast(), u"该笔支付已提交，请到订单中查看"_s);
    // The payment was sent once, and the order string was asked for only in the deduction row.
    QCOMPARE(stage.app->server().requests(path).size(), 1);
    QCOMPARE(stage.app->server().requests(QpApiPay::kGetPayParameter.path()).size(), page == kOrderList ? 1 : 0);
}

void TestNewPay::nonPositivePayable_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("purchase sold at 0") << u"purchase"_s;
    QTest::newRow("deposit of 0") << u"deposit"_s;
}

// An amount to pay of 0 or less is refused before anything is sent.
void TestNewPay::nonPositivePayable() {
    QFETCH(QString, which);
    Stage stage(500, 50);
    QPointer<QpButton> button;
    QString path;
    if (which == u"deposit") {
        PayInfo info;
        // A deposit of 0.
        info.bargain = 0;
        auto* deposit = stage.open<QpNewNostandPayViewController>(QpScreens::NewNostandPay,
                                                                  {{u"orderGroup"_s, QVariant::fromValue(createdGroup(info))}});
        QVERIFY(deposit);
        button = deposit->payBtn();
        path = QpApiOrder::kDoBargainPaymentByIntegral.path();
    } else {
        // A purchase sold at 0.
        QpNewPayViewController* pay = stage.openPay(purchaseInputs(50, 0));
        QVERIFY(pay);
        button = pay->payButton();
        path = QpApiPay::kRechargeForMerchantVoucher.path();
    }
    // Scripted to succeed, so an empty request list proves the screen refused before sending.
    stage.app->server().answerStatus(path, 200, {{"orderId", 1}});
    // The button is enabled, so the refusal comes at the tap.
    QVERIFY(button->isEnabled());
    stage.tap(button);
    QCOMPARE(QpTestUi::lastToast(), u"支付金额有误，无法完成支付"_s);
    QVERIFY(stage.app->server().requests(path).isEmpty());
}

void TestNewPay::backAction_data() {
    QTest::addColumn<QStringList>("below");
    QTest::addColumn<QString>("top");
    // Back from the cart path skips the order confirmation and the product detail and lands on the
    // cart.
    QTest::newRow("cart") << QStringList{u"CartViewController"_s, u"QpProductDetailViewController"_s, u"QpOrderConfirmViewController"_s}
                          << u"CartViewController"_s;
    // Without a cart, back lands on the product detail, skipping the confirmation.
    QTest::newRow("product detail") << QStringList{u"QpProductDetailViewController"_s, u"QpOrderConfirmViewController"_s}
                                    << u"QpProductDetailViewController"_s;
    QTest::newRow("one screen") << QStringList{u"QpStandProductViewController"_s} << u"QpStandProductViewController"_s;
}

void TestNewPay::backAction() {
    QFETCH(QStringList, below);
    QFETCH(QString, top);
    QList<QpViewController*> screens;
    // Placeholders named as the real screens, so that topName() can match them.
    for (const QString& name : below) screens << new QpPlaceholderViewController(name);
    Stage stage(30, 50, screens);
    QpNewPayViewController* pay = stage.openPay(orderInputs({}));
    QVERIFY(pay);
    // Calls the back action directly rather than through a navigation item.
    pay->actionNaviItemBack();
    stage.settle();
    QCOMPARE(stage.topName(), top);
    // Leaving turns the pop gesture back on.
    QVERIFY(stage.nav->interactivePopGestureRecognizer()->isEnabled());
}

void TestNewPay::purchase_data() {
    QTest::addColumn<double>("welfare");
    QTest::addColumn<double>("face");
    QTest::addColumn<double>("sale");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<bool>("parameter");   // the answer carries an order string
    // Welfare 30 against a sale price of 50: 30 drawn, 20 left for the provider, welfare-first
    // sequence.
    QTest::newRow("welfare 30 of 50") << 30.0 << 60.0 << 50.0 << 1 << u"30.00"_s << u"还需支付：20.00"_s << true << true;
    // Welfare 80 covers the sale price of 50: no header, no list, and no order string in the
    // answer.
    QTest::newRow("welfare 80 of 50") << 80.0 << 50.0 << 50.0 << 1 << u"50.00"_s << u""_s << false << false;
    // No welfare: provider alone (sequence 2), with the full sale price 45 due.
    QTest::newRow("no welfare") << 0.0 << 50.0 << 45.0 << 2 << u"0.00"_s << u"还需支付：45.00"_s << true << true;
}

void TestNewPay::purchase() {
    QFETCH(double, welfare);
    QFETCH(double, face);
    QFETCH(double, sale);
    QFETCH(int, selected);
    QFETCH(QString, amount);
    QFETCH(QString, header);
    QFETCH(bool, listShown);
    QFETCH(bool, parameter);
    Stage stage(100, welfare);   // merchant vouchers never pay a purchase
    QJsonObject answer{{"orderId", 260101000010LL}};
    // The answer carries an order string only when a remainder goes to the provider.
    if (parameter) answer.insert("paymentOnline", QJsonObject{{"parameter", kOrder}});
    stage.app->server().answerStatus(QpApiPay::kRechargeForMerchantVoucher.path(), 200, answer);
    QpNewPayViewController* pay = stage.openPay(purchaseInputs(face, sale));
    QVERIFY(pay);
    // Option 0, the voucher option, is never enabled for a purchase.
    QVERIFY(!pay->optionLabel(0)->isEnabled());
    QCOMPARE(pay->paySequence(), selected);
    QCOMPARE(pay->merchantName()->text(), u"对方账户：禾木咖啡"_s);
    QCOMPARE(pay->accountDiscountLable()->text(), amount);
    QCOMPARE(::header(pay), header);
    QCOMPARE(pay->payMethordTable()->isVisible(), listShown);
    if (selected == 1 && listShown) stage.shot(u"new-pay-purchase"_s);
    PayResults results;
    stage.tap(pay->payButton());
    const QpRecordedRequest request = stage.app->server().lastRequest(QpApiPay::kRechargeForMerchantVoucher.path());
    // The option's uuid goes in the request head. uniqueRequired is sent as the string "false".
    QCOMPARE(request.head().value("uniqueId").toString(), u"uuid-purchase-1"_s);
    QCOMPARE(request.head().value("uniqueRequired").toString(), u"false"_s);
    // welfarePayAmount is the shown amount converted back to money. paymentOnline carries the
    // first type's codes, with payCode under the key paymentOnline.
    QP_COMPARE_JSON(request.bodyObject(), (QJsonObject{{"merchantId", "1007"}, {"rechargeOptionId", 31}, {"totalAmount", face},
                                                        {"discountAmount", sale}, {"welfarePayAmount", QpMoney::fromText(amount).toJson()},
                                                        {"paymentOnline", QJsonObject{{"paymentTypeDicId", 3}, {"paymentOnline", 4}}}}));
    // With an order string the notice and the provider dialog appear, and no result is posted yet.
    if (parameter) {
        QVERIFY(pay->alert()->isShown());
        QVERIFY(QpPaymentClient::currentDialog());
        QVERIFY(results.values.isEmpty());
    } else {
        // Without an order string the result is posted as true, and the result page shows the sale
        // price.
        QCOMPARE(results.values, QList<bool>{true});
        QCOMPARE(stage.topName(), kResultPage);
        QCOMPARE(stage.nav->topViewController()->property("payMoney").value<QpMoney>(), QpMoney::fromNumber(sale));
    }
}

// A purchase sent again from the same screen (after the provider failed) carries the same uniqueId.
void TestNewPay::purchaseSendsTheSameUniqueIdTwice() {
    Stage stage(0, 30);
    // Answered 500 each time, so both taps fail and each sends a request.
    stage.app->server().answerStatus(QpApiPay::kRechargeForMerchantVoucher.path(), 500, {}, {{"exception", "失败"}});
    QpNewPayViewController* pay = stage.openPay(purchaseInputs(50, 50));
    QVERIFY(pay);
    stage.tap(pay->payButton());
    stage.tap(pay->payButton());
    const QList<QpRecordedRequest> sent = stage.app->server().requests(QpApiPay::kRechargeForMerchantVoucher.path());
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).head().value("uniqueId"), sent.at(1).head().value("uniqueId"));
    // After the failures the screen stays on top with no notice.
    QCOMPARE(stage.nav->topViewController(), pay);
    QVERIFY(!pay->alert()->isShown());
}

// --- The deposit ---

void TestNewPay::depositEnabling_data() {
    QTest::addColumn<double>("total");
    QTest::addColumn<bool>("enabled");
    // Totals are compared to cents against the deposit of 100.00. 99.996 rounds to 100.00 and may
    // pay; 99.994 rounds to 99.99 and may not.
    QTest::newRow("99.996 against 100.00") << 99.996 << true;
    QTest::newRow("99.994 against 100.00") << 99.994 << false;
    QTest::newRow("equal") << 100.0 << true;
}

void TestNewPay::depositEnabling() {
    QFETCH(double, total);
    QFETCH(bool, enabled);
    // Wallet left unscripted by Stage, then answered with a total alone.
    Stage stage(0, 0, {}, kMethods, false);
    stage.app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, {{"total", total}});
    auto* pay = stage.open<QpNewNostandPayViewController>(QpScreens::NewNostandPay,
                                                          {{u"orderGroup"_s, QVariant::fromValue(createdGroup({}))}});
    QVERIFY(pay);
    // The deposit's wallet request carries only the merchant id, with no type.
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiWallet::kGetWallet.path()).bodyObject(), (QJsonObject{{"merchantId", 1002}}));
    QCOMPARE(pay->merchantName()->text(), u"老城隍庙小吃"_s);
    QCOMPARE(attributedText(pay->bargin()).string(), u"支付定金：100.00元"_s);
    // The available balance is shown in QpMoney's formatting of the total.
    QCOMPARE(attributedText(pay->walefareTotal()).string(), u"可用余额：%1"_s.arg(QpMoney::fromNumber(total).toString()));
    QCOMPARE(pay->payBtn()->isEnabled(), enabled);
    if (!enabled) stage.shot(u"new-nostand-pay-short"_s);
    // Asked once, at load.
    stage.nav->pushViewController(new TestScreen(u"其他"_s), false);
    stage.nav->popViewController(false);
    stage.settle();
    QCOMPARE(stage.app->server().requests(QpApiWallet::kGetWallet.path()).size(), 1);
}

// Paid: the screen leaves the stack it kept and the success page shows the first product; back from it
// does not meet the payment again.
void TestNewPay::depositPaid() {
    // An order-detail placeholder sits below the deposit screen.
    Stage stage(0, 0, {new QpPlaceholderViewController(u"QpNoStandardorderDeatilViewController"_s)}, kMethods, false);
    stage.app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, {{"total", 500}});
    // A 200 answer with no body is enough for success.
    stage.app->server().answerStatus(QpApiOrder::kDoBargainPaymentByIntegral.path(), 200);
    auto* pay = stage.open<QpNewNostandPayViewController>(QpScreens::NewNostandPay,
                                                          {{u"orderGroup"_s, QVariant::fromValue(detailGroup({}))}});
    QVERIFY(pay);
    QCOMPARE(pay->property("orderGroup").value<QpModelRef<QpModelOrderGroup>>()->order->orderId.toLongLong(), kOrderId);
    stage.shot(u"new-nostand-pay"_s);
    // Guarded because the screen may be deleted once it leaves the stack.
    QPointer<QpNewNostandPayViewController> guard(pay);
    stage.tap(pay->payBtn());
    QP_COMPARE_JSON(stage.app->server().lastRequest(QpApiOrder::kDoBargainPaymentByIntegral.path()).bodyObject(),
                    (QJsonObject{{"orderId", kOrderId}, {"money", 100.0}}));
    QCOMPARE(stage.topName(), u"QpNostandProductCreateSuccessViewController"_s);
    const QList<QpViewController*> stack = stage.nav->viewControllers();
    // Three screens: the root, the order-detail placeholder and the success page. The deposit
    // screen is gone.
    QCOMPARE(stack.size(), 3);
    QVERIFY(QpScreenHasName(stack.at(1), u"QpNoStandardorderDeatilViewController"_s));
    // The success page gets the order's first product, 7001.
    QCOMPARE(stage.nav->topViewController()->property("product").value<QpModelRef<QpModelProduct>>()->productId.toLongLong(), 7001);
    // The screen was either deleted or removed from the stack, so back from the success page does
    // not reach it.
    QVERIFY(!guard || !stack.contains(guard.data()));
}

void TestNewPay::depositBackToProduct() {
    Stage stage(0, 0, {new QpPlaceholderViewController(u"QpProductDetailViewController"_s),
                       new QpPlaceholderViewController(u"QpProductApplyInfoViewController"_s)}, kMethods, false);
    // The wallet fails with 500, so the pay button stays off.
    stage.app->server().answerStatus(QpApiWallet::kGetWallet.path(), 500, {}, {{"exception", "失败"}});
    auto* pay = stage.open<QpNewNostandPayViewController>(QpScreens::NewNostandPay,
                                                          {{u"orderGroup"_s, QVariant::fromValue(createdGroup({}))}});
    QVERIFY(pay);
    QVERIFY(!pay->payBtn()->isEnabled());
    // Back skips the apply-info placeholder and lands on the product detail.
    pay->actionNaviItemBack();
    stage.settle();
    QCOMPARE(stage.topName(), u"QpProductDetailViewController"_s);
}

// Creates the application object and runs every private slot, each data row in turn.
QTEST_MAIN(TestNewPay)
#include "tst_new_pay.moc"
