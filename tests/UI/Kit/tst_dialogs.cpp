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

namespace {

struct Report {
    bool changed;
    int row;
    QString text;
    QVariant identifier;
};

struct Notices : QpAlertDelegate {
    QList<int> indexes;
    void didClickBtnIndex(int index) override { indexes << index; }
};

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
    QpAlertView* alert = QpTestUi::topAlert();
    if (!alert) return false;
    for (QPushButton* b : alert->findChildren<QPushButton*>()) {
        if (b->text() != title) continue;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
        return true;
    }
    return false;
}

void turn(QpPickerView* picker, int component, int row) {
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->pointForRow(row, component));
}

bool onWindow(QWidget* view) { return view && view->isVisible() && view->parentWidget() == QpWindow::keyWindow(); }

}  // namespace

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
    const QString ok = QStringLiteral("确定"), no = QStringLiteral("取消");
    QTest::newRow("alert cancel") << false << no << QStringList{ok} << no << 0;
    QTest::newRow("alert ok") << false << no << QStringList{ok} << ok << 1;
    QTest::newRow("alert without cancel") << false << QString() << QStringList{ok} << ok << 0;
    const QStringList photo{QStringLiteral("拍照"), QStringLiteral("从相册选择")};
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
    env.window();
    QpAlertView* alert = sheet ? QpAlertView::actionSheet(QString(), cancel, QString(), others)
                               : QpAlertView::alert(QStringLiteral("提示"), QStringLiteral("您尚未登录，是否登录"), cancel, others);
    QList<int> calls;
    alert->show([&](int index) { calls << index; });
    if (QTest::currentDataTag() == QLatin1String("alert ok")) QpTestUi::screenshot(alert, QStringLiteral("alert"));
    if (QTest::currentDataTag() == QLatin1String("sheet first")) QpTestUi::screenshot(alert, QStringLiteral("action_sheet"));
    QVERIFY(clickAlertButton(pressed));
    QCOMPARE(calls, QList<int>{expected});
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
    const QStringList banks{QStringLiteral("工商银行"), QStringLiteral("建设银行"), QStringLiteral("农业银行"),
                            QStringLiteral("中国银行")};
    const QVariantList ids{101, 102, 103, 104};
    QTest::newRow("closed unturned") << banks << ids << 1 << QList<int>{} << true << false << 1 << QVariant(102);
    QTest::newRow("turned") << banks << ids << 0 << QList<int>{2} << true << true << 2 << QVariant(103);
    QTest::newRow("turned back") << banks << ids << 1 << QList<int>{3, 1} << true << false << 1 << QVariant(102);
    QTest::newRow("fewer ids") << banks << QVariantList{101, 102} << 1 << QList<int>{3} << true << true << 3 << QVariant();
    QTest::newRow("no ids") << banks << QVariantList{} << 2 << QList<int>{} << true << false << 2 << QVariant();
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
    selector->showTitle(QStringLiteral("选择银行"), true, shownRow, texts, ids,
                        [&](bool c, int r, const QString& t, const QVariant& id) { reports.append({c, r, t, id}); });
    QVERIFY(onWindow(selector->ibSelector()));
    QCOMPARE(selector->ibSelector()->geometry(), QRect(0, 0, 375, 667));
    QCOMPARE(selector->ibLabel()->text(), QStringLiteral("选择银行"));
    for (int r : clicks) turn(selector->ibPickerView(), 0, r);
    if (QTest::currentDataTag() == QLatin1String("turned")) QpTestUi::screenshot(selector->ibSelector(), QStringLiteral("selector"));
    QTest::mouseClick(selector->closeButton(), Qt::LeftButton);
    QVERIFY(!onWindow(selector->ibSelector()));
    QCOMPARE(selector->ibLabel()->text(), QString());
    QCOMPARE(selector->ibPickerView()->dataSource(), nullptr);
    QCOMPARE(reports.size(), reported ? 1 : 0);
    if (!reported) return;
    QCOMPARE(reports.at(0).changed, changed);
    QCOMPARE(reports.at(0).row, row);
    QCOMPARE(reports.at(0).text, texts.at(row));
    QCOMPARE(reports.at(0).identifier, identifier);
}

// The one selector comes back with the new texts and closure; the old closure is not told again.
void TestDialogs::selectorIsReused() {
    QpTestEnvironment env;
    env.window();
    QStringList first, second;
    QpPopOverSelector* selector = QpPopOverSelector::instance();
    selector->showTitle(QStringLiteral("性别"), false, 0, {QStringLiteral("男"), QStringLiteral("女")}, {},
                        [&](bool, int, const QString& t, const QVariant&) { first << t; });
    QTest::mouseClick(selector->closeButton(), Qt::LeftButton);
    selector->showTitle(QStringLiteral("城市"), false, 1, {QStringLiteral("北京"), QStringLiteral("上海")}, {},
                        [&](bool, int, const QString& t, const QVariant&) { second << t; });
    QCOMPARE(QpPopOverSelector::instance(), selector);
    turn(selector->ibPickerView(), 0, 0);
    QTest::mouseClick(selector->closeButton(), Qt::LeftButton);
    QCOMPARE(first, QStringList{QStringLiteral("男")});
    QCOMPARE(second, QStringList{QStringLiteral("北京")});
}

// Dragging the wheel up by two rows settles two rows further on.
void TestDialogs::selectorDragged() {
    QpTestEnvironment env;
    env.window();
    QList<int> rows;
    QpPopOverSelector* selector = QpPopOverSelector::instance();
    selector->showTitle(QStringLiteral("数量"), true, 1,
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
                        {}, [&](bool, int r, const QString&, const QVariant&) { rows << r; });
    QpPickerView* picker = selector->ibPickerView();
    const QPoint start = picker->pointForRow(1, 0);
    QTest::mousePress(picker, Qt::LeftButton, {}, start);
    QTest::mouseMove(picker, start - QPoint(0, 40));
    QTest::mouseMove(picker, start - QPoint(0, 2 * QpPickerView::kRowHeight + 5));
    QTest::mouseRelease(picker, Qt::LeftButton, {}, start - QPoint(0, 2 * QpPickerView::kRowHeight + 5));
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
    QTest::newRow("done") << QDate() << QDate() << feb10 << QList<Turn>{} << false << QStringLiteral("2016-02-10");
    QTest::newRow("tap around") << QDate() << QDate() << feb10 << QList<Turn>{} << true << QStringLiteral("2016-02-10");
    QTest::newRow("day turned") << QDate() << QDate() << feb10 << QList<Turn>{{2, 11}} << false << QStringLiteral("2016-02-12");
    QTest::newRow("month end") << QDate() << QDate() << QDate(2016, 1, 31) << QList<Turn>{{1, 1}} << true
                               << QStringLiteral("2016-02-29");
    QTest::newRow("year turned") << QDate() << QDate() << QDate(2016, 2, 29) << QList<Turn>{{0, 117}} << false
                                 << QStringLiteral("2017-02-28");
    QTest::newRow("before the minimum") << QDate(2016, 3, 1) << QDate() << feb10 << QList<Turn>{} << false
                                        << QStringLiteral("2016-03-01");
    QTest::newRow("turned past the maximum") << QDate() << QDate(2016, 2, 20) << feb10 << QList<Turn>{{2, 11}, {2, 13}}
                                             << false << QStringLiteral("2016-02-14");
    QTest::newRow("turned past the maximum, back") << QDate(2016, 2, 1) << QDate(2016, 2, 20) << QDate(2016, 2, 18)
                                                   << QList<Turn>{{2, 19}, {2, 20}} << false << QStringLiteral("2016-02-20");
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
    pop->callBack = [&](const QString& date) { reports << date; };
    QpDatePicker* picker = pop->datePicker();
    picker->setLocale(QLocale(QStringLiteral("zh_CN")));
    picker->setMinimumDate(minimum);
    picker->setMaximumDate(maximum);
    picker->setDate(start);
    int changes = 0;
    handleEvent(picker, QpControlEvent::ValueChanged, [&](QWidget*) { ++changes; });
    for (const Turn& t : turns) turn(picker->pickerView(), t.component, t.row);
    if (QTest::currentDataTag() == QLatin1String("day turned")) QpTestUi::screenshot(pop, QStringLiteral("date_picker"));
    if (tapAround) QTest::mouseClick(pop->bgView(), Qt::LeftButton, {}, QPoint(100, 100));
    else QTest::mouseClick(pop->doneItem(), Qt::LeftButton);
    QCOMPARE(reports, QStringList{expected});
    QVERIFY(pop->isVisible());   // the screen hides it, not the view
    QCOMPARE(changes > 0, !turns.isEmpty());
}

void TestDialogs::stepperLimits_data() {
    QTest::addColumn<quint64>("minimum");
    QTest::addColumn<quint64>("maximum");
    QTest::addColumn<quint64>("number");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("minusEnabled");
    QTest::addColumn<bool>("plusEnabled");
    QTest::newRow("0 in 1..5") << quint64(1) << quint64(5) << quint64(0) << QStringLiteral("1") << false << true;
    QTest::newRow("9 in 1..5") << quint64(1) << quint64(5) << quint64(9) << QStringLiteral("5") << true << false;
    QTest::newRow("3 in 1..5") << quint64(1) << quint64(5) << quint64(3) << QStringLiteral("3") << true << true;
    QTest::newRow("minimum 0 keeps 1") << quint64(0) << quint64(5) << quint64(0) << QStringLiteral("1") << false << true;
    QTest::newRow("maximum 0 keeps no limit") << quint64(1) << quint64(0) << quint64(100000) << QStringLiteral("100000")
                                              << true << true;
    QTest::newRow("1 in 1..1") << quint64(1) << quint64(1) << quint64(1) << QStringLiteral("1") << false << false;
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
    QCOMPARE(stepper->ibNumber()->text(), QStringLiteral("1"));
    stepper->setNumberMin(minimum);
    stepper->setNumberMax(maximum);
    stepper->setNumber(number);
    QCOMPARE(stepper->ibNumber()->text(), shown);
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
    row->setStyleSheet(QStringLiteral("background:white;"));
    row->show();
    auto* stepper = new QpButtonCount(row);
    stepper->setGeometry(255, 15, 100, 30);
    stepper->show();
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
    QTest::mouseClick(stepper->ibCountDown(), Qt::LeftButton);
    QTest::mouseClick(stepper->ibCountDown(), Qt::LeftButton);
    QCOMPARE(seen, (QList<quint64>{3, 3, 2, 1}));
    QVERIFY(!stepper->ibCountDown()->isEnabled());
    QVERIFY(stepper->ibCountUp()->isEnabled());
    stepper->setNumber(2);
    auto* atMinimum = new QpButtonCount(row);   // minus disabled
    atMinimum->setGeometry(20, 15, 100, 30);
    atMinimum->show();
    QpTestUi::screenshot(row, QStringLiteral("stepper"));
}

void TestDialogs::notice() {
    QpTestEnvironment env;
    QpWindow* window = env.window();
    auto* screen = new QWidget(window);
    Notices delegate;
    QPointer<QpAlertNoticeView> notice = QpAlertNoticeView::viewFromNIB(screen);
    notice->setDelegate(&delegate);
    QVERIFY(!notice->isShown());
    notice->show();
    QVERIFY(onWindow(notice));
    QCOMPARE(notice->geometry(), QRect(0, 0, 375, 667));
    QpTestUi::screenshot(notice, QStringLiteral("notice"));
    QWidget* button = QpViewTag::viewWithTag(notice, 1101);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(delegate.indexes, QList<int>{1101});
    QVERIFY(notice);
    QVERIFY(!notice->isShown());
    QCOMPARE(notice->parentWidget(), screen);
    notice->show();   // shown again later, as after the next hand-off
    QVERIFY(onWindow(notice));
}

void TestDialogs::sharePanel_data() {
    QTest::addColumn<int>("tag");             // the view pressed; 0: above the panel
    QTest::addColumn<QPoint>("offset");       // where in that view
    QTest::addColumn<QList<int>>("told");
    QTest::addColumn<bool>("open");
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
    std::unique_ptr<QpShareView> panel(QpShareView::viewFromNIB());
    panel->setDelegate(&delegate);
    panel->show();
    QVERIFY(onWindow(panel.get()));
    if (tag == 1000) QpTestUi::screenshot(panel.get(), QStringLiteral("share_panel"));
    QWidget* target = tag ? QpViewTag::viewWithTag(panel.get(), tag) : panel.get();
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, offset);
    QCOMPARE(delegate.indexes, told);
    QCOMPARE(panel->isShown(), open);
    panel->hide();
    panel->setParent(nullptr);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
