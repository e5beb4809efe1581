/*
 * Checks QpTabView, a title strip over a page strip, both collection views, built from
 * QpTabViewItem entries whose pages come from a screen registry and are named by the create block
 * passed to reload. RecordingPage appends each appearance call to one shared log, which init
 * clears, so tests compare the exact sequence of appearance calls. Each test sets the contents and
 * calls reload with the host controller. It then selects pages by tapping titles, dragging, or
 * calling setIndex and setSelectedIndex, and checks the index, the strip offsets and the title
 * cell state. makeTab replaces the host each time and creates the tab with the host as its parent.
 */
#include "QpCollectionView.h"
#include "QpLabel.h"
#include "QpScreenRegistry.h"
#include "QpTabView.h"
#include "QpTabViewContainnerCell.h"
#include "QpTabViewSelectorCell.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpViewController.h"
#include "QpViewTag.h"
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// A function-local static, so the log outlives each test and must be cleared in init; pages of
// every tab append to it.
QStringList& appearanceLog() {
    static QStringList log;
    return log;
}

// A page that writes its appearance calls to the log under its object name.
class RecordingPage : public QpViewController {
    Q_OBJECT
public:
    // Runs when the view loads: a light grey background and a centred label in a vertical layout.
    void viewDidLoad() override {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(250, 250, 250));
        setPalette(p);
        auto* layout = new QVBoxLayout(this);
        m_label = new QpLabel(this);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setFontSize(20);
        layout->addWidget(m_label);
    }
    void viewWillAppear(bool animated) override { record(u"willAppear"_s, animated); }
    void viewDidAppear(bool animated) override { record(u"didAppear"_s, animated); }
    void viewWillDisappear(bool animated) override { record(u"willDisappear"_s, animated); }
    void viewDidDisappear(bool animated) override { record(u"didDisappear"_s, animated); }
    void setText(const QString& text) {
        // m_label is created only in viewDidLoad, so the view is loaded first to make sure the
        // label exists before text is set.
        loadViewIfNeeded();
        m_label->setText(text);
    }

private:
    void record(const QString& what, bool animated) {
        // Entries read like "p0 willAppear"; " (not animated)" is appended only when animated is
        // false, so an expected entry without it also asserts that the call was animated.
        appearanceLog() << objectName() + u' ' + what + (animated ? QString() : u" (not animated)"_s);
    }
    QpLabel* m_label = nullptr;
};

// Registers the factory during static initialisation under "TabTest" and "Recorder", the same pair
// pages() gives every item; the returned flag is kept only so the call runs.
[[maybe_unused]] const bool registered = QpScreenRegistry::registerScreen(
    u"TabTest"_s, u"Recorder"_s, []() -> QpViewController* { return new RecordingPage; });

QList<QpTabViewItem> pages(int count) {
    const QStringList titles{u"商品"_s, u"门店"_s, u"商户"_s, u"活动"_s, u"资讯"_s, u"其他"_s};
    QList<QpTabViewItem> out;
    // Only six titles exist, and the tests ask for at most six pages.
    for (int i = 0; i < count; ++i) out << QpTabViewItem(titles.value(i), u"TabTest"_s, u"Recorder"_s);
    return out;
}

// Names each page p0, p1, ... and records the create calls.
QpTabView::CreateBlock naming(QStringList* calls = nullptr) {
    // Called once per page with its index: names the page p<index>, gives a RecordingPage its
    // label text and, when calls is given, appends the index and class name, such as "0
    // RecordingPage".
    return [calls](int index, QpViewController* controller) {
        controller->setObjectName(u"p%1"_s.arg(index));
        // qobject_cast yields null for other page types, which are then only named.
        if (auto* page = qobject_cast<RecordingPage*>(controller)) page->setText(u"第 %1 页"_s.arg(index + 1));
        if (calls) calls->append(u"%1 %2"_s.arg(index).arg(QString::fromLatin1(controller->metaObject()->className())));
    };
}

// Returns null if the cell at that row is not a selector cell.
QpTabViewSelectorCell* titleCell(QpTabView* tab, int row) {
    return qobject_cast<QpTabViewSelectorCell*>(tab->titleStrip()->cellForItemAtIndexPath({0, row}));
}
}  // namespace

class TestTabView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void emptyContents();
    void reloadBuildsAndSelectsTheFirstPage();
    void titleWidths_data();
    void titleWidths();
    void tapOnTitle_data();
    void tapOnTitle();
    void secondReloadReplacesThePages();
    void outOfRangeIndices_data();
    void outOfRangeIndices();
    void selectionScrollsTheTitleStrip();
    void pageDragSelects_data();
    void pageDragSelects();
    void titleLook();
    void reloadTitleShowsNewTitles();
    void missingSceneGivesAnEmptyPage();
    void screenshots();

private:
    QpTabView* makeTab(int width = 375);
    std::unique_ptr<QpTestEnvironment> m_env;
    std::unique_ptr<QpViewController> m_host;
};

void TestTabView::init() {
    m_env = std::make_unique<QpTestEnvironment>();
    appearanceLog().clear();
}

void TestTabView::cleanup() {
    // The host, and with it the tab, goes before the environment.
    m_host.reset();
    m_env.reset();
}

QpTabView* TestTabView::makeTab(int width) {
    m_host = std::make_unique<QpViewController>();
    m_host->resize(width, 500);
    auto* tab = new QpTabView(m_host.get());
    tab->setGeometry(0, 0, width, 500);
    m_host->show();
    return tab;
}

void TestTabView::emptyContents() {
    QpTabView* tab = makeTab();
    // With no contents set, an index of -1 means nothing is selected, and no page appears.
    tab->reload(m_host.get(), naming());
    QCOMPARE(tab->index(), -1);
    QVERIFY(!tab->getSelectedController());
    QVERIFY(!tab->getControllerWithIndex(0));
    QCOMPARE(tab->titleStrip()->numberOfItemsInSection(0), 0);
    QCOMPARE(tab->pageStrip()->numberOfItemsInSection(0), 0);
    QVERIFY(appearanceLog().isEmpty());
}

void TestTabView::reloadBuildsAndSelectsTheFirstPage() {
    QpTabView* tab = makeTab();
    tab->setContents(pages(3));
    QStringList calls;
    tab->reload(m_host.get(), naming(&calls));
    // Pages are created in index order during reload.
    QCOMPARE(calls, (QStringList{u"0 RecordingPage"_s, u"1 RecordingPage"_s, u"2 RecordingPage"_s}));
    // Page 0 appears; there was no page before, so nothing disappears.
    QCOMPARE(appearanceLog(), QStringList{u"p0 willAppear"_s});
    QCOMPARE(tab->index(), 0);
    QCOMPARE(tab->getSelectedController(), tab->getControllerWithIndex(0));
    for (int i = 0; i < 3; ++i) {
        QpViewController* page = tab->getControllerWithIndex(i);
        QCOMPARE(page->objectName(), u"p%1"_s.arg(i));
        // Every page becomes a child controller of the host given to reload and is tagged with its
        // index.
        QCOMPARE(page->parentViewController(), m_host.get());
        QCOMPARE(QpViewTag::tag(page), i);
        QVERIFY(page->isViewLoaded());
    }
    QCOMPARE(tab->titleStrip()->numberOfItemsInSection(0), 3);
    QCOMPARE(tab->pageStrip()->numberOfItemsInSection(0), 3);
    // theOne marks the selected title cell.
    QVERIFY(titleCell(tab, 0)->theOne());
    QVERIFY(!titleCell(tab, 1)->theOne());
    QCOMPARE(titleCell(tab, 1)->title(), u"门店"_s);
    // Strips: titles along the top, 40 high; the page strip below, paging, not user-scrollable.
    QCOMPARE(tab->titleStrip()->geometry(), QRect(0, 0, 375, 40));
    QCOMPARE(tab->pageStrip()->geometry(), QRect(0, 40, 375, 460));
    QVERIFY(tab->pageStrip()->isPagingEnabled());
    // Paging but not scroll-enabled, so only selection moves the page strip unless a host turns
    // scrolling on, as pageDragSelects does.
    QVERIFY(!tab->pageStrip()->isScrollEnabled());
    // The page's view fills its cell.
    auto* cell = qobject_cast<QpTabViewContainnerCell*>(tab->pageStrip()->cellForItemAtIndexPath({0, 0}));
    QVERIFY(cell);
    QCOMPARE(cell->tabContentView(), tab->getControllerWithIndex(0));
    QCOMPARE(cell->geometry().size(), QSize(375, 460));
    QCOMPARE(tab->getControllerWithIndex(0)->geometry(), QRect(0, 0, 375, 460));
    QVERIFY(tab->getControllerWithIndex(0)->isVisible());
}

// With fix set, the titles share the width evenly (375 / 3 = 125, 320 / 4 = 80); without it each
// title is 100. Only five titles of 100, 500 in all, exceed the 375 view, so only that strip can
// be dragged.
void TestTabView::titleWidths_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("fix");
    QTest::addColumn<qreal>("titleWidth");
    QTest::addColumn<bool>("swipeable");
    QTest::newRow("three pages share 375") << 375 << 3 << true << 125.0 << false;
    QTest::newRow("three pages, 100 each") << 375 << 3 << false << 100.0 << false;
    QTest::newRow("four pages share 320") << 320 << 4 << true << 80.0 << false;
    QTest::newRow("five pages, 100 each, wider than the view") << 375 << 5 << false << 100.0 << true;
}

void TestTabView::titleWidths() {
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(bool, fix);
    QFETCH(qreal, titleWidth);
    QFETCH(bool, swipeable);
    QpTabView* tab = makeTab(width);
    tab->setFixSelector(fix);
    tab->setContents(pages(count));
    tab->reload(m_host.get(), naming());
    for (int i = 0; i < count; ++i)
        QCOMPARE(tab->titleStrip()->frameForItemAtIndexPath({0, i}), QRectF(i * titleWidth, 0, titleWidth, 40));
    // Page 1 starts one full width to the right; every page frame is the tab's width by 460.
    QCOMPARE(tab->pageStrip()->frameForItemAtIndexPath({0, 1}), QRectF(width, 0, width, 460));
    tab->titleStrip()->simulateDrag(QPointF(-80, 0));
    // A leftward drag of 80 moves the strip only if its content is wider than the view.
    QCOMPARE(tab->titleStrip()->contentOffset().x() > 0, swipeable);
}

// A change of selection logs willDisappear for the old page before willAppear for the new one;
// tapping the selected title logs nothing.
void TestTabView::tapOnTitle_data() {
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("index");
    QTest::newRow("third title") << QList<int>{2} << QStringList{u"p0 willDisappear"_s, u"p2 willAppear"_s} << 2;
    QTest::newRow("the selected title: nothing") << QList<int>{0} << QStringList() << 0;
    QTest::newRow("second, then back to the first")
        << QList<int>{1, 0}
        << QStringList{u"p0 willDisappear"_s, u"p1 willAppear"_s, u"p1 willDisappear"_s, u"p0 willAppear"_s} << 0;
}

void TestTabView::tapOnTitle() {
    QFETCH(QList<int>, taps);
    QFETCH(QStringList, log);
    QFETCH(int, index);
    QpTabView* tab = makeTab();
    tab->setContents(pages(3));
    tab->reload(m_host.get(), naming());
    // Drops reload's "p0 willAppear" so that only the effects of the taps are compared.
    appearanceLog().clear();
    for (int row : taps) {
        const QRect r = tab->titleStrip()->frameForItemAtIndexPath({0, row}).toRect();
        QTest::mouseClick(tab->titleStrip(), Qt::LeftButton, {}, r.center());
    }
    QCOMPARE(appearanceLog(), log);   // only the "will" calls, never did-appear or did-disappear
    QCOMPARE(tab->index(), index);
    for (int i = 0; i < 3; ++i) QCOMPARE(titleCell(tab, i)->theOne(), i == index);
    // The page strip shows the page; the title strip stays where it was.
    QCOMPARE(tab->pageStrip()->contentOffset(), QPointF(375.0 * index, 0));
    QCOMPARE(tab->titleStrip()->contentOffset(), QPointF(0, 0));
}

void TestTabView::secondReloadReplacesThePages() {
    QpTabView* tab = makeTab();
    tab->setContents(pages(3));
    tab->reload(m_host.get(), naming());
    // Selecting page 2 first makes the later reset to index 0 observable.
    tab->setIndex(2);
    // QPointer turns null once the page is deleted, which the last check relies on.
    QPointer<QpViewController> old = tab->getControllerWithIndex(1);
    appearanceLog().clear();
    tab->setContents(pages(2));
    tab->reload(m_host.get(), naming());
    QCOMPARE(old->parentViewController(), nullptr);
    QVERIFY(tab->getControllerWithIndex(1) != old.data());
    QVERIFY(!tab->getControllerWithIndex(2));
    // Only the new p0 appears; the previously selected page logs no willDisappear.
    QCOMPARE(appearanceLog(), QStringList{u"p0 willAppear"_s});
    QCOMPARE(tab->index(), 0);
    QCOMPARE(tab->pageStrip()->contentOffset(), QPointF(0, 0));
    // The old pages are still valid above and are gone only after pending events run here.
    QpTestEnvironment::advance(0);
    QVERIFY(!old);   // the earlier pages are gone
}

void TestTabView::outOfRangeIndices_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("page count") << 3;
    QTest::newRow("far beyond") << 40;
}

// -1, the page count 3 and 40 are all rejected by both setters: the index stays 0 and no
// appearance call is logged.
void TestTabView::outOfRangeIndices() {
    QFETCH(int, index);
    QpTabView* tab = makeTab();
    tab->setContents(pages(3));
    tab->reload(m_host.get(), naming());
    appearanceLog().clear();
    QVERIFY(!tab->getControllerWithIndex(index));
    tab->setIndex(index);
    tab->setSelectedIndex(index, true, true);
    QCOMPARE(tab->index(), 0);
    QVERIFY(appearanceLog().isEmpty());
}

void TestTabView::selectionScrollsTheTitleStrip() {
    QpTabView* tab = makeTab();
    tab->setContents(pages(6));
    tab->reload(m_host.get(), naming());
    // Six titles of 100 make a 600-wide strip in a 375 view; with the last argument false, the
    // page strip stays at 0 while title 2, at x 200, scrolls to the left edge.
    tab->setSelectedIndex(2, true, false);
    QpTestEnvironment::advance(400);
    QCOMPARE(tab->titleStrip()->contentOffset(), QPointF(200, 0));   // the title at the left edge
    QCOMPARE(tab->pageStrip()->contentOffset(), QPointF(0, 0));
    tab->setSelectedIndex(5, true, false);   // as far as the strip goes
    QpTestEnvironment::advance(400);
    // Title 5 at x 500 would need offset 500, but the strip stops at its maximum, 600 - 375 = 225.
    QCOMPARE(tab->titleStrip()->contentOffset(), QPointF(600 - 375, 0));
}

// A drag past half of the 375 page selects the next page; a shorter drag stays on the current one.
void TestTabView::pageDragSelects_data() {
    QTest::addColumn<qreal>("drag");
    QTest::addColumn<int>("index");
    QTest::newRow("past half a page") << 0.6 * 375 << 1;
    QTest::newRow("short of half a page") << 0.45 * 375 << 0;
}

void TestTabView::pageDragSelects() {
    QFETCH(qreal, drag);
    QFETCH(int, index);
    QpTabView* tab = makeTab();
    tab->setContents(pages(3));
    tab->reload(m_host.get(), naming());
    tab->pageStrip()->setScrollEnabled(true);   // a host may let the user swipe the pages
    appearanceLog().clear();
    tab->pageStrip()->simulateDrag(QPointF(-drag, 0));
    QCOMPARE(tab->index(), index);
    // A change logs p0 willDisappear and p1 willAppear, two entries; no change logs nothing.
    QCOMPARE(appearanceLog().size(), index == 0 ? 0 : 2);
}

void TestTabView::titleLook() {
    QpTabView* tab = makeTab();
    tab->setContents(pages(3));
    tab->reload(m_host.get(), naming());
    QpTabViewSelectorCell* on = titleCell(tab, 0);
    QpTabViewSelectorCell* off = titleCell(tab, 1);
    QCOMPARE(on->titleLabel()->textColor(), QColor(228, 57, 48));
    QCOMPARE(off->titleLabel()->textColor(), QColor(56, 56, 56));
    QCOMPARE(on->titleLabel()->font().pixelSize(), 14);
    // The underline is 4 high at the bottom of the 40-high cell, and 100 wide, matching the title
    // width when fix is not set.
    QCOMPARE(on->underline()->geometry(), QRect(0, 36, 100, 4));
    QVERIFY(on->underline()->isVisible());
    QVERIFY(!off->underline()->isVisible());
    // Setting theOne on an unselected cell changes its look directly, without the tab changing
    // selection.
    off->setTheOne(true);
    QVERIFY(off->theOne());
    QCOMPARE(off->titleLabel()->textColor(), QColor(228, 57, 48));
}

void TestTabView::reloadTitleShowsNewTitles() {
    QpTabView* tab = makeTab();
    tab->setContents(pages(3));
    tab->reload(m_host.get(), naming());
    QList<QpTabViewItem> items = tab->contents();
    // Changing the title and calling reloadTitle refreshes the title cells only.
    items[1].pageTitile = u"门店(3)"_s;
    tab->setContents(items);
    tab->reloadTitle();
    QCOMPARE(titleCell(tab, 1)->title(), u"门店(3)"_s);
    QVERIFY(titleCell(tab, 0)->theOne());
    // No page was recreated or reselected, so the log still holds only reload's entry.
    QVERIFY(appearanceLog() == QStringList{u"p0 willAppear"_s});
}

void TestTabView::missingSceneGivesAnEmptyPage() {
    QpTabView* tab = makeTab();
    QList<QpTabViewItem> items = pages(3);
    // An unknown scene still gives a controller at index 1, and the pages after it are still
    // created and named.
    items[1].storyBoardId = u"NoSuchScene"_s;
    tab->setContents(items);
    tab->reload(m_host.get(), naming());
    QVERIFY(tab->getControllerWithIndex(1));
    QCOMPARE(tab->getControllerWithIndex(2)->objectName(), u"p2"_s);
    tab->setIndex(1);
    // Selection can move onto the page for the unknown scene and off it again.
    tab->setIndex(2);
    QCOMPARE(tab->index(), 2);
}

void TestTabView::screenshots() {
    QpTabView* tab = makeTab();
    tab->setFixSelector(true);
    tab->setContents(pages(4));
    tab->reload(m_host.get(), naming());
    QpTestUi::screenshot(m_host.get(), u"tabview_first"_s);
    const QRect r = tab->titleStrip()->frameForItemAtIndexPath({0, 2}).toRect();
    QTest::mouseClick(tab->titleStrip(), Qt::LeftButton, {}, r.center());
    QpTestUi::screenshot(m_host.get(), u"tabview_third"_s);
    // makeTab replaces the host, which is the first tab's parent, so the wide tab is shot on its
    // own.
    QpTabView* wide = makeTab();
    wide->setContents(pages(6));
    wide->reload(m_host.get(), naming());
    // Six titles overflow 375, so selecting title 3 scrolls the title strip before the shot.
    wide->setSelectedIndex(3, true, true);
    QpTestEnvironment::advance(400);
    QpTestUi::screenshot(m_host.get(), u"tabview_scrolling_titles"_s);
}

QTEST_MAIN(TestTabView)
#include "tst_tab_view.moc"
