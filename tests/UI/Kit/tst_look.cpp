// The shared look: one application font, placeholder screens that speak Chinese, tab titles that
// never fall back to English keys, and the action sheet's layout.
#include "QpAlertView.h"
#include "QpLabel.h"
#include "QpPalette.h"
#include "QpPlaceholderViewController.h"
#include "QpTabBarView.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QApplication>
#include <QFontInfo>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

// Checks the shared font, the placeholder screens, the tab titles and the geometry of the action
// sheet.
class TestLook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneApplicationFont();
    void placeholderShowsTitleAndOneLine_data();
    void placeholderShowsTitleAndOneLine();
    void tabTitlesAreChinese();
    void actionSheetLayout_data();
    void actionSheetLayout();
};

// QFontInfo reports the family actually resolved for the label's font, so a substitute family
// picked for the Latin letters or digits would fail this check.
void TestLook::oneApplicationFont() {
    QpPalette::installApplicationFont();
    QCOMPARE(QApplication::font().family(), QString::fromLatin1(QpPalette::kFontFamily));
    // Latin letters and digits are drawn with the same family as the Chinese beside them.
    QpLabel label(u"¥ 207.80 13800138000 首页"_s);
    QCOMPARE(QFontInfo(label.font()).family(), QString::fromLatin1(QpPalette::kFontFamily));
}

// A titled screen shows its title and then "功能建设中"; with an empty title only that line is shown.
// Either way the class name becomes the objectName (165) and must never show as text (167).
void TestLook::placeholderShowsTitleAndOneLine_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("with a title") << "CartViewController" << "购物车" << QStringList{"购物车", "功能建设中"};
    QTest::newRow("without a title") << "QpZbarReaderViewController" << "" << QStringList{"功能建设中"};
}

void TestLook::placeholderShowsTitleAndOneLine() {
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QStringList, texts);
    QpTestEnvironment env;
    auto* screen = new QpPlaceholderViewController(name, title);
    env.window()->setRootViewController(screen);
    QCOMPARE(screen->objectName(), name);
    QCOMPARE(QpTestUi::visibleTexts(screen), texts);
    QVERIFY(!QpTestUi::visibleTexts(env.window()).contains(name));
    QpTestUi::screenshot(env.window(), u"placeholder_%1"_s.arg(name));
}

void TestLook::tabTitlesAreChinese() {
    QpTabBarView bar;
    // Four titles in this order; an English key appearing in place of any of them fails the
    // comparison.
    QCOMPARE(bar.titleArray(), (QStringList{"首页", "分类", "购物车", "我的"}));
}

void TestLook::actionSheetLayout_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("without title") << "";
    QTest::newRow("with title") << "选择头像";
}

// A sheet without a title starts with its first action; the cancel button stands below a gap.
void TestLook::actionSheetLayout() {
    QFETCH(QString, title);
    QpTestEnvironment env;
    env.window();   // the sheet covers the key window
    // One destructive button and two other actions, plus cancel: object names number them 0 to 2
    // above the gap and 3 for cancel, which is the index dismissed at the end.
    auto* sheet = QpAlertView::actionSheet(title, u"取消"_s, u"删除"_s,
                                           {u"拍照"_s, u"从相册选择"_s});
    sheet->show();
    QCoreApplication::processEvents();
    auto* box = sheet->findChild<QWidget*>(u"qpAlertBox"_s);
    QVERIFY(box);
    auto* first = sheet->findChild<QPushButton*>(u"qpAlertButton0"_s);
    auto* last = sheet->findChild<QPushButton*>(u"qpAlertButton2"_s);
    auto* cancel = sheet->findChild<QPushButton*>(u"qpAlertButton3"_s);
    auto* gap = sheet->findChild<QWidget*>(u"qpAlertCancelGap"_s);
    QVERIFY(first && last && cancel && gap);
    // The first action sits at the top of the box only when no title is shown; a title pushes it
    // down.
    QCOMPARE(first->y() == 0, title.isEmpty());
    // geometry().bottom() is y + height - 1, so +1 means the gap starts on the very next pixel
    // after the last action, with neither overlap nor space, and cancel follows the gap the same
    // way.
    QCOMPARE(gap->y(), last->geometry().bottom() + 1);
    QCOMPARE(cancel->y(), gap->geometry().bottom() + 1);
    // The box rests on the sheet's bottom edge.
    QCOMPARE(box->geometry().bottom(), sheet->rect().bottom());
    QpTestUi::screenshot(sheet, u"action_sheet_%1"_s.arg(title.isEmpty() ? u"plain"_s : u"titled"_s));
    sheet->dismissWithClickedButtonIndex(3);
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
