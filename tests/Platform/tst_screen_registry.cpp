// The screen registry over the whole application: every screen library is linked whole into this
// test, so every static registration of the application has run before the first test function.
#include "QpScreenRegistry.h"
#include "QpViewController.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
QpViewController* screenNamed(const QString& name) {
    auto* screen = new QpViewController;
    screen->setObjectName(name);
    return screen;
}
}

class TestScreenRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void noPairOfTheApplicationIsRegisteredTwice();
    void registration_data();
    void registration();

private:
    QList<QpScreenRegistry::Pair> m_applicationDuplicates;
};

void TestScreenRegistry::initTestCase() {
    // Taken before any test function registers anything of its own.
    m_applicationDuplicates = QpScreenRegistry::duplicateRegistrations();
    QVERIFY(QpScreenRegistry::registerScreen(u"RegistryTest"_s, u"Screen"_s, [] { return screenNamed(u"first"_s); }));
}

void TestScreenRegistry::noPairOfTheApplicationIsRegisteredTwice() {
    // The application's screens are all here: the frame, a tab's root and the feature placeholders.
    QVERIFY(QpScreenRegistry::contains(u"FrameWork"_s, u"FrameWorkViewController"_s));
    QVERIFY(QpScreenRegistry::contains(u"MainPage"_s, u"mainPageNv"_s));
    QVERIFY(QpScreenRegistry::contains(u"Login"_s, u"QpLoginSiginViewController"_s));
    QStringList twice;
    for (const auto& pair : m_applicationDuplicates) twice << pair.first + u" / "_s + pair.second;
    QVERIFY2(twice.isEmpty(), qPrintable(u"registered twice: "_s + twice.join(u", "_s)));
}

void TestScreenRegistry::registration_data() {
    QTest::addColumn<QString>("storyboard");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("made");   // the object name of what the pair makes afterwards
    QTest::newRow("same pair again") << u"RegistryTest"_s << u"Screen"_s << false << u"first"_s;
    QTest::newRow("same identifier, other storyboard") << u"RegistryTest2"_s << u"Screen"_s << true << u"second"_s;
    QTest::newRow("storyboard differs in case") << u"registryTest"_s << u"Screen"_s << true << u"second"_s;
    QTest::newRow("identifier differs in case") << u"RegistryTest"_s << u"screen"_s << true << u"second"_s;
    QTest::newRow("no identifier") << u"RegistryTest"_s << QString() << false << QString();
}

void TestScreenRegistry::registration() {
    QFETCH(QString, storyboard);
    QFETCH(QString, identifier);
    QFETCH(bool, accepted);
    QFETCH(QString, made);
    const bool duplicate = QpScreenRegistry::contains(storyboard, identifier);
    const qsizetype duplicatesBefore = QpScreenRegistry::duplicateRegistrations().size();
    if (duplicate)
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"%1 in storyboard %2 is registered already"_s.arg(identifier, storyboard)));

    QCOMPARE(QpScreenRegistry::registerScreen(storyboard, identifier, [] { return screenNamed(u"second"_s); }), accepted);

    const QList<QpScreenRegistry::Pair> duplicates = QpScreenRegistry::duplicateRegistrations();
    QCOMPARE(duplicates.size(), duplicatesBefore + (duplicate ? 1 : 0));
    if (duplicate) QCOMPARE(duplicates.last(), QpScreenRegistry::Pair(storyboard, identifier));
    std::unique_ptr<QpViewController> screen(QpScreenRegistry::instantiate(storyboard, identifier));
    QCOMPARE(screen ? screen->objectName() : QString(), made);
}

QTEST_MAIN(TestScreenRegistry)
#include "tst_screen_registry.moc"
