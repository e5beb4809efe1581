/*
 * Qt Test suite for the Qp dialogs and pickers: alerts and action sheets, the shared pop-over
 * selector, the date picker view, the count stepper, the notice view and the share panel. Each
 * slot opens a QpTestEnvironment and shows the view on its window. It then presses buttons found
 * by title, tag or wheel-row position, and checks what closures or delegates are told and whether
 * the view has left the window. The namespace helpers click alert buttons, click wheel rows and
 * test whether a view sits visible on the key window.
 */
#include "QpActionSheetDelegate.h"
#include "QpAlertDelegate.h"
#include "QpAlertNoticeView.h"
#include "QpAlertView.h"
#include "QpButtonBlock.h"
#include "QpButtonCount.h"
#include "QpControlBlockEvent.h"
#include "QpDatePicker.h"
#include "QpDatePickerView.h"
#include "QpPickerView.h"
#include "QpPopOverSelector.h"
#include "QpShareView.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One call of the selector closure: whether the row differs from the one first shown, plus the
// row, its text and its identifier.
struct Report {
    bool changed;
    int row;
    QString text;
    QVariant identifier;
};

// Delegate that records, in order, every index the notice reports.
struct Notices : QpAlertDelegate {
    QList<int> indexes;
    void didClickBtnIndex(int index) override { indexes << index; }
};

// Delegate that records, in order, every image index the share panel reports.
struct Shares : QpActionSheetDelegate {
    QList<int> indexes;
    void didClickOnImageIndex(int index) override { indexes << index; }
};

// A wheel turn by clicking the row `row` of the wheel `component`.
struct Turn {
    int component;
    int row;
};

// Clicks the alert's button with this title, as a user would.
bool clickAlertButton(const QString& title) {
    // Returns false when no alert is up or when none of its push buttons has exactly this title,
    // so the caller's QVERIFY fails instead of silently clicking nothing.
    QpAlertView* alert = QpTestUi::topAlert();
    if (!alert) return false;
    for (QPushButton* b : alert->findChildren<QPushButton*>()) {
        if (b->text() != title) continue;
        QTest::mouseClick(b, Qt::LeftButton);
        // Processes pending events so everything posted by the click is in place before the caller
        // checks.
        QCoreApplication::processEvents();
        return true;
    }
    return false;
}

void turn(QpPickerView* picker, int component, int row) {
    // pointForRow gives that row's position in that wheel, so a click there selects the row.
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->pointForRow(row, component));
}

// True only for a visible view whose direct parent is the key window.
bool onWindow(QWidget* view) { return view && view->isVisible() && view->parentWidget() == QpWindow::keyWindow(); }

}  // namespace

// Registers the list types so they can travel through QTest columns.
Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(QList<Turn>)

class TestDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void alertClosure_data();
    void alertClosure();
    void selector_data();
    void selector();
    void selectorIsReused();
    void selectorDragged();
    void datePicker_data();
    void datePicker();
    void stepperLimits_data();
    void stepperLimits();
    void stepperButtons();
    void notice();
    void sharePanel_data();
    void sharePanel();
};

void TestDialogs::alertClosure_data() {
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("expected");
    const QString ok = u"确定"_s, no = u"取消"_s;
    // For alerts with a cancel title, cancel is 0 and the others follow. Without a cancel, the
    // first other button is 0. Sheets list the others first and put cancel last, which is 2 with
    // two other buttons.
    QTest::newRow("alert cancel") << false << no << QStringList{ok} << no << 0;
    QTest::newRow("alert ok") << false << no << QStringList{ok} << ok << 1;
    QTest::newRow("alert without cancel") << false << QString() << QStringList{ok} << ok << 0;
    const QStringList photo{u"拍照"_s, u"从相册选择"_s};
    QTest::newRow("sheet first") << true << no << photo << photo.at(0) << 0;
    QTest::newRow("sheet second") << true << no << photo << photo.at(1) << 1;
    QTest::newRow("sheet cancel last") << true << no << photo << no << 2;
}

// The closure is told the index of the pressed button, once, and the dialog goes away.
void TestDialogs::alertClosure() {
    QFETCH(bool, sheet);
    QFETCH(QString, cancel);
    QFETCH(QStringList, others);
    QFETCH(QString, pressed);
    QFETCH(int, expected);
    QpTestEnvironment env;
    // Sets up the environment's window before the dialog appears on it.
    env.window();
    QpAlertView* alert = sheet ? QpAlertView::actionSheet(QString(), cancel, QString(), others)
                               : QpAlertView::alert(u"提示"_s, u"您尚未登录，是否登录"_s, cancel, others);
    QList<int> calls;
    alert->show([&](int index) { calls << index; });
    if (QTest::currentDataTag() == QLatin1String("alert ok")) QpTestUi::screenshot(alert, u"alert"_s);
    if (QTest::currentDataTag() == QLatin1String("sheet first")) QpTestUi::screenshot(alert, u"action_sheet"_s);
    QVERIFY(clickAlertButton(pressed));
    // The closure must be called exactly once, with the expected index.
    QCOMPARE(calls, QList<int>{expected});
    // No alert may remain after the press.
    QVERIFY(!QpTestUi::topAlert());
}

void TestDialogs::selector_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QVariantList>("ids");
    QTest::addColumn<int>("shownRow");
    QTest::addColumn<QList<int>>("clicks");   // rows clicked on the wheel, in turn
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariant>("identifier");
    const QStringList banks{u"工商银行"_s, u"建设银行"_s, u"农业银行"_s,
                            u"中国银行"_s};
    const QVariantList ids{101, 102, 103, 104};
    // Closing without turning still reports, with changed false and the shown row.
    QTest::newRow("closed unturned") << banks << ids << 1 << QList<int>{} << true << false << 1 << QVariant(102);
    QTest::newRow("turned") << banks << ids << 0 << QList<int>{2} << true << true << 2 << QVariant(103);
    // Turning away and back to the shown row reports changed false.
    QTest::newRow("turned back") << banks << ids << 1 << QList<int>{3, 1} << true << false << 1 << QVariant(102);
    // Rows beyond the ids list report an invalid QVariant identifier.
    QTest::newRow("fewer ids") << banks << QVariantList{101, 102} << 1 << QList<int>{3} << true << true << 3 << QVariant();
    QTest::newRow("no ids") << banks << QVariantList{} << 2 << QList<int>{} << true << false << 2 << QVariant();
    // A shown row past the end, or no rows at all, produces no report.
    QTest::newRow("row past the end") << banks << ids << 7 << QList<int>{} << false << false << 0 << QVariant();
    QTest::newRow("no rows") << QStringList{} << QVariantList{} << 0 << QList<int>{} << false << false << 0 << QVariant();
}

void TestDialogs::selector() {
    QFETCH(QStringList, texts);
    QFETCH(QVariantList, ids);
    QFETCH(int, shownRow);
    QFETCH(QList<int>, clicks);
    QFETCH(bool, reported);
    QFETCH(bool, changed);
    QFETCH(int, row);
    QFETCH(QVariant, identifier);
    QpTestEnvironment env;
    env.window();
    QList<Report> reports;
    QpPopOverSelector* selector = QpPopOverSelector::instance();
    selector->showTitle(u"选择银行"_s, true, shownRow, texts, ids,
                        [&](bool c, int r, const QString& t, const QVariant& id) { reports.append({c, r, t, id}); });
    // The selector must sit on the key window and cover its full 375×667.
    QVERIFY(onWindow(selector->ibSelector()));
    QCOMPARE(selector->ibSelector()->geometry(), QRect(0, 0, 375, 667));
    QCOMPARE(selector->ibLabel()->text(), u"选择银行"_s);
    for (int r : clicks) turn(selector->ibPickerView(), 0, r);
    if (QTest::currentDataTag() == QLatin1String("turned")) QpTestUi::screenshot(selector->ibSelector(), u"selector"_s);
    QTest::mouseClick(selector->closeButton(), Qt::LeftButton);
    QVERIFY(!onWindow(selector->ibSelector()));
    // Closing clears the title and detaches the picker's data source, so the next showTitle starts
    // clean.
    QCOMPARE(selector->ibLabel()->text(), QString());
    QCOMPARE(selector->ibPickerView()->dataSource(), nullptr);
    QCOMPARE(reports.size(), reported ? 1 : 0);
    if (!reported) return;
    QCOMPARE(reports.at(0).changed, changed);
    QCOMPARE(reports.at(0).row, row);
    // The reported text must be the entry of texts at the reported row.
    QCOMPARE(reports.at(0).text, texts.at(row));
    QCOMPARE(reports.at(0).identifier, identifier);
}

// The one selector comes back with the new texts and closure; the old closure is not told again.
void TestDialogs::selectorIsReused() {
    QpTestEnvironment env;
    env.window();
    QStringList first, second;
    QpPopOverSelector* selector = QpPopOverSelector::instance();
    selector->showTitle(u"性别"_s, false, 0, {u"男"_s, u"女"_s}, {},
                        [&](bool, int, const QString& t, const QVariant&) { first << t; });
    // Closing reports to the first closure with the unturned row 0, "男".
    QTest::mouseClick(selector->closeButton(), Qt::LeftButton);
    selector->showTitle(u"城市"_s, false, 1, {u"北京"_s, u"上海"_s}, {},
                        [&](bool, int, const QString& t, const QVariant&) { second << t; });
    // instance() keeps returning the same object.
    QCOMPARE(QpPopOverSelector::instance(), selector);
    // Row 0 of the new list is "北京". Only the second closure is told; the first one is not called
    // again.
    turn(selector->ibPickerView(), 0, 0);
    QTest::mouseClick(selector->closeButton(), Qt::LeftButton);
    QCOMPARE(first, QStringList{u"男"_s});
    QCOMPARE(second, QStringList{u"北京"_s});
}

// Dragging the wheel up by two rows settles two rows further on.
void TestDialogs::selectorDragged() {
    QpTestEnvironment env;
    env.window();
    QList<int> rows;
    QpPopOverSelector* selector = QpPopOverSelector::instance();
    selector->showTitle(u"数量"_s, true, 1,
                        {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s},
                        {}, [&](bool, int r, const QString&, const QVariant&) { rows << r; });
    QpPickerView* picker = selector->ibPickerView();
    // Presses on row 1, then drags up in two moves to just over two row heights.
    const QPoint start = picker->pointForRow(1, 0);
    QTest::mousePress(picker, Qt::LeftButton, {}, start);
    QTest::mouseMove(picker, start - QPoint(0, 40));
    QTest::mouseMove(picker, start - QPoint(0, 2 * QpPickerView::kRowHeight + 5));
    QTest::mouseRelease(picker, Qt::LeftButton, {}, start - QPoint(0, 2 * QpPickerView::kRowHeight + 5));
    // Two row heights up from row 1 settles on row 3; the extra 5 points still lands there.
    QCOMPARE(picker->selectedRowInComponent(0), 3);
    QTest::mouseClick(selector->closeButton(), Qt::LeftButton);
    QCOMPARE(rows, QList<int>{3});
}

void TestDialogs::datePicker_data() {
    QTest::addColumn<QDate>("minimum");
    QTest::addColumn<QDate>("maximum");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QList<Turn>>("turns");
    QTest::addColumn<bool>("tapAround");   // report by tapping the dimmed area instead of Done
    QTest::addColumn<QString>("expected");
    const QDate feb10(2016, 2, 10);
    // Turn components are 0 year, 1 month and 2 day, with 0-based rows: on the day wheel, row 11
    // is day 12.
    QTest::newRow("done") << QDate() << QDate() << feb10 << QList<Turn>{} << false << u"2016-02-10"_s;
    QTest::newRow("tap around") << QDate() << QDate() << feb10 << QList<Turn>{} << true << u"2016-02-10"_s;
    QTest::newRow("day turned") << QDate() << QDate() << feb10 << QList<Turn>{{2, 11}} << false << u"2016-02-12"_s;
    // Moving January 31 to February clamps the day to 29, since 2016 is a leap year.
    QTest::newRow("month end") << QDate() << QDate() << QDate(2016, 1, 31) << QList<Turn>{{1, 1}} << true
                               << u"2016-02-29"_s;
    // Row 117 is 2017 here, and February 29 clamps to the 28th.
    QTest::newRow("year turned") << QDate() << QDate() << QDate(2016, 2, 29) << QList<Turn>{{0, 117}} << false
                                 << u"2017-02-28"_s;
    // A start date before the minimum is reported as the minimum.
    QTest::newRow("before the minimum") << QDate(2016, 3, 1) << QDate() << feb10 << QList<Turn>{} << false
                                        << u"2016-03-01"_s;
    QTest::newRow("turned past the maximum") << QDate() << QDate(2016, 2, 20) << feb10 << QList<Turn>{{2, 11}, {2, 13}}
                                             << false << u"2016-02-14"_s;
    // Row 20 on the day wheel is the 21st, beyond the maximum, so the picker comes back to the
    // 20th.
    QTest::newRow("turned past the maximum, back") << QDate(2016, 2, 1) << QDate(2016, 2, 20) << QDate(2016, 2, 18)
                                                   << QList<Turn>{{2, 19}, {2, 20}} << false << u"2016-02-20"_s;
}

void TestDialogs::datePicker() {
    QFETCH(QDate, minimum);
    QFETCH(QDate, maximum);
    QFETCH(QDate, start);
    QFETCH(QList<Turn>, turns);
    QFETCH(bool, tapAround);
    QFETCH(QString, expected);
    QpTestEnvironment env;
    QpWindow* window = env.window();
    auto* screen = new QWidget(window);
    screen->setGeometry(window->rect());
    screen->show();
    auto* pop = new QpDatePickerView(screen);
    pop->setGeometry(screen->rect());
    pop->show();
    QStringList reports;
    // The date is reported as yyyy-MM-dd text.
    pop->callBack = [&](const QString& date) { reports << date; };
    QpDatePicker* picker = pop->datePicker();
    // A fixed locale keeps the wheel order and texts independent of the machine's settings.
    picker->setLocale(QLocale(u"zh_CN"_s));
    picker->setMinimumDate(minimum);
    picker->setMaximumDate(maximum);
    picker->setDate(start);
    int changes = 0;
    handleEvent(picker, QpControlEvent::ValueChanged, [&](QWidget*) { ++changes; });
    for (const Turn& t : turns) turn(picker->pickerView(), t.component, t.row);
    if (QTest::currentDataTag() == QLatin1String("day turned")) QpTestUi::screenshot(pop, u"date_picker"_s);
    // Tapping the dimmed background reports the date the same way Done does.
    if (tapAround) QTest::mouseClick(pop->bgView(), Qt::LeftButton, {}, QPoint(100, 100));
    else QTest::mouseClick(pop->doneItem(), Qt::LeftButton);
    QCOMPARE(reports, QStringList{expected});
    QVERIFY(pop->isVisible());   // the screen hides it, not the view
    // ValueChanged fires only for wheel turns; the setDate call made before the handler was
    // registered does not count.
    QCOMPARE(changes > 0, !turns.isEmpty());
}

void TestDialogs::stepperLimits_data() {
    QTest::addColumn<quint64>("minimum");
    QTest::addColumn<quint64>("maximum");
    QTest::addColumn<quint64>("number");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("minusEnabled");
    QTest::addColumn<bool>("plusEnabled");
    // Numbers are clamped into range. A minimum of 0 still keeps 1 and a maximum of 0 means no
    // upper bound. Minus is disabled at the minimum and plus at the maximum.
    QTest::newRow("0 in 1..5") << quint64(1) << quint64(5) << quint64(0) << u"1"_s << false << true;
    QTest::newRow("9 in 1..5") << quint64(1) << quint64(5) << quint64(9) << u"5"_s << true << false;
    QTest::newRow("3 in 1..5") << quint64(1) << quint64(5) << quint64(3) << u"3"_s << true << true;
    QTest::newRow("minimum 0 keeps 1") << quint64(0) << quint64(5) << quint64(0) << u"1"_s << false << true;
    QTest::newRow("maximum 0 keeps no limit") << quint64(1) << quint64(0) << quint64(100000) << u"100000"_s
                                              << true << true;
    QTest::newRow("1 in 1..1") << quint64(1) << quint64(1) << quint64(1) << u"1"_s << false << false;
}

void TestDialogs::stepperLimits() {
    QFETCH(quint64, minimum);
    QFETCH(quint64, maximum);
    QFETCH(quint64, number);
    QFETCH(QString, shown);
    QFETCH(bool, minusEnabled);
    QFETCH(bool, plusEnabled);
    QpTestEnvironment env;
    auto* stepper = new QpButtonCount(env.window());
    // A new stepper starts at 1.
    QCOMPARE(stepper->ibNumber()->text(), u"1"_s);
    stepper->setNumberMin(minimum);
    stepper->setNumberMax(maximum);
    stepper->setNumber(number);
    QCOMPARE(stepper->ibNumber()->text(), shown);
    // number() must agree with the shown text.
    QCOMPARE(stepper->number(), shown.toULongLong());
    QCOMPARE(stepper->ibCountDown()->isEnabled(), minusEnabled);
    QCOMPARE(stepper->ibCountUp()->isEnabled(), plusEnabled);
}

// Steps by the buttons, clamped at the limits, each press telling value-changed.
void TestDialogs::stepperButtons() {
    QpTestEnvironment env;
    QpWindow* window = env.window();
    auto* row = new QWidget(window);
    row->setGeometry(0, 0, 375, 60);
    row->setStyleSheet(u"background:white;"_s);
    row->show();
    auto* stepper = new QpButtonCount(row);
    stepper->setGeometry(255, 15, 100, 30);
    stepper->show();
    // Maximum 3 starting at 2: one plus press reaches 3, reports it and disables plus.
    stepper->setNumberMax(3);
    stepper->setNumber(2);
    QList<quint64> seen;
    handleEvent(stepper, QpControlEvent::ValueChanged,
                [&](QWidget* sender) { seen << static_cast<QpButtonCount*>(sender)->number(); });
    QTest::mouseClick(stepper->ibCountUp(), Qt::LeftButton);
    QCOMPARE(seen, QList<quint64>{3});
    QVERIFY(!stepper->ibCountUp()->isEnabled());
    stepper->actionCountUp();   // at the maximum: stays, still tells
    QCOMPARE(seen, (QList<quint64>{3, 3}));
    QTest::mouseClick(stepper->ibCountUp(), Qt::LeftButton);   // disabled: nothing
    QCOMPARE(seen.size(), 2);
    // Two minus presses go 3→2→1, and reaching 1 disables minus and re-enables plus.
    QTest::mouseClick(stepper->ibCountDown(), Qt::LeftButton);
    QTest::mouseClick(stepper->ibCountDown(), Qt::LeftButton);
    QCOMPARE(seen, (QList<quint64>{3, 3, 2, 1}));
    QVERIFY(!stepper->ibCountDown()->isEnabled());
    QVERIFY(stepper->ibCountUp()->isEnabled());
    // Back to 2 so the screenshot shows this stepper with both buttons enabled, next to a new
    // stepper at its minimum.
    stepper->setNumber(2);
    auto* atMinimum = new QpButtonCount(row);   // minus disabled
    atMinimum->setGeometry(20, 15, 100, 30);
    atMinimum->show();
    QpTestUi::screenshot(row, u"stepper"_s);
}

void TestDialogs::notice() {
    QpTestEnvironment env;
    QpWindow* window = env.window();
    auto* screen = new QWidget(window);
    Notices delegate;
    // QPointer becomes null if the view is deleted, so QVERIFY(notice) below proves the press
    // hides the view rather than destroying it.
    QPointer<QpAlertNoticeView> notice = QpAlertNoticeView::viewFromNIB(screen);
    notice->setDelegate(&delegate);
    QVERIFY(!notice->isShown());
    notice->show();
    QVERIFY(onWindow(notice));
    QCOMPARE(notice->geometry(), QRect(0, 0, 375, 667));
    QpTestUi::screenshot(notice, u"notice"_s);
    // Tag 1101 finds the notice's button. The delegate is told that tag, not a 0-based index.
    QWidget* button = QpViewTag::viewWithTag(notice, 1101);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(delegate.indexes, QList<int>{1101});
    QVERIFY(notice);
    QVERIFY(!notice->isShown());
    // After hiding, the view is back under screen, its creation parent, even though while shown it
    // sits on the key window.
    QCOMPARE(notice->parentWidget(), screen);
    notice->show();   // shown again later, as after the next hand-off
    QVERIFY(onWindow(notice));
}

void TestDialogs::sharePanel_data() {
    QTest::addColumn<int>("tag");             // the view pressed; 0: above the panel
    QTest::addColumn<QPoint>("offset");       // where in that view
    QTest::addColumn<QList<int>>("told");
    QTest::addColumn<bool>("open");
    // Tags 1000 and 1001 report 0 and 1. Cancel (1101) reports nothing and closes. A press on the
    // panel body (1100) keeps it open, and a press at (180, 200) on the panel view itself, above
    // the panel, closes it without a report.
    QTest::newRow("first target") << 1000 << QPoint(28, 28) << QList<int>{0} << false;
    QTest::newRow("second target") << 1001 << QPoint(28, 28) << QList<int>{1} << false;
    QTest::newRow("cancel") << 1101 << QPoint(100, 20) << QList<int>{} << false;
    QTest::newRow("inside the panel") << 1100 << QPoint(10, 10) << QList<int>{} << true;
    QTest::newRow("above the panel") << 0 << QPoint(180, 200) << QList<int>{} << false;
}

void TestDialogs::sharePanel() {
    QFETCH(int, tag);
    QFETCH(QPoint, offset);
    QFETCH(QList<int>, told);
    QFETCH(bool, open);
    QpTestEnvironment env;
    env.window();
    Shares delegate;
    // The unique_ptr owns the panel. hide and setParent(nullptr) at the end detach it from the
    // window so only the unique_ptr deletes it.
    std::unique_ptr<QpShareView> panel(QpShareView::viewFromNIB());
    panel->setDelegate(&delegate);
    panel->show();
    QVERIFY(onWindow(panel.get()));
    if (tag == 1000) QpTestUi::screenshot(panel.get(), u"share_panel"_s);
    // Tag 0 clicks the panel view itself at the offset.
    QWidget* target = tag ? QpViewTag::viewWithTag(panel.get(), tag) : panel.get();
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, offset);
    QCOMPARE(delegate.indexes, told);
    QCOMPARE(panel->isShown(), open);
    panel->hide();
    panel->setParent(nullptr);
}

// Generates main() to run every private slot, with the meta-object coming from the .moc include.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
