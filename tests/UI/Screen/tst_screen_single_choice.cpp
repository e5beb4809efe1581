/*
 * Checks the single-choice list screen, made from the "Pop" storyboard and pushed onto a
 * navigation stack above an opener screen. open() builds that stack, lets the test configure the
 * screen before the push, and drains events; checkedRows and tapRow then read and drive the
 * table's cells. The cases cover the title fallback and the marked row, chosen by matching the
 * current id against the values. They also cover the order of delegate call, closure call and pop
 * on a pick, section headers with the index bar, the back button reporting nothing, and
 * out-of-range or repeated picks.
 */
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpScreenRegistry.h"
#include "QpScreenTestKit.h"
#include "QpSelectedViewController.h"
#include "QpSelectedViewControllerCell.h"
#include "QpTableView.h"
#include "QpTableViewIndexBar.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Records what it is told, and what the shared log looked like then.
class Recorder : public QObject, public QpSelectedViewControllerDelegate {
public:
    explicit Recorder(QStringList* log) : m_log(log) {}
    // Each entry reads "delegate section,index title value", the same shape as the closure's
    // entries in pickOrder, so one log shows the order of both.
    void selectedSection(int section, int index, const QString& title, const QVariant& value) override {
        m_log->append(u"delegate %1,%2 %3 %4"_s.arg(section).arg(index).arg(title, describe(value)));
    }
    // The screen passes an invalid QVariant when no values were set, written here as "nil";
    // otherwise the value's string form, so 22 becomes "22".
    static QString describe(const QVariant& v) { return v.isValid() ? v.toString() : u"nil"_s; }
    // Not owned: the log must outlive the recorder.
    QStringList* m_log;
};

struct Opened {
    QpNavigationController* nav = nullptr;
    QpSelectedViewController* screen = nullptr;
};

// Opens the screen from its storyboard on top of an opener, as the screens that use it do.
Opened open(QpTestEnvironment& env, const std::function<void(QpSelectedViewController*)>& configure) {
    Opened o;
    o.nav = new QpNavigationController(new TestScreen(u"opener"_s, [](TestScreen* s) {
        s->setNavigationTitle(u"个人资料");
    }));
    env.window()->setRootViewController(o.nav);
    // qobject_cast yields null if the storyboard gives nothing or another type; configure and the
    // push are then skipped and the caller gets a null screen.
    o.screen = qobject_cast<QpSelectedViewController*>(
        QpUtility::getControllerWithStoryId(u"Pop"_s, u"QpSelectedViewController"_s));
    if (o.screen) {
        configure(o.screen);
        // Events are drained after the push so the pushed screen is laid out before a test
        // inspects it.
        o.nav->pushViewController(o.screen, true);
        QCoreApplication::processEvents();
    }
    return o;
}

// The mark is read as the visibility of each cell's ibSelected view, only over visibleCells, so a
// row out of view is never reported; the static_cast relies on every cell of this table being a
// QpSelectedViewControllerCell.
QList<QpIndexPath> checkedRows(QpSelectedViewController* screen) {
    QList<QpIndexPath> out;
    for (QpTableViewCell* cell : screen->tableView()->visibleCells()) {
        auto* c = static_cast<QpSelectedViewControllerCell*>(cell);
        if (c->ibSelected()->isVisible()) out.append(c->indexPath());
    }
    return out;
}

void tapRow(QpSelectedViewController* screen, const QpIndexPath& indexPath) {
    QpTableViewCell* cell = screen->tableView()->cellForRowAtIndexPath(indexPath);
    // QVERIFY returns only from this helper on failure; the caller goes on, but the failure is
    // already recorded.
    QVERIFY(cell);
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    QCoreApplication::processEvents();
}
}  // namespace

class TestScreenSingleChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleAndBar_data();
    void titleAndBar();
    void checkMark_data();
    void checkMark();
    void pickOrder_data();
    void pickOrder();
    void sectionsAndIndex();
    void backReportsNothing();
    void rowsPastTheEnd();
};

void TestScreenSingleChoice::titleAndBar_data() {
    QTest::addColumn<QString>("iTitle");
    QTest::addColumn<QString>("shown");
    // A null title falls back to "请选择".
    QTest::newRow("nil title") << QString() << "请选择";
    QTest::newRow("given title") << "选择性别" << "选择性别";
}

void TestScreenSingleChoice::titleAndBar() {
    QFETCH(QString, iTitle);
    QFETCH(QString, shown);
    QpTestEnvironment env;
    Opened o = open(env, [&](QpSelectedViewController* s) {
        s->setITitle(iTitle);
        s->setDatas(QList<QStringList>{{u"男"_s, u"女"_s}});
    });
    QVERIFY(o.screen);
    // The title is read from the navigation controller's bar, which is what is shown, not from the
    // screen.
    QCOMPARE(o.nav->navigationBar()->titleText(), shown);
    QCOMPARE(o.screen->naviAlpha(), 1.0);
    QVERIFY(o.screen->getNavigationItemWithType(2, 0));   // a pushed screen gets the back arrow
}

void TestScreenSingleChoice::checkMark_data() {
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<QList<QpIndexPath>>("checked");
    // values mirrors datas section by section: values[s][r] identifies row r of section s, and the
    // row whose identifier equals current gets the mark; 12 sits at values[0][1], so only (0,1) is
    // checked.
    QTest::newRow("second row of the first section")
        << QVariantList{QVariantList{11, 12, 13}, QVariantList{21}} << QVariant(12) << QList<QpIndexPath>{{0, 1}};
    // A double 12.0 and a qint64 12 compare equal as numbers, so (0,1) is still marked.
    QTest::newRow("numbers of other kinds compare as numbers")
        << QVariantList{QVariantList{11, 12.0, 13}, QVariantList{21}} << QVariant(qint64(12)) << QList<QpIndexPath>{{0, 1}};
    QTest::newRow("without values no mark") << QVariantList{} << QVariant(12) << QList<QpIndexPath>{};
    QTest::newRow("without current id no mark") << QVariantList{QVariant(QVariantList{11, 12, 13})} << QVariant()
                                                << QList<QpIndexPath>{};
    // values has one section holding only 11; current 21 matches nothing, so no row is marked even
    // though datas has a second section.
    QTest::newRow("values shorter than the rows") << QVariantList{QVariant(QVariantList{11})} << QVariant(21)
                                                  << QList<QpIndexPath>{};
}

void TestScreenSingleChoice::checkMark() {
    QFETCH(QVariantList, values);
    QFETCH(QVariant, current);
    QFETCH(QList<QpIndexPath>, checked);
    QpTestEnvironment env;
    Opened o = open(env, [&](QpSelectedViewController* s) {
        s->setITitle(u"充值金额"_s);
        s->setDatas(QList<QStringList>{{u"50元"_s, u"100元"_s, u"200元"_s},
                                       {u"其他金额"_s}});
        s->setValues(values);
        s->setICurId(current);
    });
    // Compared as ordered lists, so a mark on any extra row fails.
    QCOMPARE(checkedRows(o.screen), checked);
    if (!checked.isEmpty()) QpTestUi::screenshot(env.window(), u"single_choice_checked"_s);
}

void TestScreenSingleChoice::pickOrder_data() {
    QTest::addColumn<bool>("withDelegate");
    QTest::addColumn<bool>("withBlock");
    QTest::addColumn<bool>("withValues");
    QTest::addColumn<QStringList>("expected");
    // The closure logs the stack depth, 2, showing the screen is still pushed when it runs;
    // "popped" must come after both reports.
    QTest::newRow("delegate, then closure, then pop")
        << true << true << true
        << QStringList{"delegate 1,0 蓝色 22", "block 1,0 蓝色 22 depth 2", "popped"};
    QTest::newRow("no values: nil identifier")
        << true << true << false << QStringList{"delegate 1,0 蓝色 nil", "block 1,0 蓝色 nil depth 2", "popped"};
    // The delegate is optional: without it the closure still runs and the screen still pops.
    QTest::newRow("closure only") << false << true << true << QStringList{"block 1,0 蓝色 22 depth 2", "popped"};
    QTest::newRow("neither: still pops") << false << false << true << QStringList{"popped"};
}

void TestScreenSingleChoice::pickOrder() {
    QFETCH(bool, withDelegate);
    QFETCH(bool, withBlock);
    QFETCH(bool, withValues);
    QFETCH(QStringList, expected);
    QpTestEnvironment env;
    QStringList log;
    Recorder recorder(&log);
    // Starts null and is assigned once open() returns; the closure captures it by reference and
    // only runs on the tap, when it already points at the stack.
    QpNavigationController* nav = nullptr;
    Opened o = open(env, [&](QpSelectedViewController* s) {
        s->setDatas(QList<QStringList>{{u"红色"_s}, {u"蓝色"_s, u"绿色"_s}});
        if (withValues) s->setValues({QVariantList{11}, QVariantList{22, 23}});
        if (withDelegate) s->setDelegate(&recorder);
        if (withBlock)
            s->setBlock([&log, &nav](int section, int index, const QString& title, const QVariant& value) {
                log << u"block %1,%2 %3 %4 depth %5"_s
                           .arg(section)
                           .arg(index)
                           .arg(title, Recorder::describe(value))
                           .arg(nav->viewControllers().size());
            });
    });
    nav = o.nav;
    // Connected after open(), so the push is not seen; "popped" is logged only when the stack is
    // back to the opener alone. The recorder as context object ends the connection with it.
    QObject::connect(nav, &QpNavigationController::stackChanged, &recorder, [&log, nav] {
        if (nav->viewControllers().size() == 1) log << u"popped"_s;
    });
    // Section 1 row 0 is "蓝色"; its identifier is values[1][0] = 22, or nil when no values were
    // set.
    tapRow(o.screen, QpIndexPath(1, 0));
    QCOMPARE(log, expected);
}

void TestScreenSingleChoice::sectionsAndIndex() {
    QpTestEnvironment env;
    Opened o = open(env, [](QpSelectedViewController* s) {
        s->setITitle(u"选择城市"_s);
        s->setTitles({u"A"_s, u"B"_s});
        // The third entry is a string, not a list: the table still gets a third section, with no
        // rows.
        s->setDatas(QVariantList{QStringList{u"安庆"_s, u"鞍山"_s},
                                 QStringList{u"北京"_s, u"保定"_s,
                                             u"包头市东河区与青山区交界处的一个名字特别长的地方"_s},
                                 u"不是列表"_s});
        s->setValues({QVariantList{1, 2}, QVariantList{3, 4, 5}});
        // 4 is values[1][1]; values cover only the first two sections.
        s->setICurId(4);
    });
    QpTableView* table = o.screen->tableView();
    QCOMPARE(table->numberOfSections(), 3);
    QCOMPARE(table->numberOfRowsInSection(0), 2);
    QCOMPARE(table->numberOfRowsInSection(1), 3);
    QCOMPARE(table->numberOfRowsInSection(2), 0);   // an entry that is not a list has no rows
    QCOMPARE(table->sectionIndexBar()->indexes(), (QStringList{"A", "B"}));
    // Every section header is 22 high and every footer 1; a one-line row is 42.
    QCOMPARE(table->rectForHeaderInSection(0).height(), 22.0);
    QCOMPARE(table->rectForFooterInSection(0).height(), 1.0);
    QStringList headers;
    // Only the first two sections have titles, so headers are collected from sections 0 and 1 and
    // their label texts must be exactly A then B.
    for (int s = 0; s < 2; ++s)
        if (QWidget* h = table->headerViewForSection(s))
            for (QLabel* l : h->findChildren<QLabel*>()) headers << l->text();
    QCOMPARE(headers, (QStringList{"A", "B"}));
    QCOMPARE(table->rectForRowAtIndexPath({0, 0}).height(), 42.0);
    QVERIFY(table->rectForRowAtIndexPath({1, 2}).height() > 42.0);   // the long name wraps
    QpTestUi::screenshot(env.window(), u"single_choice_sections"_s);
}

void TestScreenSingleChoice::backReportsNothing() {
    QpTestEnvironment env;
    QStringList log;
    Recorder recorder(&log);
    Opened o = open(env, [&](QpSelectedViewController* s) {
        s->setDatas(QList<QStringList>{{u"男"_s, u"女"_s}});
        s->setDelegate(&recorder);
        s->setBlock([&log](int, int, const QString&, const QVariant&) { log << u"block"_s; });
    });
    // The same back item titleAndBar expects on a pushed screen.
    QWidget* back = o.screen->getNavigationItemWithType(2, 0);
    QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
    QCoreApplication::processEvents();
    QCOMPARE(o.nav->viewControllers().size(), 1);
    // Leaving by the back arrow pops to the opener without calling the delegate or the closure.
    QVERIFY(log.isEmpty());
}

void TestScreenSingleChoice::rowsPastTheEnd() {
    QpTestEnvironment env;
    QStringList log;
    Opened o = open(env, [&](QpSelectedViewController* s) {
        s->setDatas(QList<QStringList>{{u"男"_s}});
        s->setBlock([&log](int, int index, const QString&, const QVariant&) { log << QString::number(index); });
    });
    // No cell exists at (0,5) or in section 3 to tap, so the selection callback is called
    // directly; both calls are ignored and the screen stays pushed at depth 2.
    o.screen->didSelectRowAtIndexPath(o.screen->tableView(), QpIndexPath(0, 5));
    o.screen->didSelectRowAtIndexPath(o.screen->tableView(), QpIndexPath(3, 0));
    QVERIFY(log.isEmpty());
    QCOMPARE(o.nav->viewControllers().size(), 2);
    // One pick only, even when a second tap arrives before the screen is gone.
    QPointer<QpSelectedViewController> screen = o.screen;
    screen->didSelectRowAtIndexPath(screen->tableView(), QpIndexPath(0, 0));
    if (screen) screen->didSelectRowAtIndexPath(screen->tableView(), QpIndexPath(0, 0));
    // Exactly one entry, index 0, whether the second call was skipped or ignored.
    QCOMPARE(log, QStringList{"0"});
}

QTEST_MAIN(TestScreenSingleChoice)
#include "tst_screen_single_choice.moc"
