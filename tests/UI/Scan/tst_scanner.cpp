// The QR scanner: its capture stand-in, the overlay, the two modes, and the routing of what it reads
// to the page of the code, against the fake server.
#include "../Screen/QpScreenTestKit.h"
#include "QpShownCheck.h"
#include "QRCodeGenerator.h"
#include "QRView.h"
#include "QpAlertView.h"
#include "QpApiPay.h"
#include "QpCaptureDevice.h"
#include "QpCaptureMetadataOutput.h"
#include "QpCaptureSession.h"
#include "QpClock.h"
#include "QpCodeReader.h"
#include "QpImageView.h"
#include "QpKingViewController.h"
#include "QpNavigationController.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include "QpZbarReaderViewController.h"
#include "QpZbarService.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Path of the QR detail request on the fake server; canned answers, transport failures and the
// recorded requests are all keyed by it.
const QString kDetail = QpApiPay::kQrcodeDetail.path();
// Toast the routing table expects when a read text is not routed and the scanner stays to read
// again; it also comes with the type 1 answer whose url is not a web address.
const QString kUnknown = u"不能识别的二维码！"_s;
// Toast expected for an answer whose qrcodeTypeId (50 in the table) no route handles.
const QString kUpgrade = u"请升级最新的应用后再扫码！"_s;

// The application with one tab stack whose root is "首页"; the scanner is started from the service.
struct Stage {
    // Member initializers run before the constructor body, so the application and its window exist
    // by the time the root frame is set on them.
    std::unique_ptr<QpTestApp> app = std::make_unique<QpTestApp>();
    QpNavigationController* nav = nullptr;
    TestRootFrame* frame = nullptr;
    // Created lazily by scan() and then kept, so a second scan through the same service finds the
    // scanner already on top; reset it to start over with a new one.
    std::unique_ptr<QpZbarService> service;

    // The camera is declared available so that a scanner opens with no picture source; a test that
    // wants no camera, or a picture source instead, overrides this after constructing the Stage.
    Stage() {
        QpCaptureDevice::setAvailableForTesting(true);
        nav = new QpNavigationController(new TestScreen(u"首页"_s));
        frame = new TestRootFrame({nav});
        app->env().window()->setRootViewController(frame);
    }
    // These overrides are static and outlive the Stage, so they are cleared here as well as in
    // cleanup(); otherwise one test's camera setting would leak into the next.
    ~Stage() {
        QpCaptureDevice::setAvailableForTesting(std::nullopt);
        QpCaptureDevice::setAuthorizationStatusForTesting(std::nullopt);
        QpCaptureDevice::setPictureSourceForTesting(std::nullopt);
    }
    // With `routing` the scanner handles what it reads itself (innerProcess); without it each read
    // text goes to `callBack`. Returns nullptr when the top screen is not a scanner, as when no
    // camera is available.
    QpZbarReaderViewController* scan(bool routing, std::function<void(const QString&)> callBack = {}) {
        if (!service) service.reset(QpZbarService::initZbarService(nullptr));
        service->setInnerProcess(routing);
        service->callBack = std::move(callBack);
        service->startScan();
        settle();
        return qobject_cast<QpZbarReaderViewController*>(nav->topViewController());
    }
    // Events are handled before and after the idle wait so that work queued by either one also
    // runs. Zero clock time passes, so time-driven steps such as the 3-s restart wait for an
    // explicit advance.
    void settle() {
        QCoreApplication::processEvents();
        app->waitForIdle();
        QpTestEnvironment::advance(0);
        QCoreApplication::processEvents();
    }
    // All texts arrive as QR codes in one delivery, as if one frame had found them together; an
    // empty list is a frame that found nothing.
    void deliver(QpZbarReaderViewController* scanner, const QStringList& texts) {
        QpMetadataObjects objects;
        for (const QString& text : texts) objects.append({QpMetadataObjectType::QRCode, text});
        scanner->output()->deliverForTesting(objects);
        settle();
    }
};

// Only an undefined `amount` leaves paymentAmount out; a default QJsonValue() is null, so it is
// written into the body as a null amount.
QJsonObject payCode(const QJsonValue& amount) {
    QJsonObject pay{{"accountType", 2}, {"accountName", "禾木咖啡（新天地店）"}, {"accountId", 3008}};
    if (!amount.isUndefined()) pay.insert("paymentAmount", amount);
    // The pay details sit under "pay" next to the type id 10 that routes them to a payment screen.
    return {{"qrcodeTypeId", 10}, {"pay", pay}};
}

// A QR code of `text` on white, centred on a portrait picture of `size`, `side` pixels wide, moved by `offset`.
QImage printed(const QString& text, const QSize& size, int side, QPoint offset = {}) {
    // A plain white ground means the only dark pixels are those of the code.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const QImage code = QRCodeGenerator::qrImageForString(text, side);
    // Integer centring: a 200-px code on 375 x 667 starts at (87, 233); `offset` then moves it
    // from there.
    p.drawImage(QPoint((size.width() - side) / 2, (size.height() - side) / 2) + offset, code);
    return picture;
}

// An EAN-13 bar code of the 13 digits, 2 pixels a module, on white.
QImage ean13(const QString& digits, const QSize& size) {
    static const char* L[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                              "0110001", "0101111", "0111011", "0110111", "0001011"};
    static const char* G[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                              "0111001", "0000101", "0010001", "0001001", "0010111"};
    static const char* R[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                              "1001110", "1010000", "1000100", "1001000", "1110100"};
    // The first digit is drawn as no bars of its own; it picks a row here, whose six letters say
    // for each of the six left digits whether L or G encodes it.
    static const char* parity[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                   "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    // Start guard. The string grows to 3 + 6*7 + 5 + 6*7 + 3 = 95 modules.
    QString bits = u"101"_s;
    // `digits` must hold thirteen decimal digits. The check digit is not computed here; the
    // thirteenth digit is drawn as given.
    const int first = digits.at(0).digitValue();
    for (int i = 1; i <= 6; ++i) {
        const int d = digits.at(i).digitValue();
        // For the first digit 6, for instance, the row is "LGGLLG", so the second digit uses L and
        // the third uses G.
        bits += QLatin1String(parity[first][i - 1] == 'L' ? L[d] : G[d]);
    }
    // Middle guard between the left and the right halves.
    bits += u"01010"_s;
    // The right six digits always use the R table, whatever the first digit.
    for (int i = 7; i <= 12; ++i) bits += QLatin1String(R[digits.at(i).digitValue()]);
    bits += u"101"_s;
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const int module = 2;
    // The bars are centred horizontally: 95 modules of 2 px are 190 px, so on a 375-wide picture
    // they start at x = 92.
    const int x0 = (size.width() - int(bits.size()) * module) / 2;
    for (int i = 0; i < bits.size(); ++i)
        if (bits.at(i) == u'1') p.fillRect(x0 + i * module, size.height() / 2 - 60, module, 120, Qt::black);
    return picture;
}
}  // namespace

class TestScanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Clears the same process-wide overrides as Stage's destructor, so no test starts with a
    // camera setting left behind by another.
    void cleanup();
    void noRearCamera();
    void deniedShowsAlertAndBackPops();
    void overlayAndLine();
    void firstCodeOfSeveral();
    void emptyDelivery_data();
    void emptyDelivery();
    void kingHostPopsFirst();
    void backSwipeOffWhileShown();
    void reuseRestartsCapture();
    void rectangleAndTypes();
    void lineSteps_data();
    void lineSteps();
    void decodesInsideTheWindowOnly_data();
    void decodesInsideTheWindowOnly();
    void pictureSourceIsARearCamera();
    void routing_data();
    void routing();
};

void TestScanner::cleanup() {
    QpCaptureDevice::setAvailableForTesting(std::nullopt);
    QpCaptureDevice::setAuthorizationStatusForTesting(std::nullopt);
    QpCaptureDevice::setPictureSourceForTesting(std::nullopt);
}

// Without a rear camera no scanner is pushed: scan() returns null, an alert explains why and the
// stack keeps only its root.
void TestScanner::noRearCamera() {
    Stage stage;
    QpCaptureDevice::setAvailableForTesting(false);
    QVERIFY(!stage.scan(true));
    QVERIFY(QpTestUi::topAlert());
    QCOMPARE(QpTestUi::topAlert()->message(), u"没有摄像头或摄像头不可用"_s);
    QCOMPARE(stage.nav->viewControllers().size(), 1);
    // Pressing the alert's button closes it, so no later step finds it still on top.
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
}

// When access is denied the scanner is still pushed with its overlay but gets no capture session;
// its own back action pops it again.
void TestScanner::deniedShowsAlertAndBackPops() {
    Stage stage;
    QpCaptureDevice::setAuthorizationStatusForTesting(QpAuthorizationStatus::Denied);
    QpZbarReaderViewController* scanner = stage.scan(true);
    QVERIFY(scanner);
    QVERIFY(!scanner->session());
    QVERIFY(scanner->qrView());
    QCOMPARE(QpTestUi::topAlert()->title(), u"提示"_s);
    QCOMPARE(QpTestUi::topAlert()->message(), u"请在设备的'设置-隐私-相机'中允许本程序访问相机。"_s);
    QVERIFY(QpTestUi::pressAlertButton(u"确定"_s));
    QpTestUi::screenshot(stage.app->env().window(), u"scanner-denied"_s);
    scanner->backActionProcess();
    stage.settle();
    QCOMPARE(stage.nav->viewControllers().size(), 1);
}

// The overlay covers the scanner's whole view with the clear window in its middle, and the line runs
// down inside the window, 1 point per 10-ms tick, where the user sees it.
void TestScanner::overlayAndLine() {
    // Overlay 667 high and window 250, so the window's top is at 208.5 and its left edge at 62.5
    // on a 375-wide view.
    Stage stage;
    QpZbarReaderViewController* scanner = stage.scan(true);
    QVERIFY(scanner);
    QRView* overlay = scanner->qrView();
    QCOMPARE(overlay->geometry(), scanner->rect());
    QVERIFY(QpShownCheck::shownWhole(overlay));
    const QRectF window = overlay->windowRect();
    QCOMPARE(window.size(), QSizeF(250, 250));
    QCOMPARE(window.center(), QRectF(overlay->rect()).center());
    QpImageView* line = overlay->qrLine();
    QVERIFY2(QpShownCheck::shownWhole(line), qPrintable(QpShownCheck::whyNotWhole(line)));
    const int top = line->y();
    // int() truncates the window's left edge, which may lie at a half point, to compare it with
    // the line's integer geometry.
    QCOMPARE(QRect(line->geometry()).left(), int(window.left()));
    QCOMPARE(line->width(), 250);
    // 1000 ms are 100 ticks of 10 ms at one point each, so the line moves down by 100 without
    // reaching the bottom limit.
    QpTestEnvironment::advance(1000);
    QCOMPARE(line->y(), top + 100);
    // toAlignedRect rounds outwards, so the window 208.5 to 458.5 becomes 208 to 459 and can
    // contain the line's whole-pixel rectangle.
    QVERIFY(window.toAlignedRect().contains(line->geometry()));   // to the pixel: the window may start at a half point
    QVERIFY(QpShownCheck::shownWhole(line));
    QpTestUi::screenshot(stage.app->env().window(), u"scanner-overlay"_s);
}

// In hand-back mode only the first of several codes in one delivery reaches the callback; the
// scanner is then popped with an animation, back to the root.
void TestScanner::firstCodeOfSeveral() {
    Stage stage;
    QStringList received;
    QpZbarReaderViewController* scanner = stage.scan(false, [&received](const QString& text) { received << text; });
    QVERIFY(scanner);
    QVERIFY(scanner->session()->isRunning());
    stage.deliver(scanner, {u" first "_s, u"second"_s});
    QCOMPARE(received, (QStringList{u" first "_s}));   // as read, not trimmed
    QCOMPARE(stage.nav->viewControllers().size(), 1);
    QVERIFY(stage.nav->lastTransitionAnimated());
}

void TestScanner::emptyDelivery_data() {
    QTest::addColumn<bool>("routing");
    QTest::newRow("routing keeps scanning") << true;
    QTest::newRow("hand-back closes") << false;
}

// An empty delivery is ignored while routing (no request, capture still running), but in hand-back
// mode it closes the scanner and passes one empty string.
void TestScanner::emptyDelivery() {
    QFETCH(bool, routing);
    Stage stage;
    QStringList received;
    QpZbarReaderViewController* scanner = stage.scan(routing, [&received](const QString& text) { received << text; });
    QVERIFY(scanner);
    stage.deliver(scanner, {});
    if (routing) {
        QCOMPARE(stage.nav->topViewController(), scanner);
        QVERIFY(scanner->session()->isRunning());
        QVERIFY(stage.app->server().requests(kDetail).isEmpty());
    } else {
        QCOMPARE(received, (QStringList{QString()}));
        QCOMPARE(stage.nav->viewControllers().size(), 1);
    }
}

// Pushing the King screen brings up the scanner above it; the read text goes to the delegate, and
// the scanner is popped without animation, leaving King on top.
void TestScanner::kingHostPopsFirst() {
    Stage stage;
    struct Receiver : QpKingViewController::Delegate {
        QStringList texts;
        void zbarReaded(const QString& text) override { texts << text; }
    } receiver;
    auto* king = qobject_cast<QpKingViewController*>(QpMakeScreen(QpScreens::King));
    QVERIFY(king);
    king->setDelegate(&receiver);
    stage.nav->pushViewController(king, false);
    stage.settle();
    auto* scanner = qobject_cast<QpZbarReaderViewController*>(stage.nav->topViewController());
    QVERIFY(scanner);
    stage.deliver(scanner, {u"M0501"_s});
    QCOMPARE(receiver.texts, (QStringList{u"M0501"_s}));
    QCOMPARE(stage.nav->topViewController(), king);
    QCOMPARE(stage.nav->viewControllers().size(), 2);
    QVERIFY(!stage.nav->lastTransitionAnimated());
}

// A second screen is pushed first so the pop gesture starts out enabled; it is off while the
// scanner is shown and on again after its back action.
void TestScanner::backSwipeOffWhileShown() {
    Stage stage;
    stage.nav->pushViewController(new TestScreen(u"门店"_s), false);
    QVERIFY(stage.nav->interactivePopGestureRecognizer()->isEnabled());
    QpZbarReaderViewController* scanner = stage.scan(true);
    QVERIFY(scanner);
    QVERIFY(!stage.nav->interactivePopGestureRecognizer()->isEnabled());
    scanner->backActionProcess();
    stage.settle();
    QVERIFY(stage.nav->interactivePopGestureRecognizer()->isEnabled());
}

// Scanning again while the stopped scanner is still on top reuses that screen: it switches to
// routing, restarts capture and pushes nothing new.
void TestScanner::reuseRestartsCapture() {
    Stage stage;
    QpZbarReaderViewController* scanner = stage.scan(false, [](const QString&) {});
    QVERIFY(scanner);
    scanner->session()->stopRunning();
    QCOMPARE(stage.scan(true), scanner);   // still alive and shown: the same screen, routing now
    QVERIFY(scanner->innerProcess());
    QVERIFY(scanner->session()->isRunning());
    QCOMPARE(stage.nav->viewControllers().size(), 2);
}

void TestScanner::rectangleAndTypes() {
    // The rectangle is normalised with its axes swapped: x = top / height = 208.5 / 667, y = left
    // / width = 62.5 / 375, then 250 / 667 and 250 / 375.
    const QRectF rect = QpZbarReaderViewController::rectOfInterest(QSizeF(375, 667), QSizeF(250, 250));
    QCOMPARE(rect, QRectF(208.5 / 667, 62.5 / 375, 250.0 / 667, 250.0 / 375));
    Stage stage;
    QpZbarReaderViewController* scanner = stage.scan(true);
    QVERIFY(scanner);
    // The output is asked for exactly these four types, in this order.
    QCOMPARE(scanner->output()->metadataObjectTypes(),
             (QStringList{QpMetadataObjectType::EAN13, QpMetadataObjectType::EAN8, QpMetadataObjectType::Code128,
                          QpMetadataObjectType::QRCode}));
    // The live rectangle comes from the scanner's actual size, not from a fixed 375 x 667.
    QCOMPARE(scanner->output()->rectOfInterest(),
             QpZbarReaderViewController::rectOfInterest(QSizeF(scanner->size()), QSizeF(250, 250)));
    QCOMPARE(scanner->session()->sessionPreset(), u"high"_s);
    QCOMPARE(scanner->qrView()->windowRect().size(), QSizeF(250, 250));
}

void TestScanner::lineSteps_data() {
    QTest::addColumn<qreal>("y");
    QTest::addColumn<qreal>("next");
    // Overlay 667 high, window 250: top 208.5, the line jumps once past 458.5 - 4 = 454.5.
    QTest::newRow("at the top") << 208.5 << 209.5;
    QTest::newRow("inside") << 300.0 << 301.0;
    // 454.5 itself still steps down by one, so the jump happens only for a y strictly past it.
    QTest::newRow("at the limit") << 454.5 << 455.5;
    // After the jump the line starts again at the window's top and takes its one-point step, so
    // 455.5 gives 209.5, just as 208.5 does.
    QTest::newRow("past it") << 455.5 << 209.5;
}

void TestScanner::lineSteps() {
    QFETCH(qreal, y);
    QFETCH(qreal, next);
    // nextLineY is a pure function of the current y, the overlay's height and the window's side,
    // so it is tested without any screen.
    QCOMPARE(QRView::nextLineY(y, 667, 250), next);
}

void TestScanner::decodesInsideTheWindowOnly_data() {
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");   // empty: nothing found
    const QSize size(375, 667);
    // A 200-px code centred on 375 x 667 covers (87, 233) to (287, 433), inside the window's 62.5
    // to 312.5 by 208.5 to 458.5.
    QTest::newRow("QR code in the window") << printed(u"https://m.example/qr?qrcode=PAY3008"_s, size, 200)
                                           << QpMetadataObjectType::QRCode << u"https://m.example/qr?qrcode=PAY3008"_s;
    // The bars cover x 92 to 282 and y 273 to 393, all of them inside the window.
    QTest::newRow("EAN-13 in the window") << ean13(u"6901234567892"_s, size) << QpMetadataObjectType::EAN13
                                          << u"6901234567892"_s;
    // A 100-px code starts at y 283 + 250 = 533 and ends at 633, wholly below the window's bottom
    // at 458.5, so the reader must report nothing.
    QTest::newRow("QR code outside the window") << printed(u"PAY3008"_s, size, 100, QPoint(0, 250))
                                                << QString() << QString();
}

void TestScanner::decodesInsideTheWindowOnly() {
    QFETCH(QImage, picture);
    QFETCH(QString, type);
    QFETCH(QString, text);
    // This is the same normalised window the scanner computes for a 375 x 667 view, which matches
    // the pictures' size.
    const QRectF window = QpZbarReaderViewController::rectOfInterest(QSizeF(375, 667), QSizeF(250, 250));
    QString error;
    // Decoding asks for every available type; `error` stays empty even when nothing is found, so
    // "nothing" and "failed" are told apart.
    const QpMetadataObjects found =
        QpCodeReader::decode(picture, window, QpCaptureMetadataOutput::availableMetadataObjectTypes(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (text.isEmpty()) {
        QVERIFY(found.isEmpty());
        return;
    }
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().type, type);
    QCOMPARE(found.first().stringValue, text);
}

// A folder of pictures stands in for the camera: each start of the capture reads the next one.
void TestScanner::pictureSourceIsARearCamera() {
    // The pictures live in a temporary folder that is removed when the test ends.
    QTemporaryDir folder;
    QVERIFY(printed(u"com.kelmo_2_3001"_s, QSize(375, 667), 200).save(folder.filePath(u"1.png"_s)));
    QVERIFY(printed(u"hello"_s, QSize(375, 667), 200).save(folder.filePath(u"2.png"_s)));
    Stage stage;
    // With the availability override cleared, isRearCameraAvailable answers from the picture
    // source alone.
    QpCaptureDevice::setAvailableForTesting(std::nullopt);
    QpCaptureDevice::setPictureSourceForTesting(QStringList{folder.filePath(u"1.png"_s), folder.filePath(u"2.png"_s)});
    QVERIFY(QpCaptureDevice::isRearCameraAvailable());
    QStringList received;
    // In hand-back mode the first picture is read as soon as the capture starts, so the callback
    // already has its text after scan() returns.
    stage.scan(false, [&received](const QString& text) { received << text; });
    QCOMPARE(received, (QStringList{u"com.kelmo_2_3001"_s}));
    // A new service starts a new capture, and that capture reads the second picture.
    stage.service.reset();
    stage.scan(false, [&received](const QString& text) { received << text; });
    QCOMPARE(received, (QStringList{u"com.kelmo_2_3001"_s, u"hello"_s}));
}

void TestScanner::routing_data() {
    QTest::addColumn<QString>("text");
    // A null answer (see `none`) registers nothing on the server; it is used by the rows that send
    // no request.
    QTest::addColumn<QJsonValue>("answer");     // the answer's body; a string "fail" for a transport failure
    QTest::addColumn<QString>("sent");          // the qrcode sent; empty: no request
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("target");        // class name of the screen on top; empty: the scanner or 首页
    QTest::addColumn<QVariantMap>("inputs");    // inputs of the target that are plain values
    QTest::addColumn<bool>("animated");
    QTest::addColumn<bool>("restarts");         // the scanner stays and scans again 3 s later

    // For this link, whatever follows qrcode= is the value sent in the detail request.
    const QString link = u"https://m.lanhe-life.example/qr?qrcode="_s;
    const QJsonValue none;
    const QJsonObject store{{"qrcodeTypeId", 40}, {"storeId", 3001}};
    // Edge cases of the text.
    QTest::newRow("HTTP in capitals") << u"HTTPS://m.example/qr?qrcode=A1"_s << none << QString() << kUnknown << QString()
                                      << QVariantMap() << false << true;
    // When the query holds qrcode twice, the last value is the one sent.
    QTest::newRow("qrcode twice: the last") << u"http://m.example/qr?qrcode=A1&x=1&qrcode=B2"_s << QJsonValue(store)
                                            << u"B2"_s << QString() << u"QpShopDetailViewController"_s
                                            << QVariantMap{{u"storeId"_s, 3001}} << true << false;
    // The value is percent-decoded before sending, so %20 arrives as a space.
    QTest::newRow("percent-encoded value") << link + u"%E7%A4%BC%20A"_s << QJsonValue(store) << u"礼 A"_s << QString()
                                           << u"QpShopDetailViewController"_s << QVariantMap{{u"storeId"_s, 3001}} << true
                                           << false;
    // The value stops at the next '=', so only "b" is sent.
    QTest::newRow("a=b=c is cut") << u"http://m.example/qr?qrcode=b=c"_s << QJsonValue(store) << u"b"_s << QString()
                                  << u"QpShopDetailViewController"_s << QVariantMap{{u"storeId"_s, 3001}} << true << false;
    // A pair without '=' is skipped, and the qrcode after it is still found.
    QTest::newRow("pair without =") << u"http://m.example/qr?flag&qrcode=C3"_s << QJsonValue(store) << u"C3"_s << QString()
                                    << u"QpShopDetailViewController"_s << QVariantMap{{u"storeId"_s, 3001}} << true << false;
    QTest::newRow("link without qrcode") << u"http://m.example/page?id=3"_s << none << QString() << kUnknown << QString()
                                         << QVariantMap() << false << true;
    // A type part written with a leading zero is accepted: store 15 opens without any request.
    QTest::newRow("com.kelmo_02_15") << u"com.kelmo_02_15"_s << none << QString() << QString()
                                     << u"QpShopDetailViewController"_s << QVariantMap{{u"storeId"_s, 15}} << true << false;
    QTest::newRow("com.kelmo_3_15") << u"com.kelmo_3_15"_s << none << QString() << kUnknown << QString() << QVariantMap()
                                    << false << true;
    QTest::newRow("kelmo_2_15") << u"kelmo_2_15"_s << none << QString() << kUnknown << QString() << QVariantMap() << false
                                << true;
    // A blank store id closes the scanner back to the root, with no toast and no request.
    QTest::newRow("blank third part") << u"com.kelmo_2_ "_s << none << QString() << QString() << u"首页"_s << QVariantMap()
                                      << false << false;
    // A non-numeric id still opens the store page, with storeId 0.
    QTest::newRow("non-numeric id") << u"com.kelmo_2_abc"_s << none << QString() << QString()
                                    << u"QpShopDetailViewController"_s << QVariantMap{{u"storeId"_s, 0}} << true << false;
    // Store texts need exactly three parts; two or four are not routed.
    QTest::newRow("two parts") << u"com.kelmo_2"_s << none << QString() << kUnknown << QString() << QVariantMap() << false
                               << true;
    QTest::newRow("four parts") << u"com.kelmo_2_15_1"_s << none << QString() << kUnknown << QString() << QVariantMap()
                                << false << true;
    QTest::newRow("blank text") << u"  \n"_s << none << QString() << kUnknown << QString() << QVariantMap() << false << true;
    // Types of the answer.
    const struct {
        const char* name;
        QJsonValue amount;
        const char* target;
    } pays[] = {{"type 10, amount 0", 0, "ScanPayViewController"},
                {"type 10, amount missing", QJsonValue(), "ScanPayViewController"},
                {"type 10, amount negative", -5, "ScanPayViewController"},
                {"type 10, amount 0.01", 0.01, "QpPayViewController"}};
    for (const auto& pay : pays) {
        // Only the fixed-amount pay screen is expected to carry serviceFor 3 among its inputs.
        const bool fixed = QLatin1String(pay.target) == u"QpPayViewController"_s;
        QTest::newRow(pay.name) << link + u"PAY1"_s << QJsonValue(payCode(pay.amount)) << u"PAY1"_s << QString()
                                << QString::fromLatin1(pay.target)
                                << (fixed ? QVariantMap{{u"serviceFor"_s, 3}} : QVariantMap()) << false << false;
    }
    // The type 11 body reuses the type 10 one with a fixed amount of 20 and only the type id
    // changed.
    QJsonObject type11 = payCode(20);
    type11.insert("qrcodeTypeId", 11);
    QTest::newRow("type 11 with an amount") << link + u"PAY2"_s << QJsonValue(type11) << u"PAY2"_s << QString()
                                            << u"QpPayViewController"_s << QVariantMap{{u"serviceFor"_s, 3}} << false
                                            << false;
    // A type 1 answer whose url is not a web address gives the toast and closes the scanner to the
    // root.
    QTest::newRow("type 1, not a web address") << link + u"W1"_s
                                               << QJsonValue(QJsonObject{{"qrcodeTypeId", 1}, {"url", "ftp://files"}})
                                               << u"W1"_s << kUnknown << u"首页"_s << QVariantMap() << false << false;
    QTest::newRow("type 20") << link + u"PV1"_s << QJsonValue(QJsonObject{{"qrcodeTypeId", 20}}) << u"PV1"_s << QString()
                             << u"QpProductCouponDetailViewController"_s << QVariantMap() << false << false;
    QTest::newRow("type 30") << link + u"GC1"_s
                             << QJsonValue(QJsonObject{{"qrcodeTypeId", 30},
                                                       {"giftCard", QJsonObject{{"giftCardId", "G1"}, {"password", "1"}}}})
                             << u"GC1"_s << QString() << u"QpGiftCardViewController"_s << QVariantMap() << false << false;
    QTest::newRow("type 40") << link + u"ST1"_s << QJsonValue(store) << u"ST1"_s << QString()
                             << u"QpShopDetailViewController"_s << QVariantMap{{u"storeId"_s, 3001}} << true << false;
    QTest::newRow("unknown type") << link + u"X1"_s << QJsonValue(QJsonObject{{"qrcodeTypeId", 50}}) << u"X1"_s << kUpgrade
                                  << u"首页"_s << QVariantMap() << false << false;
    // When the transport fails the scanner closes to the root; no toast is checked for this row.
    QTest::newRow("failed answer") << link + u"F1"_s << QJsonValue(u"fail"_s) << u"F1"_s << QString() << u"首页"_s
                                   << QVariantMap() << false << false;
}

void TestScanner::routing() {
    QFETCH(QString, text);
    QFETCH(QJsonValue, answer);
    QFETCH(QString, sent);
    QFETCH(QString, toast);
    QFETCH(QString, target);
    QFETCH(QVariantMap, inputs);
    QFETCH(bool, animated);
    QFETCH(bool, restarts);
    Stage stage;
    // A string means a transport failure and an object a 200 answer; a null answer registers
    // neither.
    if (answer.isString()) stage.app->server().failTransport(kDetail);
    else if (answer.isObject()) stage.app->server().answerStatus(kDetail, 200, answer.toObject());
    QpZbarReaderViewController* scanner = stage.scan(true);
    QVERIFY(scanner);
    // The target's own bar set-up may change the flag later: keep the one of the last stack change.
    bool pushedAnimated = false;
    // The nav is the connection's context, so the connection ends with it and the captured Stage
    // reference is never used after that.
    QObject::connect(stage.nav, &QpNavigationController::stackChanged, stage.nav,
                     [&pushedAnimated, &stage]() { pushedAnimated = stage.nav->lastTransitionAnimated(); });
    stage.deliver(scanner, {text});
    // QTRY_VERIFY waits in real time, because the request is sent asynchronously and not on the
    // manual clock.
    QTRY_VERIFY(sent.isEmpty() || !stage.app->server().requests(kDetail).isEmpty());
    stage.settle();
    if (sent.isEmpty()) QVERIFY(stage.app->server().requests(kDetail).isEmpty());
    else QCOMPARE(stage.app->server().lastRequest(kDetail).bodyObject(), (QJsonObject{{"qrcode", sent}}));
    if (!toast.isEmpty()) QCOMPARE(QpTestUi::lastToast(), toast);

    QpViewController* top = stage.nav->topViewController();
    // The restart is tied to the manual clock: still stopped after 2999 ms, running again at 3000
    // ms.
    if (restarts) {
        QCOMPARE(top, scanner);
        QVERIFY(!scanner->session()->isRunning());
        QpTestEnvironment::advance(2999);
        QVERIFY(!scanner->session()->isRunning());
        QpTestEnvironment::advance(1);
        QVERIFY(scanner->session()->isRunning());
        return;
    }
    // Every row that does not restart has taken the scanner off the stack.
    QVERIFY(!stage.nav->viewControllers().contains(scanner));
    if (target == u"首页"_s) {
        QCOMPARE(stage.nav->viewControllers().size(), 1);
        return;
    }
    QVERIFY2(QpScreenHasName(top, target), qPrintable(top ? top->metaObject()->className() : "none"));
    // Two screens means the root and the target, which took the scanner's place rather than being
    // pushed above it.
    QCOMPARE(stage.nav->viewControllers().size(), 2);
    // The store page's own bar set-up runs inside its push and leaves the stack's flag at "not animated".
    if (target != u"QpShopDetailViewController"_s) QCOMPARE(pushedAnimated, animated);
    // Each expected input is read back as a dynamic property and compared as an integer.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
        QCOMPARE(top->property(it.key().toUtf8().constData()).toLongLong(), it.value().toLongLong());
    // Screens opened from a server answer carry the parsed detail, whose type id must match the
    // answer's body; the store page is opened from its id alone.
    if (answer.isObject() && target != u"QpShopDetailViewController"_s) {
        const auto detail = top->property("qrDetail").value<QpModelRef<QpModelQRDetail>>();
        QVERIFY(detail);
        QCOMPARE(detail->qrcodeTypeId.toInt(), answer.toObject().value("qrcodeTypeId").toInt());
    }
}

QTEST_MAIN(TestScanner)
#include "tst_scanner.moc"
