// The buyer form of a non-standard product and the application result page, driven against the fake
// server with the manual clock: the form's rows, its checks, the profile and order bodies, where the
// created order leads, and the result page's way back.
#include "../Screen/QpScreenTestKit.h"
#include "QpAnimation.h"
#include "QpApiOrder.h"
#include "QpApiProduct.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpHud.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpSession.h"
#include "QpUtility.h"
#include "QpModelMapper.h"
#include "QpModelOrderGroup.h"
#include "QpModelOrderGroupCreate.h"
#include "QpModelUser.h"
#include "QpModelEmployee.h"
#include "QpNavigationController.h"
#include "QpNostandProductCreateSuccessViewController.h"
#include "QpProductApplyInfoViewController.h"
#include "QpProductDetailViewController.h"
#include "QpScreen.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSelectedViewController.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Given keys replace the account's values. The callers' QJsonValue() is a null value, so it is
// inserted as a null key rather than removing the key.
QJsonObject account(const QJsonObject& changes = {}) {
    QJsonObject user{{u"userId"_s, 10002}, {u"phoneNo"_s, u"13800000001"_s}, {u"nickName"_s, u"阿哲"_s},
                     {u"email"_s, u"zhou.zhe@example.com"_s}, {u"fullName"_s, u"周哲"_s}, {u"gender"_s, 2},
                     {u"birthday"_s, u"1992-03-08"_s}, {u"idType"_s, 1}, {u"idNum"_s, u"310101199203080011"_s},
                     {u"headPhotoId"_s, u"avatar-10002"_s}, {u"activeFlag"_s, true}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isUndefined()) user.remove(it.key());
        else user.insert(it.key(), it.value());
    }
    return user;
}

// The application answer of a type 4 product: one line and the order the server proposed.
QpModelRef<QpModelOrderGroup> applied() {
    // The proposed order carries postType 3; bodies() shows creation sending postType 4 with
    // isCashOnDelivery false, the blank integralGivingRuleDetail sent as "", and a null cartId
    // added to the line.
    const QJsonObject body{
        {u"order"_s, QJsonObject{{u"merchantId"_s, 1003}, {u"merchantName"_s, u"锦程汽车服务"_s}, {u"orderType"_s, 4},
                                 {u"totalAmount"_s, 12800}, {u"discountAmount"_s, 12800}, {u"postMoney"_s, 0},
                                 {u"bargain"_s, 2000}, {u"receipt"_s, 1}, {u"postType"_s, 3},
                                 {u"orderStatus"_s, 1}}},
        {u"orderProducts"_s, QJsonArray{QJsonObject{
            {u"productId"_s, 5009}, {u"productName"_s, u"新能源汽车试驾预约"_s}, {u"productType"_s, 4},
            {u"discountPrice"_s, 12800}, {u"amount"_s, 1}, {u"integralGivingRule"_s, 0},
            {u"introduction"_s, u"到店试驾，订金可抵车款"_s}, {u"httpImageUrl"_s, u"http://127.0.0.1:1/car.png"_s},
            {u"bargain"_s, 2000}, {u"price"_s, 13800}, {u"integralGivingRuleDetail"_s, u"  "_s}}}},
    };
    return QpModelMapper::fromJson<QpModelOrderGroup>(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 200}}},
                                                                  {u"body"_s, body}});
}

// bargain is inserted only when it is defined, so the "absent" deposit row produces an order with
// no bargain key. The orderId is the one deposit() expects the payment screen to carry.
QJsonObject created(const QJsonValue& bargain) {
    QJsonObject order{{u"orderId"_s, 261213000001LL}, {u"orderType"_s, 4}, {u"orderStatus"_s, 1}};
    if (!bargain.isUndefined()) order.insert(u"bargain"_s, bargain);
    return {{u"orderInfo"_s, QJsonObject{{u"order"_s, order},
                                         {u"orderProducts"_s, QJsonArray{QJsonObject{{u"productId"_s, 5009}}}}}}};
}

// Row titles are compared through the same localized lookup the form uses, so
// getCellValueWithTitle finds the row by its displayed title.
QString title(const char16_t* key) { return QpUtility::NSlocalizedStingKey(QString::fromUtf16(key)); }
}  // namespace

class TestProductApply : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void checks_data();
    void checks();
    void bodies();
    void chosenInTheForm();
    void deposit_data();
    void deposit();
    void refusedCreation_data();
    void refusedCreation();
    void failedProfileKeepsTheForm();
    void profileOutlivesTheForm();
    void twoTapsOneOrder();
    void backToProduct_data();
    void backToProduct();
    void resultPageSwipe();
    void walkAgainstSandbox();

private:
    // openForm returns nullptr when the screen can't be made or its inputs can't be set; callers
    // wrap it in QVERIFY.
    QpProductApplyInfoViewController* openForm(const QJsonObject& user, bool employee = false);
    void submit();
    // Waits until the app is idle, then advances the manual clock by zero so work already due
    // runs.
    void settle() {
        QVERIFY(m_app->waitForIdle());
        m_app->advance(0);
    }
    // Advances by one animation length first, so the screenshot shows the screen after its
    // transition.
    void shot(const QString& name) {
        m_app->advance(QpAnimation::kDefaultDurationMs);
        QpTestUi::screenshot(m_app->env().window(), name);
    }
    // The confirm button lives in the footer of section 1, below the comments row.
    QpTableLayoutCell* footer() const {
        return qobject_cast<QpTableLayoutCell*>(m_form->ibTableView()->footerViewForSection(1));
    }

    std::unique_ptr<QpTestApp> m_app;
    TestRootFrame* m_frame = nullptr;
    QpNavigationController* m_nav = nullptr;
    // A QPointer, so it reads null once the form is destroyed; profileOutlivesTheForm waits on
    // exactly that.
    QPointer<QpProductApplyInfoViewController> m_form;
};

void TestProductApply::init() {
    m_app = std::make_unique<QpTestApp>();
    // Each test gets a fresh app and a window 667 high at the screen's width.
    m_app->env().window()->resize(QpScreen::width(), 667);
}

void TestProductApply::cleanup() {
    // The HUD is hidden before the app is torn down, so no toast carries over into the next test's
    // lastToast().
    QpHud::hideHudMessage();
    m_app.reset();
}

// The form on the selected tab's stack, above a screen standing in for the product page.
QpProductApplyInfoViewController* TestProductApply::openForm(const QJsonObject& user, bool employee) {
    QpSession* session = QpSession::instance();
    // The session's user and employee are set before the form exists, so the form finds them when
    // pushed; no employee means an empty model reference.
    session->setMineUser(QpModelMapper::fromJson<QpModelUser>(user));
    session->setMineEmployee(employee ? QpModelMapper::fromJson<QpModelEmployee>(QJsonObject{
                                             {u"employeeId"_s, 20001}, {u"companyName"_s, u"和信科技"_s}})
                                       : QpModelRef<QpModelEmployee>());
    m_nav = new QpNavigationController(new TestScreen(u"商品"_s));
    m_frame = new TestRootFrame({m_nav});
    m_app->env().window()->setRootViewController(m_frame);
    m_form = qobject_cast<QpProductApplyInfoViewController*>(
        QpScreenRegistry::instantiate(u"ProductStoryboard"_s, u"QpProductApplyInfoViewController"_s));
    // The form's only input is the proposed order from applied().
    if (!m_form || !QpSetScreenInputs(m_form, {{u"orderGroup"_s, QVariant::fromValue(applied())}})) return nullptr;
    m_nav->pushViewController(m_form, false);
    m_app->advance(0);
    return m_form;
}

void TestProductApply::submit() {
    QpTableLayoutCell* submitFooter = footer();
    QVERIFY(submitFooter && submitFooter->cConfirm());
    submitFooter->cConfirm()->click();
}

// The name row by who signs in; every row shows the account, through the form engine.
void TestProductApply::rows_data() {
    QTest::addColumn<bool>("employee");
    QTest::addColumn<int>("nameType");
    QTest::addColumn<QString>("nameDetail");
    QTest::newRow("employee: a text row") << true << 1 << u"周哲"_s;
    QTest::newRow("member: an input with its hint") << false << 2 << u"请入输入真实姓名"_s;
}

void TestProductApply::rows() {
    QFETCH(bool, employee);
    QFETCH(int, nameType);
    QFETCH(QString, nameDetail);
    // The account's name has surrounding spaces, so the rows show whether the form trims it.
    QVERIFY(openForm(account({{u"fullName"_s, u" 周哲 "_s}}), employee));
    QpTableView* table = m_form->ibTableView();
    auto* name = qobject_cast<QpTableLayoutCell*>(table->cellForRowAtIndexPath({0, 0}));
    QVERIFY(name);
    QCOMPARE(int(name->layoutType()), nameType);
    if (nameType == 1) QCOMPARE(name->cDetail()->text(), nameDetail);
    else QCOMPARE(name->cInput()->placeholderText(), nameDetail);
    if (nameType == 2) QCOMPARE(name->cInput()->text(), u"周哲"_s);   // the account's name, trimmed, already filled in
    // Gender, document type and number, phone and email are read back through the form engine by
    // row title and must match account().
    QCOMPARE(QpTableLayout::getCellValueWithTitle(table, title(u"性别")).toInteger(), 2);
    QCOMPARE(QpTableLayout::getCellValueWithTitle(table, title(u"证件类型")).toInteger(), 1);
    QCOMPARE(QpTableLayout::getCellValueWithTitle(table, title(u"证件号码")).toString(), u"310101199203080011"_s);
    QCOMPARE(QpTableLayout::getCellValueWithTitle(table, title(u"手机号码")).toString(), u"13800000001"_s);
    QCOMPARE(QpTableLayout::getCellValueWithTitle(table, title(u"邮箱")).toString(), u"zhou.zhe@example.com"_s);
    QVERIFY(table->cellForRowAtIndexPath({1, 0}));
    // Section 1 row 0 is the comments cell; its tag 11 view is the line edit that chosenInTheForm
    // types into.
    QCOMPARE(table->cellForRowAtIndexPath({1, 0})->reuseIdentifier(), QpProductApplyInfoViewController::kCommentsReuse);
    QVERIFY(QpViewTag::viewWithTag(table->cellForRowAtIndexPath({1, 0}), 11));
    QCOMPARE(footer()->cConfirm()->title(), title(u"申请提交"));
    QVERIFY(QpTestUi::visibleTexts(m_app->env().window()).contains(u"补充申购信息"_s));
    shot(employee ? u"product_apply_form_employee"_s : u"product_apply_form_member"_s);
}

// Each check stops the submission with its toast, in order, before anything is sent.
void TestProductApply::checks_data() {
    QTest::addColumn<QJsonObject>("changes");
    QTest::addColumn<QString>("toast");
    // idType is cleared too, yet the gender toast shows, so gender is checked before the document
    // type.
    QTest::newRow("gender not chosen") << QJsonObject{{u"gender"_s, 0}, {u"idType"_s, 0}} << u"请选择性别"_s;
    QTest::newRow("gender 1 is none") << QJsonObject{{u"gender"_s, 1}} << u"请选择性别"_s;
    // The number is cleared as well, yet the type toast shows, so the type is checked before the
    // number.
    QTest::newRow("document type 未知") << QJsonObject{{u"idType"_s, 0}, {u"idNum"_s, QJsonValue()}} << u"请选择证件类型"_s;
    QTest::newRow("no document number") << QJsonObject{{u"idNum"_s, QJsonValue()}} << u"请输入证件号码"_s;
    QTest::newRow("blank document number") << QJsonObject{{u"idNum"_s, u"   "_s}} << u"请输入证件号码"_s;
    QTest::newRow("all given") << QJsonObject{} << QString();
}

void TestProductApply::checks() {
    QFETCH(QJsonObject, changes);
    QFETCH(QString, toast);
    QVERIFY(openForm(account(changes)));
    // Both answers are set in every row, so a wrongly passing check would send requests that the
    // failing branch then detects.
    m_app->server().answerStatus(QpApiUser::kUpdateUserInfo.path(), 200);
    m_app->server().answerStatus(QpApiOrder::kCreateOrderFromOnline.path(), 200, created(0));
    submit();
    if (!toast.isEmpty()) {
        QCOMPARE(QpTestUi::lastToast(), toast);
        // No profile request arrives and the form stays on top, so the checks stop the submission
        // before any call.
        QVERIFY(!m_app->server().waitForRequests(1, 200, QpApiUser::kUpdateUserInfo.path()));
        QCOMPARE(m_nav->topViewController(), m_form.data());
        return;
    }
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kCreateOrderFromOnline.path()));
    settle();
}

// The profile body, the account afterwards, the copy kept, and the creation body.
void TestProductApply::bodies() {
    // No nickname and no birthday: their keys go out as "" to the profile and stay out of userInfo.
    QVERIFY(openForm(account({{u"nickName"_s, QJsonValue()}, {u"birthday"_s, QJsonValue()}, {u"email"_s, u"  "_s}})));
    // Whitespace-only comments are sent as "".
    m_form->setComments(u"  "_s);
    m_app->server().answerStatus(QpApiUser::kUpdateUserInfo.path(), 200);
    m_app->server().answerStatus(QpApiOrder::kCreateOrderFromOnline.path(), 200, created(0));
    submit();
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kCreateOrderFromOnline.path()));
    settle();

    QP_COMPARE_JSON(QJsonValue(m_app->server().lastRequest(QpApiUser::kUpdateUserInfo.path()).bodyObject()),
                    QJsonValue(QJsonObject{{u"nickName"_s, u""_s}, {u"email"_s, u""_s}, {u"fullName"_s, u"周哲"_s},
                                           {u"gender"_s, 2}, {u"birthday"_s, u""_s}, {u"idType"_s, 1},
                                           {u"idNum"_s, u"310101199203080011"_s}, {u"headPhotoUrl"_s, u""_s},
                                           {u"headPhotoId"_s, u"avatar-10002"_s}, {u"phone"_s, u"13800000001"_s},
                                           {u"comments"_s, u""_s}}));
    // The form keeps a copy of the entered data in user defaults under its class name: ten
    // entries, without the document number.
    const QVariantMap kept = QpUserDefaults::standard().objectForKey(u"QpProductApplyInfoViewController"_s).toMap();
    QCOMPARE(kept.size(), 10);
    QVERIFY(!kept.contains(u"idNum"_s));   // the document number is not kept in the settings file
    // After the profile's answer, the session user holds the trimmed, empty email.
    QCOMPARE(QpSession::instance()->mineUser()->email.toString(), u""_s);

    const QJsonObject sent = m_app->server().lastRequest(QpApiOrder::kCreateOrderFromOnline.path()).bodyObject();
    // keys() comes back sorted, so the creation body has exactly these two top-level keys.
    QCOMPARE(sent.keys(), (QStringList{u"orderInfo"_s, u"userInfo"_s}));
    QP_COMPARE_JSON(sent[u"userInfo"_s], QJsonValue(QJsonObject{{u"fullName"_s, u"周哲"_s}, {u"gender"_s, 2}, {u"idType"_s, 1},
                                                              {u"idNum"_s, u"310101199203080011"_s}, {u"email"_s, u""_s}}));
    const QJsonObject orderInfo = sent[u"orderInfo"_s].toObject();
    // An application sends only order and products, with no post and no receipt.
    QCOMPARE(orderInfo.keys(), (QStringList{u"order"_s, u"products"_s}));   // no post, no receipt
    QP_COMPARE_JSON(orderInfo[u"order"_s],
                    QJsonValue(QJsonObject{{u"merchantId"_s, 1003}, {u"merchantName"_s, u"锦程汽车服务"_s}, {u"orderType"_s, 4},
                                           {u"totalAmount"_s, 12800}, {u"discountAmount"_s, 12800}, {u"postMoney"_s, 0},
                                           {u"bargain"_s, 2000}, {u"receipt"_s, 1}, {u"postType"_s, 4},
                                           {u"isCashOnDelivery"_s, false}}));
    QP_COMPARE_JSON(orderInfo[u"products"_s],
                    QJsonValue(QJsonArray{QJsonObject{
                        {u"productId"_s, 5009}, {u"productName"_s, u"新能源汽车试驾预约"_s}, {u"productType"_s, 4},
                        {u"discountPrice"_s, 12800}, {u"amount"_s, 1}, {u"integralGivingRule"_s, 0},
                        {u"introduction"_s, u"到店试驾，订金可抵车款"_s}, {u"httpImageUrl"_s, u"http://127.0.0.1:1/car.png"_s},
                        {u"bargain"_s, 2000}, {u"price"_s, 13800}, {u"cartId"_s, QJsonValue::Null},
                        {u"integralGivingRuleDetail"_s, u""_s}}}));
}

// What the user changes in the form is what goes out, and what the account holds after the answer.
void TestProductApply::chosenInTheForm() {
    // Gender, document type and number start unset, so every value sent afterwards comes from the
    // user's actions in the form.
    QVERIFY(openForm(account({{u"gender"_s, 0}, {u"idType"_s, 0}, {u"idNum"_s, QJsonValue()}})));
    QpTableView* table = m_form->ibTableView();
    // Opens the row's choice list, taps the entry at the given index, and requires that the pick
    // returns to the form.
    auto choose = [&](int row, int index) {
        QpTableLayoutCell* cell = qobject_cast<QpTableLayoutCell*>(table->cellForRowAtIndexPath({0, row}));
        QVERIFY(cell);
        cell->actionCellEventSelectClick();
        m_app->advance(QpAnimation::kDefaultDurationMs);
        auto* choice = qobject_cast<QpSelectedViewController*>(m_nav->topViewController());
        QVERIFY(choice);
        QpTableViewCell* entry = choice->tableView()->cellForRowAtIndexPath({0, index});
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
        m_app->advance(QpAnimation::kDefaultDurationMs);
        QCOMPARE(m_nav->topViewController(), m_form.data());
    };
    // Entry 1 of the gender list becomes gender 3, and entry 2 of the type list becomes idType 2,
    // as the asserts below check.
    choose(1, 1);   // 女
    choose(2, 2);   // 护照
    auto* name = qobject_cast<QpTableLayoutCell*>(table->cellForRowAtIndexPath({0, 0}));
    name->cInput()->setText(u"周哲明"_s);   // typed (the test keyboard types only ASCII)
    auto* number = qobject_cast<QpTableLayoutCell*>(table->cellForRowAtIndexPath({0, 3}));
    // Typed with spaces around it; the number goes out trimmed, while the comments further down
    // are sent untrimmed.
    QTest::keyClicks(number->cInput(), u" E1234567 "_s);
    auto* comments = qobject_cast<QLineEdit*>(QpViewTag::viewWithTag(table->cellForRowAtIndexPath({1, 0}), 11));
    QVERIFY(comments);
    comments->setText(u" 周末联系 "_s);
    m_app->server().answerStatus(QpApiUser::kUpdateUserInfo.path(), 200);
    m_app->server().answerStatus(QpApiOrder::kCreateOrderFromOnline.path(), 200, created(0));
    shot(u"product_apply_form_filled"_s);
    submit();
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kCreateOrderFromOnline.path()));
    settle();
    const QJsonObject profile = m_app->server().lastRequest(QpApiUser::kUpdateUserInfo.path()).bodyObject();
    QCOMPARE(profile[u"fullName"_s].toString(), u"周哲明"_s);   // from the name row, never lost
    // The same values reach the profile body, the session's user after the answer, and the
    // creation body's userInfo.
    QCOMPARE(profile[u"gender"_s].toInt(), 3);
    QCOMPARE(profile[u"idType"_s].toInt(), 2);
    QCOMPARE(profile[u"idNum"_s].toString(), u"E1234567"_s);
    QCOMPARE(profile[u"comments"_s].toString(), u" 周末联系 "_s);   // sent as typed
    const QpModelUser& user = *QpSession::instance()->mineUser();
    QCOMPARE(user.fullName.toString(), u"周哲明"_s);
    QCOMPARE(user.gender, 3);
    QCOMPARE(user.idType, 2);
    QCOMPARE(user.idNum.toString(), u"E1234567"_s);
    const QJsonObject userInfo = m_app->server().lastRequest(QpApiOrder::kCreateOrderFromOnline.path()).bodyObject()[u"userInfo"_s].toObject();
    QCOMPARE(userInfo[u"gender"_s].toInt(), 3);
    QCOMPARE(userInfo[u"idNum"_s].toString(), u"E1234567"_s);
}

// The created order's deposit, to the cent, decides the next screen.
void TestProductApply::deposit_data() {
    // The deposit is taken to the cent: 0.004 rounds to 0.00 and counts as none, while 0.005
    // rounds to 0.01. A deposit leads to the payment screen; none, or no bargain key at all, leads
    // to the result page.
    QTest::addColumn<QJsonValue>("bargain");
    QTest::addColumn<bool>("payment");
    QTest::newRow("0.004 counts as none") << QJsonValue(0.004) << false;
    QTest::newRow("0.005 is a fen") << QJsonValue(0.005) << true;
    QTest::newRow("20.00") << QJsonValue(20) << true;
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << false;
}

void TestProductApply::deposit() {
    QFETCH(QJsonValue, bargain);
    QFETCH(bool, payment);
    QVERIFY(openForm(account()));
    m_app->server().answerStatus(QpApiUser::kUpdateUserInfo.path(), 200);
    m_app->server().answerStatus(QpApiOrder::kCreateOrderFromOnline.path(), 200, created(bargain));
    submit();
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kCreateOrderFromOnline.path()));
    settle();
    // A further animation length lets the push of the next screen finish before the stack is read.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QpViewController* top = m_nav->topViewController();
    // Every loading indicator the form started has been taken down again, whichever screen
    // follows.
    QCOMPARE(m_form->countLoading(), 0u);
    QCOMPARE(QpScreenHasName(top, u"QpNewNostandPayViewController"_s), payment);
    QCOMPARE(QpScreenHasName(top, u"QpNostandProductCreateSuccessViewController"_s), !payment);
    if (payment) {
        // The payment screen receives the created order through its orderGroup property.
        const auto order = top->property("orderGroup").value<QpModelRef<QpModelOrderGroupCreate>>();
        QCOMPARE(order->order->orderId.toLongLong(), 261213000001LL);
    } else {
        // Pushed from the form, the result page gets no product.
        QVERIFY(!top->property("product").value<QpModelRef<QpModelProduct>>());
        shot(u"product_apply_result"_s);
    }
}

// Only head status 200 creates an order: another status says why (the common hook for its own
// statuses) and the form stays.
void TestProductApply::refusedCreation_data() {
    // The head's exception text becomes the toast. With no text, a fixed fallback message is
    // shown, and 301 is handled by the common hook.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("exception");
    QTest::addColumn<QString>("toast");
    QTest::newRow("303") << 303 << u"该商品已申购满额"_s << u"该商品已申购满额"_s;
    QTest::newRow("400 without a text") << 400 << QString() << u"申购提交失败，请稍后再试"_s;
    QTest::newRow("301 by the common hook") << 301 << u"订单创建失败"_s << u"订单创建失败"_s;
}

void TestProductApply::refusedCreation() {
    QFETCH(int, status);
    QFETCH(QString, exception);
    QFETCH(QString, toast);
    QVERIFY(openForm(account()));
    m_app->server().answerStatus(QpApiUser::kUpdateUserInfo.path(), 200);
    // The status and exception go in the head of the answer, while the body still holds a created
    // order, so the status alone decides the outcome.
    m_app->server().answerStatus(QpApiOrder::kCreateOrderFromOnline.path(), status, created(0), {{u"exception"_s, exception}});
    submit();
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kCreateOrderFromOnline.path()));
    settle();
    QCOMPARE(QpTestUi::lastToast(), toast);
    QCOMPARE(m_nav->topViewController(), m_form.data());
    QCOMPARE(m_form->countLoading(), 0u);
    // The account took the profile; a new submission sends both again.
    m_app->server().answerStatus(QpApiOrder::kCreateOrderFromOnline.path(), 200, created(0));
    submit();
    QVERIFY(m_app->waitForRequests(2, QpApiOrder::kCreateOrderFromOnline.path()));
    settle();
    QCOMPARE(m_app->server().requests(QpApiUser::kUpdateUserInfo.path()).size(), 2);
}

// A refused profile leaves the account as it was and creates nothing.
void TestProductApply::failedProfileKeepsTheForm() {
    // The form shows the account's name, and the edit below changes it before the refused profile
    // call.
    QVERIFY(openForm(account({{u"fullName"_s, u"周哲"_s}})));
    auto* name = qobject_cast<QpTableLayoutCell*>(m_form->ibTableView()->cellForRowAtIndexPath({0, 0}));
    name->cInput()->setText(u"周哲明"_s);
    // Status 301 refuses the profile; afterwards no creation request arrives, the session keeps
    // the old name, and the form is left ready to submit again.
    m_app->server().answerStatus(QpApiUser::kUpdateUserInfo.path(), 301, {}, {{u"exception"_s, u"资料保存失败"_s}});
    submit();
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kUpdateUserInfo.path()));
    settle();
    QVERIFY(!m_app->server().waitForRequests(1, 200, QpApiOrder::kCreateOrderFromOnline.path()));
    QCOMPARE(QpSession::instance()->mineUser()->fullName.toString(), u"周哲"_s);
    QCOMPARE(m_nav->topViewController(), m_form.data());
    QVERIFY(!m_form->isSubmitting());
}

// The user leaves before the profile's answer: the session's user follows what the server accepted; the
// order, the form's own step, is not created.
void TestProductApply::profileOutlivesTheForm() {
    QVERIFY(openForm(account()));
    auto* name = qobject_cast<QpTableLayoutCell*>(m_form->ibTableView()->cellForRowAtIndexPath({0, 0}));
    name->cInput()->setText(u"周哲明"_s);
    // The profile's answer is held back until releaseHeld(), so the form can be closed while the
    // call is still running.
    m_app->server().holdStatus(QpApiUser::kUpdateUserInfo.path(), 200);
    m_app->server().answerStatus(QpApiOrder::kCreateOrderFromOnline.path(), 200, created(0));
    submit();
    QTRY_COMPARE(m_app->server().heldCount(), 1);
    m_nav->popViewController(false);
    // Popping deletes the form, which may happen later, so QTRY polls until the QPointer reads
    // null.
    QTRY_VERIFY(!m_form);
    m_app->server().releaseHeld();
    settle();
    // The session still takes the profile the server accepted after the form is gone, but with the
    // form gone no order is created.
    QCOMPARE(QpSession::instance()->mineUser()->fullName.toString(), u"周哲明"_s);
    QVERIFY(!m_app->server().waitForRequests(1, 200, QpApiOrder::kCreateOrderFromOnline.path()));
}

// Taps while the profile or the order call runs are ignored: one profile, one order.
void TestProductApply::twoTapsOneOrder() {
    QVERIFY(openForm(account()));
    // Builds a status 200 answer that the server holds until releaseHeld(), keeping each call open
    // while further taps arrive.
    auto held = [](const QJsonObject& body) {
        QpScriptedAnswer answer;
        answer.body = QJsonDocument(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 200}}}, {u"body"_s, body}}).toJson();
        answer.hold = true;
        return answer;
    };
    m_app->server().script(QpApiUser::kUpdateUserInfo.path(), held({}));
    m_app->server().script(QpApiOrder::kCreateOrderFromOnline.path(), held(created(0)));
    // The taps land before the profile request, during the held profile call, and during the held
    // order call; each count stays at one.
    submit();
    submit();
    QVERIFY(m_app->waitForRequests(1, QpApiUser::kUpdateUserInfo.path()));
    submit();
    m_app->server().releaseHeld();
    QVERIFY(m_app->waitForRequests(1, QpApiOrder::kCreateOrderFromOnline.path()));
    submit();
    m_app->server().releaseHeld();
    settle();
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(m_app->server().requests(QpApiUser::kUpdateUserInfo.path()).size(), 1);
    QCOMPARE(m_app->server().requests(QpApiOrder::kCreateOrderFromOnline.path()).size(), 1);
    // created(0) has no deposit, so the single order ends on the result page.
    QVERIFY(QpScreenHasName(m_nav->topViewController(), u"QpNostandProductCreateSuccessViewController"_s));
}

// The result page's button: back to the product page on the stack, or a new page of its product,
// or nothing.
void TestProductApply::backToProduct_data() {
    // Every row ends two deep. With the product page on the stack, the button returns to it. With
    // only a product, the stack ends with a product page for that product on top. With neither,
    // the result page stays.
    QTest::addColumn<bool>("pageOnStack");
    QTest::addColumn<bool>("product");
    QTest::addColumn<QString>("top");
    QTest::addColumn<int>("depth");
    QTest::newRow("product page on the stack") << true << true << u"QpProductDetailViewController"_s << 2;
    QTest::newRow("only the product") << false << true << u"QpProductDetailViewController"_s << 2;
    QTest::newRow("neither") << false << false << u"QpNostandProductCreateSuccessViewController"_s << 2;
}

void TestProductApply::backToProduct() {
    QFETCH(bool, pageOnStack);
    QFETCH(bool, product);
    QFETCH(QString, top);
    QFETCH(int, depth);
    m_nav = new QpNavigationController(new TestScreen(u"首页"_s));
    m_frame = new TestRootFrame({m_nav});
    m_app->env().window()->setRootViewController(m_frame);
    // The product page loads its product and the cart count when it shows.
    m_app->server().answerStatus(QpApiProduct::kGetProductById.path(), 200,
                                 {{u"display"_s, true}, {u"product"_s, QJsonObject{{u"productId"_s, 5009}, {u"productType"_s, 4}}}});
    m_app->server().answerStatus(QpApiUser::kGetSummaryReport.path(), 200);
    QPointer<QpViewController> detail;
    if (pageOnStack) {
        detail = QpScreenRegistry::instantiate(u"ProductStoryboard"_s, u"QpProductDetailViewController"_s);
        QpSetScreenInputs(detail, {{u"productId"_s, 5008}, {u"productType"_s, 4}});
        m_nav->pushViewController(detail, false);
        // Stands in for the form between the product page and the result page, so going back must
        // skip it.
        m_nav->pushViewController(new TestScreen(u"填写申购信息"_s), false);
    }
    auto* page = qobject_cast<QpNostandProductCreateSuccessViewController*>(
        QpScreenRegistry::instantiate(u"ProductStoryboard"_s, u"QpNostandProductCreateSuccessViewController"_s));
    QVERIFY(page);
    if (product) {
        page->setProduct(QpModelMapper::fromJson<QpModelProduct>(QJsonObject{{u"productId"_s, 5009}, {u"productType"_s, 4}}));
    }
    m_nav->pushViewController(page, false);
    m_app->advance(0);
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QpViewController* shown = m_nav->topViewController();
    QVERIFY(QpScreenHasName(shown, top));
    QCOMPARE(int(m_nav->viewControllers().size()), depth);
    if (pageOnStack) QCOMPARE(shown, detail.data());
    else if (product) QCOMPARE(shown->property("productId").toInt(), 5009);
    if (product) QCOMPARE(shown->property("productType").toInt(), 4);
    // The product page's calls are answered before cleanup tears the server down.
    settle();   // the product page's calls answered before the server goes
}

// The page turns the stack's back swipe off while shown, asks the swipe itself, and gives both back.
void TestProductApply::resultPageSwipe() {
    // A do-nothing delegate set before the page appears, so the test can check that the page
    // restores it.
    struct AsksFirst : QpGestureRecognizerDelegate {};
    AsksFirst before;
    m_nav = new QpNavigationController(new TestScreen(u"首页"_s));
    m_frame = new TestRootFrame({m_nav});
    m_app->env().window()->setRootViewController(m_frame);
    QpScreenEdgePanGestureRecognizer* gesture = m_nav->interactivePopGestureRecognizer();
    gesture->setDelegate(&before);
    m_nav->pushViewController(new TestScreen(u"商品"_s), false);
    auto* page = qobject_cast<QpNostandProductCreateSuccessViewController*>(
        QpScreenRegistry::instantiate(u"ProductStoryboard"_s, u"QpNostandProductCreateSuccessViewController"_s));
    m_nav->pushViewController(page, true);
    m_app->advance(QpAnimation::kDefaultDurationMs);
    // While the result page is shown, the stack's swipe is disabled, its delegate is the page, and
    // the page refuses to let the swipe begin.
    QVERIFY(!gesture->isEnabled());
    QCOMPARE(gesture->delegate(), static_cast<QpGestureRecognizerDelegate*>(page));
    QVERIFY(!page->gestureRecognizerShouldBegin(gesture));
    // The bar has no back item, only the More item.
    QVERIFY(!page->getNavigationItemWithType(QpNaviItemCode::Back, 0));
    QVERIFY(page->getNavigationItemWithType(QpNaviItemCode::More, 0));
    QVERIFY(QpTestUi::visibleTexts(m_app->env().window()).contains(u"申购成功"_s));
    shot(u"product_apply_result_bar"_s);

    // Going to the home tab pops back to the root, which gives the swipe back its enabled state
    // and its earlier delegate.
    QpRootFrame::toHomeTab();   // "首页" of the more menu
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(int(m_nav->viewControllers().size()), 1);
    QVERIFY(gesture->isEnabled());
    QCOMPARE(gesture->delegate(), static_cast<QpGestureRecognizerDelegate*>(&before));
    // `before` is local to this test, so the gesture must not keep pointing at it once the test
    // returns.
    gesture->setDelegate(nullptr);
}

QTEST_MAIN(TestProductApply)
// A non-standard product against the development sandbox, as `bash scripts/run` shows it: applied for on
// its page, the form completed and sent, the created order with its deposit handed to the deposit payment.
void TestProductApply::walkAgainstSandbox() {
    QpTestSandbox sandbox;
    QString why;
    // On failure, `why` holds the reason from start(), which becomes the assert's message.
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    QJsonObject signin;
    // connectApplication returns the token for later sandbox posts and fills signin, whose "user"
    // becomes the session's user.
    const QString token = sandbox.connectApplication(&signin);
    QVERIFY(!token.isEmpty());
    QpSession::instance()->setMineUser(QpModelMapper::fromJson<QpModelUser>(signin[u"user"_s]));

    auto* page = qobject_cast<QpProductDetailViewController*>(
        QpScreenRegistry::instantiate(u"ProductStoryboard"_s, u"QpProductDetailViewController"_s));
    QVERIFY(page && QpSetScreenInputs(page, {{u"productId"_s, 5009}, {u"productType"_s, 4}}));
    m_nav = new QpNavigationController(page);
    m_frame = new TestRootFrame({m_nav});
    m_app->env().window()->setRootViewController(m_frame);
    // The buy button turns on once the product has loaded, so it is polled before tapping.
    QTRY_VERIFY(page->buyNow()->isEnabled());
    settle();
    page->buyNow()->click();
    // The assignment sits inside QTRY_VERIFY, so m_form is fetched again on each poll until the
    // form is on top.
    QTRY_VERIFY(m_form = qobject_cast<QpProductApplyInfoViewController*>(m_nav->topViewController()));
    settle();

    QpTableView* table = m_form->ibTableView();
    auto* number = qobject_cast<QpTableLayoutCell*>(table->cellForRowAtIndexPath({0, 3}));
    QVERIFY(number);
    // Only the document number is entered; every other row keeps the signed-in account's data.
    number->cInput()->setText(u"310101199203080011"_s);
    shot(u"product_apply_sandbox_form"_s);
    submit();
    QTRY_VERIFY(QpScreenHasName(m_nav->topViewController(), u"QpNewNostandPayViewController"_s));
    settle();
    const auto order = m_nav->topViewController()->property("orderGroup").value<QpModelRef<QpModelOrderGroupCreate>>();
    QCOMPARE(order->order->orderType.toInt(), 4);
    QCOMPARE(order->order->orderStatus.toInt(), 1);
    QCOMPARE(order->order->bargain.toDouble(), 200.0);   // the product's deposit
    // The order list is read back with the same token; entry 0 is taken as the order just created.
    const QJsonObject orders =
        sandbox.post(QpApiOrder::kGetMyOrders.path(), {{u"startIdx"_s, 0}, {u"pageSize"_s, 10}}, token).json();
    const QJsonObject newest = orders[u"body"_s][u"storeOrders"_s][u"list"_s][0].toObject();
    QCOMPARE(newest[u"orderType"_s].toInt(), 4);
    QCOMPARE(newest[u"bargainStatus"_s].toInt(), 2);   // the deposit awaits payment
}

#include "tst_product_apply.moc"
