/*
 * Helpers for data-driven tests of a submit button that must send one request per submission even
 * when tapped twice. The expected order is addRows() in the test's data function, script() before
 * the taps, tapTwice(), then the caller's QpFakeServer::releaseHeld(), and last answered(). The
 * server holds the first answer, so the second tap happens while the first request is still open.
 * The pending request count and the loading indicator show whether that second tap sent anything.
 */
#include "QpTestSubmission.h"
#include "QpFakeServer.h"
#include "QpHud.h"
#include "QpNetworking.h"
#include "QpTestApp.h"
#include "QpTestUi.h"
#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace QpTestSubmission {

void addRows() {
    // The answer is stored as an int, so each row's test casts it back to Answer.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << int(Answer::Accepted) << true;
    QTest::newRow("refused by the server") << int(Answer::Refused) << false;
    QTest::newRow("server error") << int(Answer::Failed) << false;
}

void script(QpFakeServer& server, const QString& path, Answer answer, const QJsonObject& body,
            const QString& laterRefusal) {
    QpScriptedAnswer first;
    // Held until released, so the test has time to tap again while this request is still
    // unanswered.
    first.hold = true;
    switch (answer) {
    case Answer::Accepted:
        // A success is an envelope whose head has status 200 and whose body is the caller's
        // `body`.
        first.body = QJsonDocument(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 200}}}, {u"body"_s, body}})
                         .toJson(QJsonDocument::Compact);
        break;
    case Answer::Refused:
        // A refusal has status 301 in the head, kRefusal as the exception and an empty body.
        first.body = QJsonDocument(QJsonObject{{u"head"_s, QJsonObject{{u"status"_s, 301},
                                                                        {u"exception"_s, QString::fromUtf16(kRefusal)}}},
                                               {u"body"_s, QJsonObject()}})
                         .toJson(QJsonDocument::Compact);
        break;
    case Answer::Failed:
        // A failure is at the HTTP level: status 500 with an empty JSON object, with no envelope.
        first.httpStatus = 500;
        first.body = "{}";
        break;
    }
    server.script(path, first);
    // The scripted answer goes to the first request and this status answer to every later one, so
    // a second request that slipped through would show up as a refusal.
    server.answerStatus(path, 301, {}, {{u"exception"_s, laterRefusal}});
}

void tapTwice(QpTestApp& app, QWidget* button, const QString& path) {
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Waits until the first request has reached the server and is being held, so the second click
    // really falls while it is unanswered.
    QVERIFY(app.waitForRequests(1, path));
    QTRY_COMPARE(app.server().heldCount(), 1);
    // A second request would be on its way at once: the client counts it before the server sees it.
    const int pending = QpNetworking::instance()->pendingRequests();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QCOMPARE(QpNetworking::instance()->pendingRequests(), pending);
    QVERIFY(QpHud::currentHud());
    QpTestUi::screenshot(button->window(), u"sending_"_s + QpNetworking::interfaceName(path));
}

void answered(QpTestApp& app, const QString& path, int requests) {
    // Everything must have settled before the checks: no answer still held, no indicator shown,
    // and the number of requests to the path equal to `requests`.
    QVERIFY(app.waitForIdle());
    QCOMPARE(app.server().heldCount(), 0);
    QVERIFY(!QpHud::currentHud());
    QCOMPARE(app.server().requests(path).size(), requests);
}

}  // namespace QpTestSubmission
