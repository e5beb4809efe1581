/*
 * Drives a drop-down filter bar with simulated taps in a test window and checks what it shows,
 * what its getters return and which block calls it makes. Each test builds a Screen, a root view
 * holding the bar directly or inside a nested holder, and then hands the bar a content map whose
 * "list" entries become buttons. The bar's block appends "index:title" strings to the screen's
 * calls, so tests can compare the order of callbacks. Taps go through tapAt, which clicks whatever
 * child lies under a window point, so overlapping views decide what receives each tap. Data-driven
 * slots pair with a *_data slot whose rows QtTest runs one by one, and a few rows also save
 * screenshots.
 */
#include "QpButton.h"
#include "QpDropListView.h"
#include "QpDropListViewButtonTypeBase.h"
#include "QpDropListViewOption.h"
#include "QpDropListViewOptionCell.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpTableView.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The three kinds content() can build; any kind other than kProduct and kStore falls through to
// the order bar.
const QString kProduct = u"product"_s;
const QString kStore = u"store"_s;
const QString kOrder = u"order"_s;

// Builds a type 0 (list) bar entry from option titles and their values. The index key is added
// only for a valid QVariant, so the default leaves it absent; building() expects the bar to fill
// that case with 0.
QVariantMap listEntry(const QString& title, const QStringList& keys, const QVariantList& vals, const QVariant& index = {}) {
    QVariantMap e{{u"title"_s, title}, {u"type"_s, 0}, {u"keys"_s, keys},
                  {u"vals"_s, vals}};
    if (index.isValid()) e.insert(u"index"_s, index);
    return e;
}

// Returns prefix1 to prefixN, counting from 1; a count of 0 or less gives an empty list.
QStringList numbered(const QString& prefix, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << prefix + QString::number(i + 1);
    return out;
}

// Returns count consecutive values from 100 up, so ids(3) gives 100, 101, 102; each option's value
// then tells its position apart from the others.
QVariantList ids(int count) {
    QVariantList out;
    for (int i = 0; i < count; ++i) out << 100 + i;
    return out;
}

// The bars of the three lists that use it.
QVariantMap content(const QString& kind, int categories = 5) {
    // Product bar: type 1 buttons are plain (with an image), type 2 is two-state and starts on
    // through vals true, and type 3 is three-state, as orderingTaps checks.
    QVariantList list;
    if (kind == kProduct) {
        list << QVariantMap{{u"title"_s, u"全部分类"_s}, {u"type"_s, 1},
                            {u"image"_s, u"ic_forward-vector_d_sg"_s}}
             << QVariantMap{{u"title"_s, u"销量"_s}, {u"type"_s, 2},
                            {u"vals"_s, true}}
             << QVariantMap{{u"title"_s, u"价格"_s}, {u"type"_s, 3}}
             << QVariantMap{{u"title"_s, u"筛选"_s}, {u"type"_s, 1},
                            {u"image"_s, u"ic_filter_gray"_s}};
    } else if (kind == kStore) {
        // The category list has exactly categories options: its first key plus categories − 1
        // numbered ones, each paired with an id. So content(kStore, 20) gives 20 keys and values
        // 100 to 119, which panelGeometry relies on for its row count.
        QStringList keys{u"全部分类"_s};
        keys << numbered(u"分类"_s, categories - 1);
        list << listEntry(u"分类"_s, keys, ids(categories))
             << listEntry(u"商区"_s, {u"全部商区"_s, u"五一广场"_s, u"东塘"_s},
                          {0, 31, 32})
             << listEntry(u"排序"_s, {u"默认排序"_s, u"距离排序"_s}, {1, 2})
             << QVariantMap{{u"title"_s, u"筛选"_s}, {u"type"_s, 1},
                            {u"image"_s, u"ic_filter_gray"_s}};
    } else {
        // Order bar: each entry carries a starting index. The status values hold 0 twice, and the
        // category entry has no values, which gettersOutOfRange reads back as a null value.
        list << listEntry(u"全部状态"_s,
                          {u"全部状态"_s, u"待确认"_s, u"待付款"_s, u"已付款"_s,
                           u"待发货"_s, u"待收货"_s, u"充值中"_s, u"已完成"_s},
                          {0, 1, 2, 4, 5, 6, 7, 0}, 2)
             << listEntry(u"全部时间"_s,
                          {u"全部时间"_s, u"今天"_s, u"最近一周"_s, u"最近一月"_s},
                          {0, 1, 7, 30}, 0)
             << listEntry(u"全部分类"_s, {u"全部分类"_s, u"美食"_s}, {}, 0);
    }
    // Wrapped under "list", the key the bar reads its entries from and writes chosen indexes back
    // into.
    return {{u"list"_s, list}};
}

// A screen's root view below a 67-point bar, 600 points high, with the filter bar 56 points down
// (directly in the root view, or inside a header view).
struct Screen {
    // Given to the bar as its root view; the option panel is expected to open as its child.
    QWidget* root = nullptr;
    QpDropListView* bar = nullptr;
    QStringList calls;   // "index:title" per block call
};

// Creates and shows the root view at window y 67, with a 375-wide, 44-high white bar inside. With
// nested true, the bar sits 40 down a 100-high holder placed 60 down the root, so its bottom lands
// at 144 instead of 100. The bar gets no content here; build() gives it that.
Screen makeScreen(QpTestEnvironment& env, const QVariantMap& data, bool nested = false) {
    Screen s;
    s.root = new QWidget(env.window());
    s.root->setObjectName(u"root"_s);
    s.root->setGeometry(0, 67, 375, 600);
    s.root->setAutoFillBackground(true);
    QPalette p = s.root->palette();
    p.setColor(QPalette::Window, QColor(239, 239, 244));
    s.root->setPalette(p);
    QWidget* holder = s.root;
    if (nested) {
        holder = new QWidget(s.root);
        holder->setGeometry(0, 60, 375, 100);
    }
    s.bar = new QpDropListView(holder);
    s.bar->setAutoFillBackground(true);
    s.bar->setPalette(QPalette(Qt::white));
    s.bar->setGeometry(0, nested ? 40 : 56, 375, 44);
    s.root->show();
    return s;
}

void build(Screen& s, const QVariantMap& data) {
    // A pointer to the Screen's list is captured, so the Screen passed in must outlive every block
    // call. A null title is logged as nil to tell it apart from an empty one.
    QStringList* calls = &s.calls;
    s.bar->initDropList(data, s.root, [calls](quint64 index, const QString& title) {
        *calls << u"%1:%2"_s.arg(index).arg(title.isNull() ? u"nil"_s : title);
    });
    // Lets pending events be handled before the caller inspects geometry or taps.
    QCoreApplication::processEvents();
}

// A tap where a finger would land: on whatever is at that point of the window.
void tapAt(QWidget* window, const QPoint& point) {
    // childAt returns the deepest visible child under the point, so the click lands on what a
    // finger would hit, including an open panel covering the bar. With nothing there, the window
    // itself is clicked.
    QWidget* target = window->childAt(point);
    if (!target) target = window;
    // The point is given in window coordinates and converted to the target's own.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
    QCoreApplication::processEvents();
}

void tapButton(Screen& s, int index) {
    // Taps the centre of the button, mapped into window coordinates, so a disabled button or a
    // view lying over it decides the outcome just as in use.
    QpDropListViewButtonTypeBase* b = s.bar->button(quint64(index));
    QVERIFY(b);
    tapAt(s.bar->window(), b->mapTo(s.bar->window(), b->rect().center()));
}

void tapRow(Screen& s, int row) {
    QpTableView* table = s.bar->dropListOption()->ibTableView();
    // Scrolls the row to the middle without animation and lets events run, so the row is on screen
    // when its cell is fetched and its centre tapped.
    table->scrollToRowAtIndexPath({0, row}, QpTableView::ScrollPosition::Middle, false);
    QCoreApplication::processEvents();
    QpTableViewCell* cell = table->cellForRowAtIndexPath({0, row});
    QVERIFY(cell);
    tapAt(s.bar->window(), cell->mapTo(s.bar->window(), cell->rect().center()));
}

QpDropListViewOptionCell* optionCell(Screen& s, int row) {
    // Casts the table's cell at that row without checking its class; callers expect cells of the
    // open option panel.
    return static_cast<QpDropListViewOptionCell*>(s.bar->dropListOption()->ibTableView()->cellForRowAtIndexPath({0, row}));
}

}  // namespace

// Registers QList<int> for use as a QTest data column type in orderingTaps_data.
Q_DECLARE_METATYPE(QList<int>)

class TestDropList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each *_data slot fills rows for the test slot after it; QtTest runs that test once per row,
    // and the test fetches the columns with QFETCH.
    void building_data();
    void building();
    void panelGeometry_data();
    void panelGeometry();
    void orderingTaps_data();
    void orderingTaps();
    void choosingAnOption();
    void closingWithoutChoice_data();
    void closingWithoutChoice();
    void otherListRetargets();
    void gettersOutOfRange();
    void buildingTwiceKeepsOneRow();
    void looks();
};

void TestDropList::building_data() {
    QTest::addColumn<QVariantMap>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("val");
    // Three options with values 1 to 3, so each row can tell from the value alone which option the
    // bar picked.
    const QStringList keys{u"默认排序"_s, u"距离排序"_s, u"好评排序"_s};
    const QVariantList vals{1, 2, 3};
    auto e = [&](const QVariant& index) { return listEntry(u"排序"_s, keys, vals, index); };
    // Rows give entry, expected title, enabled state, index read back, key and value. Without an
    // index, the first option shows and 0 is written back.
    QTest::newRow("no index: the first option, 0 written") << e({}) << keys.at(0) << true << qint64(0) << keys.at(0) << QVariant(1);
    QTest::newRow("index 2") << e(2) << keys.at(2) << true << qint64(2) << keys.at(2) << QVariant(3);
    // An index given as the text "1" is read as the number 1.
    QTest::newRow("index as text") << e(u"1"_s) << keys.at(1) << true << qint64(1) << keys.at(1) << QVariant(2);
    // Indexes outside 0 to 2 give an empty title, a disabled button, a null key and an invalid
    // value, while the index getter still returns the stored number.
    QTest::newRow("index past the options") << e(5) << QString() << false << qint64(5) << QString() << QVariant();
    QTest::newRow("negative index") << e(-1) << QString() << false << qint64(-1) << QString() << QVariant();
    // An entry with its type removed is expected to act as a list button, type 0.
    QVariantMap untyped = e(1);
    untyped.remove(u"type"_s);
    QTest::newRow("no type: a list button") << untyped << keys.at(1) << true << qint64(1) << keys.at(1) << QVariant(2);
}

// A list entry shows its chosen option (or an empty, disabled button) and reads back through the getters.
void TestDropList::building() {
    QFETCH(QVariantMap, entry);
    QFETCH(QString, title);
    QFETCH(bool, enabled);
    QFETCH(qint64, index);
    QFETCH(QString, key);
    QFETCH(QVariant, val);
    QpTestEnvironment env;
    Screen s = makeScreen(env, {});
    build(s, {{u"list"_s, QVariantList{entry}}});
    QpDropListViewButtonTypeBase* b = s.bar->button(0);
    QVERIFY(b);
    // Type 0 is expected for every row, including the one whose type key was removed.
    QCOMPARE(b->type(), quint64(0));
    QCOMPARE(b->ibTitle()->text(), title);
    QCOMPARE(b->isEnabled(), enabled);
    QVERIFY(!b->isSelected());
    QCOMPARE(s.bar->getSelectedListIndexWithButtonIndex(0), index);
    QCOMPARE(s.bar->getSelectedListKeyWithButtonIndex(0), key);
    // Compared again by isNull because QString equality treats null and empty as equal.
    QCOMPARE(s.bar->getSelectedListKeyWithButtonIndex(0).isNull(), key.isNull());
    QCOMPARE(s.bar->getSelectedListValWithButtonIndex(0), val);
    // The chosen index is written back as a number.
    const QVariantMap stored = s.bar->content().value(u"list"_s).toList().value(0).toMap();
    // Every row keeps an index key, disabled ones too. Only enabled rows are checked for qint64,
    // so for example the text "1" comes back as LongLong 1.
    QVERIFY(stored.contains(u"index"_s));
    if (enabled) QCOMPARE(stored.value(u"index"_s).typeId(), QMetaType::LongLong);
    if (!enabled) {   // a disabled button takes no taps
        tapButton(s, 0);
        QVERIFY(!s.bar->isDropListShown());
    }
}

void TestDropList::panelGeometry_data() {
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("nested");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<int>("tableHeight");
    QTest::addColumn<bool>("fills");
    // The bar's bottom edge is 100 points down the 600-point root view: the panel is 500 high.
    QTest::newRow("5 options: 210 high, the rest dimmed") << 5 << false << QRect(0, 100, 375, 500) << 210 << false;
    // Each row is 42 high, so 11 options need 462 points and fit under the 500-point panel, while
    // 12 need 504 and the list is capped at 500. With the nested bar, the panel is 600 − 144 = 456
    // high and 8 rows take 336.
    QTest::newRow("11 options: 462 high") << 11 << false << QRect(0, 100, 375, 500) << 462 << false;
    QTest::newRow("12 options: 504 > 500, fills") << 12 << false << QRect(0, 100, 375, 500) << 500 << true;
    QTest::newRow("20 options: 840 > 500, fills") << 20 << false << QRect(0, 100, 375, 500) << 500 << true;
    // Inside a header 60 down: the bar's bottom is 60 + 40 + 44 = 144 down the root view.
    QTest::newRow("nested bar, 8 options") << 8 << true << QRect(0, 144, 375, 456) << 336 << false;
}

// The panel opens under the bar over the rest of the root view; the list is 42 per option unless
// that does not fit, when it fills the panel and scrolls.
void TestDropList::panelGeometry() {
    QFETCH(int, options);
    QFETCH(bool, nested);
    QFETCH(QRect, panel);
    QFETCH(int, tableHeight);
    QFETCH(bool, fills);
    QpTestEnvironment env;
    Screen s = makeScreen(env, {}, nested);
    build(s, content(kStore, options));
    // Opens the category list, whose option count is this row's options.
    tapButton(s, 0);
    QVERIFY(s.bar->isDropListShown());
    QpDropListViewOption* option = s.bar->dropListOption();
    // The panel is parented to the root view, not the bar, so it can cover the area below the bar.
    QCOMPARE(option->parentWidget(), s.root);
    QCOMPARE(option->geometry(), panel);
    QpTableView* table = option->ibTableView();
    QCOMPARE(table->geometry(), QRect(0, 0, 375, tableHeight));
    // The tap area spans the whole panel, so taps on the dimmed part below the list reach it.
    QCOMPARE(option->ibTap()->geometry(), QRect(QPoint(0, 0), panel.size()));
    QCOMPARE(table->numberOfRowsInSection(0), options);
    QCOMPARE(table->rectForRowAtIndexPath({0, 1}).height(), 42.0);
    // The +1 allows a point of rounding. For example, 12 rows give 504 of content in a 500-high
    // table, so fills is true; 11 rows give 462 of content in a 462-high table, so it is false.
    QCOMPARE(table->contentSize().height() > table->height() + 1, fills);
    QCOMPARE(QpViewTag::tag(table), 0);
    // Only these two rows save screenshots, picked by their data tags, so renaming a tag drops its
    // screenshot without a failure.
    if (QTest::currentDataTag() == QLatin1String("5 options: 210 high, the rest dimmed"))
        QpTestUi::screenshot(s.root, u"droplist_open_5"_s);
    if (QTest::currentDataTag() == QLatin1String("20 options: 840 > 500, fills"))
        QpTestUi::screenshot(s.root, u"droplist_open_20"_s);
}

void TestDropList::orderingTaps_data() {
    // taps holds button indexes, calls is the whole expected log after all taps, and the two
    // status lists give the price (button 2) and sales (button 1) states after each tap in turn.
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<int>>("priceStatus");   // after each tap
    QTest::addColumn<QList<int>>("salesOn");       // after each tap
    // Block strings as build() logs them: the button index, then its title.
    const QString price = u"2:价格"_s, sales = u"1:销量"_s, filter = u"3:筛选"_s,
                  all = u"0:全部分类"_s;
    // Price goes 0 → 1 on the first tap and then alternates between 1 and 2. Sales starts on and
    // drops to 0 once price is tapped.
    QTest::newRow("price three times: 1, 2, 1") << QList<int>{2, 2, 2} << QStringList{price, price, price}
                                               << QList<int>{1, 2, 1} << QList<int>{0, 0, 0};
    // Tapping sales while price is on turns price back to 0 and sales on.
    QTest::newRow("sales after price resets it") << QList<int>{2, 2, 1} << QStringList{price, price, sales}
                                                 << QList<int>{1, 2, 0} << QList<int>{0, 0, 1};
    // Sales starts on, so tapping it changes nothing and calls no block.
    QTest::newRow("sales already on: no call") << QList<int>{1} << QStringList{} << QList<int>{0} << QList<int>{1};
    QTest::newRow("sales back on once") << QList<int>{2, 1, 1} << QStringList{price, sales} << QList<int>{1, 0, 0}
                                        << QList<int>{0, 1, 1};
    // Buttons 3 and 0 are type 1: each tap calls the block and leaves both states as they were.
    QTest::newRow("plain buttons call every time") << QList<int>{3, 3, 0} << QStringList{filter, filter, all}
                                                   << QList<int>{0, 0, 0} << QList<int>{1, 1, 1};
    QTest::newRow("price then plain keeps the direction") << QList<int>{2, 3} << QStringList{price, filter}
                                                          << QList<int>{1, 1} << QList<int>{0, 0};
}

// The product list's bar: a two-state "销量" that starts on and a three-state "价格".
void TestDropList::orderingTaps() {
    QFETCH(QList<int>, taps);
    QFETCH(QStringList, calls);
    QFETCH(QList<int>, priceStatus);
    QFETCH(QList<int>, salesOn);
    QpTestEnvironment env;
    Screen s = makeScreen(env, {});
    build(s, content(kProduct));
    // Initial states: sales on from its vals true, price at 0.
    QVERIFY(s.bar->getSelectedDobuleButtonStatusWithButtonIndex(1));
    QCOMPARE(s.bar->getSelectedTriButtonStatusWithButtonIndex(2), quint64(0));
    for (int i = 0; i < taps.size(); ++i) {
        // States are checked after every tap, so a wrong intermediate step fails even when the
        // final state matches.
        tapButton(s, taps.at(i));
        QCOMPARE(s.bar->getSelectedTriButtonStatusWithButtonIndex(2), quint64(priceStatus.at(i)));
        QCOMPARE(s.bar->getSelectedDobuleButtonStatusWithButtonIndex(1), bool(salesOn.at(i)));
    }
    QCOMPARE(s.calls, calls);
    // Looks follow the states.
    QpDropListViewButtonTypeBase* priceButton = s.bar->button(2);
    // Status 1 maps to the up arrow, 2 to the down arrow and 0 to the neutral image; any non-zero
    // status turns the title red.
    const QString image = priceStatus.last() == 1   ? u"ic_updown_arrow_up"_s
                          : priceStatus.last() == 2 ? u"ic_updown_arrow_d"_s
                                                    : u"ic_updown_arrow_n"_s;
    QCOMPARE(priceButton->ibImage()->image(), QpImages::named(image));
    QCOMPARE(priceButton->ibTitle()->textColor(),
             priceStatus.last() ? QpDropListViewButtonTypeBase::kRed : QpDropListViewButtonTypeBase::kDark);
    QCOMPARE(s.bar->button(1)->ibTitle()->textColor(),
             salesOn.last() ? QpDropListViewButtonTypeBase::kRed : QpDropListViewButtonTypeBase::kDark);
    // This row ends on status 1, so one more tap, after the checks above, gives status 2 for the
    // screenshot.
    if (QTest::currentDataTag() == QLatin1String("price three times: 1, 2, 1")) {
        tapButton(s, 2);   // status 2: the down arrow
        QpTestUi::screenshot(s.root, u"droplist_product_price_down"_s);
    }
    if (QTest::currentDataTag() == QLatin1String("sales already on: no call"))
        QpTestUi::screenshot(s.root, u"droplist_product_sales_on"_s);
}

// Choosing an option: the button shows it, the getters answer it, the panel closes, then the
// block runs once.
void TestDropList::choosingAnOption() {
    QpTestEnvironment env;
    Screen s = makeScreen(env, {});
    build(s, content(kStore));
    // Button 1 is the district list, three options with values 0, 31 and 32 and no index, so
    // option 0 starts chosen.
    tapButton(s, 1);
    QVERIFY(s.bar->button(1)->isSelected());
    QCOMPARE(s.bar->button(1)->ibTitle()->textColor(), QpDropListViewButtonTypeBase::kRed);
    QCOMPARE(s.bar->button(1)->ibImage()->image(), QpImages::named(u"ic_forward-vector_up_sy"_s));
    QpDropListViewOptionCell* first = optionCell(s, 0);
    QVERIFY(first);
    QCOMPARE(first->ibTitle()->text(), u"全部商区"_s);
    QCOMPARE(first->ibTitle()->textColor(), QpDropListViewButtonTypeBase::kRed);   // the chosen one
    // Only the chosen row shows an image; the others have a null one.
    QVERIFY(!first->ibImage()->image().isNull());
    QCOMPARE(optionCell(s, 1)->ibTitle()->textColor(), QpDropListViewButtonTypeBase::kDark);
    QVERIFY(optionCell(s, 1)->ibImage()->image().isNull());
    QpTestUi::screenshot(s.root, u"droplist_open_district"_s);

    // Row 2 has value 32. After the tap, the block runs once with the button's index and the
    // button's own title, not the chosen option's.
    tapRow(s, 2);
    QCOMPARE(s.calls, QStringList{u"1:商区"_s});
    QVERIFY(!s.bar->isDropListShown());
    QVERIFY(!s.bar->dropListOption()->isVisible());
    // Closed means hidden with height 0, not removed; otherListRetargets shows that the same panel
    // object serves again.
    QCOMPARE(s.bar->dropListOption()->height(), 0);
    QVERIFY(!s.bar->button(1)->isSelected());
    // The button now shows the chosen key, in dark text.
    QCOMPARE(s.bar->button(1)->ibTitle()->text(), u"东塘"_s);
    QCOMPARE(s.bar->button(1)->ibTitle()->textColor(), QpDropListViewButtonTypeBase::kDark);
    QCOMPARE(s.bar->getSelectedListIndexWithButtonIndex(1), qint64(2));
    QCOMPARE(s.bar->getSelectedListKeyWithButtonIndex(1), u"东塘"_s);
    QCOMPARE(s.bar->getSelectedListValWithButtonIndex(1), QVariant(32));
    QpTestUi::screenshot(s.root, u"droplist_chosen"_s);

    // Opened again, the new choice is the ticked row.
    tapButton(s, 1);
    QCOMPARE(optionCell(s, 2)->ibTitle()->textColor(), QpDropListViewButtonTypeBase::kRed);
    QCOMPARE(optionCell(s, 0)->ibTitle()->textColor(), QpDropListViewButtonTypeBase::kDark);
}

void TestDropList::closingWithoutChoice_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("calls");
    // Three ways out: a tap on the dimmed area, the same button again, or another button. Only the
    // type 1 plain button calls the block.
    QTest::newRow("dimmed area") << u"dim"_s << QStringList{};
    QTest::newRow("same button again") << u"again"_s << QStringList{};
    QTest::newRow("plain button") << u"plain"_s << QStringList{u"3:筛选"_s};
}

// Closing without a choice keeps the chosen index and deselects the list button.
void TestDropList::closingWithoutChoice() {
    QFETCH(QString, how);
    QFETCH(QStringList, calls);
    QpTestEnvironment env;
    Screen s = makeScreen(env, {});
    build(s, content(kStore));
    // Button 2 is the sort list with two options, so its table is 84 high.
    tapButton(s, 2);
    QVERIFY(s.bar->isDropListShown());
    if (how == QLatin1String("dim")) {
        // Below the two 42-point rows, in the dimmed part of the panel.
        QpDropListViewOption* option = s.bar->dropListOption();
        tapAt(s.bar->window(), option->mapTo(s.bar->window(), QPoint(180, 300)));
    } else if (how == QLatin1String("again")) {
        tapButton(s, 2);
    } else {
        tapButton(s, 3);
    }
    QVERIFY(!s.bar->isDropListShown());
    QVERIFY(!s.bar->button(2)->isSelected());
    QCOMPARE(s.calls, calls);
    // The index stays at the 0 written on building, and the title stays the first option.
    QCOMPARE(s.bar->getSelectedListIndexWithButtonIndex(2), qint64(0));
    QCOMPARE(s.bar->button(2)->ibTitle()->text(), u"默认排序"_s);
}

// Opening another list while one is open moves the same panel to the new list.
void TestDropList::otherListRetargets() {
    QpTestEnvironment env;
    Screen s = makeScreen(env, {});
    build(s, content(kStore));
    // Fetched once before any tap; the same object is expected to serve both lists.
    QpDropListViewOption* option = s.bar->dropListOption();
    tapButton(s, 0);
    // Category list: five options, content()'s default.
    QCOMPARE(option->ibTableView()->numberOfRowsInSection(0), 5);
    tapButton(s, 2);
    QCOMPARE(s.bar->shownButtonIndex(), qint64(2));
    QCOMPARE(option->ibTableView()->numberOfRowsInSection(0), 2);
    // Two sort rows × 42 = 84: the table is resized for the new list.
    QCOMPARE(option->ibTableView()->height(), 84);
    QVERIFY(!s.bar->button(0)->isSelected());
    QVERIFY(s.bar->button(2)->isSelected());
    // Only one panel exists under the root after switching.
    QCOMPARE(s.root->findChildren<QpDropListViewOption*>().size(), 1);
    // Switching lists without choosing calls no block.
    QVERIFY(s.calls.isEmpty());
}

// Indexes past the entries read as absent; closing before anything was shown touches nothing.
void TestDropList::gettersOutOfRange() {
    QpTestEnvironment env;
    Screen s = makeScreen(env, {});
    build(s, content(kOrder));
    // The status entry starts at index 2, so the button shows that key, and the value at position
    // 2 is 2.
    QCOMPARE(s.bar->button(0)->ibTitle()->text(), u"待付款"_s);
    QCOMPARE(s.bar->getSelectedListValWithButtonIndex(0), QVariant(2));
    QVERIFY(s.bar->getSelectedListValWithButtonIndex(2).isNull());   // no "vals" for categories
    QCOMPARE(s.bar->getSelectedListKeyWithButtonIndex(2), u"全部分类"_s);
    // Button 7 does not exist: the index reads 0, the key null and the value invalid, and the
    // bar's content gains no entry for it.
    QCOMPARE(s.bar->getSelectedListIndexWithButtonIndex(7), qint64(0));
    QVERIFY(s.bar->getSelectedListKeyWithButtonIndex(7).isNull());
    QVERIFY(!s.bar->getSelectedListValWithButtonIndex(7).isValid());
    // Button 0 is a list button, so its two-state status reads false; unknown buttons give false
    // and 0.
    QVERIFY(!s.bar->getSelectedDobuleButtonStatusWithButtonIndex(0));
    QVERIFY(!s.bar->getSelectedDobuleButtonStatusWithButtonIndex(9));
    QCOMPARE(s.bar->getSelectedTriButtonStatusWithButtonIndex(9), quint64(0));
    QCOMPARE(s.bar->content().value(u"list"_s).toList().size(), 3);   // nothing added
    // Closing while nothing is shown leaves a selection set by hand untouched.
    s.bar->button(0)->setSelected(true);
    s.bar->handleCloseDropList();
    QVERIFY(s.bar->button(0)->isSelected());
    s.bar->handleShowDropList(42);   // no such entry: an empty list
    QCOMPARE(s.bar->dropListOption()->ibTableView()->numberOfRowsInSection(0), 0);
    s.bar->handleCloseDropList();
    QVERIFY(!s.bar->isDropListShown());

    // A bar never given content or a root view: its getters fall back to 0 and null, and showing
    // opens nothing.
    QpDropListView unbuilt;
    QCOMPARE(unbuilt.getSelectedListIndexWithButtonIndex(0), qint64(0));
    QVERIFY(unbuilt.getSelectedListKeyWithButtonIndex(0).isNull());
    unbuilt.handleShowDropList(0);   // no root view: nothing opens
    QVERIFY(!unbuilt.isDropListShown());
}

// Building again replaces the buttons instead of stacking a second row.
void TestDropList::buildingTwiceKeepsOneRow() {
    QpTestEnvironment env;
    Screen s = makeScreen(env, {});
    // The store bar is built with its category list open; building the order bar then closes it.
    build(s, content(kStore));
    tapButton(s, 0);
    build(s, content(kOrder));
    QVERIFY(!s.bar->isDropListShown());
    // Four store buttons are replaced by three order ones, and only those three remain as direct
    // children.
    QCOMPARE(s.bar->buttonCount(), 3);
    QCOMPARE(s.bar->findChildren<QpDropListViewButtonTypeBase*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
    // Equal widths above 110 show the three buttons spread across the bar rather than kept at the
    // four-button width.
    QCOMPARE(s.bar->button(0)->geometry().width(), s.bar->button(2)->geometry().width());
    QVERIFY(s.bar->button(0)->geometry().width() > 110);
}

// The bars as the three lists show them: equal widths side by side, title and image centred.
void TestDropList::looks() {
    QpTestEnvironment env;
    Screen s = makeScreen(env, {});
    build(s, content(kStore));
    // Button 0's width is the reference; each of the four must match it within a point.
    const int w = s.bar->button(0)->width();
    for (int i = 0; i < 4; ++i) {
        QpDropListViewButtonTypeBase* b = s.bar->button(quint64(i));
        QCOMPARE(b->geometry().height(), 44);
        QVERIFY(qAbs(b->width() - w) <= 1);   // (375 + 2 - 4 x 2) / 4 = 92.25 each
        // The buttons are children of the bar itself, not of a nested container.
        QCOMPARE(s.bar->children().indexOf(b) >= 0, true);
        // The title and image group is centred in the button.
        const QRect group = b->group()->geometry();
        QVERIFY(qAbs(group.center().x() - b->rect().center().x()) <= 1);
        // The image starts right after the title's last pixel column, because QRect::right() is
        // left + width − 1.
        QCOMPARE(b->ibImage()->geometry().left(), b->ibTitle()->geometry().right() + 1);
    }
    QCOMPARE(s.bar->button(3)->ibImage()->image(), QpImages::named(u"ic_filter_gray"_s));
    QCOMPARE(s.bar->button(0)->ibImage()->image(), QpImages::named(u"ic_forward-vector_d_sg"_s));
    QpTestUi::screenshot(s.root, u"droplist_store"_s);

    // A second screen in the same window, raised above the first so its screenshots show only the
    // order bar.
    Screen order = makeScreen(env, {});
    order.root->raise();
    build(order, content(kOrder));
    QpTestUi::screenshot(order.root, u"droplist_order"_s);
    // Opens the status list, whose starting choice is index 2.
    tapButton(order, 0);
    QpTestUi::screenshot(order.root, u"droplist_order_status_open"_s);
}

// QTEST_MAIN creates the application and runs every private slot of TestDropList in order.
QTEST_MAIN(TestDropList)
#include "tst_droplist.moc"
