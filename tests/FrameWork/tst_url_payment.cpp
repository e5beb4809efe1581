// The payment provider's return: URL routing, the result read from the return URL, the signature
// check against the provider's public key, the report to the server and "payResultShow"; and the
// provider's cashier stand-in driven end to end.
#include "AppDelegate.h"
#include "QpApiPay.h"
#include "QpApplication.h"
#include "QpFrameWorkTestKit.h"
#include "QpJsonAssert.h"
#include "QpMessagingClient.h"
#include "QpNetworking.h"
#include "QpNotificationCenter.h"
#include "QpPaymentClient.h"
#include "QpPaymentDialog.h"
#include "QpPaymentHandOff.h"
#include "QpRsaSigner.h"
#include "QpTestApp.h"
#include "QpTestSandbox.h"
#include "QpTestUi.h"
#include "QpWindow.h"
#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
using QpFrameWorkTestKit::LogLines;
const QString kScheme = u"kelmoVindu"_s;
// Order number that init begins the hand-off with; it equals the out_trade_no inside kPaidText and
// kOrder, so a return of kPaidText counts for the waiting hand-off unless a test begins another
// number.
const QString kTradeNo = u"240603000111"_s;
// Result text the provider signs. It ends in the quoted success="true" that signedSuccessFlag
// requires. Rows derive tampered variants from it with replace() on "207.80", on the trade number
// or on the success field.
const QString kPaidText = QStringLiteral(
    "partner=\"2088000000000001\"&seller_id=\"pay@kelmovindu.example\"&out_trade_no=\"240603000111\"&subject=\"岚禾悦享订单\""
    "&total_fee=\"207.80\"&success=\"true\"");
// Order handed to payOrder and pay: kPaidText's fields without success, plus the order's own sign
// and sign_type. The cashier tests expect the signer to receive exactly kPaidText for it, and
// handOffThroughCallback checks that this sign field never reaches the log.
const QString kOrder = QStringLiteral(
    "partner=\"2088000000000001\"&seller_id=\"pay@kelmovindu.example\"&out_trade_no=\"240603000111\"&subject=\"岚禾悦享订单\""
    "&total_fee=\"207.80\"&sign=\"c2VydmVy\"&sign_type=\"RSA\"");

// Appends sign_type before sign, the order that the dictionary and JSON forms use. The parser
// treats everything before "&sign_type" as the signed text and the quoted value after "&sign=" as
// the signature; for example, signedResult("a=\"1\"", "xyz") gives
// a="1"&sign_type="RSA"&sign="xyz".
QString signedResult(const QString& text, const QString& signature) {
    return text + u"&sign_type=\"RSA\"&sign=\""_s + signature + QLatin1Char('"');
}

// A return URL written out by hand: the query is the percent-encoded JSON the provider sends.
QUrl returnURL(const QString& status, const QString& result, const QString& host = u"safepay"_s) {
    // ResultStatus goes in as a JSON string here; resultFromURL's "status as a number" row shows
    // that a numeric status parses too.
    const QJsonObject memo{{"ResultStatus", status}, {"memo", ""}, {"result", result}};
    // Compact JSON keeps the query short and free of whitespace, with memo wrapped in an outer
    // object beside requestType.
    const QByteArray json = QJsonDocument(QJsonObject{{"memo", memo}, {"requestType", "safepay"}}).toJson(QJsonDocument::Compact);
    // The whole JSON becomes one percent-encoded query, so its quotes, ampersands and non-Latin
    // subject survive QUrl intact. StrictMode makes QUrl reject malformed input instead of
    // correcting it. The default host "safepay" is the only one handleOpenURL answers.
    return QUrl(kScheme + "://" + host + "/?" + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(json))),
                QUrl::StrictMode);
}

// Records "payResultShow" and, for each, how many requests the API client had sent but not yet seen
// answered at that moment.
struct PayResults {
    // One entry per "payResultShow" post, in posting order: the notification's object read as a
    // bool (YES or NO).
    QList<bool> values;
    // Parallel to values. It is read inside the observer, so it shows network state at the instant
    // of the post; a 1 on a success means the report request was already in flight.
    QList<int> pendingAtPost;
    // The observer lambda captures this, so the token is kept and the observer is removed in the
    // destructor before the object goes away.
    QpNotificationCenter::Token token;
    PayResults() {
        token = QpNotificationCenter::defaultCenter().addObserverForName(QpPaymentHandOff::kPayResultShow, [this](const QpNotification& n) {
            values << n.object.toBool();
            pendingAtPost << QpNetworking::instance()->pendingRequests();
        });
    }
    ~PayResults() { QpNotificationCenter::defaultCenter().removeObserver(token); }
};
}  // namespace

// Qt Test fixture: each private slot runs as a test, each _data slot supplies the rows of the slot
// of the same name, and init and cleanup run around every row.
class TestUrlPayment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void verifiedSuccessIsReportedThenPostsYes();
    void unsuccessfulResultPostsNo_data();
    void unsuccessfulResultPostsNo();
    void failedSignatureIsNeverReported_data();
    void failedSignatureIsNeverReported();
    void resultHandling_data();
    void resultHandling();
    void braceForm_data();
    void braceForm();
    void handOffThroughCallback();
    void resultCountsOnlyForThePendingHandOff_data();
    void resultCountsOnlyForThePendingHandOff();
    void signedSuccessFlag_data();
    void signedSuccessFlag();
    void outTradeNo_data();
    void outTradeNo();
    void resultFromURL_data();
    void resultFromURL();
    void routing_data();
    void routing();
    void cashierPaysThroughReturnURL();
    void cashierCancelPostsNo();
    void cashierWithoutSchemeAnswersCallback();
    void cashierSignedBySandbox();

private:
    // Generated once per fixture. It signs results and also supplies the public key that tests
    // install, so its signatures verify and those of any other generated key do not. The data
    // functions sign with it too, so the rows carry signatures for the key the test function later
    // installs.
    QpRsaSigner m_key = QpRsaSigner::generate();
};

// Every return below answers the order of kPaidText, handed to the provider before it.
void TestUrlPayment::init() {
    // Clears state from a prior test: the messaging registration, any signer, and any public key,
    // so each test installs the key it needs.
    QpMessagingClient::reset();
    QpPaymentClient::setSigner({});
    QpPaymentHandOff::instance().setPaymentPublicKey(std::nullopt);
    // Every test starts with kTradeNo waiting; tests that need another state call begin or end
    // again themselves.
    QpPaymentHandOff::instance().begin(kTradeNo);
}

void TestUrlPayment::cleanup() {
    // Mirrors init, and end() ensures no wait leaks into the next test's rows.
    QpMessagingClient::reset();
    QpPaymentClient::setSigner({});
    QpPaymentHandOff::instance().setPaymentPublicKey(std::nullopt);
    QpPaymentHandOff::instance().end();
}

// A signed 9000 return for the waiting order produces a single YES, posted only after the report
// request is sent. The report body carries payCode, resultStatus and os as numbers, and the signed
// text without its sign fields.
void TestUrlPayment::verifiedSuccessIsReportedThenPostsYes() {
    QpTestApp app;
    // Set after QpTestApp is built, so that the test key, not the settings file's key, is in force
    // when the URL opens.
    QpPaymentHandOff::instance().setPaymentPublicKey(m_key.publicKeyBase64());
    // The report endpoint answers 200, so waitForIdle sees the report finish.
    app.server().answerStatus(QpApiPay::kPaymentOnlineSyncCallback.path(), 200);
    PayResults results;

    // The source must be the provider's bundle identifier: routing shows that the same URL from
    // any other source is not handled as a payment result.
    QVERIFY(app.delegate().openURL(returnURL("9000", signedResult(kPaidText, m_key.sign(kPaidText))),
                                   QpPaymentClient::kBundleIdentifier));
    QCOMPARE(results.values, QList<bool>{true});
    QCOMPARE(results.pendingAtPost, QList<int>{1});   // the report had gone out before the notification
    QVERIFY(app.waitForRequests(1, QpApiPay::kPaymentOnlineSyncCallback.path()));
    QVERIFY(app.waitForIdle());
    // Exactly one request: the report is the only traffic this return causes.
    QCOMPARE(app.server().requests().size(), 1);
    // The callback field holds kPaidText alone; sign_type and sign are cut off before reporting.
    const QJsonObject expected{{"payCode", 4},   // numbers, not texts
                               {"resultStatus", 9000},
                               {"outTradeNo", "240603000111"},
                               {"callback", kPaidText},
                               {"os", 2}};
    QP_COMPARE_JSON(app.server().lastRequest(QpApiPay::kPaymentOnlineSyncCallback.path()).bodyObject(), expected);
}

// Each row must end in NO with no report: non-9000 statuses (even with a valid signature), an
// empty status, and safepay URLs whose query is not the JSON or is missing.
void TestUrlPayment::unsuccessfulResultPostsNo_data() {
    QTest::addColumn<QUrl>("url");
    QTest::newRow("cancelled") << returnURL("6001", "");
    QTest::newRow("failed") << returnURL("4000", "");
    // A valid signature does not turn a 6002 status into a success.
    QTest::newRow("network error, signed text") << returnURL("6002", signedResult(kPaidText, m_key.sign(kPaidText)));
    QTest::newRow("no status") << returnURL("", signedResult(kPaidText, m_key.sign(kPaidText)));
    // The query exists but is not JSON; it parses to no result, and no result still ends the wait
    // with NO.
    QTest::newRow("no result in the URL") << QUrl("kelmoVindu://safepay/?nothing");
    QTest::newRow("no query") << QUrl("kelmoVindu://safepay/");
}

// The init's kTradeNo wait is in place, and no server answer is set because no request may be
// sent.
void TestUrlPayment::unsuccessfulResultPostsNo() {
    QFETCH(QUrl, url);
    QpTestApp app;
    QpPaymentHandOff::instance().setPaymentPublicKey(m_key.publicKeyBase64());
    PayResults results;
    QVERIFY(app.delegate().openURL(url, QpPaymentClient::kBundleIdentifier));
    QCOMPARE(results.values, QList<bool>{false});
    QVERIFY(app.waitForIdle());
    QVERIFY(app.server().requests().isEmpty());
}

// Every row pairs status 9000 with a text whose signature must fail. The waiting column begins the
// hand-off on the order that the text names, so the rejection comes from the signature and not
// from an order mismatch.
void TestUrlPayment::failedSignatureIsNeverReported_data() {
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("waiting");   // the order of the pending hand-off
    const QString signature = m_key.sign(kPaidText);
    QString tampered = kPaidText;
    // total_fee changes after signing, while the signature of the original kPaidText stays
    // attached.
    tampered.replace("207.80", "0.01");
    const QpRsaSigner other = QpRsaSigner::generate();
    QTest::newRow("amount changed after signing") << signedResult(tampered, signature) << kTradeNo;
    // The hand-off waits for 240603000999, so only the broken signature can reject this row.
    QTest::newRow("order number changed") << signedResult(QString(kPaidText).replace(kTradeNo, "240603000999"), signature)
                                          << u"240603000999"_s;
    QTest::newRow("signed by another key") << signedResult(kPaidText, other.sign(kPaidText)) << kTradeNo;
    // "sandbox" is not Base64, so the signature cannot even be decoded.
    QTest::newRow("signature not Base64") << signedResult(kPaidText, "sandbox") << kTradeNo;
    QTest::newRow("empty signature") << signedResult(kPaidText, "") << kTradeNo;
    // Without sign_type the parser finds no signature at all, so the text counts as unsigned.
    QTest::newRow("no signature type") << kPaidText + "&sign=\"" + signature + "\"" << kTradeNo;
}

// A success whose signature fails is neither reported nor announced, and the payment keeps waiting:
// the payment screen's notice leads the user out.
void TestUrlPayment::failedSignatureIsNeverReported() {
    QFETCH(QString, result);
    QFETCH(QString, waiting);
    // Replaces init's number: pending() afterwards reports this one.
    QpPaymentHandOff::instance().begin(waiting);
    QpTestApp app;
    QpPaymentHandOff::instance().setPaymentPublicKey(m_key.publicKeyBase64());
    PayResults results;
    QVERIFY(app.delegate().openURL(returnURL("9000", result), QpPaymentClient::kBundleIdentifier));
    QVERIFY(results.values.isEmpty());
    // The wait survives unchanged, still naming the row's order.
    QCOMPARE(QpPaymentHandOff::instance().pending(), std::optional<QString>(waiting));
    QVERIFY(app.waitForIdle());
    QVERIFY(app.server().requests().isEmpty());
}

// Rows: whether a hand-off waits and for which number, the URL, the expected announcements, and
// whether the wait remains afterwards.
void TestUrlPayment::resultCountsOnlyForThePendingHandOff_data() {
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("pendingTradeNo");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QList<bool>>("announced");
    QTest::addColumn<bool>("stillPending");
    const QUrl paid = returnURL("9000", signedResult(kPaidText, m_key.sign(kPaidText)));
    const QUrl cancelled = returnURL("6001", "");
    // refused is signed with the good key, so its signature holds but it is not a success.
    const QString refused = QString(kPaidText).replace("success=\"true\"", "success=\"false\"");
    const QUrl signedFailure = returnURL("9000", signedResult(refused, m_key.sign(refused)));
    // With nothing waiting, even a success or a cancel is ignored; end() was called before
    // opening.
    QTest::newRow("paid, nothing waiting") << false << u""_s << paid << QList<bool>{} << false;
    QTest::newRow("cancelled, nothing waiting") << false << u""_s << cancelled << QList<bool>{} << false;
    QTest::newRow("paid, its order waiting") << true << kTradeNo << paid << QList<bool>{true} << false;
    QTest::newRow("paid, another order waiting") << true << u"240603000999"_s << paid << QList<bool>{} << true;
    // A wait begun with an empty number does not match a text that names 240603000111;
    // resultHandling shows that an empty number matches only a text naming none.
    QTest::newRow("paid, an order without number waiting") << true << u""_s << paid << QList<bool>{} << true;
    // The order check applies to signed failures as well: NO is not announced for another order.
    QTest::newRow("signed failure, another order waiting") << true << u"240603000999"_s << signedFailure << QList<bool>{}
                                                           << true;
    QTest::newRow("signed failure, its order waiting") << true << kTradeNo << signedFailure << QList<bool>{false} << false;
    // A return with no text carries no order number, so it ends whatever wait there is with NO.
    QTest::newRow("cancelled without text ends any wait") << true << u"240603000999"_s << cancelled << QList<bool>{false}
                                                          << false;
    QTest::newRow("no result at all ends any wait") << true << u"240603000999"_s << QUrl("kelmoVindu://safepay/")
                                                    << QList<bool>{false} << false;
}

// A return URL is taken only while a hand-off waits, and only when its text names the waiting order
// (or none); anything else is logged and changes nothing.
void TestUrlPayment::resultCountsOnlyForThePendingHandOff() {
    QFETCH(bool, pending);
    QFETCH(QString, pendingTradeNo);
    QFETCH(QUrl, url);
    QFETCH(QList<bool>, announced);
    QFETCH(bool, stillPending);
    QpTestApp app;
    QpPaymentHandOff::instance().setPaymentPublicKey(m_key.publicKeyBase64());
    app.server().answerStatus(QpApiPay::kPaymentOnlineSyncCallback.path(), 200);
    // end() also clears the wait init began, for the rows where nothing waits.
    if (pending) QpPaymentHandOff::instance().begin(pendingTradeNo);
    else QpPaymentHandOff::instance().end();
    PayResults results;
    LogLines log;
    QVERIFY(app.delegate().openURL(url, QpPaymentClient::kBundleIdentifier));
    QCOMPARE(results.values, announced);
    // The log line appears exactly when nothing is announced; in these rows a result is either
    // taken or ignored, never both.
    QCOMPARE(log.contains("payment result ignored"), announced.isEmpty());
    QCOMPARE(QpPaymentHandOff::instance().pending().has_value(), stillPending);
    if (stillPending) QCOMPARE(*QpPaymentHandOff::instance().pending(), pendingTradeNo);
    QVERIFY(app.waitForIdle());
    // A report goes out only for an announced YES, never for NO.
    QCOMPARE(app.server().requests(QpApiPay::kPaymentOnlineSyncCallback.path()).size(), announced == QList<bool>{true} ? 1 : 0);
}

void TestUrlPayment::signedSuccessFlag_data() {
    QTest::addColumn<QString>("result");
    QTest::addColumn<QList<bool>>("announced");
    // The leading & is part of what is replaced, so with("") removes the field entirely and leaves
    // no empty "&".
    const auto with = [](const QString& flag) {
        return QString(kPaidText).replace("&success=\"true\"", flag);
    };
    // Signs exactly the given text, so every row's signature verifies except the last one.
    const auto signedAs = [this](const QString& text) { return signedResult(text, m_key.sign(text)); };
    QTest::newRow("true") << signedAs(kPaidText) << QList<bool>{true};
    QTest::newRow("false") << signedAs(with("&success=\"false\"")) << QList<bool>{false};
    QTest::newRow("missing") << signedAs(with("")) << QList<bool>{false};
    QTest::newRow("empty") << signedAs(with("&success=\"\"")) << QList<bool>{false};
    // Only the quoted "true" counts; a bare true gives NO.
    QTest::newRow("unquoted true") << signedAs(with("&success=true")) << QList<bool>{false};
    // A second success field set to "false" gives NO even though the first one says "true".
    QTest::newRow("true, then false") << signedAs(with("&success=\"true\"&success=\"false\"")) << QList<bool>{false};
    // is_success ends in "success"; the key must match whole, so this is no success field.
    QTest::newRow("only inside another key") << signedAs(with("&is_success=\"true\"")) << QList<bool>{false};
    const QString refused = with("&success=\"false\"");
    // A signature that does not hold: nothing is announced and the payment keeps waiting.
    QTest::newRow("false changed to true after signing") << signedResult(kPaidText, m_key.sign(refused)) << QList<bool>{};
}

// Status 9000 and a good signature are not enough: the signed text must say success="true". Only then
// is the payment reported and announced as paid.
void TestUrlPayment::signedSuccessFlag() {
    QFETCH(QString, result);
    QFETCH(QList<bool>, announced);
    QpTestApp app;
    QpPaymentHandOff::instance().setPaymentPublicKey(m_key.publicKeyBase64());
    app.server().answerStatus(QpApiPay::kPaymentOnlineSyncCallback.path(), 200);
    PayResults results;
    QVERIFY(app.delegate().openURL(returnURL("9000", result), QpPaymentClient::kBundleIdentifier));
    QCOMPARE(results.values, announced);
    // Any announcement, YES or NO, ends the wait; only a failed signature leaves the wait in
    // place.
    QCOMPARE(QpPaymentHandOff::instance().pending().has_value(), announced.isEmpty());
    QVERIFY(app.waitForIdle());
    QCOMPARE(app.server().requests(QpApiPay::kPaymentOnlineSyncCallback.path()).size(), announced == QList<bool>{true} ? 1 : 0);
}

// outTradeNo takes the first out_trade_no value whose key starts the text or follows "&".
// Surrounding quotes are stripped, an unquoted value runs to "&" or the end of the text, and an
// empty, quote-only or missing value gives "".
void TestUrlPayment::outTradeNo_data() {
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("number");
    QTest::newRow("quoted") << kPaidText << u"240603000111"_s;
    QTest::newRow("none") << u"partner=\"2088\"&success=\"true\""_s << u""_s;
    QTest::newRow("empty text") << u""_s << u""_s;
    QTest::newRow("first of two") << u"out_trade_no=\"1\"&out_trade_no=\"2\""_s << u"1"_s;
    QTest::newRow("name only inside another key") << u"my_out_trade_no=\"9\"&a=\"b\""_s << u""_s;
    QTest::newRow("empty quotes") << u"out_trade_no=\"\"&a=\"b\""_s << u""_s;
    // A lone opening quote followed by "&" yields "" rather than the quote itself.
    QTest::newRow("one quote") << u"out_trade_no=\"&a=\"b\""_s << u""_s;
    QTest::newRow("one character") << u"out_trade_no=7"_s << u"7"_s;
    // The key sits at the very end with no value, giving "".
    QTest::newRow("nothing after the prefix") << u"a=\"b\"&out_trade_no="_s << u""_s;
    QTest::newRow("without quotes") << u"out_trade_no=240603000111&a=\"b\""_s << u"240603000111"_s;
}

void TestUrlPayment::outTradeNo() {
    QFETCH(QString, result);
    QFETCH(QString, number);
    // outTradeNo is static and needs no app or hand-off state.
    QCOMPARE(QpPaymentHandOff::outTradeNo(result), number);
}

// Columns: whether the URL parses; the status; the signed text (resultString); and the signature
// (signString).
void TestUrlPayment::resultFromURL_data() {
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("signature");
    const QString signature = m_key.sign(kPaidText);
    QTest::newRow("success") << returnURL("9000", signedResult(kPaidText, signature)) << true << 9000 << kPaidText << signature;
    QTest::newRow("cancelled") << returnURL("6001", "") << true << 6001 << u""_s << u""_s;
    // The signed text ends at the signature type, and no signature follows it.
    QTest::newRow("signature before its type") << returnURL("9000", kPaidText + "&sign=\"" + signature + "\"&sign_type=\"RSA\"")
                                               << true << 9000 << kPaidText + "&sign=\"" + signature + "\"" << u""_s;
    // The sign value lacks its closing quote, so no signature is taken, yet the signed text still
    // stops at sign_type.
    QTest::newRow("unterminated signature") << returnURL("9000", kPaidText + "&sign_type=\"RSA\"&sign=\"abc") << true << 9000
                                            << kPaidText << u""_s;
    // Built by hand with ResultStatus as a JSON number and no requestType; it still parses to
    // 9000, splitting the signed text from the signature.
    const QByteArray numeric = QUrl::toPercentEncoding(
        QStringLiteral(R"({"memo":{"ResultStatus":9000,"memo":"","result":"a=\"1\"&sign_type=\"RSA\"&sign=\"c2ln\""}})"));
    QTest::newRow("status as a number") << QUrl("kelmoVindu://safepay/?" + QString::fromLatin1(numeric)) << true << 9000
                                        << u"a=\"1\""_s << u"c2ln"_s;
    // a=b is not JSON, so no result is produced.
    QTest::newRow("not JSON") << QUrl("kelmoVindu://safepay/?a=b") << false << 0 << u""_s << u""_s;
    // memo is a string rather than an object, so no result is produced.
    QTest::newRow("memo not an object") << QUrl("kelmoVindu://safepay/?" + QString::fromLatin1(QUrl::toPercentEncoding(R"({"memo":"x"})")))
                                        << false << 0 << u""_s << u""_s;
}

void TestUrlPayment::resultFromURL() {
    QFETCH(QUrl, url);
    QFETCH(bool, parsed);
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(QString, signature);
    QpTestApp app;
    const std::optional<QpPaymentResult> result = QpPaymentHandOff::instance().resultFromURL(url);
    QCOMPARE(result.has_value(), parsed);
    // Only parsed rows go on to the handleOpenURL checks.
    if (!result) return;
    QCOMPARE(result->statusCode, status);
    QCOMPARE(result->resultString, text);
    QCOMPARE(result->signString, signature);
    // handleOpenURL answers only for the host "safepay".
    QVERIFY(QpPaymentHandOff::instance().handleOpenURL(url).has_value());
    // The copy keeps the same query, so the empty answer below can come only from the host.
    QUrl elsewhere = url;
    elsewhere.setHost("pay");
    QVERIFY(!QpPaymentHandOff::instance().handleOpenURL(elsewhere).has_value());
}

// Rows vary the URL and the source application: openURL's return value, how many pay results are
// posted and reported, and whether the messaging response line is logged.
void TestUrlPayment::routing_data() {
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("payResults");
    QTest::addColumn<bool>("messagingResponse");
    const QString messaging = QpMessagingClient::kBundleIdentifier;
    const QString appId = AppDelegate::messagingAppId();
    const QUrl paid = returnURL("9000", signedResult(kPaidText, m_key.sign(kPaidText)));
    // The messaging app answers through the messaging app-id scheme; its response is logged with
    // errCode 0.
    QTest::newRow("messaging answer") << QUrl(appId + "://sendmessage?errCode=0") << messaging << true << 0 << true;
    // A safepay URL on this app's scheme arriving from the messaging app makes openURL return
    // false and is not taken as a payment result.
    QTest::newRow("messaging, host safepay") << paid << messaging << false << 0 << false;
    // Messaging's own scheme with host safepay is accepted but treated as neither a payment nor a
    // messaging response.
    QTest::newRow("messaging, its own safepay") << QUrl(appId + "://safepay/?x") << messaging << true << 0 << false;
    // Only the provider's bundle identifier gets the result handled: one announcement and one
    // report.
    QTest::newRow("payment provider") << paid << QpPaymentClient::kBundleIdentifier << true << 1 << false;
    // A safepay URL with no source, or from a browser, is accepted (true) but posts nothing and
    // reports nothing.
    QTest::newRow("safepay from anywhere") << paid << u""_s << true << 0 << false;
    QTest::newRow("safepay from a browser") << paid << u"com.example.browser"_s << true << 0 << false;
    QTest::newRow("other host") << QUrl("kelmoVindu://order/?id=1") << u""_s << true << 0 << false;
    QTest::newRow("web link") << QUrl("https://example.com/safepay") << u"com.example.browser"_s << true << 0 << false;
    // The messaging app-id URL from any other source is not logged as a messaging response.
    QTest::newRow("messaging identifier, other source") << QUrl(appId + "://sendmessage?errCode=0") << u""_s << true << 0 << false;
}

void TestUrlPayment::routing() {
    QFETCH(QUrl, url);
    QFETCH(QString, source);
    QFETCH(bool, answer);
    QFETCH(int, payResults);
    QFETCH(bool, messagingResponse);
    QpTestApp app;
    QpPaymentHandOff::instance().setPaymentPublicKey(m_key.publicKeyBase64());
    app.server().answerStatus(QpApiPay::kPaymentOnlineSyncCallback.path(), 200);
    // Registers the messaging app id so that its URLs are recognised; init and cleanup reset the
    // registration.
    QVERIFY(QpMessagingClient::registerApp(AppDelegate::messagingAppId()));
    PayResults results;
    LogLines log;
    QCOMPARE(app.delegate().openURL(url, source), answer);
    QCOMPARE(results.values.size(), payResults);
    // The log line the messaging client writes for the errCode=0 answer.
    QCOMPARE(log.contains("发送媒体消息结果 errcode:0"), messagingResponse);
    QVERIFY(app.waitForIdle());
    // The report count equals the announcement count in every row, since each announced result
    // here is a YES.
    QCOMPARE(app.server().requests(QpApiPay::kPaymentOnlineSyncCallback.path()).size(), payResults);
}

// The cashier shows the order; paying signs the result on the provider's side and returns through
// "kelmoVindu://safepay/…" to the delegate, which reports it and posts YES.
void TestUrlPayment::cashierPaysThroughReturnURL() {
    QpTestApp app;
    // Makes app.delegate() the application's delegate, so the URL the cashier opens reaches it.
    QpApplication::setDelegate(&app.delegate());
    QpPaymentHandOff::instance().setPaymentPublicKey(m_key.publicKeyBase64());
    app.server().answerStatus(QpApiPay::kPaymentOnlineSyncCallback.path(), 200);
    QStringList signedTexts;
    // The signer records each text and answers at once, so the whole pay flow completes inside the
    // click.
    QpPaymentClient::setSigner([&](const QString& text, std::function<void(const QString&)> done) {
        signedTexts << text;
        done(m_key.sign(text));
    });
    PayResults results;
    // With a scheme given, the return comes by URL, and the callback must stay uncalled.
    bool callbackCalled = false;

    // The hand-off of kOrder waits (begun in init); the cashier answers through the return URL.
    QpPaymentClient::payOrder(kOrder, kScheme, [&](const QVariantMap&) { callbackCalled = true; });
    // payOrder does not change the wait that init began.
    QCOMPARE(QpPaymentHandOff::instance().pending(), std::optional<QString>(kTradeNo));
    QpPaymentDialog* dialog = QpPaymentClient::currentDialog();
    QVERIFY(dialog && dialog->isVisible());
    // The cashier dialog is parented to the test app's window.
    QCOMPARE(dialog->parentWidget(), app.env().window());
    const QStringList texts = QpTestUi::visibleTexts(dialog);
    // The amount is shown as "¥ 207.80", formed from total_fee, beside the order's subject, number
    // and seller; on failure the message lists every visible text.
    for (const QString& text : {"付款详情", "¥ 207.80", "岚禾悦享订单", "240603000111", "pay@kelmovindu.example"})
        QVERIFY2(texts.contains(text), qPrintable(texts.join(" | ")));
    QpTestUi::screenshot(app.env().window(), "payret-payment-cashier");

    // Paying runs the synchronous signer and then opens the return URL.
    QTest::mouseClick(dialog->payButton(), Qt::LeftButton);
    // The signer receives kPaidText and not kOrder: the cashier builds the result text from the
    // order and signs that.
    QCOMPARE(signedTexts, QStringList{kPaidText});
    QCOMPARE(results.values, QList<bool>{true});
    QVERIFY(!callbackCalled);
    // The YES ended the wait.
    QVERIFY(!QpPaymentHandOff::instance().pending());
    QVERIFY(app.waitForRequests(1, QpApiPay::kPaymentOnlineSyncCallback.path()));
    QCOMPARE(app.server().lastRequest(QpApiPay::kPaymentOnlineSyncCallback.path()).bodyObject().value("callback").toString(), kPaidText);
    QCOMPARE(app.server().lastRequest(QpApiPay::kPaymentOnlineSyncCallback.path()).bodyObject().value("outTradeNo").toString(), u"240603000111"_s);
    // Flushes deferred deletes so that the closed dialog is actually destroyed before
    // currentDialog is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!QpPaymentClient::currentDialog());
}

void TestUrlPayment::cashierCancelPostsNo() {
    QpTestApp app;
    QpApplication::setDelegate(&app.delegate());
    QpPaymentHandOff::instance().setPaymentPublicKey(m_key.publicKeyBase64());
    PayResults results;
    // No callback and no signer: cancelling needs neither.
    QpPaymentClient::payOrder(kOrder, kScheme, {});
    QpPaymentDialog* dialog = QpPaymentClient::currentDialog();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    // Cancelling through the return URL announces NO; no report follows.
    QCOMPARE(results.values, QList<bool>{false});
    QVERIFY(app.waitForIdle());
    QVERIFY(app.server().requests().isEmpty());
}

// Without a scheme the cashier answers the pay callback with the provider's result dictionary.
void TestUrlPayment::cashierWithoutSchemeAnswersCallback() {
    QpTestApp app;
    QpPaymentClient::setSigner([&](const QString& text, std::function<void(const QString&)> done) { done(m_key.sign(text)); });
    QList<QVariantMap> answers;
    // An empty scheme sends the cashier's answer to the callback instead of a return URL.
    QpPaymentClient::payOrder(kOrder, QString(), [&](const QVariantMap& result) { answers << result; });
    QTest::mouseClick(QpPaymentClient::currentDialog()->payButton(), Qt::LeftButton);
    QCOMPARE(answers.size(), 1);
    // The callback owns the wait: this one ended nothing, so the order still waits.
    QCOMPARE(QpPaymentHandOff::instance().pending(), std::optional<QString>(kTradeNo));
    // The dictionary carries resultStatus as the string "9000".
    QCOMPARE(answers.first().value("resultStatus").toString(), u"9000"_s);
    // The dictionary converts into the same result type as the return URL, with the sign fields
    // split off from resultString.
    const QpPaymentResult result = QpPaymentResult::fromDictionary(answers.first());
    QCOMPARE(result.resultString, kPaidText);
    QVERIFY(QpPaymentHandOff::instance().verifyPaymentResult(result) == false);   // the settings file's key is not the test key
    // With the test key installed, the same result verifies, so the earlier false came only from
    // the key.
    QpPaymentHandOff::instance().setPaymentPublicKey(m_key.publicKeyBase64());
    QVERIFY(QpPaymentHandOff::instance().verifyPaymentResult(result));
}

// The development road: the cashier has the result signed by the sandbox's signing service, and the
// delegate checks it against the public key of the settings file.
void TestUrlPayment::cashierSignedBySandbox() {
    QpTestSandbox sandbox;
    QString why;
    QVERIFY2(sandbox.start({u"--quiet"_s}, &why), qPrintable(why));   // ready once its port takes a connection
    // The sandbox's port, to which the signing requests below are sent.
    const quint16 port = sandbox.port();

    QpTestApp app;
    QpApplication::setDelegate(&app.delegate());
    app.server().answerStatus(QpApiPay::kPaymentOnlineSyncCallback.path(), 200);
    // Signs through the sandbox's /provider/sign over HTTP; unlike the lambdas this answers
    // asynchronously, so the test waits instead of checking right after the click.
    QpPaymentClient::setSigner(QpPaymentClient::serviceSigner(QUrl(u"http://127.0.0.1:%1/provider/sign"_s.arg(port))));
    PayResults results;
    QpPaymentClient::payOrder(kOrder, kScheme, {});
    QpPaymentDialog* dialog = QpPaymentClient::currentDialog();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->payButton(), Qt::LeftButton);
    // Just after the click the dialog is still paying, waiting for the signature.
    QVERIFY(dialog->isPaying());
    // Waits up to 10 s for the announcement that follows the signature and the return URL.
    QVERIFY(QTest::qWaitFor([&] { return !results.values.isEmpty(); }, 10000));
    QCOMPARE(results.values, QList<bool>{true});
    QVERIFY(app.waitForRequests(1, QpApiPay::kPaymentOnlineSyncCallback.path()));

    QVERIFY(sandbox.stop());
    // With the signing service gone the result carries no signature: nothing is announced or
    // reported, and the payment keeps waiting.
    app.server().clearRequests();
    // pay begins the wait for kOrder's number again, since the first YES ended it, and opens the
    // cashier.
    QpPaymentHandOff::instance().pay(kOrder);
    QTest::mouseClick(QpPaymentClient::currentDialog()->payButton(), Qt::LeftButton);
    // The dialog closes even though signing fails with the service gone.
    QVERIFY(QTest::qWaitFor([&] { return !QpPaymentClient::currentDialog(); }, 10000));
    // Still only the first round's YES.
    QCOMPARE(results.values, QList<bool>{true});
    QCOMPARE(QpPaymentHandOff::instance().pending(), std::optional<QString>(kTradeNo));
    QVERIFY(app.waitForIdle());
    QVERIFY(app.server().requests().isEmpty());
}


namespace {
// The three ways one result reaches the hand-off: the provider's callback dictionary, the JSON
// return URL and the brace return URL.
enum Way { Dictionary, JsonURL, BraceURL };

// The provider's result text in the order of each form: the dictionary and JSON forms put the
// signature type before the signature, the brace form the signature first.
QString resultText(Way way, const QString& signedText, const QString& signature, bool withType) {
    // The brace form writes sign before sign_type, matching the braceForm rows.
    if (way == BraceURL)
        return signedText + "&sign=\"" + signature + "\"" + (withType ? u"&sign_type=\"RSA\""_s : QString());
    return signedText + (withType ? u"&sign_type=\"RSA\""_s : QString()) + "&sign=\"" + signature + "\"";
}

QUrl braceURL(const QString& status, const QString& result) {
    // name={value} pairs separated by ";", percent-encoded as a whole like the JSON form.
    const QString query = "resultStatus={" + status + "};memo={};result={" + result + "}";
    return QUrl(kScheme + "://safepay/?" + QString::fromLatin1(QUrl::toPercentEncoding(query)), QUrl::StrictMode);
}

// Hands one result to the delegate the way the row says; an empty status and text is no result.
void deliver(AppDelegate& delegate, Way way, const QString& status, const QString& result) {
    // An empty status and result give nullopt to the callback path and a safepay URL with no query
    // to the URL paths.
    const bool nothing = status.isEmpty() && result.isEmpty();
    switch (way) {
    case Dictionary:
        // The dictionary way calls handlePaymentResult directly, bypassing openURL, as the
        // provider's callback does.
        QpPaymentHandOff::instance().handlePaymentResult(nothing ? std::nullopt
                                             : std::optional<QpPaymentResult>(QpPaymentResult::fromDictionary(
                                                   {{"resultStatus", status}, {"memo", ""}, {"result", result}})));
        break;
    case JsonURL:
        // QVERIFY inside this void helper returns from deliver only; the failure is still recorded
        // for the row.
        QVERIFY(delegate.openURL(nothing ? QUrl(kScheme + "://safepay/") : returnURL(status, result),
                                 QpPaymentClient::kBundleIdentifier));
        break;
    case BraceURL:
        QVERIFY(delegate.openURL(nothing ? QUrl(kScheme + "://safepay/") : braceURL(status, result),
                                 QpPaymentClient::kBundleIdentifier));
        break;
    }
}
}  // namespace

// Lets Way serve as a QTest column type.
Q_DECLARE_METATYPE(Way)

void TestUrlPayment::resultHandling_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<QVariant>("pending");        // the waiting order's number; null: nothing waits
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("signedText");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<bool>("withType");
    QTest::addColumn<int>("times");               // how often the provider answers
    QTest::addColumn<QList<bool>>("announced");
    QTest::addColumn<QVariant>("reportedTradeNo");   // null: no report
    QTest::addColumn<bool>("stillPending");
    // The good signature over kPaidText, shared by the rows that sign kPaidText.
    const QString good = m_key.sign(kPaidText);
    QString altered = kPaidText;
    altered.replace("207.80", "0.01");
    // No out_trade_no key; trade_no is a different key, so outTradeNo gives "".
    const QString noNumber = u"partner=\"2088\"&trade_no=\"77\"&success=\"true\""_s;
    const QString otherNumber = QString(kPaidText).replace(kTradeNo, "240603000999");
    // An empty-string QVariant is not null, so "names none" rows begin a wait with "" instead of
    // ending it.
    const QVariant waiting(kTradeNo), none;
    // Every case runs once for each way, with the way's name prefixed to the row name.
    const QList<std::pair<Way, const char*>> ways{{Dictionary, "dictionary"}, {JsonURL, "JSON URL"}, {BraceURL, "brace URL"}};
    for (const auto& [way, name] : ways) {
        // The init-capture copies the structured binding, which a lambda cannot capture directly
        // before C++20.
        const auto row = [name = name](const char* what) -> QTestData& { return QTest::addRow("%s: %s", name, what); };
        // Empty status and text: the "no result" input, which ends the wait with NO and sends no
        // report.
        row("nothing") << way << waiting << u""_s << u""_s << u""_s << true << 1 << QList<bool>{false} << none << false;
        row("cancelled 6001") << way << waiting << u"6001"_s << u""_s << u""_s << false << 1 << QList<bool>{false} << none
                              << false;
        row("valid 9000") << way << waiting << u"9000"_s << kPaidText << good << true << 1 << QList<bool>{true}
                          << QVariant(kTradeNo) << false;
        // Altered text with the original signature: ignored, and the wait stays.
        row("altered text") << way << waiting << u"9000"_s << altered << good << true << 1 << QList<bool>{} << none << true;
        row("no signature type") << way << waiting << u"9000"_s << kPaidText << good << false << 1 << QList<bool>{} << none
                                 << true;
        // Both the hand-off and the text name no order, so they match; YES is reported with an
        // empty outTradeNo.
        row("no order number, hand-off names none") << way << QVariant(u""_s) << u"9000"_s << noNumber
                                                    << m_key.sign(noNumber) << true << 1 << QList<bool>{true}
                                                    << QVariant(u""_s) << false;
        row("no order number, hand-off names one") << way << waiting << u"9000"_s << noNumber << m_key.sign(noNumber)
                                                   << true << 1 << QList<bool>{} << none << true;
        // Nothing waits, so even a valid success is ignored.
        row("no hand-off pending") << way << none << u"9000"_s << kPaidText << good << true << 1 << QList<bool>{} << none
                                   << false;
        // The provider answers twice: the first result ends the wait and is reported, and the
        // second finds nothing waiting and is ignored.
        row("a second result") << way << waiting << u"9000"_s << kPaidText << good << true << 2 << QList<bool>{true}
                               << QVariant(kTradeNo) << false;
        // Validly signed, but for another order: ignored, and the wait stays.
        row("another trade number") << way << waiting << u"9000"_s << otherNumber << m_key.sign(otherNumber) << true << 1
                                    << QList<bool>{} << none << true;
    }
}

// One result handling for the provider's callback and both forms of the return URL.
void TestUrlPayment::resultHandling() {
    QFETCH(Way, way);
    QFETCH(QVariant, pending);
    QFETCH(QString, status);
    QFETCH(QString, signedText);
    QFETCH(QString, signature);
    QFETCH(bool, withType);
    QFETCH(int, times);
    QFETCH(QList<bool>, announced);
    QFETCH(QVariant, reportedTradeNo);
    QFETCH(bool, stillPending);
    QpTestApp app;
    QpPaymentHandOff::instance().setPaymentPublicKey(m_key.publicKeyBase64());
    app.server().answerStatus(QpApiPay::kPaymentOnlineSyncCallback.path(), 200);
    // A null pending ends the wait; any string, even "", begins one.
    if (pending.isNull()) QpPaymentHandOff::instance().end();
    else QpPaymentHandOff::instance().begin(pending.toString());
    PayResults results;
    LogLines log;
    // Rows with an empty signed text carry a null result with no sign fields, whatever withType
    // says.
    const QString result = signedText.isEmpty() ? QString() : resultText(way, signedText, signature, withType);
    for (int i = 0; i < times; ++i) deliver(app.delegate(), way, status, result);

    QCOMPARE(results.values, announced);
    QCOMPARE(QpPaymentHandOff::instance().pending().has_value(), stillPending);
    QVERIFY(app.waitForIdle());
    // Exactly one report when a trade number is expected, even in the row that delivers twice.
    QCOMPARE(app.server().requests(QpApiPay::kPaymentOnlineSyncCallback.path()).size(), reportedTradeNo.isNull() ? 0 : 1);
    if (!reportedTradeNo.isNull()) {
        // In every way, the callback field is the signed text alone.
        const QJsonObject expected{{"payCode", 4},
                                   {"resultStatus", 9000},
                                   {"outTradeNo", reportedTradeNo.toString()},
                                   {"callback", signedText},
                                   {"os", 2}};
        QP_COMPARE_JSON(app.server().lastRequest(QpApiPay::kPaymentOnlineSyncCallback.path()).bodyObject(), expected);
    }
    // The log keeps the result without its signature.
    if (!signature.isEmpty()) QVERIFY(!log.contains(signature));
}

// Brace-form parsing: text keeps the whole result value, resultString is the part before "&sign",
// and signString is the signature.
void TestUrlPayment::braceForm_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("signedText");
    QTest::addColumn<QString>("signature");
    // In brace order the signed part stops at "&sign" even though sign_type follows.
    QTest::newRow("all three") << u"resultStatus={9000};memo={};result={a=\"1\"&sign=\"c2ln\"&sign_type=\"RSA\"}"_s << true
                               << 9000 << u"a=\"1\"&sign=\"c2ln\"&sign_type=\"RSA\""_s << u"a=\"1\""_s << u"c2ln"_s;
    // Braces and "=" inside the memo value do not derail the parse: the status is still 6001 and
    // the result empty.
    QTest::newRow("braces and equals inside a value") << u"memo={x}y=z};resultStatus={6001};result={}"_s << true << 6001
                                                      << u""_s << u""_s << u""_s;
    // Unknown names are skipped, and a missing result gives empty texts.
    QTest::newRow("other names ignored") << u"extra={1};resultStatus={4000}"_s << true << 4000 << u""_s << u""_s << u""_s;
    // Here the signature is found without any sign_type, unlike the JSON form's row "signature
    // before its type".
    QTest::newRow("signature without its type") << u"resultStatus={9000};result={a=\"1\"&sign=\"c2ln\"}"_s << true << 9000
                                                << u"a=\"1\"&sign=\"c2ln\""_s << u"a=\"1\""_s << u""_s;
    // No braces means no names, so nothing is parsed.
    QTest::newRow("no names") << u"resultStatus=9000"_s << false << 0 << u""_s << u""_s << u""_s;
    // A value without its closing brace makes the whole query fail.
    QTest::newRow("unterminated") << u"resultStatus={9000"_s << false << 0 << u""_s << u""_s << u""_s;
}

void TestUrlPayment::braceForm() {
    QFETCH(QString, query);
    QFETCH(bool, parsed);
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(QString, signedText);
    QFETCH(QString, signature);
    const QUrl url(kScheme + "://safepay/?" + QString::fromLatin1(QUrl::toPercentEncoding(query)), QUrl::StrictMode);
    const std::optional<QpPaymentResult> result = QpPaymentResult::fromURL(url);
    QCOMPARE(result.has_value(), parsed);
    // The dictionary is empty exactly when the result does not parse.
    QCOMPARE(QpPaymentResult::dictionaryFromURL(url).isEmpty(), !parsed);
    if (!result) return;
    QCOMPARE(result->statusCode, status);
    QCOMPARE(result->text, text);
    QCOMPARE(result->resultString, signedText);
    QCOMPARE(result->signString, signature);
}

// The payment screens' hand-off: the order waits, the cashier's answer comes back through the
// callback when no application takes the return URL, and runs the same handling.
void TestUrlPayment::handOffThroughCallback() {
    QpTestApp app;
    QpPaymentHandOff::instance().setPaymentPublicKey(m_key.publicKeyBase64());
    app.server().answerStatus(QpApiPay::kPaymentOnlineSyncCallback.path(), 200);
    QpPaymentClient::setSigner([&](const QString& text, std::function<void(const QString&)> done) { done(m_key.sign(text)); });
    PayResults results;
    LogLines log;
    // end() clears init's wait, so the check below shows that pay itself begins the wait.
    QpPaymentHandOff::instance().end();
    QpPaymentHandOff::instance().pay(kOrder);
    QCOMPARE(QpPaymentHandOff::instance().pending(), std::optional<QString>(kTradeNo));
    // The order is logged with its number but without its signature.
    QVERIFY(log.contains("out_trade_no=\"240603000111\""));
    QVERIFY(!log.contains("sign=\"c2VydmVy\""));   // the order's signature stays out of the log
    QpPaymentDialog* dialog = QpPaymentClient::currentDialog();
    QVERIFY(dialog);
    // pay gives the cashier no scheme, so the answer returns through the callback and runs the
    // same handling as a return URL.
    QTest::mouseClick(dialog->payButton(), Qt::LeftButton);
    QCOMPARE(results.values, QList<bool>{true});
    // The YES ended the wait, and the report names the order.
    QVERIFY(!QpPaymentHandOff::instance().pending());
    QVERIFY(app.waitForRequests(1, QpApiPay::kPaymentOnlineSyncCallback.path()));
    QCOMPARE(app.server().lastRequest(QpApiPay::kPaymentOnlineSyncCallback.path()).bodyObject().value("outTradeNo").toString(), kTradeNo);

    // Cancelled: NO, and the wait ends.
    QpPaymentHandOff::instance().pay(kOrder);
    // pay began a new wait; cancelling answers NO through the callback.
    QTest::mouseClick(QpPaymentClient::currentDialog()->cancelButton(), Qt::LeftButton);
    // The extra parentheses keep the brace list's comma from splitting the macro's arguments.
    QCOMPARE(results.values, (QList<bool>{true, false}));
    QVERIFY(!QpPaymentHandOff::instance().pending());
}

// Creates the application object and runs every private slot; the moc include is needed because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestUrlPayment)
#include "tst_url_payment.moc"
