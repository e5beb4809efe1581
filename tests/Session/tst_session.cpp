/*
 * Tests QpSession. It checks the four login flags the session derives from the user name,
 * password, login token and guest token stored through QpUtility. It also checks the records and
 * category lists the session holds, starting from absent, and the employee flag, which needs an
 * active user and an employee record. Finally it checks that QpSession::instance() returns the
 * newest live session and falls back to a default one when that session is gone.
 */
#include "QpSession.h"
#include "QpTestEnvironment.h"
#include "QpUtility.h"
#include <QtTest>

using namespace Qt::StringLiterals;

// The session: the flags derived from the stored session values, the records it holds and the
// shared instance.
class TestSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void derivedFlags_data();
    void derivedFlags();
    void fieldsStartEmpty();
    void employeeFlag_data();
    void employeeFlag();
    void sessionRecordsAreHeld();
    void sharedSessionIsTheNewest();
};

void TestSession::derivedFlags_data() {
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("loginToken");
    QTest::addColumn<QString>("guestToken");
    QTest::addColumn<bool>("loginUser");
    QTest::addColumn<bool>("loginGuest");
    QTest::addColumn<bool>("login");
    QTest::addColumn<bool>("guest");
    // `none` is a null QString. The rows using u""_s check that empty values count the same as
    // absent ones.
    const QString none;
    QTest::newRow("nothing stored") << none << none << none << none << false << false << false << true;
    QTest::newRow("user name without password") << u"13800138000"_s << none << none << none << false << false << false << true;
    QTest::newRow("user name, empty password") << u"13800138000"_s << u""_s << none << none << false << false << false << true;
    QTest::newRow("password without user name") << none << u"pw"_s << none << none << false << false << false << true;
    // A guest token alone is enough for login. Across the rows, guest is false exactly where a
    // user name and a non-empty password are both stored.
    QTest::newRow("guest token only") << none << none << none << u"G-1"_s << false << true << true << true;
    QTest::newRow("empty tokens") << none << none << u""_s << u""_s << false << false << false << true;
    QTest::newRow("registered user") << u"13800138000"_s << u"pw"_s << u"U-1"_s << none << true << false << true << false;
    // A user name and password without a login token leave the session neither logged in nor a
    // guest.
    QTest::newRow("registered, no token") << u"13800138000"_s << u"pw"_s << none << none << false << false << false << false;
    QTest::newRow("both tokens") << u"13800138000"_s << u"pw"_s << u"U-1"_s << u"G-1"_s << true << true << true << false;
}

void TestSession::derivedFlags() {
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(QString, loginToken);
    QFETCH(QString, guestToken);
    QFETCH(bool, loginUser);
    QFETCH(bool, loginGuest);
    QFETCH(bool, login);
    QFETCH(bool, guest);
    QpTestEnvironment env;
    QpSession session;
    // The values are stored after the session is built, so the flags must read the stored values
    // at each call rather than capture them at construction.
    QpUtility::setUserName(userName);
    QpUtility::setPassword(password);
    QpUtility::setLoginToken(loginToken);
    QpUtility::setLoginTokenGuest(guestToken);
    QCOMPARE(session.mineIsLoginUser(), loginUser);
    QCOMPARE(session.mineIsLoginGuest(), loginGuest);
    QCOMPARE(session.mineIsLogin(), login);
    QCOMPARE(session.mineIsGuest(), guest);
}

void TestSession::fieldsStartEmpty() {
    QpTestEnvironment env;
    QpSession session;
    QVERIFY(!session.ui());
    QVERIFY(!session.mineIsLoginingUser());
    QVERIFY(!session.mineIsLoginingGuest());
    QVERIFY(!session.mineUser());
    QVERIFY(!session.mineEmployee());
    QVERIFY(!session.mineSumaryReport());
    // Both category lists report isAbsent() before anything is set.
    QVERIFY(session.merchantCategoryList().isAbsent());
    QVERIFY(session.productCategoryList().isAbsent());
    QVERIFY(!session.mineIsEmployee());
    QVERIFY(!session.mineUser()->activeFlag);   // reading through the absent user is safe
}

void TestSession::employeeFlag_data() {
    QTest::addColumn<bool>("hasUser");
    QTest::addColumn<bool>("activeFlag");
    QTest::addColumn<bool>("hasEmployee");
    QTest::addColumn<bool>("employee");
    // Only an active user together with an employee record counts as an employee.
    QTest::newRow("active user with employee") << true << true << true << true;
    QTest::newRow("inactive user with employee") << true << false << true << false;
    QTest::newRow("active user, no employee") << true << true << false << false;
    QTest::newRow("employee without user") << false << false << true << false;
    QTest::newRow("nothing") << false << false << false << false;
}

void TestSession::employeeFlag() {
    QFETCH(bool, hasUser);
    QFETCH(bool, activeFlag);
    QFETCH(bool, hasEmployee);
    QFETCH(bool, employee);
    QpTestEnvironment env;
    QpSession session;
    if (hasUser) {
        QpModelUser user;
        user.userId = 7;
        user.activeFlag = activeFlag;
        session.setMineUser(user);
    }
    if (hasEmployee) {
        QpModelEmployee record;
        record.companyName = u"甲公司"_s;
        session.setMineEmployee(record);
    }
    QCOMPARE(session.mineIsEmployee(), employee);
    // Clearing the user alone ends the flag, even though the employee record is still set.
    session.setMineUser({});   // signed out
    QVERIFY(!session.mineIsEmployee());
}

void TestSession::sessionRecordsAreHeld() {
    QpTestEnvironment env;
    QpSession session;
    QpModelRef<QpModelUser> user;
    user.edit().nickName = u"小王"_s;
    session.setMineUser(user);
    user.edit().nickName = u"changed"_s;   // the held record is not changed behind the session's back
    QCOMPARE(session.mineUser()->nickName.toString(), u"小王"_s);

    QpModelMerchantTypeItem all;
    all.name = u"全部分类"_s;
    all.merchantTypeId = 0;
    QpModelMerchantTypeItem food;
    food.name = u"美食"_s;
    food.merchantTypeId = 12;
    session.setMerchantCategoryList({food});
    // merchantCategoryList() hands out the held list itself, so inserting through it changes what
    // the session holds: the size goes from 1 to 2 and `food` moves to index 1.
    session.merchantCategoryList().insert(0, all);
    QCOMPARE(session.merchantCategoryList().size(), 2);
    QCOMPARE(session.merchantCategoryList().at(0).name.toString(), u"全部分类"_s);
    QCOMPARE(session.merchantCategoryList().at(1).merchantTypeId.toLongLong(), 12);
    QCOMPARE(session.merchantCategoryList().at(5).name.toString(), QString());   // past the end: safe

    QpModelProductCategoryItem top;
    top.productCategoryId = -1;
    // Prepending to a list that starts absent gives it one entry.
    session.productCategoryList().prepend(top);
    QCOMPARE(session.productCategoryList().first().productCategoryId.toLongLong(), -1);
}

void TestSession::sharedSessionIsTheNewest() {
    QpTestEnvironment env;
    QpSession* fallback = QpSession::instance();   // never null
    QVERIFY(fallback);
    {
        QpSession first;
        // Building a session makes it the shared instance for as long as it lives.
        QCOMPARE(QpSession::instance(), &first);
        first.setMineIsLoginingGuest(true);
        QVERIFY(QpSession::instance()->mineIsLoginingGuest());
    }
    // Once `first` is destroyed, the shared instance reverts to the fallback, which never saw the
    // guest flag set on `first`.
    QCOMPARE(QpSession::instance(), fallback);
    QVERIFY(!fallback->mineIsLoginingGuest());
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
