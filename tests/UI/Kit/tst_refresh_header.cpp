/*
 * Drives a pull-to-refresh header attached to a scroll view with synthetic mouse presses and
 * moves. It checks the header's layout, its drawn sun image, the rotation and scale of its
 * animated views at each pull fraction, and the moves between the Idle, Pulling and Refreshing
 * states. init builds a fresh host widget, a scroll view with eight rows and a header for every
 * test, and cleanup destroys the host before the environment. pullTo keeps the press held between
 * calls, so a test can pull further or back within one gesture and then call release once. Time
 * only moves through QpTestEnvironment::advance.
 */
#include "DIYAnimationHeader.h"
#include "QpLabel.h"
#include "QpScreen.h"
#include "QpScrollView.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpTransformView.h"
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The finger moves twice as far as the content past the top edge.
constexpr int kFingerPerPoint = 2;

double turn(const QpTransformView* view) { return QpTransformView::rotationOf(view->transform()); }
// The length of the transform's first row is the scale factor whatever the angle: with rotation θ
// and scale s, m11 = s·cosθ and m12 = s·sinθ, so hypot gives s.
double scaleOf(const QpTransformView* view) { return std::hypot(view->transform().m11(), view->transform().m12()); }
}  // namespace

class TestRefreshHeader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void preparedGeometry();
    void sunImage();
    void pullFraction_data();
    void pullFraction();
    void pullingByHand();
    void armedSpinsAndSameStateDoesNotRestart();
    void backToIdleResets();
    void refreshingKeepsThePose();
    void screenshots();

private:
    // Presses, pulls the content down by `points` and keeps holding.
    void pullTo(int points);
    void release();
    // Fresh per test; its lifetime brackets the host's, see cleanup.
    std::unique_ptr<QpTestEnvironment> m_env;
    std::unique_ptr<QWidget> m_host;
    QpScrollView* m_scroll = nullptr;
    DIYAnimationHeader* m_header = nullptr;
    // Counts calls of the refreshing block; tests expect 0 after a short pull and 1 after a full
    // one.
    int m_refreshes = 0;
    // Current y of the held pointer, kept between pullTo calls so a later call moves on from where
    // the last one stopped.
    int m_fingerY = 0;
};

void TestRefreshHeader::init() {
    m_env = std::make_unique<QpTestEnvironment>();
    m_host = std::make_unique<QWidget>();
    m_host->resize(375, 420);
    auto* layout = new QVBoxLayout(m_host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QpScrollView(m_host.get());
    m_scroll->setBackgroundColor(QColor(245, 245, 245));
    layout->addWidget(m_scroll);
    for (int i = 0; i < 8; ++i) {
        auto* row = new QpLabel(u"  第 %1 条消息"_s.arg(i + 1), m_scroll->contentView());
        row->setAutoFillBackground(true);
        QPalette p = row->palette();
        p.setColor(QPalette::Window, Qt::white);
        row->setPalette(p);
        row->setFontSize(15);
        row->setGeometry(0, i * 51, 375, 50);
    }
    // Eight rows of 50 points with a 1-point gap make 408 points of content, just under the
    // 420-point host.
    m_scroll->setContentSize(QSizeF(375, 8 * 51));
    m_refreshes = 0;
    m_header = QpRefreshHeader::headerWithRefreshingBlock<DIYAnimationHeader>([this]() { ++m_refreshes; });
    m_header->attachTo(m_scroll);
    m_host->show();
}

void TestRefreshHeader::cleanup() {
    // The host and its widgets go first, while the environment still exists.
    m_host.reset();
    m_env.reset();
}

void TestRefreshHeader::pullTo(int points) {
    // Presses only when no drag is under way; otherwise the moves continue the current gesture,
    // which lets backToIdleResets pull from 80 back to 70 without lifting.
    if (!m_scroll->isTracking()) {
        m_fingerY = 100;
        QTest::mousePress(m_scroll, Qt::LeftButton, {}, QPoint(150, m_fingerY));
    }
    // Points are measured from the press at y 100: pullTo(35) aims at 170, a 70-pixel finger
    // travel for a -35 content offset.
    const int target = 100 + points * kFingerPerPoint;
    while (m_fingerY != target) {
        // Moves in steps of at most 10 pixels either way, the last step shorter: 70 pixels down is
        // seven moves, and going from 80 points (260) back to 70 (240) is two moves of -10.
        m_fingerY += qBound(-10, target - m_fingerY, 10);
        QTest::mouseMove(m_scroll, QPoint(150, m_fingerY));
    }
}

void TestRefreshHeader::release() { QTest::mouseRelease(m_scroll, Qt::LeftButton, {}, QPoint(150, m_fingerY)); }

void TestRefreshHeader::preparedGeometry() {
    // The 70-point header sits just above the content, at y -70.
    QCOMPARE(m_header->headerHeight(), 70);
    QCOMPARE(m_header->geometry(), QRect(0, -70, 375, 70));
    QCOMPARE(m_header->animationSun()->geometry(), QRect(5, 5, 50, 50));
    QCOMPARE(m_header->animationX()->geometry(), QRect(100, -50, 50, 50));   // hidden above the top
    QCOMPARE(m_header->animationX()->backgroundColor(), QColor(Qt::blue));
    QCOMPARE(m_header->animationXTop()->constant(), -50.0);
    QCOMPARE(m_header->animationXLeft()->constant(), 100.0);
    QCOMPARE(m_header->state(), QpRefreshState::Idle);
}

void TestRefreshHeader::sunImage() {
    const QImage sun = m_header->imageSun();
    // The image is 50 by 50 logical points at the screen's pixel ratio; at() turns a logical point
    // into a device pixel by scaling and rounding.
    QCOMPARE(sun.deviceIndependentSize(), QSizeF(50, 50));
    QCOMPARE(sun.devicePixelRatio(), QpScreen::scale());
    const qreal s = QpScreen::scale();
    auto at = [&](qreal x, qreal y) { return sun.pixelColor(qRound(x * s), qRound(y * s)); };
    QCOMPARE(at(25, 25).red(), 255);                 // on the diameter
    QVERIFY(at(25, 25).alpha() > 200);
    QVERIFY(at(25, 1).red() > 200);                  // on the circle
    QCOMPARE(at(3, 3).alpha(), 0);                   // outside the circle
    QCOMPARE(at(25, 12).alpha(), 0);                 // inside, off the line
    QCOMPARE(m_header->animationSun()->image(), sun);
}

void TestRefreshHeader::pullFraction_data() {
    QTest::addColumn<qreal>("p");
    QTest::addColumn<qreal>("angle");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    // The expected values follow top = p·50 − 50, left = p·50 + 100 and a sun angle of p·2π.
    QTest::newRow("hidden") << 0.0 << 0.0 << -50 << 100;
    // A quarter gives -37.5 and 112.5, which the data expects as -38 and 113.
    QTest::newRow("a quarter") << 0.25 << M_PI / 2 << -38 << 113;
    QTest::newRow("half: the sun turned by pi") << 0.5 << M_PI << -25 << 125;
    // A full pull turns the sun by 2π, which the comparison modulo a full turn treats as 0.
    QTest::newRow("fully out") << 1.0 << 0.0 << 0 << 150;
}

void TestRefreshHeader::pullFraction() {
    QFETCH(qreal, p);
    QFETCH(qreal, angle);
    QFETCH(int, top);
    QFETCH(int, left);
    m_header->setPullingPercent(p);
    QCOMPARE(m_header->pullingPercent(), p);
    // std::remainder maps the difference into [-π, π], so angles that differ by whole turns pass.
    QVERIFY2(std::abs(std::remainder(turn(m_header->animationSun()) - angle, 2 * M_PI)) < 1e-9,
             qPrintable(QString::number(turn(m_header->animationSun()))));
    QCOMPARE(m_header->animationXTop()->constant(), p * 50 - 50);
    QCOMPARE(m_header->animationXLeft()->constant(), p * 50 + 100);
    // The square's scale equals the fraction, so at 0 it has no size.
    QCOMPARE(scaleOf(m_header->animationX()), p);
    // Fractional constants round to whole pixels.
    const QRect square = m_header->animationX()->geometry();
    QCOMPARE(square.topLeft(), QPoint(left, top));
    QCOMPARE(square.width(), 50);
    // Only the height may be off by one, from rounding the fractional top.
    QVERIFY(qAbs(square.height() - 50) <= 1);
}

void TestRefreshHeader::pullingByHand() {
    pullTo(35);
    QCOMPARE(m_scroll->contentOffset().y(), -35.0);
    // 35 of the header's 70 points is half.
    QCOMPARE(m_header->pullingPercent(), 0.5);
    QCOMPARE(m_header->state(), QpRefreshState::Idle);
    // Comparing the absolute value accepts a turn reported as either π or -π.
    QVERIFY(std::abs(std::abs(turn(m_header->animationSun())) - M_PI) < 1e-9);
    QCOMPARE(m_header->animationX()->geometry(), QRect(125, -25, 50, 50));
    QCOMPARE(scaleOf(m_header->animationX()), 0.5);
    // Released at 35 points, below the 70-point header height, so no refresh starts.
    release();
    QpTestEnvironment::advance(400);
    QCOMPARE(m_refreshes, 0);
}

void TestRefreshHeader::armedSpinsAndSameStateDoesNotRestart() {
    // 80 points is past the 70-point header, which arms it.
    pullTo(80);
    QCOMPARE(m_header->state(), QpRefreshState::Pulling);
    QpTransformView* sun = m_header->animationSun();
    const auto spin = sun->animationForKey(u"rotationAnimation"_s);
    QVERIFY(spin);
    QCOMPARE(spin->keyPath, u"transform.rotation.z"_s);
    QCOMPARE(spin->toValue, 2 * M_PI);
    QCOMPARE(spin->durationMs, 900);
    QVERIFY(!spin->autoreverses);
    QVERIFY(std::isinf(spin->repeatCount));
    QCOMPARE(spin->timing, QpBasicAnimation::Timing::Linear);
    const double start = sun->presentationRotation();
    // One turn per 0.9 s, without end.
    auto turned = [&]() { return std::fmod(sun->presentationRotation() - start + 4 * M_PI, 2 * M_PI); };
    // 225 ms is a quarter of the 900 ms period, about π/2.
    QpTestEnvironment::advance(225);
    const double quarter = turned();
    // Five whole periods later the angle is back at the same value, which only holds for a linear
    // spin that keeps repeating.
    QpTestEnvironment::advance(900 * 5);
    QVERIFY2(std::abs(turned() - quarter) < 0.05, qPrintable(QString::number(turned())));
    m_header->setState(QpRefreshState::Pulling);   // the same state again: the spin goes on
    QVERIFY2(std::abs(turned() - quarter) < 0.05, qPrintable(QString::number(turned())));
    // Setting the same state again adds no second animation.
    QCOMPARE(sun->animationKeys(), QStringList{u"rotationAnimation"_s});
    release();
}

void TestRefreshHeader::backToIdleResets() {
    pullTo(80);
    QCOMPARE(m_header->state(), QpRefreshState::Pulling);
    pullTo(70);   // back to the threshold while still holding: no longer armed
    QCOMPARE(m_header->state(), QpRefreshState::Idle);
    QVERIFY(m_header->animationSun()->animationKeys().isEmpty());
    // Idle puts the square back in its prepared pose at full scale, not in the pose for the
    // current fraction.
    QCOMPARE(m_header->animationXTop()->constant(), -50.0);
    QCOMPARE(m_header->animationXLeft()->constant(), 100.0);
    QCOMPARE(scaleOf(m_header->animationX()), 1.0);
    QCOMPARE(m_header->animationX()->geometry(), QRect(100, -50, 50, 50));
    pullTo(35);   // pulled again: the square follows once more
    QCOMPARE(m_header->animationX()->geometry(), QRect(125, -25, 50, 50));
    release();
    QpTestEnvironment::advance(400);
    QCOMPARE(m_refreshes, 0);
}

void TestRefreshHeader::refreshingKeepsThePose() {
    pullTo(80);
    // Released past the threshold, the header is refreshing at once.
    release();
    QCOMPARE(m_header->state(), QpRefreshState::Refreshing);
    // The refreshing block has run once within 400 ms.
    QpTestEnvironment::advance(400);
    QCOMPARE(m_refreshes, 1);
    const QRect pose = m_header->animationX()->geometry();
    const QTransform sunTurn = m_header->animationSun()->transform();
    m_header->setPullingPercent(0.3);   // changes nothing while refreshing
    QCOMPARE(m_header->animationX()->geometry(), pose);
    QCOMPARE(m_header->animationSun()->transform(), sunTurn);
    QCOMPARE(m_header->animationSun()->animationKeys(), QStringList{u"rotationAnimation"_s});
    // Ending the refresh removes the spin and scrolls the content back to offset 0 within 400 ms.
    m_header->endRefreshing();
    QpTestEnvironment::advance(400);
    QCOMPARE(m_header->state(), QpRefreshState::Idle);
    QVERIFY(m_header->animationSun()->animationKeys().isEmpty());
    QCOMPARE(m_scroll->contentOffset().y(), 0.0);
}

void TestRefreshHeader::screenshots() {
    pullTo(35);
    QpTestUi::screenshot(m_host.get(), u"refresh_header_half"_s);
    pullTo(80);
    // Lets the spin run for 300 ms before the armed capture.
    QpTestEnvironment::advance(300);
    QpTestUi::screenshot(m_host.get(), u"refresh_header_armed"_s);
    release();
    QpTestEnvironment::advance(400);
    QpTestUi::screenshot(m_host.get(), u"refresh_header_refreshing"_s);
}

QTEST_MAIN(TestRefreshHeader)
#include "tst_refresh_header.moc"
