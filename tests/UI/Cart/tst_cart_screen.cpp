// The cart screen against the fake server: loading and its overlays, the selection rules and the
// notice, the bars, amount changes, deleting and moving behind their alerts, and settling.
#include "CartViewController.h"
#include "QpAlertView.h"
#include "QpAnimation.h"
#include "QpApiCart.h"
#include "QpApiFavorite.h"
#include "QpApiOrder.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpButtonCount.h"
#include "QpCartTableViewCell.h"
#include "QpCartTableViewFooter.h"
#include "QpLabelMutableString.h"
#include "QpHud.h"
#include "QpLabel.h"
#include "QpModelOrderGroup.h"
#include "QpNavigationController.h"
#include "QpPlaceholderViewController.h"
#include "QpTableView.h"
#include "QpTableViewCellSweepAction.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// The three notices shown when a tap breaks a selection rule: another merchant, another delivery
// way and another payment way.
const QString kOtherMerchant = u"您只能选择一个商户的商品进行结算"_s;
const QString kOtherDelivery = u"您只能选择相同配送方式的商品进行结算"_s;
const QString kOtherPayment = u"您只能选择一种支付方式的商品进行结算"_s;

// A cart line. `ways` names the delivery ways ("post", "pick", "both"), `pay` the payment ways
// ("balance", "third", "both") and `cod` cash on delivery.
QJsonObject line(qint64 cartId, qint64 amount, double price, const QString& ways = u"both"_s,
                 const QString& pay = u"both"_s, bool cod = false, const QString& desc = {}) {
    const QJsonObject product{{u"productId"_s, cartId + 100},
                              {u"productName"_s, u"赣南脐橙 5斤装 %1"_s.arg(cartId)},
                              {u"introduction"_s, u"果园直发，酸甜多汁"_s},
                              {u"salePrice"_s, price},
                              {u"listStyle"_s, 1},
                              {u"isBalancePayment"_s, pay != u"third"_s},
                              {u"isThirdPayment"_s, pay != u"balance"_s},
                              {u"cashOnDelivery"_s, cod}};
    // canPost is 1 unless ways is "pick" and canPickUp 1 unless ways is "post", so "both" or any
    // other text allows both.
    const QJsonObject detail{{u"productId"_s, cartId + 100}, {u"canPost"_s, ways != u"pick"_s ? 1 : 0},
                             {u"canPickUp"_s, ways != u"post"_s ? 1 : 0}, {u"minCount"_s, 1}, {u"maxCount"_s, 10},
                             {u"givingRule"_s, 1}, {u"givingRuleDetail"_s, u"每消费1元赠送1积分"_s}};
    // The cart entry and the product share the same productId; every line built here is valid.
    return {{u"cart"_s, QJsonObject{{u"cartId"_s, cartId}, {u"amount"_s, amount}, {u"productId"_s, cartId + 100}}},
            {u"description"_s, desc}, {u"isvalid"_s, true}, {u"product"_s, product}, {u"productDetail"_s, detail}};
}

// One merchant section with its lines in order.
QJsonObject group(qint64 merchantId, const QString& name, const QJsonArray& lines) {
    return {{u"merchantId"_s, merchantId}, {u"merchantName"_s, name}, {u"cartList"_s, lines}};
}

// Invalid lines go in the time-out list, which shows as a section after the merchant groups.
QJsonObject cart(const QJsonArray& groups, const QJsonArray& invalid = {}) {
    return {{u"merchantCartList"_s, groups}, {u"timeOutCartList"_s, invalid}};
}

// The same line at 1 piece and 5.0, marked invalid.
QJsonObject invalidLine(qint64 cartId) {
    QJsonObject item = line(cartId, 1, 5.0);
    item.insert(u"isvalid"_s, false);
    return item;
}

// Two merchants: 1001 with an express-only (11), a pick-up-only (12) and a both-ways line (13), a
// balance-only line with cash on delivery (14), a third-party-only line without (15) and one with
// (16); 1002 with a pick-up-only line (21); one invalid line (31).
QJsonObject rulesCart() {
    return cart({group(1001, u"绿野鲜果"_s,
                       {line(11, 1, 10, u"post"_s), line(12, 1, 10, u"pick"_s), line(13, 1, 10),
                        line(14, 1, 10, u"both"_s, u"balance"_s, true), line(15, 1, 10, u"both"_s, u"third"_s),
                        line(16, 1, 10, u"both"_s, u"third"_s, true)}),
                 group(1002, u"禾木咖啡"_s, {line(21, 1, 10, u"pick"_s)})},
                {invalidLine(31)});
}

// A QpPlaceholderViewController on top is named by its screenName(), any other controller by its
// objectName(), and an empty stack gives an empty string.
QString topName(QpNavigationController* nav) {
    QpViewController* top = nav->topViewController();
    if (auto* placeholder = qobject_cast<QpPlaceholderViewController*>(top)) return placeholder->screenName();
    return top ? top->objectName() : QString();
}
}  // namespace

class TestCartScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loadShowsGroupsAndBars();
    void loadEmptyAndFailed();
    void selectionRules_data();
    void selectionRules();
    void noticeShowsOneTextFor3Seconds();
    void headerSelectAppliesRulesInOrder();
    void amountZeroLeavesButtonsDisabled();
    void amountChange_data();
    void amountChange();
    void alerts_data();
    void alerts();
    void failedFavoriteDeletesNothing();
    void swipeDeletionLeavesNoRowOpen();
    void settleSendsSelectionAndOpensConfirmation();

private:
    // The answer must be scripted before the controller exists, because opening the screen starts
    // the first load.
    void open(const QJsonObject& answer);
    void reload(int requests);
    // Taps the select button of the line at section.row.
    void tap(int section, int row);
    // A cast of whatever the table returns; a row scrolled out of view may have no cell, which is
    // why tap() scrolls first.
    QpCartTableViewCell* cell(int section, int row) const;
    QStringList selectedIds() const;

    std::unique_ptr<QpTestApp> m_app;
    // QPointer members turn null if the window deletes the screens when the app goes away.
    QPointer<QpNavigationController> m_nav;
    QPointer<CartViewController> m_cart;
};

void TestCartScreen::init() { m_app = std::make_unique<QpTestApp>(); }

void TestCartScreen::cleanup() {
    // Any hud message is hidden before the app that shows it is destroyed.
    QpHud::hideHudMessage();
    m_app.reset();
}

void TestCartScreen::open(const QJsonObject& answer) {
    m_app->server().answerStatus(QpApiCart::kGetCartList.path(), 200, answer);
    m_cart = new CartViewController;
    m_nav = new QpNavigationController(m_cart);
    m_app->env().window()->setRootViewController(m_nav);
    // One event-loop turn lets the window show the screen before reload waits for the first
    // request.
    QCoreApplication::processEvents();
    reload(1);
}

// `requests` is the total count of cart-list requests so far, not the new ones, e.g. 3 after the
// opening load, the failed one and the retry.
void TestCartScreen::reload(int requests) {
    // The load starts only after one default animation duration.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QVERIFY(m_app->waitForRequests(requests, QpApiCart::kGetCartList.path()));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(QpAnimation::kDefaultDurationMs);   // the refresh header slides away
}

QpCartTableViewCell* TestCartScreen::cell(int section, int row) const {
    return static_cast<QpCartTableViewCell*>(m_cart->ibTableView()->cellForRowAtIndexPath({section, row}));
}

void TestCartScreen::tap(int section, int row) {
    // Scrolling the row to the middle without animation makes its cell exist before it is looked
    // up.
    m_cart->ibTableView()->scrollToRowAtIndexPath({section, row}, QpTableView::ScrollPosition::Middle, false);
    QCoreApplication::processEvents();
    QpCartTableViewCell* line = cell(section, row);
    QVERIFY(line);
    line->ibSelect()->click();
}

QStringList TestCartScreen::selectedIds() const {
    const QString ids = m_cart->datas()->getSelectedCartIds();
    // QString::split on an empty string would give one empty element, so an empty id string maps
    // to an empty list.
    return ids.isEmpty() ? QStringList() : ids.split(u',');
}

void TestCartScreen::loadShowsGroupsAndBars() {
    open(cart({group(1001, u"绿野鲜果"_s, {line(11, 2, 19.9), line(12, 1, 5, u"post"_s, u"balance"_s, false, u"周末不送货"_s)}),
               group(1002, u"禾木咖啡"_s, {line(21, 1, 39, u"pick"_s, u"third"_s)})},
              {invalidLine(31)}));
    // The cart list is asked for with an empty body.
    QVERIFY(m_app->server().lastRequest(QpApiCart::kGetCartList.path()).bodyObject().isEmpty());
    QVERIFY(m_cart->ibEdit()->isVisible());
    QVERIFY(m_cart->ibViewSettle()->isVisible());
    QVERIFY(!m_cart->ibViewEdit()->isVisible());
    // With nothing selected the settle button is disabled and counts 0 pieces.
    QVERIFY(!m_cart->ibSettleUp()->isEnabled());
    QCOMPARE(m_cart->ibSettleUp()->currentTitle(), u"去结算(0件)"_s);
    const QStringList texts = QpTestUi::visibleTexts(m_cart->ibTableView());
    for (const QString& expected : {u"绿野鲜果"_s, u"余额/第三方支付"_s, u"仅余额支付"_s, u"周末不送货"_s, u"19.90"_s})
        QVERIFY2(texts.contains(expected), qPrintable(expected + u" in " + texts.join(u'|')));
    auto* footer = qobject_cast<QpCartTableViewFooter*>(m_cart->ibTableView()->footerViewForSection(0));
    QVERIFY(footer);
    // 2 × 19.9 + 1 × 5 = 44.80 over 3 pieces in section 0.
    QCOMPARE(attributedText(footer->ibDetail()).string(), u"共3件商品 合计:44.80"_s);
    QCOMPARE(m_cart->heightForRowAtIndexPath(m_cart->ibTableView(), {0, 1}), QpCartTableViewCell::kHeightWithDesc);
    QCOMPARE(m_cart->heightForRowAtIndexPath(m_cart->ibTableView(), {0, 0}), QpCartTableViewCell::kHeight);
    QpTestUi::screenshot(m_app->env().window(), u"cart_lines"_s);

    // Two pieces at 19.9 sum to 39.80 and settle as two pieces.
    tap(0, 0);
    QCOMPARE(attributedText(m_cart->ibAllSettleUpInfo()).string(), u"合计:39.80  不含运费"_s);
    QCOMPARE(m_cart->ibSettleUp()->currentTitle(), u"去结算(2件)"_s);
    QVERIFY(m_cart->ibSettleUp()->isEnabled());

    // Edit mode: the edit bar replaces the settle bar and the selection is cleared.
    m_cart->ibEdit()->click();
    QVERIFY(m_cart->ibViewEdit()->isVisible());
    QVERIFY(!m_cart->ibViewSettle()->isVisible());
    QVERIFY(selectedIds().isEmpty());
    m_cart->ibAllSelect()->click();
    QCOMPARE(selectedIds(), (QStringList{u"11"_s, u"12"_s, u"21"_s, u"31"_s}));
    QVERIFY(m_cart->ibAllDelete()->isEnabled());
    QpTestUi::screenshot(m_app->env().window(), u"cart_edit"_s);
    // An invalid line cannot be selected on its own and does not open the product.
    m_cart->ibTableView()->scrollToRowAtIndexPath({2, 0}, QpTableView::ScrollPosition::Middle, false);
    QCoreApplication::processEvents();
    // The invalid line's own select button is disabled, and selecting its row opens nothing, so
    // the stack keeps one screen.
    QVERIFY(!cell(2, 0)->ibSelect()->isEnabled());
    m_cart->didSelectRowAtIndexPath(m_cart->ibTableView(), {2, 0});
    QCOMPARE(m_nav->viewControllers().size(), 1);
    m_cart->didSelectRowAtIndexPath(m_cart->ibTableView(), {0, 0});
    QCOMPARE(topName(m_nav), u"QpProductDetailViewController"_s);
    // Product 111 is cartId 11 + 100.
    QCOMPARE(m_nav->topViewController()->property("productId").toInt(), 111);
}

void TestCartScreen::loadEmptyAndFailed() {
    // An empty cart shows the list overlay and hides both the edit button and the settle bar.
    open(cart({}));
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(m_cart->ibTableView());
    QVERIFY(overlay);
    QVERIFY(QpTestUi::visibleTexts(overlay).contains(u"您的购物车空空如也"_s));
    QVERIFY(!m_cart->ibEdit()->isVisible());
    QVERIFY(!m_cart->ibViewSettle()->isVisible());
    QpTestUi::screenshot(m_app->env().window(), u"cart_empty"_s);

    m_app->server().clearScripts();
    m_app->server().script(QpApiCart::kGetCartList.path(), QpScriptedAnswer{500, "{}"});
    // loadCart is called directly, so the scripted 500 answers the second request.
    m_cart->loadCart();
    QVERIFY(m_app->waitForRequests(2, QpApiCart::kGetCartList.path()));
    QVERIFY(m_app->waitForIdle());
    overlay = QpBaseListTypeInfo::listTypeView(m_cart->ibTableView());
    QVERIFY(overlay);
    QVERIFY(QpTestUi::visibleTexts(overlay).contains(u"网络请求失败"_s));
    // After the failed load the screen holds no cart data.
    QVERIFY(!m_cart->datas());
    QpTestUi::screenshot(m_app->env().window(), u"cart_failed"_s);

    // A tap on the failure overlay loads again; a cart with lines removes the overlay.
    m_app->server().clearScripts();
    // The good answer is scripted before the retry so that the third request loads rulesCart.
    m_app->server().answerStatus(QpApiCart::kGetCartList.path(), 200, rulesCart());
    QpButton* again = nullptr;
    // The retry button is found by its title among the overlay's buttons.
    for (QpButton* b : overlay->findChildren<QpButton*>())
        if (b->currentTitle().contains(u"点击屏幕，重新加载"_s)) again = b;
    QVERIFY(again);
    again->click();
    reload(3);
    QVERIFY(!QpBaseListTypeInfo::listTypeView(m_cart->ibTableView()));
    QVERIFY(m_cart->ibEdit()->isVisible());
}

// Each row taps the "first" lines, then tries "tapped" against the rulesCart layout; an empty
// notice means the tap is accepted.
void TestCartScreen::selectionRules_data() {
    QTest::addColumn<QStringList>("first");     // lines tapped first, "section.row"
    QTest::addColumn<QString>("tapped");
    QTest::addColumn<QString>("notice");        // empty: accepted
    QTest::newRow("another merchant") << QStringList{u"0.2"_s} << u"1.0"_s << kOtherMerchant;
    QTest::newRow("pick-up after express") << QStringList{u"0.0"_s} << u"0.1"_s << kOtherDelivery;
    QTest::newRow("both ways after express") << QStringList{u"0.0"_s} << u"0.2"_s << QString();
    QTest::newRow("pick-up after express and both") << QStringList{u"0.0"_s, u"0.2"_s} << u"0.1"_s << kOtherDelivery;
    QTest::newRow("balance-only with a both-ways selection") << QStringList{u"0.2"_s} << u"0.3"_s << QString();
    QTest::newRow("third-party only after balance only") << QStringList{u"0.3"_s} << u"0.4"_s << kOtherPayment;
    QTest::newRow("both with cash on delivery") << QStringList{u"0.3"_s} << u"0.5"_s << QString();
    QTest::newRow("two rules fail: merchant text") << QStringList{u"0.0"_s} << u"1.0"_s << kOtherMerchant;
    QTest::newRow("invalid line after a selection") << QStringList{u"0.2"_s} << u"2.0"_s << kOtherMerchant;
    QTest::newRow("first line") << QStringList{} << u"1.0"_s << QString();
}

void TestCartScreen::selectionRules() {
    QFETCH(QStringList, first);
    QFETCH(QString, tapped);
    QFETCH(QString, notice);
    open(rulesCart());
    for (const QString& at : first) tap(at.section(u'.', 0, 0).toInt(), at.section(u'.', 1, 1).toInt());
    QCOMPARE(selectedIds().size(), first.size());
    const int section = tapped.section(u'.', 0, 0).toInt(), row = tapped.section(u'.', 1, 1).toInt();
    QpModelCartItem* item = m_cart->datas()->getCartItemByIndexPath(section, row);
    // Called directly with true, so the rule result shows in item->selected and in the notice
    // without a tap.
    m_cart->handleSelectedCartItem(item, section, true);
    QCOMPARE(item->selected, notice.isEmpty());
    QCOMPARE(m_cart->ibViewSelectedInfo()->isVisible(), !notice.isEmpty());
    if (!notice.isEmpty()) QCOMPARE(m_cart->ibSelectedInfo()->text(), notice);
    // Deselecting needs no rule; in edit mode no rule applies either.
    if (!first.isEmpty()) {
        tap(first.first().section(u'.', 0, 0).toInt(), first.first().section(u'.', 1, 1).toInt());
        QCOMPARE(selectedIds().size(), first.size() - 1 + (notice.isEmpty() ? 1 : 0));
    }
    // Entering edit mode clears the selection; the same taps and the forced select then succeed
    // whatever the rules said.
    m_cart->actionEdit();
    for (const QString& at : first) tap(at.section(u'.', 0, 0).toInt(), at.section(u'.', 1, 1).toInt());
    m_cart->handleSelectedCartItem(item, section, true);
    QVERIFY(item->selected);
}

void TestCartScreen::noticeShowsOneTextFor3Seconds() {
    open(rulesCart());
    tap(0, 0);
    tap(0, 1);
    QCOMPARE(m_cart->ibSelectedInfo()->text(), kOtherDelivery);
    QpTestUi::screenshot(m_app->env().window(), u"cart_notice"_s);
    tap(1, 0);   // refused within 3 s: the text stays
    QCOMPARE(m_cart->ibSelectedInfo()->text(), kOtherDelivery);
    // The notice stays visible until kNoticeMs have passed since it appeared and hides exactly
    // then.
    m_app->advance(CartViewController::kNoticeMs - 1);
    QVERIFY(m_cart->ibViewSelectedInfo()->isVisible());
    m_app->advance(1);
    QVERIFY(!m_cart->ibViewSelectedInfo()->isVisible());
    tap(1, 0);
    QVERIFY(m_cart->ibViewSelectedInfo()->isVisible());
    QCOMPARE(m_cart->ibSelectedInfo()->text(), kOtherMerchant);
    QCOMPARE(selectedIds(), QStringList{u"11"_s});
}

void TestCartScreen::headerSelectAppliesRulesInOrder() {
    open(rulesCart());
    // The first line (express only) sets the selection: the pick-up-only line is refused.
    m_cart->actionHeaderSelect(0);
    QCOMPARE(selectedIds(), (QStringList{u"11"_s, u"13"_s, u"14"_s}));
    // Select-all takes every line without rules, and toggles back to none.
    m_cart->actionSelect();
    QCOMPARE(selectedIds().size(), 8);
    QVERIFY(m_cart->ibAllSelect()->isSelected());
    m_cart->actionSelect();
    QVERIFY(selectedIds().isEmpty());
}

void TestCartScreen::amountZeroLeavesButtonsDisabled() {
    // A line with 0 pieces can be selected, yet settling, moving to favourites and deleting stay
    // disabled.
    open(cart({group(1001, u"绿野鲜果"_s, {line(11, 0, 9.9)})}));
    tap(0, 0);
    QCOMPARE(selectedIds(), QStringList{u"11"_s});
    QVERIFY(!m_cart->ibSettleUp()->isEnabled());
    QVERIFY(!m_cart->ibAllToFav()->isEnabled());
    QVERIFY(!m_cart->ibAllDelete()->isEnabled());
}

// The modify request's status decides the line's amount: accepted keeps the raised 3, refused
// leaves 2.
void TestCartScreen::amountChange_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("amount");   // the line's amount afterwards
    QTest::newRow("accepted") << 200 << 3;
    QTest::newRow("refused") << 500 << 2;
}

void TestCartScreen::amountChange() {
    QFETCH(int, status);
    QFETCH(int, amount);
    open(cart({group(1001, u"绿野鲜果"_s, {line(11, 2, 19.9)})}));
    if (status == 200) m_app->server().answerStatus(QpApiCart::kModifyCartAmount.path(), 200);
    else m_app->server().script(QpApiCart::kModifyCartAmount.path(), QpScriptedAnswer{status, "{}"});
    // Counting up from 2 sends amount 3 before any answer.
    cell(0, 0)->ibCount()->actionCountUp();
    QVERIFY(m_app->waitForRequests(1, QpApiCart::kModifyCartAmount.path()));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_app->server().lastRequest(QpApiCart::kModifyCartAmount.path()).bodyObject(),
             (QJsonObject{{u"cartId"_s, 11}, {u"amount"_s, 3}}));
    // Both the model and the count control show the amount that follows the answer.
    QCOMPARE(m_cart->datas()->getCartItemByIndexPath(0, 0)->cart->amount, quint64(amount));
    QCOMPARE(cell(0, 0)->ibCount()->number(), quint64(amount));
}

void TestCartScreen::alerts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("favorites");   // productIds sent first, or empty
    QTest::addColumn<QString>("cartIds");
    QTest::newRow("delete") << u"delete"_s << u"您将删除商品，删除后不会恢复"_s << QString() << u"11,21"_s;
    QTest::newRow("to favourites") << u"fav"_s << u"您将商品移入到收藏"_s << u"111,121"_s << u"11,21"_s;
    QTest::newRow("clean") << u"clean"_s << u"是否清空失效商品"_s << QString() << u"31"_s;
    QTest::newRow("swipe favourite") << u"swipe0"_s << u"您将将商品移入收藏夹"_s << u"112"_s << u"12"_s;
    QTest::newRow("swipe delete") << u"swipe1"_s << u"您将删除商品，删除后不会恢复"_s << QString() << u"12"_s;
}

void TestCartScreen::alerts() {
    QFETCH(QString, action);
    QFETCH(QString, message);
    QFETCH(QString, favorites);
    QFETCH(QString, cartIds);
    open(cart({group(1001, u"绿野鲜果"_s, {line(11, 1, 9.9), line(12, 1, 9.9)}), group(1002, u"禾木咖啡"_s, {line(21, 1, 9.9)})},
              {invalidLine(31)}));
    m_app->server().answerStatus(QpApiCart::kDelCarts.path(), 200);
    m_app->server().answerStatus(QpApiFavorite::kAddFavoriteProduct.path(), 200);
    m_cart->actionEdit();
    tap(0, 0);
    tap(1, 0);
    const auto trigger = [&] {
        if (action == u"delete"_s) m_cart->actionDelete();
        else if (action == u"fav"_s) m_cart->actionMoveToFav();
        else if (action == u"clean"_s) m_cart->actionClean();
        else m_cart->tableView(m_cart->ibTableView(), cell(0, 1), action.back().digitValue(), {});
    };
    // "取消" sends nothing.
    trigger();
    QVERIFY(QpTestUi::topAlert());
    QCOMPARE(QpTestUi::topAlert()->message(), message);
    QVERIFY(QpTestUi::pressAlertButton(u"取消"_s));
    // Advancing by 0 runs due timers, so any request the cancel had started would be counted.
    m_app->advance(0);
    QCOMPARE(m_app->server().requests(QpApiCart::kDelCarts.path()).size() + m_app->server().requests(QpApiFavorite::kAddFavoriteProduct.path()).size(), 0);
    // "确认" sends the favourites first (when moving), then the deletion, then loads the cart again.
    trigger();
    QVERIFY(QpTestUi::pressAlertButton(u"确认"_s));
    QVERIFY(m_app->waitForRequests(1, QpApiCart::kDelCarts.path()));
    // Two cart loads in all: the opening one and the reload after deletion.
    QVERIFY(m_app->waitForRequests(2, QpApiCart::kGetCartList.path()));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_app->server().requests(QpApiFavorite::kAddFavoriteProduct.path()).size(), favorites.isEmpty() ? 0 : 1);
    if (!favorites.isEmpty())
        QCOMPARE(m_app->server().lastRequest(QpApiFavorite::kAddFavoriteProduct.path()).bodyObject(), (QJsonObject{{u"productIds"_s, favorites}}));
    QCOMPARE(m_app->server().lastRequest(QpApiCart::kDelCarts.path()).bodyObject(), (QJsonObject{{u"cartIds"_s, cartIds}}));
}

void TestCartScreen::failedFavoriteDeletesNothing() {
    open(cart({group(1001, u"绿野鲜果"_s, {line(11, 1, 9.9)})}));
    // A refused favourite request stops the move: nothing is deleted and the cart is not loaded
    // again.
    m_app->server().script(QpApiFavorite::kAddFavoriteProduct.path(), QpScriptedAnswer{500, "{}"});
    tap(0, 0);
    m_cart->actionMoveToFav();
    QVERIFY(QpTestUi::pressAlertButton(u"确认"_s));
    QVERIFY(m_app->waitForRequests(1, QpApiFavorite::kAddFavoriteProduct.path()));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    QVERIFY(m_app->server().requests(QpApiCart::kDelCarts.path()).isEmpty());
    // Only the opening cart load happened.
    QCOMPARE(m_app->server().requests(QpApiCart::kGetCartList.path()).size(), 1);
}

// A line swiped open and deleted: the cart loaded again shows no line open.
void TestCartScreen::swipeDeletionLeavesNoRowOpen() {
    const QJsonObject coffee = group(1002, u"禾木咖啡"_s, {line(21, 1, 9.9)});
    open(cart({group(1001, u"绿野鲜果"_s, {line(11, 1, 9.9), line(12, 1, 9.9), line(13, 1, 9.9)}), coffee}));
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiCart::kDelCarts.path(), 200);
    m_app->server().answerStatus(QpApiCart::kGetCartList.path(), 200,
                                 cart({group(1001, u"绿野鲜果"_s, {line(11, 1, 9.9), line(13, 1, 9.9)}), coffee}));
    QpTableView* table = m_cart->ibTableView();
    QpTestUi::swipeOpen(cell(0, 1));
    m_app->advance(QpAnimation::kDefaultDurationMs);
    // One animation after the swipe, row 0.1 is listed as open.
    QCOMPARE(QpTestUi::openRows(table), QStringList{u"0.1"_s});
    // The second swipe button deletes, matching index 1 in the alerts data.
    QTest::mouseClick(sweepActionButtons(cell(0, 1)).at(1), Qt::LeftButton);
    QVERIFY(QpTestUi::pressAlertButton(u"确认"_s));
    QVERIFY(m_app->waitForRequests(1, QpApiCart::kDelCarts.path()));
    // Waits for the second cart-list request, the reload after deletion.
    reload(2);
    QCOMPARE(m_app->server().lastRequest(QpApiCart::kDelCarts.path()).bodyObject(), (QJsonObject{{u"cartIds"_s, u"12"_s}}));
    QCOMPARE(table->numberOfRowsInSection(0), 2);
    QCOMPARE(QpTestUi::openRows(table), QStringList());
}

void TestCartScreen::settleSendsSelectionAndOpensConfirmation() {
    open(cart({group(1001, u"绿野鲜果"_s, {line(11, 2, 19.9)}), group(1002, u"禾木咖啡"_s, {line(21, 1, 5)})},
              {invalidLine(31)}));
    m_app->server().answerStatus(QpApiOrder::kApplyOrderFromOnline.path(), 200, QJsonObject{{u"order"_s, QJsonObject{{u"merchantId"_s, 1001}}}});
    m_cart->actionSelect();   // two merchants and the invalid line: sent whole, the server decides
    m_cart->actionSettleUp();
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kApplyOrderFromOnline.path()));
    QVERIFY(m_app->waitForIdle());
    m_app->advance(0);
    const QJsonArray products = m_app->server().lastRequest(QpApiOrder::kApplyOrderFromOnline.path()).bodyObject().value(u"products"_s).toArray();
    // Products follow selection order: 11, 21 and then the invalid 31.
    QCOMPARE(products.size(), 3);
    const QJsonObject first = products.at(0).toObject();
    QCOMPARE(first.value(u"cartId"_s).toInt(), 11);
    QCOMPARE(first.value(u"productId"_s).toInt(), 111);
    QCOMPARE(first.value(u"amount"_s).toInt(), 2);
    // The price goes through a float: 19.9 as float is about 19.899999618530273, and that is the
    // value sent.
    QCOMPARE(first.value(u"discountPrice"_s).toDouble(), double(float(19.9)));
    // integralGivingRule carries the line's givingRule of 1.
    QCOMPARE(first.value(u"integralGivingRule"_s).toInt(), 1);
    QVERIFY(first.contains(u"bargain"_s));
    QCOMPARE(products.at(1).toObject().value(u"cartId"_s).toInt(), 21);
    QCOMPARE(products.at(2).toObject().value(u"cartId"_s).toInt(), 31);
    QCOMPARE(topName(m_nav), u"QpOrderConfirmViewController"_s);
    // The confirmation screen receives the order group built from the answer as its orderGroup
    // property.
    const auto group = m_nav->topViewController()->property("orderGroup").value<QpModelRef<QpModelOrderGroup>>();
    QCOMPARE(group->order->receipt.toLongLong(), 1);
}

QTEST_MAIN(TestCartScreen)
#include "tst_cart_screen.moc"
