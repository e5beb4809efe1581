#include "QpCallSuccess.h"
#include "QpFakeServer.h"
#include "QpNetworking.h"
#include "QpTestEnvironment.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// Deals with the statuses the application's hook deals with (301 to 307 but 303, which reaches
// the screen), marking those answers handled.
class StatusHook : public QpNetworkingStatusHook {
public:
    bool handleNetWorkingError(QpResponse& response, const QpError& error) override {
        const int status = response.status();
        if (!error && status >= 301 && status <= 307 && status != 303) response.markHandled();
        return error || status != 200;
    }
};

const QString kPath = u"app/interface/wallet/transfer.do"_s;
}

// A call that moves money counts as done only for an answer with head status 200 that nobody
// dealt with, as the server's answer travels through the real client.
class TestCallSuccess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void onlyAnUnhandled200Succeeds_data();
    void onlyAnUnhandled200Succeeds();

private:
    std::unique_ptr<QpTestEnvironment> m_env;
    std::unique_ptr<QpFakeServer> m_server;
    StatusHook m_hook;
};

void TestCallSuccess::init() {
    m_env = std::make_unique<QpTestEnvironment>(false);
    m_server = std::make_unique<QpFakeServer>();
    QpNetworking::setStatusHook(&m_hook);
}

void TestCallSuccess::cleanup() {
    QpNetworking::setStatusHook(nullptr);
    m_server.reset();
    m_env.reset();
}

void TestCallSuccess::onlyAnUnhandled200Succeeds_data() {
    QTest::addColumn<QString>("answer");   // "transport", "http <code>", "no head", or a head status
    QTest::addColumn<bool>("succeeded");
    QTest::newRow("transport error") << u"transport"_s << false;
    QTest::newRow("http error") << u"http 500"_s << false;
    QTest::newRow("answer without a head") << u"no head"_s << false;
    QTest::newRow("200") << u"200"_s << true;
    QTest::newRow("handled status") << u"301"_s << false;
    QTest::newRow("handled sign-in status") << u"302"_s << false;
    QTest::newRow("303 reaches the screen") << u"303"_s << false;
    QTest::newRow("500 in the head") << u"500"_s << false;
}

void TestCallSuccess::onlyAnUnhandled200Succeeds() {
    QFETCH(QString, answer);
    QFETCH(bool, succeeded);
    if (answer == u"transport") m_server->failTransport(kPath);
    else if (answer.startsWith(u"http ")) m_server->answerJson(kPath, {{"message", "boom"}}, answer.mid(5).toInt());
    else if (answer == u"no head") m_server->answerJson(kPath, {{"body", QJsonObject{}}});
    else m_server->answerStatus(kPath, answer.toInt(), {{"result", true}}, {{"exception", "message"}});

    std::unique_ptr<QpNetworking> client(QpNetworking::resetNetworkWithURL(m_server->baseUrl().toString()));
    std::optional<bool> result;
    client->POST(kPath, {{"amount", 12.5}}, [&](const QpResponse& response, const QpError& error) {
        result = QpMoneyCallSucceeded(response, error);
    });
    QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    QCOMPARE(*result, succeeded);
    QCOMPARE(m_server->requests(kPath).size(), 1);   // a call that moves money reaches the server once
}

QTEST_MAIN(TestCallSuccess)
#include "tst_call_success.moc"
