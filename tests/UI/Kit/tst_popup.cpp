#include "QpAnimation.h"
#include "QpButton.h"
#include "QpKeyboard.h"
#include "QpLabel.h"
#include "QpPop.h"
#include "QpScrollView.h"
#include "QpTestEnvironment.h"
#include "QpTestUi.h"
#include "QpViewTag.h"
#include "QpWindow.h"
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A content view of a fixed height, as the screens design them (a form, an introduction).
QWidget* makeContent(QWidget* owner, int height, const QString& text = u"内容"_s) {
    auto* view = new QWidget(owner);
    view->setObjectName(u"content"_s);
    view->setFixedHeight(height);
    view->setAutoFillBackground(true);
    view->setPalette(QPalette(Qt::white));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 8, 12, 8);
    auto* label = new QpLabel(text, view);
    label->setNumberOfLines(0);
    label->setTextColor(QColor(56, 56, 56));
    layout->addWidget(label);
    view->hide();
    return view;
}

// The password form of the security settings: one secure field without border.
QWidget* makePasswordField(QWidget* owner) {
    auto* field = new QLineEdit(owner);
    field->setObjectName(u"password"_s);
    field->setEchoMode(QLineEdit::Password);
    field->setFrame(false);
    field->setPlaceholderText(u"请输入登录密码"_s);
    field->setFixedHeight(36);
    field->hide();
    return field;
}

QList<QWidget*> framesIn(QWidget* parent) {
    QList<QWidget*> out;
    for (QWidget* w : parent->findChildren<QWidget*>(u"qpPopFrame"_s, Qt::FindDirectChildrenOnly))
        if (w->isVisible()) out.append(w);
    return out;
}

QWidget* dialogBox(QWidget* view) {
    QWidget* frame = popFrame(view);
    return frame ? frame->findChild<QWidget*>(u"qpPopDialog"_s) : nullptr;
}

QpButton* dialogButton(QWidget* view, int tag) {
    QWidget* box = dialogBox(view);
    if (!box) return nullptr;
    for (QpButton* b : box->findChildren<QpButton*>())
        if (QpViewTag::tag(b) == tag) return b;
    return nullptr;
}

void tapAt(QWidget* window, const QPoint& point) {
    QWidget* target = window->childAt(point);
    if (!target) target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
    QCoreApplication::processEvents();
}

// The rectangle of a view in another view's coordinates.
QRect rectIn(QWidget* view, QWidget* other) {
    return QRect(other->mapFromGlobal(view->mapToGlobal(QPoint(0, 0))), view->size());   // not always an ancestor
}

// A screen view under a 64-point navigation bar, the parent of the store introduction panel.
QWidget* makeScreenView(QpTestEnvironment& env, int height = 600) {
    auto* screen = new QWidget(env.window());
    screen->setObjectName(u"screen"_s);
    screen->setGeometry(0, 64, 375, height);
    screen->setAutoFillBackground(true);
    screen->setPalette(QPalette(QColor(239, 239, 244)));
    auto* label = new QpLabel(u"门店详情"_s, screen);
    label->setGeometry(16, 16, 200, 24);
    screen->show();
    return screen;
}

}  // namespace

class TestPopup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QpAnimation::setInstant(true); }
    void cleanup() {
        QpAnimation::setInstant(false);
        QpWindow::setScreenSize(QSize(QpWindow::kDefaultWidth, QpWindow::kDefaultHeight));
    }
    void dialogSize_data();
    void dialogSize();
    void dialogTitle_data();
    void dialogTitle();
    void dialogButtons_data();
    void dialogButtons();
    void bottomPanel_data();
    void bottomPanel();
    void bottomPanelSlidesUp();
    void bottomPanelDimsTheWholeWindow();
    void tapLayerCloses_data();
    void tapLayerCloses();
    void dropBoxUnderAnchor();
    void showingTwiceKeepsOne();
    void closeWithoutPopup();
    void ownerGoneTakesFrame();
    void keyboardMakesRoom();
};

void TestPopup::dialogSize_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<int>("boxWidth");
    QTest::newRow("320 wide, insets 20: 280") << QSize(320, 568) << 1.0 << 20 << 20 << 36 << 280;
    QTest::newRow("375 wide, insets 20: 335") << QSize(375, 667) << 1.0 << 20 << 20 << 36 << 335;
    QTest::newRow("375 wide, 0.8, insets 10 and 30") << QSize(375, 667) << 0.8 << 10 << 30 << 120 << 260;
}

// The dialog box: centred, parent width x fraction - insets wide, as high as its content
// (4 + title + 4 + 4 + view + 4 + 4 + 40), the two buttons side by side in equal widths.
void TestPopup::dialogSize() {
    QFETCH(QSize, window);
    QFETCH(qreal, width);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, contentHeight);
    QFETCH(int, boxWidth);
    QpWindow::setScreenSize(window);
    QpTestEnvironment env;
    QpWindow* win = env.window();
    QWidget* view = contentHeight == 36 ? makePasswordField(win) : makeContent(win, contentHeight);
    popType(view, 0, nullptr, win, 1, width, 2, 0, QpEdgeInsets(0, left, 0, right), {}, u"请输入登录密码"_s);
    QCoreApplication::processEvents();
    QWidget* frame = popFrame(view);
    QVERIFY(frame);
    QCOMPARE(frame->parentWidget(), win);
    QCOMPARE(frame->geometry(), QRect(QPoint(0, 0), window));
    QWidget* box = dialogBox(view);
    QVERIFY(box);
    auto* title = box->findChild<QpLabel*>(u"qpPopTitle"_s);
    QVERIFY(title);
    const int expectedHeight = 4 + title->height() + 4 + 4 + contentHeight + 4 + 4 + 40;
    const QRect r = rectIn(box, win);
    QCOMPARE(r.width(), boxWidth);
    QCOMPARE(r.height(), expectedHeight);
    QVERIFY(qAbs(r.center().x() - win->rect().center().x()) <= 1);
    QVERIFY(qAbs(r.center().y() - win->rect().center().y()) <= 1);
    // The view sits in its holder (one point wider than the box on each side), inset 4 and 8.
    const QRect v = rectIn(view, box);
    QCOMPARE(v, QRect(-1 + 8, 4 + title->height() + 4 + 4, boxWidth + 2 - 16, contentHeight));
    QpButton* cancel = dialogButton(view, 0);
    QpButton* ok = dialogButton(view, 1);
    QVERIFY(cancel && ok);
    QCOMPARE(cancel->currentTitle(), u"取消"_s);
    QCOMPARE(ok->currentTitle(), u"确定"_s);
    QVERIFY(qAbs(cancel->width() - ok->width()) <= 1);   // halves of the row less the gaps
    QCOMPARE(cancel->height(), 32);
    QCOMPARE(rectIn(cancel, box).left(), 8);
    QCOMPARE(rectIn(ok, box).right(), boxWidth - 8 - 1);
    QCOMPARE(rectIn(ok, box).left(), rectIn(cancel, box).right() + 1 + 8);
    QCOMPARE(rectIn(cancel, box).bottom(), expectedHeight - 4 - 1);
    if (QTest::currentDataTag() == QLatin1String("320 wide, insets 20: 280"))
        QpTestUi::screenshot(win, u"popup_dialog_password"_s);
    if (QTest::currentDataTag() == QLatin1String("375 wide, 0.8, insets 10 and 30"))
        QpTestUi::screenshot(win, u"popup_dialog_content"_s);
}

void TestPopup::dialogTitle_data() {
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("title");
    QTest::newRow("title") << QVariant(u"确认支付"_s) << u"确认支付"_s;
    QTest::newRow("blanks") << QVariant(u"   "_s) << QString();
    QTest::newRow("line breaks") << QVariant(u" \n\t"_s) << QString();
    QTest::newRow("nothing") << QVariant() << QString();
}

void TestPopup::dialogTitle() {
    QFETCH(QVariant, data);
    QFETCH(QString, title);
    QpTestEnvironment env;
    QWidget* view = makeContent(env.window(), 60);
    popType(view, 0, nullptr, env.window(), 1, 1.0, 2, 0, QpEdgeInsets(0, 20, 0, 20), {}, data);
    auto* label = dialogBox(view)->findChild<QpLabel*>(u"qpPopTitle"_s);
    QCOMPARE(label->text(), title);
}

void TestPopup::dialogButtons_data() {
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("hasBlock");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("stays");
    QTest::newRow("确定 answered NO: stays") << 1 << true << false << true;
    QTest::newRow("取消 answered YES: closes") << 0 << true << true << false;
    QTest::newRow("确定 answered YES: closes") << 1 << true << true << false;
    QTest::newRow("取消 without a block: closes") << 0 << false << false << false;
}

// The close block is asked with the pressed button (tags 0 and 1) and decides.
void TestPopup::dialogButtons() {
    QFETCH(int, pressed);
    QFETCH(bool, hasBlock);
    QFETCH(bool, answer);
    QFETCH(bool, stays);
    QpTestEnvironment env;
    QpWindow* win = env.window();
    QWidget* view = makePasswordField(win);
    QList<int> asked;
    popType(view, 0, nullptr, win, 1, 1.0, 2, 0, QpEdgeInsets(0, 20, 0, 20), {}, u"修改登录密码"_s);
    if (hasBlock) {
        handlePopCloseBlock(view, [&asked, answer, view](QWidget* v, QWidget* button) {
            if (v == view) asked << QpViewTag::tag(button);
            return answer;
        });
    }
    QpButton* button = dialogButton(view, pressed);
    QVERIFY(button);
    tapAt(win, button->mapTo(win, button->rect().center()));
    QCOMPARE(asked, hasBlock ? QList<int>{pressed} : QList<int>{});
    QCOMPARE(popFrame(view) != nullptr, stays);
    QCOMPARE(framesIn(win).size(), stays ? 1 : 0);
    QCOMPARE(view->isVisible(), stays);
    QCOMPARE(view->parentWidget() == win, !stays);   // back with its owner when closed
    // A tap on the dimmed area never closes a dialog.
    if (stays) {
        tapAt(win, QPoint(20, 30));
        QVERIFY(popFrame(view));
        popClose(view);
        QVERIFY(!popFrame(view));
        QVERIFY(popCloseBlock(view));   // kept for the next showing
    }
}

void TestPopup::bottomPanel_data() {
    QTest::addColumn<int>("parentHeight");
    QTest::addColumn<qint64>("heightType");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<int>("ownHeight");
    QTest::addColumn<QpEdgeInsets>("edges");
    QTest::addColumn<QRect>("panel");   // in the parent
    QTest::newRow("0.6 of 600: 360") << 600 << qint64(1) << 0.6 << 200 << QpEdgeInsets() << QRect(0, 240, 375, 360);
    QTest::newRow("0.7 of 600: 420") << 600 << qint64(1) << 0.7 << 200 << QpEdgeInsets() << QRect(0, 180, 375, 420);
    QTest::newRow("own height 250") << 600 << qint64(2) << 0.0 << 250 << QpEdgeInsets() << QRect(0, 350, 375, 250);
    QTest::newRow("120 points, insets") << 600 << qint64(0) << 120.0 << 200 << QpEdgeInsets(0, 10, 20, 15)
                                        << QRect(10, 460, 350, 120);
}

// The panel spans the parent's width less the side insets and rests with its bottom the bottom
// inset above the container's bottom.
void TestPopup::bottomPanel() {
    QFETCH(int, parentHeight);
    QFETCH(qint64, heightType);
    QFETCH(qreal, height);
    QFETCH(int, ownHeight);
    QFETCH(QpEdgeInsets, edges);
    QFETCH(QRect, panel);
    QpTestEnvironment env;
    QWidget* screen = makeScreenView(env, parentHeight);
    QWidget* view = makeContent(screen, ownHeight, u"门店介绍：营业时间 9:00-22:00，提供停车位。"_s);
    if (heightType != 2) view->setMinimumHeight(0), view->setMaximumHeight(QWIDGETSIZE_MAX);
    popType(view, 1, nullptr, screen, 1, 0, heightType, height, edges, {}, {});
    QCoreApplication::processEvents();
    QWidget* frame = popFrame(view);
    QVERIFY(frame);
    // The dim covers the whole window, the bar over the screen included; the panel rests on the screen.
    QCOMPARE(frame->parentWidget(), env.window());
    QCOMPARE(frame->geometry(), env.window()->rect());
    QCOMPARE(frame->findChild<QWidget*>(u"qpPopContainer"_s)->geometry(), QRect(0, 64, 375, parentHeight));
    QCOMPARE(rectIn(view, screen), panel);
    if (QTest::currentDataTag() == QLatin1String("0.6 of 600: 360"))
        QpTestUi::screenshot(screen, u"popup_bottom_panel"_s);
}

// The bar over the screen is dimmed too: a tap there closes the panel like one on the screen's part, and
// the panel goes when its screen is hidden.
void TestPopup::bottomPanelDimsTheWholeWindow() {
    QpTestEnvironment env;
    QWidget* screen = makeScreenView(env, 600);
    QWidget* view = makeContent(screen, 200);
    popType(view, 1, nullptr, screen, 1, 0, 1, 0.5, QpEdgeInsets(), {}, {});
    QCoreApplication::processEvents();
    QVERIFY(popFrame(view));
    QpTestUi::screenshot(env.window(), u"popup_dims_window"_s);
    tapAt(env.window(), QPoint(100, 20));
    QVERIFY(!popFrame(view));
    popType(view, 1, nullptr, screen, 1, 0, 1, 0.5, QpEdgeInsets(), {}, {});
    QVERIFY(popFrame(view));
    screen->hide();
    QCoreApplication::processEvents();
    QVERIFY(!popFrame(view));
}

// With animations running on the manual clock the panel starts just below the bottom edge and
// slides up to rest.
void TestPopup::bottomPanelSlidesUp() {
    QpAnimation::setInstant(false);
    QpTestEnvironment env;
    QWidget* screen = makeScreenView(env, 600);
    QWidget* view = makeContent(screen, 200);
    view->setMinimumHeight(0);
    view->setMaximumHeight(QWIDGETSIZE_MAX);
    popType(view, 1, nullptr, screen, 1, 0, 1, 0.6, QpEdgeInsets(), {}, {});
    QCoreApplication::processEvents();
    QCOMPARE(rectIn(view, screen), QRect(0, 600, 375, 360));
    QpTestEnvironment::advance(QpAnimation::kDefaultDurationMs / 2);
    const int middle = rectIn(view, screen).top();
    QVERIFY2(middle > 240 && middle < 600, qPrintable(QString::number(middle)));
    QpTestEnvironment::advance(QpAnimation::kDefaultDurationMs);
    QCOMPARE(rectIn(view, screen), QRect(0, 240, 375, 360));
}

void TestPopup::tapLayerCloses_data() {
    QTest::addColumn<quint64>("type");
    QTest::addColumn<bool>("closes");
    QTest::newRow("dialog: no tap layer") << quint64(0) << false;
    QTest::newRow("bottom panel") << quint64(1) << true;
    QTest::newRow("transparent layer") << quint64(2) << true;
    QTest::newRow("drop box") << quint64(3) << true;
    QTest::newRow("type 4: dialog over a tap layer") << quint64(4) << true;
}

// A tap on the area around the pop-up closes it without asking the close block.
void TestPopup::tapLayerCloses() {
    QFETCH(quint64, type);
    QFETCH(bool, closes);
    QpTestEnvironment env;
    QpWindow* win = env.window();
    QWidget* view = makeContent(win, 200);
    bool asked = false;
    handlePopCloseBlock(view, [&asked](QWidget*, QWidget*) {
        asked = true;
        return true;
    });
    popType(view, type, nullptr, win, 1, 1.0, 2, 0, QpEdgeInsets(0, 20, 0, 20), {}, u"标题"_s);
    QCoreApplication::processEvents();
    QVERIFY(popFrame(view));
    tapAt(win, QPoint(40, 30));   // above any box or panel
    QCOMPARE(popFrame(view) == nullptr, closes);
    QCOMPARE(framesIn(win).isEmpty(), closes);
    QVERIFY(!asked);
    if (type == 4 && !closes) QFAIL("type 4 should close");
}

// Type 3: a grey box under the anchor, 8 points from the parent's right edge, grown to its height.
void TestPopup::dropBoxUnderAnchor() {
    QpTestEnvironment env;
    QpWindow* win = env.window();
    auto* anchor = new QWidget(win);
    anchor->setGeometry(300, 20, 60, 44);
    anchor->show();
    QWidget* view = makeContent(win, 100);
    popType(view, 3, anchor, win, 0, 140, 0, 180, QpEdgeInsets(), {}, {});
    QWidget* box = popFrame(view)->findChild<QWidget*>(u"qpPopDropBox"_s);
    QVERIFY(box);
    QCOMPARE(rectIn(box, win), QRect(375 - 140 - 8, 64, 140, 180));
    QCOMPARE(box->palette().color(QPalette::Window), QColor(95, 95, 96));
    QpTestUi::screenshot(win, u"popup_drop_box"_s);
    popClose(view);
    popType(view, 3, nullptr, win, 0, 140, 0, 180, QpEdgeInsets(), {}, {});   // no anchor: at the top
    box = popFrame(view)->findChild<QWidget*>(u"qpPopDropBox"_s);
    QCOMPARE(rectIn(box, win).top(), 0);
}

// Showing a view again while it is shown replaces the first pop-up: one frame, the view in it.
void TestPopup::showingTwiceKeepsOne() {
    QpTestEnvironment env;
    QpWindow* win = env.window();
    QWidget* view = makePasswordField(win);
    popType(view, 0, nullptr, win, 1, 1.0, 2, 0, QpEdgeInsets(0, 20, 0, 20), {}, u"第一次"_s);
    QWidget* first = popFrame(view);
    popType(view, 0, nullptr, win, 1, 1.0, 2, 0, QpEdgeInsets(0, 20, 0, 20), {}, u"第二次"_s);
    QCoreApplication::processEvents();
    QWidget* second = popFrame(view);
    QVERIFY(second && second != first);
    QCOMPARE(framesIn(win).size(), 1);
    QVERIFY(second->isAncestorOf(view));
    QCOMPARE(dialogBox(view)->findChild<QpLabel*>(u"qpPopTitle"_s)->text(), u"第二次"_s);
    // Changing the kind replaces it too.
    popType(view, 1, nullptr, win, 1, 0, 2, 0, QpEdgeInsets(), {}, {});
    QCOMPARE(framesIn(win).size(), 1);
    QVERIFY(!dialogBox(view));
    popClose(view);
    QCOMPARE(framesIn(win).size(), 0);
    QCOMPARE(view->parentWidget(), win);
    QVERIFY(!view->isVisible());
    // Shown once more after closing: the same view, a new frame.
    popType(view, 0, nullptr, win, 1, 1.0, 2, 0, QpEdgeInsets(0, 20, 0, 20), {}, u"再次"_s);
    QCOMPARE(framesIn(win).size(), 1);
    QVERIFY(view->isVisible());
}

void TestPopup::closeWithoutPopup() {
    QpTestEnvironment env;
    QWidget* view = makeContent(env.window(), 50);
    popClose(view);   // nothing shown: nothing happens
    QVERIFY(!popFrame(view));
    popType(view, 0, nullptr, nullptr, 1, 1.0, 2, 0, QpEdgeInsets(), {}, u"无"_s);   // no parent
    QVERIFY(!popFrame(view));
    QCOMPARE(framesIn(env.window()).size(), 0);
    popClose(nullptr);
    actionDialogBtn(nullptr, nullptr);
}

// When the screen that owns the view goes while the pop-up is on the window, the pop-up goes too.
void TestPopup::ownerGoneTakesFrame() {
    QpTestEnvironment env;
    QpWindow* win = env.window();
    auto* owner = new QWidget(win);
    QPointer<QWidget> view = makePasswordField(owner);
    popType(view, 0, nullptr, win, 1, 1.0, 2, 0, QpEdgeInsets(0, 20, 0, 20), {}, u"确认支付"_s);
    QCOMPARE(framesIn(win).size(), 1);
    delete owner;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(framesIn(win).size(), 0);
    QVERIFY(!view);
}

// While the keyboard is up the frame's bottom inset makes room for it; closing stops following.
void TestPopup::keyboardMakesRoom() {
    QpTestEnvironment env;
    QpWindow* win = env.window();
    QWidget* view = makePasswordField(win);
    popType(view, 0, nullptr, win, 1, 1.0, 2, 0, QpEdgeInsets(0, 20, 0, 20), {}, u"修改登录密码"_s);
    auto* frame = qobject_cast<QpScrollView*>(popFrame(view));
    QVERIFY(frame);
    QpKeyboard::postWillShow(QRectF(0, 667 - 216, 375, 216), 0);
    QCoreApplication::processEvents();
    QCOMPARE(frame->contentInset().bottom, 216.0);
    QpKeyboard::postWillHide();
    QCoreApplication::processEvents();
    QCOMPARE(frame->contentInset().bottom, 0.0);
}

QTEST_MAIN(TestPopup)
#include "tst_popup.moc"
