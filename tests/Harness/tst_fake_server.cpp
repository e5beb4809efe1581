/*
 * Tests the fake HTTP server by posting JSON through a real QNetworkAccessManager, then reading
 * both the reply and what the server recorded. Each slot starts its own server, scripts answers
 * per path, posts, and waits with finish before reading anything. The cases cover a scripted
 * answer, a queue of answers for one path, an unscripted path, a broken connection and an answer
 * held back until released.
 */
#include "QpApiUser.h"
#include "QpFakeServer.h"
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestFakeServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordsRequestAndAnswersScript();
    void scriptedSequenceAndUnscriptedPath();
    void transportFailure();
    void heldAnswerWaitsForRelease();

private:
    // Sets the JSON content type so the recorded headers can be checked; the caller owns the reply
    // and deletes it later.
    QNetworkReply* post(const QUrl& url, const QByteArray& body) {
        QNetworkRequest req(url);
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return m_nam.post(req, body);
    }
    // The spy is made before the isFinished check, so a finished signal fired in between is still
    // caught; true when the reply ended within five seconds.
    static bool finish(QNetworkReply* reply) {
        QSignalSpy spy(reply, &QNetworkReply::finished);
        return reply->isFinished() || spy.wait(5000);
    }
    QNetworkAccessManager m_nam;
};

void TestFakeServer::recordsRequestAndAnswersScript() {
    QpFakeServer server;
    QVERIFY(server.port() > 0);
    // The scripted status comes back twice, as the HTTP status and inside the answer's head, with
    // the given fields under body.
    server.answerStatus(QpApiUser::kSignin.path(), 200, {{"token", "t-1"}});
    // The user name is not ASCII, so the check on the recorded body shows it survives the round
    // trip unchanged.
    QNetworkReply* reply = post(server.baseUrl().resolved(QUrl(QpApiUser::kSignin.path())),
                                R"({"head":{"id":"signin"},"body":{"userName":"张三"}})");
    QVERIFY(finish(reply));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    QCOMPARE(answer["head"].toObject()["status"].toInt(), 200);
    QCOMPARE(answer["body"].toObject()["token"].toString(), u"t-1"_s);

    const QpRecordedRequest rec = server.lastRequest();
    QCOMPARE(rec.method, u"POST"_s);
    QCOMPARE(rec.path, QpApiUser::kSignin.path());
    QCOMPARE(rec.head()["id"].toString(), u"signin"_s);
    QCOMPARE(rec.bodyObject()["userName"].toString(), u"张三"_s);
    // Header names are looked up in lower case.
    QCOMPARE(rec.headers.value("content-type"), u"application/json"_s);
    reply->deleteLater();
}

void TestFakeServer::scriptedSequenceAndUnscriptedPath() {
    QpFakeServer server;
    // Two answers for one path are used in order, one per request: 302 first, then 200.
    server.answerStatus("a.do", 302);
    server.answerStatus("a.do", 200);
    QList<int> statuses;
    for (int i = 0; i < 3; ++i) {
        QNetworkReply* r = post(server.baseUrl().resolved(QUrl("a.do")), "{}");
        QVERIFY(finish(r));
        statuses << QJsonDocument::fromJson(r->readAll()).object()["head"].toObject()["status"].toInt();
        r->deleteLater();
    }
    QCOMPARE(statuses, (QList<int>{302, 200, 200}));   // the last script stays
    QNetworkReply* r = post(server.baseUrl().resolved(QUrl("missing.do")), "{}");
    QVERIFY(finish(r));
    // A path with no script gets HTTP 404, yet it is still recorded, as the next check shows.
    QCOMPARE(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    QCOMPARE(server.requestedPaths(), (QStringList{"a.do", "a.do", "a.do", "missing.do"}));
    r->deleteLater();
}

void TestFakeServer::transportFailure() {
    QpFakeServer server;
    server.failTransport("down.do");
    QNetworkReply* r = post(server.baseUrl().resolved(QUrl("down.do")), "{}");
    QVERIFY(finish(r));
    QVERIFY(r->error() != QNetworkReply::NoError);
    QCOMPARE(r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 0);
    QVERIFY(!server.requests("down.do").isEmpty());   // the HTTP client may retry once
    r->deleteLater();
}

void TestFakeServer::heldAnswerWaitsForRelease() {
    QpFakeServer server;
    QpScriptedAnswer held;
    held.hold = true;
    held.body = R"({"head":{"status":200}})";
    server.script("slow.do", held);
    QNetworkReply* r = post(server.baseUrl().resolved(QUrl("slow.do")), "{}");
    QVERIFY(server.waitForRequests(1, 5000, "slow.do"));
    // Runs pending events once so a reply the server had answered would be finished; still
    // unfinished means the answer is held.
    QCoreApplication::processEvents();
    QVERIFY(!r->isFinished());
    QCOMPARE(server.heldCount(), 1);
    server.releaseHeld();
    QVERIFY(finish(r));
    QCOMPARE(r->error(), QNetworkReply::NoError);
    r->deleteLater();
}

QTEST_MAIN(TestFakeServer)
#include "tst_fake_server.moc"
