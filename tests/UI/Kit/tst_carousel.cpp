/*
 * Qt Test cases for AdView, a banner carousel that scrolls through a list of image URLs. They
 * check the three-page layout, where the page dots go for each style, timed advancing, swipes, and
 * how the move timer follows parent changes. They also cover single-image mode, tap callbacks,
 * captions, download retries and screenshots. init gives each test a fresh QpTestEnvironment and
 * host widget, and cleanup tears them down. Tests move time forward with
 * QpTestEnvironment::advance and then inspect state, so timer and animation steps can be checked
 * at exact offsets.
 */
#include "AdView.h"
#include "QpAnimation.h"
#include "QpClock.h"
#include "QpFakeServer.h"
#include "QpImageLoader.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpPageControl.h"
#include "QpScrollView.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include <QBuffer>
#include <QPainter>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Carousel frame size shared by every test; page widths, offsets and dot or caption frames below
// are all derived from it.
constexpr int kW = 375;
constexpr int kH = 180;
// A released drag settles on the first 16-ms animation frame past 300 ms.
constexpr qint64 kSettleMs = 304;
// The carousel's frame, placed at the host's origin.
const QRect kFrame(0, 0, kW, kH);

// Builds a 750x360 PNG, twice the frame in each dimension, filled with the colour and showing the
// text in bold white, for the fake server to serve.
QByteArray banner(const QColor& color, const QString& text) {
    QImage img(QSize(750, 360), QImage::Format_ARGB32);
    img.fill(color);
    {
        QPainter p(&img);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(64);
        f.setBold(true);
        p.setFont(f);
        p.drawText(img.rect(), Qt::AlignCenter, text);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// Makes count URLs ending banner/0.png, banner/1.png and so on, so a URL's position in the list
// equals its number; urls(3) gives three URLs ending 0.png, 1.png and 2.png.
QStringList urls(int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << u"http://127.0.0.1:9/banner/%1.png"_s.arg(i);
    return out;
}

// What the three pages show, as URL indices (-1: a URL not in the list).
QList<int> shown(const AdView* view) {
    QList<int> out;
    // Order is left, centre, right; each view's URL is matched by its string form against the
    // view's own URL list.
    for (QpImageView* v : {view->leftImageView(), view->centerImageView(), view->rightImageView()})
        out << int(view->imageLinkURL().indexOf(v->imageURL().toString()));
    return out;
}
}  // namespace

// Each slot is one test; slots ending in _data feed rows to the test of the same name, which reads
// them with QFETCH.
class TestCarousel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void carouselBuild();
    void pageDots_data();
    void pageDots();
    void automaticAdvance_data();
    void automaticAdvance();
    void advanceAnimatesThenRecentres();
    void swipes_data();
    void swipes();
    void swipeRestartsTheWait();
    void removalStopsAndReaddingRestarts();
    void secondStartDoesNotStack();
    void cyclingSwitch();
    void singleImage_data();
    void singleImage();
    void tapReportsTheCentreImage();
    void failedPictureNotAskedAtEveryTurn();
    void captions_data();
    void captions();
    void screenshots();

private:
    // Recreated in init for every test, so clock and server state never carry over between tests.
    std::unique_ptr<QpTestEnvironment> m_env;
    // Parent of the views under test; 320 high so the second, 110-high view placed at y 200 in
    // screenshots still fits.
    std::unique_ptr<QWidget> m_host;
};

void TestCarousel::init() {
    m_env = std::make_unique<QpTestEnvironment>();
    m_host = std::make_unique<QWidget>();
    m_host->resize(kW, 320);
}

// The host goes first, so the views it owns are destroyed while the environment still exists;
// instant animation is turned off again before the next test.
void TestCarousel::cleanup() {
    m_host.reset();
    QpAnimation::setInstant(false);
    m_env.reset();
}

void TestCarousel::carouselBuild() {
    // Three URLs with style 2: the left page shows the last image and the right page the second,
    // so either neighbour is one page away.
    AdView* view = AdView::adScrollViewWithFrame(kFrame, urls(3), u"ic_default_mid_image"_s, 2, m_host.get());
    QCOMPARE(view->mode(), AdView::Mode::Carousel);
    QCOMPARE(view->adMoveTime(), 3.0);
    QVERIFY(view->isNeedCycleRoll());
    QpScrollView* scroll = view->adScrollView();
    QCOMPARE(scroll->geometry(), kFrame);
    // Content three pages wide, starting on the middle page: 375 px in, with one page on each side
    // to scroll to.
    QCOMPARE(scroll->contentSize(), QSizeF(3 * kW, kH));
    QCOMPARE(scroll->contentOffset(), QPointF(kW, 0));
    QVERIFY(scroll->isPagingEnabled());
    QVERIFY(!scroll->bounces());
    QCOMPARE(view->leftImageView()->geometry(), QRect(0, 0, kW, kH));
    QCOMPARE(view->centerImageView()->geometry(), QRect(kW, 0, kW, kH));
    QCOMPARE(view->rightImageView()->geometry(), QRect(2 * kW, 0, kW, kH));
    // Side pages fit the image while the centre page fills it.
    QCOMPARE(view->leftImageView()->contentMode(), QpImageView::ContentMode::AspectFit);
    QCOMPARE(view->centerImageView()->contentMode(), QpImageView::ContentMode::ScaleToFill);
    QCOMPARE(view->rightImageView()->contentMode(), QpImageView::ContentMode::AspectFit);
    // Left, centre and right: the last, the first and the second image.
    QCOMPARE(shown(view), (QList<int>{2, 0, 1}));
    QCOMPARE(view->leftImageIndex(), 2);
    QCOMPARE(view->rightImageIndex(), 1);
    // The placeholder shows until the download arrives.
    QCOMPARE(view->centerImageView()->image(), QpImages::named(u"ic_default_mid_image"_s));
    QVERIFY(view->moveTimer());
    // The 3.0 s move time becomes a 3000 ms timer interval.
    QCOMPARE(view->moveTimer()->interval(), 3000);
    QCOMPARE(view->pageControlShowStyle(), 0u);
}

// Dot frames are 20 px wide per page and 20 high: three pages give 60, four give 80. Centred x is
// kW / 2 minus half the width, so 187 - 30 = 157 for three pages.
void TestCarousel::pageDots_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<uint>("style");
    QTest::addColumn<QRect>("frame");   // empty: no dots
    QTest::newRow("style 0: none") << 3 << 0u << QRect();
    QTest::newRow("style 1: bottom left") << 3 << 1u << QRect(0, kH - 20, 60, 20);
    QTest::newRow("style 2: centred") << 3 << 2u << QRect(kW / 2 - 30, kH - 20, 60, 20);
    QTest::newRow("style 2, four pages") << 4 << 2u << QRect(kW / 2 - 40, kH - 20, 80, 20);
    QTest::newRow("style 3: right, 20 higher") << 3 << 3u << QRect(kW - 60, kH - 40, 60, 20);
    // Style 7 is expected to place the dots like style 3: right-aligned and 20 px higher.
    QTest::newRow("style 7: right too") << 2 << 7u << QRect(kW - 40, kH - 40, 40, 20);
    // With a single image there is no carousel and hence no dots, whatever the style.
    QTest::newRow("one image: still, no dots") << 1 << 2u << QRect();
}

void TestCarousel::pageDots() {
    QFETCH(int, count);
    QFETCH(uint, style);
    QFETCH(QRect, frame);
    AdView* view = AdView::adScrollViewWithFrame(kFrame, urls(count), u"ic_default_mid_image"_s, style, m_host.get());
    // An empty expected frame means the view must not create a page control at all.
    if (frame.isEmpty()) {
        QVERIFY(!view->pageControl());
        return;
    }
    QpPageControl* dots = view->pageControl();
    QVERIFY(dots);
    QCOMPARE(dots->geometry(), frame);
    QCOMPARE(dots->numberOfPages(), count);
    QCOMPARE(dots->currentPage(), 0);
    QCOMPARE(dots->pageIndicatorTintColor(), QColor(246, 246, 246));
    QCOMPARE(dots->currentPageIndicatorTintColor(), QColor(228, 57, 48));
    // The dots only display the page and are expected to be disabled.
    QVERIFY(!dots->isEnabled());
    // Setting the style again moves the same dots rather than adding more.
    view->setPageControlShowStyle(1);
    // findChildren searches all descendants, so a duplicate control anywhere under the view would
    // fail this check.
    QCOMPARE(view->findChildren<QpPageControl*>().size(), 1);
}

void TestCarousel::automaticAdvance_data() {
    QTest::addColumn<int>("count");
    // Each inner list gives the URL indices for left, centre and right after one more advance.
    QTest::addColumn<QList<QList<int>>>("steps");   // left, centre, right after each advance
    QTest::newRow("two images alternate") << 2 << QList<QList<int>>{{0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
    QTest::newRow("three images cycle") << 3 << QList<QList<int>>{{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 1, 2}};
}

void TestCarousel::automaticAdvance() {
    QFETCH(int, count);
    QFETCH(QList<QList<int>>, steps);
    AdView* view = AdView::adScrollViewWithFrame(kFrame, urls(count), u"ic_default_mid_image"_s, 2, m_host.get());
    // With two images both neighbours are the other image, so the initial layout is 1, 0, 1.
    if (count == 2) QCOMPARE(shown(view), (QList<int>{1, 0, 1}));   // both sides show the second image
    for (const QList<int>& expected : steps) {
        // One full timer interval, then the page-change delay, so each check comes after the view
        // has recentred.
        QpTestEnvironment::advance(3000);
        QpTestEnvironment::advance(AdView::kPageChangeDelayMs);
        QCOMPARE(shown(view), expected);
        QCOMPARE(view->centerImageIndex(), expected.at(1));
        QCOMPARE(view->pageControl()->currentPage(), expected.at(1));
        // After every advance the scroll is back on the middle page, so the next move always has a
        // page on each side.
        QCOMPARE(view->adScrollView()->contentOffset(), QPointF(kW, 0));
    }
}

void TestCarousel::advanceAnimatesThenRecentres() {
    // This overload takes no placeholder name.
    AdView* view = AdView::adScrollViewWithFrame(kFrame, urls(3), 2, m_host.get());
    QpTestEnvironment::advance(2999);
    QCOMPARE(view->adScrollView()->contentOffset(), QPointF(kW, 0));
    QpTestEnvironment::advance(1);
    // 150 ms after the timer fires, the scroll is part-way towards the right page while the centre
    // index has not yet changed.
    QpTestEnvironment::advance(150);
    const qreal midway = view->adScrollView()->contentOffset().x();
    QVERIFY2(midway > kW && midway < 2 * kW, qPrintable(QString::number(midway)));
    QCOMPARE(view->centerImageIndex(), 0);
    // At 350 ms the offset has reached the right page (750), but the index still waits for the
    // recentring step.
    QpTestEnvironment::advance(200);   // the scroll has arrived on the right page
    QCOMPARE(view->adScrollView()->contentOffset(), QPointF(2 * kW, 0));
    QCOMPARE(view->centerImageIndex(), 0);
    QpTestEnvironment::advance(50);    // 0.4 s after the start: next image in the centre, no jump
    QCOMPARE(view->adScrollView()->contentOffset(), QPointF(kW, 0));
    QCOMPARE(view->centerImageIndex(), 1);
    QCOMPARE(view->centerImageView()->imageURL().toString(), urls(3).at(1));
}

// drag is finger movement: a positive value shows the left page, a negative one the right page.
void TestCarousel::swipes_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<qreal>("drag");   // finger movement; positive moves to the left page
    QTest::addColumn<int>("centre");
    // Going left from the first image wraps round to the last, index 2 of 3.
    QTest::newRow("to the left page at the first image: the last") << 3 << 0.6 * kW << 2;
    QTest::newRow("to the right page") << 3 << -0.6 * kW << 1;
    // A drag of a tenth of a page settles back on the centre page, and the centre index stays 0.
    QTest::newRow("part-way, settles back: nothing changes") << 3 << 0.1 * kW << 0;
    QTest::newRow("two images, to the left") << 2 << 0.5 * kW << 1;
}

void TestCarousel::swipes() {
    QFETCH(int, count);
    QFETCH(qreal, drag);
    QFETCH(int, centre);
    AdView* view = AdView::adScrollViewWithFrame(kFrame, urls(count), 2, m_host.get());
    view->adScrollView()->simulateDrag(QPointF(drag, 0));
    // 400 ms covers the 304 ms settle and is far below the 3000 ms interval, so no timed advance
    // takes part.
    QpTestEnvironment::advance(400);
    QCOMPARE(view->centerImageIndex(), centre);
    QCOMPARE(view->pageControl()->currentPage(), centre);
    QCOMPARE(view->adScrollView()->contentOffset(), QPointF(kW, 0));
    QCOMPARE(shown(view).at(1), centre);
}

void TestCarousel::swipeRestartsTheWait() {
    // The swipe lands at 2000 ms, part-way through the first interval.
    AdView* view = AdView::adScrollViewWithFrame(kFrame, urls(3), 2, m_host.get());
    QpTestEnvironment::advance(2000);
    view->adScrollView()->simulateDrag(QPointF(-0.6 * kW, 0));
    // The drag leaves the move timer in place rather than removing it.
    QVERIFY(view->moveTimer());
    QpTestEnvironment::advance(kSettleMs);   // settled on the next image
    QCOMPARE(view->centerImageIndex(), 1);
    // The next advance comes a whole interval after the swipe settled, not at the old time.
    QpTestEnvironment::advance(2999);
    QCOMPARE(view->adScrollView()->contentOffset(), QPointF(kW, 0));
    QpTestEnvironment::advance(1 + AdView::kPageChangeDelayMs);
    QCOMPARE(view->centerImageIndex(), 2);
}

// Detaching the view removes its timer, and attaching it again starts a fresh one.
void TestCarousel::removalStopsAndReaddingRestarts() {
    AdView* view = AdView::adScrollViewWithFrame(kFrame, urls(3), 2, m_host.get());
    QpTestEnvironment::advance(1000);
    view->setParent(nullptr);
    QVERIFY(!view->moveTimer());
    // Ten seconds with no parent would cover three intervals, yet the centre stays on image 0.
    QpTestEnvironment::advance(10000);
    QCOMPARE(view->centerImageIndex(), 0);
    view->setParent(m_host.get());
    QVERIFY(view->moveTimer());
    // The restarted wait is a full interval counted from the reattachment, not from when the view
    // was built.
    QpTestEnvironment::advance(2999);
    QCOMPARE(view->adScrollView()->contentOffset(), QPointF(kW, 0));
    QpTestEnvironment::advance(1 + AdView::kPageChangeDelayMs);
    QCOMPARE(view->centerImageIndex(), 1);
    // Gone with its parent: nothing fires into it afterwards.
    m_host.reset();
    // The host owns the view, so resetting it deletes the view; the further ten seconds must run
    // without anything reaching the deleted view.
    QpTestEnvironment::advance(10000);
}

void TestCarousel::secondStartDoesNotStack() {
    QWidget other;
    // Four images, so one, two or three stacked advances would leave three different centre
    // indices: 1, 2 or 3.
    AdView* view = AdView::adScrollViewWithFrame(kFrame, urls(4), 2, m_host.get());
    QpTestEnvironment::advance(1000);
    view->setParent(&other);   // straight from one parent to another
    view->setUpTime();
    view->setUpTime();
    // Two explicit starts after a direct change of parent must still leave one pending timer, not
    // none.
    QCOMPARE(QpClock::pendingTimers() > 0, true);
    QpTestEnvironment::advance(3000 + AdView::kPageChangeDelayMs);
    QCOMPARE(view->centerImageIndex(), 1);   // one advance, not three
    // Hands the view back to the host, so it is not deleted with the local widget when this
    // function returns.
    view->setParent(m_host.get());
}

void TestCarousel::cyclingSwitch() {
    AdView* view = AdView::adScrollViewWithFrame(kFrame, urls(3), 2, m_host.get());
    // Turning cycling off removes the timer at once.
    view->setIsNeedCycleRoll(false);
    QVERIFY(!view->moveTimer());
    QpTestEnvironment::advance(10000);
    QCOMPARE(view->centerImageIndex(), 0);
    // The stored flag alone does not start a timer; setUpTime must be called to start one.
    view->setIsNeedCycleRoll(true);   // only stored: the next start runs the timer
    QVERIFY(!view->moveTimer());
    view->setUpTime();
    QpTestEnvironment::advance(3000 + AdView::kPageChangeDelayMs);
    QCOMPARE(view->centerImageIndex(), 1);
}

void TestCarousel::singleImage_data() {
    QTest::addColumn<QStringList>("list");
    // reported is how many callbacks a tap on the centre image should produce.
    QTest::addColumn<int>("reported");   // callbacks after a tap
    QTest::newRow("one URL") << urls(1) << 1;
    // An empty list still builds a single view showing the placeholder, but a tap reports nothing.
    QTest::newRow("empty list: the placeholder only") << QStringList() << 0;
}

void TestCarousel::singleImage() {
    QFETCH(QStringList, list);
    QFETCH(int, reported);
    AdView* view = AdView::adScrollViewWithFrame(kFrame, list, u"ic_default_mid_image"_s, 2, m_host.get());
    m_host->show();
    QCOMPARE(view->mode(), AdView::Mode::Single);
    QVERIFY(!view->pageControl());
    QVERIFY(!view->leftImageView());
    QVERIFY(!view->rightImageView());
    QVERIFY(!view->moveTimer());
    // Content exactly one frame big with zero offset: there is nothing to scroll to.
    QCOMPARE(view->adScrollView()->contentSize(), QSizeF(kW, kH));
    QCOMPARE(view->adScrollView()->contentOffset(), QPointF(0, 0));
    QCOMPARE(view->centerImageView()->geometry(), QRect(0, 0, kW, kH));
    // In single mode the centre image is fitted, unlike the carousel's centre page, which fills.
    QCOMPARE(view->centerImageView()->contentMode(), QpImageView::ContentMode::AspectFit);
    QCOMPARE(view->centerImageView()->image(), QpImages::named(u"ic_default_mid_image"_s));
    // The list sits behind a shared_ptr, so the copy captured by the lambda and the test's copy
    // are the same list.
    auto calls = std::make_shared<QList<QPair<int, QString>>>();
    view->setCallBack([calls](int index, const QString& url) { calls->append({index, url}); });
    // No swiping, no advancing.
    view->adScrollView()->simulateDrag(QPointF(-200, 0));
    QpTestEnvironment::advance(10000);
    QCOMPARE(view->adScrollView()->contentOffset(), QPointF(0, 0));
    QTest::mouseClick(view->centerImageView(), Qt::LeftButton, {}, QPoint(100, 90));
    QpTestEnvironment::advance(0);
    QCOMPARE(calls->size(), reported);
    // The single image is reported as index 0 with its own URL.
    if (reported) QCOMPARE(calls->at(0), qMakePair(0, list.at(0)));
}

void TestCarousel::tapReportsTheCentreImage() {
    AdView* view = AdView::adScrollViewWithFrame(kFrame, urls(3), 2, m_host.get());
    m_host->show();
    auto calls = std::make_shared<QList<QPair<int, QString>>>();
    view->setCallBack([calls](int index, const QString& url) { calls->append({index, url}); });
    // One advance moves the centre to image 1 before the tap.
    QpTestEnvironment::advance(3000 + AdView::kPageChangeDelayMs);
    QTest::mouseClick(view->centerImageView(), Qt::LeftButton, {}, QPoint(100, 90));
    QpTestEnvironment::advance(0);
    QCOMPARE(calls->size(), 1);
    // The callback gets the centre index and that image's URL, (1, second URL).
    QCOMPARE(calls->at(0), qMakePair(1, urls(3).at(1)));
    // The end of a drag is no tap.
    QTest::mousePress(view->centerImageView(), Qt::LeftButton, {}, QPoint(100, 90));
    QTest::mouseMove(view->centerImageView(), QPoint(140, 90));
    QTest::mouseRelease(view->centerImageView(), Qt::LeftButton, {}, QPoint(140, 90));
    QpTestEnvironment::advance(400);
    QCOMPARE(calls->size(), 1);
}

void TestCarousel::captions_data() {
    // texts lists the caption at the start, then after each advance.
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<uint>("style");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QStringList>("texts");   // at the start, then after each advance
    // Three images but two titles: image 2 reuses the last title, and the wrap back to image 0
    // shows the first title again.
    QTest::newRow("fewer titles than images keep the last") << QStringList{u"第一"_s, u"第二"_s} << 2u
                                                           << int(Qt::AlignHCenter)
                                                           << QStringList{u"第一"_s, u"第二"_s, u"第二"_s, u"第一"_s};
    QTest::newRow("left") << QStringList{u"a"_s, u"b"_s, u"c"_s} << 1u << int(Qt::AlignLeft)
                          << QStringList{u"a"_s, u"b"_s, u"c"_s, u"a"_s};
    QTest::newRow("right") << QStringList{u"a"_s, u"b"_s, u"c"_s} << 5u << int(Qt::AlignRight)
                           << QStringList{u"a"_s, u"b"_s, u"c"_s, u"a"_s};
    QTest::newRow("empty titles: an empty caption") << QStringList() << 2u << int(Qt::AlignHCenter)
                                                    << QStringList{QString(), QString()};
    // Style 0 keeps the titles but creates no label, so no alignment or texts are needed.
    QTest::newRow("style 0 only stores") << QStringList{u"a"_s} << 0u << 0 << QStringList();
}

void TestCarousel::captions() {
    QFETCH(QStringList, titles);
    QFETCH(uint, style);
    QFETCH(int, alignment);
    QFETCH(QStringList, texts);
    AdView* view = AdView::adScrollViewWithFrame(kFrame, urls(3), 2, m_host.get());
    view->setAdTitleArray(titles, style);
    QCOMPARE(view->adTitleArray(), titles);
    if (style == 0) {
        QVERIFY(!view->centerAdLabel());
        return;
    }
    QpLabel* label = view->centerAdLabel();
    QVERIFY(label);
    // The label spans the 30 px bar at the bottom but stops 20 px short of the right edge.
    QCOMPARE(label->geometry(), QRect(0, kH - 30, kW - 20, 30));
    QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
    QCOMPARE(label->textColor(), QColor(200, 200, 200));
    QVERIFY(label->font().bold());
    // The page dots stay in front of the caption bar.
    QWidget* bar = nullptr;
    // The bar is the direct child with the bar's full-width geometry whose exact class is QWidget;
    // the label and the page control do not match.
    for (QWidget* w : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->geometry() == QRect(0, kH - 30, kW, 30) && w->metaObject() == &QWidget::staticMetaObject) bar = w;
    QVERIFY(bar);
    const QObjectList kids = view->children();
    // Sibling widgets later in children() are stacked above earlier ones, so a higher index means
    // the dots draw over the bar.
    QVERIFY(kids.indexOf(view->pageControl()) > kids.indexOf(bar));
    for (int i = 0; i < texts.size(); ++i) {
        // The first text is checked before any time passes; each later text follows one full
        // advance.
        if (i > 0) QpTestEnvironment::advance(3000 + AdView::kPageChangeDelayMs);
        QCOMPARE(label->text(), texts.at(i));
    }
    // A second call reuses the bar and label.
    view->setAdTitleArray(titles, style);
    // A second call with the same titles must leave one QpLabel, showing the bar and label are
    // reused.
    QCOMPARE(view->findChildren<QpLabel*>().size(), 1);
}

// The carousel shows its pictures again at every turn: one that failed keeps its placeholder and is
// not asked for again, as the pictures that came are not.
void TestCarousel::failedPictureNotAskedAtEveryTurn() {
    QpFakeServer server;
    // Only images 0 and 2 are scripted; image 1 has no script.
    server.script(u"banner/0.png"_s, {200, banner(Qt::darkGreen, u"0"_s), "image/png"});
    server.script(u"banner/2.png"_s, {200, banner(Qt::darkBlue, u"2"_s), "image/png"});
    QStringList list;
    for (int i = 0; i < 3; ++i) list << server.baseUrl().toString() + u"banner/%1.png"_s.arg(i);   // 1: not found
    AdView* view = AdView::adScrollViewWithFrame(kFrame, list, u"ic_default_mid_image"_s, 2, m_host.get());
    for (int turn = 0; turn < 6; ++turn) {
        // Every started download must finish before each advance, so each turn sees the real
        // outcome of earlier requests.
        QTRY_COMPARE(QpImageLoader::shared()->pendingDownloads(), 0);
        QpTestEnvironment::advance(3000 + AdView::kPageChangeDelayMs);
    }
    // Six advances over three images is two full rounds, which brings the centre back to image 0.
    QCOMPARE(view->centerImageIndex(), 0);   // two rounds
    // Image 1 now sits on the right page and still shows the placeholder.
    QCOMPARE(view->rightImageView()->image(), QpImages::named(u"ic_default_mid_image"_s));
    // Each of the three paths is requested exactly once, whether it succeeded or failed, despite
    // two rounds of redisplay.
    for (int i = 0; i < 3; ++i) QCOMPARE(server.requests(u"banner/%1.png"_s.arg(i)).size(), 1);
}

void TestCarousel::screenshots() {
    QpFakeServer server;
    // Three banner colours paired with the text drawn on each banner.
    const QList<QPair<QColor, QString>> pictures{{QColor(198, 40, 40), u"智利车厘子"_s},
                                                 {QColor(109, 76, 65), u"挂耳咖啡"_s},
                                                 {QColor(23, 163, 152), u"五常大米"_s}};
    QStringList list;
    for (int i = 0; i < pictures.size(); ++i) {
        const QString path = u"banner/shot%1.png"_s.arg(i);
        server.script(path, {200, banner(pictures.at(i).first, pictures.at(i).second), "image/png"});
        list << server.baseUrl().toString() + path;
    }
    QPalette p = m_host->palette();
    p.setColor(QPalette::Window, QColor(245, 245, 245));
    m_host->setPalette(p);
    // A light grey host background makes the carousel's bounds visible in the screenshots.
    m_host->setAutoFillBackground(true);
    AdView* view = AdView::adScrollViewWithFrame(kFrame, list, u"ic_default_mid_image"_s, 2, m_host.get());
    view->setAdTitleArray({u"进口水果 限时特惠"_s, u"精选咖啡"_s, u"新米上市"_s}, 1);
    // An empty list at y 200 gives a still, placeholder-only view beneath the carousel.
    AdView* still = AdView::adScrollViewWithFrame(QRect(0, 200, kW, 110), {}, u"ic_default_mid_image"_s, 2, m_host.get());
    Q_UNUSED(still);
    m_host->show();
    // Waits until the centre and right images are no longer loading before the first screenshot is
    // taken.
    QTRY_VERIFY(!view->centerImageView()->isLoadingImage() && !view->rightImageView()->isLoadingImage());
    QpTestUi::screenshot(m_host.get(), u"carousel_first"_s);
    QpTestEnvironment::advance(3000 + AdView::kPageChangeDelayMs);
    QTRY_VERIFY(!view->centerImageView()->isLoadingImage());
    // One advance puts image 1 in the centre, so the caption shows the second title.
    QCOMPARE(view->centerAdLabel()->text(), u"精选咖啡"_s);
    QpTestUi::screenshot(m_host.get(), u"carousel_second"_s);
    // The timer fires every 3 s from the start (now 6.4 s in): halfway through the next move.
    QpTestEnvironment::advance(2600 + 120);
    QpTestUi::screenshot(m_host.get(), u"carousel_moving"_s);
}

// QTEST_MAIN supplies main() for the test class; the .moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestCarousel)
#include "tst_carousel.moc"
