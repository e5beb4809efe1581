/*
 * Drives the developer screens registered under "Test": the main screen with four tab pages, and
 * the misc page with its image, refresh header and footer, and its buttons. Each test makes a
 * fresh test application whose fake server serves a generated picture. It opens a registry screen
 * as the root of a new navigation stack and moves the test clock forward. A message handler
 * installed for the whole run collects info messages, so tests can check exactly what the screens
 * log. The collected log is cleared in init.
 */
#include "DIYAnimationHeader.h"
#include "QpApiMerchant.h"
#include "QpButton.h"
#include "QpCollectionView.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpJsonAssert.h"
#include "QpNavigationController.h"
#include "QpRefreshFooter.h"
#include "QpScreenRegistry.h"
#include "QpScrollView.h"
#include "QpSetting.h"
#include "QpTabView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include "QpZbarService.h"
#include "TestMainViewController.h"
#include "TestMiscViewController.h"
#include "TestPageViewController.h"
#include <QBuffer>
#include <QPainter>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// A function-local static, so the handler can reach the list without depending on global
// construction order. It only collects info-level messages.
QStringList& logLines() {
    static QStringList lines;
    return lines;
}
// The handler that was installed before this one. It is chained to and restored in
// cleanupTestCase.
QtMessageHandler previousHandler = nullptr;
// Records info messages, then passes every message on to the previous handler so normal output
// still appears.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtInfoMsg) logLines() << message;
    if (previousHandler) previousHandler(type, context, message);
}

// Builds a 600 × 300 PNG with centred white text. miscScreenWidgets checks the decoded image
// against this size: a 2:1 ratio and narrower than 600.
QByteArray picture() {
    QImage img(QSize(600, 300), QImage::Format_ARGB32);
    img.fill(QColor(109, 76, 65));
    QPainter p(&img);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(56);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, u"挂耳咖啡"_s);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// Returns the first button under root whose current title matches, or nullptr if none does.
QpButton* button(QWidget* root, const QString& title) {
    for (QpButton* b : root->findChildren<QpButton*>())
        if (b->currentTitle() == title) return b;
    return nullptr;
}
}  // namespace

class TestDeveloperScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { previousHandler = qInstallMessageHandler(recordMessage); }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }
    void init();
    void cleanup();
    void mainScreenHasFourPages();
    void miscScreenWidgets();
    void refreshWritesAndEnds_data();
    void refreshWritesAndEnds();
    void btn1PostsHalfASecondLater_data();
    void btn1PostsHalfASecondLater();
    void scanAndLoginButtons();

private:
    // Instantiates the screen from the "Test" registry and sets it as the root of a new navigation
    // stack in the window. It processes events so the screen loads, then returns it cast to T. The
    // cast gives nullptr when the class differs, which callers check.
    template <typename T>
    T* show(const QString& identifier) {
        QpViewController* screen = QpScreenRegistry::instantiate(u"Test"_s, identifier);
        auto* typed = qobject_cast<T*>(screen);
        m_app->env().window()->setRootViewController(new QpNavigationController(screen));
        QCoreApplication::processEvents();
        return typed;
    }
    std::unique_ptr<QpTestApp> m_app;
};

void TestDeveloperScreens::init() {
    m_app = std::make_unique<QpTestApp>();
    // Pictures come from the fake server too: the test application's address list names it as the file server.
    m_app->server().script(u"images/ad-2.png"_s, {200, picture(), "image/png"});
    // Cleared for each test, so log comparisons see only this test's lines.
    logLines().clear();
}

// Dropping the application also drops its window and fake server, so the next init starts clean.
void TestDeveloperScreens::cleanup() { m_app.reset(); }

void TestDeveloperScreens::mainScreenHasFourPages() {
    auto* screen = show<TestMainViewController>(u"TestMainViewController"_s);
    QVERIFY(screen);
    QpTabView* tab = screen->ibTab();
    // Titles come from the tab items, and scenes are formed as "file/storyboard id". Classes come
    // from the controllers actually made for indexes 0 to 3.
    QStringList titles, scenes, classes;
    for (const QpTabViewItem& item : tab->contents()) {
        titles << item.pageTitile;
        scenes << item.filename + u'/' + item.storyBoardId;
    }
    for (int i = 0; i < 4; ++i) classes << QString::fromLatin1(tab->getControllerWithIndex(i)->metaObject()->className());
    QCOMPARE(titles, (QStringList{u"TestNet"_s, u"page2"_s, u"page3"_s, u"page4"_s}));
    QCOMPARE(scenes, (QStringList{u"Test/TestNet"_s, u"Test/Test2"_s, u"Test/Test2"_s, u"Test/Test1"_s}));
    QCOMPARE(classes, (QStringList{u"TestMiscViewController"_s, u"TestPageViewController"_s,
                                   u"TestPageViewController"_s, u"TestPageViewController"_s}));
    // The tab starts on page 0, and the page controllers are children of the main screen.
    QCOMPARE(tab->index(), 0);
    QCOMPARE(tab->getControllerWithIndex(3)->parentViewController(), screen);
    m_app->advance(1000);   // page 0 again: already selected
    QCOMPARE(tab->index(), 0);
    // Waits for the first page's image to finish loading so the screenshot shows it.
    QTRY_VERIFY(!static_cast<TestMiscViewController*>(tab->getControllerWithIndex(0))->ibImg()->isLoadingImage());
    QpTestUi::screenshot(screen, u"developer_main"_s);
    // Clicks the centre of the fourth title cell, index path (0, 3), which switches to page 4.
    const QRect r = tab->titleStrip()->frameForItemAtIndexPath({0, 3}).toRect();
    QTest::mouseClick(tab->titleStrip(), Qt::LeftButton, {}, r.center());
    QCOMPARE(tab->index(), 3);
    QpTestUi::screenshot(screen, u"developer_main_page4"_s);
}

void TestDeveloperScreens::miscScreenWidgets() {
    auto* screen = show<TestMiscViewController>(u"TestNet"_s);
    QVERIFY(screen);
    QpScrollView* scroll = screen->ibS();
    QVERIFY(qobject_cast<DIYAnimationHeader*>(QpRefreshHeader::headerOf(scroll)));
    QVERIFY(QpRefreshFooter::footerOf(scroll));
    // The image URL is the file server's base plus the picture path that init scripts.
    QCOMPARE(screen->ibImg()->imageURL().toString(), QpSetting::urlFile() + u"images/ad-2.png"_s);
    QVERIFY(!QpImages::named(u"img"_s).isNull());
    QTRY_VERIFY(!screen->ibImg()->isLoadingImage());
    // The served 600 × 300 picture, decoded just large enough to cover its view.
    const QImage picture = screen->ibImg()->image();
    const QSize view = screen->ibImg()->size();
    QVERIFY(picture.width() >= view.width() && picture.height() >= view.height() && picture.width() < 600);
    // The 2:1 shape survives decoding, e.g. 600 / 300 rounds to 2.
    QCOMPARE(qRound(picture.width() / double(picture.height())), 2);
    QVERIFY(button(screen, u"zbar"_s) && button(screen, u"login"_s) && button(screen, u"btn1"_s));
    QpTestUi::screenshot(screen, u"developer_misc"_s);
}

// Each row starts one refresh control and gives the single line the screen is expected to log for
// it: "2" for the header, "1" for the footer.
void TestDeveloperScreens::refreshWritesAndEnds_data() {
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("line");
    QTest::newRow("pull-to-refresh header") << true << u"2"_s;
    QTest::newRow("load-more footer") << false << u"1"_s;
}

void TestDeveloperScreens::refreshWritesAndEnds() {
    QFETCH(bool, header);
    QFETCH(QString, line);
    auto* screen = show<TestMiscViewController>(u"TestNet"_s);
    QpRefreshHeader* top = QpRefreshHeader::headerOf(screen->ibS());
    QpRefreshFooter* bottom = QpRefreshFooter::footerOf(screen->ibS());
    if (header) top->beginRefreshing();
    else bottom->beginRefreshing();
    // After 300 ms exactly that line is logged and the control is still refreshing. After a
    // further 1000 ms both controls have ended.
    m_app->advance(300);
    QCOMPARE(logLines(), QStringList{line});
    QVERIFY(header ? top->isRefreshing() : bottom->isRefreshing());
    if (header) QpTestUi::screenshot(screen, u"developer_misc_refreshing"_s);
    m_app->advance(1000);
    QVERIFY(!top->isRefreshing());
    QVERIFY(!bottom->isRefreshing());
}

void TestDeveloperScreens::btn1PostsHalfASecondLater_data() {
    QTest::addColumn<bool>("fails");
    QTest::newRow("answer") << false;
    QTest::newRow("transport failure") << true;
}

void TestDeveloperScreens::btn1PostsHalfASecondLater() {
    QFETCH(bool, fails);
    const QString path = QpApiMerchant::kGetTypeByParentId.path();
    QCOMPARE(path, QpApiMerchant::kGetTypeByParentId.path());
    // The failing row breaks the transport. The other row answers status 200 with a one-item list.
    if (fails) m_app->server().failTransport(path);
    else m_app->server().answerStatus(path, 200, {{"list", QJsonArray{QJsonObject{{"name", "美食"}}}}});
    auto* screen = show<TestMiscViewController>(u"TestNet"_s);
    QTest::mouseClick(button(screen, u"btn1"_s), Qt::LeftButton);
    // The request goes out 500 ms after the click: none at 499 ms, one a millisecond later.
    m_app->advance(499);
    QVERIFY(m_app->server().requests(path).isEmpty());
    m_app->advance(1);
    QVERIFY(m_app->waitForRequests(1, path));
    // The body carries isHomePageDisplay as the string "false", not a boolean.
    QP_COMPARE_JSON(m_app->server().lastRequest(path).bodyObject(), (QJsonObject{{"isHomePageDisplay", "false"}}));
    QVERIFY(m_app->waitForIdle());
    // Either way exactly one info line is logged: starting with "Error: " on failure, or
    // containing the status 200 of the answer.
    QCOMPARE(logLines().size(), 1);
    if (fails) QVERIFY2(logLines().at(0).startsWith(u"Error: "_s), qPrintable(logLines().at(0)));
    else QVERIFY2(logLines().at(0).contains(u"\"status\":200"_s), qPrintable(logLines().at(0)));
}

void TestDeveloperScreens::scanAndLoginButtons() {
    auto* screen = show<TestMiscViewController>(u"TestNet"_s);
    // Request count before tapping login. It must not change, and no screen is pushed.
    const int requests = int(m_app->server().requests().size());
    QTest::mouseClick(button(screen, u"login"_s), Qt::LeftButton);
    QCOMPARE(int(m_app->server().requests().size()), requests);
    QCOMPARE(screen->navigationController()->viewControllers().size(), 1);
    // zbar makes a scanner service with the screen as delegate and a callback set. An alert
    // follows, dismissed with its confirm button, and a second tap again yields a scanner.
    QTest::mouseClick(button(screen, u"zbar"_s), Qt::LeftButton);
    QpZbarService* first = screen->zbar();
    QVERIFY(first);
    QCOMPARE(first->delegate(), screen);
    QVERIFY(first->callBack);
    QpTestUi::pressAlertButton(u"确定"_s);   // no camera here
    QTest::mouseClick(button(screen, u"zbar"_s), Qt::LeftButton);
    QVERIFY(screen->zbar());
    QpTestUi::pressAlertButton(u"确定"_s);
}

// QTEST_MAIN builds the application and runs each private slot, once per data row, between init
// and cleanup.
QTEST_MAIN(TestDeveloperScreens)
#include "tst_developer_screens.moc"
