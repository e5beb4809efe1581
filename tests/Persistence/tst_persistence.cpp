/*
 * Exercises QpPersistence, which keeps pushed messages in an SQLite file under the caches folder
 * and answers region queries from a separate region database, together with its cache and file
 * size helpers. Each test gets a new QpTestEnvironment in init, drops it in cleanup, and reaches
 * the shared store through QpPersistence::instance(); a few build their own QpPersistence from a
 * region path to test start-up. Results are checked through the store's own calls and also by
 * opening the message file directly with SQLiteCpp, which shows rows the store hides, such as
 * deleted ones. Messages are keyed by id and user together.
 */
#include "QpBundle.h"
#include "QpDamagedDatabase.h"
#include "QpImageLoader.h"
#include "QpLog.h"
#include "QpModelMapper.h"
#include "QpPaths.h"
#include "QpPersistence.h"
#include "QpTestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QRandomGenerator>
#include <QtTest>
#include <SQLiteCpp/SQLiteCpp.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Messages = QList<QpModelRef<QpModelPushMessage>>;
using Regions = QList<QpModelRef<QpModelRegion>>;

// A message as the pull delivers it; an empty user means "to everybody", a null one no userId at all.
QpModelRef<QpModelPushMessage> message(qint64 id, const QString& user, qint64 ctimeLong = 0, bool read = false) {
    // edit() gives a writable model, so the returned ref holds a message, unlike a default ref,
    // which nothingIsNotStored shows is empty.
    QpModelRef<QpModelPushMessage> m;
    QpModelPushMessage& e = m.edit();
    e.messageId = id;
    e.messageType = 1;
    e.messageTitle = u"标题 %1"_s.arg(id);
    // A null user leaves userId unset and an empty one sets "", and both are treated as to
    // everybody; a ctimeLong of 0 also stays unset.
    if (!user.isNull())
        e.userId = user;
    if (ctimeLong)
        e.ctimeLong = ctimeLong;
    e.isRead = read;
    return m;
}

// A stored row for the time-stamp table: id, user ("" to everybody, null for none), ctimeLong, deleted.
struct StoredRow {
    qint64 id;
    QString user;
    qint64 ctimeLong;
    // A deleted row is saved first and then deleted, so it exists in the file flagged.
    bool deleted = false;
};
using StoredRows = QList<StoredRow>;

QList<qint64> idsOf(const Messages& messages) {
    QList<qint64> ids;
    for (const auto& m : messages)
        ids.append(m->messageId.toLongLong());
    return ids;
}

QStringList namesOf(const Regions& regions) {
    QStringList names;
    for (const auto& r : regions)
        names.append(r->regionName.toString());
    return names;
}

// A stored row read straight from the file, for what the store's own answers do not show.
int rowCount(const char* where) {
    // With no file yet the count is 0; opening read-only would otherwise throw. The where text is
    // appended as is, so callers pass fixed SQL.
    if (!QFile::exists(QpPersistence::messageDatabasePath()))
        return 0;
    SQLite::Database db(QpPersistence::messageDatabasePath().toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet(std::string("SELECT count(*) FROM Message ") + where).getInt();
}

// Neither the group nor others may read, write or enter it.
bool ownerOnly(const QString& path) {
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Only the group and other bits are tested; the owner's bits are checked separately where
    // needed.
    return !(QFile::permissions(path) & others);
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A path that cannot be opened gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Registering StoredRows lets it be a QTest data column.
Q_DECLARE_METATYPE(StoredRows)

class TestPersistence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void databaseFileInTheCachesFolderForTheOwnerOnly();
    void savingTwiceKeepsTheFirstFlags();
    void messageRoundTripKeepsEveryColumn();
    void absentValuesStayAbsent();
    void userFilterIncludesMessagesToEverybody_data();
    void userFilterIncludesMessagesToEverybody();
    void deleteHidesFromListAndUnreadCount();
    void twoUsersWithOneMessageIdStayApart();
    void newestTimestampAmongWhatTheUserSees_data();
    void newestTimestampAmongWhatTheUserSees();
    void nothingIsNotStored();
    void storedTextKeepsEveryCharacter_data();
    void storedTextKeepsEveryCharacter();
    void pageFollowsTheRulesOfSingleSaves();
    void damagedMessageDatabaseIsReplaced_data();
    void damagedMessageDatabaseIsReplaced();
    void busyMessageDatabaseIsLeftAsItIs();

    void regionQueriesInOrder_data();
    void regionQueriesInOrder();
    void typedRegionQueriesMatchConditions();
    void regionRowBecomesModel();
    void otherConditionsRunNothing_data();
    void otherConditionsRunNothing();
    void missingRegionResource_data();
    void missingRegionResource();

    void emptyCacheMeasuresZero();
    void cacheSizeAndClearing();
    void folderAndFileSizes();

private:
    std::unique_ptr<QpTestEnvironment> m_env;
    // The shared store, which each test reaches through the environment built in init.
    QpPersistence* store() { return QpPersistence::instance(); }
};

// init runs before each test function and each data row, so every row builds on its own
// environment.
void TestPersistence::init() { m_env = std::make_unique<QpTestEnvironment>(); }

void TestPersistence::cleanup() {
    // A test that fails between setting a recorder and clearing it returns early, leaving a lambda
    // over its local list; clearing here first keeps it from being called after the list is gone.
    QpLog::setRecorder({});
    m_env.reset();
}

void TestPersistence::databaseFileInTheCachesFolderForTheOwnerOnly() {
    // Saving makes sure the file exists before its path and permissions are checked.
    QVERIFY(store()->savePushNotification(message(1, u"u1"_s)));
    const QString path = QpPaths::caches() + u"/databaseCache/persistence.db"_s;
    QCOMPARE(QpPersistence::messageDatabasePath(), path);
    QVERIFY(QFile::exists(path));
    QVERIFY(ownerOnly(path));
    QVERIFY(QFile::permissions(path) & QFileDevice::ReadOwner);
    // The databaseCache folder must be owner-only as well as the file.
    QVERIFY(ownerOnly(QFileInfo(path).absolutePath()));

    // The table keeps its historical column types.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    const QString sql = QString::fromStdString(
        db.execAndGet("SELECT sql FROM sqlite_master WHERE type='table' AND name='Message'").getString());
    // These match the stored CREATE statement text, spacing included; the primary key is messageId
    // and userId together.
    QVERIFY(sql.contains(u"messageId         Long"_s));
    QVERIFY(sql.contains(u"isDelete          INTERGER,PRIMARY KEY(messageId,userId)"_s));
}

void TestPersistence::savingTwiceKeepsTheFirstFlags() {
    QVERIFY(store()->savePushNotification(message(7, u"u1"_s, 100, false)));
    QpModelRef<QpModelPushMessage> again = message(7, u"u1"_s, 100, true);
    again.edit().messageTitle = u"changed"_s;
    // A second save of the same id and user returns false and changes nothing, so the first save's
    // isRead and title remain.
    QVERIFY(!store()->savePushNotification(again));

    const Messages stored = store()->getPushNotifications(u"u1"_s);
    QCOMPARE(stored.size(), 1);
    QVERIFY(!stored.first()->isRead);
    QCOMPARE(stored.first()->messageTitle.toString(), u"标题 7");
    QCOMPARE(store()->getUnreadNotificationNum(u"u1"_s), 1);
}

void TestPersistence::messageRoundTripKeepsEveryColumn() {
    // messageContentB64 is not valid base64, yet the whole model compares equal after the round
    // trip, so it is stored and read back as text.
    const QJsonObject json = QJsonDocument::fromJson(R"({
        "messageId": 90001, "messageType": 2, "messageTitle": "春节福利已到账",
        "messageTitleB64": "5pil6IqC", "messageContentB64": "!!not base64!!", "messagePic": "http://img.example.cn/1.png",
        "messageDataB64": "eyJ0eXBlIjoxfQ==", "messageSenderId": "sys", "messageSenderName": "系统消息",
        "ctime": "2016-12-01 09:30:00", "userId": "10023", "expireTime": 1483200000000, "ctimeLong": 1480555800000,
        "isRead": false, "isPull": true, "isHandle": true, "isDelete": false})")
                                 .object();
    QpModelRef<QpModelPushMessage> sent = QpModelMapper::fromJson<QpModelPushMessage>(json);
    QVERIFY(sent);
    sent.edit().isExpend = true;   // the message centre's own state is not stored
    QVERIFY(store()->savePushNotification(sent));

    const Messages stored = store()->getPushNotifications(u"10023"_s);
    QCOMPARE(stored.size(), 1);
    // isExpend is read back false, so the sent model is reset to false before the field-by-field
    // comparison.
    QVERIFY(!stored.first()->isExpend);
    sent.edit().isExpend = false;
    QVERIFY(*stored.first() == *sent);
}

void TestPersistence::absentValuesStayAbsent() {
    // No user id and no picture: stored as NULL, read back absent, shown to every user.
    const QpModelRef<QpModelPushMessage> bare = message(5, QString());
    QVERIFY(store()->savePushNotification(bare));
    // A second save with a null user is still found to be a duplicate, and the count below
    // confirms one row.
    QVERIFY(!store()->savePushNotification(bare));   // still one message
    QCOMPARE(rowCount("WHERE messageId=5"), 1);
    // Absent model values are stored as NULL, not as empty text or 0.
    QCOMPARE(rowCount("WHERE messageId=5 AND userId IS NULL AND messagePic IS NULL AND ctimeLong IS NULL"), 1);

    // A null user, too, sees the message to everybody.
    for (const QString& user : {u"u1"_s, u"u2"_s, QString()}) {
        const Messages stored = store()->getPushNotifications(user);
        QCOMPARE(idsOf(stored), QList<qint64>{5});
        // isAbsent tells a missing value from an empty or zero one.
        QVERIFY(stored.first()->userId.isAbsent());
        QVERIFY(stored.first()->messagePic.isAbsent());
        QVERIFY(stored.first()->ctimeLong.isAbsent());
        QCOMPARE(stored.first()->messageType.toInt(), 1);
    }
    // It can be marked read like any other.
    QpModelRef<QpModelPushMessage> read = store()->getPushNotifications(u"u1"_s).first();
    read.edit().isRead = true;
    QVERIFY(store()->updatePushNotification(read));
    // Only one row exists for every user, so marking it read through u1 clears it for u2 too.
    QCOMPARE(store()->getUnreadNotificationNum(u"u2"_s), 0);
}

void TestPersistence::userFilterIncludesMessagesToEverybody_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QList<qint64>>("ids");
    // u1 sees its own 1 and 5 plus 2 and 3, which have an empty and a null user; the quoted id
    // returns only 2 and 3, not every row, so the id is compared as a value.
    QTest::newRow("first user") << u"u1"_s << QList<qint64>{1, 2, 3, 5};
    QTest::newRow("second user") << u"u2"_s << QList<qint64>{2, 3, 4};
    QTest::newRow("user without messages of their own") << u"u9"_s << QList<qint64>{2, 3};
    QTest::newRow("a quote in the user id is only text") << u"u1' or '1'='1"_s << QList<qint64>{2, 3};
}

void TestPersistence::userFilterIncludesMessagesToEverybody() {
    QFETCH(QString, user);
    QFETCH(QList<qint64>, ids);
    QVERIFY(store()->savePushNotification(message(1, u"u1"_s)));
    QVERIFY(store()->savePushNotification(message(2, u""_s)));
    QVERIFY(store()->savePushNotification(message(3, QString())));
    QVERIFY(store()->savePushNotification(message(4, u"u2"_s)));
    QVERIFY(store()->savePushNotification(message(5, u"u1"_s)));
    QCOMPARE(idsOf(store()->getPushNotifications(user)), ids);
    // Every message is saved unread, so the unread count equals the list size.
    QCOMPARE(store()->getUnreadNotificationNum(user), ids.size());
}

void TestPersistence::deleteHidesFromListAndUnreadCount() {
    QVERIFY(store()->savePushNotification(message(1, u"u1"_s, 100)));
    QVERIFY(store()->savePushNotification(message(2, u"u1"_s, 200)));
    QCOMPARE(store()->getUnreadNotificationNum(u"u1"_s), 2);

    // The last entry is message 2, the one with ctimeLong 200.
    QpModelRef<QpModelPushMessage> shown = store()->getPushNotifications(u"u1"_s).last();
    QVERIFY(store()->deletePushNotification(shown));
    // Deleting also sets isDelete on the caller's model.
    QVERIFY(shown->isDelete);

    QCOMPARE(idsOf(store()->getPushNotifications(u"u1"_s)), QList<qint64>{1});
    QCOMPARE(store()->getUnreadNotificationNum(u"u1"_s), 1);
    // The row stays, flagged.
    QCOMPARE(rowCount("WHERE messageId=2 AND isDelete=1"), 1);
    // The deleted message's 200 still sets the newest time stamp.
    QCOMPARE(store()->getLaskNotificationTimestamp(u"u1"_s), 200);
}

void TestPersistence::twoUsersWithOneMessageIdStayApart() {
    QVERIFY(store()->savePushNotification(message(7, u"u1"_s, 100)));
    // The same id 7 for two users makes two rows, since the key includes the user.
    QVERIFY(store()->savePushNotification(message(7, u"u2"_s, 100)));

    QpModelRef<QpModelPushMessage> first = store()->getPushNotifications(u"u1"_s).first();
    first.edit().isRead = true;
    QVERIFY(store()->updatePushNotification(first));
    QCOMPARE(store()->getUnreadNotificationNum(u"u1"_s), 0);
    QCOMPARE(store()->getUnreadNotificationNum(u"u2"_s), 1);

    QpModelRef<QpModelPushMessage> second = store()->getPushNotifications(u"u2"_s).first();
    QVERIFY(store()->deletePushNotification(second));
    QCOMPARE(idsOf(store()->getPushNotifications(u"u1"_s)), QList<qint64>{7});
    QVERIFY(store()->getPushNotifications(u"u2"_s).isEmpty());

    // A message that is not stored for that user is not written.
    QVERIFY(!store()->updatePushNotification(message(7, u"u3"_s)));
    // Still only the two rows for u1 and u2: the update for u3 inserted nothing.
    QCOMPARE(rowCount(""), 2);
}

void TestPersistence::newestTimestampAmongWhatTheUserSees_data() {
    QTest::addColumn<StoredRows>("rows");
    QTest::addColumn<QString>("user");
    QTest::addColumn<qint64>("expected");
    // u1's newest is ...800000, and u2's ...999000 is newer than anything of u1's.
    const StoredRows twoUsers{{1, u"u1"_s, 1480555800000}, {2, u"u1"_s, 1480555700000}, {3, u"u2"_s, 1480559999000}};
    QTest::newRow("empty table") << StoredRows{} << u"u1"_s << qint64(0);
    QTest::newRow("own newest") << twoUsers << u"u1"_s << qint64(1480555800000);
    QTest::newRow("other user's own") << twoUsers << u"u2"_s << qint64(1480559999000);
    QTest::newRow("nothing for this user") << twoUsers << u"u3"_s << qint64(0);
    const StoredRows withBroadcast = twoUsers + StoredRows{{4, u""_s, 1480557000000}};
    // The broadcast ...7000000 beats u1's own newest but not u2's.
    QTest::newRow("to everybody newer than own") << withBroadcast << u"u1"_s << qint64(1480557000000);
    QTest::newRow("own newer than to everybody") << withBroadcast << u"u2"_s << qint64(1480559999000);
    QTest::newRow("only to everybody") << withBroadcast << u"u3"_s << qint64(1480557000000);
    // Deleted rows still count, on either side; a message with a null user counts as to everybody,
    // so 400 beats u1's own 100.
    QTest::newRow("deleted to everybody") << StoredRows{{1, u"u1"_s, 100}, {4, u""_s, 300, true}} << u"u1"_s << qint64(300);
    QTest::newRow("deleted own") << StoredRows{{1, u"u1"_s, 500, true}, {4, u""_s, 300}} << u"u1"_s << qint64(500);
    QTest::newRow("without a user") << StoredRows{{1, u"u1"_s, 100}, {5, QString(), 400}} << u"u1"_s << qint64(400);
}

// The next pull starts after the newest message the user sees: their own and those to everybody, deleted
// ones too; a newer message of another user does not move it.
void TestPersistence::newestTimestampAmongWhatTheUserSees() {
    QFETCH(StoredRows, rows);
    QFETCH(QString, user);
    QFETCH(qint64, expected);
    for (const StoredRow& row : rows) {
        QpModelRef<QpModelPushMessage> stored = message(row.id, row.user, row.ctimeLong);
        QVERIFY(store()->savePushNotification(stored));
        // Deleting after saving leaves the row in the file, flagged.
        if (row.deleted)
            QVERIFY(store()->deletePushNotification(stored));
    }
    QCOMPARE(store()->getLaskNotificationTimestamp(user), expected);
}

void TestPersistence::nothingIsNotStored() {
    QpModelRef<QpModelPushMessage> none;
    // An empty ref is rejected by all three calls and stays empty, and no row is written.
    QVERIFY(!store()->savePushNotification(none));
    QVERIFY(!store()->updatePushNotification(none));
    QVERIFY(!store()->deletePushNotification(none));
    QVERIFY(!none);
    QCOMPARE(rowCount(""), 0);
}

void TestPersistence::storedTextKeepsEveryCharacter_data() {
    QTest::addColumn<QString>("text");
    // The length is given explicitly because the text would otherwise end at the NUL: 6
    // characters, the NUL and 5 more make 12.
    QTest::newRow("NUL inside") << QString::fromUtf16(u"before\0after", 12);
    QTest::newRow("NUL first") << QString::fromUtf16(u"\0after", 6);
    QTest::newRow("NUL last") << QString::fromUtf16(u"before\0", 7);
    // Two characters, the NUL and three more make 6.
    QTest::newRow("NUL inside Chinese") << QString::fromUtf16(u"订单\0已发货", 6);
    QTest::newRow("only NUL") << QString(QChar(u'\0'));
    QTest::newRow("empty") << u""_s;
    QTest::newRow("plain") << u"订单已发货"_s;
}

// A text comes back as it was stored, every character of it, whether saved alone or in a page.
void TestPersistence::storedTextKeepsEveryCharacter() {
    QFETCH(QString, text);
    QpModelRef<QpModelPushMessage> alone = message(1, u"u1"_s);
    alone.edit().messageTitle = text;
    alone.edit().messageSenderName = text;
    QVERIFY(store()->savePushNotification(alone));
    QpModelRef<QpModelPushMessage> paged = message(2, u"u1"_s);
    paged.edit().messageContentB64 = text;
    // The page save returns how many new rows it added, here 1.
    QCOMPARE(store()->savePushNotifications({paged}), 1);

    const Messages stored = store()->getPushNotifications(u"u1"_s);
    QCOMPARE(stored.size(), 2);
    // Entry 0 is message 1 and entry 1 is message 2.
    QCOMPARE(stored.at(0)->messageTitle.toString(), text);
    // A text cut at its first NUL would fail this length check.
    QCOMPARE(stored.at(0)->messageTitle.toString().size(), text.size());
    // An empty text comes back empty but not null.
    QVERIFY(!stored.at(0)->messageTitle.toString().isNull());
    QCOMPARE(stored.at(0)->messageSenderName.toString(), text);
    QCOMPARE(stored.at(1)->messageContentB64.toString(), text);
    QVERIFY(*stored.at(0) == *alone);
}

// A page is stored as its messages would be one after another: new ones are added in page order, one
// already stored (also earlier in the same page) keeps its row and flags, messages of two users with
// one id stay apart, and null entries are skipped.
void TestPersistence::pageFollowsTheRulesOfSingleSaves() {
    // Message 1 is already stored when each pass starts, so this read copy with a new title must
    // be skipped.
    QpModelRef<QpModelPushMessage> readAgain = message(1, u"u1"_s, 100, true);
    readAgain.edit().messageTitle = u"changed"_s;
    // Message 3 appears twice for u1, and the second copy, marked read, must be skipped; 3 for u2
    // is a separate row, 4 is to everybody and 5 has no user. The four new rows are 3/u1, 3/u2, 4
    // and 5.
    QpModelList<QpModelPushMessage> page{message(3, u"u1"_s, 300), readAgain, message(3, u"u1"_s, 300, true),
                                         message(3, u"u2"_s, 300), message(4, u""_s, 400), message(5, QString(), 500)};
    // A null entry at index 2 checks that page saves skip it.
    page.insert(2, QpModelRef<QpModelPushMessage>());

    const auto snapshot = [this] {
        QList<Messages> lists;
        for (const QString& user : {u"u1"_s, u"u2"_s})
            lists << store()->getPushNotifications(user);
        return lists;
    };
    // One at a time, as the pull used to store it.
    QVERIFY(store()->savePushNotification(message(1, u"u1"_s, 100)));
    int savedAlone = 0;
    for (qsizetype i = 0; i < page.size(); ++i)
        savedAlone += store()->savePushNotification(page.value(i)) ? 1 : 0;
    const QList<Messages> alone = snapshot();
    const int rowsAlone = rowCount("");

    // The second pass starts from a new file holding only message 1, like the first.
    QVERIFY(QFile::remove(QpPersistence::messageDatabasePath()));
    QVERIFY(store()->savePushNotification(message(1, u"u1"_s, 100)));
    // The page must report the same number of new rows as the saves made one at a time.
    QCOMPARE(store()->savePushNotifications(page), savedAlone);
    QCOMPARE(savedAlone, 4);
    QCOMPARE(rowCount(""), rowsAlone);
    const QList<Messages> paged = snapshot();
    QCOMPARE(paged.size(), alone.size());
    for (qsizetype i = 0; i < paged.size(); ++i) {
        QCOMPARE(idsOf(paged.at(i)), idsOf(alone.at(i)));
        // Each user's list must match element by element, flags included.
        for (qsizetype j = 0; j < paged.at(i).size(); ++j)
            QVERIFY(*paged.at(i).at(j) == *alone.at(i).at(j));
    }
    QCOMPARE(idsOf(paged.at(0)), (QList<qint64>{1, 3, 4, 5}));
    QCOMPARE(paged.at(0).first()->messageTitle.toString(), u"标题 1");   // the first save's row and flags
    QVERIFY(!paged.at(0).first()->isRead);
    QVERIFY(!paged.at(0).at(1)->isRead);
    QCOMPARE(idsOf(paged.at(1)), (QList<qint64>{3, 4, 5}));
    // u1 sees 1, 3, 4 and 5, all unread, because the first copy of 3 in the page was unread.
    QCOMPARE(store()->getUnreadNotificationNum(u"u1"_s), 4);
    QCOMPARE(store()->getLaskNotificationTimestamp(u"u1"_s), 500);   // the one without a user is the newest

    QCOMPARE(store()->savePushNotifications({}), 0);
    // Repeating the page adds nothing because every entry is already stored.
    QCOMPARE(store()->savePushNotifications(page), 0);
    QCOMPARE(rowCount(""), rowsAlone);
}

void TestPersistence::damagedMessageDatabaseIsReplaced_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("atStart");      // damaged before the store opens it, or while it uses it
    QTest::addColumn<bool>("writeFirst");   // the first call after the damage stores a page, or reads
    // One row for each damage kind, each moment of damage and each kind of first call.
    for (const QString& damage : QpDamagedDatabase::kinds())
        for (const bool atStart : {true, false})
            for (const bool writeFirst : {false, true})
                QTest::addRow("%s, %s, %s first", qPrintable(damage), atStart ? "at start" : "in use",
                              writeFirst ? "write" : "read")
                    << damage << atStart << writeFirst;
}

// A message database that cannot be opened or read is moved aside (replacing one moved there before)
// and a new one made: the newest time stamp is 0 again, and pulled messages are stored, listed and
// counted as on a new device.
void TestPersistence::damagedMessageDatabaseIsReplaced() {
    QFETCH(QString, damage);
    QFETCH(bool, atStart);
    QFETCH(bool, writeFirst);
    const QString path = QpPersistence::messageDatabasePath();
    const QString aside = QpPersistence::damagedMessageDatabasePath();
    // The aside path is the database path with ".damaged" appended.
    QCOMPARE(aside, path + u".damaged"_s);

    // The file in use, with messages of its own, and a damaged file moved aside some time before.
    QpModelList<QpModelPushMessage> older;
    // Twenty messages, 101 to 120, fill the good file; the final count of 4 shows none of them
    // survive.
    for (qint64 id = 1; id <= 20; ++id)
        older.append(message(100 + id, u"u1"_s, 5000 + id));
    QCOMPARE(store()->savePushNotifications(older), 20);
    {
        // A stale aside file, which the newly damaged file must replace (compared below).
        QFile before(aside);
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("moved aside before");
    }
    // Returns the bytes the damaged file now holds; it is empty only for the folder kind, where
    // the path becomes a folder.
    const QByteArray damaged = QpDamagedDatabase::damage(path, damage);
    QCOMPARE(damaged.isEmpty(), damage == u"folder");

    std::unique_ptr<QpPersistence> started;
    QpPersistence* db = store();
    // At start, a new store built after the damage meets it on opening; otherwise the shared store
    // already using the file meets it on its next call.
    if (atStart) {
        started = std::make_unique<QpPersistence>(QString());
        db = started.get();
    }
    const QpModelList<QpModelPushMessage> pulled{message(1, u"u1"_s, 100), message(2, u""_s, 300),
                                                 message(3, u"u1"_s, 200)};
    if (!writeFirst)
        QCOMPARE(db->getLaskNotificationTimestamp(u"u1"_s), 0);
    QCOMPARE(db->savePushNotifications(pulled), 3);
    QVERIFY(db->savePushNotification(message(4, u"u2"_s, 400)));

    const Messages stored = db->getPushNotifications(u"u1"_s);
    // u1 sees its own 1 and 3 and message 2, which is to everybody, but not u2's 4.
    QCOMPARE(idsOf(stored), (QList<qint64>{1, 2, 3}));
    QCOMPARE(db->getUnreadNotificationNum(u"u1"_s), 3);
    QpModelRef<QpModelPushMessage> read = stored.first();
    read.edit().isRead = true;
    QVERIFY(db->updatePushNotification(read));
    QCOMPARE(db->getUnreadNotificationNum(u"u1"_s), 2);
    // Message 2, at 300, is newer than u1's own 100 and 200.
    QCOMPARE(db->getLaskNotificationTimestamp(u"u1"_s), 300);
    // u2 sees 2 and 4, both unread.
    QCOMPARE(db->getUnreadNotificationNum(u"u2"_s), 2);

    // The damaged file is kept aside as it was; the new one is a database with the table as always
    // made, for the owner only.
    if (damage == u"folder") {
        QVERIFY(QFileInfo(aside).isDir());
        QVERIFY(QFile::exists(aside + u'/' + QLatin1StringView(QpDamagedDatabase::kFolderContent)));
    } else {
        // The moved file keeps the damaged bytes exactly and has replaced the stale one.
        QCOMPARE(fileBytes(aside), damaged);
    }
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(ownerOnly(path));
    SQLite::Database file(path.toStdString(), SQLite::OPEN_READONLY);
    const QString sql = QString::fromStdString(
        file.execAndGet("SELECT sql FROM sqlite_master WHERE type='table' AND name='Message'").getString());
    QVERIFY(sql.contains(u"isDelete          INTERGER,PRIMARY KEY(messageId,userId)"_s));
    // Only the four messages saved since the replacement are in the new file.
    QCOMPARE(rowCount(""), 4);
    QCOMPARE(rowCount("WHERE messageId=1 AND isRead=1"), 1);
}

// A file another connection holds locked is sound: the call fails, the file stays with its rows.
void TestPersistence::busyMessageDatabaseIsLeftAsItIs() {
    QVERIFY(store()->savePushNotification(message(1, u"u1"_s, 100)));
    const QString path = QpPersistence::messageDatabasePath();
    {
        SQLite::Database other(path.toStdString(), SQLite::OPEN_READWRITE);
        // The exclusive lock blocks the store's write and read while the transaction is open.
        other.exec("BEGIN EXCLUSIVE");
        QVERIFY(!store()->savePushNotification(message(2, u"u1"_s, 200)));
        // The count 0 comes from the read failing, not from an empty table, since message 1 is
        // unread.
        QCOMPARE(store()->getUnreadNotificationNum(u"u1"_s), 0);
        other.exec("ROLLBACK");
    }
    // No aside file was made: a locked file is not treated as damaged.
    QVERIFY(!QFile::exists(QpPersistence::damagedMessageDatabasePath()));
    QCOMPARE(idsOf(store()->getPushNotifications(u"u1"_s)), QList<qint64>{1});
    QVERIFY(store()->savePushNotification(message(2, u"u1"_s, 200)));
    // After the rollback, the retried save succeeds and both messages are unread.
    QCOMPARE(store()->getUnreadNotificationNum(u"u1"_s), 2);
}

void TestPersistence::regionQueriesInOrder_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Each condition has one of the shapes the region query accepts; the counts and end names come
    // from the bundled region data.
    QTest::newRow("provinces") << u"where region_level=1 ORDER BY order_no"_s << 31 << u"北京市"_s << u"新疆维吾尔自治区"_s;
    QTest::newRow("the default city") << u"where _id=2 ORDER BY order_no"_s << 1 << u"上海市"_s << u"上海市"_s;
    QTest::newRow("districts of the default city")
        << u"where region_level=3 and parent_id=2 ORDER BY order_no"_s << 16 << u"黄浦区"_s << u"崇明区"_s;
    QTest::newRow("cities under a district: none") << u"where region_level=2 and parent_id=2 ORDER BY order_no"_s << 0
                                                   << QString() << QString();
    QTest::newRow("unknown id") << u"where _id=999999999 ORDER BY order_no"_s << 0 << QString() << QString();
}

void TestPersistence::regionQueriesInOrder() {
    QFETCH(QString, condition);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // Any other condition shape returns nothing, as otherConditionsRunNothing shows.
    const Regions regions = store()->getRegions(condition);
    QCOMPARE(regions.size(), count);
    if (!count)
        return;
    QCOMPARE(regions.first()->regionName.toString(), first);
    QCOMPARE(regions.last()->regionName.toString(), last);
    // Starting at -1 lets an order number of 0 pass while requiring each to rise strictly.
    qint64 previous = -1;
    for (const auto& r : regions) {
        QVERIFY(r->orderNo.toLongLong() > previous);
        previous = r->orderNo.toLongLong();
    }
}

void TestPersistence::typedRegionQueriesMatchConditions() {
    const Regions provinces = store()->provinces();
    QCOMPARE(namesOf(provinces), namesOf(store()->getRegions(u"where region_level=1 ORDER BY order_no"_s)));
    // The province is found by name; 0 after the loop means it was missing.
    qint64 jiangsu = 0;
    for (const auto& p : provinces)
        if (p->regionName.toString() == u"江苏省")
            jiangsu = p->regionId.toLongLong();
    QVERIFY(jiangsu > 0);

    const Regions cities = store()->cities(jiangsu);
    QCOMPARE(cities.size(), 13);
    QCOMPARE(cities.first()->regionName.toString(), u"南京市");
    QCOMPARE(cities.last()->regionName.toString(), u"宿迁市");
    // The typed call must give the same list, in the same order, as the equivalent condition.
    QCOMPARE(namesOf(cities),
             namesOf(store()->getRegions(u"where region_level=2 and parent_id=%1 ORDER BY order_no"_s.arg(jiangsu))));

    const qint64 nanjing = cities.first()->regionId.toLongLong();
    const Regions districts = store()->districts(nanjing);
    QVERIFY(!districts.isEmpty());
    for (const auto& d : districts)
        QCOMPARE(d->parentId.toLongLong(), nanjing);
    QCOMPARE(namesOf(districts),
             namesOf(store()->getRegions(u"where region_level=3 and parent_id=%1 ORDER BY order_no"_s.arg(nanjing))));
    // region returns a list, holding the one matching row.
    QCOMPARE(namesOf(store()->region(nanjing)), QStringList{u"南京市"_s});
}

void TestPersistence::regionRowBecomesModel() {
    const Regions found = store()->region(2);
    QCOMPARE(found.size(), 1);
    const QpModelRegion& city = *found.first();
    QCOMPARE(city.regionId.toLongLong(), 2);
    // The id is read back as a number, not as text.
    QVERIFY(city.regionId.isNumber());
    QCOMPARE(city.regionLevle.toInt(), 2);
    QCOMPARE(city.regionCode.toString(), u"310100");
    QCOMPARE(city.regionShortName.toString(), u"上海");
    // This row has no symbol, which reads back absent rather than empty.
    QVERIFY(city.regionSymbol.isAbsent());
    // The parent id leads to the province row at level 1.
    const Regions province = store()->region(city.parentId.toLongLong());
    QCOMPARE(namesOf(province), QStringList{u"上海市"_s});
    QCOMPARE(province.first()->regionLevle.toInt(), 1);
}

void TestPersistence::otherConditionsRunNothing_data() {
    QTest::addColumn<QString>("condition");
    // Each row departs from the accepted shapes: no text, a condition true for every row, an extra
    // or clause, a second statement, a quoted id, or level 4.
    QTest::newRow("empty") << QString();
    QTest::newRow("everything") << u"where 1=1"_s;
    QTest::newRow("added clause") << u"where region_level=1 or 1=1 ORDER BY order_no"_s;
    QTest::newRow("second statement") << u"where _id=2 ORDER BY order_no; DROP TABLE region"_s;
    QTest::newRow("quoted id") << u"where _id='2' ORDER BY order_no"_s;
    QTest::newRow("expression for id") << u"where region_level=3 and parent_id=2 or 1=1 ORDER BY order_no"_s;
    QTest::newRow("level 4") << u"where region_level=4 and parent_id=2 ORDER BY order_no"_s;
}

void TestPersistence::otherConditionsRunNothing() {
    QFETCH(QString, condition);
    QStringList lines;
    // Every log line is kept, whatever its flag.
    QpLog::setRecorder([&lines](int, const QString& line) { lines.append(line); });
    QVERIFY(store()->getRegions(condition).isEmpty());
    QpLog::setRecorder({});
    QVERIFY(lines.join(QString()).contains(u"unsupported region condition"_s));
    // The region table still answers afterwards, even after the row carrying a DROP statement.
    QCOMPARE(store()->provinces().size(), 31);
}

void TestPersistence::missingRegionResource_data() {
    QTest::addColumn<QString>("path");
    // A null path, a resource that does not exist, and a resource that is not a database.
    QTest::newRow("no resource") << QString();
    QTest::newRow("missing file") << u":/no-such-region.db"_s;
    QTest::newRow("not a database") << u":/setting.plist"_s;
}

void TestPersistence::missingRegionResource() {
    QFETCH(QString, path);
    QList<QPair<int, QString>> lines;
    QpLog::setRecorder([&lines](int flag, const QString& line) { lines.append({flag, line}); });
    // This local store hides the store() member for the rest of the test.
    QpPersistence store(path);
    QpLog::setRecorder({});

    bool logged = false;
    for (const auto& [flag, line] : lines)
        logged = logged || (flag == QpLog::Error && line.contains(u"无法找到region DB"_s));
    QVERIFY(logged);
    // Every region query returns an empty list rather than failing.
    QVERIFY(!store.hasRegionDatabase());
    QVERIFY(store.provinces().isEmpty());
    QVERIFY(store.getRegions(u"where region_level=1 ORDER BY order_no"_s).isEmpty());
    QVERIFY(store.districts(2).isEmpty());
    QVERIFY(store.region(2).isEmpty());
    // Messages work without regions.
    QVERIFY(store.savePushNotification(message(1, u"u1"_s)));
    QCOMPARE(store.getUnreadNotificationNum(u"u1"_s), 1);
}

void TestPersistence::emptyCacheMeasuresZero() {
    // The size is given in megabytes with two decimals, ending in M.
    QCOMPARE(store()->getCacheSize(), u"0.00M"_s);
}

void TestPersistence::cacheSizeAndClearing() {
    // One 1.5 MiB image in the loader's disk cache, written the way the loader's cache writes it.
    {
        QNetworkDiskCache disk;
        // The entry goes into the image loader's cache directory, which getCacheSize measures.
        disk.setCacheDirectory(QpImageLoader::shared()->cacheDirectory());
        QNetworkCacheMetaData meta;
        meta.setUrl(QUrl(u"https://img.example.cn/a.png"_s));
        meta.setSaveToDisk(true);
        QIODevice* device = disk.prepare(meta);
        QVERIFY(device);
        // 3 × 512 × 1024 = 1 572 864 bytes, 1.5 MiB, so "1.50M" counts M as 1024 × 1024 bytes.
        QByteArray bytes(3 * 512 * 1024, Qt::Uninitialized);
        // A fixed seed gives the same bytes on every run.
        QRandomGenerator gen(7);
        for (char& c : bytes)
            c = char(gen.bounded(256));
        device->write(bytes);
        disk.insert(device);
    }
    QCOMPARE(store()->getCacheSize(), u"1.50M"_s);
    // After cleanCache the measured size is 0 again.
    store()->cleanCache();
    QCOMPARE(store()->getCacheSize(), u"0.00M"_s);
}

void TestPersistence::folderAndFileSizes() {
    // ensure creates the nested folder and returns its path.
    const QString folder = QpPaths::ensure(QpPaths::caches() + u"/sizes/inner"_s);
    QFile a(folder + u"/a.bin"_s);
    QVERIFY(a.open(QIODevice::WriteOnly));
    a.write(QByteArray(1024 * 1024, 'x'));
    a.close();
    QFile b(QpPaths::caches() + u"/sizes/b.bin"_s);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write(QByteArray(256 * 1024, 'y'));
    b.close();
    QCOMPARE(QpPersistence::fileSizeAtPath(a.fileName()), qint64(1024 * 1024));
    // A missing file measures 0 rather than failing.
    QCOMPARE(QpPersistence::fileSizeAtPath(folder + u"/none"_s), qint64(0));
    // The inner folder's 1 MiB is counted along with the 0.25 MiB beside it, so the size covers
    // subfolders and is given in MiB as a double.
    QCOMPARE(QpPersistence::folderSizeAtPath(QpPaths::caches() + u"/sizes"_s), 1.25);
    QCOMPARE(QpPersistence::folderSizeAtPath(QpPaths::caches() + u"/none"_s), 0.0);
}

QTEST_MAIN(TestPersistence)
#include "tst_persistence.moc"
