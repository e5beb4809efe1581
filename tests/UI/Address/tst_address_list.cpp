// The address list, the address chooser and the address form, driven against the fake server.
#include "QpAddNewAddressViewController.h"
#include "QpAddressChooseViewController.h"
#include "QpAddressEditViewController.h"
#include "QpAddressTestKit.h"
#include "QpAlertView.h"
#include "QpApiAddress.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpModelMapper.h"
#include "QpSwitch.h"
#include "QpTableView.h"
#include "QpViewTag.h"
#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace QpAddressTestKit;

namespace {

// Wraps an array as {"list": [...]}, the body every list answer in these tests uses; listBody({})
// gives an empty list, used both for an empty address list and as the delete answer.
QJsonObject listBody(const QJsonArray& list) { return {{u"list"_s, list}}; }

// Index 0 is address 12, the default, tagged 单位 in region 4; index 1 is address 13, not default,
// in region 13. Several tests rely on this order: edits open address 12, the default label sits on
// row 0, and formInputs takes the first count entries, so count may not exceed 2.
const QJsonArray kTwo{address(12, u"林晓雨"_s, u"单位"_s, true), address(13, u"周哲"_s, u"家"_s, false, 13)};

// The chooser's caller.
class Caller : public QObject, public AddressChooseDelegate {
public:
    // Records each call in order; chooserTellsAndPops expects exactly one entry and compares its
    // object with the chooser's own row.
    void chooseAddress(const QpModelRef<QpModelDeliveryAddress>& address) override { chosen << address; }
    QList<QpModelRef<QpModelDeliveryAddress>> chosen;
};

// Yields null when the tag is missing or its view is not a QLineEdit; callers use the result at
// once, so tags 1001 and 1002 must exist in each group they name.
QLineEdit* fieldOf(QWidget* group, int tag) { return qobject_cast<QLineEdit*>(QpViewTag::viewWithTag(group, tag)); }
// Null means no overlay is on the table, which is how tests check that a successful load removed
// it.
QWidget* overlayOf(QpAddressListViewController* screen) { return QpBaseListTypeInfo::listTypeView(screen->addressTable()); }
// An empty string when no overlay shows, so the "two addresses" row, which expects an empty
// overlay text, compares equal.
QString overlayText(QpAddressListViewController* screen) {
    QWidget* overlay = overlayOf(screen);
    return overlay ? overlay->findChild<QpLabel*>(u"qpListTypeMessage"_s)->text() : QString();
}
}  // namespace

// Each slot gets a fresh application from init and loses it in cleanup, so scripted answers and
// recorded requests never carry over between rows.
class TestAddressList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void loads_data();
    void loads();
    void failureRetries();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void makeDefault_data();
    void makeDefault();
    void formInputs_data();
    void formInputs();
    void checkMarks_data();
    void checkMarks();
    void chooserTellsAndPops();
    void formChecks_data();
    void formChecks();
    void formBodies_data();
    void formBodies();
    void formEditSetUp_data();
    void formEditSetUp();
    void formKeepsContentOnFailure();
    void customTagKeepsTheRowsAbove();

private:
    // Scripts the list answer, pushes the edit list and waits out the load; returns the screen
    // with its rows applied.
    QpAddressEditViewController* openList(const QJsonArray& list);
    // Pushes the form with the given inputs and clears recorded requests, so counts cover only
    // what the form sends.
    QpAddNewAddressViewController* openForm(const QVariantMap& inputs);
    // Fills the form's fields from values (region id, address, name, phone, optional postcode),
    // clicks tag button tag and types custom into the custom tag field.
    void fill(QpAddNewAddressViewController* form, const QStringList& values, int tag, const QString& custom);
    // Owns the application; resetting it tears down the frame that m_frame points into.
    std::unique_ptr<QpTestApp> m_app;
    // Not owned: set by start to the frame the application shows, valid only while m_app lives.
    FrameWorkViewController* m_frame = nullptr;
};

// start answers the startup calls, signs in as a guest and clears the recorded requests, so each
// test's request counts start at zero.
void TestAddressList::init() { m_app = start(&m_frame); }
void TestAddressList::cleanup() { m_app.reset(); }

// The answer is scripted before the push because the list request only goes out after the screen's
// delay.
QpAddressEditViewController* TestAddressList::openList(const QJsonArray& list) {
    m_app->server().answerStatus(QpApiAddress::kGetUserAddressList.path(), 200, listBody(list));
    auto* screen = push<QpAddressEditViewController>(m_frame, u"QpAddressEditViewController"_s);
    // 500 ms is the load delay that loads() pins between 499 and 500.
    m_app->advance(500);
    m_app->waitForRequests(1, QpApiAddress::kGetUserAddressList.path());
    m_app->waitForIdle();
    // Lets the screen apply the answer to its table before callers read cells or overlays.
    QCoreApplication::processEvents();
    return screen;
}

// Rows, empty and failed loads, each after the half-second delay with an empty body.
void TestAddressList::loads_data() {
    // Exactly one of the four branches in loads() scripts the server for each value.
    QTest::addColumn<QString>("answer");   // "two", "empty", "handled", "transport"
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<bool>("button");
    // With rows and no overlay, the button column is never checked.
    QTest::newRow("two addresses") << u"two"_s << 2 << QString() << false;
    QTest::newRow("empty") << u"empty"_s << 0 << u"没有有用收货地址"_s << false;
    // A 302 status carrying an exception message must end the same as a transport failure: no
    // rows, the failure text and a visible retry button.
    QTest::newRow("handled status") << u"handled"_s << 0 << u"网络请求失败"_s << true;
    QTest::newRow("transport error") << u"transport"_s << 0 << u"网络请求失败"_s << true;
}

void TestAddressList::loads() {
    QFETCH(QString, answer);
    QFETCH(int, rows);
    QFETCH(QString, overlay);
    QFETCH(bool, button);
    // Only one of these four lines applies per row; an unknown answer would leave the path
    // unscripted.
    if (answer == u"two"_s) m_app->server().answerStatus(QpApiAddress::kGetUserAddressList.path(), 200, listBody(kTwo));
    if (answer == u"empty"_s) m_app->server().answerStatus(QpApiAddress::kGetUserAddressList.path(), 200, listBody({}));
    if (answer == u"handled"_s) m_app->server().answerStatus(QpApiAddress::kGetUserAddressList.path(), 302, {}, {{u"exception"_s, u"登录已失效"_s}});
    if (answer == u"transport"_s) m_app->server().failTransport(QpApiAddress::kGetUserAddressList.path());
    auto* screen = push<QpAddressEditViewController>(m_frame, u"QpAddressEditViewController"_s);
    QVERIFY(screen);
    // The load is counted from the push, before any request has gone out.
    QCOMPARE(screen->countLoading(), quint64(1));
    // Advancing 499 ms then 1 ms pins the request to exactly 500 ms after the push.
    m_app->advance(499);
    QVERIFY(m_app->server().requests(QpApiAddress::kGetUserAddressList.path()).isEmpty());
    m_app->advance(1);
    QVERIFY(m_app->waitForRequests(1, QpApiAddress::kGetUserAddressList.path()));
    QVERIFY(m_app->waitForIdle());
    QCoreApplication::processEvents();
    // The list request sends an empty body.
    QVERIFY(m_app->server().lastRequest(QpApiAddress::kGetUserAddressList.path()).bodyObject().isEmpty());
    QCOMPARE(screen->countLoading(), quint64(0));
    QCOMPARE(screen->addressArray().size(), rows);
    // The edit list gives each address its own section, so sections equal rows.
    QCOMPARE(screen->numberOfSectionsInTableView(screen->addressTable()), rows);
    QCOMPARE(overlayText(screen), overlay);
    // The retry button is only looked for when an overlay is expected: hidden or absent for the
    // empty list, visible for both failures.
    if (!overlay.isEmpty()) {
        auto* retry = overlayOf(screen)->findChild<QpButton*>(u"qpListTypeButton"_s);
        QCOMPARE(retry && retry->isVisibleTo(overlayOf(screen)), button);
    }
    if (answer == u"two"_s) {
        QCOMPARE(screen->title(), u"送货地址"_s);
        // The first section's header is 1 high and later ones 11, which spaces the address cards
        // apart.
        QCOMPARE(screen->heightForHeaderInSection(screen->addressTable(), 0), 1.0);
        QCOMPARE(screen->heightForHeaderInSection(screen->addressTable(), 1), 11.0);
        const QStringList texts = QpTestUi::visibleTexts(screen);
        // A row shows the name with the tag in parentheses, and the region, street and postcode
        // joined, with a space before the postcode.
        QVERIFY(texts.contains(u"林晓雨(单位)"_s));
        QVERIFY(texts.contains(u"上海市徐汇区漕溪北路398号汇智大厦12楼 200030"_s));
    }
    // One screenshot per answer, named after it.
    QpTestUi::screenshot(screenshotRoot(), u"address_list_"_s + answer);
}

// A failed load leaves the overlay; after rescripting, the overlay's whole-area button starts a
// second load with the same 500 ms delay.
void TestAddressList::failureRetries() {
    m_app->server().failTransport(QpApiAddress::kGetUserAddressList.path());
    auto* screen = push<QpAddressEditViewController>(m_frame, u"QpAddressEditViewController"_s);
    m_app->advance(500);
    QVERIFY(m_app->waitForRequests(1, QpApiAddress::kGetUserAddressList.path()));
    QVERIFY(m_app->waitForIdle());
    QCoreApplication::processEvents();
    QVERIFY(overlayOf(screen));
    // Drops the transport failure so the next answer applies; recorded requests stay, which is why
    // two are awaited below.
    m_app->server().clearScripts();
    m_app->server().answerStatus(QpApiAddress::kGetUserAddressList.path(), 200, listBody(kTwo));
    overlayOf(screen)->findChild<QpButton*>(u"qpListTypeWholeButton"_s)->click();
    m_app->advance(500);
    QVERIFY(m_app->waitForRequests(2, QpApiAddress::kGetUserAddressList.path()));
    QVERIFY(m_app->waitForIdle());
    QCoreApplication::processEvents();
    QCOMPARE(screen->addressArray().size(), 2);
    // A successful reload removes the overlay altogether.
    QVERIFY(!overlayOf(screen));
}

// The alert button pressed and whether the delete request must then go out.
void TestAddressList::deleteAsksFirst_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("sent");
    QTest::newRow("确认") << u"确认"_s << true;
    QTest::newRow("取消") << u"取消"_s << false;
}

void TestAddressList::deleteAsksFirst() {
    QFETCH(QString, press);
    QFETCH(bool, sent);
    // A single address, so a confirmed delete leaves the list empty.
    auto* screen = openList(QJsonArray{kTwo.at(0)});
    m_app->server().answerStatus(QpApiAddress::kDelUserAddress.path(), 200, listBody({}));
    // Section 0, row 0: the only address's cell.
    auto* cell = qobject_cast<QpAddressEditCell*>(screen->cellForRowAtIndexPath(screen->addressTable(), {0, 0}));
    QVERIFY(cell);
    // The delete button raises the alert first; nothing is sent until a button is pressed.
    cell->deleteBtn()->click();
    QVERIFY(QpTestUi::topAlert());
    QCOMPARE(QpTestUi::topAlert()->message(), u"是否删除该地址？"_s);
    QCOMPARE(QpTestUi::topAlert()->title(), u"提示"_s);
    // Fails when the top alert has no button with that title.
    QVERIFY(QpTestUi::pressAlertButton(press));
    // Covers the request delay when the delete was confirmed; after a cancel no request may
    // appear.
    m_app->advance(500);
    m_app->waitForIdle();
    QCOMPARE(m_app->server().requests(QpApiAddress::kDelUserAddress.path()).size(), sent ? 1 : 0);
    if (!sent) return;
    // The delete body carries only the address id.
    const QJsonObject expected{{u"addressId"_s, 12}};
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiAddress::kDelUserAddress.path()).bodyObject(), expected);
    QCoreApplication::processEvents();
    QCOMPARE(overlayText(screen), u"没有有用收货地址"_s);   // the last address went
}

void TestAddressList::makeDefault_data() {
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused: the mark goes back") << false;
}

// Marks address 13 as default and checks the request body and how the list ends for an accepted
// and a refused answer.
void TestAddressList::makeDefault() {
    QFETCH(bool, succeeds);
    auto* screen = openList(kTwo);
    // The accepted answer puts 13 first and default and 12 second, so the rows' new order shows
    // the answer was applied.
    QJsonObject second = address(13, u"周哲"_s, u"家"_s, true, 13);
    if (succeeds)
        m_app->server().answerStatus(QpApiAddress::kUpdateUserAddress.path(), 200, listBody({second, address(12, u"林晓雨"_s, u"单位"_s, false)}));
    else
        m_app->server().answerStatus(QpApiAddress::kUpdateUserAddress.path(), 301, {}, {{u"exception"_s, u"收货地址不存在"_s}});
    // Section 1 is the second address, 13; the mark changes locally before any request.
    screen->defaultClick({1, 0});
    QVERIFY(screen->addressArray().at(1)->isDefault);   // marked at once
    m_app->advance(500);
    QVERIFY(m_app->waitForRequests(1, QpApiAddress::kUpdateUserAddress.path()));
    QVERIFY(m_app->waitForIdle());
    QCoreApplication::processEvents();
    // The update sends address 13's editable fields with isDefault true, but not userId or
    // regionFullName, which the list entries carry.
    const QJsonObject expected{{u"address"_s, u"漕溪北路398号汇智大厦12楼"_s}, {u"fullName"_s, u"周哲"_s},
                               {u"phoneNo"_s, u"13800000000"_s}, {u"regionId"_s, 13}, {u"addressId"_s, 13},
                               {u"postcode"_s, u"200030"_s}, {u"tagName"_s, u"家"_s}, {u"isDefault"_s, true}};
    QP_COMPARE_JSON(m_app->server().lastRequest(QpApiAddress::kUpdateUserAddress.path()).bodyObject(), expected);
    QCOMPARE(screen->addressArray().size(), 2);
    if (succeeds) {
        // After success the rows follow the answer's order: 13 first.
        QCOMPARE(screen->addressArray().at(0)->addressId.toLongLong(), 13);   // the rows of the answer
    } else {
        // On a 301 refusal the local mark is undone and the list keeps its rows instead of showing
        // the failure overlay.
        QVERIFY(!screen->addressArray().at(1)->isDefault);
        QVERIFY(!overlayOf(screen));
    }
    // The loading count returns to zero on both outcomes.
    QCOMPARE(screen->countLoading(), quint64(0));
}

// The form's inputs from the list and the chooser.
void TestAddressList::formInputs_data() {
    // opener is "list" or "chooser"; count is how many entries of kTwo the list holds; forced
    // means the form must make the address the default.
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("forced");
    // forced holds when an add starts from an empty list or an edit is on the only address, e.g.
    // count 1 with edit: the switch is on and disabled.
    QTest::newRow("add from an empty list") << u"list"_s << 0 << false << true;
    QTest::newRow("add beside two") << u"list"_s << 2 << false << false;
    QTest::newRow("edit the only address") << u"list"_s << 1 << true << true;
    QTest::newRow("edit one of several") << u"list"_s << 2 << true << false;
    QTest::newRow("chooser: add from an empty list") << u"chooser"_s << 0 << false << true;
    QTest::newRow("chooser: add beside one") << u"chooser"_s << 1 << false << false;
}

void TestAddressList::formInputs() {
    QFETCH(QString, opener);
    QFETCH(int, count);
    QFETCH(bool, edit);
    QFETCH(bool, forced);
    QJsonArray list;
    // The first count entries of kTwo, so an edit always opens address 12.
    for (int i = 0; i < count; ++i) list << kTwo.at(i);
    // Both openers are used through the list base class; the chooser is one.
    QpAddressListViewController* screen = nullptr;
    if (opener == u"list"_s) {
        screen = openList(list);
    } else {
        m_app->server().answerStatus(QpApiAddress::kGetUserAddressList.path(), 200, listBody(list));
        screen = push<QpAddressChooseViewController>(m_frame, u"QpAddressChooseViewController"_s);
        m_app->advance(500);
        QVERIFY(m_app->waitForRequests(1, QpApiAddress::kGetUserAddressList.path()));
        QVERIFY(m_app->waitForIdle());
    }
    // The cast is only reached in rows whose opener is "list", since no chooser row edits.
    if (edit) static_cast<QpAddressEditViewController*>(screen)->editClick({0, 0});
    else screen->addButton()->click();
    // The add or edit tap pushes the form, so it is the frame's top screen.
    auto* form = qobject_cast<QpAddNewAddressViewController*>(top(m_frame));
    QVERIFY(form);
    QCOMPARE(form->isEdit(), edit);
    QCOMPARE(form->isFirbidenDefault(), forced);
    QCOMPARE(form->deliverAddress().has(), edit);
    if (edit) QCOMPARE(form->deliverAddress()->addressId.toLongLong(), 12);
    // On when forced, and on for every edit here because the edited address 12 is the default.
    QCOMPARE(form->defaultSwitchBtn()->isOn(), forced || edit);   // the edited address 12 is the default
    QCOMPARE(form->defaultSwitchBtn()->isEnabled(), !forced);
    QCOMPARE(form->title(), edit ? u"编辑收货地址"_s : u"新增地址"_s);
    if (count == 0 || edit) QpTestUi::screenshot(screenshotRoot(), edit ? u"address_form_edit"_s : u"address_form_new"_s);
    // Back on the opener, the list loads again.
    m_app->server().clearRequests();
    m_frame->getNavigationController()->popViewController(false);
    m_app->advance(500);
    QVERIFY(m_app->waitForRequests(1, QpApiAddress::kGetUserAddressList.path()));
}

void TestAddressList::checkMarks_data() {
    // 12 and 12.0 must both tick address 12, so the id match compares numbers, not their JSON
    // form.
    QTest::addColumn<QVariant>("held");   // the caller's addressId, or nothing
    QTest::addColumn<int>("checked");     // the row with the mark, -1 none
    QTest::newRow("no address") << QVariant() << -1;
    QTest::newRow("12") << QVariant(12) << 0;
    QTest::newRow("12.0") << QVariant(12.0) << 0;
    QTest::newRow("not in the list") << QVariant(99) << -1;
}

void TestAddressList::checkMarks() {
    QFETCH(QVariant, held);
    QFETCH(int, checked);
    QVariantMap inputs;
    if (held.isValid()) {
        QpModelDeliveryAddress caller;
        // Only addressId is set; the chooser needs just the id to place its tick.
        caller.addressId = QpNumber(QJsonValue::fromVariant(held));
        inputs.insert(u"deliverAddress"_s, QVariant::fromValue(QpModelRef<QpModelDeliveryAddress>(caller)));
    }
    m_app->server().answerStatus(QpApiAddress::kGetUserAddressList.path(), 200, listBody(kTwo));
    // With no held address, inputs is empty and push skips setting screen inputs.
    auto* chooser = push<QpAddressChooseViewController>(m_frame, u"QpAddressChooseViewController"_s, inputs);
    m_app->advance(500);
    QVERIFY(m_app->waitForRequests(1, QpApiAddress::kGetUserAddressList.path()));
    QVERIFY(m_app->waitForIdle());
    QCoreApplication::processEvents();
    QCOMPARE(chooser->title(), u"选择送货地址"_s);
    // The tick follows the held id while the default label stays on row 0, address 12, in every
    // row.
    for (int row = 0; row < 2; ++row) {
        auto* cell = qobject_cast<QpAddressCell*>(chooser->cellForRowAtIndexPath(chooser->addressTable(), {0, row}));
        QCOMPARE(cell->checkImage()->isVisibleTo(cell), row == checked);
        QCOMPARE(cell->defaultLable()->isVisibleTo(cell), row == 0);   // the default address
    }
    if (checked >= 0) {
        // The ticked row leaves the address its whole wrapped height: the postcode at its end shows.
        auto* shown = qobject_cast<QpAddressCell*>(chooser->addressTable()->cellForRowAtIndexPath({0, checked}));
        QVERIFY(shown);
        QpLabel* address = shown->addressLable();
        QVERIFY(address->text().endsWith(u"200030"_s));
        // A 100000-high box leaves height unbounded, so needed is the full wrapped height at the
        // label's width.
        const QRect needed = QFontMetrics(address->font()).boundingRect(QRect(0, 0, address->width(), 100000),
                                                                        Qt::TextWordWrap, address->text());
        QVERIFY2(needed.height() <= address->height(), qPrintable(u"%1 > %2"_s.arg(needed.height()).arg(address->height())));
    }
    // Only the row ticking address 12 takes the screenshot.
    if (checked == 0) QpTestUi::screenshot(screenshotRoot(), u"address_chooser"_s);
}

// The receiver input points at a stack Caller, which outlives the chooser's single callback within
// this test.
void TestAddressList::chooserTellsAndPops() {
    Caller caller;
    m_app->server().answerStatus(QpApiAddress::kGetUserAddressList.path(), 200, listBody(kTwo));
    auto* chooser = push<QpAddressChooseViewController>(m_frame, u"QpAddressChooseViewController"_s,
                                                        {{u"receiver"_s, QVariant::fromValue(QpAddressChooseReceiver(&caller))}});
    m_app->advance(500);
    QVERIFY(m_app->waitForRequests(1, QpApiAddress::kGetUserAddressList.path()));
    QVERIFY(m_app->waitForIdle());
    // Row 1 is address 13.
    chooser->didSelectRowAtIndexPath(chooser->addressTable(), {0, 1});
    QCoreApplication::processEvents();
    QCOMPARE(caller.chosen.size(), 1);
    // The caller gets the list's own object, not a copy of it.
    QVERIFY(caller.chosen.first().get() == chooser->addressArray().at(1).get());   // the very object of the list
    // After telling the caller the chooser is no longer on top.
    QVERIFY(top(m_frame) != chooser);
}

// Each value is typed straight into its field, so checks run on raw text including spaces.
void TestAddressList::fill(QpAddNewAddressViewController* form, const QStringList& values, int tag, const QString& custom) {
    // values: region id, address, name, phone, postcode
    if (!values.at(0).isEmpty()) form->getArea(u"上海市/上海市/徐汇区"_s, values.at(0));
    fieldOf(form->addressView(), 1001)->setText(values.at(1));
    fieldOf(form->receiverView(), 1001)->setText(values.at(2));
    fieldOf(form->receiverView(), 1002)->setText(values.at(3));
    // value() gives an empty string when only four values are passed, as in formChecks.
    fieldOf(form->addressView(), 1002)->setText(values.value(4));
    // 1001 and 1002 are the fixed tags and 1003 the custom one; the custom text is typed whatever
    // tag is chosen.
    qobject_cast<QpButton*>(QpViewTag::viewWithTag(form->tagTypeView(), tag))->click();
    fieldOf(form->tagInputView(), 1001)->setText(custom);
}

// Callers script answers before calling this; it only pushes and clears recorded requests.
QpAddNewAddressViewController* TestAddressList::openForm(const QVariantMap& inputs) {
    auto* form = push<QpAddNewAddressViewController>(m_frame, u"QpAddNewAddressViewController"_s, inputs);
    m_app->server().clearRequests();
    return form;
}

// The nine checks in order, each with its toast; nothing is sent.
void TestAddressList::formChecks_data() {
    // Rows follow the form's check order, and each failing row breaks only one check.
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("custom");
    QTest::addColumn<QString>("toast");   // empty: passes and is sent
    const QString phone = u"13800000000"_s;
    // An empty region id means getArea is never called.
    QTest::newRow("no region") << QStringList{u""_s, u"路1号"_s, u"林晓雨"_s, phone} << 1001 << QString() << u"请选择城市地区"_s;
    QTest::newRow("blank address") << QStringList{u"4"_s, u" \n"_s, u"林晓雨"_s, phone} << 1001 << QString() << u"请输入详细地址"_s;
    QTest::newRow("blank name") << QStringList{u"4"_s, u"路1号"_s, u"  "_s, phone} << 1001 << QString() << u"请输入收货人姓名"_s;
    // Ten characters pass and eleven fail: the name limit counts characters.
    QTest::newRow("name of 10") << QStringList{u"4"_s, u"路1号"_s, u"欧阳晓雨欧阳晓雨欧阳"_s, phone} << 1001 << QString() << QString();
    QTest::newRow("name of 11") << QStringList{u"4"_s, u"路1号"_s, u"欧阳晓雨欧阳晓雨欧阳晓"_s, phone} << 1001 << QString()
                                << u"姓名长度不能大于10个字"_s;
    QTest::newRow("blank phone") << QStringList{u"4"_s, u"路1号"_s, u"林晓雨"_s, u" "_s} << 1001 << QString() << u"请输入收货人电话"_s;
    // A phone must be 11 digits starting with 1: this one starts with 2, the next has only ten
    // digits.
    QTest::newRow("11 digits from 2") << QStringList{u"4"_s, u"路1号"_s, u"林晓雨"_s, u"23800000000"_s} << 1001 << QString()
                                      << u"请输入正确手机号码"_s;
    QTest::newRow("10 digits from 1") << QStringList{u"4"_s, u"路1号"_s, u"林晓雨"_s, u"1380000000"_s} << 1001 << QString()
                                      << u"请输入正确手机号码"_s;
    // A whitespace-only custom tag counts as blank; five characters pass and six fail.
    QTest::newRow("custom tag blank") << QStringList{u"4"_s, u"路1号"_s, u"林晓雨"_s, phone} << 1003 << u" "_s << u"请输入自定义标签"_s;
    QTest::newRow("custom tag of 5") << QStringList{u"4"_s, u"路1号"_s, u"林晓雨"_s, phone} << 1003 << u"爸爸妈妈家"_s << QString();
    QTest::newRow("custom tag of 6") << QStringList{u"4"_s, u"路1号"_s, u"林晓雨"_s, phone} << 1003 << u"爸爸妈妈的家"_s
                                     << u"自定义标签长度不能大于5个字"_s;
    // Under 单位 or 家 the six-character custom text is neither checked nor sent.
    QTest::newRow("custom text ignored under 单位") << QStringList{u"4"_s, u"路1号"_s, u"林晓雨"_s, phone} << 1001 << u"爸爸妈妈的家"_s << QString();
    QTest::newRow("custom text ignored under 家") << QStringList{u"4"_s, u"路1号"_s, u"林晓雨"_s, phone} << 1002 << u"爸爸妈妈的家"_s << QString();
}

void TestAddressList::formChecks() {
    QFETCH(QStringList, values);
    QFETCH(int, tag);
    QFETCH(QString, custom);
    QFETCH(QString, toast);
    // Scripted so passing rows get an answer and the form pops.
    m_app->server().answerStatus(QpApiAddress::kAddUserAddress.path(), 200, listBody(kTwo));
    auto* form = openForm({{u"isEdit"_s, false}});
    fill(form, values, tag, custom);
    // The custom tag row shows at offset 0; with a fixed tag it sits at -42.
    QCOMPARE(form->topToTagView(), tag == 1003 ? 0 : -42);
    form->saveButton()->click();
    m_app->advance(500);
    m_app->waitForIdle();
    // A failing row shows its toast, sends nothing and leaves the form on top.
    if (!toast.isEmpty()) {
        QCOMPARE(QpTestUi::lastToast(), toast);
        QVERIFY(m_app->server().requests(QpApiAddress::kAddUserAddress.path()).isEmpty());
        QCOMPARE(top(m_frame), form);
        if (toast == u"请选择城市地区"_s) QpTestUi::screenshot(screenshotRoot(), u"address_form_check"_s);
        return;
    }
    QCOMPARE(m_app->server().requests(QpApiAddress::kAddUserAddress.path()).size(), 1);
    const QJsonObject body = m_app->server().lastRequest(QpApiAddress::kAddUserAddress.path()).bodyObject();
    // The sent tag is the chosen button's text, or the custom text under 1003.
    QCOMPARE(body[u"tagName"_s].toString(), tag == 1001 ? u"单位"_s : tag == 1002 ? u"家"_s : custom);
    QCoreApplication::processEvents();
    QVERIFY(top(m_frame) != form);   // popped once the server accepted it
}

// Checks the exact add and update bodies, including isDefault for the switch and the forced
// default.
void TestAddressList::formBodies_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("switchOn");   // the user turns the switch on
    QTest::addColumn<QJsonObject>("expected");
    // regionId goes out as the string "4" typed into fill, and the whitespace postcode goes out
    // empty.
    const QJsonObject common{{u"address"_s, u"路1号"_s}, {u"fullName"_s, u"林晓雨"_s}, {u"phoneNo"_s, u"13800000000"_s},
                             {u"regionId"_s, u"4"_s}, {u"postcode"_s, u""_s}, {u"tagName"_s, u"家"_s}};
    QJsonObject add = common;
    add.insert(u"isDefault"_s, false);
    QJsonObject addForced = common;
    addForced.insert(u"isDefault"_s, true);
    QJsonObject update = common;
    // The edited address 12 arrives as the default, so an untouched update still sends true, plus
    // its addressId.
    update.insert(u"isDefault"_s, true);
    update.insert(u"addressId"_s, 12);
    QTest::newRow("add") << false << false << false << add;
    QTest::newRow("add, switched on") << false << false << true << addForced;
    QTest::newRow("add, forced default sends true") << false << true << false << addForced;
    QTest::newRow("update") << true << false << false << update;
}

void TestAddressList::formBodies() {
    QFETCH(bool, edit);
    QFETCH(bool, forced);
    QFETCH(bool, switchOn);
    QFETCH(QJsonObject, expected);
    const QString path = edit ? QpApiAddress::kUpdateUserAddress.path() : QpApiAddress::kAddUserAddress.path();
    m_app->server().answerStatus(path, 200, listBody(kTwo));
    QVariantMap inputs{{u"isEdit"_s, edit}, {u"isFirbidenDefault"_s, forced}};
    if (edit)
        inputs.insert(u"deliverAddress"_s, QVariant::fromValue(QpModelMapper::fromJson<QpModelDeliveryAddress>(kTwo.at(0))));
    auto* form = openForm(inputs);
    // Tag 1002 gives tagName 家; the postcode is spaces only.
    fill(form, {u"4"_s, u"路1号"_s, u"林晓雨"_s, u"13800000000"_s, u"   "_s}, 1002, QString());
    // One click turns the switch on from off.
    if (switchOn) form->defaultSwitchBtn()->click();
    form->saveButton()->click();
    // Loading counts from the tap, 500 ms before the request, which the 499 and 1 ms steps pin.
    QCOMPARE(form->countLoading(), quint64(1));
    m_app->advance(499);
    QVERIFY(m_app->server().requests(path).isEmpty());
    m_app->advance(1);
    QVERIFY(m_app->waitForRequests(1, path));
    QVERIFY(m_app->waitForIdle());
    QP_COMPARE_JSON(m_app->server().lastRequest(path).bodyObject(), expected);
}

// A tagName other than 单位 or 家 selects the custom tag and fills its field.
void TestAddressList::formEditSetUp_data() {
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<int>("typeTag");
    QTest::addColumn<int>("topToTagView");
    QTest::addColumn<QString>("custom");
    QTest::newRow("单位") << u"单位"_s << 1001 << -42 << QString();
    QTest::newRow("家") << u"家"_s << 1002 << -42 << QString();
    QTest::newRow("父母") << u"父母"_s << 1003 << 0 << u"父母"_s;
}

void TestAddressList::formEditSetUp() {
    QFETCH(QString, tagName);
    QFETCH(int, typeTag);
    QFETCH(int, topToTagView);
    QFETCH(QString, custom);
    // Built by hand so the postcode can be whitespace only and isDefault keeps its default.
    QpModelDeliveryAddress a;
    a.addressId = QpNumber(12);
    a.regionId = QpNumber(4);
    a.fullName = QpText(u"林晓雨"_s);
    a.phoneNo = QpText(u"13800000000"_s);
    a.regionFullName = QpText(u"上海市徐汇区"_s);
    a.address = QpText(u"漕溪北路398号"_s);
    a.postcode = QpText(u"  "_s);
    a.tagName = QpText(tagName);
    auto* form = openForm({{u"isEdit"_s, true}, {u"deliverAddress"_s, QVariant::fromValue(QpModelRef<QpModelDeliveryAddress>(a))}});
    QCOMPARE(form->typeTag(), typeTag);
    QCOMPARE(form->topToTagView(), topToTagView);
    QCOMPARE(form->tagInputView()->isVisibleTo(form), typeTag == 1003);
    QCOMPARE(fieldOf(form->tagInputView(), 1001)->text(), custom);
    // The area id is the region id as text.
    QCOMPARE(form->areaId(), u"4"_s);
    QCOMPARE(fieldOf(form->receiverView(), 1001)->text(), u"林晓雨"_s);
    QCOMPARE(fieldOf(form->addressView(), 1002)->text(), QString());   // a blank postcode is not shown
    QVERIFY(QpTestUi::visibleTexts(form->cityView()).contains(u"上海市徐汇区"_s));
    // Off, since this address was never marked default.
    QVERIFY(!form->defaultSwitchBtn()->isOn());
    // Only the button for the address's tag is selected.
    for (int tag : {1001, 1002, 1003})
        QCOMPARE(qobject_cast<QpButton*>(QpViewTag::viewWithTag(form->tagTypeView(), tag))->isSelected(), tag == typeTag);
    if (typeTag == 1003) QpTestUi::screenshot(screenshotRoot(), u"address_form_custom_tag"_s);
}

// A transport failure on add keeps the form on top with its fields and ends loading.
void TestAddressList::formKeepsContentOnFailure() {
    m_app->server().failTransport(QpApiAddress::kAddUserAddress.path());
    // Empty inputs, so push sets none and the form opens as a new address.
    auto* form = openForm({});
    fill(form, {u"4"_s, u"路1号"_s, u"林晓雨"_s, u"13800000000"_s}, 1001, QString());
    form->saveButton()->click();
    m_app->advance(500);
    QVERIFY(m_app->waitForRequests(1, QpApiAddress::kAddUserAddress.path()));
    QVERIFY(m_app->waitForIdle());
    QCoreApplication::processEvents();
    QCOMPARE(top(m_frame), form);
    QCOMPARE(fieldOf(form->receiverView(), 1001)->text(), u"林晓雨"_s);
    QCOMPARE(form->countLoading(), quint64(0));
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this file.
QTEST_MAIN(TestAddressList)
#include "tst_address_list.moc"

// Choosing the custom tag slides its row in under the tag buttons; the rows above stay where the finger
// left them, and choosing 单位 again takes the row away without moving them either.
void TestAddressList::customTagKeepsTheRowsAbove() {
    // A new-address form, measured before any tag is chosen.
    auto* form = openForm({{u"isEdit"_s, false}});
    QCoreApplication::processEvents();
    const QList<QWidget*> above{fieldOf(form->receiverView(), 1001), fieldOf(form->receiverView(), 1002), form->cityView(),
                                fieldOf(form->addressView(), 1001), fieldOf(form->addressView(), 1002), form->tagTypeView()};
    // Each watched widget's rectangle in form coordinates, so moves inside nested groups are
    // caught too.
    const auto places = [&] {
        QList<QRect> out;
        for (QWidget* w : above) out << QRect(w->mapTo(form, QPoint(0, 0)), w->size());
        return out;
    };
    const QList<QRect> before = places();
    // 1003 shows the custom row and 1001 then hides it; the widgets above must not move either
    // time.
    for (int tag : {1003, 1001}) {
        auto* button = qobject_cast<QpButton*>(QpViewTag::viewWithTag(form->tagTypeView(), tag));
        // A real mouse click at the button's centre, so it goes through the same event path as a
        // finger.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // The form section asks its own layout first and the page's column one turn later.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The custom row is shown only while 1003 is chosen.
        QCOMPARE(form->tagInputView()->isVisibleTo(form), tag == 1003);
        QCOMPARE(places(), before);
    }
}
