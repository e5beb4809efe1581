// Every order detail, opened on the sandbox's demo orders, reaches its last row by a finger's drag and by
// the wheel: the page is the platform's scroll view, whatever lies under the finger.
#include "QpAnimation.h"
#include "QpModelMapper.h"
#include "QpModelUser.h"
#include "QpNavigationController.h"
#include "QpOrderDetailBaseViewController.h"
#include "QpOrderDetailTesting.h"
#include "QpPage.h"
#include "QpSession.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QWheelEvent>
#include <QtTest>
#include <memory>
#include "QpShownCheck.h"

using namespace Qt::StringLiterals;

// Opens five order detail screens on demo orders from a sandbox server and checks that each page
// scrolls to its maximum offset in two ways: first by mouse drags sent to whatever widget lies
// under the pointer, then by wheel events sent to the page. The sandbox starts once for the whole
// run. Each data row builds a fresh QpTestApp, signs in with the sandbox's user, opens the detail
// through open() and destroys the app at the end. settle() is the shared wait after each clock
// advance and each drag.
class TestOrderDetailScroll : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void reachesTheEnd_data();
    void reachesTheEnd();

private:
    QpPage* open(const QString& screen, qint64 orderId, int type);
    void settle();
    // Recreated for each data row and reset at the end of reachesTheEnd, so no screen state
    // carries over from one order to the next.
    std::unique_ptr<QpTestApp> m_app;
    QpTestSandbox m_sandbox;
};

void TestOrderDetailScroll::initTestCase() {
    QString why;
    // start fills in the reason on failure, and QVERIFY2 prints it.
    QVERIFY2(m_sandbox.start({u"--quiet"_s}, &why), qPrintable(why));
}

void TestOrderDetailScroll::cleanupTestCase() { m_sandbox.stop(); }

// Runs four rounds, each advancing the app's clock by one default animation duration, waiting for
// idle and draining events, so work queued in one round gets to run in the next.
void TestOrderDetailScroll::settle() {
    for (int i = 0; i < 4; ++i) {
        m_app->advance(QpAnimation::kDefaultDurationMs);
        QVERIFY(m_app->waitForIdle());
        QCoreApplication::processEvents();
    }
}

QpPage* TestOrderDetailScroll::open(const QString& screen, qint64 orderId, int type) {
    // The detail is pushed onto the stack that holds the order list controller.
    QpNavigationController* nav = QpOrderDetailTesting::stackOf(*m_app, {u"QpOrderListViewController"_s});
    QpViewController* detail = QpOrderDetailTesting::pushDetail(nav, screen, orderId, type);
    if (!detail) return nullptr;
    // Advances past the detail's load delay, then settles so the loaded rows are laid out before
    // the page is looked up.
    m_app->advance(QpOrderDetailBaseViewController::kLoadDelayMs);
    settle();
    // Returns the first QpPage below the detail controller; a null result, or a failed push, fails
    // the QVERIFY in reachesTheEnd.
    return detail->findChild<QpPage*>();
}

void TestOrderDetailScroll::reachesTheEnd_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<qint64>("orderId");
    QTest::addColumn<int>("type");
    QTest::newRow("standard, five products") << u"QpStandProductViewController"_s << qint64(240603000111) << 1;
    QTest::newRow("store payment") << u"QpOfflineProductViewController"_s << qint64(240515000104) << 2;
    QTest::newRow("deposit order") << u"QpNoStandardorderDeatilViewController"_s << qint64(240510000105) << 4;
    QTest::newRow("merchant voucher") << u"QpMerchantVoucherDetailViewController"_s << qint64(240505000106) << 5;
    QTest::newRow("recharge") << u"QpRechargeOrderDetailViewController"_s << qint64(240501000107) << 6;
}

void TestOrderDetailScroll::reachesTheEnd() {
    QFETCH(QString, screen);
    QFETCH(qint64, orderId);
    QFETCH(int, type);
    m_app = std::make_unique<QpTestApp>();
    m_app->env().window()->resize(QpWindow::kDefaultWidth, QpWindow::kDefaultHeight);
    QJsonObject signin;
    QVERIFY(!m_sandbox.connectApplication(&signin).isEmpty());
    m_app->session().setMineUser(QpModelMapper::fromJson<QpModelUser>(signin[u"user"_s]));
    QpPage* page = open(screen, orderId, type);
    QVERIFY(page);
    QVERIFY(page->isVisible());
    // The target offset is read once, before any scrolling, and both loops below stop as soon as
    // contentOffset equals it.
    const QPointF end = page->maximumContentOffset();

    // A finger pressing in the middle of the page (on whatever row lies there) and pushing it up.
    for (int i = 0; i < 20 && page->contentOffset() != end; ++i) {
        // The press point sits at the horizontal centre, three quarters down the page; at most 20
        // drags are tried before the comparison fails.
        const QPoint middle(page->width() / 2, page->height() * 3 / 4);
        QWidget* under = page->childAt(middle);
        QWidget* target = under ? under : page;
        const QPoint start = target->mapFrom(page, middle);
        QWidget* window = page->window();
        const QPoint finger = page->mapTo(window, middle);   // the finger moves over the window
        QTest::mousePress(target, Qt::LeftButton, {}, start);
        // Each step moves the finger 40 pixels higher in window coordinates, up to 320 at release.
        // Mapping back into target at every step keeps the pointer fixed over the window even as
        // the target scrolls with the content.
        for (int step = 1; step <= 8; ++step) QTest::mouseMove(target, target->mapFrom(window, finger - QPoint(0, 40 * step)));
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(window, finger - QPoint(0, 320)));
        settle();
    }
    QCOMPARE(page->contentOffset(), end);
    QpTestUi::screenshot(m_app->env().window(), u"order_detail_end_%1"_s.arg(type));
    QP_VERIFY_SHOWN_TEXTS(m_app->env().window());

    // Back to the top, then the wheel turned over the page.
    page->setContentOffset(QPointF(0, 0));
    // Sends at most 200 wheel notches, each with an angle delta of -120; a negative y moves toward
    // the end of the content.
    for (int i = 0; i < 200 && page->contentOffset() != end; ++i) {
        const QPointF at(page->width() / 2, page->height() / 2);
        QWheelEvent wheel(at, page->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(page, &wheel);
    }
    QCOMPARE(page->contentOffset(), end);
    m_app.reset();
}

QTEST_MAIN(TestOrderDetailScroll)
#include "tst_order_detail_scroll.moc"
