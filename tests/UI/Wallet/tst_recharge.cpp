// The recharges: the tabbed screen, the member-card and phone top-up pages and the merchant-voucher
// page, against the fake server.
#include "QpAlertView.h"
#include "QpApiMerchant.h"
#include "QpApiOrder.h"
#include "QpAttributedString.h"
#include "QpBorderIBnspectable.h"
#include "QpLabelMutableString.h"
#include "QpPalette.h"
#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpMerchantVoucherRechargeViewController.h"
#include "QpMessageStore.h"
#include "QpNotificationCenter.h"
#include "QpOrderModle.h"
#include "QpPop.h"
#include "QpRechargeMainViewController.h"
#include "QpRechargeMemberViewController.h"
#include "QpRechargeMobileViewController.h"
#include "QpRechargeOptionGrid.h"
#include "QpSelectedViewController.h"
#include "QpTabView.h"
#include "QpTestUi.h"
#include "QpViewTag.h"
#include "QpWalletTesting.h"
#include <QJsonArray>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;
using namespace QpWalletTesting;

namespace {

// When letter is undefined, "firstLetter" is left out, giving a merchant that belongs to no letter
// group.
QJsonObject merchant(int id, const QString& name, const QJsonValue& letter = QJsonValue::Undefined) {
    QJsonObject m{{u"merchantId"_s, id}, {u"name"_s, name}, {u"icon"_s, u""_s}};
    if (!letter.isUndefined()) m.insert(u"firstLetter"_s, letter);
    return m;
}

// price is the face value and salePrice the amount actually paid. The discount text is optional.
QJsonObject option(int id, double price, double sale, const QString& discount = QString()) {
    return {{u"rechargeOptionId"_s, id}, {u"name"_s, u"选项"_s}, {u"price"_s, price}, {u"salePrice"_s, sale},
            {u"discountInfo"_s, discount}};
}

// A card entry whose "isDefault" marks the card the member page picks first.
QJsonObject card(int cardId, const QString& name, bool isDefault, const QJsonArray& members) {
    return {{u"card"_s, QJsonObject{{u"memberCardId"_s, cardId}, {u"name"_s, name}}}, {u"isDefault"_s, isDefault},
            {u"members"_s, members}};
}

QJsonObject member(int memberId, int cardId, const QString& no, const QString& name) {
    return {{u"memberId"_s, memberId}, {u"memberCardId"_s, cardId}, {u"memberNo"_s, no}, {u"memberName"_s, name}};
}

// Two options, the second above the limit; two cards, the second the default with one member.
QJsonObject memberOptions() {
    // The limit is 300: option 11 (face 100, paid 95) is within it, and option 12 (face 500) is
    // above it. Card 502 sits at index 1.
    return {{u"list"_s, QJsonArray{option(11, 100, 95, u"9.5折"_s), option(12, 500, 480)}},
            {u"prompt"_s, u"充值后请到店核销"_s},
            {u"maxRechargeMoney"_s, 300},
            {u"cards"_s, QJsonArray{card(501, u"银卡"_s, false, {}),
                                    card(502, u"金卡"_s, true, {member(9001, 502, u"HM001"_s, u"林晓雨"_s)})}}};
}

}  // namespace

class TestRecharge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_app.reset(); }

    void mainScreen();
    void memberNoRecentMerchant();
    void memberRechargeFlow();
    void memberTwoTapsTwoIds();
    void memberFailedAnswers_data();
    void memberFailedAnswers();
    void memberKeptByIdAfterOrderNotice();
    void memberNoDefaultCardAndCardPosition();
    void greyTilesAreSilent();
    void chooserGroups();
    void mobileChecksAndBody_data();
    void mobileChecksAndBody();
    void mobileFirstMerchantAndBalance();
    void mobileEmptyList();
    void voucherPage();
    void voucherUuidPerAppearance();
    void unknownOutcome_data();
    void unknownOutcome();
    void refusedConnectionSendsAgain();

private:
    // The member-card or the phone top-up page ready to recharge its first option, and the path it posts.
    QpRechargeBaseViewController* openPage(bool mobile, QString* path);
    QpRechargeMemberViewController* openMember(const QJsonObject& merchants, const QJsonObject& options,
                                               const QJsonObject& wallet);
    QpRechargeMobileViewController* openMobile(const QJsonObject& merchants, const QJsonObject& options,
                                               const QJsonObject& wallet);
    QpMerchantVoucherRechargeViewController* openVoucher(const QJsonObject& info, const QJsonObject& options);
    void pressConfirm();
    std::unique_ptr<QpTestApp> m_app;
    // Set by each open helper to the stack the page was pushed on.
    QpNavigationController* m_nav = nullptr;
};

void TestRecharge::init() {
    m_app = std::make_unique<QpTestApp>();
    // Signed in with this number, which the phone page later prefills.
    signIn(*m_app, u"13800000000"_s);
}

QpRechargeMemberViewController* TestRecharge::openMember(const QJsonObject& merchants, const QJsonObject& options,
                                                         const QJsonObject& wallet) {
    // All three endpoints are scripted before the push, because the page asks for them while
    // loading.
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByRecharge.path(), 200, merchants);
    m_app->server().answerStatus(QpApiWallet::kGetRechargeOptions.path(), 200, options);
    m_app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, wallet);
    m_nav = stackOf(*m_app);
    auto* page = push<QpRechargeMemberViewController>(m_nav, QpScreens::RechargeMember);
    // Loading and the first appearance: two merchant lists, each followed by the wallet (and the options).
    settle(*m_app, 2, QpApiMerchant::kGetMerchantsByRecharge.path());
    m_app->waitForIdle();
    m_app->advance(0);
    return page;
}

QpRechargeMobileViewController* TestRecharge::openMobile(const QJsonObject& merchants, const QJsonObject& options,
                                                         const QJsonObject& wallet) {
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByRecharge.path(), 200, merchants);
    m_app->server().answerStatus(QpApiWallet::kGetRechargeOptions.path(), 200, options);
    m_app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, wallet);
    m_nav = stackOf(*m_app);
    auto* page = push<QpRechargeMobileViewController>(m_nav, QpScreens::RechargeMobile);
    // The phone page waits for one merchant list, unlike the member page's two.
    settle(*m_app, 1, QpApiMerchant::kGetMerchantsByRecharge.path());
    m_app->waitForIdle();
    m_app->advance(0);
    return page;
}

QpRechargeBaseViewController* TestRecharge::openPage(bool mobile, QString* path) {
    *path = mobile ? QpApiWallet::kRechargeForPhone.path() : QpApiWallet::kRecharge.path();
    if (mobile)
        return openMobile({{u"list"_s, QJsonArray{merchant(2001, u"话费充值中心"_s)}}},
                          {{u"list"_s, QJsonArray{option(21, 50, 49.5)}}, {u"maxRechargeMoney"_s, 300}}, {{u"total"_s, 100}});
    return openMember({{u"recentList"_s, QJsonArray{merchant(1004, u"禾木咖啡"_s)}}}, memberOptions(), {{u"total"_s, 500}});
}

void TestRecharge::pressConfirm() {
    QVERIFY(m_app->env().window());
    const QList<QpButton*> buttons = m_app->env().window()->findChildren<QpButton*>();
    // Both the tag 1 and the title are required, since a "确定" button may appear elsewhere in the
    // window. Only the first match is pressed.
    for (QpButton* button : buttons)
        if (button->isVisible() && QpViewTag::tag(button) == 1 && button->title() == u"确定"_s) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
            return;
        }
    // Reached only when no visible confirm button exists, for example when no dialog was opened.
    QFAIL("no 确定 button");
}

void TestRecharge::mainScreen() {
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByRecharge.path(), 200, {{u"list"_s, QJsonArray()}});
    m_app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, {{u"total"_s, 10}});
    m_nav = stackOf(*m_app);
    auto* main = push<QpRechargeMainViewController>(m_nav, QpScreens::RechargeMain);
    QVERIFY(main);
    // Advances the test clock 300 ms before waiting for idle, so delayed work started by the two
    // tabs has run.
    m_app->advance(300);
    m_app->waitForIdle();
    QCOMPARE(main->ibTabView()->contents().size(), 2);
    QCOMPARE(main->ibTabView()->contents().at(0).pageTitile, u"会员卡充值"_s);
    QCOMPARE(main->ibTabView()->contents().at(1).pageTitile, u"话费充值"_s);
    QVERIFY(main->ibTabView()->fixSelector());
    QVERIFY(qobject_cast<QpRechargeMemberViewController*>(main->ibTabView()->getControllerWithIndex(0)));
    QVERIFY(qobject_cast<QpRechargeMobileViewController*>(main->ibTabView()->getControllerWithIndex(1)));
    QpTestUi::screenshot(main, u"recharge_main"_s);
    QP_VERIFY_SHOWN_TEXTS(main);
    // The list button opens the order list limited to top-ups ("onlyCZ").
    QTest::mouseClick(main->listButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QpViewController* list = m_nav->topViewController();
    QVERIFY(QpScreenHasName(list, QpScreens::OrderList));
    QCOMPARE(list->property("onlyCZ").toBool(), true);
}

void TestRecharge::memberNoRecentMerchant() {
    auto* page = openMember({{u"recentList"_s, QJsonArray()}, {u"list"_s, QJsonArray{merchant(1001, u"绿野鲜果"_s, u"L"_s)}}},
                            memberOptions(), {{u"total"_s, 200}});
    // With no recent merchant, the merchant row shows the placeholder and no options are
    // requested.
    QCOMPARE(QpTableLayout::getCellTitleWithIndex(page->ibTableView(), {0, 0}), u"请选择"_s);
    QVERIFY(m_app->server().requests(QpApiWallet::kGetRechargeOptions.path()).isEmpty());
    // The wallet is still asked for, with merchant id 0.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiWallet::kGetWallet.path()).bodyObject(),
                    (QJsonObject{{u"merchantId"_s, 0}}));
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiMerchant::kGetMerchantsByRecharge.path()).bodyObject(),
                    (QJsonObject{{u"rechargeType"_s, 1}, {u"keyward"_s, u""_s}, {u"startIdx"_s, 0}, {u"pageSize"_s, 0}}));
}

void TestRecharge::memberRechargeFlow() {
    auto* page = openMember({{u"recentList"_s, QJsonArray{merchant(1004, u"禾木咖啡"_s, u"H"_s)}}, {u"list"_s, QJsonArray()}},
                            memberOptions(), {{u"total"_s, 131072.01}});
    // The single recent merchant is chosen at once, and its options are asked for with
    // rechargeType 1.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiWallet::kGetRechargeOptions.path()).bodyObject(),
                    (QJsonObject{{u"merchantId"_s, 1004}, {u"rechargeType"_s, 1}}));
    QCOMPARE(QpTableLayout::getCellTitleWithIndex(page->ibTableView(), {0, 0}), u"禾木咖啡"_s);
    // The default card, its first member prefilled.
    QCOMPARE(page->indexCardType(), qint64(1));
    QCOMPARE(QpTableLayout::getCellValueWithTitle(page->ibTableView(), u"卡号"_s).toString(), u"HM001"_s);
    QCOMPARE(QpTableLayout::getCellValueWithTitle(page->ibTableView(), u"姓名"_s).toString(), u"林晓雨"_s);
    QVERIFY(page->optionGrid());
    QCOMPARE(page->optionGrid()->count(), 2);
    // The amount is shown to the cent.
    QCOMPARE(attributedText(page->balanceLabel()).string(), u"可用积分余额: 131072.01"_s);
    QpTestUi::screenshot(page, u"recharge_member"_s);
    QP_VERIFY_SHOWN_TEXTS(page);

    m_app->server().answerStatus(QpApiWallet::kRecharge.path(), 200, {{u"orderId"_s, qint64(240603000116)}});
    // Option 0 opens the confirm dialog, listing the paid 95, the face value 100, the member's
    // card number, the card type, the merchant and the holder.
    page->tapOption(0);
    QVERIFY(page->confirmDialog());
    QCOMPARE(attributedText(page->confirmDialog()->findChild<QpLabel*>(u"confirmLines"_s)).string(),
             u"实        付: 95.00\n面        额: 100.00\n卡        号: HM001\n卡  类  型: 金卡\n"
             u"对方账号: 禾木咖啡\n持  卡  人: 林晓雨"_s);
    QpTestUi::screenshot(m_app->env().window(), u"recharge_dialog"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // Clears the earlier merchant-list requests, so the later wait for one merchant list counts
    // only the one after the recharge.
    m_app->server().clearRequests();
    pressConfirm();
    settle(*m_app, 1, QpApiWallet::kRecharge.path(), 0);
    const QpRecordedRequest sent = m_app->server().lastRequest(QpApiWallet::kRecharge.path());
    // The head's uniqueId matches the one the page keeps, and uniqueRequired is sent as the string
    // "false", not a boolean.
    QCOMPARE(sent.head().value(u"uniqueId"_s).toString(), page->lastUniqueId());
    QCOMPARE(sent.head().value(u"uniqueRequired"_s), QJsonValue(u"false"_s));
    // totalAmount carries the face value 100 and discountAmount the paid 95.
    QP_COMPARE_JSON(sent.bodyObject(),
                    (QJsonObject{{u"merchantId"_s, 1004}, {u"rechargeType"_s, 1}, {u"rechargeOptionId"_s, 11},
                                 {u"totalAmount"_s, 100}, {u"discountAmount"_s, 95}, {u"memberId"_s, 9001},
                                 {u"memberNo"_s, u"HM001"_s}, {u"memberCardId"_s, 502}, {u"memberCardName"_s, u"金卡"_s},
                                 {u"memberName"_s, u"林晓雨"_s}}));
    QpViewController* detail = m_nav->topViewController();
    QVERIFY(QpScreenHasName(detail, QpScreens::RechargeOrderDetail));
    const auto order = detail->property("orderItem").value<QpModelRef<QpOrderModle>>();
    QCOMPARE(order->orderId.toLongLong(), 240603000116);
    // A member-card top-up gives order type 5, and the phone one gives 6.
    QCOMPARE(order->orderType.toInt(), 5);
    // Then the merchant list again, with reset.
    QVERIFY(m_app->waitForRequests(1, QpApiMerchant::kGetMerchantsByRecharge.path()));
}

void TestRecharge::memberTwoTapsTwoIds() {
    auto* page = openMember({{u"recentList"_s, QJsonArray{merchant(1004, u"禾木咖啡"_s)}}}, memberOptions(), {{u"total"_s, 500}});
    // A 301 status carrying an exception message: each recharge is refused, and the page stays.
    m_app->server().answerStatus(QpApiWallet::kRecharge.path(), 301, {}, {{u"exception"_s, u"积分余额不足"_s}});
    QStringList ids;
    for (int i = 1; i <= 2; ++i) {
        page->tapOption(0);
        pressConfirm();
        // i is the cumulative count of recharge requests, 1 and then 2.
        settle(*m_app, i, QpApiWallet::kRecharge.path(), 0);
        ids << m_app->server().lastRequest(QpApiWallet::kRecharge.path()).head().value(u"uniqueId"_s).toString();
    }
    QCOMPARE(ids.size(), 2);
    QVERIFY(!ids.at(0).isEmpty());
    // Each confirm sends a new, non-empty uniqueId.
    QVERIFY(ids.at(0) != ids.at(1));
    QCOMPARE(m_nav->topViewController(), page);
}

void TestRecharge::memberFailedAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QJsonObject>("body");
    // Three failed answers that must not open the order detail: a 500 status even with an order
    // id, a 200 status without one, and a refusal.
    QTest::newRow("status 500 with an order id") << 500 << QJsonObject{{u"orderId"_s, 1}};
    QTest::newRow("200 without an order id") << 200 << QJsonObject();
    QTest::newRow("refused") << 301 << QJsonObject();
}

void TestRecharge::memberFailedAnswers() {
    QFETCH(int, status);
    QFETCH(QJsonObject, body);
    auto* page = openMember({{u"recentList"_s, QJsonArray{merchant(1004, u"禾木咖啡"_s)}}}, memberOptions(), {{u"total"_s, 500}});
    m_app->server().answerStatus(QpApiWallet::kRecharge.path(), status, body);
    page->tapOption(0);
    pressConfirm();
    settle(*m_app, 1, QpApiWallet::kRecharge.path(), 0);
    QCOMPARE(m_nav->topViewController(), page);
}

void TestRecharge::memberKeptByIdAfterOrderNotice() {
    const QJsonObject first{{u"recentList"_s, QJsonArray{merchant(1004, u"禾木咖啡"_s)}},
                            {u"list"_s, QJsonArray{merchant(1001, u"绿野鲜果"_s, u"L"_s), merchant(1002, u"川味小馆"_s, u"C"_s)}}};
    auto* page = openMember(first, memberOptions(), {{u"total"_s, 500}});
    // Chooses merchant 1001 from the lettered list.
    page->selectedSection(2, 0, u"绿野鲜果"_s, 1001);
    m_app->waitForIdle();
    QCOMPARE(page->getMerchantSelected()->merchantId.toLongLong(), 1001);
    // The list comes back reordered after an order notice: the same merchant stays chosen.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiWallet::kGetRechargeOptions.path(), 200, memberOptions());
    m_app->server().answerStatus(QpApiWallet::kGetWallet.path(), 200, {{u"total"_s, 500}});
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantsByRecharge.path(), 200,
                                 {{u"recentList"_s, QJsonArray{merchant(1002, u"川味小馆"_s)}},
                                  {u"list"_s, QJsonArray{merchant(1004, u"禾木咖啡"_s), merchant(1001, u"绿野鲜果"_s, u"L"_s)}}});
    m_app->server().clearRequests();
    // The order notice makes the page reload its merchant list, then its options and wallet.
    QpNotificationCenter::defaultCenter().postNotificationName(QpMessageStore::kOrderNotification);
    settle(*m_app, 1, QpApiMerchant::kGetMerchantsByRecharge.path(), 0);
    m_app->waitForIdle();
    QCOMPARE(page->getMerchantSelected()->merchantId.toLongLong(), 1001);
    // Positions run through the recent list, then the full list: 1002 at 0, 1004 at 1, 1001 at 2.
    QCOMPARE(page->indexMerchant(), qint64(2));
    // The options are asked for again for the kept merchant, not for the new first one.
    QCOMPARE(m_app->server().lastRequest(QpApiWallet::kGetRechargeOptions.path()).bodyObject().value(u"merchantId"_s).toInt(), 1001);
}

void TestRecharge::memberNoDefaultCardAndCardPosition() {
    QJsonObject options = memberOptions();
    options.insert(u"cards"_s, QJsonArray{card(501, u"银卡"_s, false, {}), card(502, u"金卡"_s, false, {})});
    auto* page = openMember({{u"recentList"_s, QJsonArray{merchant(1004, u"禾木咖啡"_s)}}}, options, {{u"total"_s, 500}});
    // No card is marked default, so no card is chosen (-1) and the card number stays empty.
    QCOMPARE(page->indexCardType(), qint64(-1));
    QCOMPARE(QpTableLayout::getCellValueWithTitle(page->ibTableView(), u"卡号"_s).toString(), QString());
    page->tapOption(0);
    // Without a card type, an option only shows a toast.
    QCOMPARE(QpTestUi::lastToast(), u"请选择卡类型"_s);
    // Choosing the second card (two cards may share a name: the position counts), with no member.
    QpFormValue row = rowData(page->ibTableView(), u"卡类型"_s);
    // The index chooses the card by position, because both cards could carry the same name.
    row.setValue(u"index"_s, 1);
    page->changeCell(page->ibTableView(), nullptr, 8, u"卡类型"_s, row, u"金卡"_s);
    QCOMPARE(page->indexCardType(), qint64(1));
    type(page->ibTableView(), u"卡号"_s, u"NEW01"_s);
    type(page->ibTableView(), u"姓名"_s, u"周哲"_s);
    m_app->server().answerStatus(QpApiWallet::kRecharge.path(), 200, {{u"orderId"_s, 7}});
    page->tapOption(0);
    pressConfirm();
    settle(*m_app, 1, QpApiWallet::kRecharge.path(), 0);
    const QJsonObject body = m_app->server().lastRequest(QpApiWallet::kRecharge.path()).bodyObject();
    // No member was chosen, so memberId is 0, and the typed card number is sent.
    QCOMPARE(body.value(u"memberId"_s), QJsonValue(0));
    QCOMPARE(body.value(u"memberCardId"_s), QJsonValue(502));
    QCOMPARE(body.value(u"memberNo"_s), QJsonValue(u"NEW01"_s));
}

void TestRecharge::greyTilesAreSilent() {
    // A wallet of 50 cannot pay option 0's 95, and option 1 is above the limit.
    auto* page = openMember({{u"recentList"_s, QJsonArray{merchant(1004, u"禾木咖啡"_s)}}}, memberOptions(), {{u"total"_s, 50}});
    QVERIFY(!page->optionGrid()->isAvailable(0));   // 95 above the wallet's 50
    QVERIFY(!page->optionGrid()->isAvailable(1));   // above the limit
    // The tile's frame, found by its tag, is drawn in the grey border colour.
    QCOMPARE(borderColor(QpViewTag::viewWithTag(page->optionGrid()->tile(0), QpRechargeOptionGrid::kFrame)), QpPalette::kBorderGrey);
    QTest::mouseClick(page->optionGrid()->tile(0), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!page->confirmDialog());
    // A grey tile gives neither a dialog nor a toast.
    QCOMPARE(QpTestUi::lastToast(), QString());
}

void TestRecharge::chooserGroups() {
    auto* page = openMember({{u"recentList"_s, QJsonArray()},
                             {u"list"_s, QJsonArray{merchant(1, u"绿野"_s, u"L"_s), merchant(2, u"小写"_s, u"l"_s),
                                                    merchant(3, u"两字"_s, u"AB"_s), merchant(4, u"无字母"_s),
                                                    merchant(5, u"阿福"_s, u"A"_s)}}},
                            memberOptions(), {{u"total"_s, 50}});
    page->openMerchantChooser();
    auto* chooser = qobject_cast<QpSelectedViewController*>(m_nav->topViewController());
    QVERIFY(chooser);
    QCOMPARE(chooser->iTitle(), u"选择商户"_s);
    // The recent group comes first even when empty, and the groups "A" and "L" each hold a
    // merchant with that single upper-case letter. "#" collects the rest: a lower-case "l", the
    // two-letter "AB", and a missing letter.
    QCOMPARE(chooser->titles(), (QStringList{u"最近"_s, u"A"_s, u"L"_s, u"#"_s}));
    QCOMPARE(chooser->datas().at(0).toStringList(), QStringList());
    QCOMPARE(chooser->datas().at(1).toStringList(), QStringList{u"阿福"_s});
    QCOMPARE(chooser->datas().at(3).toStringList(), (QStringList{u"小写"_s, u"两字"_s, u"无字母"_s}));
    QpTestUi::screenshot(chooser, u"recharge_chooser"_s);
    QP_VERIFY_SHOWN_TEXTS(chooser);
}

void TestRecharge::mobileChecksAndBody_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toast");   // empty: sent
    // The surrounding spaces are trimmed before the check, and the number is sent without them.
    QTest::newRow("spaces trimmed") << u" 13800000001 "_s << u"周哲"_s << QString();
    QTest::newRow("short number") << u"12345"_s << u"周哲"_s << u"请输入正确手机号"_s;
    QTest::newRow("not starting with 1") << u"23800000001"_s << u"周哲"_s << u"请输入正确手机号"_s;
    QTest::newRow("no phone (a guest)") << QString() << u"周哲"_s << u"请输入正确手机号"_s;
    // A name of only spaces counts as missing.
    QTest::newRow("no name") << u"13800000001"_s << u"  "_s << u"请输入姓名"_s;
}

void TestRecharge::mobileChecksAndBody() {
    QFETCH(QString, phone);
    QFETCH(QString, name);
    QFETCH(QString, toast);
    auto* page = openMobile({{u"list"_s, QJsonArray{merchant(2001, u"话费充值中心"_s)}}},
                            {{u"list"_s, QJsonArray{option(21, 50, 49.5)}}, {u"maxRechargeMoney"_s, 300}},
                            {{u"total"_s, 100}});
    type(page->ibTableView(), u"手机号"_s, phone);
    type(page->ibTableView(), u"姓名"_s, name);
    m_app->server().answerStatus(QpApiWallet::kRechargeForPhone.path(), 200, {{u"orderId"_s, qint64(240603000117)}});
    page->tapOption(0);
    // Rows with a toast stop at the check: no dialog opens and nothing is sent.
    if (!toast.isEmpty()) {
        QCOMPARE(QpTestUi::lastToast(), toast);
        QVERIFY(!page->confirmDialog());
        return;
    }
    QCOMPARE(attributedText(page->confirmDialog()->findChild<QpLabel*>(u"confirmLines"_s)).string(),
             u"实        付: 49.50\n面        额: 50.00\n手机号码: 13800000001\n对方账号: 话费充值中心\n持  卡  人: 周哲"_s);
    pressConfirm();
    settle(*m_app, 1, QpApiWallet::kRechargeForPhone.path(), 0);
    const QpRecordedRequest sent = m_app->server().lastRequest(QpApiWallet::kRechargeForPhone.path());
    QCOMPARE(sent.head().value(u"uniqueId"_s).toString(), page->lastUniqueId());
    // The phone top-up sends rechargeType 2, and the phone number and name instead of member
    // fields.
    QP_COMPARE_JSON(sent.bodyObject(),
                    (QJsonObject{{u"merchantId"_s, 2001}, {u"rechargeType"_s, 2}, {u"rechargeOptionId"_s, 21},
                                 {u"totalAmount"_s, 50}, {u"discountAmount"_s, 49.5},
                                 {u"memberPhoneNo"_s, u"13800000001"_s}, {u"memberName"_s, u"周哲"_s}}));
    QpViewController* detail = m_nav->topViewController();
    QVERIFY(QpScreenHasName(detail, QpScreens::RechargeOrderDetail));
    QCOMPARE(detail->property("orderItem").value<QpModelRef<QpOrderModle>>()->orderType.toInt(), 6);
}

void TestRecharge::mobileFirstMerchantAndBalance() {
    auto* page = openMobile({{u"list"_s, QJsonArray{merchant(2001, u"话费充值中心"_s), merchant(2002, u"另一家"_s)}}},
                            {{u"list"_s, QJsonArray{option(21, 50, 49.5), option(22, 100, 99), option(23, 200, 198)}},
                             {u"maxRechargeMoney"_s, 300}, {u"prompt"_s, u"充值一般在10分钟内到账"_s}},
                            {{u"total"_s, 131072.01}});
    // Of two merchants, the first is chosen, and both options and wallet are asked for with its
    // id.
    QCOMPARE(m_app->server().lastRequest(QpApiWallet::kGetRechargeOptions.path()).bodyObject(),
             (QJsonObject{{u"merchantId"_s, 2001}, {u"rechargeType"_s, 2}}));
    QCOMPARE(m_app->server().lastRequest(QpApiWallet::kGetWallet.path()).bodyObject().value(u"merchantId"_s).toInt(), 2001);
    QCOMPARE(attributedText(page->balanceLabel()).string(), u"可用积分余额: 131072.01"_s);
    // The phone field is prefilled with the signed-in number.
    QCOMPARE(rowData(page->ibTableView(), u"手机号"_s).value(u"vString"_s).toString(), u"13800000000"_s);
    // Three options give a grid 100 high, while the voucher page's two options give 50.
    QCOMPARE(page->optionGrid()->height(), 100);
    QpTestUi::screenshot(page, u"recharge_mobile"_s);
    QP_VERIFY_SHOWN_TEXTS(page);
}

void TestRecharge::mobileEmptyList() {
    // An empty merchant list leaves the placeholder, and neither options nor the wallet are asked
    // for.
    auto* page = openMobile({{u"list"_s, QJsonArray()}}, {{u"list"_s, QJsonArray{option(21, 50, 49.5)}}}, {{u"total"_s, 100}});
    QCOMPARE(QpTableLayout::getCellTitleWithIndex(page->ibTableView(), {0, 0}), u"请选择"_s);
    QVERIFY(m_app->server().requests(QpApiWallet::kGetRechargeOptions.path()).isEmpty());
    QVERIFY(m_app->server().requests(QpApiWallet::kGetWallet.path()).isEmpty());
}

QpMerchantVoucherRechargeViewController* TestRecharge::openVoucher(const QJsonObject& info, const QJsonObject& options) {
    m_app->server().answerStatus(QpApiMerchant::kGetMerchantInfo.path(), 200, info);
    m_app->server().answerStatus(QpApiWallet::kGetRechargeOptions.path(), 200, options);
    m_nav = stackOf(*m_app);
    QpModelRef<QpModelMerchantVoucherItem> item;
    // The item holds only the merchant id, as text; the merchant name is filled in later from the
    // info answer.
    item.edit().merchantId = QpText(u"1004"_s);
    auto* page = push<QpMerchantVoucherRechargeViewController>(m_nav, QpScreens::MerchantVoucherRecharge,
                                                               {{u"voucherItem"_s, QVariant::fromValue(item)}});
    // Waits for the options request only; the info request is also answered by then in the tests
    // below.
    settle(*m_app, 1, QpApiWallet::kGetRechargeOptions.path());
    m_app->waitForIdle();
    return page;
}

namespace {
QJsonObject voucherInfo(bool display) {
    return {{u"display"_s, display},
            {u"merchant"_s, QJsonObject{{u"merchantId"_s, 1004}, {u"name"_s, u"禾木咖啡"_s}, {u"fullName"_s, u"上海禾木餐饮有限公司"_s},
                                        {u"label"_s, u"咖啡 · 轻食"_s}, {u"productCount"_s, 0}}}};
}
QJsonObject voucherOptions() {
    return {{u"list"_s, QJsonArray{option(31, 100, 90), option(32, 600, 100)}}, {u"maxRechargeMoney"_s, 500},
            {u"prompt"_s, u"现金券可在全部门店使用"_s}};
}
}  // namespace

void TestRecharge::voucherPage() {
    auto* page = openVoucher(voucherInfo(false), voucherOptions());
    // The voucher page sends the merchant id as the string "1004", unlike the numeric ids on the
    // other pages, and rechargeType 3.
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiWallet::kGetRechargeOptions.path()).bodyObject(),
                    (QJsonObject{{u"merchantId"_s, u"1004"_s}, {u"rechargeType"_s, 3}}));
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiMerchant::kGetMerchantInfo.path()).bodyObject(),
                    (QJsonObject{{u"merchantId"_s, u"1004"_s}}));
    const QString info = attributedText(page->ibInfoText()).string();
    // The info text ends with dashes for goods and stores.
    QVERIFY(info.endsWith(u"商品:-        门店:-"_s));
    QVERIFY(info.startsWith(u"禾木咖啡\n"_s));
    QCOMPARE(page->ibDesc()->text(), u"描述:现金券可在全部门店使用"_s);
    // A display flag of false shows the no-right notice; voucherUuidPerAppearance shows true hides
    // it.
    QVERIFY(!page->ibNoRight()->isHidden());
    QCOMPARE(page->voucherItem()->merchantName.toString(), u"禾木咖啡"_s);
    QCOMPARE(page->ibCollection()->height(), 50);
    // A face value above the limit is grey even with a low charge.
    QVERIFY(page->ibCollection()->isAvailable(0));
    QVERIFY(!page->ibCollection()->isAvailable(1));
    // Tapping the grey option leaves the page on top.
    page->tapOption(1);
    QCOMPARE(m_nav->topViewController(), page);
    QpTestUi::screenshot(page, u"recharge_voucher"_s);
    QP_VERIFY_SHOWN_TEXTS(page);
}

void TestRecharge::voucherUuidPerAppearance() {
    auto* page = openVoucher(voucherInfo(true), voucherOptions());
    QVERIFY(page->ibNoRight()->isHidden());
    // The uuid the page holds after its first load, before any option is tapped.
    const QString first = page->uuid();
    QList<QString> handed;
    for (int round = 0; round < 2; ++round) {
        page->tapOption(0);
        QpViewController* pay = m_nav->topViewController();
        QVERIFY(QpScreenHasName(pay, QpScreens::NewPay));
        // The voucher page hands the pay page a service value of 4 and the tapped option, carrying
        // the voucher item and its notice.
        QCOMPARE(pay->property("serviceFor").toInt(), 4);
        const auto option = pay->property("option").value<QpModelRef<QpModelRechargeOption>>();
        QCOMPARE(option->rechargeOptionId.toInt(), 31);
        QCOMPARE(option->voucherItem->merchantId.toString(), u"1004"_s);
        QCOMPARE(option->voucherItem->prompt.toString(), u"现金券可在全部门店使用"_s);
        handed << option->uuid.toString();
        m_nav->popViewController(false);
        // Every return to the page sends two more requests on any path: 4 in total after the first
        // pop, 6 after the second.
        settle(*m_app, 2 * (round + 2), QString(), 0);
    }
    // The first payment gets the uuid from the first appearance, and the second gets a new one.
    QCOMPARE(handed.at(0), first);
    QVERIFY(handed.at(1) != first);
}

void TestRecharge::unknownOutcome_data() {
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<bool>("deadline");   // no answer within the deadline; else the connection cut after the request
    // Four rows: each page type, with either a held answer or a cut connection.
    for (const bool deadline : {true, false}) {
        const char* how = deadline ? "no answer in 60 s" : "cut after the send";
        QTest::addRow("member card, %s", how) << false << deadline;
        QTest::addRow("phone, %s", how) << true << deadline;
    }
}

// A recharge that went out and got no answer may have been made: the page says so and leads to the
// top-up orders, the common "could not connect" is not shown over it, and the same recharge is not sent
// again from the page.
void TestRecharge::unknownOutcome() {
    QFETCH(bool, mobile);
    QFETCH(bool, deadline);
    QString path;
    QpRechargeBaseViewController* page = openPage(mobile, &path);
    QVERIFY(page);
    // A held answer never arrives before the deadline, while failTransport cuts the connection
    // after the request has gone out.
    if (deadline) m_app->server().holdStatus(path, 200, {{u"orderId"_s, 1}});
    else m_app->server().failTransport(path);
    page->tapOption(0);
    pressConfirm();
    QVERIFY(m_app->waitForRequests(1, path));
    // Moves the test clock 60 s ahead, to the request deadline.
    if (deadline) m_app->advance(60000);
    QVERIFY(QTest::qWaitFor([] { return QpTestUi::topAlert() != nullptr; }, 5000));
    QCOMPARE(QpTestUi::topAlert()->message(), u"充值结果未知，请到充值订单中查看"_s);
    // The common connection toast must not show over the unknown-outcome alert.
    QVERIFY(QpTestUi::lastToast() != u"未能连接到服务器"_s);
    QCOMPARE(m_nav->topViewController(), page);
    if (!mobile && deadline) QpTestUi::screenshot(m_app->env().window(), u"recharge_outcome_unknown"_s);

    // Scripted before the button is pressed, so the order list has an answer when it loads.
    m_app->server().answerStatus(QpApiOrder::kGetMyOrders.path(), 200, {{u"orderList"_s, QJsonArray()}});
    QVERIFY(QpTestUi::pressAlertButton(u"查看充值订单"_s));
    QpViewController* list = m_nav->topViewController();
    QVERIFY(QpScreenHasName(list, QpScreens::OrderList));
    QCOMPARE(list->property("onlyCZ").toBool(), true);
    m_nav->popViewController(false);
    m_app->advance(0);
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    QCOMPARE(m_nav->topViewController(), page);
    // Back on the page, a tap repeats the warning as a toast and opens no dialog.
    page->tapOption(0);
    QCOMPARE(QpTestUi::lastToast(), u"充值结果未知，请到充值订单中查看"_s);
    QVERIFY(!page->confirmDialog() || !page->confirmDialog()->isVisible());
    m_app->advance(100);
    // 100 ms later the server still has one request on the path, so nothing was sent again.
    QCOMPARE(m_app->server().requests(path).size(), 1);
    // Releases the held answer, so it does not stay pending into cleanup.
    m_app->server().releaseHeld();
}

// A refused connection sent nothing: the plain failure, and the same recharge can be sent again.
void TestRecharge::refusedConnectionSendsAgain() {
    QString path;
    QpRechargeBaseViewController* page = openPage(true, &path);
    QVERIFY(page);
    m_app->server().answerStatus(path, 200, {{u"orderId"_s, qint64(240603000117)}});
    // A port nothing listens on, so the connection is refused before any request is sent.
    const quint16 port = QpTestApp::closedPort();
    QVERIFY(port);
    QpTestApp::pointServersAt(port);
    page->tapOption(0);
    pressConfirm();
    QVERIFY(QTest::qWaitFor([] { return QpTestUi::lastToast() == u"未能连接到服务器"_s; }, 5000));
    // Unlike unknownOutcome, no alert appears, since nothing reached the server.
    QVERIFY(!QpTestUi::topAlert());
    // Points the servers back at the fake server, so the second try goes through.
    QpTestApp::pointServersAt(m_app->server().port());
    page->tapOption(0);
    pressConfirm();
    // One request in total, because the refused attempt never reached the server.
    settle(*m_app, 1, path, 0);
    QVERIFY(QpScreenHasName(m_nav->topViewController(), QpScreens::RechargeOrderDetail));
}

QTEST_MAIN(TestRecharge)
#include "tst_recharge.moc"
