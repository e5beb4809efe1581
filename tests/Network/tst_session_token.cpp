// The session tokens change in one place: each change reaches the keychain item and every live API
// client together, and a client made later starts with the same token.
#include "QpNetworking.h"
#include "QpSessionToken.h"
#include "QpTestEnvironment.h"
#include "QpUtility.h"
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSessionToken : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneSetterWritesStoreAndClients_data();
    void oneSetterWritesStoreAndClients();
};

// Each row gives the stored tokens before the change, one change, the stored tokens after it, and
// the token every client sends. A non-empty user token wins over the guest's, and with neither set
// the head carries an empty string.
void TestSessionToken::oneSetterWritesStoreAndClients_data() {
    QTest::addColumn<QString>("userBefore");
    QTest::addColumn<QString>("guestBefore");
    QTest::addColumn<QString>("change");   // "user", "guest" or "clear"
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("userAfter");
    QTest::addColumn<QString>("guestAfter");
    QTest::addColumn<QString>("sent");     // the token every client sends afterwards
    const QString none;
    QTest::newRow("user signs in over a guest") << none << u"G"_s << u"user"_s << u"U"_s << u"U"_s << u"G"_s << u"U"_s;
    QTest::newRow("user token removed: the guest's is in force") << u"U"_s << u"G"_s << u"user"_s << none << none << u"G"_s << u"G"_s;
    QTest::newRow("guest token renewed under a user") << u"U"_s << u"G"_s << u"guest"_s << u"G2"_s << u"U"_s << u"G2"_s << u"U"_s;
    QTest::newRow("guest signs in") << none << none << u"guest"_s << u"G"_s << none << u"G"_s << u"G"_s;
    QTest::newRow("guest token removed") << none << u"G"_s << u"guest"_s << none << none << none << u""_s;
    QTest::newRow("both removed") << u"U"_s << u"G"_s << u"clear"_s << none << none << none << u""_s;
}

void TestSessionToken::oneSetterWritesStoreAndClients() {
    QFETCH(QString, userBefore);
    QFETCH(QString, guestBefore);
    QFETCH(QString, change);
    QFETCH(QString, value);
    QFETCH(QString, userAfter);
    QFETCH(QString, guestAfter);
    QFETCH(QString, sent);
    QpTestEnvironment env;
    // Tokens are stored before both shared instances are rebuilt, so the instances start from the
    // stored values.
    QpUtility::setLoginToken(userBefore);
    QpUtility::setLoginTokenGuest(guestBefore);
    QpNetworking::resetInstance();
    QpNetworking::resetInstanceCDN();
    // The token expected before the change: the user's if it is non-empty, otherwise the guest's,
    // with a null guest token read as an empty string.
    const QString before = userBefore.isEmpty() ? (guestBefore.isNull() ? u""_s : guestBefore) : userBefore;
    QCOMPARE(QpNetworking::instance()->header()[u"token"_s].toString(), before);

    // The change goes only through QpSessionToken. The asserts below check that the keychain
    // getters and every client agree with it.
    if (change == u"user") QpSessionToken::setLoginToken(value);
    else if (change == u"guest") QpSessionToken::setLoginTokenGuest(value);
    else QpSessionToken::clear();

    QCOMPARE(QpUtility::getLoginToken(), userAfter);
    QCOMPARE(QpUtility::getLoginTokenGuest(), guestAfter);
    // An empty current() is mapped to an empty string so it compares with sent.
    QCOMPARE(QpSessionToken::current().isEmpty() ? u""_s : QpSessionToken::current(), sent);
    QCOMPARE(QpNetworking::instance()->header()[u"token"_s], QJsonValue(sent));
    QCOMPARE(QpNetworking::instanceCDN()->header()[u"token"_s], QJsonValue(sent));
    // A client created after the change must start with the same token as the live ones.
    std::unique_ptr<QpNetworking> later(QpNetworking::resetNetworkWithURL(u"http://127.0.0.1:1/"_s));
    QCOMPARE(later->header()[u"token"_s], QJsonValue(sent));
}

QTEST_MAIN(TestSessionToken)
#include "tst_session_token.moc"
