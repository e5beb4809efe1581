// Screens found by registered name across feature folders, popping back to them, and inputs handed to
// opened screens as Qt properties.
#include "QpBaseViewController.h"
#include "QpLog.h"
#include "QpModelOrderGroup.h"
#include "QpModelOrderGroupCreate.h"
#include "QpModelProduct.h"
#include "QpMoney.h"
#include "QpNavigationController.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTestEnvironment.h"
#include "QpWindow.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// A real screen with declared inputs, made directly (not through the registry).
class OrderDetailScreen : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString orderId MEMBER m_orderId)
    Q_PROPERTY(int source MEMBER m_source)
    Q_PROPERTY(QpMoney amount MEMBER m_amount)

public:
    // Backing fields for the MEMBER properties, so property() and setProperty() read and write
    // them directly. The defaults (empty id, 0, default QpMoney) are what the inputs test expects
    // to remain after a refused map.
    QString m_orderId;
    int m_source = 0;
    QpMoney m_amount;
};

// A screen whose input is declared for a base model class (either order-group type is taken).
class OrderPaymentScreen : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QpModelRef<QpModelOrderGroupBase> orderGroup MEMBER m_orderGroup)

public:
    // The inputs test compares this reference's shared() model afterwards to check it holds the
    // very object it was given.
    QpModelRef<QpModelOrderGroupBase> m_orderGroup;
};

// Placeholders of this test's own, in a storyboard of its own, so that no screen of the application
// landing later changes what these tests see.
const QString kStoryboard = u"LookupTest"_s;
// These are registered only as placeholders. Screens made from them answer to these names, not to
// their C++ class.
const QString kFirst = u"QpLookupFirstViewController"_s;
const QString kSecond = u"QpLookupSecondViewController"_s;
const QString kThird = u"QpLookupThirdViewController"_s;
// This runs during static initialization, before QTEST_MAIN starts any test. The value is never
// read. Because && short-circuits, a failed registration skips the ones after it.
[[maybe_unused]] const bool kRegistered = QpPlaceholderViewController::registerScreen(kStoryboard, kFirst) &&
                                          QpPlaceholderViewController::registerScreen(kStoryboard, kSecond) &&
                                          QpPlaceholderViewController::registerScreen(kStoryboard, kThird);

// Returns null when nothing is registered under the pair, after logging which pair it was. A
// missing registration therefore shows up in the log before the null causes later checks to fail.
QpViewController* made(const QString& storyboard, const QString& identifier) {
    QpViewController* screen = QpScreenRegistry::instantiate(storyboard, identifier);
    if (!screen) qWarning("nothing registered as %s / %s", qPrintable(storyboard), qPrintable(identifier));
    return screen;
}
}

class TestScreenLookup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findAndPopByName_data();
    void findAndPopByName();
    void tabRootPlaceholderAnswersToItsScreen();
    void inputs_data();
    void inputs();
    void modelInputOfADerivedClass_data();
    void modelInputOfADerivedClass();
};

// index points into the five-screen stack. QList::value(-1) returns null, so the -1 rows expect
// QpFindScreen to find nothing.
void TestScreenLookup::findAndPopByName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");   // of the screen found in the stack; -1 for none
    // kFirst sits at both 0 and 4. Expecting 0 means the lookup answers with the lowest matching
    // screen, and popping to it leaves one screen.
    QTest::newRow("placeholder: the lower of two") << kFirst << 0;
    QTest::newRow("second placeholder") << kSecond << 1;
    QTest::newRow("third placeholder") << kThird << 2;
    // This screen was not made through the registry, so its class name is what matches.
    QTest::newRow("class name of a screen made directly") << u"OrderDetailScreen"_s << 3;
    QTest::newRow("a placeholder's own class is no screen name") << u"QpPlaceholderViewController"_s << -1;
    QTest::newRow("names are case-sensitive") << u"qpLookupSecondViewController"_s << -1;
    QTest::newRow("unknown name") << u"QpNowhereViewController"_s << -1;
    QTest::newRow("empty name") << QString() << -1;
}

// Trace for kSecond: the lookup gives stack[1], the pop returns true, two screens remain, and
// stack[1] is on top. For a -1 row the pop returns false and all five screens stay.
void TestScreenLookup::findAndPopByName() {
    QFETCH(QString, name);
    QFETCH(int, index);
    QpTestEnvironment env;
    // Three placeholders, one screen made directly, the first placeholder again.
    auto* nav = new QpNavigationController(made(kStoryboard, kFirst));
    env.window()->setRootViewController(nav);
    nav->pushViewController(made(kStoryboard, kSecond), false);
    nav->pushViewController(made(kStoryboard, kThird), false);
    nav->pushViewController(new OrderDetailScreen, false);
    nav->pushViewController(made(kStoryboard, kFirst), false);
    // A snapshot of the stack taken before popping, so the pointers can still be compared after
    // the pop shrinks the stack.
    const QList<QpViewController*> stack = nav->viewControllers();
    QCOMPARE(stack.size(), 5);

    QCOMPARE(QpFindScreen(nav, name), stack.value(index));
    // The pop starts from the top screen, cast to QpBaseViewController, which declares
    // popToUIViewControllerClass.
    auto* top = qobject_cast<QpBaseViewController*>(nav->topViewController());
    QVERIFY(top);
    QCOMPARE(top->popToUIViewControllerClass(name), index >= 0);
    QCOMPARE(nav->viewControllers().size(), index >= 0 ? index + 1 : 5);
    if (index >= 0) QCOMPARE(nav->topViewController(), stack.at(index));
}

void TestScreenLookup::tabRootPlaceholderAnswersToItsScreen() {
    QpTestEnvironment env;
    // Made from the registry; the cast gives null if that name does not make a navigation
    // controller.
    auto* cart = qobject_cast<QpNavigationController*>(made(u"Cart"_s, u"cartNav"_s));
    QVERIFY(cart);
    env.window()->setRootViewController(cart);
    QpViewController* root = cart->viewControllers().value(0);
    QCOMPARE(QpFindScreen(cart, u"CartViewController"_s), root);
    // A null navigation controller makes both the lookup and the pop return nothing or false.
    QVERIFY(!QpFindScreen(nullptr, u"CartViewController"_s));
    QVERIFY(!QpPopToScreen(nullptr, u"CartViewController"_s));
    OrderDetailScreen loose;   // no stack
    QVERIFY(!loose.popToUIViewControllerClass(u"OrderDetailScreen"_s));
}

// accepted is both the expected return value and the expected number of error log lines (0 or 1).
void TestScreenLookup::inputs_data() {
    QTest::addColumn<bool>("placeholder");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<bool>("accepted");
    const QVariantMap declared{{u"orderId"_s, u"O-17"_s}, {u"source"_s, 2}};
    QTest::newRow("real screen, declared inputs") << false << declared << true;
    QTest::newRow("real screen, a number given as text") << false << QVariantMap{{u"source"_s, u"3"_s}} << true;
    // One misspelled key refuses the whole map, so even the valid orderId is left unset.
    QTest::newRow("real screen, an undeclared input") << false << QVariantMap{{u"orderId"_s, u"O-17"_s}, {u"ordreId"_s, u"x"_s}} << false;
    QTest::newRow("real screen, a value of the wrong kind") << false << QVariantMap{{u"source"_s, QVariantList{1}}} << false;
    QTest::newRow("real screen, an amount") << false
                                            << QVariantMap{{u"amount"_s, QVariant::fromValue(QpMoney::fromCents(1250))}} << true;
    // A plain 12.5 is refused for the QpMoney property; only a QpMoney value is taken.
    QTest::newRow("real screen, an amount in yuan") << false << QVariantMap{{u"amount"_s, 12.5}} << false;
    QTest::newRow("placeholder records anything") << true << QVariantMap{{u"orderId"_s, u"O-17"_s}, {u"anything"_s, 5}} << true;
}

void TestScreenLookup::inputs() {
    QFETCH(bool, placeholder);
    QFETCH(QVariantMap, inputs);
    QFETCH(bool, accepted);
    std::unique_ptr<QpViewController> screen(placeholder ? made(kStoryboard, kThird)
                                                         : new OrderDetailScreen);
    QStringList errors;
    // Records only Error-level lines into the local list. It is reset with an empty function
    // before errors is counted, so later logging does not reach this list.
    QpLog::setRecorder([&](int flag, const QString& line) {
        if (flag == QpLog::Error) errors << line;
    });
    QCOMPARE(QpSetScreenInputs(screen.get(), inputs), accepted);
    QpLog::setRecorder({});
    QCOMPARE(errors.size(), accepted ? 0 : 1);
    // When accepted, each value reads back with the same text; for example, source given as "3" is
    // stored as int 3 and reads back "3". When refused, the undeclared key must not exist even as
    // a dynamic property.
    for (auto it = inputs.begin(); it != inputs.end(); ++it) {
        const QVariant stored = screen->property(it.key().toUtf8().constData());
        if (accepted) QCOMPARE(stored.toString(), it.value().toString());
        else if (it.key() == u"ordreId") QVERIFY(!stored.isValid());   // nothing was set
    }
    if (!accepted) QCOMPARE(screen->property("orderId").toString(), QString());
    if (!placeholder)
        QCOMPARE(screen->property("amount").value<QpMoney>(), accepted ? inputs.value(u"amount"_s).value<QpMoney>() : QpMoney());
}

// Each reference is edited before use, which sets these apart from the absent reference in the
// fourth row.
void TestScreenLookup::modelInputOfADerivedClass_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QpModelRef<QpModelOrderGroup> group;
    group.edit();
    QpModelRef<QpModelOrderGroupCreate> created;
    created.edit();
    QpModelRef<QpModelOrderGroupBase> base;
    base.edit();
    QpModelRef<QpModelProduct> product;
    product.edit();
    QTest::newRow("the declared class") << QVariant::fromValue(base) << true;
    QTest::newRow("a derived class") << QVariant::fromValue(group) << true;
    QTest::newRow("the other derived class") << QVariant::fromValue(created) << true;
    // An absent reference of a derived class is still accepted. The screen then holds an empty
    // model, equal to the empty one it was given.
    QTest::newRow("an absent reference of a derived class") << QVariant::fromValue(QpModelRef<QpModelOrderGroup>()) << true;
    QTest::newRow("an unrelated model class") << QVariant::fromValue(product) << false;
}

void TestScreenLookup::modelInputOfADerivedClass() {
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    OrderPaymentScreen screen;
    QStringList errors;
    QpLog::setRecorder([&](int flag, const QString& line) {
        if (flag == QpLog::Error) errors << line;
    });
    QCOMPARE(QpSetScreenInputs(&screen, {{u"orderGroup"_s, value}}), accepted);
    QpLog::setRecorder({});
    QCOMPARE(errors.size(), accepted ? 0 : 1);
    // This cast relies on every row's value being a QpModelRef, which all of them are.
    const auto* given = static_cast<const QpModelRefBase*>(value.constData());
    // The screen holds the very model it was given (shared, not copied), or nothing when refused.
    QCOMPARE(screen.m_orderGroup.shared(), accepted ? given->shared() : std::shared_ptr<QpModelObject>());
}

QTEST_MAIN(TestScreenLookup)
#include "tst_screen_lookup.moc"
