// The store page driven against the fake server: the three calls of every appearance, the store and
// no-access looks, the card choice and its discount, quick pay into the payment screen, show card,
// favourites.
#include "QpAlertView.h"
#include "QpApiFavorite.h"
#include "QpApiStore.h"
#include "QpApiWallet.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpLocationCoordinate.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpParamQuickPay.h"
#include "QpScreenLookup.h"
#include "QpSessionToken.h"
#include "QpShopDetailViewController.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpViewLayout.h"
#include "QpWindow.h"
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The store id every request of the page must carry, and the one checked in the quick pay
// parameters.
constexpr qint64 kStoreId = 3001;

// offlinePayType picks the panel: 2 shows quick pay and 1 shows the card to staff. display false
// gives the no-access page, and quickpasslimit is the pay limit as text. merchantId 1001 and the
// coordinates are what the merchant row and the map receive.
QJsonObject storeBody(int payType, const QString& limit, bool display = true, bool favorited = false) {
    return {{u"store"_s, QJsonObject{{u"storeId"_s, kStoreId}, {u"merchantId"_s, 1001}, {u"name"_s, u"绿野鲜果（徐家汇店）"_s},
                                      {u"merchantLabel"_s, u"鲜果直供"_s}, {u"openTime"_s, u"08:00-22:00"_s},
                                      {u"phoneNums"_s, u"021-64380001"_s}, {u"address"_s, u"上海市徐汇区漕溪北路88号"_s},
                                      {u"distance"_s, u"0.6km"_s}, {u"offlinePayType"_s, payType},
                                      {u"description"_s, u"产地直采，当季水果次日达。"_s},
                                      {u"latitude"_s, 31.1945}, {u"longitude"_s, 121.4376}}},
            {u"display"_s, display}, {u"quickpasslimit"_s, limit}, {u"favorited"_s, favorited}};
}

// A card: type 2 with its own discount, type 1 priced by the agreement (no discount of its own).
QJsonObject card(qint64 id, int type, const QString& name, double discount = 0) {
    // memberNo is NO followed by the id, which quickPay matches against memberCardId. The discount
    // key is left out when it is zero, so type 1 cards carry none.
    QJsonObject c{{u"memberCardId"_s, id}, {u"memberId"_s, id + 100}, {u"memberNo"_s, u"NO%1"_s.arg(id)},
                  {u"name"_s, name}, {u"description"_s, u"持卡享折扣"_s}, {u"cardType"_s, type},
                  {u"expireTime"_s, u"2027-12-31"_s}};
    if (discount > 0) c.insert(u"discount"_s, discount);
    return c;
}
// agreementId is always 7702, and agreementType decides the discountType a payment receives.
QJsonObject agreement(int type, double discount) {
    return {{u"agreementId"_s, 7702}, {u"name"_s, u"和信科技员工专享"_s}, {u"agreementType"_s, type},
            {u"content"_s, u"员工到店消费享优惠"_s}, {u"discount"_s, discount}};
}
QJsonObject cardsBody(const QJsonArray& cards, const QJsonArray& agreements = {}) {
    return {{u"cards"_s, cards}, {u"agreements"_s, agreements}};
}

// Kept by the server until releaseHeld. Given as raw bytes, so it carries its own head with status
// 200.
QpScriptedAnswer held(const QJsonObject& body) {
    QpScriptedAnswer a;
    a.body = QJsonDocument(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 200}}}, {u"body"_s, body}}).toJson();
    a.hold = true;
    return a;
}
}  // namespace

// Drives the store page against the fake server. Each case queues answers for the store, card and
// wallet paths, pushes a fresh page, then reads its widgets by object name.
class TestShopDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyAppearanceAsksThreeTimes();
    void storeAndPanels_data();
    void storeAndPanels();
    void noAccess();
    void quickPay_data();
    void quickPay();
    void payingAgainAfterHandOff();
    void amountBeyondTypedRangeRefused();
    void cardButtons_data();
    void cardButtons();
    void typeOneDescriptionInBothOrders_data();
    void typeOneDescriptionInBothOrders();
    void shorterLaterCardList();
    void favorite_data();
    void favorite();
    void showCard_data();
    void showCard();
    void mapOfTheStore();

private:
    // held is how many answers stay with the server; open then returns once the page counts that
    // many loads.
    QpShopDetailViewController* open(const QJsonObject& store, const QJsonObject& cards, double balance, int held = 0);
    void reappear();
    QString creditText() const;
    QpViewController* top() const { return m_nav->topViewController(); }
    std::unique_ptr<QpTestApp> m_app;
    QpNavigationController* m_nav = nullptr;
    // Set by open() and cleared in cleanup before the app goes, so no case sees the page of an
    // earlier one.
    QpShopDetailViewController* m_page = nullptr;
};

// Each case and data row gets a new app with a navigation controller already at the root, so
// open() only pushes.
void TestShopDetail::init() {
    m_app = std::make_unique<QpTestApp>();
    m_nav = new QpNavigationController(new QpBaseViewController);
    m_app->env().window()->setRootViewController(m_nav);
}

void TestShopDetail::cleanup() {
    m_page = nullptr;
    m_app.reset();
}

// Opens the page; `held` answers stay with the server until the test releases them.
QpShopDetailViewController* TestShopDetail::open(const QJsonObject& store, const QJsonObject& cards, double balance, int held) {
    // An empty object queues nothing. That leaves the path free for an answer the test scripted
    // itself, such as a held one or several in a row.
    if (!store.isEmpty()) m_app->server().answerStatus(QpApiStore::kGetStoreInfo.path(), 200, store);
    if (!cards.isEmpty()) m_app->server().answerStatus(QpApiStore::kGetCardsByStoreId.path(), 200, cards);
    // The wallet is always answered, with the balance as total.
    m_app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, {{u"total"_s, balance}});
    m_page = new QpShopDetailViewController;
    m_page->setStoreId(kStoreId);
    m_nav->pushViewController(m_page, false);
    if (!held) {
        // With nothing held, waiting for idle lets every answer land before the checks.
        m_app->waitForIdle();
        return m_page;
    }
    // With held answers, events are processed ten milliseconds at a time until countLoading equals
    // the held count. The loop also ends at the five-second deadline if that never happens.
    QDeadlineTimer deadline(5000);
    while (m_page->countLoading() != quint64(held) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return m_page;
}

// The page comes into view again (back from a screen above it).
void TestShopDetail::reappear() {
    // Pushing a blank screen and popping it without animation makes the page appear again, which
    // starts its loading anew.
    m_nav->pushViewController(new QpBaseViewController, false);
    m_nav->popViewController(false);
    m_app->waitForIdle();
}

QString TestShopDetail::creditText() const {
    auto* credit = m_page->findChild<QpLabel*>(u"ibCredit"_s);
    // The credit label may hold attributed text. When that string is empty, the plain text is what
    // the user sees.
    const QString attributed = attributedText(credit).string();
    return attributed.isEmpty() ? credit->text() : attributed;
}

void TestShopDetail::everyAppearanceAsksThreeTimes() {
    open(storeBody(2, u"500.00"_s), cardsBody({}), 95);
    QStringList paths = m_app->server().requestedPaths();
    // Sorted, so the three requests compare whatever order they left in.
    paths.sort();
    QCOMPARE(paths, (QStringList{QpApiStore::kGetCardsByStoreId.path(), QpApiStore::kGetStoreInfo.path(), QpApiWallet::kGetWallet.path()}));
    const QJsonObject storeAsk = m_app->server().lastRequest(QpApiStore::kGetStoreInfo.path()).bodyObject();
    QCOMPARE(storeAsk.value(u"storeId"_s).toInteger(), kStoreId);
    QVERIFY(storeAsk.value(u"longitude"_s).isDouble());
    QVERIFY(storeAsk.value(u"latitude"_s).isDouble());
    QCOMPARE(m_app->server().lastRequest(QpApiStore::kGetCardsByStoreId.path()).bodyObject(), (QJsonObject{{u"storeId"_s, kStoreId}}));
    QCOMPARE(m_app->server().lastRequest(QpApiWallet::kGetWallet.path()).bodyObject(), (QJsonObject{{u"storeId"_s, kStoreId}}));
    QCOMPARE(m_page->countLoading(), quint64(0));
    QCOMPARE(m_nav->navigationBarAlpha(), 1.0);   // the plain bar: the page starts with a white header

    // Each appearance gets a new non-empty uuid; quickPay checks that a payment carries the
    // current one.
    const QString first = m_page->uuid();
    // Cleared so only the requests of the second appearance are counted.
    m_app->server().clearRequests();
    reappear();
    QCOMPARE(m_app->server().requests().size(), 3);
    QVERIFY(!first.isEmpty());
    QVERIFY(!m_page->uuid().isEmpty());
    QVERIFY(m_page->uuid() != first);
}

void TestShopDetail::storeAndPanels_data() {
    QTest::addColumn<int>("payType");
    QTest::addColumn<bool>("quick");
    QTest::newRow("quick pay") << 2 << true;
    QTest::newRow("show card") << 1 << false;
}

void TestShopDetail::storeAndPanels() {
    QFETCH(int, payType);
    QFETCH(bool, quick);
    // Two usable cards: a member card at 0.95 and a company card priced by a type 1 agreement. The
    // balance 1286.5 shows with two decimals.
    open(storeBody(payType, u"500.00"_s, true, true),
         cardsBody({card(1, 2, u"绿野鲜果会员卡"_s, 0.95), card(2, 1, u"和信科技员工卡"_s)}, {agreement(1, 0.9)}), 1286.5);
    QCOMPARE(m_page->findChild<QpLabel*>(u"ibName"_s)->text(), u"绿野鲜果（徐家汇店）"_s);
    QCOMPARE(m_page->findChild<QpLabel*>(u"ibType"_s)->text(), u"鲜果直供"_s);
    QCOMPARE(m_page->findChild<QpLabel*>(u"ibOfficeHour"_s)->text(), u"营业时间: 08:00-22:00"_s);
    QCOMPARE(m_page->findChild<QpLabel*>(u"ibPhone"_s)->text(), u"021-64380001"_s);
    QCOMPARE(m_page->findChild<QpLabel*>(u"ibLocDistance"_s)->text(), u"0.6km"_s);
    QCOMPARE(m_page->findChild<QpLabel*>(u"ibShopIntroTitle"_s)->text(), u"门店简介 - 绿野鲜果（徐家汇店）"_s);
    QVERIFY(m_page->findChild<QpButton*>(u"ibFav"_s)->isSelected());
    QCOMPARE(m_page->findChild<QWidget*>(u"ibViewQuickPay"_s)->isVisibleTo(m_page), quick);
    QCOMPARE(m_page->findChild<QWidget*>(u"ibViewShowPay"_s)->isVisibleTo(m_page), !quick);
    if (quick) {
        QCOMPARE(m_page->findChild<QpLabel*>(u"ibMoneyLimit"_s)->text(), u"支付限额:500.00"_s);
        QCOMPARE(creditText(), u"可用余额:1286.50"_s);
    }
    // One button for each of the two usable cards.
    QCOMPARE(QpSubviews(m_page->findChild<QWidget*>(u"ibDiscountSelect"_s)).size(), 2);
    // The distance keeps its room between the address and the chevron, inside the row.
    QWidget* row = m_page->findChild<QWidget*>(u"addressRow"_s);
    QWidget* distance = row->findChild<QWidget*>(u"ibLocDistance"_s);
    QCOMPARE(QpTestUi::labelText(qobject_cast<QLabel*>(distance)), u"0.6km"_s);
    // Checked by geometry: the distance label ends left of the chevron and starts right of the
    // address name.
    QVERIFY(distance->geometry().right() < row->findChild<QWidget*>(u"chevron"_s)->geometry().left());
    QVERIFY(distance->geometry().left() > row->findChild<QWidget*>(u"ibLocName"_s)->geometry().right());
    QpTestUi::screenshot(m_app->env().window(), quick ? u"shop_detail_quick_pay"_s : u"shop_detail_show_card"_s);

    // The phone row dials the number; the introduction opens over the page and closes.
    QTest::mouseClick(m_page->findChild<QpButton*>(u"phoneRow"_s), Qt::LeftButton);
    QCOMPARE(m_app->env().openedURLs().size(), 1);
    // The phone row opens exactly one URL, the number behind the telprompt scheme.
    QCOMPARE(m_app->env().openedURLs().constLast().toString(), u"telprompt:021-64380001"_s);
    m_page->actionShopIntro();
    // Shown over the whole window (the pop-up dims the bar too), back in the page when closed.
    QWidget* intro = m_app->env().window()->findChild<QWidget*>(u"ibShopIntro"_s);
    QVERIFY(intro);
    QVERIFY(intro->isVisible());
    QVERIFY(!m_page->isAncestorOf(intro));
    // Half a second of fake time lets the pop-up's animation finish before the screenshot.
    m_app->advance(500);
    if (quick) QpTestUi::screenshot(m_app->env().window(), u"shop_detail_intro"_s);
    m_page->actionShopIntroClose();
    QVERIFY(!m_page->findChild<QWidget*>(u"ibShopIntro"_s)->isVisible());
    // The merchant row opens the merchant by its id.
    QTest::mouseClick(m_page->findChild<QpButton*>(u"merchantRow"_s), Qt::LeftButton);
    QVERIFY(QpScreenHasName(top(), u"QpMerchantDetailViewController"_s));
    // The merchantId from storeBody.
    QCOMPARE(top()->property("merchantId").toLongLong(), 1001);
}

void TestShopDetail::noAccess() {
    // display false: the no-access text, the plain title and an opaque bar, with no store data
    // kept.
    open(storeBody(2, u"500.00"_s, false), cardsBody({}), 10);
    QVERIFY(QpTestUi::visibleTexts(m_page).contains(u"抱歉，您暂时无权访问！"_s));
    QCOMPARE(m_nav->navigationBar()->titleText(), u"门店详情"_s);
    QCOMPARE(m_nav->navigationBarAlpha(), 1.0);
    QVERIFY(!m_page->datas());
    QpTestUi::screenshot(m_app->env().window(), u"shop_detail_no_access"_s);
    // Nothing to pay at: the pay action has no store and refuses.
    m_page->actionQuickPay();
    // The refusal reuses the over-limit toast.
    QCOMPARE(QpTestUi::lastToast(), u"输入金额不能超过限额"_s);
}

// Each row types an amount, then opens nothing or the payment screen and checks its parameters.
// toPay is the amount after discount, kept to cents with the half cent going up: 33.33 at 0.9 is
// 29.997, sent as 30, and 0.15 at 0.7 is 0.105, sent as 0.11. payOpt is 1 when the balance covers
// toPay and 0 otherwise. An equal balance covers, as 0.29 against 0.29 shows.
void TestShopDetail::quickPay_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("cardType");        // 0: no card
    QTest::addColumn<double>("discount");     // of the card (type 2) or of the agreement (type 1)
    QTest::addColumn<int>("agreementType");   // 0: no agreement
    QTest::addColumn<double>("balance");
    QTest::addColumn<bool>("enabled");        // the pay button after typing
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("toast");       // a refusal, or empty when the payment screen opens
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("toPay");
    // A member card gives discountType 1. Agreement types 1, 2 and 3 give 2, 3 and 4, any other
    // type leaves it unset, and no discount at all gives 0.
    QTest::addColumn<int>("discountType");    // -1: not set
    // -1 goes with a member card, 0 with no agreement and 7702 with one.
    QTest::addColumn<qint64>("agreementId");  // -99: not set
    QTest::addColumn<int>("payOpt");

    const QString notEnough = u"可用金额不足,使用第三方支付"_s;
    const QString refused = u"输入金额不能超过限额"_s;
    QTest::newRow("card 0.9, balance covers") << u"100"_s << u"500.00"_s << 2 << 0.9 << 0 << 95.0 << true
                                              << u"可用余额:95.00"_s << QString() << u"100"_s << u"90"_s << 1 << qint64(-1) << 1;
    QTest::newRow("balance short") << u"100"_s << u"500.00"_s << 2 << 0.9 << 0 << 80.0 << true << notEnough << QString()
                                   << u"100"_s << u"90"_s << 1 << qint64(-1) << 0;
    // Half a cent leaves the button disabled, and the action refuses it with the limit toast.
    QTest::newRow("half a cent") << u"0.005"_s << u"500.00"_s << 2 << 0.5 << 0 << 95.0 << false << u"可用余额:95.00"_s
                                 << refused << QString() << QString() << 0 << qint64(0) << 0;
    // 0.01 at half price would be 0.005; it stays at one cent.
    QTest::newRow("one cent at half") << u"0.01"_s << u"500.00"_s << 2 << 0.5 << 0 << 95.0 << true << u"可用余额:95.00"_s
                                      << QString() << u"0.01"_s << u"0.01"_s << 1 << qint64(-1) << 1;
    // An amount equal to the limit passes. One cent more is refused, even though the button is
    // enabled.
    QTest::newRow("the limit passes") << u"500"_s << u"500.00"_s << 0 << 1.0 << 0 << 1000.0 << true << u"可用余额:1000.00"_s
                                      << QString() << u"500"_s << u"500"_s << 0 << qint64(0) << 1;
    QTest::newRow("a cent over the limit") << u"500.01"_s << u"500.00"_s << 0 << 1.0 << 0 << 1000.0 << true
                                           << u"可用余额:1000.00"_s << refused << QString() << QString() << 0 << qint64(0) << 0;
    QTest::newRow("33.33 at 0.9") << u"33.33"_s << u"5000.00"_s << 2 << 0.9 << 0 << 30.0 << true << u"可用余额:30.00"_s
                                  << QString() << u"33.33"_s << u"30"_s << 1 << qint64(-1) << 1;
    QTest::newRow("0.15 at 0.7") << u"0.15"_s << u"5000.00"_s << 2 << 0.7 << 0 << 0.10 << true << notEnough << QString()
                                 << u"0.15"_s << u"0.11"_s << 1 << qint64(-1) << 0;
    QTest::newRow("0.29 without card") << u"0.29"_s << u"5000.00"_s << 0 << 1.0 << 0 << 0.29 << true << u"可用余额:0.29"_s
                                       << QString() << u"0.29"_s << u"0.29"_s << 0 << qint64(0) << 1;
    QTest::newRow("agreement type 1") << u"100"_s << u"5000.00"_s << 1 << 0.85 << 1 << 500.0 << true << u"可用余额:500.00"_s
                                      << QString() << u"100"_s << u"85"_s << 2 << qint64(7702) << 1;
    QTest::newRow("agreement type 2") << u"100"_s << u"5000.00"_s << 1 << 0.85 << 2 << 500.0 << true << u"可用余额:500.00"_s
                                      << QString() << u"100"_s << u"85"_s << 3 << qint64(7702) << 1;
    QTest::newRow("agreement type 3") << u"100"_s << u"5000.00"_s << 1 << 0.8 << 3 << 500.0 << true << u"可用余额:500.00"_s
                                      << QString() << u"100"_s << u"80"_s << 4 << qint64(7702) << 1;
    // An unknown agreement type still discounts 100 to 80, but no discountType is sent.
    QTest::newRow("agreement of another type") << u"100"_s << u"5000.00"_s << 1 << 0.8 << 7 << 500.0 << true
                                               << u"可用余额:500.00"_s << QString() << u"100"_s << u"80"_s << -1
                                               << qint64(7702) << 1;
    // The field takes eight whole digits: the ninth and tenth keys are refused.
    QTest::newRow("a ninth whole digit") << u"1234567890"_s << u"9999999999.99"_s << 0 << 1.0 << 0 << 100000000.0 << true
                                         << u"可用余额:100000000.00"_s << QString() << u"12345678"_s << u"12345678"_s << 0
                                         << qint64(0) << 1;
    // A company card without agreement: the card id and number are sent, but the payment is
    // undiscounted and discountType is 0.
    QTest::newRow("company card without agreement") << u"100"_s << u"5000.00"_s << 1 << 0.8 << 0 << 500.0 << true
                                                    << u"可用余额:500.00"_s << QString() << u"100"_s << u"100"_s << 0
                                                    << qint64(0) << 1;
}

void TestShopDetail::quickPay() {
    QFETCH(QString, amount);
    QFETCH(QString, limit);
    QFETCH(int, cardType);
    QFETCH(double, discount);
    QFETCH(int, agreementType);
    QFETCH(double, balance);
    QFETCH(bool, enabled);
    QFETCH(QString, credit);
    QFETCH(QString, toast);
    QFETCH(QString, total);
    QFETCH(QString, toPay);
    QFETCH(int, discountType);
    QFETCH(qint64, agreementId);
    QFETCH(int, payOpt);

    QJsonArray cards;
    // Card ids 6001 and 6003 give the member numbers NO6001 and NO6003.
    if (cardType == 2) cards.append(card(6001, 2, u"禾木咖啡金卡"_s, discount));
    if (cardType == 1) cards.append(card(6003, 1, u"和信科技员工卡"_s));
    QJsonArray agreements;
    // The agreement takes the row's discount, which is what a type 1 card is priced by.
    if (agreementType) agreements.append(agreement(agreementType, discount));
    open(storeBody(2, limit), cardsBody(cards, agreements), balance);

    auto* field = m_page->findChild<QLineEdit*>(u"ibInputMoney"_s);
    QTest::keyClicks(field, amount);
    QCOMPARE(m_page->findChild<QpButton*>(u"ibButtonQuickPay"_s)->isEnabled(), enabled);
    QCOMPARE(creditText(), credit);
    // The limit label hides exactly while the credit line says the balance falls short.
    QCOMPARE(m_page->findChild<QWidget*>(u"ibMoneyLimit"_s)->isVisibleTo(m_page), credit != u"可用金额不足,使用第三方支付"_s);

    // The action is called directly, so its own checks run even where the button is disabled.
    m_page->actionQuickPay();
    if (!toast.isEmpty()) {
        QCOMPARE(QpTestUi::lastToast(), toast);
        QCOMPARE(top(), static_cast<QpViewController*>(m_page));
        return;
    }
    QpViewController* pay = top();
    QVERIFY(QpScreenHasName(pay, u"QpPayViewController"_s));
    QCOMPARE(pay->property("serviceFor").toInt(), 2);
    QCOMPARE(pay->property("payOpt").toInt(), payOpt);
    const auto param = pay->property("quickPassParam").value<QpModelRef<QpParamQuickPay>>();
    QVERIFY(param);
    // The total must be sent as a JSON number, not as text.
    QVERIFY(param->totalAmount.isNumber());
    QCOMPARE(param->totalAmount.toDouble(), total.toDouble());
    QCOMPARE(param->discountAmount.toDouble(), toPay.toDouble());
    if (discountType < 0) QVERIFY(!param->discountType.has());
    else QCOMPARE(param->discountType.toInt(), discountType);
    QCOMPARE(param->agreementId.toLongLong(), agreementId);
    QCOMPARE(param->merchantId.toLongLong(), 1001);
    QCOMPARE(param->storeId.toLongLong(), kStoreId);
    QCOMPARE(param->merchantName.toString(), u"绿野鲜果（徐家汇店）"_s);
    QCOMPARE(param->storeName.toString(), u"绿野鲜果（徐家汇店）"_s);
    QCOMPARE(param->uuid.toString(), m_page->uuid());
    QCOMPARE(param->memberCardId.has(), cardType != 0);
    // A member card passes its own discount; with no card it is 1.0.
    if (cardType == 2) QCOMPARE(param->discount.toDouble(), discount);
    if (cardType == 0) QCOMPARE(param->discount.toDouble(), 1.0);
    if (cardType != 0) QCOMPARE(param->memberNo.toString(), u"NO%1"_s.arg(param->memberCardId.toLongLong()));
    // Handing off to the payment screen empties the amount field.
    QCOMPARE(field->text(), QString());
}

// A text that reached the field without being typed is checked again: beyond eight whole digits
// nothing opens, even under a larger limit.
void TestShopDetail::amountBeyondTypedRangeRefused() {
    open(storeBody(2, u"9999999999.99"_s), cardsBody({}), 95);
    // setText skips the key filter that keeps typing to eight whole digits.
    m_page->findChild<QLineEdit*>(u"ibInputMoney"_s)->setText(u"123456789"_s);
    m_page->actionQuickPay();
    // This refusal has its own toast naming the largest amount, not the limit toast.
    QCOMPARE(QpTestUi::lastToast(), u"金额不能超过99999999.99"_s);
    QCOMPARE(top(), static_cast<QpViewController*>(m_page));
}

// More than the balance goes through the provider's cashier; coming back, the page is as after typing
// nothing: the pay limit shows again and 买单 waits for an amount, and a tap on it says why.
void TestShopDetail::payingAgainAfterHandOff() {
    open(storeBody(2, u"500.00"_s), cardsBody({}), 95);
    auto* field = m_page->findChild<QLineEdit*>(u"ibInputMoney"_s);
    auto* limit = m_page->findChild<QWidget*>(u"ibMoneyLimit"_s);
    auto* pay = m_page->findChild<QpButton*>(u"ibButtonQuickPay"_s);
    QTest::keyClicks(field, u"200"_s);
    // 200 is above the 95 balance, so the limit hides and the credit line points to third-party
    // payment.
    QVERIFY(!limit->isVisibleTo(m_page));
    QCOMPARE(creditText(), u"可用金额不足,使用第三方支付"_s);
    QTest::mouseClick(pay, Qt::LeftButton);
    QVERIFY(QpScreenHasName(top(), u"QpPayViewController"_s));
    // payOpt 0, since the balance does not cover the amount.
    QCOMPARE(top()->property("payOpt").toInt(), 0);
    m_nav->popViewController(false);
    m_app->waitForIdle();
    QCOMPARE(field->text(), QString());
    QVERIFY(limit->isVisibleTo(m_page));
    // With the field emptied by the hand-off, the button is off again.
    QVERIFY(!pay->isEnabled());
    QVERIFY(creditText() != u"可用金额不足,使用第三方支付"_s);
    QTest::mouseClick(pay, Qt::LeftButton);
    // A tap on the emptied form gives the limit toast and opens nothing.
    QCOMPARE(QpTestUi::lastToast(), u"输入金额不能超过限额"_s);
    QpTestUi::screenshot(m_app->env().window(), u"shop-quick-pay-after-hand-off"_s);
    QCOMPARE(top(), static_cast<QpViewController*>(m_page));
    // Two store requests: one from open and one from coming back.
    QCOMPARE(m_app->server().requests(QpApiStore::kGetStoreInfo.path()).size(), 2);   // the return reloaded the page
}

// A card is usable when it is type 2, or type 1 with an agreement. Buttons appear only for two
// usable cards or more, member cards first, and the first is chosen. desc is the chosen card's
// name and description, and factor is the discount in force.
void TestShopDetail::cardButtons_data() {
    QTest::addColumn<QJsonObject>("cards");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<double>("factor");
    QTest::newRow("two member cards") << cardsBody({card(1, 2, u"金卡"_s, 0.88), card(2, 2, u"银卡"_s, 0.95)}) << 2
                                      << u"金卡:持卡享折扣"_s << 0.88;
    // The answer lists the company card first, yet the member card comes first and is chosen.
    QTest::newRow("member card before company card")
        << cardsBody({card(1, 1, u"员工卡"_s), card(2, 2, u"金卡"_s, 0.88)}, {agreement(1, 0.9)}) << 2
        << u"金卡:持卡享折扣"_s << 0.88;
    // The company card lacks an agreement, so only the member card is usable: no buttons, but its
    // text and discount still apply.
    QTest::newRow("one usable card: no button") << cardsBody({card(1, 2, u"金卡"_s, 0.88), card(2, 1, u"员工卡"_s)}) << 0
                                                << u"金卡:持卡享折扣"_s << 0.88;
    QTest::newRow("a company card without agreement is not offered") << cardsBody({card(2, 1, u"员工卡"_s)}) << 0
                                                                     << QString() << 1.0;
    QTest::newRow("no card") << cardsBody({}) << 0 << QString() << 1.0;
    // Type 5 is neither kind, so it is ignored and the discount stays 1.0.
    QTest::newRow("card of an unknown type") << cardsBody({card(3, 5, u"礼品卡"_s, 0.5)}) << 0 << QString() << 1.0;
}

void TestShopDetail::cardButtons() {
    QFETCH(QJsonObject, cards);
    QFETCH(int, buttons);
    QFETCH(QString, desc);
    QFETCH(double, factor);
    open(storeBody(2, u"500.00"_s), cards, 100);
    const QList<QWidget*> shown = QpSubviews(m_page->findChild<QWidget*>(u"ibDiscountSelect"_s));
    QCOMPARE(shown.size(), buttons);
    if (buttons) QVERIFY(static_cast<QpButton*>(shown.first())->isSelected());
    QCOMPARE(m_page->findChild<QpLabel*>(u"ibDiscountDesc"_s)->text(), desc);
    QCOMPARE(m_page->countDisCount(), factor);
    if (buttons == 2) {
        QTest::mouseClick(shown.at(1), Qt::LeftButton);
        QVERIFY(static_cast<QpButton*>(shown.at(1))->isSelected());
        QVERIFY(!static_cast<QpButton*>(shown.at(0))->isSelected());
        // The chosen index is the one stored on the tapped button as qpCardIndex.
        QCOMPARE(m_page->cardIndex(), shown.at(1)->property("qpCardIndex").toLongLong());
    }
}

// The type 1 description depends on the store. With quick pay it quotes the agreement's 0.8 as
// 8.0; without quick pay it says there is none. The order the answers arrive in must not change
// the final text.
void TestShopDetail::typeOneDescriptionInBothOrders_data() {
    QTest::addColumn<bool>("storeFirst");
    QTest::addColumn<int>("payType");
    QTest::addColumn<QString>("desc");
    const QString with = u"和信科技员工专享:该企业的协议折扣为8.0折,员工到店消费享优惠"_s;
    const QString without = u"和信科技员工专享:该企业没有协议折扣,员工到店消费享优惠"_s;
    QTest::newRow("store first, quick pay") << true << 2 << with;
    QTest::newRow("cards first, quick pay") << false << 2 << with;
    QTest::newRow("store first, show card") << true << 1 << without;
    QTest::newRow("cards first, show card") << false << 1 << without;
}

void TestShopDetail::typeOneDescriptionInBothOrders() {
    QFETCH(bool, storeFirst);
    QFETCH(int, payType);
    QFETCH(QString, desc);
    const QJsonObject cards = cardsBody({card(9, 1, u"员工卡"_s), card(8, 1, u"员工副卡"_s)}, {agreement(3, 0.8)});
    // The later answer is held until the earlier one has been shown.
    m_app->server().script(storeFirst ? QpApiStore::kGetCardsByStoreId.path() : QpApiStore::kGetStoreInfo.path(), held(storeFirst ? cards : storeBody(payType, u"500.00"_s)));
    open(storeFirst ? storeBody(payType, u"500.00"_s) : QJsonObject(), storeFirst ? QJsonObject() : cards, 100, 1);
    QTRY_COMPARE(m_app->server().heldCount(), 1);
    auto* descLabel = m_page->findChild<QpLabel*>(u"ibDiscountDesc"_s);
    if (storeFirst) {
        QCOMPARE(m_page->findChild<QpLabel*>(u"ibName"_s)->text(), u"绿野鲜果（徐家汇店）"_s);
        // With the cards still held, the description is empty.
        QCOMPARE(descLabel->text(), QString());
    } else {
        // Before the store is known the terms read as a store without quick pay; the second card is chosen.
        QCOMPARE(descLabel->text(), u"和信科技员工专享:该企业没有协议折扣,员工到店消费享优惠"_s);
        // The second card is chosen before the store arrives, to check that the late store answer
        // keeps it.
        QTest::mouseClick(QpSubviews(m_page->findChild<QWidget*>(u"ibDiscountSelect"_s)).value(1), Qt::LeftButton);
        QCOMPARE(m_page->cardIndex(), 1);
    }
    // The held answer arrives now. QTRY_COMPARE waits for the page to redraw the description.
    m_app->server().releaseHeld();
    m_app->waitForIdle();
    QTRY_COMPARE(descLabel->text(), desc);
    QCOMPARE(m_page->cardIndex(), storeFirst ? 0 : 1);   // the choice stays
}

void TestShopDetail::shorterLaterCardList() {
    // Two card answers are queued, the first for open and the empty one for the reappearance, so
    // open is given none.
    m_app->server().answerStatus(QpApiStore::kGetCardsByStoreId.path(), 200, cardsBody({card(1, 2, u"金卡"_s, 0.88), card(2, 2, u"银卡"_s, 0.95)}));
    m_app->server().answerStatus(QpApiStore::kGetCardsByStoreId.path(), 200, cardsBody({}));
    open(storeBody(2, u"500.00"_s), {}, 100);
    QTest::mouseClick(QpSubviews(m_page->findChild<QWidget*>(u"ibDiscountSelect"_s)).value(1), Qt::LeftButton);
    QCOMPARE(m_page->cardIndex(), 1);
    reappear();
    // The kept index names no card of the empty list: no discount and no member fields.
    QCOMPARE(m_page->cardIndex(), 1);
    QCOMPARE(m_page->countDisCount(), 1.0);
    // Typing 10 and paying shows what the kept index does to the parameters.
    QTest::keyClicks(m_page->findChild<QLineEdit*>(u"ibInputMoney"_s), u"10"_s);
    m_page->actionQuickPay();
    const auto param = top()->property("quickPassParam").value<QpModelRef<QpParamQuickPay>>();
    QCOMPARE(param->discountType.toInt(), 0);
    QVERIFY(!param->memberCardId.has());
    // No discount: 10 stays 10.
    QCOMPARE(param->discountAmount.toDouble(), 10.0);
}

// The add call sends storeId as a number, and the remove call sends storeIds as text. When result
// is false, the toast repeats the server's message and the heart keeps its state.
void TestShopDetail::favorite_data() {
    QTest::addColumn<bool>("favorited");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("after");
    QTest::newRow("add") << false << true << QpApiFavorite::kAddFavoriteStore.path() << QJsonObject{{u"storeId"_s, kStoreId}} << u"收藏成功"_s << true;
    QTest::newRow("remove") << true << true << QpApiFavorite::kRemoveFavoriteStore.path() << QJsonObject{{u"storeIds"_s, u"3001"_s}} << u"取消成功"_s
                            << false;
    QTest::newRow("refused") << false << false << QpApiFavorite::kAddFavoriteStore.path() << QJsonObject{{u"storeId"_s, kStoreId}}
                             << u"收藏数量已达上限"_s << false;
}

void TestShopDetail::favorite() {
    QFETCH(bool, favorited);
    QFETCH(bool, result);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QString, toast);
    QFETCH(bool, after);
    open(storeBody(2, u"500.00"_s, true, favorited), cardsBody({}), 100);
    // Queued after open, so the page's own load does not use it. The message is sent in every row
    // but only shown on refusal.
    m_app->server().answerStatus(path, 200, {{u"result"_s, result}, {u"message"_s, u"收藏数量已达上限"_s}});
    QTest::mouseClick(m_page->findChild<QpButton*>(u"ibFav"_s), Qt::LeftButton);
    m_app->waitForIdle();
    // Exactly one call per tap.
    QCOMPARE(m_app->server().requests(path).size(), 1);
    QCOMPARE(m_app->server().lastRequest(path).bodyObject(), body);
    QCOMPARE(QpTestUi::lastToast(), toast);
    QCOMPARE(m_page->findChild<QpButton*>(u"ibFav"_s)->isSelected(), after);
}

void TestShopDetail::showCard_data() {
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("guest") << false;
    QTest::newRow("member") << true;
}

void TestShopDetail::showCard() {
    QFETCH(bool, signedIn);
    // Only the member row sets a login token.
    if (signedIn) QpSessionToken::setLoginToken(u"tok-1"_s);
    // One company card with a type 2 agreement; it is the card the card page must receive.
    open(storeBody(1, u"500.00"_s), cardsBody({card(9, 1, u"员工卡"_s)}, {agreement(2, 0.85)}), 100);
    QTest::mouseClick(m_page->findChild<QpButton*>(u"ibButtonShowPay"_s), Qt::LeftButton);
    if (!signedIn) {
        // A guest gets a sign-in question and stays on the page; the cancel button closes it.
        QVERIFY(QpTestUi::topAlert());
        QCOMPARE(QpTestUi::topAlert()->message(), u"您尚未登录，是否登录"_s);
        QCOMPARE(top(), static_cast<QpViewController*>(m_page));
        QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
        return;
    }
    QVERIFY(QpScreenHasName(top(), u"QpCardsDetailViewController"_s));
    // The card page receives the card and the agreement as properties holding model refs.
    const auto chosen = top()->property("cards").value<QpModelRef<QpModelMerchantMerberCard>>();
    const auto terms = top()->property("agreements").value<QpModelRef<QpModelMerchantAgreement>>();
    QCOMPARE(chosen->memberCardId.toLongLong(), 9);
    QCOMPARE(terms->agreementId.toLongLong(), 7702);
}

void TestShopDetail::mapOfTheStore() {
    open(storeBody(2, u"500.00"_s), cardsBody({}), 100);
    // The address row opens the map screen for the store.
    QTest::mouseClick(m_page->findChild<QpButton*>(u"addressRow"_s), Qt::LeftButton);
    QVERIFY(QpScreenHasName(top(), u"QpShopMapDetailViewController"_s));
    const auto coordinate = top()->property("coordinate").value<QpLocationCoordinate>();
    // The latitude and longitude sent in storeBody.
    QCOMPARE(coordinate, (QpLocationCoordinate{31.1945, 121.4376}));
}

QTEST_MAIN(TestShopDetail)
#include "tst_shop_detail.moc"
