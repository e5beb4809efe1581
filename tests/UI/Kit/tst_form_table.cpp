// The form engine: descriptions, heights, hidden entries, radio groups, values by title and the
// write-back of every cell type, driven by taps and typing.
#include "QpFormTestKit.h"
#include "QpControlActions.h"
#include "QpFormTable.h"
#include "QpTextField.h"
#include "QpSelectedViewController.h"
#include "QpButtonCountDown.h"
#include "QpTableViewCell.h"
#include "QpShownCheck.h"

using namespace form;
using namespace Qt::StringLiterals;

// Each private slot is a test; a slot with a *_data partner runs once per row that partner adds.
// Forms are built with the row, section, list, dict and contents helpers and shown in a test
// window through show().
class TestFormTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passwordResetForm();
    void heights_data();
    void heights();
    void fittedTextRow();
    void titleColumn();
    void hiddenEntriesLeaveTheScreensArrays();
    void radioGroups_data();
    void radioGroups();
    void valueByTitle_data();
    void valueByTitle();
    void selectKeyAndIndex_data();
    void selectKeyAndIndex();
    void valuesByIndexPath();
    void setValuesByTitle();
    void ownCells();
    void inputWriteBack_data();
    void inputWriteBack();
    void checkButtonFollowsInput();
    void keypads_data();
    void keypads();
    void secureInputsShowOneDot();
    void disabledInput();
    void commentWriteBack();
    void switchWriteBack();
    void selectRowChoice_data();
    void selectRowChoice();
    void selectRowDisplay_data();
    void selectRowDisplay();
    void basicAndTextRows_data();
    void basicAndTextRows();
    void everyCellType_data();
    void everyCellType();
    void roundPictureHasSmoothEdge_data();
    void roundPictureHasSmoothEdge();
};

// The password-reset form end to end: its rows and heights, the order in which the screen is asked
// to fill cells and footers, and the values read by title on submit.
void TestFormTable::passwordResetForm() {
    QpTestEnvironment env;
    auto* screen = new FormScreen(form::passwordResetForm(), u"重设密码"_s);
    QStringList actions;
    QStringList submitted;
    // onFooter attaches the submit action to the footer's confirm button. The action reads the
    // three input values by title at tap time, so it sees what was typed.
    screen->onFooter = [&](QpTableLayoutCell* footer, int, const QString&, int) {
        // screen is captured by value and the result lists by reference; both outlive the taps
        // made below.
        QpControlActions::setAction(footer->cConfirm(), u"submit"_s, QpControlEvent::TouchUpInside,
                                    [&, screen](QWidget*) {
                                        for (const QString& t : {u"验证码"_s, u"密码"_s, u"确认密码"_s})
                                            submitted << QpTableLayout::getCellValueWithTitle(screen->table, t).toString();
                                    });
    };
    // Only row 0, the code row, gets an action, which records the row title it was set up for.
    screen->onCell = [&](QpTableLayoutCell* cell, int, const QString& title, const QpIndexPath& ip) {
        if (ip.row == 0)
            QpControlActions::setAction(cell->cCheck(), u"code"_s, QpControlEvent::TouchUpInside,
                                        [&, title](QWidget*) { actions << u"code for "_s + title; });
    };
    Shown s = show(env, screen);
    QpTableView* table = s.table();

    QCOMPARE(table->numberOfSections(), 1);
    QCOMPARE(table->numberOfRowsInSection(0), 3);
    // A default 11-point header and a 53-point footer, over three rows of the default 42.
    QCOMPARE(table->rectForHeaderInSection(0).height(), 11.0);
    QCOMPARE(table->rectForFooterInSection(0).height(), 53.0);
    for (int r = 0; r < 3; ++r) QCOMPARE(table->rectForRowAtIndexPath({0, r}).height(), 42.0);
    // Cells are filled in row order before the footer. Each cell entry gives type, title and
    // section,row; the footer entry gives its reuse 11, title and section.
    QCOMPARE(screen->log, (QStringList{"cell 4 验证码 0,0", "cell 3 密码 0,1", "cell 3 确认密码 0,2", "footer 11 确定 0"}));

    QpTableLayoutCell* code = cellAt(table, 0, 0);
    QpTableLayoutCell* password = cellAt(table, 0, 1);
    QpTableLayoutCell* confirm = cellAt(table, 0, 2);
    QVERIFY(code && password && confirm);
    QCOMPARE(code->cTitle()->text(), u"验证码"_s);
    QCOMPARE(code->cInput()->placeholderText(), u"请输入验证码"_s);
    // The code row shows plain text, while both password rows hide it.
    QCOMPARE(code->cInput()->echoMode(), QLineEdit::Normal);
    QCOMPARE(password->cInput()->echoMode(), QLineEdit::Password);
    QCOMPARE(confirm->cInput()->placeholderText(), u"请再次输入密码"_s);
    QVERIFY(code->cCheck()->isEnabled());   // type 4: always

    auto* footer = qobject_cast<QpTableLayoutCell*>(table->footerViewForSection(0));
    QVERIFY(footer);
    QCOMPARE(footer->cConfirm()->title(), u"确定"_s);
    QVERIFY(!footer->cConfirm()->backgroundImage().isNull());

    // Typed with surrounding blanks to show that values read by title are trimmed: "  1234 " comes
    // back as "1234" and "abc123 " as "abc123".
    typeInto(code, code->cInput(), u"  1234 "_s);
    typeInto(password, password->cInput(), u"abc123"_s);
    typeInto(confirm, confirm->cInput(), u"abc123 "_s);
    // Tapping the code button runs the action set in onCell exactly once.
    tapOn(code, code->cCheck());
    QCOMPARE(actions, QStringList{"code for 验证码"});
    QpTestUi::screenshot(env.window(), u"form_password_reset"_s);
    tapOn(footer, footer->cConfirm());
    QCOMPARE(submitted, (QStringList{"1234", "abc123", "abc123"}));
    // The description itself holds what was typed, untrimmed.
    const V rows = QpTableLayout::contents(table).value(u"section"_s).at(0).value(u"cell"_s);
    QCOMPARE(rows.at(0).value(u"data"_s).value(u"vString"_s).toString(), u"  1234 "_s);
}

void TestFormTable::heights_data() {
    QTest::addColumn<V>("sectionValue");
    QTest::addColumn<qreal>("header");
    QTest::addColumn<qreal>("footer");
    QTest::addColumn<qreal>("firstRow");
    const V plain = dict({{"title", "A"}});
    // Rows give the section, then the expected header, footer and first-row heights. With no
    // settings, a section has an 11-point header, no footer and 42-point rows.
    QTest::newRow("defaults: 11, 0 and 42") << section(list({row(2, plain)})) << 11.0 << 0.0 << 42.0;
    V withHeader = section(list({row(2, plain)}));
    withHeader.setValue(u"header"_s, dict({{"reuse", 1}, {"height", 30}, {"data", dict({{"title", "账户"}})}}));
    QTest::newRow("header with a height") << withHeader << 30.0 << 0.0 << 42.0;
    V headerNoHeight = section(list({row(2, plain)}));
    headerNoHeight.setValue(u"header"_s, dict({{"reuse", 1}, {"data", dict({{"title", "账户"}})}}));
    // A header without a height falls back to 11, and a footer without one stays at 0.
    QTest::newRow("header without a height") << headerNoHeight << 11.0 << 0.0 << 42.0;
    V footerNoHeight = section(list({row(2, plain)}));
    footerNoHeight.setValue(u"footer"_s, dict({{"reuse", 11}, {"data", dict({{"title", "确定"}})}}));
    QTest::newRow("footer without a height") << footerNoHeight << 11.0 << 0.0 << 42.0;
    // A row height of 0 or a non-number, such as the text "60", is ignored and the row keeps 42; a
    // number like 60 is used as given.
    QTest::newRow("row height 0") << section(list({row(2, plain, 0)})) << 11.0 << 0.0 << 42.0;
    QTest::newRow("row height 60") << section(list({row(6, plain, 60)})) << 11.0 << 0.0 << 60.0;
    QTest::newRow("row height not a number") << section(list({row(2, plain, "60")})) << 11.0 << 0.0 << 42.0;
    // Height −1 asks the row to fit its content; a short text row, a basic row and an own cell
    // each stay at 42 here.
    QTest::newRow("fitted short text row")
        << section(list({row(1, dict({{"title", "卡号"}, {"detail", "6222"}}), -1)})) << 11.0 << 0.0 << 42.0;
    QTest::newRow("fitted basic row") << section(list({row(0, plain, -1)})) << 11.0 << 0.0 << 42.0;
    QTest::newRow("fitted own cell") << section(list({row("agreement", plain, -1)})) << 11.0 << 0.0 << 42.0;
}

void TestFormTable::heights() {
    QFETCH(V, sectionValue);
    QFETCH(qreal, header);
    QFETCH(qreal, footer);
    QFETCH(qreal, firstRow);
    QpTestEnvironment env;
    Shown s = show(env, new FormScreen(contents(list({sectionValue}))));
    QCOMPARE(s.table()->rectForHeaderInSection(0).height(), header);
    QCOMPARE(s.table()->rectForFooterInSection(0).height(), footer);
    QCOMPARE(s.table()->rectForRowAtIndexPath({0, 0}).height(), firstRow);
}

void TestFormTable::fittedTextRow() {
    QpTestEnvironment env;
    // Long enough to wrap at phone width, so a fitted row must grow past 42.
    const QString prompt = u"本卡仅限在本商户门店内使用，充值后不可退款；如有疑问请联系门店工作人员或拨打客服电话咨询。"_s;
    // Three rows: the prompt fitted (−1), the same prompt at a fixed 42, and the prompt as a lone
    // title in its own colour, fitted.
    Shown s = show(env, new FormScreen(contents(list({section(list({
        row(1, dict({{"title", "提示"}, {"detail", prompt}}), -1),
        row(1, dict({{"title", "提示"}, {"detail", prompt}}), 42),
        row(1, dict({{"title", prompt}, {"cTitle", QColor(228, 57, 48)}}), -1),
    }))}))));
    QpTableView* table = s.table();
    const qreal fitted = table->rectForRowAtIndexPath({0, 0}).height();
    // The measured height is printed if the row did not grow.
    QVERIFY2(fitted > 42.0, qPrintable(QString::number(fitted)));
    QpTableLayoutCell* cell = cellAt(table, 0, 0);
    QVERIFY(cell);
    // The whole text shows: the label is as tall as the text needs, on several lines.
    QCOMPARE(cell->cDetail()->numberOfLines(), 0);
    // The label is at least as tall as its text needs at its width, and that need is more than two
    // lines of its font.
    QVERIFY(cell->cDetail()->heightForWidth(cell->cDetail()->width()) <= cell->cDetail()->height());
    QVERIFY(cell->cDetail()->heightForWidth(cell->cDetail()->width()) > 2 * QFontMetrics(cell->cDetail()->font()).height());
    // The title here is sized to the width of 提示 plus one point.
    QCOMPARE(cell->cTitle()->width(), QFontMetrics(cell->cTitle()->font()).horizontalAdvance(u"提示"_s) + 1);
    // Within a point of what the text needs (+1 and the margins).
    QVERIFY(fitted <= cell->cDetail()->heightForWidth(cell->cDetail()->width()) + 2 * 9 + 1);
    // A fixed height keeps one line.
    QCOMPARE(cellAt(table, 0, 1)->cDetail()->numberOfLines(), 1);
    // A title alone wraps across the row in its own colour.
    QpTableLayoutCell* alone = cellAt(table, 0, 2);
    QVERIFY(table->rectForRowAtIndexPath({0, 2}).height() > 42.0);
    QCOMPARE(alone->cTitle()->textColor(), QColor(228, 57, 48));
    // A 15-point right margin is kept even when the title spans the row.
    QVERIFY(alone->cTitle()->geometry().right() <= table->width() - 15);
    QpTestUi::screenshot(env.window(), u"form_fitted_rows"_s);
}

// The titles of a section share one column as wide as the widest of them: no title is cut, at either
// phone width, and every value of the section starts at one x. The code button holds its countdown with
// room to spare.
void TestFormTable::titleColumn() {
    QpTestEnvironment env;
    Shown s = show(env, new FormScreen(contents(list({
        section(list({row(1, dict({{"title", "可用积分余额:"}, {"detail", "1280.00"}})),
                      row(2, dict({{"title", "赠与人姓名"}, {"detail", "请输入赠与人姓名"}})),
                      row(2, dict({{"title", "赠与人手机号"}, {"detail", "请输入赠与人手机号"}}))})),
        section(list({row(5, dict({{"title", "手机号"}, {"vString", "13800138000"}, {"cDisable", true}})),
                      row(2, dict({{"title", "验证码"}, {"detail", "请输入验证码"}}))})),
    }))));
    QpTableView* table = s.table();
    QpTableLayoutCell* balance = cellAt(table, 0, 0);
    QpTableLayoutCell* name = cellAt(table, 0, 1);
    QpTableLayoutCell* phone = cellAt(table, 0, 2);
    QVERIFY(balance && name && phone);
    // The text row's detail and the input rows' fields all start at one x, so section 0 shares a
    // single title column.
    QCOMPARE(balance->cDetail()->x(), name->cInput()->x());
    QCOMPARE(name->cInput()->x(), phone->cInput()->x());
    // Section 1 is aligned only within itself; its x may differ from section 0's.
    QCOMPARE(cellAt(table, 1, 0)->cInput()->x(), cellAt(table, 1, 1)->cInput()->x());
    // The countdown starts before the cut-text check, so that check covers the button's countdown
    // text too.
    startTime(cellAt(table, 1, 0)->cCheck(), 119, u"获取验证码"_s, u"秒后重新获取"_s);
    QpTestUi::screenshot(env.window(), u"form_title_column"_s);
    // An empty list means no text in the table is cut at either phone width.
    QCOMPARE(QpShownCheck::cutTextsAtPhoneWidths(table), QStringList());
}

void TestFormTable::hiddenEntriesLeaveTheScreensArrays() {
    QpTestEnvironment env;
    // The fourth argument marks the row hidden; the height, the third, is left unset.
    const V hiddenRow = row(2, dict({{"title", "隐藏"}}), {}, true);
    const V middleRows = list({row(2, dict({{"title", "第一"}})), hiddenRow, row(2, dict({{"title", "第三"}}))});
    V hiddenSection = section(list({row(2, dict({{"title", "不见"}}))}));
    hiddenSection.setValue(u"hide"_s, true);
    // A section given as a cellGroup: its rows are expected to come from vArrayValues, replacing
    // the cell list set on the next line.
    V groupSection = dict({{"cellGroup", dict({{"data", dict({{"title", "配送"},
                                                                {"vArrayValues", V::list(QStringList{"快递", "自提"})},
                                                                {"vArrayIds", list({1, 2})},
                                                                {"vId", 2}})}})}});
    groupSection.setValue(u"cell"_s, list({row(2, dict({{"title", "被替换"}}))}));
    const V sections = list({hiddenSection, section(middleRows), groupSection});
    Shown s = show(env, new FormScreen(contents(sections)));
    QpTableView* table = s.table();

    // The screen's own arrays lost the hidden entries; the rows after them moved up.
    QCOMPARE(sections.size(), 2);
    // Although declared const, these lists shrink: the engine edits the very lists it was handed.
    QCOMPARE(middleRows.size(), 2);
    QCOMPARE(middleRows.at(1).value(u"data"_s).value(u"title"_s).toString(), u"第三"_s);
    // The section after a hidden one is processed normally: its group became radio rows.
    QCOMPARE(table->numberOfSections(), 2);
    // With the hidden section gone, the middle section is 0 and the group is 1, holding one row
    // per text in place of the 被替换 row.
    QCOMPARE(table->numberOfRowsInSection(1), 2);
    QCOMPARE(QpTableLayout::getCellTitleWithIndex(table, {0, 1}), u"第三"_s);
    QCOMPARE(QpTableLayout::getCellTitleWithIndex(table, {1, 0}), u"快递"_s);
    // A removed row is no longer found by title; its value reads null.
    QVERIFY(QpTableLayout::getCellValueWithTitle(table, u"隐藏"_s).isNull());

    // Showing a removed row again does not bring it back.
    V removed = hiddenRow;
    removed.setValue(u"hide"_s, false);
    // Returns true here because the group section is rebuilt; radioGroups shows it returns false
    // when no group is touched.
    QVERIFY(QpTableLayout::reloadContents(table));   // true: the group was rebuilt
    QCOMPARE(middleRows.size(), 2);
    // A row hidden later goes at the next reload of the contents.
    V first = middleRows.at(0);
    // Hiding a row still in the list takes effect through reloadContents; reloadData then redraws
    // from the shortened list, 2 rows down to 1.
    first.setValue(u"hide"_s, true);
    QpTableLayout::reloadContents(table);
    table->reloadData();
    QCOMPARE(table->numberOfRowsInSection(0), 1);
}

void TestFormTable::radioGroups_data() {
    // Rows give the group texts, identifiers, starting vId, the row expected to carry the mark (−1
    // for none), the row tapped and the vId the tap writes.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<V>("ids");
    QTest::addColumn<V>("vId");
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("tap");
    QTest::addColumn<V>("vIdAfter");
    // vId 2 matches the second identifier, marking row 1; tapping row 0 writes its identifier 1.
    QTest::newRow("identifiers: vId 2 marks the second") << QStringList{"A", "B"} << list({1, 2}) << V(2) << 1 << 0 << V(1);
    // The identifier text "2" matches the number 2.
    QTest::newRow("an identifier given as text") << QStringList{"A", "B"} << list({1, 2}) << V("2") << 1 << 0 << V(1);
    // Without identifiers, vId is compared with the texts, and a tap writes the tapped row's text.
    QTest::newRow("no identifiers: the text is the choice") << QStringList{"A", "B"} << V() << V("B") << 1 << 0 << V("A");
    // Two identifiers for three texts: vId "B" is found among the texts, yet tapping row 0 still
    // writes identifier 1.
    QTest::newRow("identifiers of another count: found by text")
        << QStringList{"A", "B", "C"} << list({1, 2}) << V("B") << 1 << 0 << V(1);
    // vId 1 marks nothing here; tapping row 2, which has no identifier, writes its text "C".
    QTest::newRow("a row past the identifiers keeps its text")
        << QStringList{"A", "B", "C"} << list({1, 2}) << V(1) << -1 << 2 << V("C");
    // No vId marks nothing; tapping row 1 writes identifier 2.
    QTest::newRow("nothing chosen yet") << QStringList{"A", "B"} << list({1, 2}) << V() << -1 << 1 << V(2);
}

void TestFormTable::radioGroups() {
    QFETCH(QStringList, texts);
    QFETCH(V, ids);
    QFETCH(V, vId);
    QFETCH(int, marked);
    QFETCH(int, tap);
    QFETCH(V, vIdAfter);
    QpTestEnvironment env;
    V groupData = dict({{"title", "配送方式"}, {"vArrayValues", V::list(texts)}});
    groupData.setValue(u"vArrayIds"_s, ids);
    groupData.setValue(u"vId"_s, vId);
    // A plain section comes first, so the group is section 1 and a tap outside it can be tried at
    // 0,0.
    const V sections = list({section(list({row(2, dict({{"title", "姓名"}}))})),
                             dict({{"cellGroup", dict({{"data", groupData}})}})});
    auto* screen = new FormScreen(contents(sections));
    Shown s = show(env, screen);
    QpTableView* table = s.table();

    // Rows whose image is visible are the marked ones; rows without a cell are skipped.
    auto markedRows = [table, &texts] {
        QList<int> out;
        for (int r = 0; r < texts.size(); ++r)
            if (QpTableLayoutCell* c = cellAt(table, 1, r); c && c->cImage()->isVisible()) out << r;
        return out;
    };
    QCOMPARE(table->numberOfRowsInSection(1), int(texts.size()));
    for (int r = 0; r < texts.size(); ++r) QCOMPARE(cellAt(table, 1, r)->cTitle()->text(), texts.at(r));
    QCOMPARE(markedRows(), marked < 0 ? QList<int>{} : QList<int>{marked});

    // The delegate hears of the tap after the table shows the new choice.
    QList<int> seenByDelegate;
    // The delegate records the marks at the moment it hears of the tap, so marks drawn only after
    // the delegate call would show up as a mismatch.
    screen->onTap = [&](const QpIndexPath&) { seenByDelegate = markedRows(); };
    QTest::mouseClick(cellAt(table, 1, tap), Qt::LeftButton, {}, QPoint(30, 20));
    QCoreApplication::processEvents();
    // The tap writes back into groupData itself, and the value read by the group's title agrees.
    QCOMPARE(groupData.value(u"vId"_s), vIdAfter);
    QCOMPARE(QpTableLayout::getCellGroupValueWithTitle(table, u"配送方式"_s), vIdAfter);
    QCOMPARE(seenByDelegate, QList<int>{tap});
    QCOMPARE(markedRows(), QList<int>{tap});
    // The log's last entry is the tap, given as section,row.
    QCOMPARE(screen->log.last(), u"tap 1,%1"_s.arg(tap));
    // A tap outside the group rebuilds nothing.
    QVERIFY(!QpTableLayout::reloadContents(table, QpIndexPath(0, 0)));
}

void TestFormTable::valueByTitle_data() {
    QTest::addColumn<V>("sections");
    QTest::addColumn<QString>("title");
    QTest::addColumn<V>("expected");
    // Wraps one row in one section.
    auto one = [](const V& r) { return list({section(list({r}))}); };
    // Input types 2, 3 and 5 and comment type 12 return vString with blanks and line breaks
    // trimmed; text type 1 returns its detail untrimmed.
    QTest::newRow("input: blanks around a word are trimmed")
        << one(row(2, dict({{"title", "卡号"}, {"vString", "  6222 \n"}}))) << "卡号" << V("6222");
    // An input with no vString gives an empty string, not an invalid value.
    QTest::newRow("input without text: empty") << one(row(3, dict({{"title", "密码"}}))) << "密码" << V("");
    QTest::newRow("code input") << one(row(5, dict({{"title", "验证码"}, {"vString", "\t1234 "}}))) << "验证码" << V("1234");
    QTest::newRow("comment") << one(row(12, dict({{"title", "备注"}, {"vString", "\n 尽快发货 \n"}}))) << "备注" << V("尽快发货");
    QTest::newRow("text row: its detail, as it is") << one(row(1, dict({{"title", "余额"}, {"detail", " 12.50 "}})))
                                                     << "余额" << V(" 12.50 ");
    // A switch returns vBool, or an invalid value when it has none; select and basic rows return
    // vId.
    QTest::newRow("switch: vBool") << one(row(7, dict({{"title", "推送"}, {"vBool", true}}))) << "推送" << V(true);
    QTest::newRow("switch without vBool") << one(row(7, dict({{"title", "推送"}}))) << "推送" << V();
    QTest::newRow("select: vId") << one(row(8, dict({{"title", "性别"}, {"vId", 2}}))) << "性别" << V(2);
    QTest::newRow("basic: vId") << one(row(0, dict({{"title", "商户"}, {"vId", 7}}))) << "商户" << V(7);
    QTest::newRow("unknown title") << one(row(2, dict({{"title", "卡号"}, {"vString", "1"}}))) << "姓名" << V();
    // An own cell gives no value even with vId set.
    QTest::newRow("own cell gives nothing") << one(row("agreement", dict({{"title", "协议"}, {"vId", 1}}))) << "协议" << V();
    // With the title in two sections, the later section's value comes back; with the title twice
    // in one section, the first row's does.
    QTest::newRow("a later section wins")
        << list({section(list({row(2, dict({{"title", "X"}, {"vString", "a"}}))})),
                 section(list({row(2, dict({{"title", "X"}, {"vString", "b"}}))}))})
        << "X" << V("b");
    QTest::newRow("within a section the first row counts")
        << list({section(list({row(2, dict({{"title", "X"}, {"vString", "a"}})), row(2, dict({{"title", "X"}, {"vString", "b"}}))}))})
        << "X" << V("a");
}

void TestFormTable::valueByTitle() {
    QFETCH(V, sections);
    QFETCH(QString, title);
    QFETCH(V, expected);
    QpTestEnvironment env;
    auto* screen = new FormScreen(contents(sections));
    // beforeContents registers the agreement cell on the screen's table ahead of the contents, so
    // that reuse name has a factory.
    screen->beforeContents = [](FormScreen* s) { s->table->registerCell(u"agreement"_s, [] { return new QpTableViewCell; }); };
    Shown s = show(env, screen);
    const V value = QpTableLayout::getCellValueWithTitle(s.table(), title);
    QCOMPARE(value, expected);
    // The type is compared as well, so a value of the right content but another type fails.
    QCOMPARE(value.type(), expected.type());
}

void TestFormTable::selectKeyAndIndex_data() {
    QTest::addColumn<V>("index");
    QTest::addColumn<QString>("key");
    // index picks a text by position. −1, a position past the two texts or no index all give a
    // null key, while the index getter returns whatever index holds.
    QTest::newRow("first") << V(0) << "男";
    QTest::newRow("second") << V(1) << "女";
    QTest::newRow("index -1") << V(-1) << QString();
    QTest::newRow("past the texts") << V(2) << QString();
    QTest::newRow("no index yet") << V() << QString();
}

void TestFormTable::selectKeyAndIndex() {
    QFETCH(V, index);
    QFETCH(QString, key);
    QpTestEnvironment env;
    V data = dict({{"title", "性别"}, {"vArrayValues", V::list(QStringList{"男", "女"})}});
    data.setValue(u"index"_s, index);
    Shown s = show(env, new FormScreen(contents(list({section(list({row(8, data)}))}))));
    QCOMPARE(QpTableLayout::getCellKeyWithTitle(s.table(), u"性别"_s), key);
    // Compared again by isNull because QString equality treats null and empty alike.
    QCOMPARE(QpTableLayout::getCellKeyWithTitle(s.table(), u"性别"_s).isNull(), key.isNull());
    QCOMPARE(QpTableLayout::getCellIndexWithTitle(s.table(), u"性别"_s), index);
}

void TestFormTable::valuesByIndexPath() {
    QpTestEnvironment env;
    Shown s = show(env, new FormScreen(contents(list({section(list({row(1, dict({{"title", "余额"}, {"detail", "12"}})),
                                                                     row("agreement", dict({{"title", "协议"}}))}))}))));
    // Index paths are section, row.
    QCOMPARE(QpTableLayout::getCellTitleWithIndex(s.table(), {0, 0}), u"余额"_s);
    QCOMPARE(QpTableLayout::getCellValueWithIndex(s.table(), {0, 0}), u"余额"_s);   // the title as well
    // The reuse is the type number for built-in rows and the given name for own cells.
    QCOMPARE(QpTableLayout::getCellReuseWithIndex(s.table(), {0, 0}), V(1));
    QCOMPARE(QpTableLayout::getCellReuseWithIndex(s.table(), {0, 1}), V("agreement"));
    // A row past the section or a section past the table gives null.
    QVERIFY(QpTableLayout::getCellTitleWithIndex(s.table(), {0, 9}).isNull());
    QVERIFY(QpTableLayout::getCellReuseWithIndex(s.table(), {4, 0}).isNull());
}

void TestFormTable::setValuesByTitle() {
    QpTestEnvironment env;
    const V cardNumber = dict({{"title", "卡号"}, {"detail", "请输入"}});
    Shown s = show(env, new FormScreen(contents(list({
        section(list({row(1, dict({{"title", "余额"}, {"detail", "0.00"}})), row(2, cardNumber)})),
        section(list({row(1, dict({{"title", "余额"}, {"detail", "0.00"}}))})),
    }))));
    QpTableView* table = s.table();
    QSignalSpy reloads(table, &QpTableView::dataReloaded);

    // Sets detail on every row titled 余额, in both sections, and reloads the table to show it.
    QpTableLayout::setCellValueWithTitle(table, u"余额"_s, u"detail"_s, V("88.00"));
    QCOMPARE(cellAt(table, 0, 0)->cDetail()->text(), u"88.00"_s);
    QCOMPARE(cellAt(table, 1, 0)->cDetail()->text(), u"88.00"_s);
    // At least one reload is expected; the exact count is not pinned.
    QVERIFY(reloads.count() >= 1);

    // Into an input row, shown at once through the given cell without a reload.
    reloads.clear();
    QpTableLayoutCell* cell = cellAt(table, 0, 1);
    // With a cell passed, the text goes straight into that cell's field and into the row's
    // vString, with no reload.
    QpTableLayout::setCellWithTitle(table, u"卡号"_s, V("6222020200112233"), cell);
    QCOMPARE(cell->cInput()->text(), u"6222020200112233"_s);
    // cardNumber is the row's own data, so the write is visible through it.
    QCOMPARE(cardNumber.value(u"vString"_s), V("6222020200112233"));
    QCOMPARE(reloads.count(), 0);
    // Without a cell the table reloads; nil removes the text.
    QpTableLayout::setCellWithTitle(table, u"卡号"_s, V());
    QVERIFY(!cardNumber.contains(u"vString"_s));
    QCOMPARE(reloads.count(), 1);
    QCOMPARE(cellAt(table, 0, 1)->cInput()->text(), QString());
    // Not an input row: nothing changes.
    QpTableLayout::setCellWithTitle(table, u"余额"_s, V("1"));
    QCOMPARE(QpTableLayout::getCellValueWithTitle(table, u"余额"_s), V("88.00"));
}

void TestFormTable::ownCells() {
    QpTestEnvironment env;
    // Own names: agreement as a row and as a footer, banner as a header. The plain row between
    // them shows the screen is asked about built-in and own cells alike.
    V s0 = section(list({row("agreement", dict({{"title", "协议"}})), row(2, dict({{"title", "姓名"}}))}));
    s0.setValue(u"header"_s, dict({{"reuse", "banner"}, {"height", 40}}));
    s0.setValue(u"footer"_s, dict({{"reuse", "agreement"}, {"height", 30}}));
    auto* screen = new FormScreen(contents(list({s0})));
    // Registered before the contents, so the table can make these cells and views when it lays
    // out.
    screen->beforeContents = [](FormScreen* s) {
        s->table->registerCell(u"agreement"_s, [] {
            auto* c = new QpTableViewCell;
            c->textLabel()->setText(u"我已阅读并同意注册协议"_s);
            return c;
        });
        s->table->registerHeaderFooterView(u"banner"_s, [] { return new QLabel(u"横幅"_s); });
    };
    Shown s = show(env, screen);
    // Own cells, headers and footers reach the screen with their own log entries; nil stands where
    // built-in entries give a title.
    QVERIFY(screen->log.contains(u"own cell agreement nil 0,0"_s));
    QVERIFY(screen->log.contains(u"cell 2 姓名 0,1"_s));
    QVERIFY(screen->log.contains(u"own header banner nil 0"_s));
    QVERIFY(screen->log.contains(u"own footer agreement nil 0"_s));
    QCOMPARE(s.table()->rectForHeaderInSection(0).height(), 40.0);
    // The own cell's text is on screen, so its factory was used.
    QVERIFY(QpTestUi::visibleTexts(s.table()).contains(u"我已阅读并同意注册协议"_s));
}

void TestFormTable::inputWriteBack_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    // Each input type from 2 to 5 writes keystrokes back to vString, starting from the x already
    // stored.
    QTest::newRow("2 input") << 2 << "Zhang San";
    QTest::newRow("3 secure input") << 3 << "pa ss";
    QTest::newRow("4 code input") << 4 << "1234";
    QTest::newRow("5 code input with a guarded button") << 5 << "13800138000";
}

void TestFormTable::inputWriteBack() {
    QFETCH(int, type);
    QFETCH(QString, typed);
    QpTestEnvironment env;
    const V data = dict({{"title", "输入"}, {"vString", "x"}});
    Shown s = show(env, new FormScreen(contents(list({section(list({row(type, data)}))}))));
    QpTableLayoutCell* cell = cellAt(s.table(), 0, 0);
    QVERIFY(cell);
    QCOMPARE(cell->cInput()->text(), u"x"_s);
    typeInto(cell, cell->cInput(), typed);
    // Typing appends at the end, so "x" + "Zhang San" is stored untrimmed.
    QCOMPARE(data.value(u"vString"_s).toString(), u"x"_s + typed);
    QTest::keyClick(cell->cInput(), Qt::Key_Backspace);
    // One backspace removes the last character from both the field and the row's data.
    QCOMPARE(data.value(u"vString"_s).toString(), QString(u"x"_s + typed).chopped(1));
    // What was typed comes back when the row is shown again.
    s.table()->reloadData();
    QCOMPARE(cellAt(s.table(), 0, 0)->cInput()->text(), QString(u"x"_s + typed).chopped(1));
}

void TestFormTable::checkButtonFollowsInput() {
    QpTestEnvironment env;
    const V data = dict({{"title", "手机号"}, {"detail", "请输入手机号"}});
    Shown s = show(env, new FormScreen(contents(list({section(list({row(5, data)}))}))));
    QpTableLayoutCell* cell = cellAt(s.table(), 0, 0);
    // Type 5 keeps its check button disabled while the field is empty.
    QVERIFY(!cell->cCheck()->isEnabled());
    typeInto(cell, cell->cInput(), u"1"_s);
    QVERIFY(cell->cCheck()->isEnabled());
    QTest::keyClick(cell->cInput(), Qt::Key_Backspace);
    QVERIFY(!cell->cCheck()->isEnabled());
    // After the only character is deleted, vString holds an empty string rather than being
    // removed.
    QCOMPARE(data.value(u"vString"_s), V(""));
}

// A row made a phone number's takes digits only, typed or pasted; a row made an amount's takes eight
// whole digits and two decimals, and a paste that would leave more is refused whole; a plain row takes
// any text, also in the cell that showed a phone or amount row before.
void TestFormTable::keypads_data() {
    // Rows give the row type, the keypad applied (none for plain), text typed key by key, the text
    // kept, text pasted in one insert and the field's text afterwards.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("keypad");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("afterPaste");
    const QString mixed = u"13a8 0-0b13"_s;
    const QString paste = u" 800-13.8b"_s;
    // Phone: from 13a8 0-0b13 only the digits 1380013 stay, and the paste adds its digits 800138.
    QTest::newRow("2 phone") << 2 << u"phone"_s << mixed << u"1380013"_s << paste << u"1380013800138"_s;
    QTest::newRow("5 phone") << 5 << u"phone"_s << mixed << u"1380013"_s << paste << u"1380013800138"_s;
    // No keypad: typed and pasted text stay exactly as given.
    QTest::newRow("2 text") << 2 << QString() << mixed << mixed << paste << mixed + paste;
    // Amount: letters, blanks and dashes are dropped while typing; the paste  800-13.8b leaves
    // 1380013 unchanged.
    QTest::newRow("2 amount, letters") << 2 << u"amount"_s << mixed << u"1380013"_s << paste << u"1380013"_s;
    // Pasting ".5" adds a decimal part, giving 1380013.5.
    QTest::newRow("2 amount, cents pasted") << 2 << u"amount"_s << u"1380013"_s << u"1380013"_s << u".5"_s << u"1380013.5"_s;
    // Typing 123456789.999 drops the ninth whole digit and the third decimal, giving 12345678.99;
    // pasting 1 after that is refused.
    QTest::newRow("2 amount, nine digits") << 2 << u"amount"_s << u"123456789.999"_s << u"12345678.99"_s << u"1"_s
                                           << u"12345678.99"_s;
    // 1234567 plus 89 would make nine whole digits, so the paste is dropped whole.
    QTest::newRow("2 amount, a ninth digit pasted") << 2 << u"amount"_s << u"1234567"_s << u"1234567"_s << u"89"_s
                                                    << u"1234567"_s;
}

void TestFormTable::keypads() {
    QFETCH(int, type);
    QFETCH(QString, keypad);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, pasted);
    QFETCH(QString, afterPaste);
    QpTestEnvironment env;
    V number = row(type, dict({{"title", "手机号"}, {"detail", "请输入手机号"}}));
    // phoneKeypad and amountKeypad return the row with its keypad set, and the row is replaced by
    // that result.
    if (keypad == u"phone") number = QpFormTable::phoneKeypad(number);
    if (keypad == u"amount") number = QpFormTable::amountKeypad(number);
    Shown s = show(env, new FormScreen(contents(list({section(list({number}))}))));
    QpTableLayoutCell* cell = cellAt(s.table(), 0, 0);
    typeInto(cell, cell->cInput(), typed);
    QCOMPARE(cell->cInput()->text(), kept);
    // What is stored is the filtered text, not the raw keystrokes.
    QCOMPARE(number.value(u"data"_s).value(u"vString"_s).toString(), kept);
    cell->cInput()->insert(pasted);   // a paste
    QCOMPARE(cell->cInput()->text(), afterPaste);

    // The same cell showing a plain row takes letters again.
    const V name = row(type, dict({{"title", "姓名"}}));
    // New contents need setContents and then reloadData before the cell shows them.
    QpTableLayout::setContents(s.table(), contents(list({section(list({name}))})));
    s.table()->reloadData();
    QCoreApplication::processEvents();
    QpTableLayoutCell* again = cellAt(s.table(), 0, 0);
    typeInto(again, again->cInput(), u"Li 3.456"_s);
    QCOMPARE(again->cInput()->text(), u"Li 3.456"_s);
}

// Every secure field shows the same dot: a form's secure row and a field of a screen's own.
void TestFormTable::secureInputsShowOneDot() {
    QpTestEnvironment env;
    Shown s = show(env, new FormScreen(contents(list({section(list({row(3, dict({{"title", "密码"}}))}))}))));
    QpTableLayoutCell* cell = cellAt(s.table(), 0, 0);
    typeInto(cell, cell->cInput(), u"abc"_s);
    // A field made outside the form, parented to the screen and set to password echo directly.
    auto* own = new QpTextField(u"请输入密码"_s, s.screen);
    own->setEchoMode(QLineEdit::Password);
    own->setText(u"abc"_s);
    // Three characters give three of QpTextField's dot characters in both fields.
    const QString dots(3, QpTextField::kPasswordDot);
    QCOMPARE(cell->cInput()->displayText(), dots);
    QCOMPARE(own->displayText(), dots);
}

void TestFormTable::disabledInput() {
    QpTestEnvironment env;
    // Type 4 with cDisable: typing leaves both the field and the stored number unchanged, and the
    // check button stays enabled.
    const V data = dict({{"title", "手机号"}, {"vString", "13800138000"}, {"cDisable", true}});
    Shown s = show(env, new FormScreen(contents(list({section(list({row(4, data)}))}))));
    QpTableLayoutCell* cell = cellAt(s.table(), 0, 0);
    typeInto(cell, cell->cInput(), u"99"_s);
    QCOMPARE(cell->cInput()->text(), u"13800138000"_s);
    QCOMPARE(data.value(u"vString"_s), V("13800138000"));
    QVERIFY(cell->cCheck()->isEnabled());
}

void TestFormTable::commentWriteBack() {
    QpTestEnvironment env;
    const V data = dict({{"title", "备注"}, {"detail", "请输入您的意见"}});
    // Tall rows of 400 and 600 above and below give the table room to scroll, so bringing the
    // comment row to the top can be measured.
    Shown s = show(env, new FormScreen(contents(list({section(list({row(2, dict({{"title", "a"}}), 400)})),
                                                      section(list({row(12, data, 100)})),
                                                      section(list({row(2, dict({{"title", "b"}}), 600)}))}))));
    QpTableView* table = s.table();
    QpTableLayoutCell* cell = cellAt(table, 1, 0);
    QVERIFY(cell);
    // The detail acts as a placeholder: shown while the comment is empty, hidden once text is
    // stored.
    QVERIFY(cell->cDetail()->isVisible());
    typeInto(cell, cell->cTextView(), u"Sat."_s);
    QpTestEnvironment::advance(1000);
    QCOMPARE(data.value(u"vString"_s), V("Sat."));
    QVERIFY(!cell->cDetail()->isVisible());
    // Beginning to edit brought the row up to the top.
    QCOMPARE(table->contentOffset().y(), table->rectForRowAtIndexPath({1, 0}).top() - 11);
    // Four backspaces erase Sat., leaving an empty string stored and read back by title, and the
    // placeholder shows again.
    for (int i = 0; i < 4; ++i) QTest::keyClick(cell->cTextView(), Qt::Key_Backspace);
    QCOMPARE(data.value(u"vString"_s), V(""));
    QVERIFY(cell->cDetail()->isVisible());
    QCOMPARE(QpTableLayout::getCellValueWithTitle(table, u"备注"_s), V(""));
}

void TestFormTable::switchWriteBack() {
    QpTestEnvironment env;
    // The second switch has no vBool and starts off; tapping it adds vBool true to its data.
    const V on = dict({{"title", "消息推送"}, {"vBool", true}});
    const V off = dict({{"title", "声音"}});
    Shown s = show(env, new FormScreen(contents(list({section(list({row(7, on), row(7, off)}))}))));
    QpTableLayoutCell* first = cellAt(s.table(), 0, 0);
    QpTableLayoutCell* second = cellAt(s.table(), 0, 1);
    QVERIFY(first->cSwitch()->isOn());
    QVERIFY(!second->cSwitch()->isOn());
    tapOn(second, second->cSwitch());
    QCOMPARE(off.value(u"vBool"_s), V(true));
    tapOn(first, first->cSwitch());
    QCOMPARE(on.value(u"vBool"_s), V(false));
    // The value read by title follows the taps.
    QCOMPARE(QpTableLayout::getCellValueWithTitle(s.table(), u"声音"_s), V(true));
    s.table()->reloadData();
    // After reloadData the cell shows the stored state, not a reset one.
    QVERIFY(cellAt(s.table(), 0, 1)->cSwitch()->isOn());
}

void TestFormTable::selectRowChoice_data() {
    QTest::addColumn<V>("ids");
    QTest::addColumn<V>("vIdAfter");
    QTest::addColumn<QVariantList>("values");
    // Rows give the identifiers, the vId after choosing the second text, and the choice screen's
    // values, which hold the identifier list when there is one.
    QTest::newRow("with identifiers") << list({1, 2, 3}) << V(2) << QVariantList{QVariant(QVariantList{1, 2, 3})};
    // Without identifiers, or with fewer identifiers than texts, choosing row 1 leaves vId
    // invalid; only index records the choice.
    QTest::newRow("without identifiers") << V() << V() << QVariantList{};
    QTest::newRow("fewer identifiers than texts") << list({1}) << V() << QVariantList{QVariant(QVariantList{1})};
}

void TestFormTable::selectRowChoice() {
    QFETCH(V, ids);
    QFETCH(V, vIdAfter);
    QFETCH(QVariantList, values);
    QpTestEnvironment env;
    // The row starts with vId 3, which the choice screen receives as its current id.
    V data = dict({{"title", "性别"}, {"detail", "请选择"}, {"vArrayValues", V::list(QStringList{"男", "女", "保密"})}, {"vId", 3}});
    data.setValue(u"vArrayIds"_s, ids);
    auto* screen = new FormScreen(contents(list({section(list({row(2, dict({{"title", "姓名"}})), row(8, data)}))})));
    Shown s = show(env, screen);
    QpTableLayoutCell* cell = cellAt(s.table(), 0, 1);
    QVERIFY(cell);

    // Tapping the title of a type 8 row opens the choice screen.
    tapOn(cell, cell->cTitle());
    // Pushed on the selected tab's stack (the second tab), filled from the row.
    QCOMPARE(s.nav->viewControllers().size(), 2);
    QCOMPARE(s.home->viewControllers().size(), 1);
    auto* choice = qobject_cast<QpSelectedViewController*>(s.nav->topViewController());
    QVERIFY(choice);
    QCOMPARE(choice->iTitle(), u"性别"_s);
    QCOMPARE(choice->datas(), (QVariantList{QStringList{"男", "女", "保密"}}));
    QCOMPARE(choice->values(), values);
    // The current id comes through as qint64 3.
    QCOMPARE(choice->iCurId(), QVariant(qint64(3)));
    QpTestUi::screenshot(env.window(), u"form_select_choice"_s);

    // Row 1 of the choice list is the second text, 女.
    QpTableViewCell* entry = choice->tableView()->cellForRowAtIndexPath({0, 1});
    QVERIFY(entry);
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    QCoreApplication::processEvents();
    // Choosing pops the choice screen off the stack again.
    QCOMPARE(s.nav->viewControllers().size(), 1);
    QCOMPARE(cell->cDetail()->text(), u"女"_s);
    QCOMPARE(data.value(u"vId"_s), vIdAfter);
    // index records position 1, with or without identifiers.
    QCOMPARE(data.value(u"index"_s), V(1));
    QCOMPARE(screen->log.last(), u"change 8 性别 女"_s);
    // The change callback receives the row's own data and the cell that showed it.
    QVERIFY(screen->changedData.sameObject(data));
    QCOMPARE(screen->changedCell.data(), cell);
    QCOMPARE(QpTableLayout::getCellKeyWithTitle(s.table(), u"性别"_s), u"女"_s);
    QCOMPARE(QpTableLayout::getCellValueWithTitle(s.table(), u"性别"_s), vIdAfter);
    // The choice stays when the row is filled again.
    s.table()->reloadData();
    QCOMPARE(cellAt(s.table(), 0, 1)->cDetail()->text(), u"女"_s);
}

void TestFormTable::selectRowDisplay_data() {
    QTest::addColumn<V>("data");
    QTest::addColumn<QString>("shown");
    const V texts = V::list(QStringList{"男", "女"});
    // vString is shown before anything else. A vId is looked up in vArrayIds and shows the text at
    // the same position; without identifiers, index picks by position. Whatever finds no text
    // falls back to detail.
    QTest::newRow("vId 2 shows the second text")
        << dict({{"vArrayValues", texts}, {"vArrayIds", list({1, 2})}, {"vId", 2}, {"detail", "请选择"}}) << "女";
    QTest::newRow("vString wins")
        << dict({{"vArrayValues", texts}, {"vArrayIds", list({1, 2})}, {"vId", 2}, {"vString", "保密"}}) << "保密";
    QTest::newRow("no matching identifier: detail")
        << dict({{"vArrayValues", texts}, {"vArrayIds", list({1, 2})}, {"vId", 3}, {"detail", "请选择"}}) << "请选择";
    // vId 3 is the third identifier, but there are only two texts, so detail shows.
    QTest::newRow("identifier without a text: detail")
        << dict({{"vArrayValues", texts}, {"vArrayIds", list({1, 2, 3})}, {"vId", 3}, {"detail", "请选择"}}) << "请选择";
    QTest::newRow("nothing chosen: -1 and -1")
        << dict({{"vArrayValues", texts}, {"vArrayIds", list({1, 2})}, {"vId", -1}, {"index", -1}, {"detail", "请选择"}})
        << "请选择";
    QTest::newRow("a choice without identifier: by position")
        << dict({{"vArrayValues", texts}, {"index", 1}, {"detail", "请选择"}}) << "女";
    QTest::newRow("a position past the texts: detail")
        << dict({{"vArrayValues", texts}, {"index", 5}, {"detail", "请选择"}}) << "请选择";
}

void TestFormTable::selectRowDisplay() {
    QFETCH(V, data);
    QFETCH(QString, shown);
    QpTestEnvironment env;
    // The title is added here so each row's data can leave it out.
    data.setValue(u"title"_s, V("性别"));
    Shown s = show(env, new FormScreen(contents(list({section(list({row(8, data)}))}))));
    QCOMPARE(cellAt(s.table(), 0, 0)->cDetail()->text(), shown);
    QCOMPARE(cellAt(s.table(), 0, 0)->cTitle()->text(), u"性别"_s);
}

void TestFormTable::basicAndTextRows_data() {
    QTest::addColumn<V>("rowValue");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("titleWidth");   // -1: the natural width of the title
    QTest::addColumn<bool>("disclosure");
    // Type 0 joins title and vString into one label, shows detail on its own, and shows a
    // disclosure indicator when indicator is set.
    QTest::newRow("0: title and vString joined")
        << row(0, dict({{"title", "积分"}, {"vString", "(可用)"}, {"detail", "128.00"}, {"indicator", true}}))
        << QStringList{"积分(可用)", "128.00"} << 0 << true;
    // A titleWidth of 0 skips the width check.
    QTest::newRow("0: title alone") << row(0, dict({{"title", "积分"}})) << QStringList{"积分"} << 0 << false;
    // A type 1 row alone in its section sizes its title to the text plus one point.
    QTest::newRow("1: with detail, alone in its column: natural width")
        << row(1, dict({{"title", "会员号"}, {"detail", "QP0001"}})) << QStringList{"会员号", "QP0001"} << -1 << false;
    // An empty detail does not count among the visible texts.
    QTest::newRow("1: empty detail, natural width")
        << row(1, dict({{"title", "会员号"}, {"detail", ""}})) << QStringList{"会员号"} << -1 << false;
    // The mark check at the end applies only when the cell's nib is the radio one.
    QTest::newRow("9: not chosen hides the mark") << row(9, dict({{"title", "自提"}, {"indicator", false}}))
                                                  << QStringList{"自提"} << 0 << false;
    // Type 10 shows no text at all.
    QTest::newRow("10: nothing filled") << row(10, dict({{"title", "空"}})) << QStringList{} << 0 << false;
}

void TestFormTable::basicAndTextRows() {
    QFETCH(V, rowValue);
    QFETCH(QStringList, texts);
    QFETCH(int, titleWidth);
    QFETCH(bool, disclosure);
    QpTestEnvironment env;
    Shown s = show(env, new FormScreen(contents(list({section(list({rowValue}))}))));
    QpTableLayoutCell* cell = cellAt(s.table(), 0, 0);
    QVERIFY(cell);
    QCOMPARE(QpTestUi::visibleTexts(cell), texts);
    QCOMPARE(cell->accessoryType() == QpTableViewCell::Accessory::DisclosureIndicator, disclosure);
    if (titleWidth > 0) QCOMPARE(cell->cTitle()->width(), titleWidth);
    if (titleWidth < 0)
        QCOMPARE(cell->cTitle()->width(), QFontMetrics(cell->cTitle()->font()).horizontalAdvance(cell->cTitle()->text()) + 1);
    if (cell->nibName() == QLatin1String("QpTableLayoutCellRadio")) QVERIFY(!cell->cImage()->isVisible());
}

void TestFormTable::everyCellType_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

// A form with every cell type, filled as screens fill them; saved at full length.
void TestFormTable::everyCellType() {
    QFETCH(int, width);
    QpTestEnvironment env;
    // The window gets this row's width and 1010 of height, so the whole form fits without
    // scrolling; the size is put back at the end.
    QpWindow::setScreenSize(QSize(width, 1010));
    // Section 0 holds a picture row 60 high, a basic row 48 high with image and indicator, a text
    // row and a fitted red title row.
    V account = section(list({
        row(6, dict({{"title", "头像"}, {"imageDefault", "ic_users_big"}}), 60),
        row(0, dict({{"title", "我的积分"}, {"vString", "(可用)"}, {"detail", "128.00"}, {"image", "ic_home_b"}, {"indicator", true}}), 48),
        row(1, dict({{"title", "会员号"}, {"detail", "QP2024000188"}})),
        row(1, dict({{"title", "本卡仅限在本商户门店内使用，充值后不可退款；如有疑问请联系门店工作人员。"}, {"cTitle", QColor(228, 57, 48)}}), -1),
    }));
    V inputs = section(list({
        row(2, dict({{"title", "卡号"}, {"detail", "请输入"}, {"image", "ic_scan_b"}})),
        row(3, dict({{"title", "密码"}, {"detail", "请输入密码"}, {"vString", "secret"}})),
        row(4, dict({{"title", "验证码"}, {"detail", "请输入验证码"}})),
        row(5, dict({{"title", "手机号"}, {"detail", "请输入手机号"}})),
        row(7, dict({{"title", "消息推送"}, {"vBool", true}})),
        row(8, dict({{"title", "性别"}, {"detail", "请选择"}, {"vArrayValues", V::list(QStringList{"男", "女"})}, {"vArrayIds", list({1, 2})}, {"vId", 2}})),
        row(10, dict({{"title", "空行"}})),
    }));
    // Section 1's header, logged as "header 1 账户信息 1".
    inputs.setValue(u"header"_s, dict({{"reuse", 1}, {"height", 30}, {"data", dict({{"title", "账户信息"}, {"cTitle", QColor(149, 149, 149)}})}}));
    // A radio group in section 2 with the first of its two options chosen.
    V delivery = dict({{"cellGroup", dict({{"data", dict({{"title", "配送方式"}, {"vArrayValues", V::list(QStringList{"快递配送", "门店自提"})},
                                                               {"vArrayIds", list({1, 2})}, {"vId", 1}})}})}});
    V note = section(list({row(12, dict({{"title", "备注"}, {"detail", "请输入您的意见或建议"}}), 100)}));
    // Section 3's footer button, logged as "footer 11 提交 3".
    note.setValue(u"footer"_s, dict({{"reuse", 11}, {"height", 53}, {"data", dict({{"title", "提交"}, {"image", "ic_btm_yellow"}})}}));
    Shown s = show(env, new FormScreen(contents(list({account, inputs, delivery, note})), u"个人资料"_s));
    QpTableView* table = s.table();
    QCOMPARE(table->numberOfSections(), 4);
    QVERIFY(s.screen->log.contains(u"header 1 账户信息 1"_s));
    QVERIFY(s.screen->log.contains(u"footer 11 提交 3"_s));
    // Row 3 of section 1 is the type 5 row, whose check button is enabled by typing.
    QpTableLayoutCell* code = cellAt(table, 1, 3);
    QVERIFY(code);
    typeInto(code, code->cInput(), u"13800138000"_s);
    QVERIFY(code->cCheck()->isEnabled());
    // Everything fits in the window: the whole form is on screen.
    QVERIFY2(table->contentSize().height() <= table->height(), qPrintable(QString::number(table->contentSize().height())));
    QCOMPARE(cellAt(table, 0, 0)->cImage()->image().isNull(), false);
    // No visible cell reaches past the window's right edge at either width.
    for (QpTableViewCell* c : table->visibleCells())
        QVERIFY2(c->geometry().right() < width, qPrintable(c->objectName()));
    QpTestUi::screenshot(env.window(), u"form_every_type_%1"_s.arg(width));
    // The size was set through a static call, so it is put back for the tests that follow.
    QpWindow::setScreenSize(QSize(QpWindow::kDefaultWidth, QpWindow::kDefaultHeight));
}

void TestFormTable::roundPictureHasSmoothEdge_data() {
    QTest::addColumn<int>("height");   // of the row
    // The picture's height is the row's minus 16: 44 for a 60 row, 74 for a 90 row.
    QTest::newRow("personal information row") << 60;
    QTest::newRow("taller row") << 90;
}

// The round picture of a row: a photo clipped to a circle with a smooth rim, not a stair-stepped one.
void TestFormTable::roundPictureHasSmoothEdge() {
    QFETCH(int, height);
    QpTestEnvironment env;
    Shown s = show(env, new FormScreen(contents(list({section(list({
                                           row(6, dict({{"title", "头像"}, {"imageDefault", "ic_users_big"}}), height)}))})),
                                       u"个人资料"_s));
    QpTableLayoutCell* cell = cellAt(s.table(), 0, 0);
    QVERIFY(cell);
    QpImageView* picture = cell->cImage();
    QCOMPARE(picture->height(), height - 16);
    // A solid-colour photo, so any stair step at the rim shows against the white around it.
    QImage photo(120, 120, QImage::Format_ARGB32);
    photo.fill(QColor(12, 96, 160));
    picture->setImage(photo);
    // The picture's thin white ring lies on the row's white: the photo's rim is one point inside.
    const QString fault = QpTestUi::roundEdgeFault(picture, picture->height() / 2.0, 1);
    // The screenshot is saved before the check so that it exists even when the check fails.
    QpTestUi::screenshot(env.window(), u"form_round_picture_%1"_s.arg(height));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Creates the application and runs every test slot of TestFormTable.
QTEST_MAIN(TestFormTable)
#include "tst_form_table.moc"
