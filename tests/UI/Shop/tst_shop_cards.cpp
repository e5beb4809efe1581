// The member card page and the QR code it draws.
#include "QRCodeGenerator.h"
#include "QpCardsDetailViewController.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpModelEmployee.h"
#include "QpModelUser.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpSession.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QtTest>
#include <qrencode.h>
#include <memory>

using namespace Qt::StringLiterals;

// Checks the QR image generator against libqrencode, and the member card page's texts and code
// under different cards, sessions and agreements.
class TestShopCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void qrModules();
    void qrWithoutText();
    void page_data();
    void page();
};

void TestShopCards::qrModules() {
    // The side asked for is the image side in pixels.
    const QImage image = QRCodeGenerator::qrImageForString(u"123456"_s, 180);
    QCOMPARE(image.size(), QSize(180, 180));
    // The same text encoded by libqrencode directly: automatic version, level L, 8-bit mode,
    // case-sensitive. Its module matrix is what the image must show.
    QRcode* code = QRcode_encodeString("123456", 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    QVERIFY(code);
    QCOMPARE(code->width, 21);   // version 1
    // 21 modules plus a three-module quiet zone on each side make 27 modules over 180 pixels,
    // about 6.67 pixels each.
    const double a = 180.0 / 27;
    int dark = 0;
    for (int i = 0; i < 21; ++i)
        for (int j = 0; j < 21; ++j) {
            // Samples the middle of module (i, j): column j sits at x = a * (j + 3.5), so j = 0
            // gives pixel 23, clear of the quiet zone and the module's edges.
            const QColor centre = image.pixelColor(int(a * (j + 3.5)), int(a * (i + 3.5)));
            // libqrencode stores one byte per module, row by row, and its lowest bit marks a dark
            // module; i is the row, hence y.
            const bool set = code->data[i * 21 + j] & 1;
            dark += set;
            QCOMPARE(centre.alpha(), set ? 255 : 0);
            if (set) QCOMPARE(centre.rgb() & 0xffffff, 0u);
        }
    QRcode_free(code);
    // More than 100 dark modules rules out an image that is blank everywhere.
    QVERIFY(dark > 100);
    // The quiet zone of three modules is left transparent on every edge.
    for (int p = 0; p < int(3 * a) - 1; ++p) {
        QCOMPARE(image.pixelColor(p, p).alpha(), 0);
        QCOMPARE(image.pixelColor(179 - p, 90).alpha(), 0);
        QCOMPARE(image.pixelColor(90, 179 - p).alpha(), 0);
    }
}

void TestShopCards::qrWithoutText() {
    // Empty text or a zero side gives a null image instead of a code.
    QVERIFY(QRCodeGenerator::qrImageForString(QString(), 180).isNull());
    QVERIFY(QRCodeGenerator::qrImageForString(u"1"_s, 0).isNull());
}

void TestShopCards::page_data() {
    // cardType 1 is the company card and 2 the member card. employee gives the session a company
    // name, and agreement gives the page terms to show.
    QTest::addColumn<int>("cardType");      // 0: no card
    QTest::addColumn<QString>("memberNo");
    QTest::addColumn<bool>("employee");
    QTest::addColumn<bool>("agreement");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("qr");
    // The number arrives with a leading space and a trailing newline. The label shows it trimmed,
    // while the code still encodes it untrimmed.
    QTest::newRow("member card") << 2 << u" HM8800012345\n"_s << true << false
                                 << QStringList{u"卡号:HM8800012345"_s, u"用户:林晓雨"_s, u"公司:和信科技"_s,
                                                u"有效期至:2027-12-31"_s, u"会员卡协议\n持卡消费享8.8折"_s}
                                 << true;
    QTest::newRow("company card") << 1 << u"HX20001-0388"_s << true << true
                                  << QStringList{u"卡号:HX20001-0388"_s, u"协议优惠\n员工到店消费享8折"_s} << true;
    QTest::newRow("company card without agreement") << 1 << u"HX20001-0388"_s << false << false
                                                    << QStringList{u"公司:"_s, u"协议优惠\n"_s} << true;
    // Without a number there is nothing to encode, so no image is drawn, as qrWithoutText shows
    // for empty text.
    QTest::newRow("card without number") << 2 << QString() << false << false << QStringList{u"卡号:"_s, u"公司:"_s} << false;
    QTest::newRow("no card") << 0 << QString() << false << false << QStringList{u"卡号:"_s, u"有效期至:"_s} << false;
}

void TestShopCards::page() {
    QFETCH(int, cardType);
    QFETCH(QString, memberNo);
    QFETCH(bool, employee);
    QFETCH(bool, agreement);
    QFETCH(QStringList, texts);
    QFETCH(bool, qr);
    // Each row builds its own app here, since this class has no init.
    QpTestApp app;
    QpModelUser user;
    // The padded name checks that the page trims it.
    user.fullName = QpText(u" 林晓雨 "_s);
    user.activeFlag = true;
    app.session().setMineUser(user);
    if (employee) {
        QpModelEmployee record;
        record.companyName = QpText(u"和信科技"_s);
        app.session().setMineEmployee(record);
    }
    auto* nav = new QpNavigationController(new QpBaseViewController);
    app.env().window()->setRootViewController(nav);
    auto* page = new QpCardsDetailViewController;
    if (cardType) {
        QpModelMerchantMerberCard card;
        card.cardType = quint64(cardType);
        card.memberNo = QpText(memberNo);
        card.expireTime = QpText(u"2027-12-31"_s);
        card.desc = QpText(u"持卡消费享8.8折"_s);
        page->setCards(QVariant::fromValue(QpModelRef<QpModelMerchantMerberCard>(card)));
    }
    if (agreement) {
        QpModelMerchantAgreement terms;
        terms.content = QpText(u"员工到店消费享8折"_s);
        page->setAgreements(QVariant::fromValue(QpModelRef<QpModelMerchantAgreement>(terms)));
    }
    nav->pushViewController(page, false);
    // One pass of events lets the pushed page lay itself out before its texts are read.
    QCoreApplication::processEvents();
    QCOMPARE(nav->navigationBar()->titleText(), u"岚禾悦享会员卡"_s);
    const QStringList shown = QpTestUi::visibleTexts(page);
    for (const QString& text : texts) QVERIFY2(shown.contains(text), qPrintable(text + u" not in "_s + shown.join(u'|')));
    QVERIFY(shown.contains(QpUtility::getCityName()));
    auto* image = page->findChild<QpImageView*>(u"ibQrImage"_s);
    // The image view keeps its fixed kQrSide square even when it holds no image.
    QCOMPARE(image->size(), QSize(QpCardsDetailViewController::kQrSide, QpCardsDetailViewController::kQrSide));
    QCOMPARE(!image->image().isNull(), qr);
    if (qr)   // the untrimmed number is what the code holds
        QCOMPARE(image->image(), QRCodeGenerator::qrImageForString(memberNo, QpCardsDetailViewController::kQrSide));
    // Only the row with a member card and an employer is captured.
    if (cardType == 2 && employee) QpTestUi::screenshot(app.env().window(), u"shop_member_card"_s);
}

QTEST_MAIN(TestShopCards)
#include "tst_shop_cards.moc"
