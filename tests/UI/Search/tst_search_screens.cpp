// The home search and the search page driven in the application: input checks, the category menu,
// the history rows, and where a search leads (a new list, or back into a list on the stack).
#include "QpButton.h"
#include "QpHomeSearchViewController.h"
#include "QpModelUser.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSearchResultList.h"
#include "QpSearchViewController.h"
#include "QpSession.h"
#include "QpTableView.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// A list screen that counts its reloads, registered in a test storyboard under the lists' identifiers.
// The real lists' hand-back is tested with the lists (product and store list tests).
class TestList : public QpBaseViewController, public QpSearchResultList {
    Q_OBJECT
public:
    int category = 0, reloads = 0;
    QString searched;
    int searchCategory() const override { return category; }
    void searchFor(const QString& keyword) override {
        searched = keyword;
        loadingData();
    }
    void loadingData() override { ++reloads; }
};

namespace {
const bool kRegistered = QpScreenRegistry::registerScreen(u"TestLists"_s, u"QpProductListViewController"_s,
                                                          [] { return new TestList; }) &&
                         QpScreenRegistry::registerScreen(u"TestLists"_s, u"QpShopListViewController"_s,
                                                          [] { return new TestList; });

TestList* makeList(const QString& name) {
    return static_cast<TestList*>(QpScreenRegistry::instantiate(u"TestLists"_s, name));
}

// Typed text as an input method commits it (Chinese cannot be typed key by key).
void typeText(QLineEdit* field, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(field, &commit);
}

QStringList names(const QList<QpModelRef<QpModelHomeSearchItem>>& entries) {
    QStringList out;
    for (const auto& e : entries) out << e->searchName.toString();
    return out;
}
}  // namespace

class TestSearchScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void inputChecks_data();
    void inputChecks();
    void homeMenuAndStoreHistory();
    void pageTapDoesNotReorder();
    void handBack_data();
    void handBack();
    void searchBox_data();
    void searchBox();

private:
    template <class T>
    T* push(T* screen) {
        m_nav->pushViewController(screen, false);
        QCoreApplication::processEvents();
        return screen;
    }
    std::unique_ptr<QpTestApp> m_app;
    QpNavigationController* m_nav = nullptr;
};

void TestSearchScreens::init() {
    QVERIFY(kRegistered);
    m_app = std::make_unique<QpTestApp>();
    QpModelUser user;
    user.userId = QpNumber(1001);
    m_app->session().setMineUser(user);
    m_nav = new QpNavigationController(new QpBaseViewController);
    m_app->env().window()->setRootViewController(m_nav);
}

void TestSearchScreens::cleanup() { m_app.reset(); }

void TestSearchScreens::inputChecks_data() {
    QTest::addColumn<bool>("home");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("searched");   // the keyword of the opened list; empty: nothing opened
    QTest::newRow("home, empty") << true << QString() << u"请输入搜索内容"_s << QString();
    QTest::newRow("page, empty") << false << QString() << u"请输入搜索内容"_s << QString();
    QTest::newRow("home, two spaces") << true << u"  "_s << QString() << u"  "_s;
    QTest::newRow("page, two spaces") << false << u"  "_s << QString() << u"  "_s;
    QTest::newRow("home, 33 characters") << true << QString(33, u'果') << u"输入长多不能超过32"_s << QString(32, u'果');
}

void TestSearchScreens::inputChecks() {
    QFETCH(bool, home);
    QFETCH(QString, typed);
    QFETCH(QString, toast);
    QFETCH(QString, searched);
    QLineEdit* field = nullptr;
    QpBaseViewController* screen = nullptr;
    if (home) {
        auto* page = push(new QpHomeSearchViewController);
        field = page->searchText();
        screen = page;
    } else {
        auto* page = new QpSearchViewController;
        page->setSearchCategray(0);
        push(page);
        field = page->searchText();
        screen = page;
    }
    typeText(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(QpTestUi::lastToast(), toast);
    if (searched.isEmpty()) {
        QCOMPARE(m_nav->topViewController(), static_cast<QpViewController*>(screen));
        return;
    }
    QpViewController* list = m_nav->topViewController();
    QVERIFY(QpScreenHasName(list, u"QpProductListViewController"_s));
    QCOMPARE(list->property("keyWords").toString(), searched);
    QCOMPARE(list->property("listIn").toInt(), 1);
    QCOMPARE(field->text(), QString());
    m_nav->popViewController(false);
    QCoreApplication::processEvents();
    const auto shown = home ? static_cast<QpHomeSearchViewController*>(screen)->shownHistory()
                            : static_cast<QpSearchViewController*>(screen)->shownHistory();
    QCOMPARE(names(shown), QStringList{searched});
}

void TestSearchScreens::homeMenuAndStoreHistory() {
    auto* page = push(new QpHomeSearchViewController);
    // Two store searches, then the menu switches to 门店 and shows them.
    const auto choose = [&](int row) {   // opens the menu and picks a row, as a user does
        page->toggleMenu();
        m_app->advance(QpHomeSearchViewController::kShowMs);
        page->categrayTable()->tapRowAtIndexPath({0, row});
        m_app->advance(QpHomeSearchViewController::kHideDelayMs);
        m_app->advance(QpHomeSearchViewController::kHideMs + 20);
    };
    choose(2);
    QCOMPARE(page->categaryIndex(), 2);
    QVERIFY(!page->categrayTable()->isVisible());
    for (const QString& text : {u"星巴克"_s, u"全家"_s}) {
        typeText(page->searchText(), text);
        QTest::keyClick(page->searchText(), Qt::Key_Return);
        m_nav->popToViewController(page, false);
    }
    QCOMPARE(names(page->shownHistory()), (QStringList{u"全家"_s, u"星巴克"_s}));
    page->toggleMenu();
    QVERIFY(page->categrayTable()->isVisible());
    QVERIFY(page->bgView()->isVisible());
    m_app->advance(QpHomeSearchViewController::kShowMs);
    QpTestUi::screenshot(m_app->env().window(), u"search_home_menu"_s);
    page->categrayTable()->tapRowAtIndexPath({0, 0});   // 商品: no history there
    m_app->advance(QpHomeSearchViewController::kHideDelayMs);
    m_app->advance(QpHomeSearchViewController::kHideMs + 20);
    QVERIFY(!page->categrayTable()->isVisible());
    QVERIFY(!page->bgView()->isVisible());
    QVERIFY(page->shownHistory().isEmpty());
    QCOMPARE(page->categaryButton()->title(), u"商品"_s);
    choose(2);
    // A tap on the older entry opens a store list with type 3 and moves the entry to the front.
    page->historyTable()->tapRowAtIndexPath({0, 1});
    QpViewController* list = m_nav->topViewController();
    QVERIFY(QpScreenHasName(list, u"QpShopListViewController"_s));
    QCOMPARE(list->property("type").toInt(), 3);
    QCOMPARE(list->property("keyword").toString(), u"星巴克"_s);
    m_nav->popToViewController(page, false);
    QCOMPARE(names(page->shownHistory()), (QStringList{u"星巴克"_s, u"全家"_s}));
    QpTestUi::screenshot(m_app->env().window(), u"search_home_history"_s);
}

void TestSearchScreens::pageTapDoesNotReorder() {
    auto* page = new QpSearchViewController;
    page->setSearchCategray(2);
    push(page);
    for (const QString& text : {u"星巴克"_s, u"全家"_s}) {
        typeText(page->searchText(), text);
        QTest::keyClick(page->searchText(), Qt::Key_Return);
        m_nav->popToViewController(page, false);
    }
    QpTestUi::screenshot(m_app->env().window(), u"search_page"_s);
    page->historyTable()->tapRowAtIndexPath({0, 1});
    QCOMPARE(m_nav->topViewController()->property("keyword").toString(), u"星巴克"_s);
    m_nav->popToViewController(page, false);
    QCOMPARE(names(page->shownHistory()), (QStringList{u"全家"_s, u"星巴克"_s}));
    // The clear button empties the page's category.
    auto* clear = page->historyTable()->findChild<QpButton*>(u"clearHistory"_s);
    QVERIFY(clear);
    QTest::mouseClick(clear, Qt::LeftButton);
    QVERIFY(page->shownHistory().isEmpty());
}

// Stacks below the search page: "P" a product list, "S" a store list, "M" a merchant list; the list that
// opened the search page (an index in the stack, -1: none).
void TestSearchScreens::handBack_data() {
    QTest::addColumn<QString>("stack");
    QTest::addColumn<int>("opener");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("target");       // index in `stack` the search goes back to; -1: a new list is pushed
    QTest::newRow("store list opened it") << u"S"_s << 0 << 2 << 0;
    QTest::newRow("no list") << u""_s << -1 << 0 << -1;
    QTest::newRow("two product lists: the opener") << u"PP"_s << 1 << 0 << 1;
    QTest::newRow("a product list on the stack did not open it") << u"P"_s << -1 << 0 << -1;
    QTest::newRow("store search from a product list") << u"P"_s << 0 << 2 << -1;
    QTest::newRow("merchant search always pushes") << u"M"_s << -1 << 1 << -1;
}

void TestSearchScreens::handBack() {
    QFETCH(QString, stack);
    QFETCH(int, opener);
    QFETCH(int, category);
    QFETCH(int, target);
    QList<QpViewController*> lists;
    for (const QChar kind : stack) {
        if (kind == u'M') {
            lists << push(QpUtility::getControllerWithStoryId(u"QpMerchant"_s, u"QpMerchantListViewController"_s));
            continue;
        }
        TestList* list = makeList(kind == u'P' ? u"QpProductListViewController"_s : u"QpShopListViewController"_s);
        list->category = kind == u'P' ? 0 : 2;
        lists << push(list);
    }
    auto* page = new QpSearchViewController;
    page->setSearchCategray(category);
    if (opener >= 0) page->setResultList(static_cast<TestList*>(lists.at(opener)));
    push(page);
    typeText(page->searchText(), u"咖啡"_s);
    QTest::keyClick(page->searchText(), Qt::Key_Return);
    QpViewController* top = m_nav->topViewController();
    if (target < 0) {
        QVERIFY(!lists.contains(top));
        QVERIFY(top != page);
        QCOMPARE(top->property(category == 1 ? "keyWord" : category == 0 ? "keyWords" : "keyword").toString(), u"咖啡"_s);
        return;
    }
    QCOMPARE(top, lists.at(target));
    auto* list = static_cast<TestList*>(top);
    QCOMPARE(list->reloads, 1);
    QCOMPARE(list->searched, u"咖啡"_s);
    for (QpViewController* other : lists)
        if (other != list) QCOMPARE(static_cast<TestList*>(other)->reloads, 0);
}

// Both search fields show the search box of the other search entries: the grey frame around a white box
// and the magnifier before the text.
void TestSearchScreens::searchBox_data() {
    QTest::addColumn<bool>("home");
    QTest::newRow("home search") << true;
    QTest::newRow("search page") << false;
}

void TestSearchScreens::searchBox() {
    QFETCH(bool, home);
    QLineEdit* field = home ? push(new QpHomeSearchViewController)->searchText() : push(new QpSearchViewController)->searchText();
    QVERIFY(field->isVisible());
    const QImage shown = field->grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    const int middle = shown.height() / 2;
    QCOMPARE(shown.pixelColor(0, middle), QpPalette::kBorderGrey);
    QCOMPARE(shown.pixelColor(shown.width() - 1, middle), QpPalette::kBorderGrey);
    QCOMPARE(shown.pixelColor(shown.width() - int(4 * scale), middle), QpPalette::kWhite);
    // The magnifier's grey lines before the text.
    int glass = 0;
    for (int x = int(2 * scale); x < int(30 * scale); ++x)
        for (int y = 2; y < shown.height() - 2; ++y)
            if (shown.pixelColor(x, y) != QpPalette::kWhite) ++glass;
    QVERIFY(glass > 10);
    QpTestUi::screenshot(m_app->env().window(), home ? u"search_home_box"_s : u"search_page_box"_s);
}

QTEST_MAIN(TestSearchScreens)
#include "tst_search_screens.moc"
