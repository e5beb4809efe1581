/*
 * Checks the placeholder overlay that a screen lays over a list: at most one per table, found by
 * its view tag, holding an image, a message label and a button that are looked up by object name.
 * Each test builds a fresh environment and a list screen through makeListScreen. It then adds the
 * overlay, either through the screen's addListTypeView or directly through QpBaseListTypeInfo, and
 * drains the event queue before checking. The cases cover replacement on a second add, which taps
 * reach the click closure for each type, layout and colors per type, clearing and null input, and
 * that the overlay keeps the frame it was given when added.
 */
#include "QpBaseListTypeInfo.h"
#include "QpBorderIBnspectable.h"
#include "QpButton.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpScreenTestKit.h"
#include "QpTableView.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// A screen with a list filling it, under a navigation bar.
struct ListScreen {
    TestScreen* screen = nullptr;
    QpTableView* table = nullptr;
};

// Sets the navigation controller as the window's root so the screen sits under a titled bar, then
// sizes the table to the screen's whole rect; events are drained so tests measure against a shown,
// laid-out table.
ListScreen makeListScreen(QpTestEnvironment& env) {
    ListScreen s;
    s.screen = new TestScreen(QString(), [](TestScreen* t) { t->setNavigationTitle(u"我的订单"); });
    env.window()->setRootViewController(new QpNavigationController(s.screen));
    s.table = new QpTableView(QpTableView::Style::Plain, s.screen);
    s.table->setGeometry(s.screen->rect());
    s.table->show();
    QCoreApplication::processEvents();
    return s;
}

// findChildren searches all descendants, so an overlay nested below a direct child is still
// counted; the count is how tests tell replacement from stacking and that clearing removed it.
QList<QWidget*> overlaysIn(QWidget* root) {
    QList<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (QpViewTag::tag(w) == QpBaseListTypeInfo::kTag) out.append(w);
    return out;
}

// Sends the click to the deepest child under the point, so the button or the overlay's body gets
// it, falling back to root when nothing covers the point; the point is mapped from root's
// coordinates into the target's, and events are drained so the handler has run before the caller
// compares counts.
void tapAt(QWidget* root, const QPoint& point) {
    QWidget* target = root->childAt(point);
    if (!target) target = root;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(root, point));
    QCoreApplication::processEvents();
}
}  // namespace

class TestScreenPlaceholder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addingTwiceLeavesTheSecond();
    void tapTargets_data();
    void tapTargets();
    void looks_data();
    void looks();
    void clearWithoutOverlay();
    void frameIsTakenOnce();
};

// The second add must replace the first, not stack on it: one overlay remains and its message
// label shows the second message.
void TestScreenPlaceholder::addingTwiceLeavesTheSecond() {
    QpTestEnvironment env;
    ListScreen s = makeListScreen(env);
    s.screen->addListTypeView(s.table, 0, u"ic_nosignal"_s, u"网络请求失败"_s,
                              u"点击屏幕，重新加载"_s, {});
    s.screen->addListTypeView(s.table, 1, u"ic_unorder_gray"_s, u"暂无消息"_s, QString(), {});
    QCoreApplication::processEvents();
    const QList<QWidget*> overlays = overlaysIn(s.table);
    QCOMPARE(overlays.size(), 1);
    QCOMPARE(overlays.first()->findChild<QpLabel*>(u"qpListTypeMessage"_s)->text(), u"暂无消息"_s);
    s.screen->clearListTypeView(s.table);
    QCoreApplication::processEvents();
    QCOMPARE(overlaysIn(s.table).size(), 0);
}

// Where a tap lands: "middle" of the overlay (away from the button), or on the "button".
void TestScreenPlaceholder::tapTargets_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("buttonTitle");
    QTest::addColumn<bool>("withClosure");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("calls");
    // Type 0 with no button title reacts to a tap anywhere on its body; type 1 with no title
    // reacts to nothing, and with a title only its button calls back.
    QTest::newRow("type 0, empty title: anywhere") << 0 << "" << true << "middle" << 1;
    QTest::newRow("type 0: the button") << 0 << "点击屏幕，重新加载" << true << "button" << 1;
    QTest::newRow("type 1, empty title: nothing reacts") << 1 << "" << true << "middle" << 0;
    QTest::newRow("type 1: the button") << 1 << "随便逛逛" << true << "button" << 1;
    QTest::newRow("type 1: not the rest") << 1 << "随便逛逛" << true << "middle" << 0;
    QTest::newRow("type 2: the button") << 2 << "去看看" << true << "button" << 1;
    // An empty std::function stands for no closure: even type 0's body tap must call nothing.
    QTest::newRow("nil closure: nothing") << 0 << "点击屏幕，重新加载" << false << "middle" << 0;
}

void TestScreenPlaceholder::tapTargets() {
    QFETCH(int, type);
    QFETCH(QString, buttonTitle);
    QFETCH(bool, withClosure);
    QFETCH(QString, where);
    QFETCH(int, calls);
    QpTestEnvironment env;
    ListScreen s = makeListScreen(env);
    int count = 0;
    std::function<void()> click;
    // count is captured by reference and each call adds one, so calls is the exact number of runs
    // for one tap.
    if (withClosure) click = [&count] { ++count; };
    s.screen->addListTypeView(s.table, unsigned(type), u"ic_nosignal"_s, u"网络请求失败"_s,
                              buttonTitle, click);
    QWidget* overlay = QpBaseListTypeInfo::listTypeView(s.table);
    QVERIFY(overlay);
    auto* button = overlay->findChild<QpButton*>(u"qpListTypeButton"_s);
    // The button is visible only when a title was given, so rows with an empty title never use the
    // "button" point.
    QCOMPARE(button->isVisible(), !buttonTitle.isEmpty());
    // For an overlay 375 wide and 600 high the middle point is (187, 560).
    const QPoint point = where == QLatin1String("button") ? button->geometry().center()
                                                          : QPoint(overlay->width() / 2, overlay->height() - 40);
    tapAt(overlay, point);
    QCOMPARE(count, calls);
}

// Only the type 1 row expects a framed button; each row also fixes the title color expected for
// its type.
void TestScreenPlaceholder::looks_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("buttonTitle");
    QTest::addColumn<QColor>("titleColor");
    QTest::addColumn<bool>("framed");
    QTest::newRow("failed load") << 0 << "ic_nosignal" << "网络请求失败" << "点击屏幕，重新加载" << QColor(255, 59, 48)
                                 << false;
    QTest::newRow("empty list with a way out") << 1 << "ic_unorder_gray" << "您还没有相关订单" << "随便逛逛"
                                               << QColor(228, 57, 48) << true;
    QTest::newRow("empty list, plain button") << 2 << "ic_unorder_gray" << "暂无消息" << "去看看" << QColor(228, 57, 48)
                                              << false;
}

void TestScreenPlaceholder::looks() {
    QFETCH(int, type);
    QFETCH(QString, image);
    QFETCH(QString, message);
    QFETCH(QString, buttonTitle);
    QFETCH(QColor, titleColor);
    QFETCH(bool, framed);
    QpTestEnvironment env;
    ListScreen s = makeListScreen(env);
    QWidget* overlay = QpBaseListTypeInfo::addListTypeView(s.table, unsigned(type), image, message, buttonTitle, {});
    QCOMPARE(overlay->geometry(), s.table->rect());
    QCOMPARE(overlay->palette().color(QPalette::Window), QColor(239, 239, 244));
    auto* picture = overlay->findChild<QpImageView*>(u"qpListTypeImage"_s);
    auto* label = overlay->findChild<QpLabel*>(u"qpListTypeMessage"_s);
    auto* button = overlay->findChild<QpButton*>(u"qpListTypeButton"_s);
    QVERIFY(!picture->image().isNull());
    QCOMPARE(picture->image(), QpImages::named(image));
    QCOMPARE(picture->geometry().top(), 80);
    // Integer halving of an odd width can leave the centre half a pixel off, hence the tolerance
    // of one.
    QVERIFY(qAbs(picture->geometry().center().x() - overlay->width() / 2) <= 1);
    // QRect::bottom() is top + height - 1, so the +1 gives the first row below the picture: a
    // picture from 80 that is 80 high ends at 159, and the label must start at 160 + 20 = 180.
    QCOMPARE(label->geometry().top(), picture->geometry().bottom() + 1 + 20);
    QCOMPARE(label->textColor(), QColor(149, 149, 149));
    QCOMPARE(label->font().pixelSize(), 16);
    // The title is padded with two spaces on each side, so "去看看" is expected as "  去看看  ".
    QCOMPARE(button->currentTitle(), u"  %1  "_s.arg(buttonTitle));
    QCOMPARE(button->currentTitleColor(), titleColor);
    QVERIFY(button->geometry().top() >= label->geometry().bottom() + 1 + 17);
    // Unframed types may have neither a border width nor a corner radius; the framed type needs at
    // least one, and then its radius and border color are pinned.
    QCOMPARE(borderWidth(button) > 0 || cornerRadius(button) > 0, framed);
    if (framed) {
        QCOMPARE(cornerRadius(button), 5);
        QCOMPARE(borderColor(button), QColor(228, 57, 48));
    }
    QpTestUi::screenshot(env.window(), u"placeholder_type%1"_s.arg(type));
}

void TestScreenPlaceholder::clearWithoutOverlay() {
    QpTestEnvironment env;
    ListScreen s = makeListScreen(env);
    // Counting every descendant before and after means a stray widget made by any of the calls
    // below would show up in the final comparison.
    const int before = int(s.table->findChildren<QWidget*>().size());
    s.screen->clearListTypeView(s.table);
    s.screen->clearListTypeView(nullptr);
    // Adding to a null table must return null rather than make an overlay.
    QVERIFY(!QpBaseListTypeInfo::addListTypeView(nullptr, 0, QString(), QString(), QString(), {}));
    QCoreApplication::processEvents();
    QCOMPARE(int(s.table->findChildren<QWidget*>().size()), before);
}

// The overlay copies the table's frame when it is added; shrinking the table by 100 afterwards
// must leave the overlay's geometry unchanged, so it does not follow later resizes.
void TestScreenPlaceholder::frameIsTakenOnce() {
    QpTestEnvironment env;
    ListScreen s = makeListScreen(env);
    QWidget* overlay = QpBaseListTypeInfo::addListTypeView(s.table, 1, u"ic_unorder_gray"_s,
                                                          u"暂无消息"_s, QString(), {});
    const QRect frame = overlay->geometry();
    s.table->resize(s.table->width(), s.table->height() - 100);
    QCoreApplication::processEvents();
    QCOMPARE(overlay->geometry(), frame);
}

QTEST_MAIN(TestScreenPlaceholder)
#include "tst_screen_placeholder.moc"
