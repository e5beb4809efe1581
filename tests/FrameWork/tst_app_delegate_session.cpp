#include "AppDelegate.h"
#include "QpTestEnvironment.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include <QtTest>

using namespace Qt::StringLiterals;

// The session held by the application delegate: the flags derived from the stored session
// values, the language tables and the shared instance.
class TestAppDelegateSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void derivedFlags_data();
    void derivedFlags();
    void fieldsStartEmpty();
    void employeeFlag_data();
    void employeeFlag();
    void sessionRecordsAreHeld();
    void initLanguage_data();
    void initLanguage();
    void missingTableGivesKeys();
    void stringTableFromData_data();
    void stringTableFromData();
    void sharedDelegateIsTheNewest();
    void deviceTokenReachesUtility();
};

void TestAppDelegateSession::derivedFlags_data() {
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("loginToken");
    QTest::addColumn<QString>("guestToken");
    QTest::addColumn<bool>("loginUser");
    QTest::addColumn<bool>("loginGuest");
    QTest::addColumn<bool>("login");
    QTest::addColumn<bool>("guest");
    const QString none;
    QTest::newRow("nothing stored") << none << none << none << none << false << false << false << true;
    QTest::newRow("user name without password") << u"13800138000"_s << none << none << none << false << false << false << true;
    QTest::newRow("user name, empty password") << u"13800138000"_s << u""_s << none << none << false << false << false << true;
    QTest::newRow("password without user name") << none << u"pw"_s << none << none << false << false << false << true;
    QTest::newRow("guest token only") << none << none << none << u"G-1"_s << false << true << true << true;
    QTest::newRow("empty tokens") << none << none << u""_s << u""_s << false << false << false << true;
    QTest::newRow("registered user") << u"13800138000"_s << u"pw"_s << u"U-1"_s << none << true << false << true << false;
    QTest::newRow("registered, no token") << u"13800138000"_s << u"pw"_s << none << none << false << false << false << false;
    QTest::newRow("both tokens") << u"13800138000"_s << u"pw"_s << u"U-1"_s << u"G-1"_s << true << true << true << false;
}

void TestAppDelegateSession::derivedFlags() {
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, loginToken);
    QFETCH(QString, guestToken);
    QFETCH(bool, loginUser);
    QFETCH(bool, loginGuest);
    QFETCH(bool, login);
    QFETCH(bool, guest);
    QpTestEnvironment env;
    AppDelegate delegate;
    QpUtility::setUserName(userName);
    QpUtility::setPassword(password);
    QpUtility::setLoginToken(loginToken);
    QpUtility::setLoginTokenGuest(guestToken);
    QCOMPARE(delegate.mineIsLoginUser(), loginUser);
    QCOMPARE(delegate.mineIsLoginGuest(), loginGuest);
    QCOMPARE(delegate.mineIsLogin(), login);
    QCOMPARE(delegate.mineIsGuest(), guest);
}

void TestAppDelegateSession::fieldsStartEmpty() {
    QpTestEnvironment env;
    AppDelegate delegate;
    QVERIFY(!delegate.window());
    QVERIFY(delegate.deviceToken().isNull());
    QCOMPARE(delegate.languageType(), 0);
    QVERIFY(!delegate.chineselanguage());
    QVERIFY(!delegate.englishlanguage());
    QVERIFY(!delegate.mineIsLoginingUser());
    QVERIFY(!delegate.mineIsLoginingGuest());
    QVERIFY(!delegate.launchController());
    QVERIFY(!delegate.shareView());
    QVERIFY(!delegate.mineUser());
    QVERIFY(!delegate.mineEmployee());
    QVERIFY(!delegate.mineSumaryReport());
    QVERIFY(delegate.merchantCategoryList().isAbsent());
    QVERIFY(delegate.productCategoryList().isAbsent());
    QVERIFY(!delegate.shareInfo());
    QVERIFY(!delegate.mineIsEmployee());
    QVERIFY(!delegate.mineUser()->activeFlag);   // reading through the absent user is safe
}

void TestAppDelegateSession::employeeFlag_data() {
    QTest::addColumn<bool>("hasUser");
    QTest::addColumn<bool>("activeFlag");
    QTest::addColumn<bool>("hasEmployee");
    QTest::addColumn<bool>("employee");
    QTest::newRow("active user with employee") << true << true << true << true;
    QTest::newRow("inactive user with employee") << true << false << true << false;
    QTest::newRow("active user, no employee") << true << true << false << false;
    QTest::newRow("employee without user") << false << false << true << false;
    QTest::newRow("nothing") << false << false << false << false;
}

void TestAppDelegateSession::employeeFlag() {
    QFETCH(bool, hasUser);
    QFETCH(bool, activeFlag);
    QFETCH(bool, hasEmployee);
    QFETCH(bool, employee);
    QpTestEnvironment env;
    AppDelegate delegate;
    if (hasUser) {
        QpModelUser user;
        user.userId = 7;
        user.activeFlag = activeFlag;
        delegate.setMineUser(user);
    }
    if (hasEmployee) {
        QpModelEmployee record;
        record.companyName = u"甲公司"_s;
        delegate.setMineEmployee(record);
    }
    QCOMPARE(delegate.mineIsEmployee(), employee);
    delegate.setMineUser({});   // signed out
    QVERIFY(!delegate.mineIsEmployee());
}

void TestAppDelegateSession::sessionRecordsAreHeld() {
    QpTestEnvironment env;
    AppDelegate delegate;
    QpModelRef<QpModelUser> user;
    user.edit().nickName = u"小王"_s;
    delegate.setMineUser(user);
    user.edit().nickName = u"changed"_s;   // the held record is not changed behind the delegate's back
    QCOMPARE(delegate.mineUser()->nickName.toString(), u"小王"_s);

    QpModelMerchantTypeItem all;
    all.name = u"全部分类"_s;
    all.merchantTypeId = 0;
    QpModelMerchantTypeItem food;
    food.name = u"美食"_s;
    food.merchantTypeId = 12;
    delegate.setMerchantCategoryList({food});
    delegate.merchantCategoryList().insert(0, all);
    QCOMPARE(delegate.merchantCategoryList().size(), 2);
    QCOMPARE(delegate.merchantCategoryList().at(0).name.toString(), u"全部分类"_s);
    QCOMPARE(delegate.merchantCategoryList().at(1).merchantTypeId.toLongLong(), 12);
    QCOMPARE(delegate.merchantCategoryList().at(5).name.toString(), QString());   // past the end: safe

    QpModelProductCategoryItem top;
    top.productCategoryId = -1;
    delegate.productCategoryList().prepend(top);
    QCOMPARE(delegate.productCategoryList().first().productCategoryId.toLongLong(), -1);

    delegate.setShareInfo(QpModelRef<QpModelMerchantTypeItem>(food));
    QCOMPARE(delegate.shareInfo().as<QpModelMerchantTypeItem>()->name.toString(), u"美食"_s);
    QVERIFY(!delegate.shareInfo().as<QpModelUser>());
}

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
    QpUserDefaults::standard().setObject(stored, AppDelegate::kLanguageTypeKey);
    AppDelegate delegate;
    delegate.initLanguage();
    QCOMPARE(delegate.languageType(), languageType);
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

void TestAppDelegateSession::missingTableGivesKeys() {
    QpTestEnvironment env;
    QVERIFY(!AppDelegate::loadStringTable(u"klingon"_s));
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
    if (loaded && entries == 2) {
        QCOMPARE(table->value(u"a"_s), u"甲"_s);
        QVERIFY(table->contains(u"b"_s));
    }
}

void TestAppDelegateSession::sharedDelegateIsTheNewest() {
    QpTestEnvironment env;
    AppDelegate* fallback = AppDelegate::sharedDelegate();   // never null
    QVERIFY(fallback);
    {
        AppDelegate first;
        QCOMPARE(AppDelegate::sharedDelegate(), &first);
        QCOMPARE(QpUtility::sessionProvider(), static_cast<QpSessionProvider*>(&first));
        first.setMineIsLoginingGuest(true);
        QVERIFY(AppDelegate::sharedDelegate()->mineIsLoginingGuest());
    }
    QCOMPARE(AppDelegate::sharedDelegate(), fallback);
    QCOMPARE(QpUtility::sessionProvider(), static_cast<QpSessionProvider*>(fallback));
}

void TestAppDelegateSession::deviceTokenReachesUtility() {
    QpTestEnvironment env;
    AppDelegate delegate;
    QCOMPARE(QpUtility::getDeviceToken(), u""_s);
    delegate.setDeviceToken(QpUtility::stringWithHexBytes(QByteArray("\x0a\xff", 2)));
    QCOMPARE(QpUtility::getDeviceToken(), u"0AFF"_s);
}

QTEST_MAIN(TestAppDelegateSession)
#include "tst_app_delegate_session.moc"
