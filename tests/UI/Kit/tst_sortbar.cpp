/*
 * Tests a four-button sort bar (category, sales, price, filter) at the top of a product page: its
 * layout, the drop-down category list's height and scrolling, the price ordering reported to the
 * delegate, choosing a row, closing by the dimmed area, the cases with no delegate or no data
 * source, and the opening animation. Owner serves the category rows and records each query and
 * callback, so tests compare lists. makePage builds a page in the environment's window. The tap
 * helpers click whatever widget lies under a window point, so overlays such as the dimmed area get
 * the click as they would from a user. init makes animations instant, and openingAnimates turns
 * that off for itself.
 */
#include "QpAnimation.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include "TopSortView.h"
#include "TopSortViewButton.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Marks the active button and the ticked current row; kDark is for all others.
const QColor kRed(228, 57, 48);
const QColor kDark(56, 56, 56);

// The product list that owns the bar: category rows, and what the bar told it.
struct Owner : TopMenuViewDataSource, TopMenuMenuViewDelegate {
    // Titles served to the bar, with the "all" title at index 0.
    QStringList rows;
    // Each value passed to TopMenuSelectedPriority, in order.
    QList<int> priorities;
    QList<TopIndexPath> chosen;
    int filters = 0;
    // Every index path passed to the row-count query; listHeight expects row -1 among them.
    QList<TopIndexPath> asked;

    // Gives the same count whatever the path, and records the path.
    qint64 TopMenuViewNumberWithIndexPath(TopSortView*, const TopIndexPath& indexPath) override {
        asked << indexPath;
        return rows.size();
    }
    QString TopMenuViewTitleWithIndexPath(TopSortView*, const TopIndexPath& indexPath) override {
        // QStringList::value returns an empty string for a row outside the list.
        return rows.value(int(indexPath.row));
    }
    void TopMenuView(TopSortView*, const TopIndexPath& indexPath) override { chosen << indexPath; }
    void TopMenuSelectedPriority(int priority) override { priorities << priority; }
    void TopMenuFlilterClick() override { ++filters; }
};

// Index 0 is always the "all" title, the next eleven come from names, and later ones are
// generated: categories(13) ends with "分类12". mid trims to count, so categories(0) is empty.
QStringList categories(int count) {
    QStringList out{u"全部分类"_s};
    const QStringList names{u"生鲜水果"_s, u"粮油副食"_s, u"休闲零食"_s,
                            u"酒水饮料"_s, u"个护清洁"_s, u"家居日用"_s,
                            u"母婴用品"_s, u"数码家电"_s, u"服饰鞋包"_s,
                            u"图书文具"_s, u"运动户外"_s};
    for (int i = 1; i < count; ++i) out << names.value(i - 1, u"分类%1"_s.arg(i));
    return out.mid(0, count);
}

struct Page {
    QWidget* view = nullptr;
    TopSortView* bar = nullptr;
};

// The product list page under a 64-point navigation bar with a few rows of products below the bar.
Page makePage(QpTestEnvironment& env, Owner* owner, bool withDelegate = true) {
    Page p;
    p.view = new QWidget(env.window());
    p.view->setGeometry(0, 64, 375, 603);
    p.view->setAutoFillBackground(true);
    p.view->setPalette(QPalette(QColor(239, 239, 244)));
    for (int i = 0; i < 4; ++i) {
        auto* row = new QpLabel(u"  商品 %1    ¥%2.00"_s.arg(i + 1).arg(19 + i * 10), p.view);
        row->setAutoFillBackground(true);
        row->setPalette(QPalette(Qt::white));
        row->setGeometry(0, 45 + i * 111, 375, 110);
    }
    p.bar = new TopSortView(QRect(0, 0, 375, 44), p.view);
    // Without an owner neither role is set; withDelegate false sets only the data source.
    if (owner) {
        p.bar->setDataSource(owner);
        if (withDelegate) p.bar->setDelegate(owner);
    }
    // Called after the data source and delegate are set; with no data source the category title
    // stays empty, see priceWithoutDelegate.
    p.bar->setButtons();
    p.view->show();
    // Lets show and layout events land before tests read geometry.
    QCoreApplication::processEvents();
    return p;
}

void tapAt(QWidget* window, const QPoint& point) {
    // Falls back to the window itself when no child lies under the point.
    QWidget* target = window->childAt(point);
    if (!target) target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
    QCoreApplication::processEvents();
}

// Clicks the window point at the button's centre, so any widget lying over the button gets the
// click instead.
void tap(QWidget* button) { tapAt(button->window(), button->mapTo(button->window(), button->rect().center())); }

void tapRow(TopSortView* bar, int row) {
    // Section 0, the given row; a null cell fails the check here.
    QpTableViewCell* cell = bar->poptableView()->cellForRowAtIndexPath({0, row});
    QVERIFY(cell);
    tap(cell);
}

}  // namespace

class TestSortBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Instant animations let an opening or closing finish within the tap.
    void init() { QpAnimation::setInstant(true); }
    void cleanup() { QpAnimation::setInstant(false); }
    void buttons();
    void listHeight_data();
    void listHeight();
    void orderings_data();
    void orderings();
    void choosingARow_data();
    void choosingARow();
    void dimmedAreaCloses();
    void priceWithoutDelegate();
    void openingAnimates();
};

// Four quarter-width buttons with separators; title, a 5-point gap and image centred as a group.
void TestSortBar::buttons() {
    QpTestEnvironment env;
    Owner owner;
    owner.rows = categories(5);
    Page p = makePage(env, &owner);
    TopSortView* bar = p.bar;
    QCOMPARE(bar->geometry(), QRect(0, 0, 375, 44));
    // Each button starts 95 points after the previous one, leaving a 1-point separator at x 94.
    QCOMPARE(bar->leftButton()->geometry(), QRect(0, 0, 94, 44));
    QCOMPARE(bar->secondButton()->geometry().left(), 95);
    QCOMPARE(bar->thirdButton()->geometry().left(), 190);
    QCOMPARE(bar->fourthButton()->geometry().left(), 285);
    QCOMPARE(bar->leftButton()->currentTitle(), u"全部分类"_s);
    QCOMPARE(bar->secondButton()->currentTitle(), u"销量"_s);
    // Sales is the red, active ordering before any tap.
    QCOMPARE(bar->secondButton()->currentTitleColor(), kRed);
    QVERIFY(bar->secondButton()->currentImage().isNull());
    QCOMPARE(bar->thirdButton()->currentTitle(), u"价格"_s);
    QCOMPARE(bar->thirdButton()->currentImage(), QpImages::named(u"ic_updown_arrow_n"_s));
    QCOMPARE(bar->fourthButton()->currentTitle(), u"筛选"_s);
    QCOMPARE(bar->fourthButton()->currentImage(), QpImages::named(u"ic_filter_gray"_s));
    QCOMPARE(bar->leftButton()->currentImage(), QpImages::named(u"ic_forward-vector_up_sg"_s));
    QVERIFY(!bar->isTableOpen());
    // The dimmed area has zero height while the list is closed.
    QCOMPARE(bar->bgButton()->geometry(), QRect(0, 44, 375, 0));
    QCOMPARE(bar->poptableView()->height(), 0);
    for (TopSortViewButton* b : {bar->leftButton(), bar->thirdButton(), bar->fourthButton()}) {
        const qreal group = b->titleWidth() + TopSortViewButton::kGap + b->imageWidth();
        QVERIFY(group > 40);
        QCOMPARE(b->currentTitleColor(), kDark);
    }
    const QList<QWidget*> separators = bar->findChildren<QWidget*>(u"topSortSeparator"_s);
    QCOMPARE(separators.size(), 3);
    QCOMPARE(separators.first()->geometry(), QRect(94, 12, 1, 20));
    QpTestUi::screenshot(p.view, u"sortbar_closed"_s);
}

void TestSortBar::listHeight_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrolls");
    // 44 points per row, capped at 300: ten rows would need 440 and seven 308, so both scroll.
    QTest::newRow("10 rows: 440 cut to 300") << 10 << 300 << true;
    QTest::newRow("3 rows: 132") << 3 << 132 << false;
    QTest::newRow("7 rows: 308 cut to 300") << 7 << 300 << true;
    QTest::newRow("6 rows: 264") << 6 << 264 << false;
}

// Opened, the bar takes the screen's size, the area below it dims and the list is 44 per row,
// at most 300, scrolling beyond that.
void TestSortBar::listHeight() {
    QFETCH(int, rows);
    QFETCH(int, height);
    QFETCH(bool, scrolls);
    QpTestEnvironment env;
    Owner owner;
    owner.rows = categories(rows);
    Page p = makePage(env, &owner);
    tap(p.bar->leftButton());
    QVERIFY(p.bar->isTableOpen());
    // Opened, the bar takes the full 667-point screen height, and the dimmed area covers the 623
    // points below the buttons.
    QCOMPARE(p.bar->geometry(), QRect(0, 0, 375, 667));
    QCOMPARE(p.bar->bgButton()->geometry(), QRect(0, 44, 375, 623));
    QCOMPARE(p.bar->poptableView()->geometry(), QRect(0, 0, 375, height));
    // The reported table height stays rows·44 even when the view is capped at 300.
    QCOMPARE(p.bar->topTableHeight(), qreal(rows * 44));
    // Scrolling is possible only when the content is taller than the visible list.
    QCOMPARE(p.bar->poptableView()->maximumContentOffset().y() > 0, scrolls);
    QVERIFY(owner.asked.contains(TopIndexPath(0, -1)));
    QCOMPARE(p.bar->leftButton()->currentTitleColor(), kRed);
    QVERIFY(p.bar->bgButton()->backgroundColor().alpha() > 0);
    // The current category is the ticked, red row.
    QpTableViewCell* first = p.bar->poptableView()->cellForRowAtIndexPath({0, 0});
    QVERIFY(first && first->accessoryView());
    QCOMPARE(first->textLabel()->textColor(), kRed);
    QpTableViewCell* second = p.bar->poptableView()->cellForRowAtIndexPath({0, 1});
    QVERIFY(second && !second->accessoryView());
    QCOMPARE(second->textLabel()->textColor(), kDark);
    // Only two of the rows take screenshots.
    if (QTest::currentDataTag() == QLatin1String("3 rows: 132")) QpTestUi::screenshot(p.view, u"sortbar_open_3"_s);
    if (QTest::currentDataTag() == QLatin1String("10 rows: 440 cut to 300"))
        QpTestUi::screenshot(p.view, u"sortbar_open_10"_s);
    // A second tap on the category button closes the list.
    tap(p.bar->leftButton());
    QVERIFY(!p.bar->isTableOpen());
    QCOMPARE(p.bar->geometry(), QRect(0, 0, 375, 44));
    QCOMPARE(p.bar->poptableView()->height(), 0);
    QCOMPARE(p.bar->leftButton()->currentTitleColor(), kDark);
    // Closing with the button reports no choice.
    QVERIFY(owner.chosen.isEmpty());
}

void TestSortBar::orderings_data() {
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<int>("filters");
    QTest::addColumn<QString>("priceImage");
    QTest::addColumn<bool>("priceRed");
    const QString s = u"sales"_s, pr = u"price"_s, f = u"filter"_s;
    // Price reports 1 and 2 alternately, with the arrow up after 1 and down after 2; sales reports
    // 0.
    QTest::newRow("price three times: 1, 2, 1") << QStringList{pr, pr, pr} << QList<int>{1, 2, 1} << 0
                                               << u"ic_updown_arrow_up"_s << true;
    QTest::newRow("price twice: down arrow") << QStringList{pr, pr} << QList<int>{1, 2} << 0
                                            << u"ic_updown_arrow_d"_s << true;
    QTest::newRow("sales then price: 0, 1") << QStringList{s, pr} << QList<int>{0, 1} << 0
                                           << u"ic_updown_arrow_up"_s << true;
    QTest::newRow("price, sales, price: 1, 0, 1") << QStringList{pr, s, pr} << QList<int>{1, 0, 1} << 0
                                                 << u"ic_updown_arrow_up"_s << true;
    // A sales tap after price puts the price arrow back to neutral and takes away its red.
    QTest::newRow("price then sales resets the arrow") << QStringList{pr, s} << QList<int>{1, 0} << 0
                                                      << u"ic_updown_arrow_n"_s << false;
    // Filter taps are counted but report no priority.
    QTest::newRow("filter") << QStringList{f, f} << QList<int>{} << 2 << u"ic_updown_arrow_n"_s << false;
}

void TestSortBar::orderings() {
    QFETCH(QStringList, taps);
    QFETCH(QList<int>, reported);
    QFETCH(int, filters);
    QFETCH(QString, priceImage);
    QFETCH(bool, priceRed);
    QpTestEnvironment env;
    Owner owner;
    owner.rows = categories(4);
    Page p = makePage(env, &owner);
    for (const QString& t : taps) {
        if (t == QLatin1String("sales")) tap(p.bar->secondButton());
        else if (t == QLatin1String("price")) tap(p.bar->thirdButton());
        else tap(p.bar->fourthButton());
    }
    QCOMPARE(owner.priorities, reported);
    QCOMPARE(owner.filters, filters);
    QCOMPARE(p.bar->thirdButton()->currentImage(), QpImages::named(priceImage));
    QCOMPARE(p.bar->thirdButton()->currentTitleColor(), priceRed ? kRed : kDark);
    // Sales is red when its last tap comes after the last price tap, since lastIndexOf gives -1
    // when price is absent: {price, sales} gives 1 > 0, red, while {sales, price} gives 0 > 1,
    // dark. With no sales tap, sales stays red only if price was never tapped.
    const bool salesRed = taps.contains(u"sales"_s) ? taps.lastIndexOf(u"sales"_s) >
                                                                       taps.lastIndexOf(u"price"_s)
                                                                 : !taps.contains(u"price"_s);
    QCOMPARE(p.bar->secondButton()->currentTitleColor(), salesRed ? kRed : kDark);
    QVERIFY(!p.bar->isTableOpen());
    QCOMPARE(p.bar->geometry().height(), 44);
    if (QTest::currentDataTag() == QLatin1String("price twice: down arrow"))
        QpTestUi::screenshot(p.view, u"sortbar_price_down"_s);
}

void TestSortBar::choosingARow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    // categories(5) holds the "all" title at 0, so row 2 is the second name.
    QTest::newRow("another category") << 2 << u"粮油副食"_s;
    QTest::newRow("the current one") << 0 << u"全部分类"_s;
}

// A chosen row becomes the category button's title, the list closes and the delegate hears of it,
// also when the row is the current one.
void TestSortBar::choosingARow() {
    QFETCH(int, row);
    QFETCH(QString, title);
    QpTestEnvironment env;
    Owner owner;
    owner.rows = categories(5);
    Page p = makePage(env, &owner);
    tap(p.bar->leftButton());
    tapRow(p.bar, row);
    // Exactly one choice is reported, also for the row already current.
    QCOMPARE(owner.chosen, QList<TopIndexPath>{TopIndexPath(0, row)});
    QCOMPARE(p.bar->leftButton()->currentTitle(), title);
    // After closing, the category button is dark again with its arrow image.
    QCOMPARE(p.bar->leftButton()->currentTitleColor(), kDark);
    QCOMPARE(p.bar->leftButton()->currentImage(), QpImages::named(u"ic_forward-vector_up_sg"_s));
    QVERIFY(!p.bar->isTableOpen());
    QCOMPARE(p.bar->geometry(), QRect(0, 0, 375, 44));
    QCOMPARE(p.bar->bgButton()->height(), 0);
    QVERIFY(owner.priorities.isEmpty());
    if (row == 2) {
        QpTestUi::screenshot(p.view, u"sortbar_chosen"_s);
        tap(p.bar->leftButton());   // the new title is the ticked row
        QpTableViewCell* cell = p.bar->poptableView()->cellForRowAtIndexPath({0, 2});
        QVERIFY(cell && cell->accessoryView());
        QVERIFY(!p.bar->poptableView()->cellForRowAtIndexPath({0, 0})->accessoryView());
    }
}

// A tap on the dimmed area below the list closes it without telling the delegate.
void TestSortBar::dimmedAreaCloses() {
    QpTestEnvironment env;
    Owner owner;
    owner.rows = categories(3);
    Page p = makePage(env, &owner);
    tap(p.bar->leftButton());
    QVERIFY(p.bar->isTableOpen());
    // 64 for the navigation bar, 44 for the buttons and 132 for three rows put the point 100
    // points below the list, inside the dimmed area.
    tapAt(env.window(), QPoint(180, 64 + 44 + 132 + 100));
    QVERIFY(!p.bar->isTableOpen());
    QCOMPARE(p.bar->geometry().height(), 44);
    QVERIFY(owner.chosen.isEmpty());
    QVERIFY(owner.priorities.isEmpty());
    QCOMPARE(owner.filters, 0);
}

// Without a delegate the price button changes colour and direction but keeps its image.
void TestSortBar::priceWithoutDelegate() {
    QpTestEnvironment env;
    Owner owner;
    owner.rows = categories(3);
    Page p = makePage(env, &owner, false);
    // priceHigh starts true, the first price tap turns it false and a sales tap sets it back.
    QVERIFY(p.bar->priceHigh());
    tap(p.bar->thirdButton());
    QVERIFY(!p.bar->priceHigh());
    QCOMPARE(p.bar->thirdButton()->currentTitleColor(), kRed);
    QCOMPARE(p.bar->secondButton()->currentTitleColor(), kDark);
    // Without a delegate the image stays neutral, though the direction flips.
    QCOMPARE(p.bar->thirdButton()->currentImage(), QpImages::named(u"ic_updown_arrow_n"_s));
    tap(p.bar->secondButton());
    QVERIFY(p.bar->priceHigh());
    // No data source at all: an empty list and no title.
    Page bare = makePage(env, nullptr);
    QVERIFY(bare.bar->leftButton()->currentTitle().isEmpty());
    tap(bare.bar->leftButton());
    // With no rows the opened list keeps zero height.
    QCOMPARE(bare.bar->poptableView()->height(), 0);
    QCOMPARE(bare.bar->poptableView()->numberOfRowsInSection(0), 0);
}

// With animations on the manual clock the list grows over 0.2 s; closing again right away wins
// over the opening still under way.
void TestSortBar::openingAnimates() {
    // Replaces the instant mode that init set.
    QpAnimation::setInstant(false);
    QpTestEnvironment env;
    Owner owner;
    owner.rows = categories(5);
    Page p = makePage(env, &owner);
    tap(p.bar->leftButton());
    // 100 ms into the 200 ms opening, the height lies between 0 and its final value.
    QpTestEnvironment::advance(100);
    const int middle = p.bar->poptableView()->height();
    QVERIFY2(middle > 0 && middle < 220, qPrintable(QString::number(middle)));
    QpTestEnvironment::advance(150);
    // Five rows of 44 points make 220.
    QCOMPARE(p.bar->poptableView()->height(), 220);
    tap(p.bar->leftButton());
    QCOMPARE(p.bar->geometry().height(), 667);   // the bar shrinks when the closing ends
    // Two more taps reopen and close again before the first closing has ended; the last one wins,
    // so 300 ms later the bar is closed and back to 44 points.
    tap(p.bar->leftButton());
    tap(p.bar->leftButton());
    QpTestEnvironment::advance(300);
    QVERIFY(!p.bar->isTableOpen());
    QCOMPARE(p.bar->poptableView()->height(), 0);
    QCOMPARE(p.bar->geometry(), QRect(0, 0, 375, 44));
}

QTEST_MAIN(TestSortBar)
#include "tst_sortbar.moc"
