/*
 * Checks how touch drags, faked with mouse events, are shared out among nested scroll views, a
 * table and buttons. The tests expect a drag to move the nearest scroll view that can scroll along
 * the drag's main axis, to lock to that axis, and to cancel the press on whatever lies under it. A
 * press that barely moves stays a click or tap. The `drag` helper plays a finger along a fixed
 * path on the window and calls QpTestEnvironment::advance(1000) before any offset is read.
 * `Nested` builds the page, strip and button layout that most tests share, and `Rows` feeds the
 * one table test.
 */
#include "QpButton.h"
#include "QpLabel.h"
#include "QpScrollView.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTestEnvironment.h"
#include "QpTouch.h"
#include "QpWindow.h"
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A finger: press on `from` at `start` (`from`'s coordinates), move by `delta` in `steps` steps, release.
// The finger moves over the window, not with the content under it.
void drag(QWidget* from, QPoint start, QPoint delta, int steps = 6) {
    QWidget* window = from->window();
    // The press point is taken once in window coordinates, and every later target is computed on
    // the window and mapped back into `from`, so the finger's path on screen stays the same even
    // if `from` moves while content scrolls.
    const QPoint at = from->mapTo(window, start);
    QTest::mousePress(from, Qt::LeftButton, {}, start);
    // Each step goes to the fraction i/steps of `delta`, rounded by QPoint's division: with delta
    // (6, -100) and 6 steps, step 1 lands at `at` + (1, -17) and step 3 at `at` + (3, -50).
    for (int i = 1; i <= steps; ++i) QTest::mouseMove(from, from->mapFrom(window, at + delta * i / steps));
    QTest::mouseRelease(from, Qt::LeftButton, {}, from->mapFrom(window, at + delta));
    QpTestEnvironment::advance(1000);
}

// A vertical page 2000 high in the window, with a horizontal strip (a carousel) 1500 wide and 150
// high at its top, a fixed-height table under it and a button under that.
struct Nested {
    QpScrollView* page = nullptr;
    QpScrollView* strip = nullptr;
    QpButton* button = nullptr;
    int clicks = 0;

    explicit Nested(QpTestEnvironment& env) {
        page = new QpScrollView(env.window());
        // The page shows 375 by 600 of a content 2000 high, which leaves it room to scroll only
        // vertically.
        page->setGeometry(0, 0, 375, 600);
        page->setContentSize(QSizeF(375, 2000));
        page->contentView()->setGeometry(0, 0, 375, 2000);
        // The strip sits at the top of the page's content, and its content is four 375-wide pages
        // (1500 / 375). Paging makes a horizontal drag stop on a page boundary.
        strip = new QpScrollView(page->contentView());
        strip->setGeometry(0, 0, 375, 150);
        strip->setContentSize(QSizeF(1500, 150));
        strip->setPagingEnabled(true);
        button = new QpButton(u"open"_s, page->contentView());
        button->setGeometry(0, 400, 375, 100);
        // The button is also the connection's context, so the lambda capturing this Nested is
        // disconnected when the button is destroyed.
        QObject::connect(button, &QAbstractButton::clicked, button, [this] { ++clicks; });
        page->show();
    }
};

// Acts as both data source and delegate: one section of four rows, each 50 high, so the rows need
// exactly the 200 the table test gives its table.
class Rows : public QObject, public QpTableViewDataSource, public QpTableViewDelegate {
public:
    QList<QpIndexPath> selected;
    int numberOfSectionsInTableView(QpTableView*) override { return 1; }
    int numberOfRowsInSection(QpTableView*, int) override { return 4; }
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* table, const QpIndexPath& ip) override {
        auto* cell = table->dequeueReusableCell(u"row"_s, ip);
        cell->textLabel()->setText(u"row %1"_s.arg(ip.row));
        return cell;
    }
    qreal heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) override { return 50; }
    void didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& ip) override { selected.append(ip); }
};

}  // namespace

class TestScrollTouch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verticalDragOnHorizontalStripScrollsThePage();
    void horizontalDragOnStripScrollsTheStripOnly();
    void dragOnFixedHeightTableScrollsThePage();
    void dragOnButtonScrollsAndDoesNotClick();
    void shortPressOnButtonClicks();
    void nearestScrollViewKeepsTheDrag();
    void dragLocksToOneAxis();
    void widgetThatOwnsDragsKeepsThem();
    void tapRule_data();
    void tapRule();
};

void TestScrollTouch::verticalDragOnHorizontalStripScrollsThePage() {
    QpTestEnvironment env;
    Nested n(env);
    // Exactly one dragBegan is expected on the page, even though the press lands inside the strip.
    QSignalSpy pageDrag(n.page, &QpScrollView::dragBegan);
    drag(n.strip, QPoint(200, 120), QPoint(6, -100));
    QCOMPARE(pageDrag.count(), 1);
    // The finger moves up 100 and the page content follows, giving offset y 100. The 6 sideways
    // points move neither view.
    QCOMPARE(n.page->contentOffset(), QPointF(0, 100));
    QCOMPARE(n.strip->contentOffset(), QPointF(0, 0));
    QVERIFY(!n.strip->isTracking());
}

void TestScrollTouch::horizontalDragOnStripScrollsTheStripOnly() {
    QpTestEnvironment env;
    Nested n(env);
    // The drag is 200 left and 10 down. The horizontal part wins, and the 10 points do not reach
    // the page.
    drag(n.strip, QPoint(300, 75), QPoint(-200, 10));
    QCOMPARE(n.page->contentOffset(), QPointF(0, 0));
    QCOMPARE(n.strip->contentOffset(), QPointF(375, 0));   // a page further, on its own row
}

void TestScrollTouch::dragOnFixedHeightTableScrollsThePage() {
    QpTestEnvironment env;
    Nested n(env);
    Rows rows;
    auto* table = new QpTableView(QpTableView::Style::Plain, n.page->contentView());
    table->registerCell(u"row"_s, [] { return new QpTableViewCell(QpTableViewCell::Style::Default); });
    table->setGeometry(0, 180, 375, 200);   // exactly its four rows: it cannot scroll
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->reloadData();
    table->show();
    QpTableViewCell* cell = table->cellForRowAtIndexPath(QpIndexPath(0, 1));
    QVERIFY(cell);
    drag(cell, QPoint(100, 25), QPoint(0, -150));
    // The table's four rows fill it exactly, so it cannot take the 150-point drag and the page
    // scrolls instead.
    QCOMPARE(n.page->contentOffset(), QPointF(0, 150));
    QCOMPARE(table->contentOffset(), QPointF(0, 0));
    QVERIFY(rows.selected.isEmpty());
    QVERIFY(!cell->isHighlighted());
    // A tap on a row still selects it.
    cell = table->cellForRowAtIndexPath(QpIndexPath(0, 2));
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(100, 25));
    QCOMPARE(rows.selected, (QList<QpIndexPath>{QpIndexPath(0, 2)}));
}

void TestScrollTouch::dragOnButtonScrollsAndDoesNotClick() {
    QpTestEnvironment env;
    Nested n(env);
    drag(n.button, QPoint(100, 80), QPoint(0, -60));
    QCOMPARE(n.clicks, 0);
    QVERIFY(!n.button->isDown());
    QCOMPARE(n.page->contentOffset(), QPointF(0, 60));
    // Away and back again before the release: still a drag, no click.
    QTest::mousePress(n.button, Qt::LeftButton, {}, QPoint(100, 50));
    // The press moves 40 up and comes back. The release is on the press point, yet the excursion
    // has already turned the press into a drag.
    QTest::mouseMove(n.button, QPoint(100, 10));
    QTest::mouseMove(n.button, QPoint(100, 50));
    QTest::mouseRelease(n.button, Qt::LeftButton, {}, QPoint(100, 50));
    QCOMPARE(n.clicks, 0);
}

void TestScrollTouch::shortPressOnButtonClicks() {
    QpTestEnvironment env;
    Nested n(env);
    QTest::mousePress(n.button, Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseMove(n.button, QPoint(102, 52));   // a finger is never perfectly still
    QTest::mouseRelease(n.button, Qt::LeftButton, {}, QPoint(102, 52));
    QCOMPARE(n.clicks, 1);
    QCOMPARE(n.page->contentOffset(), QPointF(0, 0));
}

void TestScrollTouch::nearestScrollViewKeepsTheDrag() {
    QpTestEnvironment env;
    Nested n(env);
    auto* inner = new QpScrollView(n.page->contentView());
    inner->setGeometry(0, 600, 375, 200);
    inner->setContentSize(QSizeF(375, 800));
    inner->show();
    // With the page at 500, the inner view sits at window y 100 to 300 (600 - 500), fully on
    // screen before the drag.
    n.page->setContentOffset(QPointF(0, 500));
    drag(inner, QPoint(100, 150), QPoint(0, -100));
    QCOMPARE(inner->contentOffset(), QPointF(0, 100));
    QCOMPARE(n.page->contentOffset(), QPointF(0, 500));
}

void TestScrollTouch::dragLocksToOneAxis() {
    QpTestEnvironment env;
    auto* view = new QpScrollView(env.window());
    view->setGeometry(0, 0, 375, 600);
    view->setContentSize(QSizeF(1000, 2000));
    view->show();
    // Mostly vertical (40 left, 120 up): only y moves, by 120, and x stays 0.
    drag(view, QPoint(200, 400), QPoint(-40, -120));
    QCOMPARE(view->contentOffset(), QPointF(0, 120));
    // Mostly horizontal (150 left, 30 down): only x moves, by 150, and y keeps the 120 from
    // before.
    drag(view, QPoint(300, 300), QPoint(-150, 30));
    QCOMPARE(view->contentOffset(), QPointF(150, 120));
}

void TestScrollTouch::widgetThatOwnsDragsKeepsThem() {
    QpTestEnvironment env;
    Nested n(env);
    auto* map = new QpButton(n.page->contentView());
    map->setGeometry(0, 200, 375, 150);
    QpTouch::setOwnsDrags(map);
    drag(map, QPoint(100, 100), QPoint(0, -80));
    QCOMPARE(n.page->contentOffset(), QPointF(0, 0));
}

void TestScrollTouch::tapRule_data() {
    // Each move is an offset from the press point. The release happens at the last one, or at the
    // press point when there are none.
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<bool>("tap");
    QTest::newRow("still") << QList<QPoint>{} << true;
    QTest::newRow("within the threshold") << QList<QPoint>{{3, -3}, {4, 0}} << true;
    QTest::newRow("beyond, then back") << QList<QPoint>{{0, 12}, {0, 0}} << false;
    // A 9-point move is already too far, while the 4-point moves above still count as a tap.
    QTest::newRow("released beyond") << QList<QPoint>{{9, 0}} << false;
}

// The rule any widget detecting a tap from a release asks, here on a plain widget that no scroll view
// surrounds.
void TestScrollTouch::tapRule() {
    QFETCH(QList<QPoint>, moves);
    QFETCH(bool, tap);
    QpTestEnvironment env;
    struct Tappable : QWidget {
        using QWidget::QWidget;
        int taps = 0;
        // Accepting the press is what makes this widget receive the release.
        void mousePressEvent(QMouseEvent* e) override { e->accept(); }
        void mouseReleaseEvent(QMouseEvent* e) override { taps += QpTouch::isTap(e) ? 1 : 0; }
    };
    auto* w = new Tappable(env.window());
    w->setGeometry(50, 50, 200, 200);
    w->show();
    const QPoint start(100, 100);
    QTest::mousePress(w, Qt::LeftButton, {}, start);
    QPoint at = start;
    for (const QPoint& m : moves) QTest::mouseMove(w, at = start + m);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    QCOMPARE(w->taps, tap ? 1 : 0);
}

QTEST_MAIN(TestScrollTouch)
#include "tst_scroll_touch.moc"
