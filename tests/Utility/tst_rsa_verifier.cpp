// RSA (SHA-1) signature checks against a public key held in memory, with a key pair made per run.
#include "QpRsaSigner.h"
#include "QpRsaVerifier.h"
#include "QpSetting.h"
#include <QtTest>

using namespace Qt::StringLiterals;

class TestRsaVerifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void verify_data();
    void verify();
    void bundledKeyIsReadable();

private:
    // Member initializers run when the test object is built, so both key pairs are made once per
    // run and shared by every row. m_other supplies a valid key that did not make the signature.
    QpRsaSigner m_key = QpRsaSigner::generate();
    QpRsaSigner m_other = QpRsaSigner::generate();
};

namespace {
// The signed text is a set of quoted fields. The "amount changed" row alters only its total_fee
// value, which must break the signature.
const QString kText = u"partner=\"2088\"&out_trade_no=\"240603000111\"&subject=\"岚禾悦享订单\"&total_fee=\"207.80\"&success=\"true\""_s;
}

void TestRsaVerifier::initTestCase() {
    QVERIFY(m_key.isValid());
    QVERIFY(m_other.isValid());
    QCOMPARE(m_key.publicKeyBase64().size(), 216);   // a 1024-bit key as one line of Base64
}

void TestRsaVerifier::verify_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("valid");

    // Signatures and keys differ on each run, so the rows are built here from the generated keys.
    const QString signature = m_key.sign(kText);
    const QString key = m_key.publicKeyBase64();
    QString wrapped = key;
    // Inserts a line end after every 64 characters. The step is 65 to skip the line end just
    // inserted, so the 216-character key becomes three lines of 64 and one of 24.
    for (qsizetype at = 64; at < wrapped.size(); at += 65) wrapped.insert(at, QLatin1Char('\n'));

    QTest::newRow("signed text") << kText << signature << key << true;
    QTest::newRow("key in PEM form") << kText << signature << m_key.publicKeyPem() << true;
    QTest::newRow("key with line breaks") << kText << signature << wrapped << true;
    QTest::newRow("amount changed") << QString(kText).replace(u"207.80"_s, u"0.01"_s) << signature << key
                                    << false;
    QTest::newRow("other key") << kText << signature << m_other.publicKeyBase64() << false;
    QTest::newRow("signature of other key") << kText << m_other.sign(kText) << key << false;
    QTest::newRow("empty signature") << kText << QString() << key << false;
    QTest::newRow("signature not Base64") << kText << u"sandbox!"_s << key << false;
    QTest::newRow("signature cut short") << kText << signature.left(40) << key << false;
    QTest::newRow("empty key") << kText << signature << QString() << false;
    QTest::newRow("key not a key") << kText << signature << u"c2FuZGJveA=="_s << false;
}

void TestRsaVerifier::verify() {
    QFETCH(QString, text);
    QFETCH(QString, signature);
    QFETCH(QString, key);
    QFETCH(bool, valid);
    QCOMPARE(QpRsaVerifier::verify(text, signature, key), valid);
}

// The provider's public key of the settings file is one line of 216 characters that parses as a key.
void TestRsaVerifier::bundledKeyIsReadable() {
    const QString key = QpSetting::settingValue(u"payment-provider-public-key"_s).toString();
    QCOMPARE(key.size(), 216);
    QVERIFY(!QpRsaVerifier::publicKeyDer(key).isEmpty());
    // The settings key parses as a key but is not one of the generated pairs, so it must reject
    // this run's signature.
    QVERIFY(!QpRsaVerifier::verify(kText, m_key.sign(kText), key));
}

QTEST_MAIN(TestRsaVerifier)
#include "tst_rsa_verifier.moc"
