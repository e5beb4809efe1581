/*
 * Tests QpUtility's session storage, device data, digests, hex text, string lookup, date parsing,
 * screen lookup and dialing, mostly as QtTest data-driven pairs where each X_data() table feeds
 * X() through QFETCH. Tests that touch storage first build a QpTestEnvironment. Stored values are
 * read back after QpUserDefaults::reload() to show they reached the store and were not only
 * cached. The screen tests rely on the registrations made at namespace scope below, before any
 * test runs. cleanup() clears the session provider and device model that single tests set, so the
 * next test starts without them.
 */
#include "QpBundle.h"
#include "QpDeviceInfo.h"
#include "QpKeychainItem.h"
#include "QpScreenRegistry.h"
#include "QpSessionProvider.h"
#include "QpTestEnvironment.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include "QpViewController.h"
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Empty subclass that is registered as a screen. Q_OBJECT gives it its own staticMetaObject, so
// qobject_cast can tell it apart from OtherScreen.
class CityScreen : public QpViewController {
    Q_OBJECT
};
// Not registered by QP_REGISTER_SCREEN; it appears only as the type asked for in lookups that must
// come back null.
class OtherScreen : public QpViewController {
    Q_OBJECT
};
// Registers CityScreen under the story id "Home", which every successful lookup in
// screensFromStoryboards uses.
QP_REGISTER_SCREEN(CityScreen, "Home");
// Registered under another class's name: a typed lookup must not hand it out as that class.
const bool registeredWrong = QpScreenRegistry::registerScreen(u"Home"_s, u"OtherScreenAlias"_s,
                                                              []() -> QpViewController* { return new CityScreen; });

// Each override returns its field as it stands, so a test changes what QpUtility sees by assigning
// a field, even after setSessionProvider().
class FakeSession : public QpSessionProvider {
public:
    // textLookup shows that any non-zero value selects the Chinese table and only 0 selects the
    // English one.
    qint64 language = 1;
    // std::nullopt stands for a table that is not loaded; a lookup then answers the key itself.
    std::optional<QpStringTable> chinese, english;
    // Default-constructed and so null; deviceData checks that getDeviceToken() still answers an
    // empty, non-null string.
    QString token;
    qint64 languageType() const override { return language; }
    const std::optional<QpStringTable>& chineselanguage() const override { return chinese; }
    const std::optional<QpStringTable>& englishlanguage() const override { return english; }
    QString deviceToken() const override { return token; }
};

// Whatever a setter stored must stay in the store once the process reads it again.
QVariantMap reloadedDefaults() {
    // Reloading before reading makes the map reflect what the store holds rather than values kept
    // in memory.
    QpUserDefaults::standard().reload();
    return QpUserDefaults::standard().dictionaryRepresentation();
}
}

// QtTest runs the private slots in declaration order; cleanup() runs after every test function and
// after each of its data rows.
class TestUtilitySession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void sessionValuesRoundTrip_data();
    void sessionValuesRoundTrip();
    void secretsStayOutOfUserDefaults();
    void cityDefaults_data();
    void cityDefaults();
    void userNameSecure_data();
    void userNameSecure();
    void deviceIdMadeOnceAndKept();
    void deviceIdRemadeWhenBlank_data();
    void deviceIdRemadeWhenBlank();
    void deviceData();
    void digests_data();
    void digests();
    void fileDigest();
    void hexBytes_data();
    void hexBytes();
    void textLookup_data();
    void textLookup();
    void dateFromText_data();
    void dateFromText();
    void screensFromStoryboards();
    void dialReducesNumber_data();
    void dialReducesNumber();
};

// The FakeSession a test installs lives on that test's stack, so the provider must be cleared
// before the next test. The model is reset so that deviceData's first check sees the default type.
void TestUtilitySession::cleanup() {
    QpUtility::setSessionProvider(nullptr);
    QpDeviceInfo::setModel(QString());
}

// Each row names one stored session value; the test maps the name to its getter and setter.
void TestUtilitySession::sessionValuesRoundTrip_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("user id") << u"userId"_s;
    QTest::newRow("login token") << u"loginToken"_s;
    QTest::newRow("guest token") << u"loginTokenGuest"_s;
    QTest::newRow("guest user name") << u"guestUserName"_s;
    QTest::newRow("user name") << u"userName"_s;
    QTest::newRow("password") << u"password"_s;
}

// Checks each value through its whole life. It reads as not stored at first, survives a reload
// once set, can be set to an empty string, and after a null string is set and the store reloaded
// it reads as not stored again.
void TestUtilitySession::sessionValuesRoundTrip() {
    QFETCH(QString, name);
    QpTestEnvironment env;
    using Getter = QString (*)();
    using Setter = bool (*)(const QString&);
    const QHash<QString, std::pair<Getter, Setter>> values{
        {u"userId"_s, {&QpUtility::getUserId, &QpUtility::setUserId}},
        {u"loginToken"_s, {&QpUtility::getLoginToken, &QpUtility::setLoginToken}},
        {u"loginTokenGuest"_s, {&QpUtility::getLoginTokenGuest, &QpUtility::setLoginTokenGuest}},
        {u"guestUserName"_s, {&QpUtility::getGuestUserName, &QpUtility::setGuestUserName}},
        {u"userName"_s, {&QpUtility::getUserName, &QpUtility::setUserName}},
        {u"password"_s, {&QpUtility::getPassword, &QpUtility::setPassword}},
    };
    // Every row's name is a key of the table, so both pointers are set; an unknown name would give
    // a pair of null pointers.
    const auto [get, set] = values.value(name);
    // Only the guest user name reads as an empty, non-null string when nothing is stored; the
    // others read as null.
    const bool emptyDefault = name == u"guestUserName"_s;

    // QCOMPARE counts a null QString as equal to an empty one, so this separate isNull() check is
    // what tells the two apart.
    QCOMPARE(get().isNull(), !emptyDefault);   // nothing stored yet
    QCOMPARE(get(), u""_s);
    set(u"v-123"_s);
    QpUserDefaults::standard().reload();       // written through: a new process reads it back
    QCOMPARE(get(), u"v-123"_s);
    set(u""_s);
    // The empty string is kept as a value and read back without a reload.
    QCOMPARE(get(), u""_s);
    set(QString());                            // nothing removes the value
    QpUserDefaults::standard().reload();
    // After the null string is set and the store reloaded, the getter is back in its not-stored
    // state: null, or empty for the guest user name.
    QCOMPARE(get().isNull(), !emptyDefault);
}

// Checks that the user name and user id sit in the defaults under their keys, while the password
// and both tokens are neither keys there nor bytes anywhere in its file. The getters must still
// answer all three secrets.
void TestUtilitySession::secretsStayOutOfUserDefaults() {
    QpTestEnvironment env;
    QpUtility::setUserName(u"13800138000"_s);
    QpUtility::setPassword(u"s3cret-pw"_s);
    QpUtility::setLoginToken(u"TOKEN-user"_s);
    QpUtility::setLoginTokenGuest(u"TOKEN-guest"_s);
    QpUtility::setUserId(u"77"_s);

    const QVariantMap defaults = reloadedDefaults();
    QCOMPARE(defaults.value(u"username"_s).toString(), u"13800138000"_s);   // the user name stays here
    QCOMPARE(defaults.value(u"QpUtility-UserId"_s).toString(), u"77"_s);
    QVERIFY(!defaults.contains(u"password"_s));
    QVERIFY(!defaults.contains(u"QpUtility-LoginToken"_s));
    QVERIFY(!defaults.contains(u"QpUtility-LoginToken-Guest"_s));
    QFile file(QpUserDefaults::standard().filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    for (const QString& secret : {u"s3cret-pw"_s, u"TOKEN-user"_s, u"TOKEN-guest"_s}) {
        QVERIFY(!raw.contains(secret.toUtf8()));
        // The same secret as raw UTF-16 code units in host byte order, which catches a file that
        // stores strings as UTF-16.
        QVERIFY(!raw.contains(QByteArray(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2)));
    }
    // The secrets live in their own keychain item, readable by the owner only, apart from the device id.
    const QpKeychainItem deviceItem(QpBundle::identifier());
    // The first call stores a newly made id in the keychain item, so the item's file exists to be
    // opened below.
    QpUtility::getDeviceId();
    QFile deviceFile(deviceItem.filePath());
    QVERIFY(deviceFile.open(QIODevice::ReadOnly));
    QVERIFY(!deviceFile.readAll().contains("s3cret-pw"));
    // The secrets are still readable through the getters, so they are stored outside the defaults
    // file and outside the device-id item.
    QCOMPARE(QpUtility::getPassword(), u"s3cret-pw"_s);
    QCOMPARE(QpUtility::getLoginToken(), u"TOKEN-user"_s);
    QCOMPARE(QpUtility::getLoginTokenGuest(), u"TOKEN-guest"_s);
}

// An invalid QVariant turns into a null QString. Blank or empty stored values fall back to id "2"
// and its name, and only the "chosen city" row keeps what was stored.
void TestUtilitySession::cityDefaults_data() {
    QTest::addColumn<QVariant>("storedId");
    QTest::addColumn<QVariant>("storedName");
    QTest::addColumn<QString>("cityId");
    QTest::addColumn<QString>("cityName");
    QTest::newRow("nothing stored") << QVariant() << QVariant() << u"2"_s << u"上海市"_s;
    QTest::newRow("blanks stored") << QVariant(u"  "_s) << QVariant(u" \n"_s) << u"2"_s << u"上海市"_s;
    QTest::newRow("empty stored") << QVariant(u""_s) << QVariant(u""_s) << u"2"_s << u"上海市"_s;
    QTest::newRow("chosen city") << QVariant(u"10"_s) << QVariant(u"北京市"_s) << u"10"_s << u"北京市"_s;
}

void TestUtilitySession::cityDefaults() {
    QFETCH(QVariant, storedId);
    QFETCH(QVariant, storedName);
    QFETCH(QString, cityId);
    QFETCH(QString, cityName);
    QpTestEnvironment env;
    QpUtility::setCity(storedId.toString(), storedName.toString());
    QpUserDefaults::standard().reload();
    // A null id writes no key at all. Empty and blank ids are written, yet the getters still
    // answer the defaults for them.
    QCOMPARE(QpUserDefaults::standard().contains(u"QpUtility-CityId"_s), storedId.isValid());
    QCOMPARE(QpUtility::getCityId(), cityId);
    QCOMPARE(QpUtility::getCityName(), cityName);
}

// Names shorter than 8 characters stay as they are. From 8 characters on, the four characters from
// index 3 become stars: "12345678" gives "123" + "****" + "8", and "13812345678" gives "138" +
// "****" + "5678".
void TestUtilitySession::userNameSecure_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("secure");
    QTest::newRow("nothing") << QString() << QString();
    QTest::newRow("7 characters") << u"1234567"_s << u"1234567"_s;
    QTest::newRow("8 characters") << u"12345678"_s << u"123****8"_s;
    QTest::newRow("mobile number") << u"13812345678"_s << u"138****5678"_s;
}

void TestUtilitySession::userNameSecure() {
    QFETCH(QString, name);
    QFETCH(QString, secure);
    QpTestEnvironment env;
    QpUtility::setUserName(name);
    QCOMPARE(QpUtility::getUserNameSecure(), secure);
    // Masking affects only the secure getter; the stored name is unchanged.
    QCOMPARE(QpUtility::getUserName(), name);
}

// The keychain item starts empty. The first getDeviceId() makes an upper-case 8-4-4-4-12 hex id,
// stores it in the item and not in the defaults, and answers it again on the next call.
void TestUtilitySession::deviceIdMadeOnceAndKept() {
    QpTestEnvironment env;
    const QpKeychainItem item(QpBundle::identifier());
    QVERIFY(item.objectForKey(QpKeychainItem::kService).isEmpty());
    const QString first = QpUtility::getDeviceId();
    QVERIFY(QRegularExpression(u"^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"_s).match(first).hasMatch());
    QCOMPARE(item.objectForKey(QpKeychainItem::kService), first);   // stored by the first call
    QCOMPARE(QpUtility::getDeviceId(), first);
    QVERIFY(!QpUserDefaults::standard().dictionaryRepresentation().values().contains(QVariant(first)));
    // uuid() makes a fresh value on every call, unlike getDeviceId().
    QVERIFY(QpUtility::uuid() != QpUtility::uuid());
}

void TestUtilitySession::deviceIdRemadeWhenBlank_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << u""_s;
    QTest::newRow("blank") << u"  \n"_s;
}

// An empty or whitespace-only stored id is replaced by a new 36-character id (32 hex digits and 4
// hyphens), and that id is written back to the item.
void TestUtilitySession::deviceIdRemadeWhenBlank() {
    QFETCH(QString, stored);
    QpTestEnvironment env;
    QpKeychainItem item(QpBundle::identifier());
    item.setObject(stored, QpKeychainItem::kService);
    const QString made = QpUtility::getDeviceId();
    QCOMPARE(made.size(), 36);
    QCOMPARE(item.objectForKey(QpKeychainItem::kService), made);

    // A non-blank stored id is answered as is, even when it does not have the UUID form.
    item.setObject(u"KEPT-ID"_s, QpKeychainItem::kService);   // an existing identifier is never replaced
    QCOMPARE(QpUtility::getDeviceId(), u"KEPT-ID"_s);
}

// getOS() is fixed at "2". The device type is "2" only for the exact model "iPad"; "ipad" gives
// "1", so the comparison is case-sensitive.
void TestUtilitySession::deviceData() {
    QpTestEnvironment env;
    QCOMPARE(QpUtility::getOS(), u"2"_s);
    QCOMPARE(QpUtility::getDeviceType(), u"1"_s);
    QpDeviceInfo::setModel(u"iPad"_s);
    QCOMPARE(QpUtility::getDeviceType(), u"2"_s);
    for (const QString& model : {u"iPhone"_s, u"iPod touch"_s, u"ipad"_s}) {
        QpDeviceInfo::setModel(model);
        QCOMPARE(QpUtility::getDeviceType(), u"1"_s);
    }
    QVERIFY(!QpUtility::getSystemVersion().isNull());
    QVERIFY(!QpUtility::getDeviceVersion().isEmpty());
    QCOMPARE(QpUtility::getBundleVersion(), QpBundle::version());

    // Without a provider the token is empty. With a provider whose token is null it is still empty
    // and non-null, and once the token is assigned it is answered unchanged.
    QCOMPARE(QpUtility::getDeviceToken(), u""_s);   // no session holder
    FakeSession session;
    QpUtility::setSessionProvider(&session);
    QCOMPARE(QpUtility::getDeviceToken(), u""_s);   // no token delivered yet
    QVERIFY(!QpUtility::getDeviceToken().isNull());
    session.token = u"0AFF12"_s;
    QCOMPARE(QpUtility::getDeviceToken(), u"0AFF12"_s);
}

// md5() answers upper-case hex and fileMD5FromData() lower-case hex of the same digest. The UTF-8
// row computes its expected value, which shows that md5() hashes the text's UTF-8 bytes.
void TestUtilitySession::digests_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::newRow("empty") << u""_s << u"D41D8CD98F00B204E9800998ECF8427E"_s;
    QTest::newRow("ascii") << u"123456"_s << u"E10ADC3949BA59ABBE56E057F20F883E"_s;
    QTest::newRow("utf-8") << u"上海"_s << QString::fromLatin1(QCryptographicHash::hash(u"上海"_s.toUtf8(), QCryptographicHash::Md5).toHex()).toUpper();
}

void TestUtilitySession::digests() {
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QCOMPARE(QpUtility::md5(text), upper);
    QCOMPARE(QpUtility::fileMD5FromData(text.toUtf8()), upper.toLower());
}

void TestUtilitySession::fileDigest() {
    QpTestEnvironment env;
    // More than one read chunk, so the chunks are joined right.
    QByteArray data;
    // Appends two bytes per pass, 140000 bytes in all, with zero bytes and values above 127 among
    // them.
    for (int i = 0; i < 70000; ++i) data.append(char('a' + i % 26)).append(char(i % 251));
    const QString path = env.root() + u"/blob.bin"_s;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    const QString expected = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
    QCOMPARE(QpUtility::fileMD5(path), expected);
    QCOMPARE(QpUtility::fileMD5FromData(data), expected);
    // A file that cannot be read gives this fixed text, not an empty string.
    QCOMPARE(QpUtility::fileMD5(env.root() + u"/missing.bin"_s), u"ERROR GETTING FILE MD5"_s);
    // Empty data gives a null string, whereas md5("") in digests answers the digest of the empty
    // input.
    QVERIFY(QpUtility::fileMD5FromData(QByteArray()).isNull());
}

// Each byte becomes two upper-case hex digits with its leading zero kept, so 0x00 gives "00".
// Empty data gives an empty string.
void TestUtilitySession::hexBytes_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("hex");
    QTest::newRow("0A FF") << QByteArray("\x0a\xff", 2) << u"0AFF"_s;
    QTest::newRow("nothing") << QByteArray() << u""_s;
    QTest::newRow("zero bytes kept") << QByteArray("\x00\x01\xab", 3) << u"0001AB"_s;
}

void TestUtilitySession::hexBytes() {
    QFETCH(QByteArray, data);
    QFETCH(QString, hex);
    QCOMPARE(QpUtility::stringWithHexBytes(data), hex);
}

void TestUtilitySession::textLookup_data() {
    QTest::addColumn<qint64>("language");
    QTest::addColumn<bool>("chineseLoaded");
    QTest::addColumn<bool>("englishLoaded");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("chinese") << qint64(1) << true << true << u"Home"_s << u"首页"_s;
    // Row "english table missing" expects the key, not the Chinese entry, so no table stands in
    // for the other.
    QTest::newRow("any non-zero is chinese") << qint64(7) << true << true << u"Home"_s << u"首页"_s;
    QTest::newRow("english") << qint64(0) << true << true << u"Home"_s << u"Home page"_s;
    QTest::newRow("missing entry") << qint64(1) << true << true << u"Nope"_s << u"Nope"_s;
    QTest::newRow("chinese table missing") << qint64(1) << false << true << u"Home"_s << u"Home"_s;
    QTest::newRow("english table missing") << qint64(0) << true << false << u"Home"_s << u"Home"_s;
}

void TestUtilitySession::textLookup() {
    QFETCH(qint64, language);
    QFETCH(bool, chineseLoaded);
    QFETCH(bool, englishLoaded);
    QFETCH(QString, key);
    QFETCH(QString, text);
    // Before any provider is set, the key itself is answered.
    QCOMPARE(QpUtility::NSlocalizedStingKey(u"Home"_s), u"Home"_s);   // no session holder yet
    FakeSession session;
    session.language = language;
    if (chineseLoaded) session.chinese = QpStringTable{{u"Home"_s, u"首页"_s}};
    if (englishLoaded) session.english = QpStringTable{{u"Home"_s, u"Home page"_s}};
    QpUtility::setSessionProvider(&session);
    QCOMPARE(QpUtility::NSlocalizedStingKey(key), text);
}

// Only a bare date of a day that exists parses. A time after it, an impossible day or empty text
// gives an invalid result.
void TestUtilitySession::dateFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("date") << u"2016-03-05"_s << QDate(2016, 3, 5);
    QTest::newRow("leap day") << u"2016-02-29"_s << QDate(2016, 2, 29);
    QTest::newRow("no such day") << u"2015-02-29"_s << QDate();
    QTest::newRow("with time") << u"2016-03-05 10:00:00"_s << QDate();
    QTest::newRow("empty") << u""_s << QDate();
}

void TestUtilitySession::dateFromText() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    const QDateTime result = QpUtility::convertDateFromString(text);
    QCOMPARE(result.isValid(), date.isValid());
    // A valid result is midnight of that day in local time.
    if (date.isValid()) {
        QCOMPARE(result.date(), date);
        QCOMPARE(result.time(), QTime(0, 0));
        QCOMPARE(result.timeSpec(), Qt::LocalTime);
    }
}

// Three lookups (by meta-object, by template type and by class name) each hand back a new
// CityScreen that the test owns through unique_ptr. storyboardIdentifier() and
// getSegueNameWithController() report the class name, not the story id "Home".
void TestUtilitySession::screensFromStoryboards() {
    std::unique_ptr<QpViewController> byClass(QpUtility::getControllerWithStoryId(u"Home"_s, CityScreen::staticMetaObject));
    QVERIFY(qobject_cast<CityScreen*>(byClass.get()));
    QCOMPARE(byClass->storyboardIdentifier(), u"CityScreen"_s);
    std::unique_ptr<CityScreen> typed(QpUtility::getControllerWithStoryId<CityScreen>(u"Home"_s));
    QVERIFY(typed);
    std::unique_ptr<QpViewController> byId(QpUtility::getControllerWithStoryId(u"Home"_s, u"CityScreen"_s));
    QVERIFY(qobject_cast<CityScreen*>(byId.get()));
    QCOMPARE(QpUtility::getSegueNameWithController(CityScreen::staticMetaObject), u"CityScreen"_s);

    // The story id is compared case-sensitively.
    QVERIFY(!QpUtility::getControllerWithStoryId(u"home"_s, CityScreen::staticMetaObject));   // case-sensitive
    QVERIFY(!QpUtility::getControllerWithStoryId<OtherScreen>(u"Home"_s));                  // not registered
    // Even with a second "Home" registration whose factory makes a CityScreen under a name other
    // than CityScreen, the typed lookup for OtherScreen stays null.
    QVERIFY(registeredWrong);
    QVERIFY(!QpUtility::getControllerWithStoryId<OtherScreen>(u"Home"_s));
}

void TestUtilitySession::dialReducesNumber_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("url");   // empty: nothing opened
    QTest::newRow("mobile") << u"13800138000"_s << u"telprompt:13800138000"_s;
    QTest::newRow("short service number") << u"10086"_s << u"telprompt:10086"_s;
    QTest::newRow("hotline with dashes") << u"400-820-8820"_s << u"telprompt:400-820-8820"_s;
    QTest::newRow("blanks and brackets") << u" (021) 6888 1234\n"_s << u"telprompt:02168881234"_s;
    QTest::newRow("plus star hash") << u"+86 21*1#"_s << u"telprompt:+8621*1%23"_s;
    QTest::newRow("link injection") << u"123/../?x=1&y@evil.example"_s << u"telprompt:1231"_s;
    QTest::newRow("letters only") << u"call me"_s << QString();
    QTest::newRow("empty") << u""_s << QString();
}

// env.openedURLs() lists what dial() asked to open; a kept number must open exactly one telprompt
// URL.
void TestUtilitySession::dialReducesNumber() {
    QFETCH(QString, number);
    QFETCH(QString, url);
    QpTestEnvironment env;
    QpUtility::dial(number);
    const QList<QUrl> opened = env.openedURLs();
    if (url.isEmpty()) {
        QVERIFY(opened.isEmpty());
        return;
    }
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().scheme(), u"telprompt"_s);
    QCOMPARE(opened.first().toString(QUrl::FullyEncoded), url);
}

QTEST_MAIN(TestUtilitySession)
#include "tst_utility_session.moc"
