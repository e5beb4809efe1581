/*
 * These tests cover the view helpers. A border width given in pixels is stored in points by the
 * screen scale. A corner radius clips the view, and top and bottom hairlines are border layers
 * that follow the view's size and colour. A scroll view's bottom inset follows the keyboard, and a
 * tap or drag ends editing. Images are loaded by name, path or URL against a fake server, with a
 * spinner while they load. init makes animations instant and cleanup undoes that and restores
 * scale 2, so tests that change either leave nothing behind. main sets up two offscreen screens of
 * device pixel ratios 1 and 2, which rowSizedByItsPicture picks between.
 */
#include "AutoKeyboardItem.h"
#include "QpAnimation.h"
#include "QpAutoKeyboard.h"
#include "QpBorderIBnspectable.h"
#include "QpBorderLayer.h"
#include "QpFakeServer.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpKeyboard.h"
#include "QpScreen.h"
#include "QpScrollView.h"
#include "QpTableLayoutCell.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpViewLayer.h"
#include "QpWindow.h"
#include <QBuffer>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Collects the view's border layers of one type: bottom lines are type 1 and top lines type 0. The
// result is empty when the view has no layer.
QList<QpBorderLayer*> lines(QWidget* view, qint64 type) {
    QList<QpBorderLayer*> out;
    if (QpViewLayer* layer = QpViewLayer::of(view, false))
        for (QpLayer* l : layer->sublayers())
            if (auto* b = qobject_cast<QpBorderLayer*>(l); b && b->type() == type) out << b;
    return out;
}

// Encodes a solid image as PNG bytes for a scripted answer body, 12×12 by default.
QByteArray png(const QColor& color, const QSize& size = QSize(12, 12)) {
    QImage img(size, QImage::Format_ARGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}
}

class TestBordersKeyboardImages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QpAnimation::setInstant(true); }
    void cleanup() {
        QpAnimation::setInstant(false);
        QpScreen::setScale(2);
    }
    void borderWidthInPixels_data();
    void borderWidthInPixels();
    void cornerRadiusClips();
    void hairlinesAddAndRemoveByEdge();
    void bottomHairlineGeometry();
    void keyboardInsets_data();
    void keyboardInsets();
    void endAutoKeyboardStopsFollowing();
    void tapEndsEditing();
    void imageByPath_data();
    void imageByPath();
    void webImageWithSpinner();
    void rowSizedByItsPicture_data();
    void rowSizedByItsPicture();
};

void TestBordersKeyboardImages::borderWidthInPixels_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("read");
    // Points are pixels divided by scale: 1 px at scale 2 is 0.5 pt, which the integer getter
    // reads back as 0. 4 px at scale 2 gives 2.0 and 2; 3 px at scale 3 gives 1.0 and 1.
    QTest::newRow("one pixel at scale 2") << 2.0 << 1 << 0.5 << 0;
    QTest::newRow("four pixels at scale 2") << 2.0 << 4 << 2.0 << 2;
    QTest::newRow("three pixels at scale 3") << 3.0 << 3 << 1.0 << 1;
}

void TestBordersKeyboardImages::borderWidthInPixels() {
    QFETCH(qreal, scale);
    QFETCH(int, pixels);
    QFETCH(qreal, points);
    QFETCH(int, read);
    QpScreen::setScale(scale);
    QWidget view;
    setBorderWidth(&view, pixels);
    QCOMPARE(QpViewLayer::of(&view)->borderWidth(), points);
    QCOMPARE(borderWidth(&view), qint64(read));
}

void TestBordersKeyboardImages::cornerRadiusClips() {
    QpTestEnvironment env;
    QWidget box(env.window());
    box.setGeometry(20, 20, 100, 40);
    const QColor ground(12, 96, 160);
    QPalette palette = box.palette();
    palette.setColor(QPalette::Window, ground);
    box.setPalette(palette);
    box.setAutoFillBackground(true);
    box.show();
    // Grabs the whole window and samples the pixel under a box-local point. The point is
    // multiplied by the grab's devicePixelRatio so that it lands on the right device pixel.
    const auto shown = [&](const QPoint& point) {
        const QImage image = env.window()->grab().toImage();
        return image.pixelColor((QPointF(box.mapTo(env.window(), point)) * image.devicePixelRatio()).toPoint());
    };
    // A radius of 3 turns clipping on: the corner pixel (0,0) loses the ground colour while the
    // centre (50,20) keeps it.
    setCornerRadius(&box, 3);
    QCOMPARE(cornerRadius(&box), 3);
    QVERIFY(QpViewLayer::of(&box)->masksToBounds());
    QVERIFY(shown(QPoint(0, 0)) != ground);   // the corner is cut away
    QCOMPARE(shown(QPoint(50, 20)), ground);
    // The cut is smooth: the rim's pixels blend the box into what lies behind it.
    for (qint64 radius : {3, 10, 20}) {
        setCornerRadius(&box, radius);
        // Returns an empty string when the rounded rim is right, otherwise a description that
        // QVERIFY2 prints with the radius.
        const QString fault = QpTestUi::roundEdgeFault(&box, qreal(radius));
        QVERIFY2(fault.isEmpty(), qPrintable(u"radius %1: %2"_s.arg(radius).arg(fault)));
    }
    setBorderColor(&box, QColor(203, 203, 203));
    QCOMPARE(borderColor(&box), QColor(203, 203, 203));
    // A radius of 0 turns clipping off again, and the corner shows the ground colour.
    setCornerRadius(&box, 0);
    QVERIFY(!QpViewLayer::of(&box)->masksToBounds());
    QCOMPARE(shown(QPoint(0, 0)), ground);
    // A widget never given a border property reads 0 for both radius and top indent.
    QWidget plain;
    QCOMPARE(cornerRadius(&plain), 0);
    QCOMPARE(borderTopWithIndent(&plain), 0);
}

void TestBordersKeyboardImages::hairlinesAddAndRemoveByEdge() {
    QWidget view;
    view.resize(320, 44);
    setBorderTopWithIndent(&view, 5);
    setBorderBottomWithIndent(&view, 15);
    // Setting the bottom line twice leaves two bottom layers, as the next check counts.
    setBorderBottomWithIndent(&view, 15);
    QCOMPARE(lines(&view, 1).size(), 2);
    QCOMPARE(borderBottomWithIndent(&view), 15);
    QCOMPARE(borderTopWithIndent(&view), 5);
    // An indent of 0 removes every bottom layer and keeps the top one. The removal is deferred, so
    // the posted deletions are run before counting.
    setBorderBottomWithIndent(&view, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(lines(&view, 1).size(), 0);
    QCOMPARE(lines(&view, 0).size(), 1);
    QCOMPARE(borderBottomWithIndent(&view), 0);
    // A negative indent removes the top line as well.
    setBorderTopWithIndent(&view, -3);
    QCOMPARE(lines(&view, 0).size(), 0);
}

void TestBordersKeyboardImages::bottomHairlineGeometry() {
    QpTestEnvironment env;
    QWidget row(env.window());
    row.setAutoFillBackground(true);
    row.setGeometry(0, 100, 320, 44);
    row.show();
    setBorderColor(&row, QColor(226, 226, 226));
    setBorderBottomWithIndent(&row, 15);
    setBorderTopWithIndent(&row, 1);
    QpBorderLayer* bottom = lines(&row, 1).first();
    // The bottom line is indented 15 on a 320-wide row: x 15, width 305, height 0.5, at y 43.5,
    // inside the bottom edge. The top line with indent 1 spans x 1, width 319, at y 0.
    QCOMPARE(bottom->frame(), QRectF(15, 44 - 0.5, 305, 0.5));
    QCOMPARE(bottom->backgroundColor(), QColor(226, 226, 226));
    QCOMPARE(lines(&row, 0).first()->frame(), QRectF(1, 0, 319, 0.5));
    // The line refers back to the view it belongs to.
    QCOMPARE(bottom->weekView(), &row);
    // The line follows the view's size and colour.
    row.resize(375, 50);
    // Resized to 375×50, the line becomes 360 wide at y 49.5.
    QCOMPARE(bottom->frame(), QRectF(15, 50 - 0.5, 360, 0.5));
    setBorderColor(&row, QColor(228, 57, 48));
    QCOMPARE(bottom->backgroundColor(), QColor(228, 57, 48));
    const QImage shot = row.grab().toImage();
    // The last pixel row is red under the line at x 100. At x 5, inside the indent, the light
    // background shows, whose green is above 200 while the red line's green is 57.
    QCOMPARE(shot.pixelColor(100, shot.height() - 1).red(), 228);
    QVERIFY(shot.pixelColor(5, shot.height() - 1).green() > 200);   // the indent stays free
}

void TestBordersKeyboardImages::keyboardInsets_data() {
    QTest::addColumn<qreal>("startBottom");
    QTest::addColumn<QList<int>>("keyboard");   // heights shown in turn; 0 hides it
    QTest::addColumn<qreal>("bottom");
    // The bottom inset is the starting inset plus the current keyboard height. A second show
    // replaces the height rather than adding to it (216 then 252 gives 252), and over 44 a show of
    // 216 gives 260. A hide restores the starting inset, even after several shows.
    QTest::newRow("shown") << 0.0 << QList<int>{216} << 216.0;
    QTest::newRow("shown and hidden") << 0.0 << QList<int>{216, 0} << 0.0;
    QTest::newRow("grows without adding up") << 0.0 << QList<int>{216, 252} << 252.0;
    QTest::newRow("over an inset") << 44.0 << QList<int>{216} << 260.0;
    QTest::newRow("over an inset, hidden") << 44.0 << QList<int>{216, 252, 0} << 44.0;
    QTest::newRow("hidden without being shown keeps the insets") << 44.0 << QList<int>{0} << 44.0;
    QTest::newRow("twice") << 0.0 << QList<int>{216, 0, 200} << 200.0;
}

void TestBordersKeyboardImages::keyboardInsets() {
    QFETCH(qreal, startBottom);
    QFETCH(QList<int>, keyboard);
    QFETCH(qreal, bottom);
    QpTestEnvironment env;
    QpScrollView form(env.window());
    form.setGeometry(0, 0, 375, 667);
    form.setContentInset(QpEdgeInsets(0, 0, startBottom, 0));
    AutoKeyboard(&form);
    // AutoKeyboard also sets the scroll view to dismiss the keyboard on drag.
    AutoKeyboard(&form);   // a second call does not double the handling
    QCOMPARE(form.keyboardDismissMode(), QpScrollView::KeyboardDismissMode::OnDrag);
    for (int h : keyboard) {
        // Keyboard frames rise from the bottom of a 667-high screen; the hide frame lies just
        // below the screen.
        if (h > 0) QpKeyboard::postWillShow(QRectF(0, 667 - h, 375, h), 0.25);
        else QpKeyboard::postWillHide(QRectF(0, 667, 375, 216), 0.25);
    }
    QCOMPARE(form.contentInset().bottom, bottom);
    QCOMPARE(form.contentInset().top, 0.0);
}

void TestBordersKeyboardImages::endAutoKeyboardStopsFollowing() {
    // Real animation is kept on here to show that the inset is applied at once, not at the end of
    // an animation.
    QpAnimation::setInstant(false);
    QpTestEnvironment env;
    QpScrollView form(env.window());
    AutoKeyboard(&form);
    QpKeyboard::postWillShow(QRectF(0, 451, 375, 216), 0.25);
    QCOMPARE(form.contentInset().bottom, 216.0);   // set at once, inside the keyboard's animation
    // Once the keyboard shows, the item holds the insets saved before it.
    QVERIFY(autoKeyboardItem(&form)->hasSave);
    EndAutoKeyboard(&form);
    QpKeyboard::postWillHide();
    // After EndAutoKeyboard, a hide no longer restores the inset, which stays at 216.
    QCOMPARE(form.contentInset().bottom, 216.0);
    // Clearing the item hands back the saved insets (bottom 0), puts them back on the view and
    // drops the saved state.
    QCOMPARE(clearAutoKeyboardItem(&form).bottom, 0.0);
    QCOMPARE(form.contentInset().bottom, 0.0);
    QVERIFY(!autoKeyboardItem(&form)->hasSave);
}

void TestBordersKeyboardImages::tapEndsEditing() {
    QpTestEnvironment env;
    QWidget page(env.window());
    page.setGeometry(env.window()->rect());
    page.show();
    QpScrollView form(&page);
    form.setGeometry(page.rect());
    form.show();
    QLineEdit field(form.contentView());
    field.show();
    // Focus needs an active window, and QTRY waits until the focus has arrived.
    env.window()->activateWindow();
    field.setFocus();
    QTRY_VERIFY(field.hasFocus());
    // Called with no tap, the helper takes focus away from the field inside the form.
    ViewTapFirResignEdit(&form, nullptr);
    QVERIFY(!field.hasFocus());
    // Dragging the form dismisses the keyboard too.
    AutoKeyboard(&form);
    field.setFocus();
    QTRY_VERIFY(field.hasFocus());
    // The content is made taller than the view so the drag really scrolls. The dismiss-on-drag
    // mode set by AutoKeyboard then clears the focus.
    form.setContentSize(QSizeF(375, 2000));
    form.simulateDrag(QPointF(0, -50));
    QVERIFY(!field.hasFocus());
}

void TestBordersKeyboardImages::imageByPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shows");   // "", "web", "placeholder", or an image name
    QTest::addColumn<bool>("spinner");
    // A path ending in "://" is completed with the server's host, port and pic.png. Only
    // lower-case http and https count as web addresses: capitals make a name. A blank path falls
    // back to the name, and a file path or a name with "../" shows nothing.
    QTest::newRow("secure address, blank name: no placeholder") << "https://" << "  \n" << "" << true;
    QTest::newRow("address with a placeholder") << "http://" << "ic_selected_y" << "placeholder" << true;
    QTest::newRow("a name") << "ic_search_gray" << "ic_selected_y" << "ic_search_gray" << false;
    QTest::newRow("blank path, name") << "   " << "ic_selected_y" << "ic_selected_y" << false;
    QTest::newRow("both empty clear") << "" << "" << "" << false;
    QTest::newRow("scheme in capitals is a name") << "HTTPS://" << "" << "" << false;
    QTest::newRow("a file path is no name") << "/etc/hostname" << "../ic_selected_y" << "" << false;
}

void TestBordersKeyboardImages::imageByPath() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, shows);
    QFETCH(bool, spinner);
    QpTestEnvironment env;
    QpFakeServer server;
    QpScriptedAnswer answer;
    answer.body = png(Qt::red);
    answer.contentType = "image/png";
    // The server holds the answer until releaseHeld, so the spinner can be checked while the image
    // loads.
    answer.hold = true;
    server.script(u"pic.png"_s, answer);
    // Without its scheme, the base URL starts with two slashes, which mid(2) drops.
    const QString base = server.baseUrl().toString(QUrl::RemoveScheme);   // "//127.0.0.1:port/"
    if (path.endsWith(QLatin1String("://"))) path += base.mid(2) + u"pic.png"_s;
    QpImageView view(env.window());
    view.setGeometry(0, 0, 100, 80);
    view.show();
    // An image is set first, so every row shows whether it is replaced or cleared.
    view.setImage(QImage(QSize(3, 3), QImage::Format_ARGB32));   // something shown before
    setImagePath(&view, path, name);
    QCOMPARE(activityIndicator(&view) != nullptr, spinner);
    if (shows.isEmpty()) QVERIFY(view.image().isNull());
    else if (shows == QLatin1String("placeholder")) QCOMPARE(view.image(), QpImages::named(name));
    else QCOMPARE(view.image(), QpImages::named(shows));
    if (!spinner) return;
    // The 37×37 spinner is centred: (100-37)/2 = 31 and (80-37)/2 = 21.
    QCOMPARE(activityIndicator(&view)->geometry(), QRect((100 - 37) / 2, (80 - 37) / 2, 37, 37));   // centred
    view.resize(200, 100);
    // At 200×100 the spinner starts at (81, 31), and QRect's centre is left plus (width-1)/2:
    // 81+18 = 99 and 31+18 = 49.
    QCOMPARE(activityIndicator(&view)->geometry().center(), QPoint(99, 49));
    if (path.startsWith(QLatin1String("https"))) {
        // The test server speaks plain HTTP: the secure download fails, the spinner goes and
        // nothing replaces the (absent) placeholder.
        QTRY_COMPARE(activityIndicator(&view), nullptr);
        QVERIFY(view.image().isNull());
        return;
    }
    // Exactly one download is held. Releasing it brings the 12×12 PNG and removes the spinner.
    QTRY_COMPARE(server.heldCount(), 1);
    server.releaseHeld();
    QTRY_COMPARE(view.image().size(), QSize(12, 12));
    QCOMPARE(activityIndicator(&view), nullptr);
}

void TestBordersKeyboardImages::webImageWithSpinner() {
    QpTestEnvironment env;
    QpFakeServer server;
    QpScriptedAnswer answer;
    answer.body = png(Qt::blue);
    answer.contentType = "image/png";
    server.script(u"banner.png"_s, answer);
    QpImageView view(env.window());
    view.setGeometry(0, 0, 375, 150);
    view.show();
    // An empty address leaves the view alone: the placeholder is not shown and no spinner appears.
    cacheImageWithURL(&view, QString(), QpImages::named(u"ic_selected_y"_s));
    QVERIFY(view.image().isNull());   // an empty address changes nothing
    QVERIFY(!activityIndicator(&view));
    const QString url = server.baseUrl().toString() + u"banner.png"_s;
    // The spinner animates during the download and goes once the blue image has arrived.
    cacheImageWithURL(&view, url, QImage());
    QVERIFY(activityIndicator(&view)->isAnimating());
    QTRY_VERIFY(!activityIndicator(&view));
    QCOMPARE(view.image().pixelColor(0, 0), QColor(Qt::blue));
    // From memory now: the image is there at once and no spinner is left behind.
    QpImageView again(env.window());
    again.setGeometry(0, 0, 100, 100);
    // The same address on a new view gets its image at once from memory, without a spinner.
    cacheImageWithURL(&again, url, QImage());
    QCOMPARE(again.image().pixelColor(0, 0), QColor(Qt::blue));
    QVERIFY(!activityIndicator(&again));
    // Running the due timers shows that no spinner appears afterwards either.
    QpTestEnvironment::advance(0);
    QVERIFY(!activityIndicator(&again));
}

void TestBordersKeyboardImages::rowSizedByItsPicture_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("device pixel ratio 1") << 1.0;
    QTest::newRow("device pixel ratio 2") << 2.0;
}

// A form row sizes its picture by the picture's own size, up to its height less the margins: a small
// placeholder first, then the larger logo takes the whole room, decoded sharp for the screen it is on.
void TestBordersKeyboardImages::rowSizedByItsPicture() {
    QFETCH(qreal, ratio);
    QpTestEnvironment env;
    QpFakeServer server;
    QpScriptedAnswer logo;
    logo.body = png(Qt::blue, QSize(200, 200));
    logo.contentType = "image/png";
    server.script(u"logo.png"_s, logo);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Picks, among the two screens main sets up, the one with this row's ratio.
    const auto screen = std::find_if(screens.begin(), screens.end(), [ratio](QScreen* s) { return s->devicePixelRatio() == ratio; });
    QVERIFY(screen != screens.end());
    QpTableLayoutCell row(u"QpTableLayoutCellBasic"_s);
    // The row is placed inside that screen's geometry, so it takes the screen's device pixel
    // ratio.
    row.setGeometry(QRect((*screen)->geometry().topLeft() + QPoint(10, 10), QSize(375, 54)));
    row.show();
    QCOMPARE(row.devicePixelRatioF(), ratio);
    QImage placeholder(QSize(18, 18), QImage::Format_ARGB32);
    placeholder.fill(Qt::gray);
    QpImageView* picture = row.imageView();
    picture->setImageWithURL(server.baseUrl().resolved(QUrl(u"logo.png"_s)), placeholder);
    // The 18×18 placeholder fits within the row, so it keeps its own size.
    QCOMPARE(picture->size(), QSize(18, 18));
    // The 200×200 logo is capped at 46: the row's 54 less the margins.
    QTRY_COMPARE(picture->size(), QSize(46, 46));
    // The image is decoded at the screen's resolution: 46×46 at ratio 1, 92×92 at ratio 2.
    QTRY_COMPARE(picture->image().size(), QSize(46, 46) * ratio);
    QTRY_VERIFY(!picture->isLoadingImage());
}

// Two offscreen screens side by side, of device pixel ratios 1 and 2 (the platform reads them from a
// file given before the application starts), so that a test can show a view on either.
int main(int argc, char** argv) {
    QTemporaryDir dir;
    QFile config(dir.filePath(u"screens.json"_s));
    // If the configuration file can't be written, the run ends with 1 before any test starts.
    if (!config.open(QIODevice::WriteOnly)) return 1;
    config.write(R"({"screens": [
        {"name": "ratio 1", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 1},
        {"name": "ratio 2", "x": 800, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "dpr": 2}]})");
    config.close();
    // The platform variable must be set before QApplication is built, since the platform reads the
    // screen file at start-up.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestBordersKeyboardImages test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_borders_keyboard_images.moc"
