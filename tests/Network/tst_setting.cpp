/*
 * Checks how QpSetting builds server addresses. editUrl turns a host, a port and an optional SSL
 * port into a URL. The url, urlFile and urlCDN lookups use a list stored in QpUserDefaults under
 * kStoredListKey when it names that server; otherwise they read the settings entry picked by the
 * fourth number of QpBundle's version. setCDN writes a new list only when the answer's update flag
 * is set. Tests that touch stored values build a QpTestEnvironment first, and cleanup restores the
 * version read at construction; help addresses, the identifier and the QpRegex helpers are checked
 * last.
 */
#include "QpBundle.h"
#include "QpModelCheckCDN.h"
#include "QpModelMapper.h"
#include "QpRegex.h"
#include "QpSetting.h"
#include "QpTestEnvironment.h"
#include "QpUserDefaults.h"
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSetting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs cleanup after every test function, so a version set by one test cannot pick the
    // settings entry for the next.
    void cleanup() { QpBundle::setVersion(m_version); }
    void editUrl_data();
    void editUrl();
    void storedListWinsOverSettings_data();
    void storedListWinsOverSettings();
    void buildNumberSelectsEntry_data();
    void buildNumberSelectsEntry();
    void setCdnStoresOnlyFlaggedAnswers();
    void pageAddressesAndIdentifier();
    void regexGroupsAndSplit();

private:
    // Shapes a QpModelCheckCDN the way the server sends it: a head with status 200 and a body
    // carrying updateFlag, verNo and cdnList; callers check the returned ref before dereferencing
    // it.
    static QpModelRef<QpModelCheckCDN> answer(bool update, int ver, const QJsonArray& list) {
        return QpModelMapper::fromJson<QpModelCheckCDN>(QJsonObject{
            {"head", QJsonObject{{"status", 200}}},
            {"body", QJsonObject{{"updateFlag", update}, {"verNo", ver}, {"cdnList", list}}}});
    }
    // One cdnList entry; its name decides which server (app, file, cdn) the address configures.
    static QJsonObject item(const QString& name, const QString& address, int port, int ssl) {
        return {{"name", name}, {"address", address}, {"port", port}, {"sslPort", ssl}};
    }
    // Read when the test object is built, before any slot has changed the version.
    const QString m_version = QpBundle::version();
};

void TestSetting::editUrl_data() {
    QTest::addColumn<QVariant>("port");
    QTest::addColumn<QVariant>("ssl");
    QTest::addColumn<QString>("expected");
    // An SSL port above 0 switches the scheme to https and replaces the plain port, so 8080 with
    // 8443 gives https on 8443; 0, -1 or an invalid QVariant keep http with the plain port.
    QTest::newRow("plain") << QVariant(8080) << QVariant(0) << "http://h.example:8080/";
    QTest::newRow("ssl above 0") << QVariant(8080) << QVariant(8443) << "https://h.example:8443/";
    QTest::newRow("negative ssl") << QVariant(80) << QVariant(-1) << "http://h.example:80/";
    QTest::newRow("no ssl") << QVariant(80) << QVariant() << "http://h.example:80/";
}

void TestSetting::editUrl() {
    QFETCH(QVariant, port);
    QFETCH(QVariant, ssl);
    QFETCH(QString, expected);
    QCOMPARE(QpSetting::editUrl("h.example", port, ssl), expected);
}

void TestSetting::storedListWinsOverSettings_data() {
    QTest::addColumn<QString>("storedHost");
    QTest::addColumn<QString>("expectedApp");
    // A stored host with sslport 9443 gives https on 9443 and the stored port 80 is not used; a
    // blank or empty host falls back to the settings entry for build 1.
    QTest::newRow("stored host") << "app.example" << "https://app.example:9443/";
    QTest::newRow("blank host falls back") << "  " << "http://127.0.0.1:18080/";
    QTest::newRow("empty host falls back") << "" << "http://127.0.0.1:18080/";
}

void TestSetting::storedListWinsOverSettings() {
    QFETCH(QString, storedHost);
    QFETCH(QString, expectedApp);
    QpTestEnvironment env;
    // The fourth number, 1, picks the settings entry whose address the fallback rows expect.
    QpBundle::setVersion("1.0.0.1");
    // Stored keys follow cdn-<name>-url, -port and -sslport, with cdn-ver holding the list
    // version.
    QpUserDefaults::standard().setObject(
        QVariantMap{{"cdn-ver", 3}, {"cdn-app-url", storedHost}, {"cdn-app-port", 80}, {"cdn-app-sslport", 9443}},
        QpSetting::kStoredListKey);
    QCOMPARE(QpSetting::url(), expectedApp);
    // Servers the list does not name come from the settings file.
    QCOMPARE(QpSetting::urlFile(), u"http://127.0.0.1:18080/"_s);
    QCOMPARE(QpSetting::urlCDN(), u"http://127.0.0.1:18080/"_s);
}

void TestSetting::buildNumberSelectsEntry_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("isNull");
    // The fourth dot-separated number picks the entry: builds 1 and 100 have one, build 45 and a
    // version with no fourth number give a null string, and "12" gives an empty, non-null one.
    QTest::newRow("build 1") << "1.0.0.1" << "http://127.0.0.1:18080/" << false;
    QTest::newRow("build 100") << "2.3.4.100" << "https://app.kelmovindu.example/" << false;
    QTest::newRow("unknown build") << "1.2.3.45" << QString() << true;
    QTest::newRow("three numbers: empty build") << "1.2.3" << QString() << true;
    QTest::newRow("no match") << "12" << "" << false;
}

void TestSetting::buildNumberSelectsEntry() {
    QFETCH(QString, version);
    QFETCH(QString, expected);
    QFETCH(bool, isNull);
    QpTestEnvironment env;
    QpBundle::setVersion(version);
    // QString treats null and empty as equal, so only this check tells the unknown-build rows from
    // the no-match row.
    QCOMPARE(QpSetting::url().isNull(), isNull);
    QCOMPARE(QpSetting::url(), expected);
}

void TestSetting::setCdnStoresOnlyFlaggedAnswers() {
    QpTestEnvironment env;
    QpBundle::setVersion("1.0.0.1");
    // With nothing stored yet, the list version reads 0.
    QCOMPARE(QpSetting::getCDNVer().toInt(), 0);

    // The app address is trimmed of its space and newline, the "other" entry is not stored, and of
    // the two cdn entries the later one is kept.
    auto first = answer(true, 7, {item("app", " a.example\n", 8080, 0), item("other", "x.example", 1, 1),
                                   item("cdn", "c1.example", 81, 0), item("cdn", "c2.example", 82, 0)});
    QVERIFY(first);
    QpSetting::setCDN(*first);
    QCOMPARE(QpSetting::getCDNVer().toInt(), 7);
    QCOMPARE(QpSetting::url(), u"http://a.example:8080/"_s);
    QCOMPARE(QpSetting::urlCDN(), u"http://c2.example:82/"_s);   // a later item replaces
    QCOMPARE(QpSetting::urlFile(), u"http://127.0.0.1:18080/"_s);
    const QVariantMap stored = QpUserDefaults::standard().objectForKey(QpSetting::kStoredListKey).toMap();
    QVERIFY(!stored.contains("cdn-other-url"));

    // The update flag is false, so the answer is ignored even though its verNo 9 is above the
    // stored 7.
    auto unchanged = answer(false, 9, {item("app", "b.example", 1, 0)});
    QpSetting::setCDN(*unchanged);
    QCOMPARE(QpSetting::getCDNVer().toInt(), 7);
    QCOMPARE(QpSetting::url(), u"http://a.example:8080/"_s);

    // A new list replaces the old one whole.
    QpSetting::setCDN(*answer(true, 8, {item("file", "f.example", 0, 443)}));
    // The new list has no app entry, so url falls back to the settings file; it is accepted with
    // verNo 8 below 7, because the flag decides.
    QCOMPARE(QpSetting::url(), u"http://127.0.0.1:18080/"_s);
    // Port 0 with SSL port 443 gives https on 443.
    QCOMPARE(QpSetting::urlFile(), u"https://f.example:443/"_s);
}

void TestSetting::pageAddressesAndIdentifier() {
    QVERIFY(QpSetting::urlHelp().startsWith("http"));
    QVERIFY(!QpSetting::urlHelpMerchantVoucher().isEmpty());
    QVERIFY(!QpSetting::urlHelpCompanyVoucher().isEmpty());
    QCOMPARE(QpSetting::versionOfUserGuild(), u"1"_s);
    // 36 characters is the hyphenated UUID form.
    QCOMPARE(QpSetting::appUUID().size(), 36);
    QVERIFY(QpSetting::settingValue("no-such-key").isNull());
}

void TestSetting::regexGroupsAndSplit() {
    // The result holds the whole first match followed by its captures; later matches such as
    // "b=22" are not included.
    QCOMPARE(QpRegex::firstMatchGroups("([a-z]+)=([0-9]*)", "x a=1 b=22"), (QStringList{"a=1", "a", "1"}));
    QCOMPARE(QpRegex::allMatchGroups("([a-z]+)=([0-9]*)", "a=1&b=").size(), 2);
    // An empty capture still yields an entry, here "".
    QCOMPARE(QpRegex::allMatchGroups("([a-z]+)=([0-9]*)", "a=1&b=").last(), (QStringList{"b=", "b", ""}));
    // Adjacent separators produce an empty piece, so ";;" gives the "" between b and c.
    QCOMPARE(QpRegex::split("[,;]", "a,b;;c"), (QStringList{"a", "b", "", "c"}));
    // An invalid pattern yields an empty list rather than an error.
    QVERIFY(QpRegex::firstMatchGroups("(unclosed", "unclosed").isEmpty());
    QVERIFY(QpRegex::matchesWhole("[0-9]+", "123"));
    // matchesWhole needs the match to span the whole text, so the trailing "a" fails it.
    QVERIFY(!QpRegex::matchesWhole("[0-9]+", "123a"));
}

QTEST_MAIN(TestSetting)
#include "tst_setting.moc"
