/*
 * Checks how screens set up their navigation bar and how its items behave. Each test builds
 * TestScreen objects whose setup callback calls setNavigationTitle, places them in
 * QpNavigationController stacks inside a QpTestEnvironment window (sometimes inside a two-tab
 * TestRootFrame), clicks bar items or popover rows, and then compares stack sizes, tab selection,
 * the (event, index) pairs the screen's block received, menu texts and alerts. The popover helpers
 * reach the open menu only through QpPopOverMenu::currentPopover, so they must be called while
 * that menu is presented.
 */
#include "QpAlertView.h"
#include "QpBaseViewController.h"
#include "QpButton.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpNaviSearchBox.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpNavigationView.h"
#include "QpPalette.h"
#include "QpPopOverMenu.h"
#include "QpPopoverController.h"
#include "QpScreenTestKit.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
using Events = QList<QPair<unsigned, int>>;

// A frame with a home stack (home root + one pushed screen) and a cart stack, the cart selected.
struct Frame {
    // The two-tab root; its tab 0 holds the home stack and tab 1 the cart stack.
    TestRootFrame* frame = nullptr;
    QpNavigationController* home = nullptr;
    QpNavigationController* cart = nullptr;
};

// Builds the frame and installs it as the window's root. It then selects tab 1, so pushes in the
// tests go onto the cart stack, and a "go home" action can be seen as selectedIndex returning to
// 0.
Frame makeFrame(QpTestEnvironment& env, QpViewController* cartRoot) {
    Frame f;
    f.home = new QpNavigationController(new TestScreen(u"首页"_s));
    f.cart = new QpNavigationController(cartRoot);
    f.frame = new TestRootFrame({f.home, f.cart});
    env.window()->setRootViewController(f.frame);
    f.frame->tapTabMenu(1);
    return f;
}

// Returns an empty list when no popover is presented. Then menuRows().value(i) gives null, and
// click() fails on that null instead of dereferencing it.
QList<QpButton*> menuRows() {
    QList<QpButton*> rows;
    if (QpPopoverController* popover = QpPopOverMenu::currentPopover(); popover && popover->isPresented())
        rows = popover->content()->findChildren<QpButton*>(u"qpPopOverMenuRow"_s);
    return rows;
}

// Collects the text of every label in the popover content, in findChildren order. moreMenu
// compares this whole list, leading spaces included, against its expected rows.
QStringList menuTexts() {
    QStringList texts;
    if (QpPopoverController* popover = QpPopOverMenu::currentPopover(); popover && popover->isPresented())
        for (QpLabel* label : popover->content()->findChildren<QpLabel*>()) texts << label->text();
    return texts;
}

// Fails when the widget is missing or hidden, so a click never lands on something off screen. The
// processEvents call lets queued work from the click (pops, popovers, alerts) finish before the
// caller checks the result.
void click(QWidget* w) {
    QVERIFY(w);
    QVERIFY2(w->isVisible(), "the item is not on screen");
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QCoreApplication::processEvents();
}
}  // namespace

class TestScreenNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortForm_data();
    void shortForm();
    void itemLists();
    void tapDefaults_data();
    void tapDefaults();
    void editToggle();
    void moreMenu_data();
    void moreMenu();
    void titleStyles_data();
    void titleStyles();
    void searchBox_data();
    void searchBox();
    void barAlpha();
    void setUpOutsideStackDoesNothing();
    void setUpHidesTabBar();
    void itemLookupPastTheEnd();
    void barLooks();
    void navigationView();
};

// The bar is hidden only in the nil-title row, and a back arrow appears only on a pushed screen.
void TestScreenNavigation::shortForm_data() {
    QTest::addColumn<bool>("pushed");
    QTest::addColumn<bool>("nilTitle");
    QTest::addColumn<bool>("barHidden");
    QTest::addColumn<bool>("backArrow");
    QTest::newRow("first screen") << false << false << false << false;
    QTest::newRow("pushed screen") << true << false << false << true;
    QTest::newRow("nil title hides the bar") << false << true << true << false;
}

// Only the screen under test runs the setup. When pushed is set, the root screen gets an empty
// callback and the second screen gets setUp.
void TestScreenNavigation::shortForm() {
    QFETCH(bool, pushed);
    QFETCH(bool, nilTitle);
    QFETCH(bool, barHidden);
    QFETCH(bool, backArrow);
    QpTestEnvironment env;
    auto setUp = [nilTitle](TestScreen* s) { s->setNavigationTitle(nilTitle ? QpNaviTitle() : QpNaviTitle(u"订单详情")); };
    auto* first = new TestScreen(u"first"_s, pushed ? std::function<void(TestScreen*)>() : setUp);
    auto* nav = new QpNavigationController(first);
    env.window()->setRootViewController(nav);
    TestScreen* screen = first;
    if (pushed) {
        screen = new TestScreen(u"second"_s, setUp);
        nav->pushViewController(screen, true);
    }
    QCOMPARE(screen->naviHidden(), barHidden);
    QCOMPARE(nav->navigationBar()->isVisible(), !barHidden);
    // In every row the bar's own back button stays hidden. When a back arrow is present, it is a
    // left item made by the setup, as the check on leftBarButtonItems confirms.
    QVERIFY(screen->navigationItem()->hidesBackButton());
    QVERIFY(!nav->navigationBar()->backButton()->isVisible());
    QCOMPARE(screen->title(), nilTitle ? QString() : u"订单详情"_s);
    QWidget* back = screen->getNavigationItemWithType(QpNaviItemCode::Back, 0);
    QCOMPARE(back != nullptr, backArrow);
    QCOMPARE(screen->navigationItem()->leftBarButtonItems().size(), backArrow ? 1 : 0);
    if (backArrow) {
        QCOMPARE(static_cast<QpButton*>(back)->image(), QpImages::named(u"ic_back-vector_l"_s));
        QpTestUi::screenshot(env.window(), u"navi_short_form_pushed"_s);
        // Clicking the arrow pops back to the single root screen, and the stack records that the
        // pop was animated.
        click(back);
        QCOMPARE(nav->viewControllers().size(), 1);
        QVERIFY(nav->lastTransitionAnimated());
    }
}

// The left list {0, 1, own, 10, Back} yields only two items: the screen's own button first, then
// the Back item. The entries 0, 1 and 10 add nothing. Right items keep the order in which they
// were given.
void TestScreenNavigation::itemLists() {
    QpTestEnvironment env;
    auto* own = new QpButton(u"筛选"_s);
    auto* screen = new TestScreen(u"list"_s, [own](TestScreen* s) {
        s->setNavigationTitle(u"列表", QpNaviTitleStyle::Text, 1, {0, 1, own, 10, QpNaviItemCode::Back},
                              {QpNaviItemCode::Map, QpNaviItemCode::More}, {});
    });
    env.window()->setRootViewController(new QpNavigationController(screen));
    const QList<QWidget*> left = screen->navigationItem()->leftBarButtonItems();
    QCOMPARE(left.size(), 2);
    QCOMPARE(left.at(0), own);
    QCOMPARE(QpViewTag::tag(left.at(1)), QpNaviItemCode::Back);
    const QList<QWidget*> right = screen->navigationItem()->rightBarButtonItems();
    QCOMPARE(right.size(), 2);
    QCOMPARE(QpViewTag::tag(right.at(0)), QpNaviItemCode::Map);
    QCOMPARE(QpViewTag::tag(right.at(1)), QpNaviItemCode::More);

    // A nil list leaves the items; an empty list clears them.
    screen->setNavigationTitle(u"列表", QpNaviTitleStyle::Text, 1, {}, QpNaviItems::empty());
    QCOMPARE(screen->navigationItem()->leftBarButtonItems().size(), 2);
    QCOMPARE(screen->navigationItem()->rightBarButtonItems().size(), 0);
    QVERIFY(own);   // the screen's own item is not the bar's to delete
}

// Each row clicks item 0 of the given code on a pushed screen. A block that returns YES keeps the
// screen (rows for back, cancel and confirm). Confirm without a block also stays, while confirm
// whose block says NO pops. The index the block receives is always 0.
void TestScreenNavigation::tapDefaults_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("block");    // -1 no block, 0 returns NO, 1 returns YES
    QTest::addColumn<bool>("pops");
    QTest::addColumn<int>("event");    // what the block receives

    QTest::newRow("back, no block") << QpNaviItemCode::Back << -1 << true << -1;
    QTest::newRow("back, NO") << QpNaviItemCode::Back << 0 << true << 1;
    QTest::newRow("back, YES") << QpNaviItemCode::Back << 1 << false << 1;
    QTest::newRow("yellow back, NO") << QpNaviItemCode::BackYellow << 0 << true << 1;
    QTest::newRow("cancel, no block") << QpNaviItemCode::Cancel << -1 << true << -1;
    QTest::newRow("cancel, YES") << QpNaviItemCode::Cancel << 1 << false << 6;
    QTest::newRow("confirm, no block") << QpNaviItemCode::Confirm << -1 << false << -1;
    QTest::newRow("confirm, NO") << QpNaviItemCode::Confirm << 0 << true << 5;
    QTest::newRow("confirm, YES") << QpNaviItemCode::Confirm << 1 << false << 5;
    QTest::newRow("map, NO") << QpNaviItemCode::Map << 0 << false << 7;
}

void TestScreenNavigation::tapDefaults() {
    QFETCH(int, code);
    QFETCH(int, block);
    QFETCH(bool, pops);
    QFETCH(int, event);
    QpTestEnvironment env;
    // Held by a shared_ptr because the block is copied into the setup lambda and then into the
    // screen. The list stays alive as long as any copy does.
    auto events = std::make_shared<Events>();
    QpNaviBlock naviBlock;
    if (block >= 0)
        naviBlock = [events, block](unsigned e, int i) {
            events->append({e, i});
            return block == 1;
        };
    auto* root = new TestScreen(u"root"_s);
    auto* nav = new QpNavigationController(root);
    env.window()->setRootViewController(nav);
    auto* screen = new TestScreen(u"pushed"_s, [code, naviBlock](TestScreen* s) {
        s->setNavigationTitle(u"详情", QpNaviTitleStyle::Text, 0, {code}, {}, naviBlock);
    });
    nav->pushViewController(screen, false);
    click(screen->getNavigationItemWithType(code, 0));
    // pops means the pushed screen is gone and only the root remains.
    QCOMPARE(nav->viewControllers().size(), pops ? 1 : 2);
    if (event < 0) QVERIFY(events->isEmpty());
    else QCOMPARE(*events, (Events{{unsigned(event), 0}}));
}

// The Edit item is a 40x40 button in the accent colour. Each click flips its title between two
// texts (three reads give first, second, first) and sends (2, 0) to the block. The block returns
// true here, yet the title still toggles.
void TestScreenNavigation::editToggle() {
    QpTestEnvironment env;
    Events events;
    auto* screen = new TestScreen(u"favourites"_s, [&events](TestScreen* s) {
        s->setNavigationTitle(u"我的收藏", QpNaviTitleStyle::Text, 0, {}, {QpNaviItemCode::Edit},
                              [&events](unsigned e, int i) {
                                  events.append({e, i});
                                  return true;
                              });
    });
    env.window()->setRootViewController(new QpNavigationController(screen));
    auto* edit = qobject_cast<QpButton*>(screen->getNavigationItemWithType(QpNaviItemCode::Edit, 0));
    QVERIFY(edit);
    QCOMPARE(edit->size(), QSize(40, 40));
    QCOMPARE(edit->currentTitleColor(), QpPalette::kAccent);
    QStringList titles{edit->currentTitle()};
    click(edit);
    titles << edit->currentTitle();
    QpTestUi::screenshot(env.window(), u"navi_edit_selected"_s);
    click(edit);
    titles << edit->currentTitle();
    QCOMPARE(titles, (QStringList{"编辑", "完成", "编辑"}));
    QCOMPARE(events, (Events{{2u, 0}, {2u, 0}}));
}

// Rows are shown with three leading spaces. With no more-items set, the menu holds one row only.
// The codes {3, 4, 9} give two rows, so one code adds no row and no empty row is left. choose is
// the row index clicked.
void TestScreenNavigation::moreMenu_data() {
    QTest::addColumn<QList<int>>("moreItems");   // empty: not set
    QTest::addColumn<bool>("handlesShare");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("choose");
    QTest::addColumn<bool>("goesHome");
    QTest::addColumn<QList<int>>("events");        // index of each (4, index) after the (3, 0)

    QTest::newRow("unset: the single home row") << QList<int>{} << false << QStringList{"   首页"} << 0 << true
                                                << QList<int>{0};
    QTest::newRow("share handled by the screen") << QList<int>{0, 1} << true << QStringList{"   首页", "   分享"} << 1
                                                 << false << QList<int>{1};
    QTest::newRow("home with a block that says NO") << QList<int>{0, 1} << true << QStringList{"   首页", "   分享"}
                                                    << 0 << true << QList<int>{0};
    QTest::newRow("unknown code: no empty row") << QList<int>{3, 4, 9} << false
                                                << QStringList{"   明细", "   说明"} << 1 << false << QList<int>{4};
}

// Trace for "share handled by the screen": the items {0, 1} give two rows. Opening the menu sends
// (3, 0). Clicking row 1 sends (4, 1), and the block returns true because handlesShare is set and
// i is 1, so the cart keeps its 2 screens. In "home with a block that says NO", row 0 gets false
// back, so the frame selects tab 0 and the cart returns to its root without animation.
void TestScreenNavigation::moreMenu() {
    QFETCH(QList<int>, moreItems);
    QFETCH(bool, handlesShare);
    QFETCH(QStringList, rows);
    QFETCH(int, choose);
    QFETCH(bool, goesHome);
    QFETCH(QList<int>, events);
    QpTestEnvironment env;
    Events received;
    auto* cartRoot = new TestScreen(u"购物车"_s);
    Frame f = makeFrame(env, cartRoot);
    auto* screen = new TestScreen(u"商品详情"_s, [&](TestScreen* s) {
        // An empty list means setNaviMoreItems is never called, which is the "unset" case.
        if (!moreItems.isEmpty()) s->setNaviMoreItems(moreItems);
        s->setNavigationTitle(u"商品详情", QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                              [&received, handlesShare](unsigned e, int i) {
                                  received.append({e, i});
                                  return handlesShare && e == QpNaviEvent::MoreItem && i == 1;
                              });
    });
    f.cart->pushViewController(screen, false);
    click(screen->getNavigationItemWithType(QpNaviItemCode::More, 0));
    QCOMPARE(menuTexts(), rows);
    QpPopoverController* popover = QpPopOverMenu::currentPopover();
    // The popover is 140 wide and 42 high per row, so two rows give 140x84.
    QCOMPARE(popover->contentSize(), QSize(140, 42 * int(rows.size())));
    QCOMPARE(popover->theme().arrowHeight, 5.0);
    QCOMPARE(popover->theme().arrowBase, 8.0);
    QpTestUi::screenshot(env.window(), u"navi_more_menu_%1"_s.arg(rows.size()));

    click(menuRows().value(choose));
    // Choosing any row dismisses the popover before the block's answer is checked.
    QVERIFY(!popover->isPresented());
    Events expected{{3u, 0}};
    for (int i : events) expected.append({4u, i});
    QCOMPARE(received, expected);
    if (goesHome) {
        QCOMPARE(f.frame->selectedIndex(), 0);
        QCOMPARE(f.cart->viewControllers().size(), 1);   // the cart stack is back at its root
        QVERIFY(!f.cart->lastTransitionAnimated());
    } else {
        QCOMPARE(f.frame->selectedIndex(), 1);
        QCOMPARE(f.cart->viewControllers().size(), 2);
    }
}

// Style 0 hides the bar and clears the title. Style 1 uses the text, 2 installs the custom view,
// and 3 installs the search box; styles 2 and 3 keep the earlier title. Style 4 gives neither a
// title nor a view.
void TestScreenNavigation::titleStyles_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("barHidden");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("titleView");   // object name of the title view, empty for none
    QTest::newRow("0 hidden") << 0 << true << "" << "";
    QTest::newRow("1 text") << 1 << false << "附近商户" << "";
    QTest::newRow("2 view") << 2 << false << "旧标题" << "qpCustomTitle";
    QTest::newRow("3 search box") << 3 << false << "旧标题" << "qpNaviSearchBox";
    QTest::newRow("4 nothing") << 4 << false << "" << "";
}

void TestScreenNavigation::titleStyles() {
    QFETCH(int, style);
    QFETCH(bool, barHidden);
    QFETCH(QString, title);
    QFETCH(QString, titleView);
    QpTestEnvironment env;
    auto* custom = new QLabel(u"自定义"_s);
    custom->setObjectName(u"qpCustomTitle"_s);
    // setTitle runs first, so the rows can show which styles leave the earlier title in place.
    auto* screen = new TestScreen(u"screen"_s, [style, custom](TestScreen* s) {
        s->setTitle(u"旧标题"_s);
        const QpNaviTitle t = style == 2 ? QpNaviTitle(custom) : QpNaviTitle(u"附近商户");
        s->setNavigationTitle(t, unsigned(style));
    });
    env.window()->setRootViewController(new QpNavigationController(screen));
    QCOMPARE(screen->naviHidden(), barHidden);
    QCOMPARE(screen->navigationItem()->title(), title);
    QWidget* view = screen->navigationItem()->titleView();
    QCOMPARE(view ? view->objectName() : QString(), titleView);
    // The label is deleted only when it was not installed. In style 2 it is the title view and
    // stays with the screen.
    if (style != 2) delete custom;
}

// A blank placeholder (spaces and a newline) is replaced by a default prompt. Any other
// placeholder is shown as given, untrimmed. Only a block that answers NO leads to the debug alert.
void TestScreenNavigation::searchBox_data() {
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("block");   // -1 none, 0 NO, 1 YES
    QTest::addColumn<bool>("alert");
    QTest::newRow("blank placeholder, NO: debug alert") << "  \n " << "输入关键字搜索" << 0 << true;
    QTest::newRow("placeholder shown untrimmed, YES") << " 搜索商户 " << " 搜索商户 " << 1 << false;
    QTest::newRow("no block: nothing") << "搜索" << "搜索" << -1 << false;
}

void TestScreenNavigation::searchBox() {
    QFETCH(QString, placeholder);
    QFETCH(QString, shown);
    QFETCH(int, block);
    QFETCH(bool, alert);
    QpTestEnvironment env;
    Events events;
    auto* screen = new TestScreen(u"home"_s, [&](TestScreen* s) {
        QpNaviBlock b;
        if (block >= 0)
            b = [&events, block](unsigned e, int i) {
                events.append({e, i});
                return block == 1;
            };
        s->setNavigationTitle(placeholder, QpNaviTitleStyle::Search, 0, {}, {QpNaviItemCode::Map}, b);
    });
    env.window()->setRootViewController(new QpNavigationController(screen));
    auto* box = qobject_cast<QpNaviSearchBox*>(screen->navigationItem()->titleView());
    QVERIFY(box);
    QCOMPARE(box->placeholderText(), shown);
    // The inner box sits 8 from the top and is 16 shorter than the search box, which leaves 8
    // above and 8 below.
    QCOMPARE(box->box()->geometry().top(), 8);
    QCOMPARE(box->box()->height(), box->height() - 16);
    // block+1 maps -1, 0 and 1 to the suffixes 0, 1 and 2, so each row keeps its own screenshot.
    QpTestUi::screenshot(env.window(), u"navi_search_%1"_s.arg(block + 1));
    // Clicking the search button sends (0, 0) to the block, if there is one.
    click(box->button());
    QCOMPARE(events.size(), block >= 0 ? 1 : 0);
    if (block >= 0) QCOMPARE(events.first(), (QPair<unsigned, int>(0u, 0)));
    QpAlertView* shownAlert = QpTestUi::topAlert();
    QCOMPARE(shownAlert != nullptr, alert);
    if (alert) {
        QCOMPARE(shownAlert->title(), u"debug"_s);
        QCOMPARE(shownAlert->message(), u"title click"_s);
        QCOMPARE(shownAlert->buttonTitles(), QStringList{"ok"});
        // Pressing ok closes the alert before the environment is torn down.
        QVERIFY(QpTestUi::pressAlertButton(u"ok"_s));
    }
}

// Alpha 0 gives a light status bar and alpha 1 the default one, while the yellow items stay
// visible over the see-through bar.
void TestScreenNavigation::barAlpha() {
    QpTestEnvironment env;
    auto* screen = new TestScreen(u"图片详情"_s, [](TestScreen* s) {
        s->setNavigationTitle(u"商户详情", QpNaviTitleStyle::Text, 0, {QpNaviItemCode::BackYellow},
                              {QpNaviItemCode::MoreYellow});
        s->setNaviAlpha(0);
    });
    // The palette is copied before the push, but the window colour is set afterwards, so the
    // background under the transparent bar shows in the screenshot.
    QPalette p = screen->palette();
    auto* root = new TestScreen(u"root"_s);
    auto* nav = new QpNavigationController(root);
    env.window()->setRootViewController(nav);
    nav->pushViewController(screen, false);
    screen->setAutoFillBackground(true);
    p.setColor(QPalette::Window, QColor(90, 120, 150));
    screen->setPalette(p);
    QCOMPARE(screen->naviAlpha(), 0.0);
    QCOMPARE(QpBaseViewController::statusBarStyle(), QpBaseViewController::StatusBarStyle::LightContent);
    QVERIFY(screen->getNavigationItemWithType(QpNaviItemCode::BackYellow, 0)->isVisible());
    QpTestUi::screenshot(env.window(), u"navi_alpha0"_s);
    screen->setNaviAlpha(1);
    QCOMPARE(screen->naviAlpha(), 1.0);
    QCOMPARE(QpBaseViewController::statusBarStyle(), QpBaseViewController::StatusBarStyle::Default);
}

// On a screen with no stack, setNavigationTitle changes nothing. The block is not kept, the
// earlier title stays, no items are made, and the bar counts as hidden with alpha 0.
void TestScreenNavigation::setUpOutsideStackDoesNothing() {
    QpTestEnvironment env;
    TestScreen loose;
    loose.setTitle(u"原标题"_s);
    loose.setNavigationTitle(u"新标题", QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, {},
                             [](unsigned, int) { return true; });
    QVERIFY(!loose.naviBlock());
    QCOMPARE(loose.title(), u"原标题"_s);
    QVERIFY(loose.navigationItem()->leftBarButtonItems().isEmpty());
    QVERIFY(loose.naviHidden());
    QCOMPARE(loose.naviAlpha(), 0.0);
}

// The cart root's setup shows the tab bar. A pushed screen hides it, and popping back shows it
// again.
void TestScreenNavigation::setUpHidesTabBar() {
    QpTestEnvironment env;
    auto* cartRoot = new TestScreen(u"购物车"_s, [](TestScreen* s) {
        s->setNavigationTitle(u"购物车");
        s->hideTabBar(false);   // a tab's root screen shows the bar again
    });
    Frame f = makeFrame(env, cartRoot);
    QVERIFY(f.frame->tabBarVisible());
    QpTestUi::screenshot(env.window(), u"navi_tab_root"_s);
    f.cart->pushViewController(new TestScreen(u"结算"_s, [](TestScreen* s) { s->setNavigationTitle(u"结算"); }),
                               true);
    QVERIFY(!f.frame->tabBarVisible());
    f.cart->popViewController(true);
    QVERIFY(f.frame->tabBarVisible());
}

// Items of one code are numbered across the left list, then the right one: with one Map on each
// side, index 0 is the left item and index 1 is the first right item. Index 2 and -1 find nothing.
void TestScreenNavigation::itemLookupPastTheEnd() {
    QpTestEnvironment env;
    auto* screen = new TestScreen(u"s"_s, [](TestScreen* s) {
        s->setNavigationTitle(u"两个地图", QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Map}, {QpNaviItemCode::Map});
    });
    env.window()->setRootViewController(new QpNavigationController(screen));
    QWidget* first = screen->getNavigationItemWithType(QpNaviItemCode::Map, 0);
    QWidget* second = screen->getNavigationItemWithType(QpNaviItemCode::Map, 1);
    QVERIFY(first && second && first != second);
    QCOMPARE(screen->navigationItem()->rightBarButtonItems().value(0), second);
    QVERIFY(!screen->getNavigationItemWithType(QpNaviItemCode::Map, 2));
    QVERIFY(!screen->getNavigationItemWithType(QpNaviItemCode::Map, -1));
    // With an empty set of inputs, these lookups give no widget for the codes and type tried.
    QVERIFY(!screen->getBarButtonItemWithType(10, {}));
    QVERIFY(!screen->getBarButtonItemWithType(1, {}));
    QVERIFY(!screen->getTitleViewWithType(2, {}));
}

void TestScreenNavigation::barLooks() {
    QpTestEnvironment env;
    auto* root = new TestScreen(u"root"_s);
    auto* nav = new QpNavigationController(root);
    env.window()->setRootViewController(nav);
    auto* screen = new TestScreen(u"选择收货地址"_s, [](TestScreen* s) {
        s->setNavigationTitle(u"选择收货地址", QpNaviTitleStyle::Text, 1, {QpNaviItemCode::Cancel},
                              {QpNaviItemCode::Confirm});
    });
    nav->pushViewController(screen, false);
    auto* cancel = qobject_cast<QpButton*>(screen->getNavigationItemWithType(QpNaviItemCode::Cancel, 0));
    QCOMPARE(cancel->currentTitle(), u"取消"_s);
    // Compared as an exact RGB value, not a palette role.
    QCOMPARE(cancel->currentTitleColor(), QColor(56, 56, 56));
    QCOMPARE(qobject_cast<QpButton*>(screen->getNavigationItemWithType(QpNaviItemCode::Confirm, 0))->currentTitle(),
             u"确定"_s);
    // A number other than 0 as back item: the back button stays beside the left items.
    QVERIFY(screen->leftItemsSupplementBackButton());
    QCOMPARE(screen->navigationItem()->leftBarButtonItems().size(), 2);
    QpTestUi::screenshot(env.window(), u"navi_cancel_confirm"_s);
}

// setNavigationTitle(nullptr) hides the stack's bar. The screen then carries a QpNavigationView at
// its top, kHeight tall. Its right item opens the same home/share menu, the share row runs the
// setShareClick callback once, and its left item pops the cart back to its root.
void TestScreenNavigation::navigationView() {
    QpTestEnvironment env;
    auto* cartRoot = new TestScreen(u"购物车"_s);
    Frame f = makeFrame(env, cartRoot);
    int shares = 0;
    // The screen hides the stack's bar and lays out its own.
    auto* list = new TestScreen(u"商品列表"_s, [](TestScreen* s) { s->setNavigationTitle(nullptr); });
    f.cart->pushViewController(list, false);
    QVERIFY(list->naviHidden());
    auto* bar = new QpNavigationView(list);
    bar->setGeometry(0, 0, list->width(), QpNavigationView::kHeight);
    bar->setShareClick([&shares] { ++shares; });
    bar->show();
    QpTestUi::screenshot(env.window(), u"navi_view"_s);
    click(bar->rightBarItem());
    QCOMPARE(menuTexts(), (QStringList{"   首页", "   分享"}));
    click(menuRows().value(1));
    QCOMPARE(shares, 1);
    click(bar->leftBarItem());
    QCOMPARE(f.cart->viewControllers().size(), 1);
}

// The moc include is needed because TestScreenNavigation declares Q_OBJECT in this .cpp file.
QTEST_MAIN(TestScreenNavigation)
#include "tst_screen_navigation.moc"
