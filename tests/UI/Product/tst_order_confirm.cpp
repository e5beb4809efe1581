// The order confirmation against the fake server: delivery ways, amounts and postage, payment ways,
// address and pick-up choices, the date pop-up, the invoice block, the message limit, the checks, the
// creation body and what follows a created order.
#include "CartViewController.h"
#include "QpAnimation.h"
#include "QpApiCart.h"
#include "QpAddressChooseViewController.h"
#include "QpApiOrder.h"
#include "QpButton.h"
#include "QpCreateDeliveryCashOrder.h"
#include "QpDatePickerView.h"
#include "QpHud.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelMapper.h"
#include "QpModelOrderGroup.h"
#include "QpModelOrderGroupCreate.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpOrderConfirmProductListViewCell.h"
#include "QpOrderConfirmViewController.h"
#include "QpPickUpPlaceViewController.h"
#include "QpPlaceholderViewController.h"
#include "QpProductDetailViewController.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScrollView.h"
#include "QpSession.h"
#include "QpSessionToken.h"
#include "QpSetting.h"
#include "QpSwitch.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QJsonArray>
#include "QpTestSubmission.h"
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Points-rule text shared by the prepared lines and by the expected creation and postage lines;
// because the bodies are compared key by key, all of them must stay equal.
const QString kRule = u"每消费1元赠送1积分"_s;

// Builds one product line as the prepared order carries it: discountPrice is the unit price the
// goods amount uses, price stays 59.9, and cartId is id + 4000 (5001 gives 9001); keys in `more`
// are added or overwrite, so hardMoney 200 is added to the second line.
QJsonObject line(qint64 id, double price, int amount, const QJsonObject& more = {}) {
    QJsonObject l{{u"productId"_s, id},         {u"productType"_s, 1},        {u"productName"_s, u"赣南脐橙 5斤装"_s},
                  {u"introduction"_s, u"果园直发"_s}, {u"httpImageUrl"_s, u""_s},   {u"discountPrice"_s, price},
                  {u"amount"_s, amount},        {u"price"_s, 59.9},           {u"integralGivingRule"_s, 1},
                  {u"integralGivingRuleDetail"_s, kRule}, {u"bargain"_s, 0},  {u"cartId"_s, id + 4000}};
    // Unlike prepared(), a null value here is inserted as null, not used to remove the key.
    for (auto it = more.begin(); it != more.end(); ++it) l.insert(it.key(), it.value());
    return l;
}

// The proposed address: addressId 4001 and regionId 4. Tests copy it and change regionId to
// trigger a postage call, and the expected express post is these fields minus addressId.
const QJsonObject kAddress{{u"regionId"_s, 4},          {u"addressId"_s, 4001},        {u"fullName"_s, u"林晓雨"_s},
                           {u"phoneNo"_s, u"13800000000"_s}, {u"address"_s, u"漕溪北路398号"_s},
                           {u"regionFullName"_s, u"上海市徐汇区"_s}, {u"postcode"_s, u"200030"_s}};

// A prepared order of two lines (2 × 35.90 and 1 × 128.00: 199.80), express or pick-up, both payment
// ways, 8.00 postage and three invoice contents; `order` and `more` replace keys.
QJsonObject prepared(const QJsonObject& order = {}, const QJsonObject& more = {}) {
    // Order part of the prepared body: totalAmount 207.8 is discountAmount 199.8 plus postMoney
    // 8.0, and both payment flags are on so each pay button starts enabled.
    QJsonObject o{{u"orderId"_s, 0},          {u"merchantId"_s, 1001},      {u"merchantName"_s, u"绿野鲜果"_s},
                  {u"orderType"_s, 1},        {u"postType"_s, 3},           {u"totalAmount"_s, 207.8},
                  {u"discountAmount"_s, 199.8}, {u"postMoney"_s, 8.0},      {u"bargain"_s, 0},
                  {u"isPayOnline"_s, true},   {u"isCashOnDelivery"_s, true}};
    // A null in `order` removes the key; the amounts row "express without postage" uses this to
    // drop postMoney entirely rather than send 0.
    for (auto it = order.begin(); it != order.end(); ++it) {
        if (it.value().isNull()) o.remove(it.key());   // null: the key is absent
        else o.insert(it.key(), it.value());
    }
    // The body open() wraps under "body"; pickUpSel gives the date window (14 to 27 December) and
    // receipt the three invoice contents, whose index 2 is the one the "content2" step picks.
    QJsonObject body{
        {u"order"_s, o},
        {u"orderProducts"_s, QJsonArray{line(5001, 35.9, 2), line(5002, 128.0, 1, {{u"hardMoney"_s, 200}})}},
        {u"address"_s, kAddress},
        {u"pickUpSel"_s, QJsonObject{{u"startDate"_s, u"2026-12-14"_s}, {u"endDate"_s, u"2026-12-27"_s}}},
        {u"receipt"_s, QJsonObject{{u"receiptContentList"_s, QJsonArray{QJsonObject{{u"name"_s, u"明细"_s}},
                                                                       QJsonObject{{u"name"_s, u"食品"_s}},
                                                                       QJsonObject{{u"name"_s, u"礼品"_s}}}}}}};
    // Same null rule for top-level keys: invoiceBlock removes receipt this way and dateBounds
    // removes pickUpSel, which the screen then treats as absent.
    for (auto it = more.begin(); it != more.end(); ++it) {
        if (it.value().isNull()) body.remove(it.key());
        else body.insert(it.key(), it.value());
    }
    return body;
}

// A pick-up place with id 7001, matching storeId in kPickUpPost; the name parameter lets
// pickUpPlace pass a blank one while the other six fields stay filled.
QJsonObject place(const QString& name = u"绿野鲜果（徐家汇店）"_s) {
    return {{u"id"_s, 7001},          {u"name"_s, name},          {u"phoneNums"_s, u"021-64380001"_s},
            {u"openTime"_s, u"08:00-22:00"_s}, {u"state"_s, u"上海市"_s}, {u"city"_s, u"徐汇区"_s},
            {u"address"_s, u"虹桥路1号"_s}};
}

// What a label shows, plain or attributed.
QString shown(const QLabel* label) {
    // A missing label reads as empty text, so priceText and toPay on an absent tag fail a
    // comparison instead of dereferencing null.
    if (!label) return {};
    const QpAttributedString text = attributedText(label);
    // Labels set with attributed text carry their string there; an empty attributed text means the
    // plain text() is what shows.
    return text.isEmpty() ? label->text() : text.string();
}

// The body lines of the creation: every key of each line, the points text "" when blank.
QJsonArray creationLines() {
    // Expected products of the creation body, in prepared() order: every key line() sets, with
    // cartId 9001 and 9002 kept and no hardMoney key, so the screen must drop that key.
    QJsonArray lines;
    for (const auto& [id, price, amount] : {std::tuple{5001, 35.9, 2}, std::tuple{5002, 128.0, 1}})
        lines.append(QJsonObject{{u"productId"_s, id},      {u"productName"_s, u"赣南脐橙 5斤装"_s}, {u"productType"_s, 1},
                                 {u"discountPrice"_s, price}, {u"amount"_s, amount},          {u"integralGivingRule"_s, 1},
                                 {u"introduction"_s, u"果园直发"_s}, {u"httpImageUrl"_s, u""_s},   {u"bargain"_s, 0},
                                 {u"price"_s, 59.9},        {u"cartId"_s, id + 4000},       {u"integralGivingRuleDetail"_s, kRule}});
    return lines;
}

// Expected "order" of the creation body: the prepared totals without orderId or isPayOnline;
// receipt is 1 with the invoice closed and 2 with it open, and message is empty unless the
// "message" step ran.
QJsonObject orderPart(int postType, int receipt, bool cod, const QString& message = u""_s) {
    return {{u"merchantId"_s, 1001}, {u"merchantName"_s, u"绿野鲜果"_s}, {u"orderType"_s, 1}, {u"totalAmount"_s, 207.8},
            {u"discountAmount"_s, 199.8}, {u"postMoney"_s, 8.0}, {u"bargain"_s, 0}, {u"postType"_s, postType},
            {u"receipt"_s, receipt}, {u"message"_s, message}, {u"isCashOnDelivery"_s, cod}};
}

// Express post expected in the creation body: kAddress field by field without addressId.
const QJsonObject kExpressPost{{u"regionId"_s, 4}, {u"address"_s, u"漕溪北路398号"_s}, {u"regionFullName"_s, u"上海市徐汇区"_s},
                               {u"fullName"_s, u"林晓雨"_s}, {u"phoneNo"_s, u"13800000000"_s}, {u"postcode"_s, u"200030"_s}};
// Pick-up post: the store id from place() and the date the "date" step picks, written yyyy-MM-dd.
const QJsonObject kPickUpPost{{u"storeId"_s, 7001}, {u"pickUpTimeStr"_s, u"2026-12-20"_s}};
// The signed-in user set in init(); the creation's userInfo must equal it exactly while it is set.
const QJsonObject kUser{{u"fullName"_s, u"林晓雨"_s}, {u"gender"_s, 3}, {u"idType"_s, 1}, {u"idNum"_s, u"310101199001011234"_s},
                        {u"email"_s, u"linxy@example.com"_s}, {u"nickName"_s, u"小雨"_s}};
// Receipt after the invoice, company, content2 and title steps: company type, the third content
// and the typed title.
const QJsonObject kCompanyReceipt{{u"receiptType"_s, u"公司"_s}, {u"receiptContent"_s, u"礼品"_s},
                                  {u"receiptTitle"_s, u"上海和信科技有限公司"_s}};
}  // namespace

// QtTest runs the private slots in declaration order and calls init() before and cleanup() after
// each test function and each data row, so every case starts on a new QpTestApp with no screen
// open.
class TestOrderConfirm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void delivery_data();
    void delivery();
    void wayButtonsStayPut();
    void amounts_data();
    void amounts();
    void goodsAmount_data();
    void goodsAmount();
    void postageCallAndSwitch();
    void addressTexts();
    void payWays_data();
    void payWays();
    void pickUpPlace();
    void dateBounds_data();
    void dateBounds();
    void invoiceBlock();
    void checks_data();
    void checks();
    void creationBody_data();
    void creationBody();
    void afterCreation_data();
    void afterCreation();
    void creationSentOnce_data();
    void creationSentOnce();
    void message_data();
    void message();
    void choosersGoOnTheStack();
    void screenshots();
    void walkAgainstSandbox();

private:
    // Opens the confirmation for a prepared body on a fresh navigation stack; returns nullptr when
    // the screen can't be made or take its input, which every caller checks with QVERIFY.
    QpOrderConfirmViewController* open(const QJsonObject& body);
    // Waits until `count` requests in total reached `path`, not `count` more, then lets the
    // answer's UI work run.
    void settle(const QString& path, int count);
    // Performs one named step; names it doesn't know fail the test.
    void run(const QString& step);
    // Pay-way buttons by tag: 1001 is online payment, 1002 cash on delivery.
    QpButton* payButton(int tag) const { return QpOrderConfirmViewController::buttonWithTag(m_screen->payMethoredView(), tag); }
    // Price block labels by tag: 1001 the goods amount, 1002 the postage.
    QString priceText(int tag) const { return shown(QpOrderConfirmViewController::labelWithTag(m_screen->priceView(), tag)); }
    // The amount-to-pay label, tag 1001 in the bottom bar.
    QString toPay() const { return shown(QpOrderConfirmViewController::labelWithTag(m_screen->buttomView(), 1001)); }

    // Owns the window and everything shown in it; cleanup() destroys it, which takes the screens
    // with it.
    std::unique_ptr<QpTestApp> m_app;
    // QPointer, so these read null once the widgets are deleted with the app rather than dangling
    // into the next case.
    QPointer<QpNavigationController> m_nav;
    QPointer<QpOrderConfirmViewController> m_screen;
};

void TestOrderConfirm::initTestCase() {
    // The payment screen and the choosers of other folders stand in as placeholders where they are missing.
    for (const auto& [board, name] : {std::pair{u"payStoryboard"_s, u"QpNewPayViewController"_s},
                                      std::pair{u"AddressStoryboard"_s, u"QpAddressChooseViewController"_s},
                                      std::pair{u"AddressStoryboard"_s, u"QpPickUpPlaceViewController"_s}})
        if (!QpScreenRegistry::contains(board, name)) QpPlaceholderViewController::registerScreen(board, name);
}

// Height is fixed at 667 while width follows QpScreen, so screenshots differ only by the width
// they are named after.
void TestOrderConfirm::init() {
    m_app = std::make_unique<QpTestApp>();
    m_app->env().window()->resize(QpScreen::width(), 667);
    // A signed-in user is what makes the creation body carry kUser as userInfo.
    m_app->session().setMineUser(QpModelMapper::fromJson<QpModelUser>(kUser));
}

void TestOrderConfirm::cleanup() {
    // Hides any HUD a case left up before the app under it goes.
    QpHud::hideHudMessage();
    m_app.reset();
}

QpOrderConfirmViewController* TestOrderConfirm::open(const QJsonObject& body) {
    // Wraps the body in the envelope a server answer has, head status 200, so the mapper reads it
    // as a real answer.
    QpModelRef<QpModelOrderGroup> group =
        QpModelMapper::fromJson<QpModelOrderGroup>(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 200}}}, {u"body"_s, body}});
    // Invoice flag from the presence of an invoice object: 2 when the body has receipt, else 1.
    group.edit().order.edit().receipt = QpNumber(group->receipt ? 2 : 1);   // as the openers do
    m_screen = qobject_cast<QpOrderConfirmViewController*>(
        QpScreenRegistry::instantiate(u"ProductStoryboard"_s, u"QpOrderConfirmViewController"_s));
    // A wrong type or rejected input leaves m_screen set but returns nullptr, so the caller's
    // QVERIFY stops the case.
    if (!m_screen || !QpSetScreenInputs(m_screen, {{u"orderGroup"_s, QVariant::fromValue(group)}})) return nullptr;
    // A placeholder root under the confirmation means the screen is second on the stack;
    // afterCreation checks it stays directly under whatever it opens.
    m_nav = new QpNavigationController(new QpPlaceholderViewController(u"CartViewController"_s));
    // Setting a new root replaces any stack from an earlier open() in the same case, as
    // invoiceBlock and screenshots do.
    m_app->env().window()->setRootViewController(m_nav);
    m_nav->pushViewController(m_screen, false);
    // Queued layout runs first, then advance(0) fires timers due now, so the page is laid out when
    // open() returns.
    QCoreApplication::processEvents();
    m_app->advance(0);
    return m_screen;
}

void TestOrderConfirm::settle(const QString& path, int count) {
    // The count is cumulative: a second press in creationBody waits for 2, not 1.
    QVERIFY(m_app->waitForRequests(count, path));
    QVERIFY(m_app->waitForIdle());
    // After the answer, due timers and posted events apply its effects to the labels before the
    // caller reads them.
    m_app->advance(0);
    QCoreApplication::processEvents();
}

// One user step of the tables below.
void TestOrderConfirm::run(const QString& step) {
    if (step == u"pickup") {
        // Second way button is pick-up when both ways are offered.
        m_screen->secondBtn()->click();
    } else if (step == u"express") {
        m_screen->firstBtn()->click();
    } else if (step == u"place") {
        // Hands a place straight to the screen, as the place chooser would, without opening it.
        m_screen->upDatePickUpPlace(QpModelMapper::fromJson<QpModelPickUpItem>(place()));
    } else if (step == u"date") {
        // Opens the pop-up the way a tap does, then picks 20 December, the date kPickUpPost
        // expects.
        m_screen->handlePickUpViewTimeTap();
        m_screen->datePickerView()->datePicker()->setDate(QDate(2026, 12, 20));
        m_screen->datePickerView()->doneItem()->click();
    } else if (step == u"invoice") {
        m_screen->receiptSwitch()->click();
    } else if (step == u"company") {
        m_screen->companyBtn()->click();
    } else if (step == u"content2") {
        // Content buttons sit in the container tagged 2001 and are named receiptItem0 to
        // receiptItem2; this taps the third.
        QpViewTag::viewWithTag(m_screen->receiptContentView(), 2001)->findChild<QpButton*>(u"receiptItem2"_s)->click();
    } else if (step == u"title") {
        m_screen->receiptTitleTextView()->setText(u"上海和信科技有限公司"_s);
    } else if (step == u"message") {
        m_screen->salerMessage()->setText(u"工作日送货"_s);
    } else if (step == u"cod") {
        payButton(1002)->click();
    } else if (step == u"nouser") {
        // An empty user makes userInfo carry only gender 0 and idType 0.
        m_app->session().setMineUser({});
    } else if (step == u"spaces") {
        // Rebuilds the proposed address with a name of spaces and sets it through a copy of the
        // current group, so the express check sees a blank name.
        QpModelDeliveryAddress address = *QpModelMapper::fromJson<QpModelDeliveryAddress>(kAddress);
        address.fullName = QpText(u"   "_s);
        m_screen->setOrderGroup([&] {
            auto g = m_screen->orderGroup();
            g.edit().address = QpModelRef<QpModelDeliveryAddress>(address);
            return g;
        }());
    } else if (step == u"confirm") {
        // The extra turn lets the click's queued work run before the common turns below.
        m_screen->confirmBtn()->click();
        QCoreApplication::processEvents();
    } else {
        // Table markers such as nocontents, postType9, spacetitle and quiet must be filtered out
        // by the caller before they reach here.
        QFAIL(qPrintable(u"unknown step "_s + step));
    }
    // A section that changes height asks its own layout first and the page's column one turn later.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The delivery block by postType, and what a tap on each way button does.
void TestOrderConfirm::delivery_data() {
    // postType of the prepared order.
    QTest::addColumn<int>("postType");
    QTest::addColumn<QString>("first");     // empty: not shown
    QTest::addColumn<bool>("second");
    // deliverType expected on the group at load and after a tap on the first button.
    QTest::addColumn<int>("deliverType");
    QTest::addColumn<bool>("isDeliver");
    // Only one way: the first button shows it and there is no second.
    QTest::newRow("1 express only") << 1 << u"快递"_s << false << 1 << true;
    // With pick-up alone the first button reads pick-up and deliverType is 2.
    QTest::newRow("2 pick-up only") << 2 << u"自提"_s << false << 2 << false;
    QTest::newRow("3 both") << 3 << u"快递"_s << true << 1 << true;
    // An unknown postType shows no way, leaves deliverType 0 and neither panel.
    QTest::newRow("9 unknown") << 9 << u""_s << false << 0 << false;
}

void TestOrderConfirm::delivery() {
    QFETCH(int, postType);
    QFETCH(QString, first);
    QFETCH(bool, second);
    QFETCH(int, deliverType);
    QFETCH(bool, isDeliver);
    QVERIFY(open(prepared({{u"postType"_s, postType}})));
    // isVisibleTo checks against the screen, so it holds whether or not the window itself is
    // shown.
    QCOMPARE(m_screen->firstBtn()->isVisibleTo(m_screen), !first.isEmpty());
    if (!first.isEmpty()) {
        QCOMPARE(m_screen->firstBtn()->title(), first);
        // The selected state carries the same title as the normal one.
        QCOMPARE(m_screen->firstBtn()->title(QpButton::Selected), first);
        QVERIFY(m_screen->firstBtn()->isSelected());
    }
    QCOMPARE(m_screen->secondBtn()->isVisibleTo(m_screen), second);
    QCOMPARE(m_screen->orderGroup()->deliverType, deliverType);
    QCOMPARE(m_screen->isDeliver(), isDeliver);
    // The address panel shows only for express and the pick-up panel only for pick-up; deliverType
    // 0 shows neither.
    QCOMPARE(m_screen->addressView()->isVisibleTo(m_screen), deliverType == 1);
    QCOMPARE(m_screen->pickUpView()->isVisibleTo(m_screen), deliverType == 2);

    m_screen->firstBtn()->click();   // acts only when both ways are offered; express is chosen already
    QCOMPARE(m_screen->orderGroup()->deliverType, deliverType);
    QCOMPARE(m_screen->isDeliver(), isDeliver);
    // Only the row offering both ways has a second button to switch with.
    if (!second) return;
    run(u"pickup"_s);
    QCOMPARE(m_screen->orderGroup()->deliverType, 2);
    QVERIFY(!m_screen->isDeliver());
    // Selection moves between the buttons: exactly one is selected after each switch.
    QVERIFY(m_screen->secondBtn()->isSelected());
    QVERIFY(!m_screen->firstBtn()->isSelected());
    QVERIFY(m_screen->pickUpView()->isVisibleTo(m_screen));
    QVERIFY(!m_screen->addressView()->isVisibleTo(m_screen));
    run(u"express"_s);
    QCOMPARE(m_screen->orderGroup()->deliverType, 1);
    QVERIFY(m_screen->addressView()->isVisibleTo(m_screen));
}

// On an order of one line the page is shorter than the screen; switching the way changes the panel under
// the way buttons, and the buttons stay under the finger.
void TestOrderConfirm::wayButtonsStayPut() {
    // One line instead of two keeps the page shorter than the 667-pixel window.
    QVERIFY(open(prepared({}, {{u"orderProducts"_s, QJsonArray{line(5001, 35.9, 2)}}})));
    // Position in screen coordinates, so a layout shift above the buttons would show as a changed
    // rect.
    const auto where = [this](QWidget* w) { return QRect(w->mapTo(m_screen, QPoint(0, 0)), w->size()); };
    const QRect first = where(m_screen->firstBtn()), second = where(m_screen->secondBtn());
    for (const QString& step : {u"pickup"_s, u"express"_s, u"pickup"_s}) {
        QpButton* way = step == u"pickup"_s ? m_screen->secondBtn() : m_screen->firstBtn();
        // A real mouse click at the centre, as a finger would tap, instead of click().
        QTest::mouseClick(way, Qt::LeftButton, {}, way->rect().center());
        // Two turns: the panel relayouts itself first and the page column one turn later, as run()
        // notes.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(m_screen->orderGroup()->deliverType, step == u"pickup"_s ? 2 : 1);
        QCOMPARE(where(m_screen->firstBtn()), first);
        QCOMPARE(where(m_screen->secondBtn()), second);
        // One screenshot per step, named by the way shown.
        QpTestUi::screenshot(m_app->env().window(), u"order_confirm_short_"_s + step);
    }
}

// The price block and the amount to pay at load.
void TestOrderConfirm::amounts_data() {
    QTest::addColumn<int>("postType");
    QTest::addColumn<QJsonValue>("postMoney");
    QTest::addColumn<QString>("postage");
    QTest::addColumn<QString>("toPay");
    // 207.80 to pay is 199.80 of goods plus 8.00 postage.
    QTest::newRow("express 8.00") << 3 << QJsonValue(8.0) << u"8.00"_s << u"实付款：207.80"_s;
    // A postage of 0 at load shows the free-postage text, not 0.00.
    QTest::newRow("express 0 at load") << 1 << QJsonValue(0) << u"免运费"_s << u"实付款：199.80"_s;
    QTest::newRow("express without postage") << 3 << QJsonValue(QJsonValue::Null) << u"免运费"_s << u"实付款：199.80"_s;
    // Pick-up only ignores the offered 8.00, so the total is the goods alone.
    QTest::newRow("pick-up only") << 2 << QJsonValue(8.0) << u"免运费"_s << u"实付款：199.80"_s;
}

void TestOrderConfirm::amounts() {
    QFETCH(int, postType);
    QFETCH(QJsonValue, postMoney);
    QFETCH(QString, postage);
    QFETCH(QString, toPay);
    QVERIFY(open(prepared({{u"postType"_s, postType}, {u"postMoney"_s, postMoney}})));
    // Goods are 2 × 35.90 + 128.00 = 199.80 in every row; only postage and total change.
    QCOMPARE(priceText(1001), u"199.80"_s);
    QCOMPARE(priceText(1002), postage);
    QCOMPARE(this->toPay(), toPay);
    // "实付款：" dark, the amount red, both at 16 points.
    const QpAttributedString text = attributedText(QpOrderConfirmViewController::labelWithTag(m_screen->buttomView(), 1001));
    // The prefix is four characters, so index 3 is its last character and index 4 the first digit;
    // in "…207.80" the last index, 9, is still the amount.
    QCOMPARE(text.attributesAt(3).color.value_or(QColor()), QColor(56, 56, 56));
    QCOMPARE(text.attributesAt(4).color.value_or(QColor()), QColor(228, 57, 48));
    QCOMPARE(text.attributesAt(0).font.value_or(QFont()).pixelSize(), 16);
    QCOMPARE(text.attributesAt(text.length() - 1).font.value_or(QFont()).pixelSize(), 16);
}

// Unit prices times pieces, summed in cents.
void TestOrderConfirm::goodsAmount_data() {
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("goods");
    // 3 × 1990 cents = 5970 cents, shown 59.70.
    QTest::newRow("3 x 19.9") << 19.9 << 3 << u"59.70"_s;
    // 7 × 1999999 cents = 13999993 cents, shown 139999.93; two decimals with no rounding loss.
    QTest::newRow("7 x 19999.99") << 19999.99 << 7 << u"139999.93"_s;
}

void TestOrderConfirm::goodsAmount() {
    QFETCH(double, price);
    QFETCH(int, amount);
    QFETCH(QString, goods);
    QVERIFY(open(prepared({}, {{u"orderProducts"_s, QJsonArray{line(5001, price, amount)}}})));
    // One more turn before reading the table cell and the price label.
    QCoreApplication::processEvents();
    QCOMPARE(priceText(1001), goods);
    auto* cell = qobject_cast<QpOrderConfirmProductListViewCell*>(m_screen->productTableView()->cellForRowAtIndexPath({0, 0}));
    QVERIFY(cell);
    // The cell shows the unit price as QpMoney formats it, not the line total.
    QCOMPARE(cell->price()->text(), QpMoney::fromNumber(price).toString());
    // Pieces are shown as "X" and the count, e.g. X3.
    QCOMPARE(cell->amount()->text(), u"X%1"_s.arg(amount));
    // One product line sizes the table to 110 pixels.
    QCOMPARE(m_screen->productTableView()->height(), 110);
}

// A chosen address asks for its postage; an answered 0 shows "0.00"; pick-up is free and the way back
// to express shows the answered postage again without a new call.
void TestOrderConfirm::postageCallAndSwitch() {
    // Postage 0 at load shows as free.
    QVERIFY(open(prepared({{u"postMoney"_s, 0}})));
    QCOMPARE(priceText(1002), u"免运费"_s);
    // The answer is scripted before the choice so it is ready when the call goes out.
    m_app->server().answerStatus(QpApiOrder::kCalculatePostMoney.path(), 200, {{u"postMoney"_s, 0}});
    QJsonObject chosen = kAddress;
    // Region 9 differs from the loaded region 4, so the choice asks for postage.
    chosen.insert(u"regionId"_s, 9);
    m_screen->chooseAddress(QpModelMapper::fromJson<QpModelDeliveryAddress>(chosen));
    settle(QpApiOrder::kCalculatePostMoney.path(), 1);
    QJsonArray lines;
    // Expected postage-call lines: bargain 200 for the second line, cartId null on both.
    for (const auto& [id, price, amount, bargain] : {std::tuple{5001, 35.9, 2, 0}, std::tuple{5002, 128.0, 1, 200}})
        lines.append(QJsonObject{{u"productId"_s, id}, {u"discountPrice"_s, price}, {u"amount"_s, amount},
                                 {u"integralGivingRule"_s, 1}, {u"bargain"_s, bargain}, {u"cartId"_s, QJsonValue::Null},
                                 {u"integralGivingRuleDetail"_s, kRule}, {u"productType"_s, 1}, {u"introduction"_s, u"果园直发"_s},
                                 {u"httpImageUrl"_s, u""_s}, {u"productName"_s, u"赣南脐橙 5斤装"_s}, {u"price"_s, 59.9}});
    // The postage request carries the lines and the chosen regionId only.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kCalculatePostMoney.path()).bodyObject(), (QJsonObject{{u"products"_s, lines}, {u"regionId"_s, 9}}));
    // An answered 0 shows 0.00, unlike the free text shown for 0 at load.
    QCOMPARE(priceText(1002), u"0.00"_s);
    QCOMPARE(toPay(), u"实付款：199.80"_s);

    // Drops the answer of 0 so the next call gets 12.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiOrder::kCalculatePostMoney.path(), 200, {{u"postMoney"_s, 12}});
    chosen.insert(u"regionId"_s, 26);
    m_screen->chooseAddress(QpModelMapper::fromJson<QpModelDeliveryAddress>(chosen));
    // Second call in total, hence the count of 2.
    settle(QpApiOrder::kCalculatePostMoney.path(), 2);
    QCOMPARE(priceText(1002), u"12.00"_s);
    // 199.80 + 12.00 = 211.80.
    QCOMPARE(toPay(), u"实付款：211.80"_s);
    run(u"pickup"_s);
    QCOMPARE(priceText(1002), u"免运费"_s);
    QCOMPARE(toPay(), u"实付款：199.80"_s);
    run(u"express"_s);
    QCOMPARE(priceText(1002), u"12.00"_s);
    QCOMPARE(toPay(), u"实付款：211.80"_s);
    // Still two calls: the way back to express reuses the answered 12.00.
    QCOMPARE(m_app->server().requests(QpApiOrder::kCalculatePostMoney.path()).size(), 2);

    // A failed postage call changes nothing.
    m_app->server().clearScripts();
    // The next postage call fails at transport level instead of getting an answer.
    m_app->server().failTransport(QpApiOrder::kCalculatePostMoney.path());
    m_screen->chooseAddress(QpModelMapper::fromJson<QpModelDeliveryAddress>(chosen));
    settle(QpApiOrder::kCalculatePostMoney.path(), 3);
    QCOMPARE(priceText(1002), u"12.00"_s);
    // The loading count returns to 0 after the failure.
    QCOMPARE(m_screen->countLoading(), 0u);
}

// The address panel at load ("%@ %@ %@") and after a choice ("%@%@%@"); an address without a region
// shows the hint and asks for no postage.
void TestOrderConfirm::addressTexts() {
    QVERIFY(open(prepared()));
    QWidget* panel = m_screen->addressView();
    const auto text = [panel](int tag) { return shown(QpOrderConfirmViewController::labelWithTag(panel, tag)); };
    // Tag 1001 is the hint shown when no address is set; hidden while one is shown.
    QVERIFY(!QpOrderConfirmViewController::labelWithTag(panel, 1001)->isVisibleTo(panel));
    QCOMPARE(text(1002), u"林晓雨"_s);
    QCOMPARE(text(1003), u"13800000000"_s);
    // At load region, street and postcode are joined with single spaces.
    QCOMPARE(text(1004), u"上海市徐汇区 漕溪北路398号 200030"_s);

    m_app->server().answerStatus(QpApiOrder::kCalculatePostMoney.path(), 200, {{u"postMoney"_s, 12}});
    const QJsonObject other{{u"regionId"_s, 9}, {u"fullName"_s, u"周哲"_s}, {u"phoneNo"_s, u"13800000001"_s},
                            {u"address"_s, u"国定路200号"_s}, {u"regionFullName"_s, u"上海市杨浦区"_s}, {u"postcode"_s, u"200433"_s}};
    m_screen->chooseAddress(QpModelMapper::fromJson<QpModelDeliveryAddress>(other));
    settle(QpApiOrder::kCalculatePostMoney.path(), 1);
    QCOMPARE(text(1002), u"周哲"_s);
    // A chosen address reads as the proposed one does: region, street and postcode apart (glued, the
    // postcode ran on from the house number: "国定路200号200433").
    QCOMPARE(text(1004), u"上海市杨浦区 国定路200号 200433"_s);
    // An address built from JSON without addressId stores none.
    QCOMPARE(m_screen->orderGroup()->address->addressId.has(), false);

    // Without regionId the chosen address can't be priced.
    QJsonObject noRegion = other;
    noRegion.remove(u"regionId"_s);
    m_screen->chooseAddress(QpModelMapper::fromJson<QpModelDeliveryAddress>(noRegion));
    QCoreApplication::processEvents();
    // The hint returns and the three address labels go blank, though the address is stored.
    QVERIFY(QpOrderConfirmViewController::labelWithTag(panel, 1001)->isVisibleTo(panel));
    for (int tag : {1002, 1003, 1004}) QVERIFY(text(tag).isEmpty());
    QCOMPARE(m_screen->orderGroup()->address->fullName.toString(), u"周哲"_s);   // taken all the same
    // A zero wait lets any queued call go out before the count is read; it stays 1.
    QTest::qWait(0);
    QCOMPARE(m_app->server().requests(QpApiOrder::kCalculatePostMoney.path()).size(), 1);
}

// The payment-way buttons by what the order offers, and a tap on cash on delivery.
void TestOrderConfirm::payWays_data() {
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("cod");
    QTest::addColumn<bool>("isOnlinePay");
    // Whether online stays chosen after a tap on the cash-on-delivery button.
    QTest::addColumn<bool>("afterCodTap");   // isOnlinePay after a tap on cash on delivery
    QTest::newRow("both") << true << true << true << false;
    // Cash on delivery isn't offered, so the tap leaves online chosen.
    QTest::newRow("online only") << true << false << true << true;
    QTest::newRow("cash on delivery only") << false << true << false << false;
    // Neither way offered: nothing is chosen before or after.
    QTest::newRow("neither") << false << false << false << false;
}

void TestOrderConfirm::payWays() {
    QFETCH(bool, online);
    QFETCH(bool, cod);
    QFETCH(bool, isOnlinePay);
    QFETCH(bool, afterCodTap);
    QVERIFY(open(prepared({{u"isPayOnline"_s, online}, {u"isCashOnDelivery"_s, cod}})));
    // Each button is enabled only if the order offers that way.
    QCOMPARE(payButton(1001)->isEnabled(), online);
    QCOMPARE(payButton(1002)->isEnabled(), cod);
    // Online is preselected when offered; cash on delivery only when online is not.
    QCOMPARE(payButton(1001)->isSelected(), online);
    QCOMPARE(payButton(1002)->isSelected(), cod && !online);
    QCOMPARE(m_screen->isOnlinePay(), isOnlinePay);
    QTest::mouseClick(payButton(1002), Qt::LeftButton);
    QCOMPARE(m_screen->isOnlinePay(), afterCodTap);
    // After the tap, online stays selected only when cash on delivery isn't offered.
    QCOMPARE(payButton(1001)->isSelected(), online && !cod);
    // With both ways, a tap back on online deselects cash on delivery.
    if (cod && online) {
        QTest::mouseClick(payButton(1001), Qt::LeftButton);
        QVERIFY(m_screen->isOnlinePay());
        QVERIFY(!payButton(1002)->isSelected());
    }
    // Only the row without any way goes on to confirm.
    if (online || cod) return;
    // Neither way: confirming says so and sends nothing.
    run(u"confirm"_s);
    QCOMPARE(QpTestUi::lastToast(), u"该订单暂无可用的支付方式"_s);
    QTest::qWait(0);
    // No creation request after the refused confirm.
    QCOMPARE(m_app->server().requests(QpApiOrder::kCreateOrderFromOnline.path()).size(), 0);
}

// The chosen place's seven fields are copied (the date stays); a blank name is copied but not shown.
void TestOrderConfirm::pickUpPlace() {
    QVERIFY(open(prepared({{u"postType"_s, 2}})));
    // The pick-up object exists from load even before any place is chosen.
    QVERIFY(m_screen->orderGroup()->pickUp);   // an empty one is made at load
    QWidget* row = m_screen->pickUpViewAddress();
    const auto text = [row](int tag) { return shown(QpOrderConfirmViewController::labelWithTag(row, tag)); };
    // The date is set first so the place choice can be seen to keep it.
    run(u"date"_s);
    // A blank name still copies the id, 7001, but the hint stays and the name label shows nothing.
    m_screen->upDatePickUpPlace(QpModelMapper::fromJson<QpModelPickUpItem>(place(u"  \n"_s)));
    QCOMPARE(m_screen->orderGroup()->pickUp->ID.toInt(), 7001);
    QVERIFY(QpOrderConfirmViewController::labelWithTag(row, 1001)->isVisibleTo(row));
    QVERIFY(text(1002).isEmpty());
    run(u"place"_s);
    const QpModelPickUpItem& chosen = *m_screen->orderGroup()->pickUp;
    QCOMPARE(chosen.name.toString(), u"绿野鲜果（徐家汇店）"_s);
    // The earlier date survives the place choice.
    QCOMPARE(chosen.pickUpTime.toString(), u"2026-12-20"_s);
    QCOMPARE(chosen.state.toString() + chosen.city.toString(), u"上海市徐汇区"_s);
    // A named place hides the hint.
    QVERIFY(!QpOrderConfirmViewController::labelWithTag(row, 1001)->isVisibleTo(row));
    QCOMPARE(text(1002), u"绿野鲜果（徐家汇店）"_s);
    QCOMPARE(text(1003), u"021-64380001"_s);
    QCOMPARE(text(1004), u"08:00-22:00"_s);
    // State, city and street are joined without spaces.
    QCOMPARE(text(1005), u"上海市徐汇区虹桥路1号"_s);
}

// The date pop-up: its bounds from the offered window, a missing date leaving that side open.
void TestOrderConfirm::dateBounds_data() {
    QTest::addColumn<QJsonValue>("window");
    QTest::addColumn<QDate>("minimum");
    QTest::addColumn<QDate>("maximum");
    // Both window dates become the picker's bounds.
    QTest::newRow("both") << QJsonValue(QJsonObject{{u"startDate"_s, u"2026-12-14"_s}, {u"endDate"_s, u"2026-12-27"_s}})
                          << QDate(2026, 12, 14) << QDate(2026, 12, 27);
    // No end date leaves the maximum invalid, so there is no upper bound.
    QTest::newRow("start only") << QJsonValue(QJsonObject{{u"startDate"_s, u"2026-12-14"_s}}) << QDate(2026, 12, 14) << QDate();
    // With pickUpSel removed, both bounds are invalid: no limit either way.
    QTest::newRow("none") << QJsonValue(QJsonValue::Null) << QDate() << QDate();
}

void TestOrderConfirm::dateBounds() {
    QFETCH(QJsonValue, window);
    QFETCH(QDate, minimum);
    QFETCH(QDate, maximum);
    QVERIFY(open(prepared({{u"postType"_s, 2}}, {{u"pickUpSel"_s, window}})));
    QpDatePickerView* pop = m_screen->datePickerView();
    QVERIFY(pop);
    QVERIFY(pop->isHidden());
    // The hidden pop-up already covers the whole screen.
    QCOMPARE(pop->geometry(), m_screen->rect());
    // Focus on the message field first, so opening the pop-up can be seen to take it away.
    m_screen->salerMessage()->setFocus();
    QTest::mouseClick(m_screen->pickUpviewTime(), Qt::LeftButton);
    QVERIFY(pop->isVisible());
    QVERIFY(!m_screen->salerMessage()->hasFocus());
    // The picker uses the zh_CN locale.
    QCOMPARE(pop->datePicker()->locale().name(), u"zh_CN"_s);
    QCOMPARE(pop->datePicker()->minimumDate(), minimum);
    QCOMPARE(pop->datePicker()->maximumDate(), maximum);
    pop->datePicker()->setDate(QDate(2026, 12, 20));
    // Done hides the pop-up and writes the date as yyyy-MM-dd on the group and the time row.
    QTest::mouseClick(pop->doneItem(), Qt::LeftButton);
    QVERIFY(pop->isHidden());
    QCOMPARE(m_screen->orderGroup()->pickUp->pickUpTime.toString(), u"2026-12-20"_s);
    QCOMPARE(shown(QpOrderConfirmViewController::labelWithTag(m_screen->pickUpviewTime(), 1001)), u"2026-12-20"_s);
    // Hidden again when the screen comes back.
    QTest::mouseClick(m_screen->pickUpviewTime(), Qt::LeftButton);
    // Reappearing hides a pop-up left open.
    m_screen->viewWillAppear(false);
    QVERIFY(pop->isHidden());
}

// The invoice block: collapsed without an invoice object; else closed at first, the switch opening
// and closing it, personal or company, and one content chosen at a time.
void TestOrderConfirm::invoiceBlock() {
    // Without an invoice object the block is hidden and the flag is 1.
    QVERIFY(open(prepared({}, {{u"receipt"_s, QJsonValue::Null}})));
    QVERIFY(!m_screen->receiptView()->isVisibleTo(m_screen));
    QCOMPARE(m_screen->orderGroup()->order->receipt.toInt(), 1);

    // A second open() replaces the stack and m_screen with a body that has the invoice object.
    QVERIFY(open(prepared()));
    QVERIFY(m_screen->receiptView()->isVisibleTo(m_screen));
    QVERIFY(!m_screen->isOpenReceipt());   // after the two flips of the appearance
    QVERIFY(!m_screen->receiptContentView()->isVisibleTo(m_screen));
    // Closed at first, so the flag reads 1 despite open() setting 2 for a present invoice object.
    QCOMPARE(m_screen->orderGroup()->order->receipt.toInt(), 1);
    // The product table sits below the invoice block, so its y shows whether the block is open.
    const int closedTop = m_screen->productTableView()->y();
    run(u"invoice"_s);
    QVERIFY(m_screen->isOpenReceipt());
    QVERIFY(m_screen->receiptContentView()->isVisibleTo(m_screen));
    // Opening the invoice sets the flag to 2.
    QCOMPARE(m_screen->orderGroup()->order->receipt.toInt(), 2);
    QVERIFY(m_screen->productTableView()->y() > closedTop);
    // Personal is the default invoice type.
    QVERIFY(m_screen->personalBtn()->isSelected());
    QVERIFY(m_screen->isPersonReceipt());
    run(u"company"_s);
    QVERIFY(m_screen->companyBtn()->isSelected());
    QVERIFY(!m_screen->personalBtn()->isSelected());
    QVERIFY(!m_screen->isPersonReceipt());
    QWidget* container = QpViewTag::viewWithTag(m_screen->receiptContentView(), 2001);
    QList<QpButton*> items;
    // Content buttons are named receiptItem0 to receiptItem2, in the order of receiptContentList.
    for (int i = 0; i < 3; ++i) items << container->findChild<QpButton*>(u"receiptItem%1"_s.arg(i));
    QCOMPARE(items.at(1)->title(), u"食品"_s);
    // The first content is chosen by default.
    QVERIFY(items.at(0)->isSelected());
    QCOMPARE(items.at(0)->height(), 30);
    // Three buttons share one row, so the first and third have the same y.
    QCOMPARE(items.at(0)->y(), items.at(2)->y());   // three a row
    run(u"content2"_s);
    // The content tag is the index of the chosen button, 2 for the third.
    QCOMPARE(m_screen->receiptContentTag(), 2);
    QVERIFY(items.at(2)->isSelected());
    QVERIFY(!items.at(0)->isSelected());
    run(u"invoice"_s);
    // Closing returns the table to its closed position and the flag to 1.
    QCOMPARE(m_screen->productTableView()->y(), closedTop);
    QCOMPARE(m_screen->orderGroup()->order->receipt.toInt(), 1);
}

// The checks in order: the first failure toasts and nothing is sent.
void TestOrderConfirm::checks_data() {
    // 1 is express only and 2 pick-up only, so no switching step is needed.
    QTest::addColumn<int>("postType");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("toast");
    // A name of spaces fails the express check.
    QTest::newRow("express, a name of spaces") << 1 << QStringList{u"spaces"_s} << u"请正确设置收货信息"_s;
    QTest::newRow("pick-up, neither place nor date") << 2 << QStringList{} << u"请选择自提点"_s;
    // The place is checked before the date, so a date alone still asks for a place.
    QTest::newRow("pick-up, a date without a place") << 2 << QStringList{u"date"_s} << u"请选择自提点"_s;
    // A place alone asks for the date.
    QTest::newRow("pick-up, a place without a date") << 2 << QStringList{u"place"_s} << u"请选择自提时间"_s;
    QTest::newRow("invoice without a title") << 1 << QStringList{u"invoice"_s} << u"请输入发票抬头"_s;
    // spacetitle is handled in checks(), since run() doesn't know it.
    QTest::newRow("invoice title of spaces") << 1 << QStringList{u"invoice"_s, u"spacetitle"_s} << u"请输入发票抬头"_s;
}

void TestOrderConfirm::checks() {
    QFETCH(int, postType);
    QFETCH(QStringList, steps);
    QFETCH(QString, toast);
    QVERIFY(open(prepared({{u"postType"_s, postType}})));
    for (const QString& step : steps) {
        // A title of spaces and a newline must count as blank.
        if (step == u"spacetitle") m_screen->receiptTitleTextView()->setText(u" \n "_s);
        else run(step);
    }
    run(u"confirm"_s);
    QCOMPARE(QpTestUi::lastToast(), toast);
    QTest::qWait(0);
    QCOMPARE(m_app->server().requests(QpApiOrder::kCreateOrderFromOnline.path()).size(), 0);
    // A refused check leaves no loading open.
    QCOMPARE(m_screen->countLoading(), 0u);
}

// The creation body after the user's steps; `second` compares the second of two presses.
void TestOrderConfirm::creationBody_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QJsonObject>("order");
    // Undefined means the body must carry no post key at all.
    QTest::addColumn<QJsonValue>("post");
    // Empty when the invoice was never opened.
    QTest::addColumn<QJsonObject>("receipt");
    QTest::addColumn<QJsonObject>("userInfo");
    QTest::newRow("express") << QStringList{} << orderPart(1, 1, false) << QJsonValue(kExpressPost) << QJsonObject{} << kUser;
    QTest::newRow("pick-up with a message")
        << QStringList{u"pickup"_s, u"place"_s, u"date"_s, u"message"_s} << orderPart(2, 1, false, u"工作日送货"_s)
        << QJsonValue(kPickUpPost) << QJsonObject{} << kUser;
    QTest::newRow("invoice on") << QStringList{u"invoice"_s, u"company"_s, u"content2"_s, u"title"_s} << orderPart(1, 2, false)
                                << QJsonValue(kExpressPost) << kCompanyReceipt << kUser;
    // The first confirm goes out with the invoice on and is answered 400, then the invoice is
    // closed; the second body has flag 1 but still the company receipt.
    QTest::newRow("invoice off after a press with it on")
        << QStringList{u"invoice"_s, u"company"_s, u"content2"_s, u"title"_s, u"confirm"_s, u"invoice"_s}
        << orderPart(1, 1, false) << QJsonValue(kExpressPost) << kCompanyReceipt << kUser;
    // An empty content list yields a personal receipt with no content key.
    QTest::newRow("personal invoice, empty content list")
        << QStringList{u"nocontents"_s, u"invoice"_s, u"title"_s} << orderPart(1, 2, false) << QJsonValue(kExpressPost)
        << QJsonObject{{u"receiptType"_s, u"个人"_s}, {u"receiptTitle"_s, u"上海和信科技有限公司"_s}} << kUser;
    // Nobody signed in: userInfo holds only gender 0 and idType 0.
    QTest::newRow("nobody signed in") << QStringList{u"nouser"_s} << orderPart(1, 1, false) << QJsonValue(kExpressPost)
                                      << QJsonObject{} << QJsonObject{{u"gender"_s, 0}, {u"idType"_s, 0}};
    QTest::newRow("cash on delivery") << QStringList{u"cod"_s} << orderPart(1, 1, true) << QJsonValue(kExpressPost)
                                      << QJsonObject{} << kUser;
    // postType 9 at load with a place and date expects order postType 2 and no post.
    QTest::newRow("unknown delivery way: no post")
        << QStringList{u"postType9"_s, u"place"_s, u"date"_s} << [] {
               QJsonObject o = orderPart(2, 1, false);
               return o;
           }() << QJsonValue(QJsonValue::Undefined) << QJsonObject{} << kUser;
}

void TestOrderConfirm::creationBody() {
    QFETCH(QStringList, steps);
    QFETCH(QJsonObject, order);
    QFETCH(QJsonValue, post);
    QFETCH(QJsonObject, receipt);
    QFETCH(QJsonObject, userInfo);
    QJsonObject more;
    // nocontents replaces the invoice object with one whose content list is empty.
    if (steps.contains(u"nocontents"_s)) more.insert(u"receipt"_s, QJsonObject{{u"receiptContentList"_s, QJsonArray{}}});
    QVERIFY(open(prepared(steps.contains(u"postType9"_s) ? QJsonObject{{u"postType"_s, 9}} : QJsonObject{}, more)));
    // Every creation is refused with 400, so the screen stays put and can be pressed again.
    m_app->server().answerStatus(QpApiOrder::kCreateOrderFromOnline.path(), 400, {}, {{u"exception"_s, u"请稍后再试"_s}});
    int presses = 0;
    for (const QString& step : steps) {
        // These markers are consumed above; run() would fail on them.
        if (step == u"nocontents" || step == u"postType9") continue;
        run(step);
        // Waits for the cumulative count, so the final press below waits for one more.
        if (step == u"confirm") settle(QpApiOrder::kCreateOrderFromOnline.path(), ++presses);
    }
    run(u"confirm"_s);
    settle(QpApiOrder::kCreateOrderFromOnline.path(), ++presses);
    QJsonObject orderInfo{{u"products"_s, creationLines()}, {u"order"_s, order}, {u"receipt"_s, receipt}};
    // post is added only when the row defines one.
    if (!post.isUndefined()) orderInfo.insert(u"post"_s, post);
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiOrder::kCreateOrderFromOnline.path()).bodyObject(),
                    (QJsonObject{{u"userInfo"_s, userInfo}, {u"orderInfo"_s, orderInfo}}));
    // Stays on the confirmation after the 400.
    QCOMPARE(m_nav->topViewController(), m_screen.data());   // a refused creation opens nothing
}

// What follows the creation answer.
void TestOrderConfirm::afterCreation_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("opened");   // empty: nothing
    // The pay amount the cash-on-delivery screen must get, in cents; 21180 is 199.80 plus the
    // 12.00 answered postage.
    QTest::addColumn<qint64>("payCents");
    QTest::newRow("online") << QStringList{} << 200 << u"QpNewPayViewController"_s << qint64(0);
    QTest::newRow("cash on delivery, express") << QStringList{u"cod"_s} << 200 << u"QpCreateDeliveryCashOrder"_s << qint64(21180);
    QTest::newRow("cash on delivery after postage and a switch to pick-up")
        << QStringList{u"cod"_s, u"pickup"_s, u"place"_s, u"date"_s} << 200 << u"QpCreateDeliveryCashOrder"_s << qint64(21180);
    QTest::newRow("status 400") << QStringList{} << 400 << u""_s << qint64(0);
    // 201 counts as not created, the same as 400.
    QTest::newRow("status 201") << QStringList{u"cod"_s} << 201 << u""_s << qint64(0);
    // quiet sends an empty exception, so the generic failure text is shown.
    QTest::newRow("status 400 without a message") << QStringList{u"quiet"_s} << 400 << u""_s << qint64(0);
}

void TestOrderConfirm::afterCreation() {
    QFETCH(QStringList, steps);
    QFETCH(int, status);
    QFETCH(QString, opened);
    QFETCH(qint64, payCents);
    QVERIFY(open(prepared()));
    // Every row first gets postage 12 for region 26.
    m_app->server().answerStatus(QpApiOrder::kCalculatePostMoney.path(), 200, {{u"postMoney"_s, 12}});
    QJsonObject chosen = kAddress;
    chosen.insert(u"regionId"_s, 26);
    m_screen->chooseAddress(QpModelMapper::fromJson<QpModelDeliveryAddress>(chosen));
    settle(QpApiOrder::kCalculatePostMoney.path(), 1);
    // removeAll returns how many it removed; the marker is taken out before the steps run.
    const bool quiet = steps.removeAll(u"quiet"_s) > 0;
    for (const QString& step : steps) run(step);
    // Creation answer carrying the new order id.
    const QJsonObject created{{u"orderInfo"_s, QJsonObject{{u"order"_s, QJsonObject{{u"orderId"_s, qint64(240603000201)}}}}}};
    const QString exception = quiet ? QString() : u"库存不足，请重新下单"_s;
    // Status, body and exception are scripted together; the exception is empty when quiet.
    m_app->server().answerStatus(QpApiOrder::kCreateOrderFromOnline.path(), status, created, {{u"exception"_s, exception}});
    run(u"confirm"_s);
    settle(QpApiOrder::kCreateOrderFromOnline.path(), 1);
    QCOMPARE(m_screen->countLoading(), 0u);
    QpViewController* top = m_nav->topViewController();
    if (opened.isEmpty()) {
        QCOMPARE(top, m_screen.data());
        // The server's exception text is shown when present, else the generic text.
        QCOMPARE(QpTestUi::lastToast(), quiet ? u"订单提交失败，请稍后再试"_s : exception);
        return;
    }
    QVERIFY(QpScreenHasName(top, opened));
    // The confirmation stays directly under the opened screen.
    QCOMPARE(m_nav->viewControllers().at(m_nav->viewControllers().size() - 2), m_screen.data());
    if (opened == u"QpNewPayViewController") {
        // The pay screen gets serviceFor 1 and the created order group with the answered id.
        QCOMPARE(top->property("serviceFor").toInt(), 1);
        QCOMPARE(top->property("orderGroup").value<QpModelRef<QpModelOrderGroupCreate>>()->order->orderId.toLongLong(),
                 qint64(240603000201));
    } else {
        // The cash-on-delivery screen gets the amount to pay and successType 0.
        QCOMPARE(top->property("payMoney").value<QpMoney>(), QpMoney::fromCents(payCents));
        QCOMPARE(top->property("successType").toInt(), 0);
    }
    // Back on the filled confirmation, 提交订单 creates no second order: it opens the one it made.
    m_nav->popViewController(false);
    QCOMPARE(m_nav->topViewController(), m_screen.data());
    // A second confirm after the pop must not create again.
    run(u"confirm"_s);
    // A second of advanced time lets any delayed request or push happen before counting.
    m_app->advance(1000);
    QVERIFY(m_app->waitForIdle());
    // Still one creation request, and the screen it opened is on top again.
    QCOMPARE(m_app->server().requests(QpApiOrder::kCreateOrderFromOnline.path()).size(), 1);
    QVERIFY(QpScreenHasName(m_nav->topViewController(), opened));
}

// Rows come from the shared submission helper; each has the answer and accepted columns fetched
// below.
void TestOrderConfirm::creationSentOnce_data() { QpTestSubmission::addRows(); }

// 提交订单 tapped again while the creation is out sends nothing more; once the creation is refused or
// failed, the confirmation can be sent again.
void TestOrderConfirm::creationSentOnce() {
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    QVERIFY(open(prepared()));
    const QString path = QpApiOrder::kCreateOrderFromOnline.path();
    const QJsonObject created{{u"orderInfo"_s, QJsonObject{{u"order"_s, QJsonObject{{u"orderId"_s, qint64(240603000201)}}}}}};
    // The scripted answer is held until released, so the second tap lands while the creation is
    // out.
    QpTestSubmission::script(m_app->server(), path, QpTestSubmission::Answer(answer), created);
    QVERIFY(m_app->waitForIdle());
    // The helper taps twice and checks that only one request went out.
    QpTestSubmission::tapTwice(*m_app, m_screen->confirmBtn(), path);
    // Helper checks report through the test's failure state, so stop here if one failed.
    if (QTest::currentTestFailed()) return;
    // Lets the held answer through.
    m_app->server().releaseHeld();
    QpTestSubmission::answered(*m_app, path);
    if (QTest::currentTestFailed()) return;
    m_app->advance(0);
    QCoreApplication::processEvents();
    QCOMPARE(m_screen->countLoading(), 0u);
    // An accepted creation opens the pay screen.
    if (accepted) {
        QVERIFY(QpScreenHasName(m_nav->topViewController(), u"QpNewPayViewController"_s));
        return;
    }
    QCOMPARE(m_nav->topViewController(), m_screen.data());
    // A refused or failed creation leaves the screen; a new confirm sends a second request.
    run(u"confirm"_s);
    settle(path, 2);
}

// The message: at 80 characters a character and a paste are refused, a deletion is accepted.
void TestOrderConfirm::message_data() {
    QTest::addColumn<int>("before");
    // A paste row's text follows the "paste:" prefix.
    QTest::addColumn<QString>("edit");   // "key", "paste:<text>" or "delete"
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a character at 80") << 80 << u"key"_s << 80 << true;
    QTest::newRow("a character at 79") << 79 << u"key"_s << 80 << false;
    QTest::newRow("a paste at 80") << 80 << u"paste:好的"_s << 80 << true;
    // 70 + 11 = 81 passes 80, so the whole paste is refused and the text stays at 70.
    QTest::newRow("a paste passing 80") << 70 << u"paste:一二三四五六七八九十一"_s << 70 << true;
    // 70 + 10 = 80 exactly is accepted.
    QTest::newRow("a paste up to 80") << 70 << u"paste:一二三四五六七八九十"_s << 80 << false;
    // A deletion at 80 is allowed: 79 remain.
    QTest::newRow("a deletion at 80") << 80 << u"delete"_s << 79 << false;
}

void TestOrderConfirm::message() {
    QFETCH(int, before);
    QFETCH(QString, edit);
    QFETCH(int, after);
    QFETCH(bool, refused);
    QVERIFY(open(prepared()));
    QLineEdit* field = m_screen->salerMessage();
    // Fills the field with `before` copies of one character.
    field->setText(QString(before, u'好'));
    field->setFocus();
    if (edit == u"key") QTest::keyClick(field, Qt::Key_A);
    else if (edit == u"delete") QTest::keyClick(field, Qt::Key_Backspace);
    else field->insert(edit.mid(6));
    QCoreApplication::processEvents();
    QCOMPARE(field->text().size(), after);
    // The limit toast only when refused; otherwise no toast.
    QCOMPARE(QpTestUi::lastToast(), refused ? u"留言只能输入80个字符"_s : QString());
    // A refusal also takes focus off the field.
    if (refused) QVERIFY(!field->hasFocus());
}

// The address chooser and the place screen go on the stack with the screen as their typed receiver.
void TestOrderConfirm::choosersGoOnTheStack() {
    QVERIFY(open(prepared()));
    // Tapping the address panel pushes the address chooser.
    QTest::mouseClick(m_screen->addressView(), Qt::LeftButton);
    QpViewController* chooser = m_nav->topViewController();
    QVERIFY(QpScreenHasName(chooser, u"QpAddressChooseViewController"_s));
    // The chooser's receiver wraps the confirmation, so a chosen row comes back to it.
    QCOMPARE(chooser->property("receiver").value<QpAddressChooseReceiver>().object(), m_screen.data());
    // The current address, id 4001, is handed over.
    QCOMPARE(chooser->property("deliverAddress").value<QpModelRef<QpModelDeliveryAddress>>()->addressId.toInt(), 4001);
    m_nav->popViewController(false);
    // Switching to pick-up makes the place row tappable.
    run(u"pickup"_s);
    QTest::mouseClick(m_screen->pickUpViewAddress(), Qt::LeftButton);
    QpViewController* places = m_nav->topViewController();
    QVERIFY(QpScreenHasName(places, u"QpPickUpPlaceViewController"_s));
    QCOMPARE(places->property("isCanChoose").toBool(), true);
    // Places are choosable and limited to merchant 1001 from the prepared order.
    QCOMPARE(places->property("merchantId").toInt(), 1001);
    QCOMPARE(places->property("receiver").value<QpPickUpChooseReceiver>().object(), m_screen.data());
}

void TestOrderConfirm::screenshots() {
    // The width goes in each name, so runs at different widths don't overwrite each other.
    const QString width = QString::number(QpScreen::width());
    QVERIFY(open(prepared()));
    QpTestUi::screenshot(m_app->env().window(), u"order_confirm_express_"_s + width);
    // A fresh page for the second shot, so the express shot isn't affected.
    QVERIFY(open(prepared()));
    for (const QString& step : {u"pickup"_s, u"place"_s, u"date"_s, u"invoice"_s, u"title"_s, u"message"_s}) run(step);
    QpTestUi::screenshot(m_app->env().window(), u"order_confirm_pickup_invoice_"_s + width);
    // Scrolls to the end so the last shot shows the bottom of the page.
    m_screen->bgScrollView()->setContentOffset(m_screen->bgScrollView()->maximumContentOffset());
    QpTestUi::screenshot(m_app->env().window(), u"order_confirm_pickup_invoice_end_"_s + width);
}

// The product page and the cart to an order against the development sandbox, as `bash scripts/run`
// shows them: bought at once and paid online; from the cart, collected at a place and paid on delivery.
void TestOrderConfirm::walkAgainstSandbox() {
    QpTestSandbox sandbox;
    QString why;
    // Starts the sandbox quietly; a failure reason comes back in `why`.
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    QJsonObject signin;
    // Signs in against the sandbox; `signin` receives the user and the token is used for later
    // queries.
    const QString token = sandbox.connectApplication(&signin);
    QVERIFY(!token.isEmpty());
    m_app->session().setMineUser(QpModelMapper::fromJson<QpModelUser>(signin[u"user"_s]));
    // Settles the app: network idle, then one default animation length, then posted events.
    const auto wait = [this] {
        QVERIFY(m_app->waitForIdle());
        m_app->advance(QpAnimation::kDefaultDurationMs);
        QCoreApplication::processEvents();
    };
    // Null while the top isn't a confirmation, so QTRY_VERIFY polls until it is.
    const auto confirmation = [this]() { return qobject_cast<QpOrderConfirmViewController*>(m_nav->topViewController()); };

    // Bought at once from the product page, express to the default address, paid online.
    auto* page = qobject_cast<QpProductDetailViewController*>(
        QpScreenRegistry::instantiate(u"ProductStoryboard"_s, u"QpProductDetailViewController"_s));
    // The product page for product 5001, type 1.
    QVERIFY(page && QpSetScreenInputs(page, {{u"productId"_s, 5001}, {u"productType"_s, 1}}));
    m_nav = new QpNavigationController(page);
    m_app->env().window()->setRootViewController(m_nav);
    // Buy-now enables once the page has loaded the product.
    QTRY_VERIFY(page->buyNow()->isEnabled());
    wait();
    page->buyNow()->click();
    QTRY_VERIFY(confirmation());
    wait();
    m_screen = confirmation();
    QCOMPARE(shown(QpOrderConfirmViewController::labelWithTag(m_screen->addressView(), 1004)),
             u"上海市徐汇区 漕溪北路398号汇智大厦12楼 200030"_s);
    QCOMPARE(priceText(1002), u"免运费"_s);
    // One piece at 35.90 and free postage.
    QCOMPARE(toPay(), u"实付款：35.90"_s);
    QpTestUi::screenshot(m_app->env().window(), u"order_confirm_sandbox_product"_s);
    // The real address chooser hands a tapped row back: 张杨路 instead of the default address.
    QTest::mouseClick(m_screen->addressView(), Qt::LeftButton);
    auto* addresses = qobject_cast<QpAddressChooseViewController*>(m_nav->topViewController());
    QVERIFY(addresses);
    // Up to 50 steps of 100 ms, 5 seconds of advanced time, until the three addresses arrive.
    for (int i = 0; i < 50 && addresses->addressArray().size() != 3; ++i) {
        m_app->advance(100);   // the chooser loads its list a moment after it shows
        QVERIFY(m_app->waitForIdle());
        QCoreApplication::processEvents();
    }
    QCOMPARE(addresses->addressArray().size(), 3);
    wait();
    // Taps the second row.
    QTest::mouseClick(addresses->addressTable()->cellForRowAtIndexPath({0, 1}), Qt::LeftButton);
    wait();
    QCOMPARE(m_nav->topViewController(), m_screen.data());
    // The second address has id 4002.
    QCOMPARE(m_screen->orderGroup()->address->addressId.toInt(), 4002);
    QVERIFY(shown(QpOrderConfirmViewController::labelWithTag(m_screen->addressView(), 1004)).contains(u"张杨路1500号"_s));
    m_screen->confirmBtn()->click();
    QTRY_VERIFY(QpScreenHasName(m_nav->topViewController(), u"QpNewPayViewController"_s));
    wait();
    const auto created = m_nav->topViewController()->property("orderGroup").value<QpModelRef<QpModelOrderGroupCreate>>();
    // The created order has status 2 and 1800 seconds left to pay.
    QCOMPARE(created->order->orderStatus.toInt(), 2);
    QCOMPARE(created->order->payRemainingTime.toInt(), 1800);

    // From the cart: the first merchant's lines, collected at its first place on the first day, paid on delivery.
    auto* cart = new CartViewController;
    m_nav = new QpNavigationController(cart);
    m_app->env().window()->setRootViewController(m_nav);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    // Polls until the cart has at least one merchant.
    QTRY_VERIFY(cart->datas() && cart->datas()->getCartMerchantCount() > 0);
    wait();
    // Selects the first merchant's lines, then settles them.
    cart->actionHeaderSelect(0);
    cart->actionSettleUp();
    QTRY_VERIFY(confirmation());
    wait();
    m_screen = confirmation();
    // Cash on delivery first, then pick-up.
    QTest::mouseClick(payButton(1002), Qt::LeftButton);
    QTest::mouseClick(m_screen->secondBtn(), Qt::LeftButton);
    QTest::mouseClick(m_screen->pickUpViewAddress(), Qt::LeftButton);
    auto* places = qobject_cast<QpPickUpPlaceViewController*>(m_nav->topViewController());
    QVERIFY(places);
    // Advances past the push animation and the place screen's request delay so its list loads.
    m_app->advance(QpAnimation::kDefaultDurationMs + QpPickUpPlaceViewController::kRequestDelayMs);
    QTRY_VERIFY(!places->pickUpAddressPlace().isEmpty());
    wait();
    // Chooses the first place.
    QTest::mouseClick(places->tableView()->cellForRowAtIndexPath({0, 0}), Qt::LeftButton);
    wait();
    QCOMPARE(m_nav->topViewController(), m_screen.data());
    QTest::mouseClick(m_screen->pickUpviewTime(), Qt::LeftButton);
    // Done without changing the date keeps the picker's starting date, today.
    QTest::mouseClick(m_screen->datePickerView()->doneItem(), Qt::LeftButton);
    QCOMPARE(m_screen->orderGroup()->pickUp->pickUpTime.toString(), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    QpTestUi::screenshot(m_app->env().window(), u"order_confirm_sandbox_cart"_s);
    m_screen->confirmBtn()->click();
    QTRY_VERIFY(QpScreenHasName(m_nav->topViewController(), u"QpCreateDeliveryCashOrder"_s));
    wait();
    QCOMPARE(m_nav->topViewController()->property("payMoney").value<QpMoney>(), QpMoney::fromCents(19980));   // 2 x 35.90 + 128.00, no postage
    QpTestUi::screenshot(m_app->env().window(), u"order_confirm_sandbox_submitted"_s);
    // Asks the sandbox for the user's orders with the token.
    const QJsonObject orders =
        sandbox.post(QpApiOrder::kGetMyOrders.path(), {{u"startIdx"_s, 0}, {u"pageSize"_s, 10}}, token).json();
    const QJsonObject newest = orders[u"body"_s][u"storeOrders"_s][u"list"_s][0].toObject();
    QCOMPARE(newest[u"orderStatus"_s].toInt(), 6);   // paid on delivery, it awaits collection
    QCOMPARE(newest[u"postType"_s].toInt(), 2);
    const QJsonObject left = sandbox.post(QpApiCart::kGetCartList.path(), {}, token).json();
    QCOMPARE(left[u"body"_s][u"merchantCartList"_s][0][u"merchantId"_s].toInt(), 1008);   // the settled lines are gone
}

// QTEST_MAIN creates the application and runs the slots of TestOrderConfirm.
QTEST_MAIN(TestOrderConfirm)
#include "tst_order_confirm.moc"
