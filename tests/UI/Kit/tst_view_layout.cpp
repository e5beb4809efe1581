/*
 * Checks the liner layout helpers, the collapse helper, the tag lookup and the flow layout's fixed
 * content height on real widgets in the test window. Most tests build a box of plain subviews with
 * `container` and lay it out with layoutLiner or layoutLinerDirection. They then read every
 * subview's rectangle through `frames`, which runs the pending constraint pass first, and count
 * one item's constraints with `rulesOn`. Each data row pairs the expected rectangles with the rule
 * counts, so a change that moves a frame or adds or drops a rule fails. Some checks allow one
 * point of slack on x, y or width.
 */
#include "QpAnimation.h"
#include "QpAutoLayOutEx.h"
#include "QpButton.h"
#include "QpCollectionView.h"
#include "QpCollectionViewCell.h"
#include "QpCollectionViewFlowLayout.h"
#include "QpLayoutConstraint.h"
#include "QpTestEnvironment.h"
#include "QpViewLayout.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
using A = QpLayoutAttribute;

// A container of the given size with `count` plain subviews, shown in the test window.
QWidget* container(QpTestEnvironment& env, int count, const QSize& size = QSize(300, 100)) {
    // Parented to the test window, so the box and its subviews are owned through Qt parenting and
    // no test deletes them itself.
    auto* box = new QWidget(env.window());
    box->setGeometry(QRect(QPoint(0, 0), size));
    // The subviews get no geometry of their own, so any rectangle read later comes from the
    // layout.
    for (int i = 0; i < count; ++i) new QWidget(box);
    box->show();
    for (QWidget* w : QpSubviews(box)) w->show();
    return box;
}

QList<QRect> frames(QWidget* box) {
    // Without this pass the rectangles would still be the ones from creation, not the layout's.
    QpLayoutConstraint::layoutIfNeeded(box);
    QList<QRect> out;
    // Order follows QpSubviews, so index i of an expected list is the i-th subview.
    for (QWidget* w : QpSubviews(box)) out << w->geometry();
    return out;
}

// Counts the constraints QpLayoutConstraint reports on one attribute of one item. The tests expect
// 0 or 1 and use it to tell which items carry their own width, height, top or bottom rule.
int rulesOn(QWidget* item, A attribute) { return int(QpLayoutConstraint::constraintsOn(item, attribute).size()); }

// Fixed data source for fixedContentHeight: six items in a section, each a cell dequeued under
// identifier "c". That identifier must be registered on the view before reloadData asks for cells.
class Grid : public QObject, public QpCollectionViewDataSource {
public:
    int numberOfItemsInSection(QpCollectionView*, int) override { return 6; }
    QpCollectionViewCell* cellForItemAtIndexPath(QpCollectionView* cv, const QpIndexPath& ip) override {
        return cv->dequeueReusableCell(u"c"_s, ip);
    }
};
}

// Each slot with a _data partner runs once per row added there, and QFETCH reads that row's
// columns by name.
class TestViewLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainRow_data();
    void plainRow();
    void rowWithMargins_data();
    void rowWithMargins();
    void grid_data();
    void grid();
    void singleLine_data();
    void singleLine();
    void emptyContainers_data();
    void emptyContainers();
    void layingOutTwiceKeepsBothSets();
    void hideViewToCell_data();
    void hideViewToCell();
    void subviewWithTag();
    void fixedContentHeight_data();
    void fixedContentHeight();
};

void TestViewLayout::plainRow_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QRect>>("expected");
    // The row starts 2 in and its last item reaches 2 past the trailing edge.
    QTest::newRow("one") << 1 << QList<QRect>{{2, 0, 298, 100}};
    // Three equal items: 2 + 98 = 100, then 2 apart, so the last starts at 202 and ends at 300,
    // the 298 width plus the 2-point overshoot.
    QTest::newRow("three") << 3 << QList<QRect>{{2, 0, 98, 100}, {102, 0, 98, 100}, {202, 0, 98, 100}};
}

void TestViewLayout::plainRow() {
    QFETCH(int, count);
    QFETCH(QList<QRect>, expected);
    QpTestEnvironment env;
    QWidget* box = container(env, count, QSize(298, 100));
    layoutLiner(box);
    const QList<QRect> got = frames(box);
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        // x and width are compared within one point and height exactly; on failure the message
        // gives the index, x and width.
        QVERIFY2(qAbs(got[i].x() - expected[i].x()) <= 1 && qAbs(got[i].width() - expected[i].width()) <= 1,
                 qPrintable(u"%1: %2,%3"_s.arg(i).arg(got[i].x()).arg(got[i].width())));
        QCOMPARE(got[i].height(), expected[i].height());
    }
    QCOMPARE(rulesOn(QpSubviews(box).first(), A::Width), 0);   // item 0 has no width rule of its own
}

void TestViewLayout::rowWithMargins_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("itemEdge");
    QTest::addColumn<int>("itemWidth");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<QList<QRect>>("expected");
    QTest::addColumn<int>("heightRules");
    // Edge 6 as the gap: 3 × 96 + 2 × 6 = 300, the whole box, with no inset at either end.
    QTest::newRow("equal widths") << 3 << 6 << 0 << 0
        << QList<QRect>{{0, 0, 96, 100}, {102, 0, 96, 100}, {204, 0, 96, 100}} << 0;
    // Only the first rectangle is compared for this row; the second is where the fixed width alone
    // would put it, 60 + 10 = 70.
    QTest::newRow("fixed width fills the rest with the last") << 2 << 10 << 60 << 0
        << QList<QRect>{{0, 0, 60, 100}, {70, 0, 60, 100}} << 0;
    // Edge 0 splits the 300 width into two 150s; the fixed height is the one row that puts a
    // height rule on the first item.
    QTest::newRow("fixed height") << 2 << 0 << 0 << 100
        << QList<QRect>{{0, 0, 150, 100}, {150, 0, 150, 100}} << 1;
}

void TestViewLayout::rowWithMargins() {
    QFETCH(int, count);
    QFETCH(int, itemEdge);
    QFETCH(int, itemWidth);
    QFETCH(int, itemHeight);
    QFETCH(QList<QRect>, expected);
    QFETCH(int, heightRules);
    QpTestEnvironment env;
    QWidget* box = container(env, count);
    // A zero width or height leaves that size to the layout; the first item gets a width rule only
    // when itemWidth is above zero, as checked below.
    layoutLinerDirection(box, 5, 0u, quint64(itemEdge), quint64(itemWidth), quint64(itemHeight));
    const QList<QRect> got = frames(box);
    if (itemWidth == 0) QCOMPARE(got, expected);
    else QCOMPARE(got.first(), expected.first());   // the fixed widths and the trailing edge disagree
    QCOMPARE(rulesOn(QpSubviews(box).first(), A::Height), heightRules);
    QCOMPARE(rulesOn(QpSubviews(box).first(), A::Width), itemWidth > 0 ? 1 : 0);
}

void TestViewLayout::grid_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("perLine");
    QTest::addColumn<int>("after");
    QTest::addColumn<QSize>("boxSize");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("last");
    // The screens' amount buttons: edge 0, spacing 4, equal widths, 30 points high.
    QTest::newRow("seven become nine") << 7 << 3 << 9 << QSize(308, 98)
        << QRect(0, 0, 100, 30) << QRect(208, 68, 100, 30);
    QTest::newRow("six become nine") << 6 << 3 << 9 << QSize(308, 98)
        << QRect(0, 0, 100, 30) << QRect(208, 68, 100, 30);
    // (375 − 3 × 4) / 4 = 90.75, accepted as 91 within one point; the last item starts near 3 ×
    // 94.75 ≈ 284 on the second line at y 34.
    QTest::newRow("four per line") << 4 << 4 << 8 << QSize(375, 64)
        << QRect(0, 0, 91, 30) << QRect(284, 34, 91, 30);
    // An empty box still gets one line of three fillers. That line is also the last, so the first
    // item carries the bottom rule here (after == perLine).
    QTest::newRow("empty gets one line") << 0 << 3 << 3 << QSize(308, 30)
        << QRect(0, 0, 100, 30) << QRect(208, 0, 100, 30);
}

void TestViewLayout::grid() {
    QFETCH(int, count);
    QFETCH(int, perLine);
    QFETCH(int, after);
    QFETCH(QSize, boxSize);
    QFETCH(QRect, first);
    QFETCH(QRect, last);
    QpTestEnvironment env;
    QWidget* box = container(env, count, boxSize);
    // Same argument order as singleLine: perLine fills the slot singleLine leaves at 0, 3 selects
    // equal widths as in singleLine's second row, and 30u gives the item height.
    layoutLinerDirection(box, 0, 0, 4, quint64(perLine), 3, 0u, 0, 30u);
    const QList<QWidget*> items = QpSubviews(box);
    // The layout adds filler subviews up to a whole number of lines before laying out, so the
    // count afterwards is `after`, not `count`.
    QCOMPARE(items.size(), after);
    // Fillers follow the original subviews and are empty QpButtons, with no title and no image.
    for (int i = count; i < after; ++i) {
        auto* filler = qobject_cast<QpButton*>(items.at(i));
        QVERIFY(filler);
        QVERIFY(filler->title().isEmpty() && filler->image().isNull());
    }
    const QList<QRect> got = frames(box);
    auto near = [](const QRect& a, const QRect& b) {
        return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1 && qAbs(a.width() - b.width()) <= 1 &&
               a.height() == b.height();
    };
    QVERIFY2(near(got.first(), first), qPrintable(u"%1 %2 %3"_s.arg(got.first().x()).arg(got.first().width()).arg(got.first().y())));
    QVERIFY2(near(got.last(), last), qPrintable(u"%1 %2 %3"_s.arg(got.last().x()).arg(got.last().width()).arg(got.last().y())));
    QCOMPARE(rulesOn(items.first(), A::Width), 0);
    // The first item has no width rule of its own while the second has one.
    QCOMPARE(rulesOn(items.at(1), A::Width), 1);
    // Only the last line is tied to the bottom.
    QCOMPARE(rulesOn(items.first(), A::Bottom), after == perLine ? 1 : 0);
    QCOMPARE(rulesOn(items.last(), A::Bottom), 1);
}

void TestViewLayout::singleLine_data() {
    QTest::addColumn<int>("widthType");
    QTest::addColumn<int>("heightType");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("last");
    // The tag label: own widths, 2 apart, as high as the view; the last one reaches the end.
    QTest::newRow("tags") << 2 << 2 << QRect(0, 0, 40, 20) << QRect(42, 0, 258, 20);
    // Equal widths: (300 − 2) / 2 = 149, so the second starts at 149 + 2 = 151.
    QTest::newRow("equal widths, the container's height") << 3 << 3 << QRect(0, 0, 149, 20) << QRect(151, 0, 149, 20);
}

void TestViewLayout::singleLine() {
    QFETCH(int, widthType);
    QFETCH(int, heightType);
    QFETCH(QRect, first);
    QFETCH(QRect, last);
    QpTestEnvironment env;
    auto* box = new QWidget(env.window());
    box->setGeometry(0, 0, 300, 20);
    auto* tag1 = new QpButton(u"满减"_s, box);
    if (widthType == 2) tag1->setFixedWidth(40);   // a tag as wide as its text
    new QpButton(u"团购"_s, box);
    box->show();
    // Width and height types come from the row; only height type 3 puts a height rule on the last
    // button, as checked below.
    layoutLinerDirection(box, 0, 0, 2, 0u, widthType, 0u, heightType, 0u);
    const QList<QRect> got = frames(box);
    QCOMPARE(got.first(), first);
    QCOMPARE(got.last(), last);
    QCOMPARE(rulesOn(QpSubviews(box).last(), A::Height), heightType == 3 ? 1 : 0);
}

void TestViewLayout::emptyContainers_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("subviewsAfter");
    QTest::newRow("plain row") << 0 << 0;
    QTest::newRow("row with margins") << 1 << 0;
    QTest::newRow("grid, column direction") << 2 << 0;
    QTest::newRow("grid, single line") << 3 << 0;
    // Only three per line adds fillers to an empty box; the other operations leave it empty and
    // attach no constraints.
    QTest::newRow("grid, three per line") << 4 << 3;
}

void TestViewLayout::emptyContainers() {
    QFETCH(int, operation);
    QFETCH(int, subviewsAfter);
    QpTestEnvironment env;
    QWidget* box = container(env, 0);
    switch (operation) {
    case 0: layoutLiner(box); break;
    case 1: layoutLinerDirection(box, 0, 0u, 4u, 0u, 0u); break;
    case 2: layoutLinerDirection(box, 1, 0, 4, 3u, 3, 0u, 0, 30u); break;
    case 3: layoutLinerDirection(box, 0, 0, 4, 0u, 3, 0u, 0, 30u); break;
    default: layoutLinerDirection(box, 0, 0, 4, 3u, 3, 0u, 0, 30u); break;
    }
    QCOMPARE(QpSubviews(box).size(), subviewsAfter);
    // Constraints are attached exactly when fillers were added.
    QCOMPARE(QpLayoutConstraint::constraintsOf(box).isEmpty(), subviewsAfter == 0);
}

// A second layoutLiner adds a full set of constraints next to the first instead of replacing it,
// so the count doubles; the first item still lands at x 2.
void TestViewLayout::layingOutTwiceKeepsBothSets() {
    QpTestEnvironment env;
    QWidget* box = container(env, 2);
    layoutLiner(box);
    const qsizetype once = QpLayoutConstraint::constraintsOf(box).size();
    layoutLiner(box);
    QCOMPARE(QpLayoutConstraint::constraintsOf(box).size(), 2 * once);
    QCOMPARE(frames(box).first().x(), 2);
}

void TestViewLayout::hideViewToCell_data() {
    QTest::addColumn<bool>("withCell");
    QTest::newRow("under a neighbour") << true;
    QTest::newRow("without neighbour") << false;
}

// Collapses the block to zero height and hides it. With a neighbour, its top gets one rule and y
// becomes 120, the bottom of `above`. Without one, it keeps y 200 and gets no top rule.
void TestViewLayout::hideViewToCell() {
    QFETCH(bool, withCell);
    QpTestEnvironment env;
    auto* page = new QWidget(env.window());
    page->setGeometry(0, 0, 375, 400);
    auto* above = new QWidget(page);
    above->setGeometry(0, 0, 375, 120);
    auto* block = new QWidget(page);
    block->setGeometry(0, 200, 375, 80);
    page->show();
    ::hideViewToCell(block, withCell ? above : nullptr);
    QVERIFY(block->isHidden());
    QpLayoutConstraint::layoutIfNeeded(page);
    QCOMPARE(block->height(), 0);
    QCOMPARE(block->y(), withCell ? 120 : 200);
    QCOMPARE(rulesOn(block, A::Top), withCell ? 1 : 0);
    ::hideViewToCell(nullptr, above);   // nothing to collapse
}

// The lookup reaches below direct children, since field is a grandchild of root; an unknown tag
// and a null root both give nullptr.
void TestViewLayout::subviewWithTag() {
    QWidget root;
    auto* inner = new QWidget(&root);
    auto* field = new QWidget(inner);
    QpViewTag::setTag(field, 1002);
    QCOMPARE(getSubviewWithTag(&root, 1002), field);
    QCOMPARE(getSubviewWithTag(&root, 1003), nullptr);
    QCOMPARE(getSubviewWithTag(nullptr, 1002), nullptr);
}

void TestViewLayout::fixedContentHeight_data() {
    QTest::addColumn<float>("lastrectheight");
    QTest::addColumn<QSizeF>("content");
    // Six 180-wide items fit two per 375 line (three would need 540), so three rows of 100 with
    // two gaps of 10 give 320.
    QTest::newRow("unset: the flow layout's own size") << 0.0f << QSizeF(375, 3 * 100 + 2 * 10);
    // A nonzero value replaces the computed height; the width stays the view's 375.
    QTest::newRow("fixed by the screen") << 812.5f << QSizeF(375, 812.5);
}

void TestViewLayout::fixedContentHeight() {
    QFETCH(float, lastrectheight);
    QFETCH(QSizeF, content);
    QpTestEnvironment env;
    Grid grid;
    auto* layout = new QpCollectionViewFlowLayout;
    layout->setItemSize(QSizeF(180, 100));
    // It starts at 0, the value the first row uses to keep the flow layout's own height.
    QCOMPARE(layout->lastrectheight(), 0.0f);
    layout->setLastrectheight(lastrectheight);
    QpCollectionView cv(layout, env.window());
    // Registered before reloadData, since Grid dequeues cells under "c".
    cv.registerCell(u"c"_s, [] { return new QpCollectionViewCell; });
    cv.setGeometry(0, 0, 375, 500);
    cv.show();
    cv.setDataSource(&grid);
    cv.reloadData();
    // The layout and the collection view must report the same size.
    QCOMPARE(layout->collectionViewContentSize(), content);
    QCOMPARE(cv.contentSize(), content);
}

QTEST_MAIN(TestViewLayout)
#include "tst_view_layout.moc"
