// Every screen name of QpScreens.h can be made, every screen registered in those storyboards has its
// name there, and the one way to open a screen: pushed, animated or not, in place of the top screen,
// and an unknown name refused with an error.
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTestEnvironment.h"
#include "QpWindow.h"
#include <QSet>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// A storyboard of this test's own: what the tests push is no screen of the application.
constexpr QpScreenId kFirst{u"ScreensTest", u"QpScreensFirstViewController"};
constexpr QpScreenId kSecond{u"ScreensTest", u"QpScreensSecondViewController"};
constexpr QpScreenId kUnknown{u"ScreensTest", u"QpScreensMissingViewController"};
[[maybe_unused]] const bool kRegistered =
    QpPlaceholderViewController::registerScreen(kFirst) && QpPlaceholderViewController::registerScreen(kSecond);

// Records the errors logged while it lives.
struct ErrorLog {
    QStringList lines;
    ErrorLog() {
        QpLog::setRecorder([this](int flag, const QString& line) {
            if (flag == QpLog::Error) lines << line;
        });
    }
    ~ErrorLog() { QpLog::setRecorder({}); }
};
}  // namespace

class TestScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyNameIsMade_data();
    void everyNameIsMade();
    void everyRegisteredScreenIsNamed();
    void push_data();
    void push();
    void replaceTop();
    void unknownNameIsRefused();
};

void TestScreens::everyNameIsMade_data() {
    QTest::addColumn<QString>("storyboard");
    QTest::addColumn<QString>("name");
    for (const QpScreenId& id : QpScreens::kAll)
        QTest::newRow(qPrintable(id.storyboardString() + u'/' + id.nameString())) << id.storyboardString() << id.nameString();
}

void TestScreens::everyNameIsMade() {
    QFETCH(QString, storyboard);
    QFETCH(QString, name);
    QpTestEnvironment env;
    std::unique_ptr<QpViewController> screen(QpScreenRegistry::instantiate(storyboard, name));
    QVERIFY2(screen, qPrintable(u"nothing registered as %1 in %2"_s.arg(name, storyboard)));
    QCOMPARE(screen->storyboardIdentifier(), name);
}

void TestScreens::everyRegisteredScreenIsNamed() {
    QSet<QString> named;
    QSet<QString> storyboards;
    for (const QpScreenId& id : QpScreens::kAll) {
        named.insert(id.storyboardString() + u'/' + id.nameString());
        storyboards.insert(id.storyboardString());
    }
    QVERIFY(named.size() == qsizetype(std::size(QpScreens::kAll)));   // no name twice
    QStringList unnamed;
    for (const QString& storyboard : storyboards)
        for (const QString& identifier : QpScreenRegistry::identifiers(storyboard))
            if (!named.contains(storyboard + u'/' + identifier)) unnamed << storyboard + u'/' + identifier;
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    QVERIFY(QpScreenRegistry::duplicateRegistrations().isEmpty());
}

void TestScreens::push_data() {
    QTest::addColumn<bool>("animated");
    QTest::newRow("animated") << true;
    QTest::newRow("without animation") << false;
}

void TestScreens::push() {
    QFETCH(bool, animated);
    QpTestEnvironment env;
    // A stack not on screen: the pushed screen's appearance (which sets its bar) does not run, so the
    // stack's last transition is the push itself.
    auto* nav = new QpNavigationController(QpMakeScreen(kFirst));
    std::unique_ptr<QpNavigationController> owner(nav);
    QString prepared;
    QpViewController* pushed = QpPushScreen(nav, kSecond, {{u"orderId"_s, u"O-9"_s}}, animated,
                                            [&prepared](QpViewController* screen) { prepared = screen->objectName(); });
    QVERIFY(pushed);
    QCOMPARE(nav->topViewController(), pushed);
    QCOMPARE(nav->viewControllers().size(), 2);
    QCOMPARE(nav->lastTransitionAnimated(), animated);
    QVERIFY(QpScreenHasName(pushed, kSecond));
    QCOMPARE(pushed->property("orderId").toString(), u"O-9"_s);
    QCOMPARE(prepared, kSecond.nameString());
    QVERIFY(!QpPushScreen(nullptr, kSecond));   // no stack: nothing is made
}

void TestScreens::replaceTop() {
    QpTestEnvironment env;
    auto* nav = new QpNavigationController(QpMakeScreen(kFirst));
    std::unique_ptr<QpNavigationController> owner(nav);   // not on screen, as in push()
    QpViewController* root = nav->topViewController();
    QPointer<QpViewController> top = QpPushScreen(nav, kFirst, {}, false);
    QVERIFY(top);
    QpViewController* replacing = QpReplaceTopScreen(nav, kSecond, {{u"productId"_s, 7}});
    QVERIFY(replacing);
    QCOMPARE(nav->viewControllers(), (QList<QpViewController*>{root, replacing}));
    QCOMPARE(nav->lastTransitionAnimated(), true);
    QCOMPARE(replacing->property("productId").toInt(), 7);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!top || !nav->viewControllers().contains(top.data()));
}

void TestScreens::unknownNameIsRefused() {
    QpTestEnvironment env;
    auto* nav = new QpNavigationController(QpMakeScreen(kFirst));
    env.window()->setRootViewController(nav);
    ErrorLog log;
    QVERIFY(!QpPushScreen(nav, kUnknown));
    QVERIFY(!QpReplaceTopScreen(nav, kUnknown));
    QVERIFY(!QpMakeScreen(kUnknown));
    QCOMPARE(nav->viewControllers().size(), 1);
    QCOMPARE(log.lines.size(), 3);
    QVERIFY(log.lines.first().contains(kUnknown.nameString()));
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
