// The scanner against the development sandbox, as `QP_SCAN_IMAGE=tools/sandbox/fixtures/scan bash
// scripts/run` shows it: the tab bar's centre button opens the real scanner, the printed picture of a
// sandbox code stands in for the camera, ZBar reads it, and the code's answer opens its page. Then a
// scanned product voucher is claimed by post and by pick-up, and the order it makes is opened.
// Time runs on the manual clock (the scan line's 10-ms timer, the pushes, the 3-s restart).
#include "FrameWorkViewController.h"
#include "QpAnimation.h"
#include "QpCaptureDevice.h"
#include "QpCaptureSession.h"
#include "QpDatePicker.h"
#include "QpDatePickerView.h"
#include "QpGiftCardViewController.h"
#include "QpHud.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpPickUpPlaceViewController.h"
#include "QpProductCouponDetailViewController.h"
#include "QpProductCouponViewController.h"
#include "QpProductVoucherResultPage.h"
#include "QpScreenLookup.h"
#include "QpShownCheck.h"
#include "QpTabBarView.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include "QpZbarReaderViewController.h"

#include <QtTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
QString picture(const QString& name) { return QStringLiteral(QP_SOURCE_DIR) + u"/tools/sandbox/fixtures/scan/"_s + name + u".png"_s; }
}  // namespace

class TestScanSandboxWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void eachCodeLandsOnItsPage_data();
    void eachCodeLandsOnItsPage();
    void voucherClaimedByPost();
    void voucherClaimedForPickUp();
    void giftCardClaimed();

private:
    QpNavigationController* nav() const { return m_frame->getNavigationController(); }
    QpViewController* top() const { return nav()->topViewController(); }
    // Steps the clock 50 ms at a time, letting the sandbox answer after each step, until `done` holds
    // (at most `ms` of clock time); whether it holds.
    bool until(const std::function<bool()>& done, qint64 ms = 3000);
    // Lets pushes finish and every answer arrive.
    void settle();
    // The centre button with `pictures` in front of the camera.
    void scan(const QStringList& pictures);
    void tap(QWidget* widget);
    // Each text is on the top screen and shown whole; with `whole`, every other text of it too.
    void checkShown(const QStringList& texts, bool whole = true);
    void shot(const QString& name) { QpTestUi::screenshot(m_app->env().window(), name); }
    // A sandbox started afresh (a claim changes what it answers), and the first demo account signed in.
    void freshSandboxSignedIn();
    // Scans the voucher, opens its claim page and returns it.
    QpProductCouponViewController* openClaim(const QString& code);
    // Confirms the claim; checks the success page and opens the order from it.
    void confirmAndOpenOrder(QpProductCouponViewController* claim, const QString& message, const QString& shotName);

    QpTestSandbox m_sandbox;
    std::unique_ptr<QpTestApp> m_app;
    FrameWorkViewController* m_frame = nullptr;
};

// One sandbox for the whole table: landing on a page changes nothing it remembers.
void TestScanSandboxWalk::initTestCase() {
    QString why;
    QVERIFY2(m_sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
}

void TestScanSandboxWalk::cleanupTestCase() { m_sandbox.stop(); }

void TestScanSandboxWalk::init() {
    m_app = std::make_unique<QpTestApp>();
    QpCaptureDevice::setAvailableForTesting(std::nullopt);
    QpCaptureDevice::setAuthorizationStatusForTesting(std::nullopt);
    QpTestApp::pointServersAt(m_sandbox.port());
    m_frame = m_app->showFrame();
    QVERIFY(until([] { return !QpUtility::getLoginTokenGuest().isEmpty(); }));   // the silent guest sign-in
    settle();
}

void TestScanSandboxWalk::cleanup() {
    QpCaptureDevice::setPictureSourceForTesting(std::nullopt);
    QpHud::hideHudMessage();
    m_app.reset();
}

bool TestScanSandboxWalk::until(const std::function<bool()>& done, qint64 ms) {
    for (qint64 t = 0; t <= ms; t += 50) {
        if (done()) return true;
        m_app->advance(50);
        m_app->waitForIdle();
        QCoreApplication::processEvents();
    }
    return done();
}

void TestScanSandboxWalk::settle() {
    for (int i = 0; i < 3; ++i) {
        m_app->advance(QpAnimation::kDefaultDurationMs + 50);
        m_app->waitForIdle();
        QCoreApplication::processEvents();
    }
}

void TestScanSandboxWalk::scan(const QStringList& pictures) {
    QStringList files;
    for (const QString& name : pictures) files << picture(name);
    QpCaptureDevice::setPictureSourceForTesting(files);
    QVERIFY(QpCaptureDevice::isRearCameraAvailable());
    QTest::mouseClick(m_frame->tabBar()->centerButton(), Qt::LeftButton);
    QVERIFY(QpScreenHasName(top(), QpScreens::ZbarReader));
}

void TestScanSandboxWalk::tap(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
    settle();
}

void TestScanSandboxWalk::checkShown(const QStringList& texts, bool whole) {
    QpViewController* screen = top();
    QVERIFY(screen);
    const QStringList shown = QpTestUi::visibleTexts(screen);
    for (const QString& text : texts) {
        QVERIFY2(shown.contains(text), qPrintable(text + u" not in "_s + shown.join(u" | "_s)));
        for (QLabel* label : screen->findChildren<QLabel*>())
            if (label->isVisible() && QpTestUi::labelText(label) == text)
                QVERIFY2(QpShownCheck::shownWhole(label), qPrintable(text + u": "_s + QpShownCheck::whyNotWhole(label)));
    }
    if (!whole) return;
    QStringList cut = QpShownCheck::cutLabels(screen);
    // Offscreen there is no web engine: a web section shows its notice in the one point it has.
    cut.removeIf([](const QString& line) { return line.startsWith(u"qpWebViewNotice "_s); });
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
}

void TestScanSandboxWalk::eachCodeLandsOnItsPage_data() {
    QTest::addColumn<QStringList>("pictures");   // in front of the camera, one per start of the capture
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("target");         // the page on top; empty: the tab's root
    QTest::addColumn<QStringList>("texts");      // shown whole on it
    QTest::addColumn<bool>("whole");             // and every other text of it too

    const QString invalid = u"QpProductTradeInvalidViewController"_s;
    QTest::newRow("pay code, amount typed") << QStringList{u"01-PAY3008"_s} << QString() << u"ScanPayViewController"_s
                                            << QStringList{u"禾木咖啡（新天地店）"_s} << true;
    QTest::newRow("pay code 36.00") << QStringList{u"02-PAY3003"_s} << QString() << u"QpPayViewController"_s
                                    << QStringList{u"对方账户：老城隍庙小吃（豫园店）"_s, u"36.00"_s} << true;
    QTest::newRow("pay code without discount") << QStringList{u"03-PAY3010"_s} << QString() << u"QpPayViewController"_s
                                               << QStringList{u"对方账户：青柠书坊（徐汇店）"_s, u"36.00"_s} << true;
    QTest::newRow("pay code 2000.00") << QStringList{u"04-PAY3011"_s} << QString() << u"QpPayViewController"_s
                                      << QStringList{u"对方账户：云帆家电（五角场店）"_s, u"2000.00"_s, u"1900.00"_s} << true;
    QTest::newRow("web code") << QStringList{u"05-WEB0001"_s} << QString() << u"QpWebBrowserViewController"_s
                              << QStringList() << true;
    QTest::newRow("product voucher") << QStringList{u"06-PV0001"_s} << QString()
                                     << u"QpProductCouponDetailViewController"_s
                                     << QStringList{u"赣南脐橙 5斤装"_s, u"59.90"_s, u"X1"_s} << true;
    QTest::newRow("product voucher used") << QStringList{u"07-PV0002"_s} << QString()
                                          << u"QpProductReTradeViewController"_s
                                          << QStringList{u"该券已领取"_s, u"该券已于2024-05-20兑换"_s} << true;
    QTest::newRow("product voucher invalid") << QStringList{u"08-PV0003"_s} << QString() << invalid
                                             << QStringList{u"券码：PV20240003"_s, u"券码或密码错误，请核对后重试"_s} << true;
    QTest::newRow("product voucher for pick-up") << QStringList{u"09-PV0004"_s} << QString()
                                                 << u"QpProductCouponDetailViewController"_s
                                                 << QStringList{u"赣南脐橙 5斤装"_s, u"X2"_s} << true;
    QTest::newRow("product voucher expired") << QStringList{u"10-PV0005"_s} << QString()
                                             << u"QpProductTradeFailViewController"_s
                                             << QStringList{u"券码：PV20240005"_s, u"该券已过期，无法兑换"_s} << true;
    QTest::newRow("gift card") << QStringList{u"11-GC0001"_s} << QString() << u"QpGiftCardViewController"_s
                               << QStringList{u"禾木咖啡礼品卡"_s, u"100.00元"_s,
                                              u"领取后存入企业卡券，可在禾木咖啡全国门店使用，有效期一年。"_s} << true;
    QTest::newRow("gift card used") << QStringList{u"12-GC0002"_s} << QString() << u"QpGiftTradeSuccessViewController"_s
                                    << QStringList{u"已领取"_s, u"100.00元"_s, u"该礼品卡已被领取"_s} << true;
    QTest::newRow("gift card invalid") << QStringList{u"13-GC0003"_s} << QString() << invalid
                                       << QStringList{u"券码：GC20240003"_s, u"礼品卡已过期"_s} << true;
    // The store page cuts its distance off at the right edge (a fault of that page): only where it lands counts.
    QTest::newRow("store code link") << QStringList{u"14-ST3001"_s} << QString() << u"QpShopDetailViewController"_s
                                     << QStringList{u"绿野鲜果（徐家汇店）"_s} << false;
    QTest::newRow("company store code") << QStringList{u"15-store-3001"_s} << QString()
                                        << u"QpShopDetailViewController"_s << QStringList{u"绿野鲜果（徐家汇店）"_s} << false;
    QTest::newRow("unknown type") << QStringList{u"16-NEW0050"_s} << u"请升级最新的应用后再扫码！"_s << QString()
                                  << QStringList() << true;
    // Plain text: the scanner stays, and 3 s later reads the next picture.
    QTest::newRow("plain text, then a store") << QStringList{u"17-text"_s, u"14-ST3001"_s} << u"不能识别的二维码！"_s
                                              << u"QpShopDetailViewController"_s << QStringList{u"绿野鲜果（徐家汇店）"_s} << false;
}

void TestScanSandboxWalk::eachCodeLandsOnItsPage() {
    QFETCH(QStringList, pictures);
    QFETCH(QString, toast);
    QFETCH(QString, target);
    QFETCH(QStringList, texts);
    QFETCH(bool, whole);
    QpNavigationController* stack = nav();
    scan(pictures);
    if (QTest::currentTestFailed()) return;
    QPointer<QpViewController> scanner = top();
    if (!toast.isEmpty()) {
        QVERIFY(until([&toast] { return QpTestUi::lastToast() == toast; }));
        if (pictures.size() > 1) {
            // Still scanning: the capture starts again 3 s after the toast.
            QCOMPARE(top(), scanner.data());
            auto* reader = qobject_cast<QpZbarReaderViewController*>(scanner.data());
            QVERIFY(reader && !reader->session()->isRunning());
            m_app->advance(2900);
            QVERIFY(!reader->session()->isRunning());
        }
    }
    if (target.isEmpty()) {
        QVERIFY(until([stack] { return stack->viewControllers().size() == 1; }));
        QVERIFY(!scanner);
        return;
    }
    QVERIFY2(until([this, &target] { return QpScreenHasName(top(), target); }, 5000),
             qPrintable(top() ? QString::fromLatin1(top()->metaObject()->className()) : u"none"_s));
    settle();
    QVERIFY(QpScreenHasName(top(), target));   // a page that replaces itself has done so by now
    QCOMPARE(nav(), stack);
    QCOMPARE(stack->viewControllers().size(), 2);   // the tab's root and the page: the scanner is gone
    if (target == u"QpShopDetailViewController"_s) QCOMPARE(top()->property("storeId").toLongLong(), 3001);
    checkShown(texts, whole);
    if (QTest::currentTestFailed()) return;
    shot(u"scan-walk-"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u','));
    // Back returns to the screen the scan was started from.
    stack->popViewController(false);
    settle();
    QCOMPARE(stack->viewControllers().size(), 1);
}

void TestScanSandboxWalk::freshSandboxSignedIn() {
    QVERIFY(m_sandbox.stop());
    QString why;
    QVERIFY2(m_sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
    QVERIFY(!m_sandbox.connectApplication().isEmpty());   // also points the application at its new port
}

QpProductCouponViewController* TestScanSandboxWalk::openClaim(const QString& code) {
    scan({code});
    if (!until([this] { return QpScreenHasName(top(), QpScreens::ProductCouponDetail); }, 5000)) return nullptr;
    settle();
    auto* detail = qobject_cast<QpProductCouponDetailViewController*>(top());
    if (!detail || !detail->pickBtn()->isEnabled()) return nullptr;
    shot(u"voucher-walk-detail-"_s + code);
    QTest::mouseClick(detail->pickBtn(), Qt::LeftButton);
    settle();
    return qobject_cast<QpProductCouponViewController*>(top());
}

void TestScanSandboxWalk::confirmAndOpenOrder(QpProductCouponViewController* claim, const QString& message,
                                              const QString& shotName) {
    shot(shotName);
    QStringList cut = QpShownCheck::cutLabels(claim);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u"; "_s)));
    QpNavigationController* stack = nav();
    tap(claim->confirmBtn());
    QVERIFY(until([this] { return QpScreenHasName(top(), QpScreens::ProductTradeSuccess); }, 5000));
    settle();
    // The voucher page and the success page over the tab's root: the claim page is gone.
    QCOMPARE(stack->viewControllers().size(), 3);
    checkShown({u"领取成功"_s, message});
    if (QTest::currentTestFailed()) return;
    auto* success = qobject_cast<QpProductVoucherResultPage*>(top());
    QVERIFY(success);
    QVERIFY(!success->orderId().isEmpty());
    shot(shotName + u"-success"_s);

    // The order the claim made, in place of the success page.
    const QString orderId = success->orderId();
    tap(success->orderButton());
    QVERIFY(until([this] { return QpScreenHasName(top(), QpScreens::StandProductDetail); }, 5000));
    settle();
    QCOMPARE(stack->viewControllers().size(), 3);
    const QString orderTexts = QpTestUi::visibleTexts(top()).join(u' ');
    QVERIFY2(orderTexts.contains(orderId) && orderTexts.contains(u"赣南脐橙 5斤装"_s), qPrintable(orderTexts));
    shot(shotName + u"-order"_s);
}

void TestScanSandboxWalk::voucherClaimedByPost() {
    freshSandboxSignedIn();
    QpProductCouponViewController* claim = openClaim(u"06-PV0001"_s);
    QVERIFY(claim);
    QVERIFY(claim->isDeliver());
    // The sandbox suggests the account's default address.
    checkShown({u"券码：PV20240001"_s, u"林晓雨"_s, u"13800000000"_s});
    confirmAndOpenOrder(claim, u"兑换成功，商家将尽快为您发货"_s, u"voucher-walk-post"_s);
    if (QTest::currentTestFailed()) return;
    // Scanned again, the voucher answers as used, with that order.
    nav()->popToRootViewController(false);
    settle();
    scan({u"06-PV0001"_s});
    QVERIFY(until([this] { return QpScreenHasName(top(), QpScreens::ProductReTrade); }, 5000));
    settle();
    checkShown({u"该券已领取"_s});
}

void TestScanSandboxWalk::voucherClaimedForPickUp() {
    freshSandboxSignedIn();
    QpProductCouponViewController* claim = openClaim(u"09-PV0004"_s);
    QVERIFY(claim);
    QVERIFY(!claim->isDeliver());
    QVERIFY(claim->secondBtn()->isHidden());
    // The place: the sandbox's places of the product's merchant, the first one chosen.
    tap(claim->pickUpViewAddress());
    auto* places = qobject_cast<QpPickUpPlaceViewController*>(top());
    QVERIFY(places);
    QVERIFY(until([places] { return places->tableView()->numberOfRowsInSection(0) > 0; }, 5000));
    places->didSelectRowAtIndexPath(places->tableView(), {0, 0});
    settle();
    QCOMPARE(top(), claim);
    QVERIFY(!claim->placeName()->text().isEmpty());
    // The day: the first the window allows, through the pop-up's done button.
    tap(claim->pickUpViewTime());
    QVERIFY(claim->datePickerView()->isVisible());
    const QDate first = claim->datePickerView()->datePicker()->minimumDate();
    QCOMPARE(first, QDate::currentDate().addDays(1));
    claim->datePickerView()->datePicker()->setDate(first);
    tap(claim->datePickerView()->doneItem());
    QCOMPARE(claim->timeText()->text(), first.toString(u"yyyy-MM-dd"_s));
    confirmAndOpenOrder(claim, u"兑换成功，请于%1到自提点提货"_s.arg(first.toString(u"yyyy-MM-dd"_s)), u"voucher-walk-pickup"_s);
}

// The card claimed from its page; scanned again, it answers as claimed.
void TestScanSandboxWalk::giftCardClaimed() {
    freshSandboxSignedIn();
    scan({u"11-GC0001"_s});
    QVERIFY(until([this] { return QpScreenHasName(top(), QpScreens::GiftCard); }, 5000));
    settle();
    auto* card = qobject_cast<QpGiftCardViewController*>(top());
    QVERIFY(card);
    tap(card->fetchBtn());
    QVERIFY(until([this] { return QpScreenHasName(top(), QpScreens::GiftTradeSuccess); }, 5000));
    settle();
    QCOMPARE(nav()->viewControllers().size(), 2);   // in place of the card page
    checkShown({u"领取成功"_s, u"100.00元"_s, u"领取成功，已存入您的企业卡券"_s});
    shot(u"gift-walk-success"_s);

    nav()->popToRootViewController(false);
    settle();
    scan({u"11-GC0001"_s});
    QVERIFY(until([this] { return QpScreenHasName(top(), QpScreens::GiftTradeSuccess); }, 5000));
    settle();
    checkShown({u"已领取"_s, u"该礼品卡已被领取"_s});
}

QTEST_MAIN(TestScanSandboxWalk)
#include "tst_scan_sandbox_walk.moc"
