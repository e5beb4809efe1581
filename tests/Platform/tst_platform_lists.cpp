/*
 * Exercises the table view, collection view, flow layout, scroll view, section index bar, and pull
 * and load-more refresh controls against small data sources filled by hand. Rows and Items serve a
 * row or item count per section and record selections and delegate calls. makeTable and makeGrid
 * put a view on the test window and wire it up, so each test only sets counts and compares
 * geometry, cell counts and call logs. init makes animations instant and cleanup restores them;
 * the clock test switches them back on and steps the clock with QpTestEnvironment::advance. The
 * expected numbers follow from defaults checked here: 44-point rows, 22-point titled plain headers
 * and a 20-point index bar.
 */
#include "QpAnimation.h"
#include "QpCollectionView.h"
#include "QpCollectionViewCell.h"
#include "QpFlowLayout.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpSystemStyle.h"
#include "QpRefreshFooter.h"
#include "QpRefreshNormalHeader.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTableViewIndexBar.h"
#include "QpTestEnvironment.h"
#include "QpWindow.h"
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A list of sections of numbered rows, as a screen would serve it.
class Rows : public QObject, public QpTableViewDataSource, public QpTableViewDelegate {
public:
    // One entry per section, giving its row count. A section past the end reads as 0 rows through
    // value().
    QVector<int> counts;
    // Used both as header titles and as index bar titles. An empty list hides the index bar after
    // reloadData, as indexBarTapsScrollToSection checks.
    QStringList indexTitles;
    // Heights for chosen rows. Any other row gets -1, which leaves it at the table's default
    // height of 44 in these tests.
    QHash<QpIndexPath, qreal> heights;
    QList<QpIndexPath> selected;
    QStringList log;
    // Counts every call to cellForRowAtIndexPath, whether the dequeued cell was new or reused.
    int cellRequests = 0;
    // When true, each section gets a 30-point footer view; when false, no footer view is returned
    // and the height is -1.
    bool withHeaderViews = false;

    int numberOfSectionsInTableView(QpTableView*) override { return int(counts.size()); }
    int numberOfRowsInSection(QpTableView*, int section) override { return counts.value(section); }
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* table, const QpIndexPath& ip) override {
        ++cellRequests;
        auto* cell = table->dequeueReusableCell(u"row"_s, ip);
        cell->textLabel()->setText(u"%1-%2"_s.arg(ip.section).arg(ip.row));
        return cell;
    }
    QString titleForHeaderInSection(QpTableView*, int section) override {
        return indexTitles.value(section);
    }
    QStringList sectionIndexTitlesForTableView(QpTableView*) override { return indexTitles; }
    qreal heightForRowAtIndexPath(QpTableView*, const QpIndexPath& ip) override { return heights.value(ip, -1); }
    QWidget* viewForFooterInSection(QpTableView* table, int section) override {
        if (!withHeaderViews) return nullptr;
        // Dequeued under the "footer" identifier registered in makeTable, whose view holds a
        // single QpLabel.
        auto* view = table->dequeueReusableHeaderFooterView(u"footer"_s);
        view->findChild<QpLabel*>()->setText(u"footer %1"_s.arg(section));
        return view;
    }
    qreal heightForFooterInSection(QpTableView*, int) override { return withHeaderViews ? 30 : -1; }
    void didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& ip) override { selected.append(ip); }
    void scrollViewWillBeginDragging(QpScrollView*) override { log << u"willBeginDragging"_s; }
    void scrollViewDidEndDragging(QpScrollView*, bool decelerate) override {
        log << (decelerate ? u"endDragging+decelerate"_s : u"endDragging"_s);
    }
};

// The table is 375 x 600 on the test window. The "row" cells and "footer" views are registered
// before the data source is set, because reloadData immediately builds the first screenful.
QpTableView* makeTable(QpTestEnvironment& env, Rows* rows, QpTableView::Style style = QpTableView::Style::Plain) {
    auto* table = new QpTableView(style, env.window());
    table->registerCell(u"row"_s, [] { return new QpTableViewCell(QpTableViewCell::Style::Default); });
    table->registerHeaderFooterView(u"footer"_s, [] {
        auto* v = new QWidget;
        new QpLabel(v);
        return v;
    });
    table->setGeometry(0, 0, 375, 600);
    table->show();
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();
    return table;
}

class Items : public QObject, public QpCollectionViewDataSource, public QpCollectionViewDelegate {
public:
    // Item count per section, read through value(), so a missing section has 0 items.
    QVector<int> counts;
    QList<QpIndexPath> selected;
    int numberOfSectionsInCollectionView(QpCollectionView*) override { return int(counts.size()); }
    int numberOfItemsInSection(QpCollectionView*, int section) override { return counts.value(section); }
    QpCollectionViewCell* cellForItemAtIndexPath(QpCollectionView* cv, const QpIndexPath& ip) override {
        return cv->dequeueReusableCell(u"item"_s, ip);
    }
    void didSelectItemAtIndexPath(QpCollectionView*, const QpIndexPath& ip) override { selected.append(ip); }
};


// A 375 x 500 grid of 115 x 100 items served by `items`, on the test window.
QpCollectionView* makeGrid(QpTestEnvironment& env, Items& items) {
    // Unlike makeTable, this sets no delegate and does not call reloadData, so each caller does so
    // itself when it needs data or taps.
    auto* layout = new QpFlowLayout;
    layout->setItemSize(QSizeF(115, 100));
    auto* cv = new QpCollectionView(layout, env.window());
    cv->registerCell(u"item"_s, [] { return new QpCollectionViewCell; });
    cv->setGeometry(0, 0, 375, 500);
    cv->show();
    cv->setDataSource(&items);
    return cv;
}

}  // namespace

class TestPlatformLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Instant animations make scroll, snap and refresh-inset changes complete inside the call that
    // starts them.
    void init() { QpAnimation::setInstant(true); }
    void cleanup() { QpAnimation::setInstant(false); }
    void sectionsRowsAndHeights();
    void onlyVisibleRowsHaveCellsAndCellsAreReused();
    void headerAndFooterViewsAreReused();
    void queuedViewsDeletedElsewhereAreNotReused();
    void rowReloadAskedWhileMakingACell();
    void scrollToRow_data();
    void scrollToRow();
    void tapSelectsRowAndDragDoesNot();
    void tappedRowIsNotGreyWhenItsScreenReturns_data();
    void tappedRowIsNotGreyWhenItsScreenReturns();
    void indexBarTapsScrollToSection();
    void standaloneIndexBarReportsToDelegate();
    void flowLayoutGeometry_data();
    void flowLayoutGeometry();
    void collectionViewShowsVisibleItemsAndTaps();
    void pagingScrollViewSnapsAndReports_data();
    void pagingScrollViewSnapsAndReports();
    void animatedOffsetFollowsTheClock();
    void pullToRefreshHeader();
    void loadMoreFooter();
    void footerMovedToAnotherListLeavesTheFirst();
};

void TestPlatformLists::sectionsRowsAndHeights() {
    QpTestEnvironment env;
    Rows rows;
    rows.counts = {2, 3};
    rows.indexTitles = {u"A"_s, u"B"_s};
    rows.heights.insert(QpIndexPath(1, 1), 80);
    QpTableView* table = makeTable(env, &rows);
    QCOMPARE(table->numberOfSections(), 2);
    QCOMPARE(table->numberOfRowsInSection(1), 3);
    // A section outside the two that are served reports 0 rows.
    QCOMPARE(table->numberOfRowsInSection(7), 0);
    // Plain table: titled headers are 22 high, rows 44 by default, the asked row 80.
    QCOMPARE(table->rectForHeaderInSection(0), QRectF(0, 0, 375, 22));
    // Row 1 of section 0 starts after the 22-point header and one 44-point row: 22 + 44 = 66.
    QCOMPARE(table->rectForRowAtIndexPath(QpIndexPath(0, 1)), QRectF(0, 66, 375, 44));
    QCOMPARE(table->rectForHeaderInSection(1).top(), 110.0);
    // Section 1 begins at 110 with its 22-point header. Its row 0 spans 132 to 176, so the
    // 80-point row 1 starts at 176.
    QCOMPARE(table->rectForRowAtIndexPath(QpIndexPath(1, 1)), QRectF(0, 176, 375, 80));
    QCOMPARE(table->contentSize().height(), 22 + 88 + 22 + 44 + 80 + 44.0);
    QCOMPARE(table->cellForRowAtIndexPath(QpIndexPath(1, 1))->textLabel()->text(), u"1-1"_s);
    QCOMPARE(table->cellForRowAtIndexPath(QpIndexPath(1, 1))->height(), 80);
    // Only sections 0 and 1 exist, so section 2 is invalid; a row past the end of a section gives
    // a null rect.
    QVERIFY(!table->isValid(QpIndexPath(2, 0)));
    QVERIFY(table->rectForRowAtIndexPath(QpIndexPath(0, 5)).isNull());
}

void TestPlatformLists::onlyVisibleRowsHaveCellsAndCellsAreReused() {
    QpTestEnvironment env;
    Rows rows;
    rows.counts = {300};
    QpTableView* table = makeTable(env, &rows);
    // 600 points of 44-point rows: 14 rows on screen.
    QCOMPARE(table->visibleCells().size(), 14);
    QCOMPARE(table->createdCellCount(), 14);
    // Row 100 starts at 44 × 100 = 4400, so it becomes the first visible row.
    table->setContentOffset(QPointF(0, 44 * 100));
    QCOMPARE(table->indexPathsForVisibleRows().first(), QpIndexPath(0, 100));
    QCOMPARE(table->cellForRowAtIndexPath(QpIndexPath(0, 105))->textLabel()->text(), u"0-105"_s);
    QVERIFY(!table->cellForRowAtIndexPath(QpIndexPath(0, 0)));
    // Scrolling row by row through the whole list makes hardly any new cell.
    for (int y = 0; y <= 44 * 286; y += 22) table->setContentOffset(QPointF(0, y));
    // At most two cells beyond the 14 that fit on screen are ever created; the rest come from
    // reuse.
    QVERIFY2(table->createdCellCount() <= 16, qPrintable(QString::number(table->createdCellCount())));
    QCOMPARE(table->cellForRowAtIndexPath(QpIndexPath(0, 299))->textLabel()->text(), u"0-299"_s);
    rows.counts = {3};
    table->reloadData();
    QCOMPARE(table->visibleCells().size(), 3);
    // After shrinking to 3 rows, every other created cell waits in the "row" queue.
    QCOMPARE(table->queuedCellCount(u"row"_s), table->createdCellCount() - 3);
}

void TestPlatformLists::headerAndFooterViewsAreReused() {
    QpTestEnvironment env;
    Rows rows;
    rows.counts = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    rows.withHeaderViews = true;
    QpTableView* table = makeTable(env, &rows);
    // Sections are 74 high: 9 footers reach into the first 600 points.
    QWidget* footer = table->footerViewForSection(0);
    QVERIFY(footer);
    QCOMPARE(footer->findChild<QpLabel*>()->text(), u"footer 0"_s);
    QCOMPARE(footer->geometry(), QRect(0, 44, 375, 30));
    // The offset 740 is the top of section 10. Section 12's footer, at 932 to 962, lies inside the
    // 600-point viewport.
    table->setContentOffset(QPointF(0, 74 * 10));
    QVERIFY(!table->footerViewForSection(0));
    QCOMPARE(table->footerViewForSection(12)->findChild<QpLabel*>()->text(), u"footer 12"_s);
    // Although 20 sections each carry a cell and a footer, the number of labels in the content
    // stays bounded because views are reused.
    QVERIFY(table->contentView()->findChildren<QpLabel*>().size() < 40);
}

void TestPlatformLists::queuedViewsDeletedElsewhereAreNotReused() {
    QpTestEnvironment env;
    Rows rows;
    rows.counts = {300};
    QpTableView* table = makeTable(env, &rows);
    rows.counts = {};
    // Reloading with no sections moves all 14 cells into the reuse queue.
    table->reloadData();
    QCOMPARE(table->queuedCellCount(u"row"_s), 14);
    // A screen clears the list's content by hand: the queued cells go with it.
    qDeleteAll(table->contentView()->findChildren<QpTableViewCell*>(QString(), Qt::FindDirectChildrenOnly));
    QCOMPARE(table->queuedCellCount(u"row"_s), 0);
    rows.counts = {5};
    table->reloadData();
    QCOMPARE(table->visibleCells().size(), 5);
    // All 5 rows need newly made cells, because none of the deleted ones was handed out again.
    QCOMPARE(table->createdCellCount(), 14 + 5);
    QCOMPARE(table->cellForRowAtIndexPath(QpIndexPath(0, 4))->textLabel()->text(), u"0-4"_s);

    Items items;
    items.counts = {6};
    QpCollectionView* cv = makeGrid(env, items);
    // Six 115 x 100 items fit in two rows of the 500-point grid, so six cells are created here.
    cv->reloadData();
    items.counts = {};
    cv->reloadData();
    qDeleteAll(cv->contentView()->findChildren<QpCollectionViewCell*>(QString(), Qt::FindDirectChildrenOnly));
    items.counts = {2};
    cv->reloadData();
    QCOMPARE(cv->visibleCells().size(), 2);
    // Six cells were created earlier, and after the deleted cells the two new items need new cells
    // too.
    QCOMPARE(cv->createdCellCount(), 6 + 2);
}

void TestPlatformLists::rowReloadAskedWhileMakingACell() {
    // A cell whose picture comes from the cache at once asks for its row again, taller.
    class Pictures : public Rows {
    public:
        // Guards against a loop, because reloadRows asks for this cell again and would otherwise
        // reload forever.
        bool reloaded = false;
        QpTableViewCell* cellForRowAtIndexPath(QpTableView* table, const QpIndexPath& ip) override {
            QpTableViewCell* cell = Rows::cellForRowAtIndexPath(table, ip);
            if (ip == QpIndexPath(0, 1) && !reloaded) {
                reloaded = true;
                heights.insert(ip, 120);
                table->reloadRows({ip});
            }
            return cell;
        }
    };
    QpTestEnvironment env;
    Pictures rows;
    rows.counts = {20};
    QpTableView* table = makeTable(env, &rows);
    QVERIFY(rows.reloaded);
    // Advancing the clock lets the reload asked for during cell creation take effect before the
    // geometry is read.
    QpTestEnvironment::advance(0);
    QCOMPARE(table->rectForRowAtIndexPath(QpIndexPath(0, 1)), QRectF(0, 44, 375, 120));
    QCOMPARE(table->cellForRowAtIndexPath(QpIndexPath(0, 1))->height(), 120);
    // Row 2 starts below the taller row: 44 + 120 = 164.
    QCOMPARE(table->cellForRowAtIndexPath(QpIndexPath(0, 2))->geometry().top(), 164);
    // Every cell on screen belongs to a row: none was made twice and left behind.
    int shown = 0;
    for (auto* cell : table->contentView()->findChildren<QpTableViewCell*>())
        if (cell->isVisibleTo(table)) ++shown;
    QCOMPARE(shown, int(table->visibleCells().size()));
}

void TestPlatformLists::scrollToRow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("position");
    QTest::addColumn<qreal>("offset");
    // Row 50 starts at 50 × 44 = 2200.
    QTest::newRow("top") << 50 << int(QpTableView::ScrollPosition::Top) << 2200.0;
    // Middle puts the row's centre, 2200 + 22 = 2222, at the middle of the 600-point view: 2222 -
    // 300 = 1922.
    QTest::newRow("middle") << 50 << int(QpTableView::ScrollPosition::Middle) << 2200.0 + 22 - 300;
    // Bottom lines up the row's bottom edge, 2244, with the view's bottom: 2244 - 600 = 1644.
    QTest::newRow("bottom") << 50 << int(QpTableView::ScrollPosition::Bottom) << 2244.0 - 600;
    // Row 295's top, 12980, is past the maximum offset of 13200 - 600 = 12600, so the offset is
    // clamped there.
    QTest::newRow("top of the last rows is held at the end") << 295 << int(QpTableView::ScrollPosition::Top) << 300 * 44.0 - 600;
    // The row's bottom minus the view height is negative, so the offset is clamped to 0.
    QTest::newRow("first row, bottom") << 0 << int(QpTableView::ScrollPosition::Bottom) << 0.0;
    // With None, a row below the view is scrolled just far enough to show it, which is the same
    // offset as Bottom.
    QTest::newRow("none, below") << 50 << int(QpTableView::ScrollPosition::None) << 2244.0 - 600;
}

void TestPlatformLists::scrollToRow() {
    QFETCH(int, row);
    // The position is carried as an int in the data table and cast back to the enum for the call.
    QFETCH(int, position);
    QFETCH(qreal, offset);
    QpTestEnvironment env;
    Rows rows;
    rows.counts = {300};
    QpTableView* table = makeTable(env, &rows);
    table->scrollToRowAtIndexPath(QpIndexPath(0, row), QpTableView::ScrollPosition(position), false);
    QCOMPARE(table->contentOffset().y(), offset);
    QVERIFY(table->cellForRowAtIndexPath(QpIndexPath(0, row)));
    table->scrollToRowAtIndexPath(QpIndexPath(0, 999), QpTableView::ScrollPosition::Top, false);   // ignored
    QCOMPARE(table->contentOffset().y(), offset);
}

void TestPlatformLists::tapSelectsRowAndDragDoesNot() {
    QpTestEnvironment env;
    Rows rows;
    rows.counts = {30};
    QpTableView* table = makeTable(env, &rows);
    QSignalSpy dragBegan(table, &QpScrollView::dragBegan);
    // A click inside row 2's cell selects it through the delegate.
    QTest::mouseClick(table->cellForRowAtIndexPath(QpIndexPath(0, 2)), Qt::LeftButton, {}, QPoint(100, 20));
    QCOMPARE(rows.selected, (QList<QpIndexPath>{QpIndexPath(0, 2)}));
    QCOMPARE(table->indexPathForSelectedRow(), std::optional<QpIndexPath>(QpIndexPath(0, 2)));
    // A drag scrolls and selects nothing.
    QTest::mousePress(table, Qt::LeftButton, {}, QPoint(100, 300));
    QTest::mouseMove(table, QPoint(100, 250));
    QTest::mouseMove(table, QPoint(100, 200));
    QTest::mouseRelease(table, Qt::LeftButton, {}, QPoint(100, 200));
    QCOMPARE(dragBegan.count(), 1);
    QCOMPARE(table->contentOffset().y(), 100.0);
    QCOMPARE(rows.selected.size(), 1);
    // The release came where the last move ended, and the log records the end of the drag with no
    // deceleration.
    QCOMPARE(rows.log, (QStringList{"willBeginDragging", "endDragging"}));
}

// A row tapped to open a screen is grey under the finger; when the screen it opened goes back, the row
// is white again and no longer selected. A screen opened on the press itself (the table is hidden
// before the release) lets go of the pressed row too.
void TestPlatformLists::tappedRowIsNotGreyWhenItsScreenReturns_data() {
    QTest::addColumn<bool>("onPress");
    QTest::newRow("opened by the tap") << false;
    QTest::newRow("opened on the press") << true;
}

void TestPlatformLists::tappedRowIsNotGreyWhenItsScreenReturns() {
    QFETCH(bool, onPress);
    QpTestEnvironment env;
    auto* list = new QpViewController;
    auto* nav = new QpNavigationController(list);
    env.window()->setRootViewController(nav);
    Rows rows;
    rows.counts = {10};
    // The table is a child of the list screen's view, so it is hidden when another screen is
    // pushed over it.
    auto* table = new QpTableView(QpTableView::Style::Plain, list);
    table->registerCell(u"row"_s, [] { return new QpTableViewCell(QpTableViewCell::Style::Default); });
    table->setGeometry(0, 0, 375, 500);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->reloadData();
    table->show();
    QCoreApplication::processEvents();
    QpTableViewCell* cell = table->cellForRowAtIndexPath(QpIndexPath(0, 3));
    QVERIFY(cell && cell->isVisible());
    // Samples one pixel of a fresh grab of the cell and compares it with the system selected-cell
    // colour.
    const auto grey = [&cell] { return cell->grab().toImage().pixelColor(10, 10) == QpSystemStyle::kSelectedCell; };
    QVERIFY(!grey());

    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(100, 20));
    QVERIFY(cell->isHighlighted());
    QVERIFY(grey());
    if (onPress) {
        nav->pushViewController(new QpViewController, false);
        // On this path the finger lifts over the newly pushed screen, so the release never reaches
        // the cell.
        QTest::mouseRelease(nav->topViewController(), Qt::LeftButton, {}, QPoint(100, 20));
    } else {
        QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(100, 20));
        QCOMPARE(rows.selected, (QList<QpIndexPath>{QpIndexPath(0, 3)}));
        nav->pushViewController(new QpViewController, false);   // what the row opens
    }
    QVERIFY(!table->isVisible());
    nav->popViewController(false);
    // Lets the list screen show again before its visibility is checked.
    QCoreApplication::processEvents();
    QVERIFY(table->isVisible());
    // The same cell object is back on screen, so its highlight and selection must have been
    // cleared rather than replaced.
    QCOMPARE(table->cellForRowAtIndexPath(QpIndexPath(0, 3)), cell);
    QVERIFY(!cell->isHighlighted());
    QVERIFY(!cell->isSelected());
    QVERIFY(!table->indexPathForSelectedRow());
    QVERIFY(!grey());
}

void TestPlatformLists::indexBarTapsScrollToSection() {
    QpTestEnvironment env;
    Rows rows;
    rows.counts = {10, 10, 10, 10};
    rows.indexTitles = {u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    QpTableView* table = makeTable(env, &rows);
    QpTableViewIndexBar* bar = table->sectionIndexBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->indexes(), rows.indexTitles);
    // Cells are narrowed by the 20-point index bar: 375 - 20 = 355.
    QCOMPARE(table->visibleCells().first()->width(), 375 - 20);
    // Touch C: the table shows section 2 from its header.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rectForIndex(2).center());
    // Each section is a 22-point header plus 10 × 44 rows, 462 points in all, so C's header is at
    // 2 × 462 = 924.
    QCOMPARE(table->contentOffset().y(), table->rectForHeaderInSection(2).top());
    QVERIFY(table->cellForRowAtIndexPath(QpIndexPath(2, 0)));
    // The header of the section at the top stays in place while its rows scroll under it.
    table->setContentOffset(QPointF(0, table->rectForHeaderInSection(2).top() + 100));
    QCOMPARE(table->headerViewForSection(2)->y(), qRound(table->contentOffset().y()));
    rows.indexTitles.clear();
    table->reloadData();
    // With no index titles after the reload, the bar is hidden.
    QVERIFY(!bar->isVisible());
}

void TestPlatformLists::standaloneIndexBarReportsToDelegate() {
    struct Listener : QpTableViewIndexBarDelegate {
        QStringList calls;
        void tableViewIndexBar(QpTableViewIndexBar*, int index) override { calls << u"select %1"_s.arg(index); }
        void tableViewIndexTouchesBegan(QpTableViewIndexBar*) override { calls << u"began"_s; }
        void tableViewIndexTouchesEnd(QpTableViewIndexBar*) override { calls << u"end"_s; }
    } listener;
    QpTestEnvironment env;
    QpTableViewIndexBar bar(env.window());
    bar.setIndexes({u"A"_s, u"B"_s, u"C"_s});
    // Three titles over 42 points gives each title 14 points: A spans 0 to 14, B 14 to 28 and C 28
    // to 42.
    bar.setGeometry(355, 100, 20, 14 * 3);
    bar.show();
    bar.setDelegate(&listener);
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(10, 7));
    // Both y 7 and y 9 fall in A's 0 to 14 band, so the delegate gets nothing new.
    QTest::mouseMove(&bar, QPoint(10, 9));    // still A: nothing new
    QTest::mouseMove(&bar, QPoint(10, 35));   // C
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(10, 35));
    QCOMPARE(listener.calls, (QStringList{"began", "select 0", "select 2", "end"}));
    // The point y 100 is below the last title, so indexAt reports -1.
    QCOMPARE(bar.indexAt(QPoint(10, 100)), -1);
}

void TestPlatformLists::flowLayoutGeometry_data() {
    // 0 scrolls vertically and 1 horizontally; the int is cast to QpFlowLayout::ScrollDirection in
    // the test.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QSizeF>("bounds");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSizeF>("item");
    QTest::addColumn<qreal>("header");
    QTest::addColumn<QList<QRectF>>("frames");
    QTest::addColumn<QSizeF>("content");
    // Three 100-point items in a 320-point row: the spare 20 points go to the two gaps. A short row takes
    // the first columns of a full one, at the same x.
    QTest::newRow("full row justified") << 0 << QSizeF(320, 500) << 3 << QSizeF(100, 40) << 0.0
        << QList<QRectF>{{0, 0, 100, 40}, {110, 0, 100, 40}, {220, 0, 100, 40}} << QSizeF(320, 40);
    // A lone item keeps the x of the first column of a full row instead of being centred.
    QTest::newRow("one item in three columns") << 0 << QSizeF(320, 500) << 1 << QSizeF(100, 40) << 0.0
        << QList<QRectF>{{0, 0, 100, 40}} << QSizeF(320, 40);
    QTest::newRow("two items in three columns") << 0 << QSizeF(320, 500) << 2 << QSizeF(100, 40) << 0.0
        << QList<QRectF>{{0, 0, 100, 40}, {110, 0, 100, 40}} << QSizeF(320, 40);
    // Rows are 40 high with 10 points between them, so the second row starts at 50 and the content
    // height is 90.
    QTest::newRow("one item under a full row") << 0 << QSizeF(320, 500) << 4 << QSizeF(100, 40) << 0.0
        << QList<QRectF>{{0, 0, 100, 40}, {110, 0, 100, 40}, {220, 0, 100, 40}, {0, 50, 100, 40}}
        << QSizeF(320, 90);
    QTest::newRow("two items under a full row") << 0 << QSizeF(320, 500) << 5 << QSizeF(100, 40) << 0.0
        << QList<QRectF>{{0, 0, 100, 40}, {110, 0, 100, 40}, {220, 0, 100, 40}, {0, 50, 100, 40}, {110, 50, 100, 40}}
        << QSizeF(320, 90);
    // One column: a lone item is a full row, centred.
    QTest::newRow("one column") << 0 << QSizeF(320, 500) << 2 << QSizeF(200, 40) << 0.0
        << QList<QRectF>{{60, 0, 200, 40}, {60, 50, 200, 40}} << QSizeF(320, 90);
    // Items start below the 25-point header. Two 180-point items leave 375 - 360 = 15 points, so
    // the second item's x is 195.
    QTest::newRow("header above the items") << 0 << QSizeF(375, 500) << 2 << QSizeF(180, 30) << 25.0
        << QList<QRectF>{{0, 25, 180, 30}, {195, 25, 180, 30}} << QSizeF(375, 55);
    // Title strip of a paged tab view: one row of 100-point titles scrolling sideways.
    QTest::newRow("horizontal strip") << 1 << QSizeF(375, 40) << 3 << QSizeF(100, 40) << 0.0
        << QList<QRectF>{{0, 0, 100, 40}, {110, 0, 100, 40}, {220, 0, 100, 40}} << QSizeF(320, 40);
}

void TestPlatformLists::flowLayoutGeometry() {
    QFETCH(int, direction);
    QFETCH(QSizeF, bounds);
    QFETCH(int, count);
    QFETCH(QSizeF, item);
    QFETCH(qreal, header);
    QFETCH(QList<QRectF>, frames);
    QFETCH(QSizeF, content);
    // QpFlowLayout::compute is called directly on plain input, without any view, so only the
    // layout arithmetic is tested.
    QpFlowLayout::Input in;
    in.bounds = bounds;
    in.direction = QpFlowLayout::ScrollDirection(direction);
    QpFlowLayout::SectionInput sec;
    sec.itemSizes = QVector<QSizeF>(count, item);
    // The header spans the full width when scrolling vertically and the full height when scrolling
    // horizontally.
    sec.headerSize = direction == 0 ? QSizeF(bounds.width(), header) : QSizeF(header, bounds.height());
    in.sections = {sec};
    const QpFlowLayout::Result r = QpFlowLayout::compute(in);
    QCOMPARE(QList<QRectF>(r.items.at(0).begin(), r.items.at(0).end()), frames);
    QCOMPARE(r.contentSize, content);
    if (header > 0) QCOMPARE(r.headers.at(0), QRectF(0, 0, bounds.width(), header));
    // In every data row, only item 0 meets the 105 x 45 rect, because the next item starts at x
    // 110 or further, or at y 50.
    QCOMPARE(r.itemsInRect(QRectF(0, 0, 105, 45)), (QList<QpIndexPath>{QpIndexPath(0, 0)}));
}

void TestPlatformLists::collectionViewShowsVisibleItemsAndTaps() {
    QpTestEnvironment env;
    Items items;
    items.counts = {200};
    QpCollectionView* cv = makeGrid(env, items);
    cv->setDelegate(&items);
    cv->reloadData();
    // Three 115-point items per row (the spare 30 points shared by the gaps), rows 110 apart:
    // 5 rows reach into 500 points.
    QCOMPARE(cv->visibleCells().size(), 15);
    QCOMPARE(cv->frameForItemAtIndexPath(QpIndexPath(0, 4)), QRectF(130, 110, 115, 100));
    // 200 items at three per row make 67 rows; the last row adds no trailing gap, hence the minus
    // 10.
    QCOMPARE(cv->contentSize(), QSizeF(375, 67 * 110 - 10));
    cv->scrollToItemAtIndexPath(QpIndexPath(0, 150), QpCollectionView::ScrollPosition::Top, false);
    // Item 150 is the first item of row 50, and that row starts at 50 × 110.
    QCOMPARE(cv->contentOffset().y(), 50 * 110.0);
    QVERIFY(cv->cellForItemAtIndexPath(QpIndexPath(0, 150)));
    // Reuse keeps the number of created cells close to one screenful, about 15 to 18 visible
    // cells.
    QVERIFY(cv->createdCellCount() <= 21);
    QTest::mouseClick(cv->cellForItemAtIndexPath(QpIndexPath(0, 151)), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(items.selected, (QList<QpIndexPath>{QpIndexPath(0, 151)}));
}

void TestPlatformLists::pagingScrollViewSnapsAndReports_data() {
    QTest::addColumn<qreal>("drag");
    QTest::addColumn<qreal>("page");
    QTest::addColumn<QStringList>("calls");
    // The page is 300 wide and the content 900, so there are three pages. A negative drag moves
    // the content left, and 100 points, a third of a page, snaps on to page 1.
    QTest::newRow("a third of a page on") << -100.0 << 1.0
        << QStringList{"willBeginDragging", "endDragging+decelerate", "endDecelerating"};
    QTest::newRow("a tenth springs back") << -30.0 << 0.0
        << QStringList{"willBeginDragging", "endDragging+decelerate", "endDecelerating"};
    // Dragging right from page 0 cannot go before the first page, so the offset settles back at 0.
    QTest::newRow("past the first page stays") << 100.0 << 0.0
        << QStringList{"willBeginDragging", "endDragging+decelerate", "endDecelerating"};
    // A drag that ends exactly on a page boundary needs no deceleration, so endDecelerating is
    // never reported.
    QTest::newRow("exactly on a page") << -300.0 << 1.0 << QStringList{"willBeginDragging", "endDragging"};
}

void TestPlatformLists::pagingScrollViewSnapsAndReports() {
    QFETCH(qreal, drag);
    QFETCH(qreal, page);
    QFETCH(QStringList, calls);
    struct Delegate : QpScrollViewDelegate {
        QStringList calls;
        void scrollViewWillBeginDragging(QpScrollView*) override { calls << u"willBeginDragging"_s; }
        void scrollViewDidEndDragging(QpScrollView*, bool d) override {
            calls << (d ? u"endDragging+decelerate"_s : u"endDragging"_s);
        }
        void scrollViewDidEndDecelerating(QpScrollView*) override { calls << u"endDecelerating"_s; }
        void scrollViewDidEndScrollingAnimation(QpScrollView*) override { calls << u"endAnimation"_s; }
    } d;
    QpTestEnvironment env;
    QpScrollView view(env.window());
    view.setGeometry(0, 0, 300, 200);
    view.show();
    view.setPagingEnabled(true);
    view.setContentSize(QSizeF(900, 200));
    view.setDelegate(&d);
    view.simulateDrag(QPointF(drag, 0));
    QCOMPARE(view.contentOffset(), QPointF(300 * page, 0));
    QCOMPARE(d.calls, calls);
    d.calls.clear();
    // An animated offset change made from code reports only the end of the scrolling animation,
    // not any drag or deceleration calls.
    view.setContentOffset(QPointF(600, 0), true);
    QCOMPARE(d.calls, QStringList{"endAnimation"});
    QCOMPARE(view.contentView()->pos(), QPoint(-600, 0));
}

void TestPlatformLists::animatedOffsetFollowsTheClock() {
    // Animations are switched back on here, so the offset moves only as the test clock advances;
    // cleanup turns them off again.
    QpAnimation::setInstant(false);
    QpTestEnvironment env;
    QpScrollView view(env.window());
    view.setGeometry(0, 0, 300, 200);
    view.show();
    view.setContentSize(QSizeF(300, 2000));
    QSignalSpy ended(&view, &QpScrollView::scrollAnimationEnded);
    view.setContentOffset(QPointF(0, 1000), true);
    QCOMPARE(view.contentOffset().y(), 0.0);
    QpTestEnvironment::advance(100);
    QVERIFY(view.contentOffset().y() > 0 && view.contentOffset().y() < 1000);
    QCOMPARE(ended.count(), 0);
    // After 500 ms in total on the test clock, the offset is at its target and the end signal has
    // fired exactly once.
    QpTestEnvironment::advance(400);
    QCOMPARE(view.contentOffset().y(), 1000.0);
    QCOMPARE(ended.count(), 1);
}

void TestPlatformLists::pullToRefreshHeader() {
    QpTestEnvironment env;
    Rows rows;
    rows.counts = {5};
    QpTableView* table = makeTable(env, &rows);
    int refreshes = 0;
    // The refresh block only counts its calls, and it runs after the clock is advanced, not within
    // the drag.
    auto* header = QpRefreshHeader::headerWithRefreshingBlock<QpRefreshNormalHeader>([&refreshes] { ++refreshes; });
    header->attachTo(table);
    header->lastUpdatedTimeLabel()->hide();
    QCOMPARE(QpRefreshHeader::headerOf(table), header);
    // A short pull does not arm it.
    table->simulateDrag(QPointF(0, 60));
    QCOMPARE(header->state(), QpRefreshState::Idle);
    QCOMPARE(table->contentOffset().y(), 0.0);
    // A long pull (the content follows at half speed past the top) arms it; letting go refreshes.
    table->simulateDrag(QPointF(0, 200));
    QCOMPARE(header->state(), QpRefreshState::Refreshing);
    QCOMPARE(header->stateLabel()->text(), u"正在刷新数据中..."_s);
    // While refreshing, the top inset grows by 54 points and the content rests at -54, leaving the
    // header visible.
    QCOMPARE(table->contentInset().top, 54.0);
    QCOMPARE(table->contentOffset().y(), -54.0);
    QCOMPARE(refreshes, 0);
    QpTestEnvironment::advance(0);
    QCOMPARE(refreshes, 1);
    header->endRefreshing();
    QCOMPARE(header->state(), QpRefreshState::Idle);
    QCOMPARE(table->contentInset().top, 0.0);
    QCOMPARE(table->contentOffset().y(), 0.0);
    // From code, as a screen starts its first load.
    header->beginRefreshing();
    QpTestEnvironment::advance(0);
    QCOMPARE(refreshes, 2);
    QVERIFY(header->isRefreshing());
}

void TestPlatformLists::loadMoreFooter() {
    QpTestEnvironment env;
    Rows rows;
    rows.counts = {0};
    QpTableView* table = makeTable(env, &rows);
    int loads = 0;
    auto* footer = QpRefreshFooter::footerWithRefreshingBlock([&loads] { ++loads; });
    footer->attachTo(table);
    table->reloadData();
    // With no rows, the footer is hidden and adds no bottom inset.
    QVERIFY(footer->isHidden());   // hidden while the list is empty
    QCOMPARE(table->contentInset().bottom, 0.0);
    rows.counts = {30};
    table->reloadData();
    QVERIFY(!footer->isHidden());
    // Once there are rows, the footer shows and adds a 44-point bottom inset below the content.
    QCOMPARE(table->contentInset().bottom, 44.0);
    QCOMPARE(footer->stateLabel()->text(), u"点击或上拉加载更多"_s);
    // Scrolling to the end shows the footer, which starts loading.
    table->setContentOffset(table->maximumContentOffset());
    QCOMPARE(footer->state(), QpRefreshState::Refreshing);
    QpTestEnvironment::advance(0);
    QCOMPARE(loads, 1);
    // The footer sits at the content's end, 30 × 44 = 1320, in the table's coordinates, that is,
    // minus the offset.
    QCOMPARE(footer->geometry().top(), qRound(30 * 44 - table->contentOffset().y()));
    footer->endRefreshingWithNoMoreData();
    QCOMPARE(footer->stateLabel()->text(), u"已经全部加载完毕"_s);
    table->setContentOffset(QPointF(0, 0));
    // Scrolling away and back to the end would load again, but the no-more-data state stops it.
    table->setContentOffset(table->maximumContentOffset());
    QpTestEnvironment::advance(0);
    QCOMPARE(loads, 1);   // no more data: no more loads
    footer->endRefreshing();
    QCOMPARE(footer->state(), QpRefreshState::Idle);
    footer->setHidden(true);
    QCOMPARE(table->contentInset().bottom, 0.0);
}

void TestPlatformLists::footerMovedToAnotherListLeavesTheFirst() {
    QpTestEnvironment env;
    Rows first, second;
    first.counts = {30};
    second.counts = {30};
    QpTableView* a = makeTable(env, &first);
    QpTableView* b = makeTable(env, &second);
    int loads = 0;
    auto* footer = QpRefreshFooter::footerWithRefreshingBlock([&loads] { ++loads; });
    footer->attachTo(a);
    a->reloadData();
    QCOMPARE(a->contentInset().bottom, 44.0);
    // Attaching to b detaches the footer from a, so a's bottom inset returns to 0.
    footer->attachTo(b);
    b->reloadData();
    QCOMPARE(a->contentInset().bottom, 0.0);
    QCOMPARE(b->contentInset().bottom, 44.0);
    // Scrolling the first list to its end no longer loads anything.
    a->setContentOffset(a->maximumContentOffset());
    QpTestEnvironment::advance(0);
    QCOMPARE(footer->state(), QpRefreshState::Idle);
    QCOMPARE(loads, 0);
    b->setContentOffset(b->maximumContentOffset());
    QpTestEnvironment::advance(0);
    QCOMPARE(loads, 1);
}

QTEST_MAIN(TestPlatformLists)
#include "tst_platform_lists.moc"
