// The charity project page against the fake server: the ended project, the pay button's rule over
// tick, amount button and typed amount, the amount buttons across a return, what the payment screen
// is handed, the bar's alpha, the optional blocks, and the agreement page.
#include "QpAnimation.h"
#include "QpApiCharity.h"
#include "QpAttributedString.h"
#include "QpButton.h"
#include "QpCharityAgreementViewController.h"
#include "QpCharityDetailViewController.h"
#include "QpHud.h"
#include "QpImageView.h"
#include "QpNavigationBar.h"
#include "QpJsonAssert.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMoney.h"
#include "QpNavigationController.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenLookup.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpTextField.h"
#include "QpWebView.h"
#include "QpWindow.h"
#include <QJsonArray>
#include <cmath>
#include <QtTest>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

namespace {
// Path of the detail request, used both to script its answer and to count requests.
const QString kDetail = QpApiCharity::kGetPublicWelfareDetail.path();

// Builds a detail answer for project 7001. status false marks the project as ended. Each key in
// extra replaces the project's own key, since insert overwrites. The five options put 20.5 at
// index 1, which the page shows as "20.50".
QJsonObject detail(bool status = true, const QJsonObject& extra = {}) {
    QJsonObject project{{"publicWelfareId", 7001},
                        {"name", u"山区儿童营养午餐计划"_s},
                        {"description", u"为云南、贵州山区小学的孩子提供每餐4元的营养午餐。"_s},
                        {"totalUsers", 8215},
                        {"totalAmount", 326580.5},
                        {"merchantName", u"上海青禾公益基金会"_s},
                        {"logo", QString()},
                        {"detailUrl", u"http://127.0.0.1:1/charity.html"_s},
                        {"protocolUrl", u"http://127.0.0.1:1/protocol.html"_s},
                        {"status", status}};
    for (auto it = extra.begin(); it != extra.end(); ++it) project.insert(it.key(), it.value());
    return {{"publicWelfare", project},
            {"optionList", QJsonArray{QJsonObject{{"amount", 10}}, QJsonObject{{"amount", 20.5}},
                                      QJsonObject{{"amount", 50}}, QJsonObject{{"amount", 100}}, QJsonObject{{"amount", 200}}}},
            {"shareUrl", u"http://127.0.0.1:1/share.html"_s}};
}

// Placeholder screens report the screen name they stand for, while real screens report their
// objectName. An empty stack gives an empty string.
QString topName(QpNavigationController* nav) {
    QpViewController* top = nav->topViewController();
    if (auto* placeholder = qobject_cast<QpPlaceholderViewController*>(top)) return placeholder->screenName();
    return top ? top->objectName() : QString();
}
}  // namespace

class TestCharityDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void filled();
    void ended();
    void payButton_data();
    void payButton();
    void buttonsAndField();
    void returnRebuildsButtons();
    void handedToPayment_data();
    void handedToPayment();
    void amountBeyondTypedRangeRefused();
    void barAlpha();
    void barItemsReadOverThePicture();
    void withoutAgreementOrStory();
    void agreementPage();

private:
    void open(const QJsonObject& body);
    QpButton* option(int index) const { return m_page->optionButtons().value(index); }
    void type(const QString& text);
    void tapInPanel(QWidget* widget);

    std::unique_ptr<QpTestApp> m_app;
    QPointer<QpNavigationController> m_nav;
    QPointer<QpCharityDetailViewController> m_page;
};

// Each test function gets a new app and fake server, and the window is set to a fixed 375×667 so
// layout-dependent checks repeat.
void TestCharityDetail::init() {
    m_app = std::make_unique<QpTestApp>();
    m_app->env().window()->resize(375, 667);
}

// The hud is hidden before the app goes, so a toast from one test cannot be read by the next one's
// lastToast.
void TestCharityDetail::cleanup() {
    QpHud::hideHudMessage();
    m_app.reset();
}

// The answer is scripted before the push, because the page asks for the detail as it appears. The
// root placeholder is named after the list screen, and the page gets id 7001 as its input. The
// call returns only after exactly one detail request and an idle app, so the page is filled.
void TestCharityDetail::open(const QJsonObject& body) {
    m_app->server().answerStatus(kDetail, 200, body);
    m_nav = new QpNavigationController(new QpPlaceholderViewController(u"QpCharityListViewController"_s));
    m_app->env().window()->setRootViewController(m_nav);
    m_page = new QpCharityDetailViewController;
    QVERIFY(QpSetScreenInputs(m_page, {{u"publicWelfareId"_s, 7001}}));
    m_nav->pushViewController(m_page, false);
    QCoreApplication::processEvents();
    QVERIFY(m_app->waitForRequests(1, kDetail));
    QVERIFY(m_app->waitForIdle());
}

// Clearing first makes the new text replace the old one. Focus is set because keyClicks goes
// through the widget's key handling, where the field applies its typing rules.
void TestCharityDetail::type(const QString& text) {
    m_page->ibInputOther()->clear();
    m_page->ibInputOther()->setFocus();
    QTest::keyClicks(m_page->ibInputOther(), text);
}

// The tick and the pay button sit in the donation panel: a user opens it with the donate button first.
void TestCharityDetail::tapInPanel(QWidget* widget) {
    // The panel is opened only when it is closed. A second tap on the donate button is avoided
    // while it is already shown.
    if (!m_page->optionShown()) {
        QTest::mouseClick(m_page->ibBtnDounation(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(m_page->optionShown());
    }
    QTest::mouseClick(widget, Qt::LeftButton);
}

void TestCharityDetail::filled() {
    open(detail());
    // The detail request carries only the project id taken from the screen's input.
    QP_COMPARE_JSON(m_app->server().lastRequest(kDetail).bodyObject(), (QJsonObject{{"publicWelfareId", 7001}}));
    QCOMPARE(m_page->ibTitle()->text(), u"山区儿童营养午餐计划"_s);
    const QpAttributedString persons = attributedText(m_page->ibTotlePersons());
    QCOMPARE(persons.string(), u"捐款人数\n8215"_s);
    // "捐款人数" and the newline occupy positions 0–4, so 8215 spans 5–8 and position 6 falls inside
    // the red number.
    QCOMPARE(persons.attributesAt(6).color, std::optional<QColor>(QpPalette::kBrandRed));
    // The total 326580.5 is shown with two decimals.
    QCOMPARE(attributedText(m_page->ibTotleMoneys()).string(), u"捐款总额\n326580.50"_s);
    QVERIFY(m_page->ibBtnDounation()->isEnabled());
    QCOMPARE(m_page->optionButtons().size(), 5);
    QCOMPARE(option(1)->currentTitle(), u"20.50"_s);
    QVERIFY(!m_page->ibViewDetail()->isHidden());
    QCOMPARE(m_page->naviAlpha(), 0.0);
    QpTestUi::screenshot(m_app->env().window(), u"charity_detail"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    QTest::mouseClick(m_page->ibBtnDounation(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(m_page->optionShown());
    QpTestUi::screenshot(m_app->env().window(), u"charity_detail_panel"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
    // Leaving the page closes the panel and makes the bar opaque again.
    m_nav->pushViewController(new QpPlaceholderViewController(u"next"_s), false);
    QCoreApplication::processEvents();
    QVERIFY(!m_page->optionShown());
    QCOMPARE(m_nav->navigationBarAlpha(), 1.0);
}

void TestCharityDetail::ended() {
    // An ended project shows a toast, disables the donate button and builds no amount buttons.
    open(detail(false));
    QCOMPARE(QpTestUi::lastToast(), u"公益活动已结束，不能再捐赠"_s);
    QVERIFY(!m_page->ibBtnDounation()->isEnabled());
    QVERIFY(m_page->optionButtons().isEmpty());
    QpTestUi::screenshot(m_app->env().window(), u"charity_detail_ended"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

// There are twelve rows: for each tick state, five typed texts with no button and one row with
// button 2. The pay button should be enabled only when ticked and either a button is chosen or the
// typed text is accepted. "0.01" and "12.34" are accepted, while "0.005", "abc" and an empty field
// are not.
void TestCharityDetail::payButton_data() {
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("button");   // -1 none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    const QStringList texts{QString(), u"0.005"_s, u"0.01"_s, u"abc"_s, u"12.34"_s};
    const QList<bool> typedEnables{false, false, true, false, true};
    for (bool tick : {false, true}) {
        for (int i = 0; i < texts.size(); ++i) {
            QTest::addRow("%s, no button, '%s'", tick ? "ticked" : "unticked", qPrintable(texts.at(i)))
                << tick << -1 << texts.at(i) << (tick && typedEnables.at(i));
        }
        QTest::addRow("%s, button", tick ? "ticked" : "unticked") << tick << 2 << QString() << tick;
    }
}

void TestCharityDetail::payButton() {
    QFETCH(bool, tick);
    QFETCH(int, button);
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    open(detail());
    QVERIFY(!m_page->ibButtonAgreement()->isSelected());   // the tick starts unticked
    if (tick) tapInPanel(m_page->ibButtonAgreement());
    // actionOption is called directly, so choosing a button does not go through the panel.
    if (button >= 0) m_page->actionOption(option(button));
    // An empty text leaves the field untouched rather than clearing it.
    if (!typed.isEmpty()) type(typed);
    QCOMPARE(m_page->ibButtonPayment()->isEnabled(), enabled);
}

// A selected button tapped again is deselected; typing deselects every button; a button empties the field.
void TestCharityDetail::buttonsAndField() {
    open(detail());
    tapInPanel(m_page->ibButtonAgreement());
    m_page->actionOption(option(0));
    QVERIFY(option(0)->isSelected());
    QVERIFY(m_page->ibButtonPayment()->isEnabled());
    m_page->actionOption(option(1));
    QVERIFY(!option(0)->isSelected() && option(1)->isSelected());
    // Tapping the selected button again deselects it, and with nothing chosen and nothing typed
    // the pay button turns off despite the tick.
    m_page->actionOption(option(1));
    QVERIFY(!option(1)->isSelected());
    QVERIFY(!m_page->ibButtonPayment()->isEnabled());
    m_page->actionOption(option(2));
    // Typing deselects button 2, and the typed "3" alone keeps the pay button on.
    type(u"3"_s);
    QVERIFY(!option(2)->isSelected());
    QVERIFY(m_page->ibButtonPayment()->isEnabled());
    m_page->actionOption(option(3));
    QCOMPARE(m_page->ibInputOther()->text(), QString());
    QVERIFY(option(3)->isSelected());
    // Unticking disables whatever is chosen.
    tapInPanel(m_page->ibButtonAgreement());
    QVERIFY(!m_page->ibButtonPayment()->isEnabled());
}

// Coming back rebuilds the buttons with none selected; the pay button keeps its state, and paying
// then without a typed amount says the input is wrong.
void TestCharityDetail::returnRebuildsButtons() {
    open(detail());
    tapInPanel(m_page->ibButtonAgreement());
    m_page->actionOption(option(1));
    // Push and pop make the page appear again, which sends a second detail request and rebuilds
    // the buttons.
    m_nav->pushViewController(new QpPlaceholderViewController(u"next"_s), false);
    QCoreApplication::processEvents();
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    QVERIFY(m_app->waitForRequests(2, kDetail));
    QVERIFY(m_app->waitForIdle());
    QCOMPARE(m_page->optionButtons().size(), 5);
    for (QpButton* b : m_page->optionButtons()) QVERIFY(!b->isSelected());
    // The rebuilt buttons are all unselected yet the pay button stays enabled, so the amount check
    // falls to the tap itself. The toast appears and no payment screen is pushed.
    QVERIFY(m_page->ibButtonPayment()->isEnabled());
    tapInPanel(m_page->ibButtonPayment());
    QCOMPARE(QpTestUi::lastToast(), u"输入有错误"_s);
    QCOMPARE(m_nav->topViewController(), static_cast<QpViewController*>(m_page.data()));
}

// cents is the amount handed to payment, and wire is how that money serialises. A button keeps the
// value as sent ("20.5", 2050 cents), while 0.01 becomes 1 cent. In the last row, keys beyond
// eight whole digits and two decimals are dropped while typing: "12345678", then "9" and "1"
// refused, ".23" kept and the final "9" refused, giving 12345678.23, which is 1234567823 cents.
void TestCharityDetail::handedToPayment_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("wire");
    QTest::newRow("a button as sent") << 1 << QString() << qint64(2050) << u"20.5"_s;
    QTest::newRow("typed 12.34") << -1 << u"12.34"_s << qint64(1234) << u"12.34"_s;
    QTest::newRow("typed 0.01") << -1 << u"0.01"_s << qint64(1) << u"0.01"_s;
    QTest::newRow("typed beyond eight whole digits") << -1 << u"1234567891.239"_s << qint64(1234567823) << u"12345678.23"_s;
}

// The payment screen is identified by name through topName and read only through properties. The
// merchatName spelling is the property's own.
void TestCharityDetail::handedToPayment() {
    QFETCH(int, button);
    QFETCH(QString, typed);
    QFETCH(qint64, cents);
    QFETCH(QString, wire);
    open(detail());
    tapInPanel(m_page->ibButtonAgreement());
    if (button >= 0) m_page->actionOption(option(button));
    else type(typed);
    tapInPanel(m_page->ibButtonPayment());
    QCoreApplication::processEvents();
    QCOMPARE(topName(m_nav), u"QpPayViewController"_s);
    QpViewController* pay = m_nav->topViewController();
    QCOMPARE(pay->property("serviceFor").toInt(), 0);
    QCOMPARE(pay->property("price").value<QpMoney>().cents(), cents);
    QCOMPARE(pay->property("price").value<QpMoney>().toJson().toVariant().toString(), wire);
    QCOMPARE(pay->property("merchatName").toString(), u"上海青禾公益基金会"_s);
    QCOMPARE(pay->property("publicWelfareId").toLongLong(), 7001);
}

// A text that reached the field without being typed is checked again: beyond eight whole digits
// nothing opens.
void TestCharityDetail::amountBeyondTypedRangeRefused() {
    // setText skips the typing rules that would cut the text, so only the check made by
    // actionPayment can stop nine whole digits. It shows a toast and leaves the page on top.
    open(detail());
    tapInPanel(m_page->ibButtonAgreement());
    m_page->ibInputOther()->setText(u"123456789"_s);
    m_page->actionPayment();
    QCoreApplication::processEvents();
    QCOMPARE(QpTestUi::lastToast(), u"金额不能超过99999999.99"_s);
    QCOMPARE(m_nav->topViewController(), static_cast<QpViewController*>(m_page.data()));
}

void TestCharityDetail::barAlpha() {
    open(detail());
    QpPage* scroll = m_page->ibScrollView();
    // edge is the scroll offset at which the picture's lower part would pass under a bar of
    // kBarHeight.
    const qreal edge = m_page->ibImage()->height() - QpPalette::kBarHeight;
    // The picture lies under the clear bar from the window's top.
    QVERIFY(m_nav->isContentUnderBar(m_page));
    // The bar is opaque one point past edge and clear again at edge itself, so the switch lies
    // between those two offsets.
    scroll->setContentOffset(QPointF(0, edge + 1));
    QCOMPARE(m_page->naviAlpha(), 1.0);
    scroll->setContentOffset(QPointF(0, edge));
    QCOMPARE(m_page->naviAlpha(), 0.0);
}

// Over a picture of the bar items' own hue (an orange one) the back arrow and the menu still stand out:
// between the lightest and the darkest points of each item the contrast is at least 3 to 1.
void TestCharityDetail::barItemsReadOverThePicture() {
    open(detail());
    QImage orange(640, 320, QImage::Format_ARGB32);
    orange.fill(QColor(255, 112, 67));
    m_page->ibImage()->setImage(orange);
    // The animation time is advanced so the new picture is fully shown before the window is
    // grabbed, while the bar stays clear over it.
    m_app->advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(m_page->naviAlpha(), 0.0);
    QWidget* window = m_app->env().window();
    const QImage shown = window->grab().toImage();
    // The grab is in device pixels, so item rectangles in logical pixels are scaled by this ratio
    // before pixels are read.
    const qreal scale = shown.devicePixelRatio();
    // Relative luminance from linearised sRGB channels, as used by WCAG contrast ratios.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](qreal v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    for (int code : {QpNaviItemCode::BackYellow, QpNaviItemCode::MoreYellow}) {
        QWidget* item = m_page->getNavigationItemWithType(code, 0);
        QVERIFY(item && item->isVisible());
        const QRect area(item->mapTo(window, QPoint(0, 0)) * scale, item->size() * scale);
        // Starting at 0 and 1 lets the first pixel set both ends, since luminance lies within
        // 0..1.
        qreal lightest = 0, darkest = 1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const qreal l = luminance(shown.pixelColor(x, y));
                lightest = qMax(lightest, l);
                darkest = qMin(darkest, l);
            }
        // WCAG contrast ratio between the extremes. For example, white over black gives
        // (1+0.05)/(0+0.05) = 21, and 3 is the floor required here.
        QVERIFY2((lightest + 0.05) / (darkest + 0.05) >= 3.0, qPrintable(u"item %1"_s.arg(code)));
    }
    QpTestUi::screenshot(window, u"charity_detail_orange"_s);
}

// Without an agreement there is no row and nothing to accept; without a story the block is hidden.
void TestCharityDetail::withoutAgreementOrStory() {
    // A protocol URL of only a space counts as absent, just like the empty story URL.
    open(detail(true, {{"protocolUrl", u" "_s}, {"detailUrl", QString()}}));
    QVERIFY(m_page->ibViewAgree()->isHidden());
    QVERIFY(m_page->ibViewDetail()->isHidden());
    // With no agreement row, nothing needs ticking: a chosen button alone enables paying.
    m_page->actionOption(option(0));
    QVERIFY(m_page->ibButtonPayment()->isEnabled());
}

void TestCharityDetail::agreementPage() {
    open(detail());
    // The panel is opened first so the test can check that showing the agreement closes it.
    QTest::mouseClick(m_page->ibBtnDounation(), Qt::LeftButton);
    m_page->actionProtocal();
    QCoreApplication::processEvents();
    auto* agreement = qobject_cast<QpCharityAgreementViewController*>(m_nav->topViewController());
    QVERIFY(agreement);
    QCOMPARE(agreement->protocalUrl(), u"http://127.0.0.1:1/protocol.html"_s);
    // The agreement's web view has no data detectors turned on.
    QCOMPARE(agreement->ibWebView()->dataDetectorTypes(), 0);
    QVERIFY(QpTestUi::visibleTexts(m_nav->navigationBar()).contains(u"岚禾公益用户协议"_s));
    QVERIFY(!m_page->optionShown());
    QpTestUi::screenshot(m_app->env().window(), u"charity_agreement"_s);
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());
}

QTEST_MAIN(TestCharityDetail)
#include "tst_charity_detail.moc"
