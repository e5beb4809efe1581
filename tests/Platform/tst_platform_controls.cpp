/*
 * Qt Test suite for the Qp platform layer: control actions and hit areas, the image view with its
 * shared image loader, progress indicators, popovers, keyboard notifications, screen metrics,
 * constraint layout, labels and view tags. Each test builds a QpTestEnvironment, which supplies
 * the window and a root directory and lets a test move time forward by hand with advance. Image
 * tests pair it with a QpFakeServer that scripts an answer per path and records the requests it
 * receives. The helpers in the anonymous namespace build encoded pictures in memory, and a 2×2
 * placeholder whose size tells it apart from any served image.
 */
#include "QpActivityIndicatorView.h"
#include "QpAnimation.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpConstraintLayout.h"
#include "QpControl.h"
#include "QpControlActions.h"
#include "QpFakeServer.h"
#include "QpImage.h"
#include "QpImageLoader.h"
#include "QpImageView.h"
#include "QpKeyboard.h"
#include "QpLabel.h"
#include "QpLayoutConstraint.h"
#include "QpNotificationCenter.h"
#include "QpPopoverController.h"
#include "QpProgressHUD.h"
#include "QpScreen.h"
#include "QpSwitch.h"
#include "QpTestEnvironment.h"
#include "QpTestPictures.h"
#include "QpTestUi.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QBuffer>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// QTest::addColumn<QpScriptedAnswer> and QFETCH need the type registered with the meta-type
// system, which this macro does.
Q_DECLARE_METATYPE(QpScriptedAnswer)

namespace {
// Encodes a single-colour ARGB32 image as PNG bytes; the default 8×6 differs from the 2×2
// placeholder, so a size check shows which one a view holds.
QByteArray png(const QColor& color, const QSize& size = QSize(8, 6)) {
    QImage img(size, QImage::Format_ARGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// Builds a scripted answer carrying such a PNG and the image/png content type; all other fields
// keep their default-constructed values.
QpScriptedAnswer pngAnswer(const QColor& color) {
    QpScriptedAnswer answer;
    answer.body = png(color);
    answer.contentType = "image/png";
    return answer;
}

// Scripts the path with a PNG answer; a non-zero delayMs holds the answer back, which lets one
// request be overtaken by a later one.
void servePng(QpFakeServer& server, const QString& path, const QColor& color, int delayMs = 0) {
    QpScriptedAnswer answer = pngAnswer(color);
    answer.delayMs = delayMs;
    server.script(path, answer);
}

// Produces an RGB32 picture of any size, encoded in the named format ("JPEG" or "PNG" here), for
// the tests that check the size a picture is decoded to.
QByteArray encoded(const QSize& size, const char* format) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

// The 2×2 size is what the tests compare against to see that the placeholder is still shown.
QImage placeholder() {
    QImage img(QSize(2, 2), QImage::Format_ARGB32);
    img.fill(Qt::gray);
    return img;
}
}

// QTest runs each private slot as a test; each *_data slot supplies the rows for the test of the
// same name, and init and cleanup run around every test.
class TestPlatformControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Animations are made instant before each test and restored by cleanup, which QTest calls
    // after every test, including failed ones.
    void init() { QpAnimation::setInstant(true); }
    void cleanup() { QpAnimation::setInstant(false); }
    void controlEvents_data();
    void controlEvents();
    void settingAnActionReplacesTheEarlierOne();
    void enlargedHitArea();
    void imagePlaceholderThenServedImage();
    void lateImageForAnOlderUrlIsDropped();
    void diskCacheSizeAndClear();
    void pictureDecodedForItsView_data();
    void pictureDecodedForItsView();
    void failedPictureNotAskedAgainForAWhile_data();
    void failedPictureNotAskedAgainForAWhile();
    void stalledPicturesGiveWayAtTheirDeadline();
    void picturesDecodedOffTheWindowThread();
    void growingViewDecodedAgainAtSteps();
    void failureMemoryIgnoresTheWallClock();
    void imagesOnlyFromTheWebOrTheBundle();
    void textIndicatorHidesAfterDelay();
    void loadingIndicatorTakesTouches();
    void indicatorDeletedWhenHidden();
    void popoverBelowItsAnchorAndDismissedOutside();
    void keyboardNotificationsAndEndEditing();
    void screenWidthAndScale();
    void constraintsLayOutChildren();
    void labelsShowPlainText();
    void styledTextIsDrawnWhole();
    void viewTags();
};

// Each row gives the widget kind, a QpControlEvent mask passed as an int, and how many times the
// action must fire; the edit row expects 3 because "abc" is three typed keys.
void TestPlatformControls::controlEvents_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("expected");
    QTest::newRow("button touch up inside") << "button" << int(QpControlEvent::TouchUpInside) << 1;
    QTest::newRow("button ignores value changed") << "button" << int(QpControlEvent::ValueChanged) << 0;
    QTest::newRow("switch value changed") << "switch" << int(QpControlEvent::ValueChanged) << 1;
    QTest::newRow("text editing changed per key") << "edit" << int(QpControlEvent::EditingChanged) << 3;
    QTest::newRow("control touch up inside") << "control" << int(QpControlEvent::TouchUpInside) << 1;
}

void TestPlatformControls::controlEvents() {
    QFETCH(QString, kind);
    QFETCH(int, events);
    QFETCH(int, expected);
    QpTestEnvironment env;
    QWidget* control = nullptr;
    // Any kind not listed falls through to a bare QpControl; a plain QLineEdit is included to show
    // that actions attach to ordinary Qt widgets too.
    if (kind == QLatin1String("button")) control = new QpButton(u"确定"_s, env.window());
    else if (kind == QLatin1String("switch")) control = new QpSwitch(env.window());
    else if (kind == QLatin1String("edit")) control = new QLineEdit(env.window());
    else control = new QpControl(env.window());
    // The 80×40 size puts the click point (40, 20) at the widget's centre, in widget-local
    // coordinates.
    control->setGeometry(10, 10, 80, 40);
    control->show();
    int calls = 0;
    QWidget* sender = nullptr;
    // The int from the data row is turned back into the QpControlEvents flag type; the lambda
    // captures the counters by reference.
    QpControlActions::setAction(control, u"test"_s, QpControlEvents(events), [&](QWidget* s) {
        ++calls;
        sender = s;
    });
    if (kind == QLatin1String("edit")) {
        control->setFocus();
        // Each typed key is one editing change, which gives the three calls the row expects.
        QTest::keyClicks(control, u"abc"_s);
        static_cast<QLineEdit*>(control)->setText(u"from code"_s);   // not an edit by the user
    } else {
        // Buttons, switches and bare controls get a single left click at the centre.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(40, 20));
    }
    QCOMPARE(calls, expected);
    // The sender is only checked when the action should have fired; otherwise it stays null.
    if (expected) QCOMPARE(sender, control);
}

// Actions are keyed by name per widget: a second action under "block" replaces the first, and one
// under "other" is added beside it.
void TestPlatformControls::settingAnActionReplacesTheEarlierOne() {
    QpTestEnvironment env;
    QpButton button(u"获取验证码"_s, env.window());
    button.setGeometry(0, 0, 100, 40);
    button.show();
    QStringList log;
    QpControlActions::setAction(&button, u"block"_s, QpControlEvent::TouchUpInside, [&](QWidget*) { log << "first"; });
    QpControlActions::setAction(&button, u"block"_s, QpControlEvent::TouchUpInside, [&](QWidget*) { log << "second"; });
    QpControlActions::setAction(&button, u"other"_s, QpControlEvent::TouchUpInside, [&](QWidget*) { log << "other"; });
    QTest::mouseClick(&button, Qt::LeftButton);
    // The expected list also fixes the order in which the two remaining actions run.
    QCOMPARE(log, (QStringList{"second", "other"}));
    QpControlActions::removeAction(&button, u"other"_s);
    log.clear();
    // sendActions fires the actions for an event without any mouse input, so only "second" is left
    // once "other" is removed.
    QpControlActions::sendActions(&button, QpControlEvent::TouchUpInside);
    QCOMPARE(log, QStringList{"second"});
}

// The button sits at (100, 100) in its parent, so the parent point (92, 120) is (-8, 20) in button
// coordinates, and (85, 120) is (-15, 20).
void TestPlatformControls::enlargedHitArea() {
    QpTestEnvironment env;
    QWidget parent(env.window());
    parent.setGeometry(0, 0, 375, 300);
    parent.show();
    QpButton button(&parent);
    button.setGeometry(100, 100, 40, 40);
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // Without edges: exactly the bounds.
    QVERIFY(!button.pointInside(QPointF(-8, 20)));
    QTest::mouseClick(&parent, Qt::LeftButton, {}, QPoint(92, 120));
    QCOMPARE(clicked.count(), 0);
    button.setEnlargeEdge(10);
    // An edge of 10 on every side grows the 40×40 rect by 10 in each direction: origin (-10, -10),
    // side 40 + 2×10 = 60.
    QCOMPARE(button.enlargedRect(), QRectF(-10, -10, 60, 60));
    QVERIFY(button.pointInside(QPointF(-8, 20)));
    QTest::mouseClick(&parent, Qt::LeftButton, {}, QPoint(92, 120));   // 8 points left of the button
    QCOMPARE(clicked.count(), 1);
    // At -15 the click is 5 points beyond the enlarged left edge at -10, so the count stays at
    // one.
    QTest::mouseClick(&parent, Qt::LeftButton, {}, QPoint(85, 120));   // 15 points: outside
    QCOMPARE(clicked.count(), 1);
    // The four-edge form with zeros brings the hit area back to the exact bounds, so the point
    // that hit before now misses.
    button.setEnlargeEdge(0, 0, 0, 0);
    QCOMPARE(button.enlargedRect(), QRectF(0, 0, 40, 40));
    QTest::mouseClick(&parent, Qt::LeftButton, {}, QPoint(92, 120));
    QCOMPARE(clicked.count(), 1);
}

void TestPlatformControls::imagePlaceholderThenServedImage() {
    QpTestEnvironment env;
    QpFakeServer server;
    servePng(server, u"img/logo.png"_s, Qt::red);
    QpImageView view(env.window());
    QStringList errors;
    const QUrl url = server.baseUrl().resolved(QUrl(u"img/logo.png"_s));
    // The completion receives the image, an error text and the address; a success reports a null
    // error string, hence the list holding one QString() below.
    view.setImageWithURL(url, placeholder(), [&](const QImage&, const QString& error, const QUrl&) { errors << error; });
    QCOMPARE(view.image().size(), QSize(2, 2));   // the placeholder at once
    QVERIFY(view.isLoadingImage());
    // QTRY_COMPARE spins the event loop until the download has been decoded and shown, or the
    // default timeout runs out.
    QTRY_COMPARE(view.image().size(), QSize(8, 6));
    QCOMPARE(view.image().pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(errors, QStringList{QString()});
    QVERIFY(!view.isLoadingImage());
    // A second view of the same address gets it from memory at once.
    QpImageView other(env.window());
    // No QTRY here: the size is compared at once, so the image must come straight from memory, and
    // the request count stays at one.
    other.setImageWithURL(url, placeholder());
    QCOMPARE(other.image().size(), QSize(8, 6));
    QCOMPARE(server.requests(u"img/logo.png"_s).size(), 1);
    // A failed download keeps the placeholder and reports the error.
    QpImageView missing(env.window());
    missing.setImageWithURL(server.baseUrl().resolved(QUrl(u"img/none.png"_s)), placeholder(),
                            [&](const QImage&, const QString& error, const QUrl&) { errors << error; });
    // The second completion is the failure for img/none.png; its error text must not be empty.
    QTRY_COMPARE(errors.size(), 2);
    QVERIFY(!errors.last().isEmpty());
    QCOMPARE(missing.image().size(), QSize(2, 2));
}

// The slow answer is delayed 400 ms, so it arrives after the fast one; the later setImageWithURL
// supersedes the earlier one on the same view.
void TestPlatformControls::lateImageForAnOlderUrlIsDropped() {
    QpTestEnvironment env;
    QpFakeServer server;
    servePng(server, u"slow.png"_s, Qt::blue, 400);
    servePng(server, u"fast.png"_s, Qt::green);
    QpImageView view(env.window());
    int slowCalls = 0;
    view.setImageWithURL(server.baseUrl().resolved(QUrl(u"slow.png"_s)), placeholder(),
                         [&](const QImage&, const QString&, const QUrl&) { ++slowCalls; });
    view.setImageWithURL(server.baseUrl().resolved(QUrl(u"fast.png"_s)), placeholder());
    QTRY_COMPARE(view.image().pixelColor(0, 0), QColor(Qt::green));
    // Waiting for the shared loader to have no pending downloads gives the slow answer time to
    // arrive before the final checks, which show it neither changed the image nor called its
    // completion.
    QTRY_COMPARE(QpImageLoader::shared()->pendingDownloads(), 0);
    QCOMPARE(view.image().pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(slowCalls, 0);
}

void TestPlatformControls::diskCacheSizeAndClear() {
    QpTestEnvironment env;
    QpFakeServer server;
    servePng(server, u"cached.png"_s, Qt::yellow);
    QpImageLoader* loader = QpImageLoader::shared();
    // The loader is shared by all tests, so its disk cache is emptied first and the size must then
    // read zero.
    loader->clearDiskCache();
    QCOMPARE(loader->diskCacheSize(), 0);
    // The cache lives under the environment's root, so files written here stay within the test
    // environment.
    QVERIFY(loader->cacheDirectory().startsWith(env.root()));
    const QUrl url = server.baseUrl().resolved(QUrl(u"cached.png"_s));
    bool done = false;
    loader->load(url, nullptr, [&](const QImage&, const QString&, const QUrl&) { done = true; });
    QTRY_VERIFY(done);
    QVERIFY(loader->diskCacheSize() > 0);
    // Out of memory but on disk: no new request.
    loader->clearMemory();
    done = false;
    QImage image;
    loader->load(url, nullptr, [&](const QImage& i, const QString&, const QUrl&) { image = i; done = true; });
    QTRY_VERIFY(done);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::yellow));
    QCOMPARE(server.requests(u"cached.png"_s).size(), 1);
    // With the disk cache cleared as well, the third load has to go back to the server, making two
    // requests.
    loader->clearDiskCache();
    QCOMPARE(loader->diskCacheSize(), 0);
    done = false;
    loader->load(url, nullptr, [&](const QImage&, const QString&, const QUrl&) { done = true; });
    QTRY_VERIFY(done);
    QCOMPARE(server.requests(u"cached.png"_s).size(), 2);
}

// Columns: format, encoded bytes, content mode, view size, the decoded size expected, and the
// decoded size once the view is doubled.
void TestPlatformControls::pictureDecodedForItsView_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<QSize>("decodedWhenDoubled");
    // A 2:1 picture; on a 200×100 view with ScaleToFill it decodes to exactly 200×100, and to
    // 400×200 when the view doubles.
    const QSize big(4096, 2048);
    QTest::newRow("jpeg filling its view") << QByteArray("JPEG") << encoded(big, "JPEG") << int(QpImageView::ContentMode::ScaleToFill)
                                           << QSize(200, 100) << QSize(200, 100) << QSize(400, 200);
    // Decoded to cover the view, so that it can be filled as well as fitted.
    QTest::newRow("png fitted in its view") << QByteArray("PNG") << encoded(big, "PNG") << int(QpImageView::ContentMode::AspectFit)
                                            << QSize(100, 100) << QSize(200, 100) << QSize(400, 200);
    // The decoded size does not follow the view here: 4096×2048 comes out as 2048×1024 at both
    // view sizes.
    QTest::newRow("centred: the edge limit") << QByteArray("JPEG") << encoded(big, "JPEG") << int(QpImageView::ContentMode::Center)
                                             << QSize(200, 100) << QSize(2048, 1024) << QSize(2048, 1024);
    // A 120×90 picture is never enlarged, even for a 200×100 view that it does not cover.
    QTest::newRow("small picture as it is") << QByteArray("PNG") << encoded(QSize(120, 90), "PNG") << int(QpImageView::ContentMode::AspectFill)
                                            << QSize(200, 100) << QSize(120, 90) << QSize(120, 90);
    // Well under the bound on pixels.
    QTest::newRow("a camera photo's size") << QByteArray("PNG") << QpTestPictures::blankPng(QSize(8000, 6000))
                                           << int(QpImageView::ContentMode::AspectFill) << QSize(200, 100)
                                           << QSize(200, 150) << QSize(400, 300);
}

// A picture is decoded no larger than its view shows it, in device pixels; a view that grows gets
// it decoded again, without asking the server again.
void TestPlatformControls::pictureDecodedForItsView() {
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, mode);
    QFETCH(QSize, view);
    QFETCH(QSize, decoded);
    QFETCH(QSize, decodedWhenDoubled);
    QpTestEnvironment env;
    QpFakeServer server;
    // The brace list fills status, body and content type; the type becomes image/jpeg or image/png
    // from the lower-cased format.
    server.script(u"big"_s, {200, bytes, "image/" + format.toLower()});
    QpImageView shown(env.window());
    // With a ratio of 1, device pixels equal logical ones, so the expected sizes in the rows can
    // be compared directly.
    QCOMPARE(shown.devicePixelRatioF(), 1.0);
    shown.setGeometry(QRect(QPoint(0, 0), view));
    shown.show();
    shown.setContentMode(QpImageView::ContentMode(mode));
    shown.setImageWithURL(server.baseUrl().resolved(QUrl(u"big"_s)), placeholder());
    QTRY_COMPARE(shown.image().size(), decoded);
    // Doubling the view must bring a second decode at the larger size, seen in the image's new
    // size.
    shown.resize(view * 2);
    QTRY_COMPARE(shown.image().size(), decodedWhenDoubled);
    QTRY_VERIFY(!shown.isLoadingImage());
    QCOMPARE(server.requests(u"big"_s).size(), 1);
}

// Each row is an answer the loader must treat as a failure.
void TestPlatformControls::failedPictureNotAskedAgainForAWhile_data() {
    QTest::addColumn<QpScriptedAnswer>("answer");
    QpScriptedAnswer missing;
    missing.httpStatus = 404;
    QpScriptedAnswer garbage;
    garbage.body = "<html>not a picture</html>";
    // A picture a decoder would take, beyond the size limit.
    QpScriptedAnswer huge = pngAnswer(Qt::red);
    // A valid PNG followed by kMaxDownloadBytes zero bytes, so the body exceeds the limit by the
    // size of the PNG itself.
    huge.body += QByteArray(QpImageLoader::kMaxDownloadBytes, '\0');
    QpScriptedAnswer hugeUnannounced = huge;
    // The same body with undeclaredLength set, so the limit cannot be judged from a declared
    // length and must hold while the bytes arrive.
    hugeUnannounced.undeclaredLength = true;
    // A few kilobytes whose header declares a picture just beyond the bound on pixels.
    QpScriptedAnswer bomb;
    // 10001×10000 is 100,010,000 pixels.
    bomb.body = QpTestPictures::blankPng(QSize(10001, 10000));
    bomb.contentType = "image/png";
    QTest::newRow("not found") << missing;
    QTest::newRow("not a picture") << garbage;
    QTest::newRow("beyond the size limit") << huge;
    QTest::newRow("beyond the size limit, length not announced") << hugeUnannounced;
    QTest::newRow("more pixels than the bound") << bomb;
}

// A failed address gets its failure at once for a while (the placeholder stays), then is asked again.
void TestPlatformControls::failedPictureNotAskedAgainForAWhile() {
    QFETCH(QpScriptedAnswer, answer);
    QpTestEnvironment env;
    QpFakeServer server;
    server.script(u"bad"_s, answer);
    const QUrl url = server.baseUrl().resolved(QUrl(u"bad"_s));
    QStringList errors;
    QObject context;   // drops what comes after the test
    auto load = [&] {
        // A non-null image is recorded as "image", so a wrongly accepted answer shows up as that
        // word instead of an error.
        return QpImageLoader::shared()->load(url, &context, [&](const QImage& image, const QString& error, const QUrl&) {
            errors << (image.isNull() ? error : u"image"_s);
        });
    };
    load();
    QTRY_COMPARE(errors.size(), 1);
    QVERIFY2(!errors.first().isEmpty() && errors.first() != u"image"_s, qPrintable(errors.first()));
    // A remembered failure is answered inside load itself: it returns 0 and the callback has
    // already run, since the list holds two entries without any waiting.
    QCOMPARE(load(), quint64(0));   // at once
    QCOMPARE(errors, QStringList(2, errors.first()));
    QCOMPARE(server.requests(u"bad"_s).size(), 1);
    // Moving the test clock by kFailureMemoryMs ends the while, so the next load reaches the
    // server again and the count becomes two.
    QpTestEnvironment::advance(QpImageLoader::kFailureMemoryMs);
    load();
    QTRY_COMPARE(errors.size(), 3);
    QCOMPARE(server.requests(u"bad"_s).size(), 2);
}

// Six pictures that trickle hold every connection to their host; each ends at its deadline from its
// start, bytes or not, and the picture queued behind them comes.
void TestPlatformControls::stalledPicturesGiveWayAtTheirDeadline() {
    QpTestEnvironment env;
    QpFakeServer server;
    QpScriptedAnswer slow = pngAnswer(Qt::blue);
    slow.trickle = true;
    QpImageLoader* loader = QpImageLoader::shared();
    QStringList errors;
    QImage queued;
    QObject context;   // drops what comes after the test
    // Each stalled picture has its own path so that every one of them is a separate request.
    for (int i = 0; i < 6; ++i) {
        server.script(u"stalled%1"_s.arg(i), slow);
        loader->load(server.baseUrl().resolved(QUrl(u"stalled%1"_s.arg(i))), &context,
                     [&](const QImage&, const QString& error, const QUrl&) { errors << error; });
    }
    servePng(server, u"queued"_s, Qt::green);
    loader->load(server.baseUrl().resolved(QUrl(u"queued"_s)), &context,
                 [&](const QImage& image, const QString&, const QUrl&) { queued = image; });
    // Only six requests reach the server; the seventh load waits behind them.
    QVERIFY(server.waitForRequests(6));
    // Each of the six has its head and first byte (so its deadline runs); half-way, each sends another,
    // late enough for the network stack to report it as progress.
    const auto replies = loader->findChild<QNetworkAccessManager*>()->findChildren<QNetworkReply*>();
    // Seven reply objects exist although the server has seen six requests: QNetworkAccessManager
    // opens at most six connections per host, so the seventh waits inside it.
    QCOMPARE(replies.size(), 7);
    // Counts the replies holding exactly the given number of unread bytes; a stalled reply holds 1
    // after its first byte and 2 after the next.
    const auto received = [&replies](qint64 bytes) {
        return std::count_if(replies.begin(), replies.end(), [bytes](QNetworkReply* r) { return r->bytesAvailable() == bytes; });
    };
    QVERIFY(QTest::qWaitFor([&] { return received(1) == 6; }, 5000));
    QpTestEnvironment::advance(QpImageLoader::kDeadlineMs / 2);
    QCOMPARE(server.trickle(150), 6);
    QVERIFY(QTest::qWaitFor([&] { return received(2) == 6; }, 5000));
    // Together with the first half this brings the clock to just short of the deadline, counted
    // from each download's start.
    QpTestEnvironment::advance(QpImageLoader::kDeadlineMs / 2 - 1);
    QVERIFY(errors.isEmpty());
    QVERIFY(server.requests(u"queued"_s).isEmpty());
    // The last millisecond reaches the deadline: all six fail with "timed out", and the freed
    // connection lets the queued picture through.
    QpTestEnvironment::advance(1);
    QTRY_COMPARE(errors, QStringList(6, u"timed out"_s));
    QTRY_VERIFY(!queued.isNull());
    QCOMPARE(queued.pixelColor(0, 0), QColor(Qt::green));
}

// Pictures are decoded on a thread of their own: the window's thread goes on meanwhile, the image
// reaches the views on it, and a view gone meanwhile gets nothing.
void TestPlatformControls::picturesDecodedOffTheWindowThread() {
    QpTestEnvironment env;
    QpFakeServer server;
    servePng(server, u"held.png"_s, Qt::red);
    QpImageLoader* loader = QpImageLoader::shared();
    QSemaphore entered;
    QSemaphore release;
    std::atomic<QThread*> decoder{nullptr};
    // The observer runs on the decoding thread: it records that thread, signals entry and then
    // blocks for up to ten seconds until the test releases it.
    loader->setDecodeObserver([&] {
        decoder = QThread::currentThread();
        entered.release();
        release.tryAcquire(1, 10000);   // held until the test lets it go, never for good
    });
    // The guard runs even when a check returns early: it frees the blocked decoder, waits until
    // the loader is idle and removes the observer, so the shared loader is not left holding a
    // lambda over this test's locals. Being declared after the semaphores, it is destroyed before
    // them.
    const auto restore = qScopeGuard([&] {
        release.release(10);
        QTRY_COMPARE(loader->pendingDownloads(), 0);
        loader->setDecodeObserver(nullptr);
    });
    const QUrl url = server.baseUrl().resolved(QUrl(u"held.png"_s));
    QpImageView kept(env.window());
    // Held through a unique_ptr so that the view can be destroyed while its picture is still being
    // decoded.
    auto gone = std::make_unique<QpImageView>(env.window());
    QList<QThread*> completedOn;
    int goneCalls = 0;
    kept.setImageWithURL(url, placeholder(), [&](const QImage&, const QString&, const QUrl&) {
        completedOn << QThread::currentThread();
    });
    gone->setImageWithURL(url, placeholder(), [&](const QImage&, const QString&, const QUrl&) { ++goneCalls; });
    // Waits until a decode has entered the observer, which then holds it.
    QVERIFY(QTest::qWaitFor([&] { return entered.available() > 0; }, 5000));
    QVERIFY(decoder.load() != QThread::currentThread());
    // With the decode held, the clock moving does not bring the picture; the kept view still shows
    // the placeholder.
    QpTestEnvironment::advance(0);
    QCOMPARE(kept.image().size(), QSize(2, 2));
    // The second view is destroyed mid-decode; its completion must never run.
    gone.reset();
    release.release();
    QTRY_COMPARE(kept.image().size(), QSize(8, 6));
    // The kept view's completion ran exactly once, and on the test's own thread, not the
    // decoder's.
    QCOMPARE(completedOn, QList<QThread*>{QThread::currentThread()});
    QCOMPARE(goneCalls, 0);
}

// A view that grows a few pixels at a time has its picture decoded again at steps, not at every size.
void TestPlatformControls::growingViewDecodedAgainAtSteps() {
    QpTestEnvironment env;
    QpFakeServer server;
    server.script(u"grows"_s, {200, encoded(QSize(1000, 1000), "JPEG"), "image/jpeg"});
    QpImageLoader* loader = QpImageLoader::shared();
    std::atomic<int> decodes{0};
    // Atomic because the observer runs on the decoding thread while the test reads the count on
    // its own.
    loader->setDecodeObserver([&] { ++decodes; });
    const auto restore = qScopeGuard([&] {
        QTRY_COMPARE(loader->pendingDownloads(), 0);
        loader->setDecodeObserver(nullptr);
    });
    QpImageView view(env.window());
    view.setGeometry(0, 0, 100, 100);
    view.show();
    view.setImageWithURL(server.baseUrl().resolved(QUrl(u"grows"_s)), placeholder());
    QTRY_COMPARE(view.image().size(), QSize(100, 100));
    // The view grows from 110 to 400 in steps of 10, and each step waits until any new decode has
    // settled.
    for (int side = 110; side <= 400; side += 10) {
        view.resize(side, side);
        QTRY_VERIFY(!view.isLoadingImage());
    }
    // 100, then past each step of a quarter: 130, 170, 220, 280, 360.
    QCOMPARE(decodes.load(), 6);
    QCOMPARE(view.image().size(), QSize(360, 360));
    QCOMPARE(view.sizeHint(), QSize(1000, 1000));   // the picture's own size throughout
    QCOMPARE(server.requests(u"grows"_s).size(), 1);
}

// A failed address is asked again after its while on a clock that only goes forward: setting the wall
// clock back neither lengthens nor shortens it.
void TestPlatformControls::failureMemoryIgnoresTheWallClock() {
    QpTestEnvironment env;
    QpFakeServer server;
    server.script(u"gone"_s, {404, {}, "text/plain"});
    const QUrl url = server.baseUrl().resolved(QUrl(u"gone"_s));
    int failures = 0;
    QObject context;
    auto load = [&] {
        QpImageLoader::shared()->load(url, &context, [&](const QImage&, const QString&, const QUrl&) { ++failures; });
    };
    load();
    QTRY_COMPARE(failures, 1);
    // The wall clock is set back an hour; the checks below show that the remembered failure
    // neither ends early nor lasts longer because of it.
    QpClock::setWallClock(QpClock::nowMs() - 3600 * 1000);
    // One millisecond short of the while: the failure is still answered at once, with no waiting
    // and no new request.
    QpTestEnvironment::advance(QpImageLoader::kFailureMemoryMs - 1);
    load();
    QCOMPARE(failures, 2);
    QCOMPARE(server.requests(u"gone"_s).size(), 1);
    // The final millisecond ends the while, so the third load reaches the server.
    QpTestEnvironment::advance(1);
    load();
    QTRY_COMPARE(failures, 3);
    QCOMPARE(server.requests(u"gone"_s).size(), 2);
}

void TestPlatformControls::imagesOnlyFromTheWebOrTheBundle() {
    QpTestEnvironment env;
    QString error;
    QImage image;
    // A local file address is refused: the callback runs inside load with a null image and
    // "unsupported URL", checked without waiting.
    QpImageLoader::shared()->load(QUrl::fromLocalFile(u"/etc/hostname"_s), nullptr,
                                  [&](const QImage& i, const QString& e, const QUrl&) { image = i; error = e; });
    QVERIFY(image.isNull());
    QCOMPARE(error, u"unsupported URL"_s);
    // QpImage::named must return a null image for parent references, absolute paths, subpaths, web
    // addresses and blank names alike.
    for (const QString& name : {u"../etc/passwd"_s, u"/etc/hostname"_s, u"a/b"_s,
                                u"HTTPS://host/x.png"_s, u"  "_s})
        QVERIFY2(QpImage::named(name).isNull(), qPrintable(name));
}

void TestPlatformControls::textIndicatorHidesAfterDelay() {
    QpTestEnvironment env;
    // Kept in a QPointer so the test can see the HUD deleted once it is hidden.
    QPointer<QpProgressHUD> hud = QpProgressHUD::showHUDAddedTo(env.window(), true);
    hud->setMode(QpProgressHUD::Mode::Text);
    hud->setDetailsLabelText(u"请输入手机号"_s);
    hud->setMargin(10);
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setUserInteractionEnabled(false);
    // Turning user interaction off sets WA_TransparentForMouseEvents, so touches pass through the
    // text HUD.
    QVERIFY(hud->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(hud->isVisible());
    // The text was set on the details label, so the main label stays empty.
    QCOMPARE(hud->labelText(), QString());
    QCOMPARE(hud->geometry(), env.window()->rect());
    const QRect box = hud->boxRect();
    // The HUD covers the whole 375×667 window while its box is narrower than the window and
    // centred vertically to within a point.
    QVERIFY(box.width() < 375 && qAbs(box.center().y() - 667 / 2) <= 1);
    QpTestUi::screenshot(hud, u"platform-toast"_s);
    // Hiding after a 3000 ms delay: at 2999 ms it is still visible, and with the next millisecond
    // removal on hide deletes it, which clears the QPointer.
    hud->hide(true, 3000);
    QpTestEnvironment::advance(2999);
    QVERIFY(hud && hud->isVisible());
    QpTestEnvironment::advance(1);
    QVERIFY(!hud);
}

void TestPlatformControls::loadingIndicatorTakesTouches() {
    QpTestEnvironment env;
    // A button covering the whole window shows whether touches reach what lies under the HUD.
    QpButton under(u"under"_s, env.window());
    under.setGeometry(0, 0, 375, 667);
    under.show();
    QSignalSpy clicked(&under, &QAbstractButton::clicked);
    QpProgressHUD hud(env.window());
    hud.setLabelText(u"加载中"_s);
    hud.show(true);
    QVERIFY(hud.findChild<QpActivityIndicatorView*>()->isAnimating());
    // childAt returns the HUD, not the button, so the loading HUD takes the touches while shown.
    QWidget* hit = env.window()->childAt(100, 100);
    QCOMPARE(hit, &hud);
    QpTestUi::screenshot(&hud, u"platform-loading"_s);
    hud.hide(false);
    // After an immediate hide, the same point reaches the button again.
    QCOMPARE(env.window()->childAt(100, 100), &under);
}

void TestPlatformControls::indicatorDeletedWhenHidden() {
    QpTestEnvironment env;
    QPointer<QpProgressHUD> hud = QpProgressHUD::showHUDAddedTo(env.window(), false);
    hud->setRemoveFromSuperViewOnHide(true);
    int hiddenCount = 0;
    // The slot deletes the HUD from inside its own hidden signal while removal on hide is also
    // set; the test expects one emission and a cleared QPointer.
    QObject::connect(hud, &QpProgressHUD::hidden, [&] {
        ++hiddenCount;
        delete hud.data();
    });
    hud->hide(false, 500);
    QpTestEnvironment::advance(500);
    QCOMPARE(hiddenCount, 1);
    QVERIFY(!hud);
}

void TestPlatformControls::popoverBelowItsAnchorAndDismissedOutside() {
    QpTestEnvironment env;
    // Content 140×84 whose first row is a button 42 high; the popover is given it when
    // constructed.
    auto* content = new QWidget;
    content->resize(140, 84);
    auto* row = new QpButton(u"   首页"_s, content);
    row->setGeometry(0, 0, 140, 42);
    row->setTitleColor(Qt::white);
    QpPopoverController popover(content);
    QpPopoverController::Theme theme;
    theme.arrowHeight = 5;
    theme.arrowBase = 8;
    popover.setTheme(theme);
    popover.setContentSize(QSize(140, 84));
    QWidget anchor(env.window());
    // The anchor ends at y = 64 and reaches x = 374, at the window's right edge.
    anchor.setGeometry(330, 20, 44, 44);
    anchor.show();
    popover.presentFromRect(anchor.rect(), &anchor, QpPopoverController::ArrowAny, true);
    QVERIFY(popover.isPresented());
    QCOMPARE(popover.arrowDirection(), QpPopoverController::ArrowUp);
    // The bubble starts below the anchor's bottom by the arrow height: 64 + 5 = 69.
    QCOMPARE(popover.bubbleRect().top(), 64 + 5);
    // QRect::right() is one less than the right edge, so the bubble ends 4 points from the
    // window's edge of 375.
    QCOMPARE(popover.bubbleRect().right(), 375 - 4 - 1);   // kept inside the window
    QpTestUi::screenshot(env.window(), u"platform-popover"_s);
    QSignalSpy rowClicked(row, &QAbstractButton::clicked);
    // A click inside the content reaches the row and leaves the popover presented.
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(rowClicked.count(), 1);
    QVERIFY(popover.isPresented());
    QSignalSpy dismissed(&popover, &QpPopoverController::dismissed);
    // A click on the overlay away from the bubble dismisses it and emits dismissed once.
    QTest::mouseClick(popover.overlay(), Qt::LeftButton, {}, QPoint(20, 400));
    QCOMPARE(dismissed.count(), 1);
    QVERIFY(!popover.isPresented());
}

void TestPlatformControls::keyboardNotificationsAndEndEditing() {
    QpTestEnvironment env;
    QWidget form(env.window());
    form.show();
    QLineEdit edit(&form);
    edit.show();
    QList<QVariantMap> seen;
    // The token returned here is what removeObserver takes back.
    auto token = QpNotificationCenter::defaultCenter().addObserverForName(
        QpKeyboard::willShowNotification(), [&](const QpNotification& n) { seen << n.userInfo; });
    // The frame sits at the bottom of a 667-point screen: 667 - 216 = 451.
    QpKeyboard::postWillShow(QRectF(0, 451, 375, 216), 0.25);
    // The observer is removed before the checks, so the single entry seen shows the post reached
    // observers synchronously.
    QpNotificationCenter::defaultCenter().removeObserver(token);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().value(QpKeyboard::frameEndUserInfoKey()).toRectF().height(), 216.0);
    QCOMPARE(seen.first().value(QpKeyboard::animationDurationUserInfoKey()).toDouble(), 0.25);
    // The window is activated so the edit can take focus, which arrives through the event loop,
    // hence QTRY.
    env.window()->activateWindow();
    edit.setFocus();
    QTRY_VERIFY(edit.hasFocus());
    // endEditing on the form takes focus away from the edit inside it.
    QpKeyboard::endEditing(&form);
    QVERIFY(!edit.hasFocus());
}

void TestPlatformControls::screenWidthAndScale() {
    QpTestEnvironment env;
    // The screen size is saved so it can be put back at the end.
    const QSize old = QpWindow::screenSize();
    QpWindow::setScreenSize(QSize(320, 568));
    QCOMPARE(QpScreen::width(), 320);
    QCOMPARE(QpScreen::bounds(), QRect(0, 0, 320, 568));
    QpScreen::setScale(3);
    QCOMPARE(QpScreen::onePixel(), 1.0 / 3);
    // A scale of 0 is ignored and the earlier value of 3 stays.
    QpScreen::setScale(0);   // ignored
    QCOMPARE(QpScreen::scale(), 3.0);
    QpScreen::setScale(2);
    QpWindow::setScreenSize(old);
    // With the saved size back, the width reads 375 again.
    QCOMPARE(QpScreen::width(), 375);
}

void TestPlatformControls::constraintsLayOutChildren() {
    using A = QpLayoutAttribute;
    QpTestEnvironment env;
    QWidget box(env.window());
    box.setGeometry(0, 0, 300, 100);
    box.show();
    QWidget a(&box), b(&box);
    // a fills the box but 10 points; b sits under a's top, 50 wide, left offset kept to change.
    QpLayoutConstraint::edges(&a, &box, QpEdgeInsets(10, 10, 10, 10));
    // b's top is a's top times 1 minus 50: 10 - 50 = -40.
    QpLayoutConstraint::make(&b, A::Top, &a, A::Top, 1, -50);
    // The returned constraint is kept so that its constant can be changed below.
    auto left = QpLayoutConstraint::make(&b, A::Left, &box, A::Left, 1, 100);
    QpLayoutConstraint::make(&b, A::Width, 50);
    // Height equals b's own width times 1 plus 0, so b comes out 50×50.
    QpLayoutConstraint::make(&b, A::Height, &b, A::Width, 1, 0);
    QpLayoutConstraint::layoutIfNeeded(&box);
    QCOMPARE(a.geometry(), QRect(10, 10, 280, 80));
    QCOMPARE(b.geometry(), QRect(100, -40, 50, 50));
    // Changing the constant takes effect at the next layoutIfNeeded, moving b to x = 125.
    left->setConstant(125);
    QpLayoutConstraint::layoutIfNeeded(&box);
    QCOMPARE(b.x(), 125);
    // A weak width gives way to the label's own width.
    QpLabel label(u"标题"_s, &box);
    // Width = 0 with a trailing 50; the label ends at its size hint's width instead of zero.
    QpLayoutConstraint::make(&label, A::Width, nullptr, A::NotAnAttribute, 1, 0, 50);
    QpLayoutConstraint::make(&label, A::Left, &box, A::Left, 1, 0);
    QpLayoutConstraint::make(&label, A::Top, &box, A::Top, 1, 0);
    QpLayoutConstraint::layoutIfNeeded(&box);
    QCOMPARE(label.width(), label.sizeHint().width());
    // b still carries exactly its own four constraints; those made for the label are not counted
    // on it.
    QCOMPARE(QpLayoutConstraint::constraintsOn(&b).size(), 4);
    // The box's height for a width follows its rules: a chain of two 30-point rows.
    QWidget column;
    QWidget r1(&column), r2(&column);
    QpLayoutConstraint::make(&r1, A::Top, &column, A::Top, 1, 0);
    QpLayoutConstraint::make(&r1, A::Height, 30);
    QpLayoutConstraint::make(&r2, A::Top, &r1, A::Bottom, 1, 4);
    QpLayoutConstraint::make(&r2, A::Height, 30);
    QpLayoutConstraint::make(&r2, A::Bottom, &column, A::Bottom, 1, 0);
    QCOMPARE(column.layout()->heightForWidth(200), 64);
}

void TestPlatformControls::labelsShowPlainText() {
    // Markup, including an image tag with a file address, must be shown as literal text and not
    // interpreted.
    QpLabel label(u"<b>粗体</b><img src='file:///etc/passwd'>"_s);
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QCOMPARE(label.text(), u"<b>粗体</b><img src='file:///etc/passwd'>"_s);
    QVERIFY(!label.openExternalLinks());
}

// A one-line label narrower than the markup of its styled text (a struck price) but wide enough for
// the text draws the text, as a plain Qt label does, not the markup cut with an ellipsis.
void TestPlatformControls::styledTextIsDrawnWhole() {
    const QString styled = u"<s>59.90</s>"_s;
    QpLabel label;
    QLabel reference;
    // The upcast gives the braced list a single element type, so both labels are set up by the
    // same code.
    for (QLabel* l : {static_cast<QLabel*>(&label), &reference}) {
        l->setTextFormat(Qt::RichText);
        l->setText(styled);
        // Each label is four points wider than the plain text, while the check below makes sure
        // the markup string is wider than the label.
        l->resize(QFontMetrics(l->font()).horizontalAdvance(u"59.90"_s) + 4, 20);
        QVERIFY(QFontMetrics(l->font()).horizontalAdvance(styled) > l->width());
    }
    // The two labels must render pixel for pixel alike.
    QCOMPARE(label.grab().toImage(), reference.grab().toImage());
}

void TestPlatformControls::viewTags() {
    QWidget root;
    QWidget child(&root);
    QWidget grandChild(&child);
    // viewWithTag searches below the root, so the grandchild is found two levels down.
    QpViewTag::setTag(&grandChild, 1101);
    QCOMPARE(QpViewTag::viewWithTag(&root, 1101), &grandChild);
    QCOMPARE(QpViewTag::viewWithTag(&root, 0), &root);   // untagged views carry 0
    QCOMPARE(QpViewTag::viewWithTag(&root, 7), nullptr);
}

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPlatformControls)
#include "tst_platform_controls.moc"
