/*
 * Builds two sample screens and a web browser screen, and drives each through the test window to
 * check layout, scrolling and refreshing while taking screenshots. The first sample is a lettered
 * city table with an index bar, the second a two-section category grid. Each sample screen is a
 * view controller that serves as its own data source and delegate and builds its view in
 * viewDidLoad. viewDidLoad runs only after the screen becomes the root of a navigation controller
 * and events are processed, so the tests read its view pointers only after that. init makes
 * animations instant and cleanup restores them, so scroll and refresh results can be compared
 * right after the call that starts them. The web tests load a scripted page from a local fake
 * server and check which URL schemes are refused.
 */
#include "QpAnimation.h"
#include "QpBorderIBnspectable.h"
#include "QpButton.h"
#include "QpCollectionView.h"
#include "QpCollectionViewCell.h"
#include "QpFakeServer.h"
#include "QpFlowLayout.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpRefreshFooter.h"
#include "QpRefreshNormalHeader.h"
#include "QpSwitch.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTableViewIndexBar.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpWebBrowserViewController.h"
#include "QpWebEngineSetup.h"
#include "QpWebView.h"
#include "QpWindow.h"
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Shared colours: kAccent marks the chosen city and is the first icon tone, kText is the ordinary
// text colour.
const QColor kAccent(228, 57, 48);
const QColor kText(56, 56, 56);

// A city list in letter sections, as the city chooser shows it.
class Cities : public QpViewController, public QpTableViewDataSource, public QpTableViewDelegate {
public:
    // letters and names run in parallel: names[i] holds the rows of section letters[i], so both
    // lists must keep the same length and order. The index bar shows letters too, which makes
    // index 6 the H section and index 11 the S section, as the test expects.
    QStringList letters{"A", "B", "C", "D", "F", "G", "H", "J", "K", "L", "N", "S", "T", "W", "X", "Z"};
    QList<QStringList> names{{"鞍山市", "安庆市"}, {"北京市", "保定市", "包头市"}, {"成都市", "重庆市", "长沙市"},
                              {"大连市", "东莞市"}, {"福州市", "佛山市"}, {"广州市", "贵阳市"}, {"杭州市", "合肥市"},
                              {"济南市", "嘉兴市"}, {"昆明市"}, {"兰州市"}, {"南京市", "宁波市"}, {"上海市", "深圳市"},
                              {"天津市"}, {"武汉市"}, {"西安市"}, {"郑州市"}};
    // Set only in viewDidLoad and null before it; the test reads it after the view has loaded.
    QpTableView* table = nullptr;
    void viewDidLoad() override {
        setTitle(u"选择城市"_s);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        table = new QpTableView(QpTableView::Style::Plain, this);
        // The reuse identifier registered here must match the one dequeued in
        // cellForRowAtIndexPath.
        table->registerCell(u"TableViewCellId"_s, [] { return new QpTableViewCell; });
        table->setDataSource(this);
        table->setDelegate(this);
        table->setSectionHeaderHeight(30);
        table->setRowHeight(42);
        // A plain widget placed above section 0 as the table header; its label is laid out by
        // fixed geometry, not by a layout.
        auto* header = new QWidget;
        header->resize(375, 42);
        auto* located = new QpLabel(u"当前定位城市：上海市"_s, header);
        located->setTextColor(kText);
        located->setFontSize(15);
        located->setGeometry(15, 0, 300, 42);
        table->setTableHeaderView(header);
        layout->addWidget(table);
    }
    int numberOfSectionsInTableView(QpTableView*) override { return int(letters.size()); }
    // names.value returns an empty list for a section outside the range, so such a section reports
    // 0 rows instead of failing.
    int numberOfRowsInSection(QpTableView*, int s) override { return int(names.value(s).size()); }
    QString titleForHeaderInSection(QpTableView*, int s) override { return letters.value(s); }
    QStringList sectionIndexTitlesForTableView(QpTableView*) override { return letters; }
    // Colour and accessory are set on every call, not only for the chosen row, because a dequeued
    // cell may still carry the checkmark and accent colour from the row it showed before.
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* t, const QpIndexPath& ip) override {
        QpTableViewCell* cell = t->dequeueReusableCell(u"TableViewCellId"_s, ip);
        const QString name = names.value(ip.section).value(ip.row);
        cell->textLabel()->setText(name);
        const bool chosen = name == u"上海市"_s;
        cell->textLabel()->setTextColor(chosen ? kAccent : kText);
        cell->setAccessoryType(chosen ? QpTableViewCell::Accessory::Checkmark : QpTableViewCell::Accessory::None);
        return cell;
    }
};

class Categories : public QpViewController, public QpCollectionViewDataSource, public QpCollectionViewDelegate {
public:
    // sections and items run in parallel: items[i] holds the titles of the section headed
    // sections[i].
    QStringList sections{"热门分类", "生活服务"};
    QList<QStringList> items{{"美食", "电影", "酒店", "丽人", "超市", "健身", "KTV", "亲子"},
                             {"洗衣", "家政", "维修", "鲜花", "药店", "宠物"}};
    QpCollectionView* grid = nullptr;
    void viewDidLoad() override {
        setTitle(u"全部分类"_s);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // With a 375-point view and 10-point side insets, a line is 355 points wide. It fits four
        // 80-point items, and the spare 35 points are spread over the three gaps.
        auto* flow = new QpFlowLayout;
        flow->setItemSize(QSizeF(80, 90));
        flow->setMinimumLineSpacing(12);
        flow->setSectionInset(QpEdgeInsets(10, 10, 14, 10));
        flow->setHeaderReferenceSize(QSizeF(375, 36));
        grid = new QpCollectionView(flow, this);
        grid->setBackgroundColor(QColor(239, 239, 244));
        // The cell factory gives each cell an icon widget named "icon" and a single QpLabel.
        // cellForItemAtIndexPath finds both by name and type, so that name and the single label
        // must stay.
        grid->registerCell(u"cell"_s, [] {
            auto* cell = new QpCollectionViewCell;
            cell->setBackgroundColor(Qt::white);
            auto* icon = new QWidget(cell->contentView());
            icon->setObjectName(u"icon"_s);
            icon->setAutoFillBackground(true);
            icon->setGeometry(20, 12, 40, 40);
            setCornerRadius(icon, 20);
            auto* label = new QpLabel(cell->contentView());
            label->setAlignment(Qt::AlignCenter);
            label->setTextColor(kText);
            label->setFontSize(13);
            label->setGeometry(0, 60, 80, 22);
            setCornerRadius(cell, 6);
            return cell;
        });
        // Header views hold one QpLabel, which viewForSupplementaryElement finds by type to set
        // the section title.
        grid->registerSupplementaryView(QpCollectionView::Kind::Header, u"header"_s, [] {
            auto* view = new QWidget;
            auto* label = new QpLabel(view);
            label->setTextColor(QColor(149, 149, 149));
            label->setFontSize(14);
            label->setGeometry(12, 0, 300, 36);
            return view;
        });
        grid->setDataSource(this);
        grid->setDelegate(this);
        layout->addWidget(grid);
    }
    int numberOfSectionsInCollectionView(QpCollectionView*) override { return int(sections.size()); }
    int numberOfItemsInSection(QpCollectionView*, int s) override { return int(items.value(s).size()); }
    QpCollectionViewCell* cellForItemAtIndexPath(QpCollectionView* cv, const QpIndexPath& ip) override {
        QpCollectionViewCell* cell = cv->dequeueReusableCell(u"cell"_s, ip);
        // findChild<QpLabel*> picks the only label, because the icon is a plain QWidget and never
        // matches.
        cell->findChild<QpLabel*>()->setText(items.value(ip.section).value(ip.row));
        auto* icon = cell->findChild<QWidget*>(u"icon"_s);
        QPalette p = icon->palette();
        // Built once because it is static. The tone cycles with row plus section: for example,
        // section 1, row 2 gives (2 + 1) % 4 = 3, the fourth tone.
        static const QColor tones[] = {kAccent, QColor(255, 160, 0), QColor(76, 175, 80), QColor(33, 150, 243)};
        p.setColor(QPalette::Window, tones[(ip.row + ip.section) % 4]);
        icon->setPalette(p);
        return cell;
    }
    // Dequeued under the same "header" identifier that was registered for the header kind in
    // viewDidLoad.
    QWidget* viewForSupplementaryElement(QpCollectionView* cv, SupplementaryKind kind, const QpIndexPath& ip) override {
        QWidget* view = cv->dequeueReusableSupplementaryView(kind, u"header"_s, ip);
        view->findChild<QpLabel*>()->setText(sections.value(ip.section));
        return view;
    }
};
}

class TestPlatformGallery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Instant animations let scrolls, index-bar jumps and refresh insets finish inside the call
    // that starts them.
    void init() { QpAnimation::setInstant(true); }
    void cleanup() { QpAnimation::setInstant(false); }
    void sectionedTableWithIndexBar_data();
    void sectionedTableWithIndexBar();
    void collectionGrid();
    void webBrowser();
    void webViewRefusesOtherSchemes();
};

// The table is rendered at both screen widths.
void TestPlatformGallery::sectionedTableWithIndexBar_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

// The "375" row runs at 375 x 667 and the "320" row at 320 x 568.
void TestPlatformGallery::sectionedTableWithIndexBar() {
    QFETCH(int, width);
    // Saves the screen size on construction and restores it in the destructor, so a failed check,
    // which returns early, still leaves the size as it was for later rows and tests.
    struct ScreenSize {
        QSize old = QpWindow::screenSize();
        ~ScreenSize() { QpWindow::setScreenSize(old); }
    } restore;
    QpWindow::setScreenSize(QSize(width, width == 320 ? 568 : 667));
    {
        QpTestEnvironment env;
        auto* screen = new Cities;
        env.window()->setRootViewController(new QpNavigationController(screen));
        // Lets the navigation controller load the view, so that screen->table is set and laid out.
        QCoreApplication::processEvents();
        QpTableView* table = screen->table;
        QVERIFY(table->sectionIndexBar()->isVisible());
        // The index bar is a 20-point strip along the table's right edge.
        QCOMPARE(table->sectionIndexBar()->x(), table->width() - 20);
        QCOMPARE(table->headerViewForSection(0)->findChild<QpLabel*>()->text(), u"A"_s);
        QpTestUi::screenshot(table, u"gallery-cities-%1"_s.arg(width));
        // Touch H on the index bar: the H section comes to the top.
        QTest::mouseClick(table->sectionIndexBar(), Qt::LeftButton, {},
                          table->sectionIndexBar()->rectForIndex(6).center());
        // Index 6 is H: the header of section 6 is scrolled to the top of the table.
        QCOMPARE(table->contentOffset().y(), table->rectForHeaderInSection(6).top());
        // The header being shown sits at the current offset, so it is pinned at the visible top.
        QCOMPARE(table->headerViewForSection(6)->y(), qRound(table->contentOffset().y()));
        // S lies in the last screenful: the list stops at its end.
        QTest::mouseClick(table->sectionIndexBar(), Qt::LeftButton, {},
                          table->sectionIndexBar()->rectForIndex(11).center());
        QCOMPARE(table->contentOffset().y(), table->maximumContentOffset().y());
        // The offset is clamped, yet the second row of section S still has a cell, so the last
        // rows are on screen.
        QVERIFY(table->cellForRowAtIndexPath(QpIndexPath(11, 1)));
        QpTestUi::screenshot(table, u"gallery-cities-%1-s"_s.arg(width));
    }
}

// Checks the category grid: item counts, the header of section 1, justified item spacing, and a
// pull-to-refresh header attached to the grid.
void TestPlatformGallery::collectionGrid() {
    QpTestEnvironment env;
    auto* screen = new Categories;
    env.window()->setRootViewController(new QpNavigationController(screen));
    QCoreApplication::processEvents();
    QpCollectionView* grid = screen->grid;
    QCOMPARE(grid->numberOfItemsInSection(0), 8);
    QVERIFY(grid->supplementaryViewForSection(QpCollectionView::Kind::Header, 1));
    // Four 80-point items in a 355-point line: the spare room goes between them.
    QCOMPARE(grid->width(), 375);
    // The worked value is 10 + 80 + 35 / 3 ≈ 101.67 for the x of the second item in section 0.
    QCOMPARE(grid->frameForItemAtIndexPath(QpIndexPath(0, 1)).x(), 10 + 80 + 35 / 3.0);
    int refreshes = 0;
    // The refresh header takes a block that only counts its calls, so the test can see when a
    // refresh fires.
    QpRefreshHeader::headerWithRefreshingBlock<QpRefreshNormalHeader>([&refreshes] { ++refreshes; })->attachTo(grid);
    QpTestUi::screenshot(grid, u"gallery-categories"_s);
    grid->simulateDrag(QPointF(0, 200));
    // The refresh block runs only after the test clock is advanced, even by zero, not within the
    // drag.
    QpTestEnvironment::advance(0);
    QCOMPARE(refreshes, 1);
    QpTestUi::screenshot(grid, u"gallery-categories-refreshing"_s);
}

void TestPlatformGallery::webBrowser() {
    QpTestEnvironment env(false);
    QpFakeServer server;
    QpScriptedAnswer page;
    // The declared charset and the toUtf8 body agree, so the title and text decode as UTF-8.
    page.contentType = "text/html; charset=utf-8";
    page.body = QStringLiteral(
        "<html><head><meta charset='utf-8'><title>商户官网</title>"
        "<meta name='viewport' content='width=device-width'></head>"
        "<body style='font-family:sans-serif;color:#383838;margin:16px'>"
        "<h2 style='color:#e43930'>欢迎光临</h2><p>本页面来自商户的官方网站，在应用内浏览。</p>"
        "<p style='border-top:1px solid #e2e2e2;padding-top:12px'>营业时间：09:00 - 21:00</p>"
        "</body></html>").toUtf8();
    // Served at this path below server.baseUrl(), which is the address the browser loads further
    // down.
    server.script(u"shop/index.html"_s, page);
    auto* nav = new QpNavigationController(new QpViewController);
    env.window()->setRootViewController(nav);
    auto* browser = new QpWebBrowserViewController;
    browser->setTintColor(kText);
    browser->setBarTintColor(QColor(246, 246, 246));
    browser->setShowsActionButton(false);
    browser->setShowsPageTitleInNavigationBar(true);
    nav->pushViewController(browser, true);
    // The spy is attached before the load starts, so a loadFinished emitted quickly is not missed.
    QSignalSpy finished(browser->webView(), &QpWebView::loadFinished);
    QVERIFY(browser->loadURLString(server.baseUrl().toString() + u"shop/index.html"_s));
    QVERIFY(finished.wait(30000));
    // The first argument of loadFinished reports whether the load succeeded.
    QCOMPARE(finished.first().first().toBool(), true);
    // Retried, because the title may reach the browser after loadFinished.
    QTRY_COMPARE(browser->title(), u"商户官网"_s);
    // Hidden because setShowsActionButton(false) was set before the push.
    QVERIFY(!browser->actionButton()->isVisible());
    QTRY_VERIFY(browser->webView()->contentSize().height() > 0);
    QTest::qWait(500);   // let the page paint once
    QpTestUi::screenshot(browser, u"gallery-web"_s);
}

// Checks that the web view refuses file, javascript, tel and empty URLs, both when they are asked
// for directly and when a page clicks a link to one.
void TestPlatformGallery::webViewRefusesOtherSchemes() {
    QpTestEnvironment env(false);
    QpWebView view(env.window());
    for (const QString& address : {u"file:///etc/passwd"_s, u"javascript:alert(1)"_s,
                                   u"tel:10086"_s, u""_s})
        QVERIFY2(!view.loadRequest(QUrl(address)), qPrintable(address));
    // Each refused load is recorded, so the four addresses above leave four entries.
    QCOMPARE(view.refusedURLs().size(), 4);
    // A page cannot lead there either.
    QSignalSpy finished(&view, &QpWebView::loadFinished);
    view.loadHTMLString(QStringLiteral("<a id='l' href='file:///etc/passwd'>x</a>"
                                       "<script>document.getElementById('l').click()</script>"));
    QVERIFY(finished.wait(30000));
    // The scripted click on the page adds a fifth refused URL, and the view never moves to the
    // file URL.
    QTRY_VERIFY(view.refusedURLs().size() == 5);
    QVERIFY(view.url().scheme() != QLatin1String("file"));
    QpWebBrowserViewController browser;
    // The browser controller refuses this scheme as well, returning false from loadURL.
    QVERIFY(!browser.loadURL(QUrl(u"itms-services:///?action=download-manifest"_s)));
}

QTEST_MAIN(TestPlatformGallery)
#include "tst_platform_gallery.moc"
