/*
 * Exercises swipe actions on table rows end to end. A CartScreen data source fills CartCell rows
 * and attaches right-side action buttons to each cell through setSweepTableview. The tests drive
 * real mouse drags and clicks, advance the test clock, then read the panel's x, the buttons, and
 * the taps and selections the screen recorded. init builds a fresh environment, screen and table
 * for each test function and data row. cleanup resets them in reverse order, so the table, which
 * holds raw pointers to the screen as data source and delegate, is destroyed first.
 */
#include "QpButton.h"
#include "QpLabel.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTableViewCellSweepAction.h"
#include "QpTableViewSweepActionDelegate.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpViewTag.h"
#include <QtTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr int kRowHeight = 90;
constexpr qint64 kSettle = 300;   // the panel's slide (250 ms) has ended

// Relative luminance of a colour on screen, and the contrast of two of them (1 to 21).
qreal luminance(const QColor& c) {
    // Turns a gamma-encoded 0..1 channel into linear light: values at or below 0.03928 are divided
    // by 12.92, larger ones are offset and raised to 2.4. For example, 0.5 gives (0.555 /
    // 1.055)^2.4 ≈ 0.214.
    const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // Green weighs most and blue least, and the weights sum to 1, so white gives 1 and black gives
    // 0.
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

qreal contrast(const QColor& a, const QColor& b) {
    const qreal la = luminance(a), lb = luminance(b);
    // Adding 0.05 to both keeps the ratio finite for black: white on black gives 1.05 / 0.05 = 21,
    // equal colours give 1, and swapping a and b gives the same result.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A cart-like row: the panel is the last subview of the content view and fills its height and
// width, keeping the x the swipe gave it.
class CartCell : public QpTableViewCell {
    Q_OBJECT
public:
    explicit CartCell(const QString& identifier) : QpTableViewCell(Style::Default, identifier) {
        setSelectionStyle(SelectionStyle::None);
        m_panel = new QWidget(contentView());
        // The auto-filled white Window colour makes the panel opaque, so whatever lies behind it
        // in the content view stays hidden until the panel slides.
        m_panel->setAutoFillBackground(true);
        QPalette p = m_panel->palette();
        p.setColor(QPalette::Window, Qt::white);
        m_panel->setPalette(p);
        m_name = new QpLabel(m_panel);
        m_name->setFontSize(15);
        m_name->setTextColor(QColor(56, 56, 56));
        m_price = new QpLabel(m_panel);
        m_price->setFontSize(15, true);
        m_price->setTextColor(QColor(228, 57, 48));
    }
    QWidget* panel() const { return m_panel; }
    void setTexts(const QString& name, const QString& price) {
        m_name->setText(name);
        m_price->setText(price);
    }

protected:
    void layoutSubviews() override {
        QpTableViewCell::layoutSubviews();
        const QSize s = contentView()->size();
        // Keeps the panel's current x instead of resetting it to 0, so a relayout during or after
        // a swipe does not snap an open row shut; only y, width and height follow the content
        // view.
        m_panel->setGeometry(m_panel->x(), 0, s.width(), s.height());
        // Both labels are inset 15 on each side and are 24 high, at y 15 and y 50; with kRowHeight
        // 90 the lower one ends at 74.
        m_name->setGeometry(15, 15, s.width() - 30, 24);
        m_price->setGeometry(15, 50, s.width() - 30, 24);
    }

private:
    QWidget* m_panel;
    QpLabel* m_name;
    QpLabel* m_price;
};

// The screen: rows of the cart, each configured with its actions whenever it is filled.
class CartScreen : public QObject, public QpTableViewDataSource, public QpTableViewDelegate,
                   public QpTableViewSweepActionDelegate {
    Q_OBJECT
public:
    // Right-side action titles given to every row on each fill; tests replace this list and call
    // reloadData to vary the number of buttons.
    QStringList actions{u"移入\n收藏夹"_s, u"删除"_s};
    int rows = 20;
    int fills = 0;
    // Each action tap as "row index title", in the order the taps arrive.
    QStringList taps;
    // Rows reported by didSelectRowAtIndexPath; the swipe tests expect it to stay empty.
    QList<QpIndexPath> selected;

    int numberOfRowsInSection(QpTableView*, int) override { return rows; }
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* table, const QpIndexPath& ip) override {
        // The unchecked cast holds because init registers "cart" with a factory that makes
        // CartCell.
        auto* cell = static_cast<CartCell*>(table->dequeueReusableCell(u"cart"_s, ip));
        cell->setTexts(u"智利车厘子 %1 号"_s.arg(ip.row + 1), u"¥ %1.90"_s.arg(59 + ip.row));
        // Runs on every fill, including for reused cells, with empty left actions and the current
        // actions list on the right.
        setSweepTableview(cell, table, {}, actions);
        ++fills;
        return cell;
    }
    void didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& ip) override { selected << ip; }
    void tableView(QpTableView* table, QpTableViewCell* cell, int index, const QString& title) override {
        // The row is looked up from the cell at tap time, so a tap on the second button of row 2
        // records "2 1" followed by that button's title.
        taps << u"%1 %2 %3"_s.arg(table->indexPathForCell(cell)->row).arg(index).arg(title);
    }
};
}  // namespace

class TestSwipeActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void buttonsUnderThePanel();
    void releaseThresholds_data();
    void releaseThresholds();
    void verticalStartLeavesItToTheTable();
    void openingAnotherClosesTheFirst();
    void scrollingTheTableClosesCells();
    void tapOnActionReachesTheDelegate();
    void plainTapStillSelectsTheRow();
    void states_data();
    void states();
    void cellWithoutSubviewsIsLeftAlone();
    void reconfiguringDoesNotPileUp();
    void rowsShownAnewAreClosed_data();
    void rowsShownAnewAreClosed();
    void titlesReadableOnTheirGround_data();
    void titlesReadableOnTheirGround();
    void screenshot();

private:
    // Unchecked cast, valid because every row comes from the cart factory.
    CartCell* cell(int row) const {
        return static_cast<CartCell*>(m_table->cellForRowAtIndexPath({0, row}));
    }
    // A horizontal drag on a row's panel, in table coordinates, through real mouse events.
    void drag(int row, const QList<QPoint>& points);
    // Rebuilt by init for each test function and each data row.
    std::unique_ptr<QpTestEnvironment> m_env;
    std::unique_ptr<CartScreen> m_screen;
    std::unique_ptr<QpTableView> m_table;
};

void TestSwipeActions::init() {
    m_env = std::make_unique<QpTestEnvironment>();
    m_screen = std::make_unique<CartScreen>();
    m_table = std::make_unique<QpTableView>();
    m_table->resize(375, 480);
    m_table->setRowHeight(kRowHeight);
    m_table->registerCell(u"cart"_s, []() { return new CartCell(u"cart"_s); });
    m_table->setDataSource(m_screen.get());
    m_table->setDelegate(m_screen.get());
    m_table->show();
    m_table->reloadData();
}

void TestSwipeActions::cleanup() {
    m_table.reset();
    m_screen.reset();
    m_env.reset();
}

void TestSwipeActions::drag(int row, const QList<QPoint>& points) {
    // Takes the row's vertical centre in viewport coordinates by subtracting the scroll offset,
    // adds each point's y to it, then maps into the panel, because QpTestUi::drag sends its events
    // to the panel. At offset 0, row 1 spans 90 to 180, so its points lie near y 135.
    QWidget* panel = cell(row)->panel();
    const int y = int(m_table->rectForRowAtIndexPath({0, row}).center().y() - m_table->contentOffset().y());
    QList<QPoint> path;
    for (const QPoint& p : points) path << panel->mapFrom(m_table.get(), QPoint(p.x(), y + p.y()));
    QpTestUi::drag(panel, path);
}

void TestSwipeActions::buttonsUnderThePanel() {
    CartCell* c = cell(0);
    const QList<QpButton*> buttons = sweepActionButtons(c);
    QCOMPARE(buttons.size(), 2);
    // With two actions in a 375-wide row, each button is 80 wide and the buttons are laid out from
    // the right edge in list order: the first at x 215, the last at 295, both full row height.
    QCOMPARE(buttons.at(0)->geometry(), QRect(375 - 160, 0, 80, kRowHeight));
    QCOMPARE(buttons.at(1)->geometry(), QRect(375 - 80, 0, 80, kRowHeight));
    QCOMPARE(buttons.at(0)->backgroundColor(), QColor(219, 219, 219));
    QCOMPARE(buttons.at(1)->backgroundColor(), QColor(251, 23, 28));
    QCOMPARE(buttons.at(0)->title(), u"移入\n收藏夹"_s);
    // The second button carries tag 1, its index in the action list.
    QCOMPARE(QpViewTag::tag(buttons.at(1)), 1);
    QCOMPARE(sweepPanel(c), c->panel());
    const QObjectList order = c->contentView()->children();
    // Children earlier in the list are painted beneath later siblings, so the buttons lie under
    // the panel.
    QVERIFY(order.indexOf(buttons.at(0)) < order.indexOf(c->panel()));
    QVERIFY(order.indexOf(buttons.at(1)) < order.indexOf(c->panel()));
    QCOMPARE(tableview(c), m_table.get());
    QCOMPARE(actionsRight(c), m_screen->actions);
    QVERIFY(actionsLeft(c).isEmpty());
}

// The release threshold is half the open width of 80 per action. Two actions open at a pull of 80
// but spring back at 79, three need 120, and one needs 40; an open panel always rests at the full
// width, whatever the overshoot.
void TestSwipeActions::releaseThresholds_data() {
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("release");   // horizontal translation when let go
    QTest::addColumn<int>("panelX");
    QTest::newRow("two actions, at -80: opens") << 2 << -80 << -160;
    QTest::newRow("two actions, at -79: springs back") << 2 << -79 << 0;
    QTest::newRow("two actions, far past") << 2 << -230 << -160;
    QTest::newRow("two actions, to the right") << 2 << 20 << 0;
    QTest::newRow("one action, at -40: opens") << 1 << -40 << -80;
    QTest::newRow("three actions, at -119: springs back") << 3 << -119 << 0;
    QTest::newRow("three actions, at -120: opens") << 3 << -120 << -240;
    QTest::newRow("no actions: closed either way") << 0 << -120 << 0;
}

void TestSwipeActions::releaseThresholds() {
    QFETCH(int, actions);
    QFETCH(int, release);
    QFETCH(int, panelX);
    // mid(3 - actions) keeps the last `actions` titles: 2 keeps the last two and 0 keeps none.
    // reloadData then refills the rows with that list.
    m_screen->actions = QStringList{u"置顶"_s, u"移入\n收藏夹"_s, u"删除"_s}.mid(3 - actions);
    m_table->reloadData();
    QCOMPARE(sweepActionButtons(cell(1)).size(), actions);
    const int x0 = 340;
    // The path starts at x 340, moves left by 10 and then 50 before ending at 340 + release, so
    // even a rightward release begins as a leftward horizontal drag.
    drag(1, {{x0, 0}, {x0 - 10, 0}, {x0 - 50, 0}, {x0 + release, 0}});
    if (release <= 0) QCOMPARE(cell(1)->panel()->x(), release);   // the panel followed the finger
    QpTestEnvironment::advance(kSettle);
    QCOMPARE(cell(1)->panel()->x(), panelX);
    // A swipe must not also count as a row tap.
    QVERIFY(m_screen->selected.isEmpty());
}

void TestSwipeActions::verticalStartLeavesItToTheTable() {
    // After this path the row must stay closed and the table must have scrolled, meaning the table
    // handled the gesture instead of the cell.
    drag(2, {{300, 0}, {290, 6}, {250, -40}, {200, -80}});
    QpTestEnvironment::advance(kSettle);
    QCOMPARE(cell(2)->panel()->x(), 0);
    QVERIFY(m_table->contentOffset().y() > 0);
    QVERIFY(m_screen->selected.isEmpty());
    // The next drag is a swipe again.
    const int row = m_table->indexPathsForVisibleRows().at(1).row;
    drag(row, {{300, 0}, {290, 0}, {200, 0}});
    QpTestEnvironment::advance(kSettle);
    QCOMPARE(cell(row)->panel()->x(), -160);
}

void TestSwipeActions::openingAnotherClosesTheFirst() {
    // A pull of 120 passes the threshold of 80, so row 0 settles at -160.
    drag(0, {{300, 0}, {290, 0}, {180, 0}});
    QpTestEnvironment::advance(kSettle);
    QCOMPARE(cell(0)->panel()->x(), -160);
    // Row 1 moves only 50, below its threshold; starting its swipe must still close row 0.
    drag(1, {{300, 0}, {290, 0}, {250, 0}});   // not far enough to open itself
    QpTestEnvironment::advance(kSettle);
    QCOMPARE(cell(0)->panel()->x(), 0);
    QCOMPARE(cell(1)->panel()->x(), 0);
}

void TestSwipeActions::scrollingTheTableClosesCells() {
    drag(0, {{300, 0}, {290, 0}, {180, 0}});
    // Starting this swipe closes row 0, as in the previous test, so only row 1 is checked open
    // before the table is dragged.
    drag(1, {{300, 0}, {290, 0}, {180, 0}});
    QpTestEnvironment::advance(kSettle);
    QCOMPARE(cell(1)->panel()->x(), -160);
    // Drags the table content up by 30; the scroll must close both rows.
    m_table->simulateDrag(QPointF(0, -30));
    QpTestEnvironment::advance(kSettle);
    QCOMPARE(cell(0)->panel()->x(), 0);
    QCOMPARE(cell(1)->panel()->x(), 0);
}

void TestSwipeActions::tapOnActionReachesTheDelegate() {
    drag(2, {{300, 0}, {290, 0}, {180, 0}});
    QpTestEnvironment::advance(kSettle);
    const QList<QpButton*> buttons = sweepActionButtons(cell(2));
    // The taps go right button first, then left, so the recorded order shows that each tap is
    // reported on its own, with that button's index and title.
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QCOMPARE(m_screen->taps, (QStringList{u"2 1 删除"_s, u"2 0 移入\n收藏夹"_s}));
    QCOMPARE(cell(2)->panel()->x(), -160);   // the screen closes it or reloads the row
    QVERIFY(m_screen->selected.isEmpty());
}

void TestSwipeActions::plainTapStillSelectsTheRow() {
    // A click at (100, 40) with no movement is not a swipe, so it must reach
    // didSelectRowAtIndexPath as row 3.
    QTest::mouseClick(cell(3)->panel(), Qt::LeftButton, {}, QPoint(100, 40));
    QCOMPARE(m_screen->selected, (QList<QpIndexPath>{{0, 3}}));
}

// setSwipeActionsState: 2 opens, 0 closes, 1 keeps the row as it is, and any other value, such as
// 7, closes.
void TestSwipeActions::states_data() {
    QTest::addColumn<bool>("openFirst");
    QTest::addColumn<uint>("state");
    QTest::addColumn<int>("panelX");
    QTest::newRow("0 closes") << true << 0u << 0;
    QTest::newRow("2 opens") << false << 2u << -160;
    QTest::newRow("1 leaves it open") << true << 1u << -160;
    QTest::newRow("1 leaves it closed") << false << 1u << 0;
    QTest::newRow("another value closes") << true << 7u << 0;
}

void TestSwipeActions::states() {
    QFETCH(bool, openFirst);
    QFETCH(uint, state);
    QFETCH(int, panelX);
    // When openFirst is set, the row is opened and allowed to settle before the state under test
    // is applied.
    if (openFirst) setSwipeActionsState(cell(0), 2);
    QpTestEnvironment::advance(kSettle);
    setSwipeActionsState(cell(0), state);
    QpTestEnvironment::advance(kSettle);
    QCOMPARE(cell(0)->panel()->x(), panelX);
}

void TestSwipeActions::cellWithoutSubviewsIsLeftAlone() {
    // The bare cell's content view has no subviews and so no panel to slide: setSweepTableview
    // must add no buttons and record neither the table nor the actions.
    QpTableViewCell bare;
    bare.resize(375, 44);
    setSweepTableview(&bare, m_table.get(), {u"a"_s}, {u"删除"_s});
    QVERIFY(sweepActionButtons(&bare).isEmpty());
    QVERIFY(!tableview(&bare));
    QVERIFY(actionsRight(&bare).isEmpty());
    QVERIFY(bare.contentView()->children().isEmpty());
    // The call must return without moving anything or failing.
    setSwipeActionsState(&bare, 2);   // nothing to move
}

void TestSwipeActions::reconfiguringDoesNotPileUp() {
    // Each reload refills the visible rows, calling setSweepTableview again every time.
    for (int i = 0; i < 4; ++i) m_table->reloadData();
    CartCell* c = cell(0);
    setSweepTableview(c, m_table.get(), {}, {u"删除"_s});
    QpTestEnvironment::advance(0);   // replaced buttons are gone
    // Only direct QpButton children are counted; a count of one means every button from earlier
    // calls was removed.
    QCOMPARE(c->contentView()->findChildren<QpButton*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    // A single action sits alone at the right edge, at x 295 and 80 wide.
    QCOMPARE(sweepActionButtons(c).at(0)->geometry(), QRect(375 - 80, 0, 80, kRowHeight));
    // One recogniser: the panel moves with the finger once, and opens to one action's width.
    drag(0, {{300, 0}, {290, 0}, {250, 0}, {250, 0}});
    QpTestEnvironment::advance(kSettle);
    QCOMPARE(c->panel()->x(), -80);
    // Dragging the table closes it once per drag, without piling up connections.
    m_table->simulateDrag(QPointF(0, -20));
    QpTestEnvironment::advance(kSettle);
    QCOMPARE(c->panel()->x(), 0);
    // A tap on the new button is reported once.
    setSwipeActionsState(c, 2);
    QpTestEnvironment::advance(kSettle);
    QTest::mouseClick(sweepActionButtons(c).at(0), Qt::LeftButton);
    QCOMPARE(m_screen->taps.size(), 1);
}

// "remove" drops the last row and reloads the table; when settled is false, that reload comes
// while row 1 is still sliding open.
void TestSwipeActions::rowsShownAnewAreClosed_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("settled");   // the panel had ended its slide open before the change
    QTest::newRow("row removed, table reloaded") << u"remove"_s << true;
    QTest::newRow("reloaded while still sliding open") << u"remove"_s << false;
    QTest::newRow("the row reloaded") << u"reloadRow"_s << true;
    QTest::newRow("scrolled away and back, cells reused") << u"scroll"_s << true;
}

// A cell that leaves the screen (reload, row reload, scrolling) comes back closed: no row is shown
// open that the user did not swipe, whichever row the reused cell now shows.
void TestSwipeActions::rowsShownAnewAreClosed() {
    QFETCH(QString, change);
    QFETCH(bool, settled);
    drag(1, {{300, 0}, {290, 0}, {180, 0}});
    if (settled) {
        QpTestEnvironment::advance(kSettle);
        QCOMPARE(cell(1)->panel()->x(), -160);
        // Tapping an action leaves the row open, as tapOnActionReachesTheDelegate shows, so any
        // closing below must come from the change.
        QTest::mouseClick(sweepActionButtons(cell(1)).at(1), Qt::LeftButton);
        QCOMPARE(m_screen->taps, QStringList{u"1 1 删除"_s});
    }
    // Lets pending slides finish before the open rows are listed, so a slide begun before the
    // change cannot leave a row open unnoticed.
    const auto openRows = [this] {
        QpTestEnvironment::advance(kSettle);
        return QpTestUi::openRows(m_table.get());
    };
    if (change == u"remove"_s) {
        --m_screen->rows;
        m_table->reloadData();
    } else if (change == u"reloadRow"_s) {
        m_table->reloadRows({{0, 1}});
    } else {
        // Scrolling ten rows down moves row 1 off screen so its cell can be reused; no row may be
        // open there, nor after returning to the top.
        m_table->setContentOffset(QPointF(0, kRowHeight * 10));
        QCOMPARE(openRows(), QStringList());
        m_table->setContentOffset(QPointF(0, 0));
    }
    QCOMPARE(openRows(), QStringList());
    // The reused cells still swipe as before.
    drag(2, {{300, 0}, {290, 0}, {180, 0}});
    QpTestEnvironment::advance(kSettle);
    QCOMPARE(cell(2)->panel()->x(), -160);
}

void TestSwipeActions::titlesReadableOnTheirGround_data() {
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("delete alone (order list, messages)") << QStringList{u"删除"_s};
    QTest::newRow("favourites and delete (cart)") << QStringList{u"移入\n收藏夹"_s, u"删除"_s};
    QTest::newRow("three actions") << QStringList{u"置顶"_s, u"移入\n收藏夹"_s, u"删除"_s};
}

// Each action's title, as the open row shows it, stands out from the button's ground by at least
// 3 to 1: the strongest title pixel against the ground beside it.
void TestSwipeActions::titlesReadableOnTheirGround() {
    QFETCH(QStringList, actions);
    m_screen->actions = actions;
    m_table->reloadData();
    QpTestUi::swipeOpen(cell(1));
    QpTestEnvironment::advance(kSettle);
    // The open width is 80 per action.
    QCOMPARE(cell(1)->panel()->x(), -80 * int(actions.size()));
    const QImage shown = m_table->grab().toImage();
    // Widget coordinates are multiplied by the device pixel ratio to address image pixels; at a
    // ratio of 2, an 80-wide button covers 160 image pixels.
    const qreal scale = shown.devicePixelRatio();
    const QList<QpButton*> buttons = sweepActionButtons(cell(1));
    QCOMPARE(buttons.size(), actions.size());
    for (QpButton* button : buttons) {
        const QRect area(button->mapTo(m_table.get(), QPoint(0, 0)) * scale, button->size() * scale);
        // The pixel two in from the button's corner must equal its background colour, which
        // confirms the reference ground before contrast is measured against it.
        const QColor ground = shown.pixelColor(area.topLeft() + QPoint(2, 2));
        QCOMPARE(ground, button->backgroundColor());
        // Starts at 1, the contrast of a colour with itself, and keeps the highest contrast any
        // pixel in the button reaches against the ground.
        qreal best = 1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) best = qMax(best, contrast(shown.pixelColor(x, y), ground));
        QVERIFY2(best >= 3, qPrintable(u"%1 on %2: %3 to 1"_s.arg(button->title().replace(u'\n', u' '), ground.name())
                                           .arg(best, 0, 'f', 2)));
    }
}

void TestSwipeActions::screenshot() {
    // Row 1 is opened and settled; row 3 is pressed and moved but released only after the
    // screenshot, so the image shows it mid-drag.
    setSwipeActionsState(cell(1), 2);
    QpTestEnvironment::advance(kSettle);
    // Row 4 is held half-way by the finger.
    QTest::mousePress(cell(3)->panel(), Qt::LeftButton, {}, QPoint(300, 40));
    QTest::mouseMove(cell(3)->panel(), QPoint(290, 40));
    // The last point is given in content-view coordinates and mapped into the panel, whose x
    // already follows the finger after the first move.
    QTest::mouseMove(cell(3)->panel(), cell(3)->panel()->mapFrom(cell(3)->contentView(), QPoint(240, 40)));
    QpTestUi::screenshot(m_table.get(), u"swipe_actions"_s);
    // Ends the press at the point last moved to.
    QTest::mouseRelease(cell(3)->panel(), Qt::LeftButton, {}, cell(3)->panel()->mapFrom(cell(3)->contentView(), QPoint(240, 40)));
}

QTEST_MAIN(TestSwipeActions)
#include "tst_swipe_actions.moc"
