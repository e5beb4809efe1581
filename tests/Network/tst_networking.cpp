/*
 * Tests the networking client against a local fake server. The tests cover the request envelope
 * built from a shared head plus per-call params, and the on-disk answer cache kept per session.
 * They also check how each kind of failure reaches both the global status hook and the caller's
 * completion, and that a fixed deadline counted from the send holds under a movable clock. A
 * request that may have reached the server must be neither sent again nor reported as surely not
 * run. init() gives every test a fresh environment, fake server and emptied recording hook, and
 * cleanup() unhooks before tearing them down. Most tests build a client aimed at the fake server
 * with client(), post through post(), then compare the completions with what the server recorded
 * and what the hook saw.
 */
#include "QpApiOrder.h"
#include "QpApiSystem.h"
#include "QpApiUser.h"
#include "QpFakeServer.h"
#include "QpJsonAssert.h"
#include "QpModelCheckCDN.h"
#include "QpModelGetUserInfo.h"
#include "QpModelMapper.h"
#include "QpModelRegistry.h"
#include "QpNetworking.h"
#include "QpSetting.h"
#include "QpTestEnvironment.h"
#include "QpUtility.h"
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Records what the hook saw; marks answers handled for every status but 200, as the real hook does.
class RecordingHook : public QpNetworkingStatusHook {
public:
    // Each call appends one entry: -1 when an error is present, the answer's status otherwise. A
    // scripted head status 303 therefore leaves {303}, and a transport failure leaves {-1}. The
    // return value is true exactly when there was an error or the status was not 200.
    bool handleNetWorkingError(QpResponse& response, const QpError& error) override {
        calls << (error ? -1 : response.status());
        if (!error && response.status() != 200) response.markHandled();
        return error || response.status() != 200;
    }
    // Emptied by init() before each test row, so comparisons see only that row's hook calls.
    QList<int> calls;
};

// One completion's arguments, copied out of the callback so a test can inspect them after the
// event loop has run.
struct Call {
    QpResponse response;
    QpError error;
};
}

class TestNetworking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void envelopeCarriesSharedHead();
    void headMergeIsForOneRequest();
    void emptyPathSendsNothing();
    void tokenAndCity();
    void interfaceName_data();
    void interfaceName();
    void answerCacheSequence();
    void cacheIsPerSession();
    void failuresReachHookAndCompletion_data();
    void failuresReachHookAndCompletion();
    void newAddressListSwitchesBaseAddress();
    void silentServerEndsInTransportFailure();
    void brokenConnectionSendsOnce_data();
    void brokenConnectionSendsOnce();
    void trickleEndsAtTheDeadline();
    void outcomeUnknownOnlyWhenSent_data();
    void outcomeUnknownOnlyWhenSent();
    void redirectIsNotFollowed();
    void pathTableNamesRegisteredClasses();

private:
    // Posts and waits for `count` completions.
    QList<Call> post(QpNetworking* client, const QString& path, const QJsonObject& params, int count = 1) {
        QList<Call> calls;
        client->POST(path, params, [&](const QpResponse& r, const QpError& e) { calls << Call{r, e}; });
        // Waits up to 5000 ms for at least count completions. On timeout it only warns and returns
        // what arrived, so the test's own size check is what fails.
        if (!QTest::qWaitFor([&] { return calls.size() >= count; }, 5000))
            qWarning("POST %s: %d of %d completions", qPrintable(path), int(calls.size()), count);
        // One more event pass gives any further queued completion a chance to land, so a test
        // comparing the size also catches an unwanted extra delivery.
        QCoreApplication::processEvents();
        return calls;
    }
    // Each call builds a new client aimed at the fake server's base address. The caller owns it
    // and deletes it or wraps it in a unique_ptr.
    QpNetworking* client() { return QpNetworking::resetNetworkWithURL(m_server->baseUrl().toString()); }

    // Tests that move time with QpTestEnvironment::advance replace this with one built from true.
    std::unique_ptr<QpTestEnvironment> m_env;
    std::unique_ptr<QpFakeServer> m_server;
    // Installed as the global status hook in init() and removed in cleanup() before the server and
    // environment are destroyed.
    RecordingHook m_hook;
};

void TestNetworking::init() {
    m_env = std::make_unique<QpTestEnvironment>(false);
    m_server = std::make_unique<QpFakeServer>();
    m_hook.calls.clear();
    QpNetworking::setStatusHook(&m_hook);
}

void TestNetworking::cleanup() {
    // Teardown runs in the reverse order of init(), so the global hook stops pointing at this
    // member before the server and environment go away.
    QpNetworking::setStatusHook(nullptr);
    m_server.reset();
    m_env.reset();
}

void TestNetworking::envelopeCarriesSharedHead() {
    // The token is stored before client() runs, so the new client starts with it in its shared
    // head.
    QpUtility::setLoginToken("user-token");
    m_server->answerStatus(QpApiOrder::kGetMyOrders.path(), 200, {{"orderList", QJsonArray()}});
    QpNetworking* c = client();
    const QList<Call> calls = post(c, QpApiOrder::kGetMyOrders.path(), {{"startIdx", 0}, {"pageSize", 10}});
    QCOMPARE(calls.size(), 1);
    QVERIFY(!calls.first().error);
    QCOMPARE(calls.first().response.status(), 200);

    const QpRecordedRequest req = m_server->lastRequest();
    QCOMPARE(req.path, QpApiOrder::kGetMyOrders.path());
    // The sent body is an object with "head" holding the shared fields and "body" holding the
    // caller's params unchanged. "id" is expected to be the path's interface name.
    QP_COMPARE_JSON(req.body, (QJsonObject{{"head", QJsonObject{{"appUUID", QpSetting::appUUID()},
                                                                {"id", "getMyOrders"},
                                                                {"os", "2"},
                                                                {"selectCityId", "2"},
                                                                {"token", "user-token"},
                                                                {"version", QpUtility::getBundleVersion()}}},
                                           {"body", QJsonObject{{"startIdx", 0}, {"pageSize", 10}}}}));
    delete c;
}

// When params hold both "head" and "body", the given head's keys are merged over the shared head
// for that request only. This can even replace the token, and only the inner "body" is sent as the
// body.
void TestNetworking::headMergeIsForOneRequest() {
    QpUtility::setLoginTokenGuest("guest-token");
    m_server->answerStatus("app/interface/recharge/recharge.do", 200);
    QpNetworking* c = client();
    post(c, "app/interface/recharge/recharge.do",
         {{"head", QJsonObject{{"uniqueId", "u-1"}, {"uniqueRequired", "false"}, {"token", "other"}}},
          {"body", QJsonObject{{"amount", 10}}}});
    // The merged keys arrive, and the caller's "token" wins over the stored guest token.
    QJsonObject head = m_server->lastRequest().head();
    QCOMPARE(head["uniqueId"].toString(), u"u-1"_s);
    QCOMPARE(head["uniqueRequired"].toString(), u"false"_s);
    QCOMPARE(head["token"].toString(), u"other"_s);
    QP_COMPARE_JSON(m_server->lastRequest().bodyObject(), (QJsonObject{{"amount", 10}}));

    // The shared head kept its own values.
    post(c, "app/interface/recharge/recharge.do", {{"head", QJsonObject{{"x", 1}}}});
    head = m_server->lastRequest().head();
    // The first call's "uniqueId" is gone, showing that the merge did not write into the client's
    // shared head.
    QVERIFY(!head.contains("uniqueId"));
    // With only a guest token stored, the shared head carries it.
    QCOMPARE(head["token"].toString(), u"guest-token"_s);
    // "head" without "body": the whole dictionary is the body.
    QP_COMPARE_JSON(m_server->lastRequest().bodyObject(), (QJsonObject{{"head", QJsonObject{{"x", 1}}}}));
    delete c;
}

void TestNetworking::emptyPathSendsNothing() {
    QpNetworking* c = client();
    bool called = false;
    // An empty path is rejected at once: POST returns a task that tests false, no completion runs
    // even after events are processed, and the server records nothing.
    QVERIFY(!c->POST("", {}, [&](const QpResponse&, const QpError&) { called = true; }));
    QCoreApplication::processEvents();
    QVERIFY(!called);
    QVERIFY(m_server->requests().isEmpty());
    delete c;
}

void TestNetworking::tokenAndCity() {
    QpNetworking* c = client();
    // A fresh client with no stored token sends the token key with an empty value rather than
    // leaving it out.
    QCOMPARE(c->header()["token"].toString(), u""_s);
    c->setToken("t");
    QCOMPARE(c->header()["token"].toString(), u"t"_s);
    c->setToken(QString());
    // Comparing against a QJsonValue checks that a null token is stored as an empty string, not as
    // null or a missing key.
    QCOMPARE(c->header()["token"], QJsonValue(u""_s));
    c->setCity("12");
    QCOMPARE(c->header()["selectCityId"].toString(), u"12"_s);
    c->setCity(QString());
    // Unlike the token, clearing the city removes "selectCityId" from the head altogether.
    QVERIFY(!c->header().contains("selectCityId"));
    delete c;
}

// The rows show the rule: the name is the part after the last slash with a ".do" ending dropped. A
// shorter ending such as ".d" stays, and a path with no slash gives its whole file name minus
// ".do".
void TestNetworking::interfaceName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("signin") << QpApiUser::kSignin.path() << "signin";
    QTest::newRow("four characters") << "a/b.do" << "b";
    QTest::newRow("three characters stay") << "a/x.d" << "x.d";
    QTest::newRow("no folder") << "getUserInfo.do" << "getUserInfo";
}

void TestNetworking::interfaceName() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(QpNetworking::interfaceName(path), name);
}

// Walks the cache for one path and one token through four phases: first fill, unchanged answer,
// changed answer, handled status.
void TestNetworking::answerCacheSequence() {
    const QString path = QpApiUser::kGetUserInfo.path();
    QpUtility::setLoginToken("t1");
    QpNetworking* c = client();
    // Replaces every script so each phase answers only with its own nickname. beginTime and
    // endTime move with begin, so answers differing only in these times must count as the same.
    auto userAnswer = [&](const QString& nick, int begin) {
        m_server->clearScripts();
        m_server->answerStatus(path, 200, {{"user", QJsonObject{{"nickName", nick}}}},
                               {{"beginTime", begin}, {"endTime", begin + 5}});
    };

    userAnswer("张三", 100);
    QCOMPARE(post(c, path, {}).size(), 1);   // no cache yet: one call
    // The cache file is named by the interface name under cacheFolder().
    const QString file = QpNetworking::cacheFolder() + "/getUserInfo";
    QVERIFY(QFileInfo::exists(file));
    // The stored answer must not be readable by group or others.
    QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // Same answer but other times: only the stored answer is delivered.
    userAnswer("张三", 200);
    QList<Call> calls;
    QpNetworking::Task task = c->POST(path, {}, [&](const QpResponse& r, const QpError& e) { calls << Call{r, e}; });
    // With a stored answer, the callback runs inside POST itself, before the network reply exists.
    QCOMPARE(calls.size(), 1);   // the stored answer, at once
    // The test waits on the reply's finished signal rather than on calls, because no second call
    // is expected.
    QSignalSpy done(task.data(), &QNetworkReply::finished);
    QVERIFY(done.wait(5000));
    QCoreApplication::processEvents();
    QCOMPARE(calls.size(), 1);   // the fresh answer equals it: no second call

    // A changed answer: stored first, then the fresh one.
    userAnswer("李四", 300);
    // A changed answer gives two completions: the stored one first, then the fresh one.
    calls = post(c, path, {}, 2);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).response.resultAs<QpModelGetUserInfo>()->user->nickName.toString(), u"张三"_s);
    QCOMPARE(calls.at(1).response.resultAs<QpModelGetUserInfo>()->user->nickName.toString(), u"李四"_s);

    // A handled status is delivered but not stored.
    m_server->clearScripts();
    m_server->answerStatus(path, 302, {{"user", QJsonObject{{"nickName", "王五"}}}});
    // Status 302 in the head is marked handled by the hook. The caller still gets the stored
    // answer and then the handled one.
    calls = post(c, path, {}, 2);
    QVERIFY(calls.at(1).response.handled());
    calls = post(c, path, {}, 1);
    // The next post first delivers the second nickname again, showing that the handled answer did
    // not replace the cache.
    QCOMPARE(calls.at(0).response.resultAs<QpModelGetUserInfo>()->user->nickName.toString(), u"李四"_s);
    delete c;
}

void TestNetworking::cacheIsPerSession() {
    const QString path = QpApiUser::kGetUserInfo.path();
    QpNetworking* c = client();
    c->setToken("account-a");
    m_server->answerStatus(path, 200, {{"user", QJsonObject{{"nickName", "A"}}}});
    post(c, path, {});
    c->setToken("account-b");
    QList<Call> calls;
    c->POST(path, {}, [&](const QpResponse& r, const QpError& e) { calls << Call{r, e}; });
    // The cache is kept per token: after switching accounts, POST delivers nothing synchronously,
    // and the only completion comes from the network.
    QVERIFY(calls.isEmpty());   // account A's answer is not handed to account B
    QTRY_COMPARE(calls.size(), 1);
    // removeCacheFolder deletes the folder itself, not just its files.
    QpNetworking::removeCacheFolder();
    QVERIFY(!QFileInfo::exists(QpNetworking::cacheFolder()));
    delete c;
}

// Every mode must end in exactly one completion and one hook call. A hookSaw of -1 means the hook
// received an error rather than a status.
void TestNetworking::failuresReachHookAndCompletion_data() {
    QTest::addColumn<int>("mode");   // 0 transport, 1 HTTP 500, 2 no head, 3 unmappable, 4 status 303
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("hookSaw");
    QTest::newRow("transport") << 0 << int(QpError::Kind::Transport) << -1;
    QTest::newRow("http 500") << 1 << int(QpError::Kind::Http) << -1;
    QTest::newRow("no head") << 2 << int(QpError::Kind::Mapping) << -1;
    QTest::newRow("null in a scalar") << 3 << int(QpError::Kind::Mapping) << -1;
    // A non-200 status in the head is not an error: the kind is None, and the hook sees the status
    // and marks it handled.
    QTest::newRow("303 reaches the screen") << 4 << int(QpError::Kind::None) << 303;
}

void TestNetworking::failuresReachHookAndCompletion() {
    QFETCH(int, mode);
    QFETCH(int, kind);
    QFETCH(int, hookSaw);
    const QString path = QpApiSystem::kCheckCdn.path();
    switch (mode) {
    case 0: m_server->failTransport(path); break;
    // An HTTP 500 whose body is JSON is still mapped, so its message is reachable through
    // errorResult, as checked below.
    case 1: m_server->answerJson(path, {{"statusCode", 500}, {"message", "boom"}}, 500); break;
    // A well-formed JSON answer without "head" is a mapping error.
    case 2: m_server->answerJson(path, {{"body", QJsonObject{}}}); break;
    // A null where the model expects a scalar also fails mapping.
    case 3: m_server->answerStatus(path, 200, {{"updateFlag", QJsonValue::Null}}); break;
    case 4: m_server->answerStatus(path, 303); break;
    }
    QpNetworking* c = client();
    const QList<Call> calls = post(c, path, {});
    QCOMPARE(calls.size(), 1);
    QCOMPARE(int(calls.first().error.kind), kind);
    QCOMPARE(m_hook.calls, (QList<int>{hookSaw}));
    if (mode == 1) QCOMPARE(calls.first().response.errorResult->message.toString(), u"boom"_s);
    delete c;
}

// Storing a CDN answer whose list holds an "app" entry makes the rebuilt shared instance send to
// that entry's address and port.
void TestNetworking::newAddressListSwitchesBaseAddress() {
    QpFakeServer second;
    const auto answer = QpModelMapper::fromJson<QpModelCheckCDN>(QJsonObject{
        {"head", QJsonObject{{"status", 200}}},
        {"body", QJsonObject{{"updateFlag", true},
                             {"verNo", 2},
                             {"cdnList", QJsonArray{QJsonObject{{"name", "app"},
                                                                {"address", "127.0.0.1"},
                                                                {"port", second.port()},
                                                                {"sslPort", 0}}}}}}});
    QpSetting::setCDN(*answer);
    // The shared instance is rebuilt after the setting is stored, so it picks up the new address.
    QpNetworking::resetInstance();
    second.answerStatus("app/interface/feedback/feedback.do", 200);
    const QList<Call> calls = post(QpNetworking::instance(), "app/interface/feedback/feedback.do", {});
    QCOMPARE(calls.size(), 1);
    QVERIFY(!calls.first().error);
    QCOMPARE(second.requests().size(), 1);
    // The default fake server receives nothing: the old base address is no longer used.
    QVERIFY(m_server->requests().isEmpty());
}

void TestNetworking::silentServerEndsInTransportFailure() {
    m_env.reset();
    m_env = std::make_unique<QpTestEnvironment>(true);
    const QString path = "app/interface/feedback/feedback.do";
    QpScriptedAnswer silent;
    // A held answer lets the server read the request but never reply until releaseHeld().
    silent.hold = true;
    m_server->script(path, silent);
    std::unique_ptr<QpNetworking> c(client());
    QList<Call> calls;
    c->POST(path, {}, [&](const QpResponse& r, const QpError& e) { calls << Call{r, e}; });
    QVERIFY(m_server->waitForRequests(1));

    // The clock is moved from the send onward: at 59000 ms there is still no completion, and at
    // 60000 ms the deadline ends the call.
    QpTestEnvironment::advance(59000);
    QVERIFY(calls.isEmpty());
    QpTestEnvironment::advance(1000);
    QVERIFY(QTest::qWaitFor([&] { return !calls.isEmpty(); }, 5000));
    // The deadline reports a transport error, and the hook receives it once.
    QCOMPARE(int(calls.first().error.kind), int(QpError::Kind::Transport));
    QCOMPARE(m_hook.calls, (QList<int>{-1}));
    // Lets the server finish the held exchange before teardown.
    m_server->releaseHeld();
}

void TestNetworking::brokenConnectionSendsOnce_data() {
    QTest::addColumn<QpConnectionBreak>("how");
    QTest::newRow("closed") << QpConnectionBreak::Close;
    QTest::newRow("reset") << QpConnectionBreak::Reset;
    QTest::newRow("cut inside the status line") << QpConnectionBreak::InStatusLine;
    QTest::newRow("cut inside the headers") << QpConnectionBreak::InHeaders;
    QTest::newRow("answer without an HTTP head") << QpConnectionBreak::NoHead;
}

// A payment must never run twice: when the connection breaks after the server has read the request,
// the request is not sent again, and the caller hears of the failure once.
void TestNetworking::brokenConnectionSendsOnce() {
    // Each row breaks the connection at a different point after the server has read the request.
    QFETCH(QpConnectionBreak, how);
    const QString path = "app/interface/payment/pay.do";
    m_server->breakConnection(path, how);
    std::unique_ptr<QpNetworking> c(client());
    const QList<Call> calls = post(c.get(), path, {{"amount", 1}});
    QCOMPARE(calls.size(), 1);
    QCOMPARE(int(calls.first().error.kind), int(QpError::Kind::Transport));
    QVERIFY(!calls.first().response.result);
    QCOMPARE(m_hook.calls, (QList<int>{-1}));
    // A request sent again would have arrived before the client gave up.
    QCOMPARE(m_server->requests(path).size(), 1);
    QCOMPARE(calls.size(), 1);
    // The client keeps nothing pending for the broken request.
    QCOMPARE(c->pendingRequests(), 0);
}

// The deadline counts from the send: bytes that trickle in do not push it back. The server sends its
// second byte a moment later, as the network stack reports progress at most ten times a second.
void TestNetworking::trickleEndsAtTheDeadline() {
    m_env.reset();
    m_env = std::make_unique<QpTestEnvironment>(true);
    const QString path = "app/interface/feedback/feedback.do";
    QpScriptedAnswer slow;
    // A complete, valid answer that the server sends a byte at a time instead of all at once.
    slow.body = R"({"head":{"status":200},"body":{}})";
    slow.trickle = true;
    m_server->script(path, slow);
    std::unique_ptr<QpNetworking> c(client());
    QList<Call> calls;
    const QpNetworking::Task task = c->POST(path, {}, [&](const QpResponse& r, const QpError& e) { calls << Call{r, e}; });
    // The spy proves that bytes do arrive before the deadline.
    QSignalSpy received(task.data(), &QNetworkReply::readyRead);
    QVERIFY(m_server->waitForRequests(1));
    QVERIFY(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));

    // 40000 ms after the send, another byte is made to arrive.
    QpTestEnvironment::advance(40000);
    received.clear();
    QVERIFY(m_server->trickle(150) > 0);
    QVERIFY(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    // The total is now 59000 ms since the send. The byte received at 40 s did not push the
    // deadline back.
    QpTestEnvironment::advance(19000);
    QVERIFY(calls.isEmpty());
    QpTestEnvironment::advance(1000);
    QVERIFY(QTest::qWaitFor([&] { return !calls.isEmpty(); }, 5000));
    QCOMPARE(int(calls.first().error.kind), int(QpError::Kind::Transport));
    // The request left the device, so its outcome counts as unknown even though the failure is a
    // transport one.
    QVERIFY(calls.first().error.outcomeUnknown());
    QCOMPARE(m_hook.calls, (QList<int>{-1}));
    QCOMPARE(c->pendingRequests(), 0);
}

// Each row gives the failure kind, whether the request was sent, and whether its outcome is
// unknown. Every sent row is unknown except the plain 500.
void TestNetworking::outcomeUnknownOnlyWhenSent_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("unknown");
    QTest::newRow("connection refused") << "refused" << int(QpError::Kind::Transport) << false << false;
    QTest::newRow("cut after the request") << "cut" << int(QpError::Kind::Transport) << true << true;
    QTest::newRow("no answer by the deadline") << "silent" << int(QpError::Kind::Transport) << true << true;
    // The network stack reports the body's progress late (from its own thread): a deadline that comes
    // before any report cannot tell that nothing left.
    QTest::newRow("deadline before any progress") << "deadline at once" << int(QpError::Kind::Transport) << true << true;
    QTest::newRow("gateway timed out") << "504" << int(QpError::Kind::Http) << true << true;
    // A 500 counts as a known failure, while a 504 leaves the outcome unknown.
    QTest::newRow("server error") << "500" << int(QpError::Kind::Http) << true << false;
    QTest::newRow("answer without a head") << "headless" << int(QpError::Kind::Mapping) << true << true;
}

// A request that left the device may have been acted on; one that never reached a server was not.
void TestNetworking::outcomeUnknownOnlyWhenSent() {
    QFETCH(QString, how);
    QFETCH(int, kind);
    QFETCH(bool, sent);
    QFETCH(bool, unknown);
    m_env.reset();
    m_env = std::make_unique<QpTestEnvironment>(true);
    const QString path = "app/interface/qrcode/qrcodePay.do";
    QString base = m_server->baseUrl().toString();
    if (how == u"refused") {
        QTcpServer closed;
        // Listening and then closing yields a local port with nothing behind it, so connecting
        // there is refused before anything is sent.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        base = u"http://127.0.0.1:%1/"_s.arg(closed.serverPort());
        closed.close();
    } else if (how == u"cut") {
        m_server->failTransport(path);
    } else if (how == u"silent" || how == u"deadline at once") {
        QpScriptedAnswer silent;
        silent.hold = true;
        m_server->script(path, silent);
    } else if (how == u"headless") {
        m_server->answerJson(path, {{"body", QJsonObject()}});
    } else {
        // The remaining rows name an HTTP status, parsed from how and answered with an empty JSON
        // object.
        m_server->answerJson(path, {}, how.toInt());
    }
    // base stays the fake server's address except in the refused row.
    std::unique_ptr<QpNetworking> c(QpNetworking::resetNetworkWithURL(base));
    QList<Call> calls;
    c->POST(path, {{"amount", 1}}, [&](const QpResponse& r, const QpError& e) { calls << Call{r, e}; });
    if (how == u"silent") {
        // The test waits until the server holds the request before moving the clock, so the
        // request counts as sent.
        QVERIFY(m_server->waitForRequests(1));
        QpTestEnvironment::advance(60000);
    } else if (how == u"deadline at once") {
        // The clock moves before any progress report, and the request must still count as sent.
        QpTestEnvironment::advance(60000);
    }
    QVERIFY(QTest::qWaitFor([&] { return !calls.isEmpty(); }, 5000));
    const QpError& error = calls.first().error;
    QCOMPARE(int(error.kind), kind);
    QCOMPARE(error.requestSent, sent);
    QCOMPARE(error.outcomeUnknown(), unknown);
    m_server->releaseHeld();
}

// An answer that sends the call elsewhere ends it as an error; the other host hears nothing.
void TestNetworking::redirectIsNotFollowed() {
    QpFakeServer other;
    const QString path = QpApiUser::kGetSummaryReport.path();
    other.answerStatus(path, 200);
    QpScriptedAnswer moved;
    moved.httpStatus = 302;
    // An absolute Location pointing at the other server for the same path.
    moved.location = other.baseUrl().resolved(QUrl(path)).toEncoded();
    m_server->script(path, moved);
    std::unique_ptr<QpNetworking> c(client());
    const QList<Call> calls = post(c.get(), path, {});
    QCOMPARE(calls.size(), 1);
    QCOMPARE(int(calls.first().error.kind), int(QpError::Kind::Http));
    // The completion carries the redirect's own status 302 as an HTTP error, with no result.
    QCOMPARE(calls.first().error.httpStatus, 302);
    QVERIFY(!calls.first().response.result);
    QCOMPARE(m_hook.calls, (QList<int>{-1}));
    QVERIFY(other.requests().isEmpty());
}

// The table maps each path to a model class name. Each name must be registered and inherit
// QpModelPkgBase, and failures are collected so one message lists them all.
void TestNetworking::pathTableNamesRegisteredClasses() {
    const auto& table = QpNetworking::pathModelTable();
    // A fixed count catches entries added or removed without updating the test.
    QCOMPARE(table.size(), 88);
    QStringList missing;
    for (auto it = table.begin(); it != table.end(); ++it) {
        const QpModelClass* cls = QpModelRegistry::classNamed(it.value());
        if (!cls || !cls->inherits(QpModelPkgBase::staticModelClass())) missing << it.key() + " -> " + it.value();
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join("\n")));
    // Guest sign-in and sign-in share one model class.
    QCOMPARE(table.value(QpApiUser::kGuestSignin.path()), table.value(QpApiUser::kSignin.path()));
    // The class used for error bodies must also be registered.
    QVERIFY(QpModelRegistry::classNamed(QpNetworking::errorModelClassName()));
}

QTEST_MAIN(TestNetworking)
#include "tst_networking.moc"
