// The category browser in both modes: choices, bars, the two panes following each other, the room for
// the last section and the age check of the category cache.
#include "FrameWorkViewController.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpCategaryViewController.h"
#include "QpClock.h"
#include "QpCollectionView.h"
#include "QpCollectionViewFlowLayout.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpLog.h"
#include "QpProductCategoryDelegate.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSearchViewController.h"
#include "QpSession.h"
#include "QpTabBarView.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUserDefaults.h"
#include "QpWindow.h"
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Sets id, name and children through edit(); children keep the order given.
QpModelRef<QpModelProductCategoryItem> category(qint64 id, const QString& name, QList<QpModelRef<QpModelProductCategoryItem>> children = {}) {
    QpModelRef<QpModelProductCategoryItem> item;
    item.edit().productCategoryId = QpNumber(id);
    item.edit().name = QpText(name);
    for (const auto& child : children) item.edit().list.append(child);
    return item;
}

// "全部分类" and six first-level categories; 家居 has no children.
QpModelList<QpModelProductCategoryItem> tree() {
    QpModelList<QpModelProductCategoryItem> list;
    list.append(category(-1, u"全部分类"_s));
    const QStringList names{u"生鲜"_s, u"食品"_s, u"家居"_s, u"数码"_s, u"服饰"_s, u"美妆"_s};
    for (int i = 0; i < names.size(); ++i) {
        QList<QpModelRef<QpModelProductCategoryItem>> children;
        // Even positions get 4 children and odd ones 7, except 家居 with none: 生鲜 4, 食品 7, 家居 0, 数码
        // 7, 服饰 4, 美妆 7.
        const int count = names[i] == u"家居"_s ? 0 : (i % 2 ? 7 : 4);
        // Child ids are (i + 1) * 100 + c and names count from 1: 数码 is i = 3, so its row 2 has id
        // 402 and name 数码3.
        for (int c = 0; c < count; ++c) children << category((i + 1) * 100 + c, names[i] + QString::number(c + 1));
        list.append(category(i + 1, names[i], children));
    }
    return list;
}

// Keeps every category handed to it, in order, so a test can check a chooser reports exactly once.
class Receiver : public QObject, public QpProductCategoryDelegate {
public:
    QList<QpModelRef<QpModelProductCategoryItem>> received;
    void setProductCategory(const QpModelRef<QpModelProductCategoryItem>& c) override { received << c; }
};
}  // namespace

class TestCategoryBrowser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void choices_data();
    void choices();
    void barsOfEachMode();
    void panesFollowEachOther();
    void lastSectionReachesTheTop();
    void cacheAge_data();
    void cacheAge();
    void searchEntry();
    void chooserWithoutReceiverIsAnError();

private:
    QpCategaryViewController* openTab();
    QpCategaryViewController* openChooser(Receiver* receiver);
    std::unique_ptr<QpTestApp> m_app;
    FrameWorkViewController* m_frame = nullptr;
};

// Each test starts from a shown frame whose startup requests are answered and done, a session
// holding tree(), and an empty request record. Tests therefore count only the requests they cause.
void TestCategoryBrowser::init() {
    m_app = std::make_unique<QpTestApp>();
    m_app->server().answerStatus(QpApiSystem::kCheckCdn.path(), 200, {{u"updateFlag"_s, false}});
    m_app->server().answerStatus(QpApiUser::kGuestSignin.path(), 200,
                                 {{u"token"_s, u"guest-1"_s}, {u"user"_s, QJsonObject{{u"userId"_s, 7}}}});
    m_app->server().answerStatus(QpApiSystem::kGetSystemCache.path(), 200);
    // A fresh cache: the browser asks for nothing unless a test says otherwise.
    QpUserDefaults::standard().setObject(QpClock::nowMs() / 1000, u"sysCacheSyncTime"_s);
    m_frame = m_app->showFrame();
    m_app->advance(100);
    m_app->waitForIdle();
    // The sign-in's own cache load, half a second after it, is over before a test starts.
    m_app->advance(600);
    m_app->waitForIdle();
    // Stamped again after the 700 ms advanced above, so the cache's age starts from the current
    // clock.
    QpUserDefaults::standard().setObject(QpClock::nowMs() / 1000, u"sysCacheSyncTime"_s);
    m_app->session().setProductCategoryList(tree());
    // Cleared last, so every request counted in a test is one the test caused.
    m_app->server().clearRequests();
}

void TestCategoryBrowser::cleanup() { m_app.reset(); }

// Tab index 1 opens the browser on the frame's stack; the result is null if the top screen is of
// another type.
QpCategaryViewController* TestCategoryBrowser::openTab() {
    m_frame->tapTabMenu(1);
    QCoreApplication::processEvents();
    return qobject_cast<QpCategaryViewController*>(m_frame->getNavigationController()->topViewController());
}

// Made from the registry and pushed by hand with its inputs: hideTabBar always, the receiver only
// when one is given, so a chooser without one can be opened. The static_cast does not check the
// type.
QpCategaryViewController* TestCategoryBrowser::openChooser(Receiver* receiver) {
    auto* chooser = static_cast<QpCategaryViewController*>(
        QpScreenRegistry::instantiate(u"categrayStoryboard"_s, u"QpCategaryViewController"_s));
    QVariantMap inputs{{u"hideTabBar"_s, true}};
    if (receiver) inputs.insert(u"categoryReceiver"_s, QVariant::fromValue(QpProductCategoryReceiver(receiver)));
    QpSetScreenInputs(chooser, inputs);
    m_frame->getNavigationController()->pushViewController(chooser, false);
    QCoreApplication::processEvents();
    return chooser;
}

// Ways to choose: "left 0", "all <section>", "item <section> <row>"; the category chosen (its name,
// empty for all categories).
void TestCategoryBrowser::choices_data() {
    QTest::addColumn<bool>("chooser");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("chosen");
    // Both modes take the same three ways. On the right, section 0 is 生鲜, since 全部分类 appears only
    // on the left; so "all 1" is 食品 and "item 3 2" is row 2 of 数码, named 数码3.
    for (bool chooser : {false, true}) {
        const char* mode = chooser ? "chooser" : "tab";
        QTest::addRow("%s: 全部分类", mode) << chooser << u"left 0"_s << QString();
        QTest::addRow("%s: all button", mode) << chooser << u"all 1"_s << u"食品"_s;
        QTest::addRow("%s: item", mode) << chooser << u"item 3 2"_s << u"数码3"_s;
    }
}

void TestCategoryBrowser::choices() {
    QFETCH(bool, chooser);
    QFETCH(QString, way);
    QFETCH(QString, chosen);
    Receiver receiver;
    QpCategaryViewController* browser = chooser ? openChooser(&receiver) : openTab();
    QVERIFY(browser);
    QpNavigationController* nav = m_frame->getNavigationController();
    const QStringList w = way.split(u' ');
    // Left row 0 is 全部分类, which hands over no category.
    if (w[0] == u"left"_s) browser->categaryTable()->tapRowAtIndexPath({0, w[1].toInt()});
    else if (w[0] == u"all"_s) browser->tapAllButton(w[1].toInt());
    else browser->categaryCollection()->tapItemAtIndexPath({w[1].toInt(), w[2].toInt()});
    QCoreApplication::processEvents();
    // A chooser gives its choice to the receiver once and leaves the top. For 全部分类 the reference
    // is empty, has() is false, and its name reads as empty.
    if (chooser) {
        QCOMPARE(receiver.received.size(), 1);
        QCOMPARE(receiver.received.first()->name.toString(), chosen);
        QCOMPARE(receiver.received.first().has(), !chosen.isEmpty());
        QVERIFY(nav->topViewController() != browser);
        return;
    }
    // A tab choice opens the product list, which carries the choice in its productCategory
    // property.
    QpViewController* list = nav->topViewController();
    QVERIFY(QpScreenHasName(list, u"QpProductListViewController"_s));
    const auto given = list->property("productCategory").value<QpModelRef<QpModelProductCategoryItem>>();
    if (chosen.isEmpty()) {
        // Nothing handed over: the list shows its own first category, if it has taken one yet.
        const auto& categories = QpSession::instance()->productCategoryList();
        QVERIFY(!given.has() || (!categories.isEmpty() && given.get() == categories.value(0).get()));
        return;
    }
    QVERIFY(given.has());
    QCOMPARE(given->name.toString(), chosen);
}

// Tab mode hides the stack's bar and the back button and keeps the tab bar. The left table has 7
// rows (全部分类 plus six) and the right collection 6 sections. A chooser pushed on the same stack
// then shows the bar with its title and hides the tab bar.
void TestCategoryBrowser::barsOfEachMode() {
    QpCategaryViewController* tab = openTab();
    QVERIFY(tab);
    QpNavigationController* nav = m_frame->getNavigationController();
    QVERIFY(nav->isNavigationBarHidden());
    QVERIFY(m_frame->tabBar()->isVisible());
    QVERIFY(!tab->findChild<QpButton*>(u"backBtn"_s)->isVisible());
    QCOMPARE(tab->categaryTable()->numberOfRowsInSection(0), 7);
    QCOMPARE(tab->categaryCollection()->numberOfSections(), 6);
    QpTestUi::screenshot(m_app->env().window(), u"category_tab"_s);

    Receiver receiver;
    openChooser(&receiver);
    QVERIFY(!nav->isNavigationBarHidden());
    QCOMPARE(nav->navigationBar()->titleText(), u"选择分类"_s);
    QVERIFY(!m_frame->tabBar()->isVisible());
    QpTestUi::screenshot(m_app->env().window(), u"category_chooser"_s);
}

void TestCategoryBrowser::panesFollowEachOther() {
    QpCategaryViewController* browser = openTab();
    QpCollectionView* right = browser->categaryCollection();
    // A hand scroll to section 3 selects left row 4.
    browser->scrollViewWillBeginDragging(right);
    const QRectF header = browser->flowLayout()->frameForHeaderInSection(3);
    // Scrolling past header 3's top by its height plus 6 brings section 3's items to the top; the
    // left row is 4, one more than the section, because left row 0 is 全部分类.
    right->setContentOffset(QPointF(0, header.y() + QpCategaryViewController::kHeaderHeight + 6), false);
    QCOMPARE(browser->leftSelectedIndex(), 4);
    // A left tap scrolls the pane; while it moves, the left selection stays on the tapped row.
    browser->categaryTable()->tapRowAtIndexPath({0, 2});
    QVERIFY(browser->rightScrolling());
    m_app->advance(50);
    QCOMPARE(browser->leftSelectedIndex(), 2);
    // A further 1000 ms lets the scroll finish; the selection must still be the tapped row 2, not
    // one derived from where the pane stopped.
    m_app->advance(1000);
    QVERIFY(!browser->rightScrolling());
    QCOMPARE(browser->leftSelectedIndex(), 2);
    // 家居 (row 3) has no children: its row scrolls to its header without failing.
    browser->categaryTable()->tapRowAtIndexPath({0, 3});
    m_app->advance(1000);
    QCOMPARE(browser->leftSelectedIndex(), 3);
}

// Row 6 is 美妆, right section 5, the last. lastrectheight must leave room below it so the pane can
// scroll its first item to just under the header: offset = item y − header height − top inset.
void TestCategoryBrowser::lastSectionReachesTheTop() {
    QpCategaryViewController* browser = openTab();
    QpCollectionView* right = browser->categaryCollection();
    QVERIFY(browser->flowLayout()->lastrectheight() > 0);
    browser->categaryTable()->tapRowAtIndexPath({0, 6});
    m_app->advance(1000);
    const QRectF first = right->frameForItemAtIndexPath({5, 0});
    QCOMPARE(right->contentOffset().y(), first.y() - QpCategaryViewController::kHeaderHeight - right->contentInset().top);
}

// Ages in seconds: 3,600 still counts as fresh and asks nothing, while 3,601 and a missing time
// each ask once.
void TestCategoryBrowser::cacheAge_data() {
    QTest::addColumn<qint64>("age");   // -1: no stored time
    QTest::addColumn<int>("requests");
    QTest::newRow("3,600 s") << qint64(3600) << 0;
    QTest::newRow("3,601 s") << qint64(3601) << 1;
    QTest::newRow("no stored time") << qint64(-1) << 1;
}

// The stored time is seconds (nowMs / 1000) minus age. Opening the tab asks 500 ms later: nothing
// has gone out at 499 ms, and one more millisecond sends the request when the cache is old.
void TestCategoryBrowser::cacheAge() {
    QFETCH(qint64, age);
    QFETCH(int, requests);
    if (age < 0) QpUserDefaults::standard().removeObjectForKey(u"sysCacheSyncTime"_s);
    else QpUserDefaults::standard().setObject(QpClock::nowMs() / 1000 - age, u"sysCacheSyncTime"_s);
    openTab();
    m_app->advance(499);
    m_app->waitForIdle();
    QCOMPARE(m_app->server().requests(QpApiSystem::kGetSystemCache.path()).size(), 0);
    m_app->advance(1);
    if (requests) QVERIFY(m_app->waitForRequests(1, QpApiSystem::kGetSystemCache.path()));
    m_app->waitForIdle();
    QCOMPARE(m_app->server().requests(QpApiSystem::kGetSystemCache.path()).size(), requests);
}

// Clicking the searchView widget pushes the search screen with category 0 and no result list yet.
void TestCategoryBrowser::searchEntry() {
    QpCategaryViewController* browser = openTab();
    QTest::mouseClick(browser->findChild<QWidget*>(u"searchView"_s), Qt::LeftButton);
    auto* search = qobject_cast<QpSearchViewController*>(m_frame->getNavigationController()->topViewController());
    QVERIFY(search);
    QCOMPARE(search->searchCategray(), 0);
    QVERIFY(!search->resultList());
}

// A chooser whose opener gave no receiver cannot lose the choice unseen: it is logged as an error.
void TestCategoryBrowser::chooserWithoutReceiverIsAnError() {
    // Only errors are collected; the recorder is removed before the checks, so a failing
    // comparison does not leave it installed.
    QStringList errors;
    QpLog::setRecorder([&errors](int flag, const QString& message) {
        if (flag == QpLog::Error) errors << message;
    });
    QpCategaryViewController* chooser = openChooser(nullptr);
    // Choosing section 1's all button gives the chooser a choice with no receiver; exactly one
    // error must name that case.
    chooser->tapAllButton(1);
    QCoreApplication::processEvents();
    QpLog::setRecorder({});
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(u"category chooser closed without a receiver for its choice"_s));
}

QTEST_MAIN(TestCategoryBrowser)
#include "tst_category_browser.moc"
