/*
 * Tests of the application delegate's own state: its fields when built, the slot for the detail
 * being shared, the two language tables and how the stored language picks between them, reading a
 * string table from property-list bytes, and the shared-delegate registration. Each test builds a
 * QpTestEnvironment before any AppDelegate, so the delegate reads and writes that environment's
 * user defaults. Translation is checked through QpUtility::NSlocalizedStingKey. The newest live
 * delegate is the session provider, its language type chooses the table, and a key the table lacks
 * comes back unchanged.
 */
#include "AppDelegate.h"
#include "QpModelMerchantTypeItem.h"
#include "QpModelUser.h"
#include "QpSession.h"
#include "QpSessionUi.h"
#include "QpTestEnvironment.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include <QtTest>

using namespace Qt::StringLiterals;

// The application delegate's own fields: the language tables, the detail being shared, the session
// it owns and the shared instance.
class TestAppDelegateSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldsStartEmpty();
    void shareInfoIsHeld();
    void initLanguage_data();
    void initLanguage();
    void missingTableGivesKeys();
    void stringTableFromData_data();
    void stringTableFromData();
    void sharedDelegateIsTheNewest();
    void deviceTokenReachesUtility();
};

// A new delegate has everything null or zero except its session, which exists from construction
// with the delegate as its screens and nobody signed in.
void TestAppDelegateSession::fieldsStartEmpty() {
    QpTestEnvironment env;
    AppDelegate delegate;
    QVERIFY(!delegate.window());
    QVERIFY(delegate.deviceToken().isNull());
    QCOMPARE(delegate.languageType(), 0);
    QVERIFY(!delegate.chineselanguage());
    QVERIFY(!delegate.englishlanguage());
    QVERIFY(!delegate.launchController());
    QVERIFY(!delegate.shareView());
    QVERIFY(!delegate.shareInfo());
    // The delegate's own session, with the delegate as its screens.
    QVERIFY(delegate.session());
    QCOMPARE(delegate.session()->ui(), static_cast<QpSessionUi*>(&delegate));
    QVERIFY(!delegate.session()->mineUser());
}

void TestAppDelegateSession::shareInfoIsHeld() {
    QpTestEnvironment env;
    AppDelegate delegate;
    QpModelMerchantTypeItem food;
    food.name = u"美食"_s;
    food.merchantTypeId = 12;
    // The reference casts back only to the model type it was made from, so asking it for a
    // QpModelUser gives null.
    delegate.setShareInfo(QpModelRef<QpModelMerchantTypeItem>(food));
    QCOMPARE(delegate.shareInfo().as<QpModelMerchantTypeItem>()->name.toString(), u"美食"_s);
    QVERIFY(!delegate.shareInfo().as<QpModelUser>());
}

// Stored "1" selects Chinese (type 1); stored "0" and nothing stored both give type 0, where
// "Home" stays English.
void TestAppDelegateSession::initLanguage_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint64>("languageType");
    QTest::addColumn<QString>("home");
    QTest::newRow("chinese") << QVariant(u"1"_s) << qint64(1) << u"首页"_s;
    QTest::newRow("english") << QVariant(u"0"_s) << qint64(0) << u"Home"_s;
    QTest::newRow("nothing stored") << QVariant() << qint64(0) << u"Home"_s;
}

void TestAppDelegateSession::initLanguage() {
    QFETCH(QVariant, stored);
    QFETCH(qint64, languageType);
    QFETCH(QString, home);
    QpTestEnvironment env;
    // Written before the delegate exists, so initLanguage finds it in the user defaults.
    QpUserDefaults::standard().setObject(stored, AppDelegate::kLanguageTypeKey);
    AppDelegate delegate;
    delegate.initLanguage();
    QCOMPARE(delegate.languageType(), languageType);
    // Both tables load whichever language is chosen; only the lookup depends on languageType.
    QVERIFY(delegate.chineselanguage());
    QVERIFY(delegate.englishlanguage());
    QCOMPARE(delegate.chineselanguage()->value(u"Mine"_s), u"我的"_s);
    QCOMPARE(delegate.englishlanguage()->value(u"Mine"_s), u"Mine"_s);
    QCOMPARE(QpUtility::NSlocalizedStingKey(u"Home"_s), home);
    QCOMPARE(QpUtility::NSlocalizedStingKey(u"没有这个词条"_s), u"没有这个词条"_s);   // missing entry
    // Both tables carry the same keys.
    QCOMPARE(QSet<QString>(delegate.chineselanguage()->keyBegin(), delegate.chineselanguage()->keyEnd()),
             QSet<QString>(delegate.englishlanguage()->keyBegin(), delegate.englishlanguage()->keyEnd()));
}

// With type 1 and no Chinese table, lookups return the key itself ("Home", "卡号"); type 0 then
// reads the English table, so "卡号" becomes "Card number".
void TestAppDelegateSession::missingTableGivesKeys() {
    QpTestEnvironment env;
    QVERIFY(!AppDelegate::loadStringTable(u"klingon"_s));
    // A name that climbs out of the tables' folder is refused as well as an unknown one.
    QVERIFY(!AppDelegate::loadStringTable(u"../chinese"_s));
    AppDelegate delegate;
    delegate.setLanguageType(1);
    delegate.setChineselanguage(AppDelegate::loadStringTable(u"klingon"_s));   // as when chinese.strings is missing
    delegate.setEnglishlanguage(AppDelegate::loadStringTable(u"english"_s));
    QCOMPARE(QpUtility::NSlocalizedStingKey(u"Home"_s), u"Home"_s);
    QCOMPARE(QpUtility::NSlocalizedStingKey(u"卡号"_s), u"卡号"_s);
    delegate.setLanguageType(0);
    QCOMPARE(QpUtility::NSlocalizedStingKey(u"卡号"_s), u"Card number"_s);
}

// Only a property-list dictionary loads: its string values become entries and other values are
// skipped, while an array, plain .strings text or empty bytes give no table.
void TestAppDelegateSession::stringTableFromData_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("entries");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
    QTest::newRow("dictionary") << head + "<dict><key>a</key><string>甲</string><key>b</key><string></string></dict></plist>"
                                << true << 2;
    QTest::newRow("non-text entries skipped")
        << head + "<dict><key>a</key><string>x</string><key>n</key><integer>3</integer></dict></plist>" << true << 1;
    QTest::newRow("empty dictionary") << head + "<dict/></plist>" << true << 0;
    QTest::newRow("array") << head + "<array><string>x</string></array></plist>" << false << 0;
    QTest::newRow("not a property list") << QByteArray("\"Home\" = \"首页\";") << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
}

void TestAppDelegateSession::stringTableFromData() {
    QFETCH(QByteArray, data);
    QFETCH(bool, loaded);
    QFETCH(int, entries);
    const std::optional<QpStringTable> table = AppDelegate::stringTableFromData(data);
    QCOMPARE(table.has_value(), loaded);
    if (loaded) QCOMPARE(table->size(), entries);
    // Only the first row has two entries; its empty string for "b" is still kept as an entry.
    if (loaded && entries == 2) {
        QCOMPARE(table->value(u"a"_s), u"甲"_s);
        QVERIFY(table->contains(u"b"_s));
    }
}

// While an AppDelegate lives it is the shared delegate, the session provider and the owner of the
// session instance; once it ends, both the shared delegate and the session provider return to the
// fallback taken before it.
void TestAppDelegateSession::sharedDelegateIsTheNewest() {
    QpTestEnvironment env;
    AppDelegate* fallback = AppDelegate::sharedDelegate();   // never null
    QVERIFY(fallback);
    {
        AppDelegate first;
        QCOMPARE(AppDelegate::sharedDelegate(), &first);
        QCOMPARE(QpUtility::sessionProvider(), static_cast<QpSessionProvider*>(&first));
        QCOMPARE(QpSession::instance(), first.session());
        // Setting the flag through the delegate's session and reading it through
        // QpSession::instance shows both reach the same session.
        first.session()->setMineIsLoginingGuest(true);
        QVERIFY(QpSession::instance()->mineIsLoginingGuest());
    }
    QCOMPARE(AppDelegate::sharedDelegate(), fallback);
    QCOMPARE(QpUtility::sessionProvider(), static_cast<QpSessionProvider*>(fallback));
}

void TestAppDelegateSession::deviceTokenReachesUtility() {
    QpTestEnvironment env;
    AppDelegate delegate;
    QCOMPARE(QpUtility::getDeviceToken(), u""_s);
    // stringWithHexBytes writes the bytes 0x0a and 0xff as uppercase "0AFF", and the token set on
    // the delegate is what QpUtility then returns.
    delegate.setDeviceToken(QpUtility::stringWithHexBytes(QByteArray("\x0a\xff", 2)));
    QCOMPARE(QpUtility::getDeviceToken(), u"0AFF"_s);
}

QTEST_MAIN(TestAppDelegateSession)
#include "tst_app_delegate_session.moc"
