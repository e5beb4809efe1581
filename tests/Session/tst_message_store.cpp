// The message list: the pull after the signed-in user's newest stored message, the local store and
// the unread count, against the fake server.
#include "QpApiMessage.h"
#include "QpDamagedDatabase.h"
#include "QpJsonAssert.h"
#include "QpMessageStore.h"
#include "QpPersistence.h"
#include "QpTestApp.h"
#include "QpUtility.h"
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {
// The pull's path, used both to script the fake server's answers and to look up the requests it
// received.
const QString kPull = QpApiMessage::kGetPushMessageList.path();

// Builds a message in the shape the pull answer carries, with all four flags false.
QJsonObject storedMessage(qint64 id, const QString& userId, qint64 ctimeLong) {
    return {{"messageId", id},  {"messageTitle", u"消息%1"_s.arg(id)},
            {"userId", userId}, {"ctimeLong", ctimeLong},
            {"isRead", false},  {"isPull", false},
            {"isHandle", false}, {"isDelete", false}};
}

// Writes straight into the persisted store, copying only id, title, user and time. QVERIFY inside
// a helper only returns from the helper, so the calling test carries on after a failed save.
void store(const QJsonObject& json) {
    QpModelRef<QpModelPushMessage> message;
    QpModelPushMessage& m = message.edit();
    m.messageId = QpNumber(json["messageId"].toInteger());
    m.messageTitle = QpText(json["messageTitle"].toString());
    m.userId = QpText(json["userId"].toString());
    m.ctimeLong = QpNumber(json["ctimeLong"].toInteger());
    QVERIFY(QpPersistence::instance()->savePushNotification(message));
}

// Two new messages of the pull: one of user 77 and one to everybody.
void answerPull(QpFakeServer& server) {
    // The message to everybody has an empty userId and the newest time, 3000. hasMore is false.
    server.answerStatus(kPull, 200,
                        {{"hasMore", false},
                         {"pushMessageList", QJsonArray{storedMessage(2, "77", 2000), storedMessage(3, "", 3000)}}});
}
}

class TestMessageStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pullBodyUsesCurrentUsersNewest();
    void messagesUpdateBlock_data();
    void messagesUpdateBlock();
    void unreadNumberUpdateBlock_data();
    void unreadNumberUpdateBlock();
    void damagedDatabasePullsFromZero_data();
    void damagedDatabasePullsFromZero();
};

void TestMessageStore::pullBodyUsesCurrentUsersNewest() {
    QpTestApp app;
    QpUtility::setUserId("77");
    store(storedMessage(1, "77", 500));
    store(storedMessage(1, "88", 900));   // another account on this device, with newer messages
    answerPull(app.server());
    QpModelList<QpModelPushMessage> received;
    int calls = 0;
    QpMessageStore::getMessagesFromServer([&](const QpModelList<QpModelPushMessage>& list) {
        ++calls;
        received = list;
    });
    QVERIFY(app.waitForRequests(1, kPull));
    QVERIFY(app.waitForIdle());
    // User 88's newer message (900) is ignored: the body carries 500, the newest time among user
    // 77's own messages.
    QP_COMPARE_JSON(app.server().lastRequest(kPull).bodyObject(), (QJsonObject{{"ctimeLong", 500}}));
    QCOMPARE(calls, 1);
    QCOMPARE(received.size(), 2);
    QCOMPARE(received.at(0).messageId.toLongLong(), 2);

    // Once stored, the pull starts after the newest message user 77 sees: the one to everybody.
    QpMessageStore::saveMessageToDB(received);
    // An empty block is accepted here; only the request body is checked this time.
    QpMessageStore::getMessagesFromServer({});
    QVERIFY(app.waitForRequests(2, kPull));
    QP_COMPARE_JSON(app.server().lastRequest(kPull).bodyObject(), (QJsonObject{{"ctimeLong", 3000}}));
    QVERIFY(app.waitForIdle());
}

void TestMessageStore::messagesUpdateBlock_data() {
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QList<int>>("sizes");   // the list's size at each call of the block
    QTest::newRow("no update") << false << "ok" << QList<int>{1};
    QTest::newRow("update") << true << "ok" << QList<int>{1, 3};
    // Each update row calls the block first with the one stored message. A transport failure or an
    // unflagged non-200 status calls it a second time with the stored list unchanged. A 301 answer
    // with an exception in its head calls it only once.
    QTest::newRow("update, transport failure") << true << "transport" << QList<int>{1, 1};
    QTest::newRow("update, flagged answer") << true << "flagged" << QList<int>{1};
    QTest::newRow("update, unflagged status") << true << "303" << QList<int>{1, 1};
}

void TestMessageStore::messagesUpdateBlock() {
    QFETCH(bool, update);
    QFETCH(QString, answer);
    QFETCH(QList<int>, sizes);
    QpTestApp app;
    QpUtility::setUserId("77");
    store(storedMessage(1, "77", 500));
    store(storedMessage(5, "88", 600));   // not shown to user 77
    if (answer == "ok") answerPull(app.server());
    else if (answer == "transport") app.server().failTransport(kPull);
    else if (answer == "flagged") app.server().answerStatus(kPull, 301, {}, {{"exception", "请稍后再试"}});
    else app.server().answerStatus(kPull, 303);

    QList<int> calls;
    QpMessageStore::getMessagesFromDBUpdate(update, [&](const QpMessageStore::QpPushMessages& messages) { calls << int(messages.size()); });
    QCOMPARE(calls, QList<int>{sizes.first()});   // at once, with what is stored
    if (update) QVERIFY(app.waitForRequests(1, kPull));
    QVERIFY(app.waitForIdle());
    // In the ok row the second call has 3: the stored message plus the two pulled ones.
    QCOMPARE(calls, sizes);
    // A request is made exactly when update is true.
    QCOMPARE(app.server().requests(kPull).isEmpty(), !update);
}

void TestMessageStore::unreadNumberUpdateBlock_data() {
    QTest::addColumn<bool>("update");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("no update") << false << QList<int>{1};
    QTest::newRow("update") << true << QList<int>{1, 3};
}

void TestMessageStore::unreadNumberUpdateBlock() {
    QFETCH(bool, update);
    QFETCH(QList<int>, counts);
    QpTestApp app;
    QpUtility::setUserId("77");
    store(storedMessage(1, "77", 500));
    answerPull(app.server());
    QList<int> calls;
    // The stored count comes back at once as the return value, whether or not a pull follows. The
    // block gets 1 first and, with update, 3 after the pull.
    QCOMPARE(QpMessageStore::getUnreadMessageNumUpdate(update, [&](int unread) { calls << unread; }), 1);
    QVERIFY(app.waitForIdle());
    QCOMPARE(calls, counts);
    // Without update and with no block, the return value alone shows the latest count, which
    // proves the pulled messages were kept.
    QCOMPARE(QpMessageStore::getUnreadMessageNumUpdate(false, {}), counts.last());
}

void TestMessageStore::damagedDatabasePullsFromZero_data() {
    // The rows come from QpDamagedDatabase, and each supplies the `damage` column fetched below.
    QpDamagedDatabase::addRows();
}

// With the message database damaged, the next pull starts from 0 and what the server sends is stored
// in a new database and listed again; the damaged file is kept aside.
void TestMessageStore::damagedDatabasePullsFromZero() {
    QFETCH(QString, damage);
    QpTestApp app;
    QpUtility::setUserId("77");
    store(storedMessage(1, "77", 500));
    // The file is damaged only after message 1 was saved, so that message is lost with it.
    QpDamagedDatabase::damage(QpPersistence::messageDatabasePath(), damage);
    answerPull(app.server());

    QList<QList<qint64>> calls;
    QpMessageStore::getMessagesFromDBUpdate(true, [&](const QpMessageStore::QpPushMessages& messages) {
        QList<qint64> ids;
        for (const auto& m : messages)
            ids << m->messageId.toLongLong();
        calls << ids;
    });
    QVERIFY(app.waitForRequests(1, kPull));
    QVERIFY(app.waitForIdle());
    QP_COMPARE_JSON(app.server().lastRequest(kPull).bodyObject(), (QJsonObject{{"ctimeLong", 0}}));
    // The first call lists nothing, since the damaged store yields no messages. The second lists
    // only the two pulled ones, without message 1.
    QCOMPARE(calls, (QList<QList<qint64>>{{}, {2, 3}}));
    QCOMPARE(QpMessageStore::getUnreadMessageNumUpdate(false, {}), 2);
    QVERIFY(QFileInfo::exists(QpPersistence::damagedMessageDatabasePath()));

    // The pull after that starts after the newest message stored in the new database.
    int unread = -1;
    // An update through the unread count also pulls, and its block receives the count after that
    // pull.
    QpMessageStore::getUnreadMessageNumUpdate(true, [&](int count) { unread = count; });
    QVERIFY(app.waitForRequests(2, kPull));
    QVERIFY(app.waitForIdle());
    QP_COMPARE_JSON(app.server().lastRequest(kPull).bodyObject(), (QJsonObject{{"ctimeLong", 3000}}));
    QCOMPARE(unread, 2);
}

QTEST_MAIN(TestMessageStore)
#include "tst_message_store.moc"
