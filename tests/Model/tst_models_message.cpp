/*
 * Checks that push-message pages map from their JSON envelope, that a message keeps its values
 * through a write and read of an in-memory SQLite Message table, and that region models read the
 * bundled region database column for column. insertRow writes a model as one row keyed by its
 * table entries, and rowsOf turns each row of a query back into a model through modelOfRow, so the
 * two must agree on columns and value kinds. initTestCase copies the bundled database into a
 * temporary directory and opens the one read-only connection that every region test shares. QtTest
 * runs initTestCase before any other slot.
 */
#include "QpBundle.h"
#include "QpModelMapper.h"
#include "QpModelMessage.h"
#include "QpModelPushMessage.h"
#include "QpModelRegion.h"
#include "QpModelRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "tst_models_fixture.h"
#include <SQLiteCpp/SQLiteCpp.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using namespace QpModelsTest;

// Splices the raw body text into an envelope whose head has status 200, so body must itself be
// valid JSON text; answer("{}") gives {"head":{"status":200},"body":{}}.
QJsonObject answer(const QByteArray& body) {
    return object(R"({"head":{"status":200},"body":)" + body + "}");
}

// The Message table as the local stores create it; its column order matches the table entries
// checked in messageTableColumns. Its primary key is the pair (messageId, userId), so a plain
// INSERT of the same pair twice fails.
const char kCreateMessage[] =
    "create table if not exists Message (messageId         Long,messageType       INTEGER,messageTitle      "
    "text,messageTitleB64   text,messageContentB64 text,messagePic        text,messageDataB64    text,"
    "messageSenderId   text,messageSenderName text,ctime             text,userId            text,expireTime        "
    "Long,ctimeLong         Long,isRead            INTERGER,isPull            INTERGER,isHandle          "
    "INTERGER,isDelete          INTERGER,PRIMARY KEY(messageId,userId));";

// A row as the local stores write it: every table entry under its column, an unset value as 0.
void insertRow(SQLite::Database& db, const char* table, const QpModelObject& model) {
    const QpModelClass& cls = model.modelClass();
    QStringList columns;
    QStringList parameters;
    // Columns and named parameters are built in one loop, so the n-th column always pairs with the
    // n-th parameter; the entry messageId gives column messageId and parameter :messageId.
    for (const QpModelKeyPath& entry : cls.keyPathEntries()) {
        columns.append(QString::fromLatin1(entry.keyPath));
        parameters.append(u':' + QString::fromLatin1(entry.keyPath));
    }
    SQLite::Statement insert(db, u"INSERT INTO %1 (%2) VALUES (%3)"_s
                                     .arg(QLatin1StringView(table), columns.join(u','), parameters.join(u','))
                                     .toStdString());
    // The bound SQLite type follows the QVariant type: an invalid value becomes integer 0, QString
    // becomes text, Double becomes real, and everything else, booleans included, goes through
    // toLongLong, so true is stored as 1.
    for (const QpModelKeyPath& entry : cls.keyPathEntries()) {
        const std::string parameter = ':' + std::string(entry.keyPath);
        // The value is looked up by property name, while the column and parameter use the key
        // path.
        const QVariant value = QpModelMapper::value(model, QString::fromLatin1(entry.property));
        if (!value.isValid())
            insert.bind(parameter, 0);
        else if (value.typeId() == QMetaType::QString)
            insert.bind(parameter, value.toString().toStdString());
        else if (value.typeId() == QMetaType::Double)
            insert.bind(parameter, value.toDouble());
        else
            insert.bind(parameter, static_cast<int64_t>(value.toLongLong()));
    }
    // One exec per call; a constraint failure such as a duplicate key pair makes it fail.
    insert.exec();
}

// A model from one row as the local stores read it: each table entry's column by the property's kind
// (text as text, number as a 64-bit integer, anything else as an integer), made by property name.
QpModelRef<QpModelObject> modelOfRow(const QpModelClass& cls, const SQLite::Statement& row) {
    // Fills a hash keyed by property name; fromValues then builds the model from that hash alone.
    QVariantHash values;
    for (const QpModelKeyPath& entry : cls.keyPathEntries()) {
        // Every table entry must name an existing property, because the pointer is used unchecked
        // in the switch.
        const QpModelClass::Property* property = cls.property(QLatin1StringView(entry.property));
        // The column is looked up by key path by name, so the query must select every table column
        // (SELECT * here).
        const SQLite::Column column = row.getColumn(entry.keyPath);
        const QString name = QString::fromLatin1(entry.property);
        switch (property->kind()) {
        case QpModelKind::Text:
            // Only text keeps SQL NULL as absent; an integer 0 written for an absent value reads
            // back as the text "0", since SQLite converts it.
            values.insert(name, column.isNull() ? QVariant() : QVariant(QString::fromStdString(column.getString())));
            break;
        case QpModelKind::Number:
            // Numbers are read as 64 bits, so a value such as 1480555800000 survives; getInt in
            // the default branch would truncate it.
            values.insert(name, qint64(column.getInt64()));
            break;
        default:
            values.insert(name, column.getInt());
            break;
        }
    }
    return QpModelMapper::fromValues(cls, values);
}

// Runs the statement and makes one model of class T per row, in the order the query returns them;
// no rows gives an empty list.
template <class T>
QList<QpModelRef<T>> rowsOf(SQLite::Database& db, const QString& statement) {
    QList<QpModelRef<T>> models;
    SQLite::Statement query(db, statement.toStdString());
    while (query.executeStep())
        models.append(modelOfRow(T::staticModelClass(), query).template as<T>());
    return models;
}

}  // namespace

// Slots share the temporary copy of the region database; message tests open their own in-memory
// databases and need no shared state.
class TestModelsMessage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void messagePage();
    void pageWithNullHasMoreIsLost();
    void messageWithNullFlagIsLeftOut_data();
    void messageWithNullFlagIsLeftOut();
    void messageTableColumns();
    void messageRowRoundTrip();
    void messageWithoutPictureReadsBackZero();
    void regionTableColumns();
    void regionRowsFromBundledDatabase_data();
    void regionRowsFromBundledDatabase();
    void registryKnowsTheClasses();

private:
    // Declared before m_region, so it is destroyed after it: the connection closes before the
    // directory and its copy are removed.
    QTemporaryDir m_dir;
    // Opened once in initTestCase and read by regionTableColumns and
    // regionRowsFromBundledDatabase.
    std::unique_ptr<SQLite::Database> m_region;
};

void TestModelsMessage::initTestCase() {
    QVERIFY(m_dir.isValid());
    // SQLite reads real files only: the bundled region database is copied out first.
    const QString path = m_dir.filePath(u"region.db"_s);
    // QFile::copy refuses to overwrite, which is why the copy goes into a fresh temporary
    // directory each run.
    QVERIFY(QFile::copy(QpBundle::pathForResource(u"region"_s, u"db"_s), path));
    // Read-only, so no region test can change the copy another one reads.
    m_region = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READONLY);
}

void TestModelsMessage::messagePage() {
    const QpModelRef<QpModelMessage> page = QpModelMapper::fromJson<QpModelMessage>(fixture("push_message_list.json"));
    QVERIFY(page.has());
    QCOMPARE(page->head->status.toInt(), 200);
    QVERIFY(page->hasMore);
    // The second message has a null isRead: it is left out, the others keep their order.
    QCOMPARE(page->pushMessageList.size(), 2);

    const QpModelPushMessage& first = page->pushMessageList.at(0);
    QCOMPARE(first.messageId.toLongLong(), 90001);
    QCOMPARE(first.messageType.toInt(), 1);
    QCOMPARE(first.messageTitle.toString(), u"春节福利已到账");
    // Base64 fields stay encoded.
    QCOMPARE(first.messageTitleB64.toString(), u"5pil6IqC56aP5Yip5bey5Yiw6LSm");
    QCOMPARE(first.messageContentB64.toString(), u"5qyi6L+O5L2/55So56aP5Yip5bmz5Y+w");
    QCOMPARE(first.messageDataB64.toString(), u"eyJvcmRlcklkIjoiMjAxNjEyMDEwMDEiLCJ0eXBlIjoxfQ==");
    QCOMPARE(first.messagePic.toString(), u"http://img.example.cn/msg/90001.png");
    QCOMPARE(first.messageSenderId.toString(), u"sys");
    QCOMPARE(first.messageSenderName.toString(), u"系统消息");
    QCOMPARE(first.ctime.toString(), u"2016-12-01 09:30:00");
    QCOMPARE(first.userId.toString(), u"10023");
    QCOMPARE(first.expireTime.toLongLong(), 1483200000000);
    QCOMPARE(first.ctimeLong.toLongLong(), 1480555800000);
    QVERIFY(!first.isRead);
    QVERIFY(first.isPull);
    QVERIFY(!first.isHandle);
    QVERIFY(!first.isDelete);
    // isExpend has no value in the fixture and comes back false.
    QVERIFY(!first.isExpend);

    const QpModelPushMessage& broadcast = page->pushMessageList.at(1);
    QCOMPARE(broadcast.messageId.toLongLong(), 90003);
    QCOMPARE(broadcast.messageSenderName.toString(), u"运营中心");
    // An empty userId is present text, unlike messagePic below, which was not sent and is absent.
    QVERIFY(broadcast.userId.isText());
    QCOMPARE(broadcast.userId.toString(), QString());
    // Invalid Base64 is kept exactly as sent.
    QCOMPARE(broadcast.messageTitleB64.toString(), u"!!not base64!!");
    QVERIFY(broadcast.messagePic.isAbsent());
    QVERIFY(broadcast.isRead && broadcast.isHandle);
}

// A null hasMore fails the whole page, while a missing hasMore gives false and a missing list
// stays absent.
void TestModelsMessage::pageWithNullHasMoreIsLost() {
    QVERIFY(QpModelMapper::fromJson<QpModelMessage>(answer(R"({"hasMore":null,"pushMessageList":[]})")).isNull());
    const QpModelRef<QpModelMessage> empty = QpModelMapper::fromJson<QpModelMessage>(answer("{}"));
    QVERIFY(empty.has());
    QVERIFY(!empty->hasMore);
    QVERIFY(empty->pushMessageList.isAbsent());
}

// One row for each of the four stored boolean flags.
void TestModelsMessage::messageWithNullFlagIsLeftOut_data() {
    QTest::addColumn<QString>("flag");
    for (const char* flag : {"isRead", "isPull", "isHandle", "isDelete"})
        QTest::newRow(flag) << QString::fromLatin1(flag);
}

void TestModelsMessage::messageWithNullFlagIsLeftOut() {
    QFETCH(QString, flag);
    // Three messages: the first has no flags, the second has the fetched flag set to null, the
    // third has a null title. Only the second is expected to drop; a null text field becomes
    // absent and the element is kept.
    const QByteArray body = R"({"hasMore":false,"pushMessageList":[{"messageId":1},{"messageId":2,")" + flag.toLatin1() +
                            R"(":null},{"messageId":3,"messageTitle":null}]})";
    const QpModelRef<QpModelMessage> page = QpModelMapper::fromJson<QpModelMessage>(answer(body));
    QVERIFY(page.has());
    QCOMPARE(page->pushMessageList.size(), 2);
    QCOMPARE(page->pushMessageList.at(0).messageId.toInt(), 1);
    QCOMPARE(page->pushMessageList.at(1).messageId.toInt(), 3);
    QVERIFY(page->pushMessageList.at(1).messageTitle.isAbsent());
}

void TestModelsMessage::messageTableColumns() {
    const QpModelClass& cls = QpModelPushMessage::staticModelClass();
    QStringList columns;
    for (const QpModelKeyPath& entry : cls.keyPathEntries()) {
        // Each key path equals its property name, so the table columns are the property names.
        QCOMPARE(QLatin1StringView(entry.keyPath), QLatin1StringView(entry.property));
        columns.append(QString::fromLatin1(entry.keyPath));
    }
    QCOMPARE(columns, (QStringList{u"messageId"_s, u"messageType"_s, u"messageTitle"_s, u"messageTitleB64"_s,
                                   u"messageContentB64"_s, u"messagePic"_s, u"messageDataB64"_s,
                                   u"messageSenderId"_s, u"messageSenderName"_s, u"ctime"_s, u"userId"_s,
                                   u"expireTime"_s, u"ctimeLong"_s, u"isRead"_s, u"isPull"_s, u"isHandle"_s,
                                   u"isDelete"_s}));
    QVERIFY(cls.property(u"isExpend"));
    // isExpend is a property without a table entry, so insertRow never binds it.
    QVERIFY(!cls.property(u"isExpend")->inTable);
    QCOMPARE(cls.property(u"messageId")->kind(), QpModelKind::Number);
    QCOMPARE(cls.property(u"isDelete")->kind(), QpModelKind::Boolean);
    // The page reads head at the top level and its other two properties under body.
    QCOMPARE(QpModelMessage::staticModelClass().keyPathTable(),
             (QHash<QString, QString>{{u"head"_s, u"head"_s},
                                      {u"hasMore"_s, u"body.hasMore"_s},
                                      {u"pushMessageList"_s, u"body.pushMessageList"_s}}));
}

void TestModelsMessage::messageRowRoundTrip() {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(kCreateMessage);

    const QpModelRef<QpModelMessage> page = QpModelMapper::fromJson<QpModelMessage>(fixture("push_message_list.json"));
    // The first fixture message has userId 10023 and isDelete false, stored as 0, so it matches
    // the query below.
    QpModelRef<QpModelPushMessage> shown = page->pushMessageList.value(0);
    // The message centre expanded the cell: that state is never stored.
    shown.edit().isExpend = true;
    insertRow(db, "Message", *shown);

    const QList<QpModelRef<QpModelPushMessage>> rows = rowsOf<QpModelPushMessage>(
        db, u"SELECT * FROM Message where isDelete=0 and  (userId='10023' or userId='')"_s);
    QCOMPARE(rows.size(), 1);
    const QpModelPushMessage& back = *rows.first();
    QVERIFY(!back.isExpend);
    // Equality with the mapped message shows every table property came back with its value and
    // kind.
    QVERIFY(back == *page->pushMessageList.value(0));
    QCOMPARE(back.messageTitle.toString(), u"春节福利已到账");
    QCOMPARE(back.messageId.toLongLong(), 90001);
    QCOMPARE(back.ctimeLong.toLongLong(), 1480555800000);
    QVERIFY(back.isPull);
}

// The second message has no messagePic: insertRow binds 0 for it, and the text column reads that
// back as "0", so absence is not kept. Its empty userId is stored as '' and comes back as present
// empty text.
void TestModelsMessage::messageWithoutPictureReadsBackZero() {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(kCreateMessage);
    const QpModelRef<QpModelMessage> page = QpModelMapper::fromJson<QpModelMessage>(fixture("push_message_list.json"));
    insertRow(db, "Message", page->pushMessageList.at(1));
    const QList<QpModelRef<QpModelPushMessage>> rows = rowsOf<QpModelPushMessage>(db, u"SELECT * FROM Message"_s);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->messagePic.toString(), u"0");
    QCOMPARE(rows.first()->userId.toString(), QString());
    QVERIFY(rows.first()->userId.has());
    QCOMPARE(rows.first()->messageSenderName.toString(), u"运营中心");
}

void TestModelsMessage::regionTableColumns() {
    const QpModelClass& cls = QpModelRegion::staticModelClass();
    QStringList properties;
    QStringList columns;
    // Property names and column names are collected separately because here they differ.
    for (const QpModelKeyPath& entry : cls.keyPathEntries()) {
        properties.append(QString::fromLatin1(entry.property));
        columns.append(QString::fromLatin1(entry.keyPath));
    }
    QCOMPARE(properties, (QStringList{u"regionId"_s, u"parentId"_s, u"regionName"_s, u"regionLevle"_s,
                                      u"regionCode"_s, u"regionSymbol"_s, u"regionShortName"_s, u"orderNo"_s,
                                      u"regionCtime"_s, u"regionUtime"_s}));
    // The columns of the bundled table, in their order.
    SQLite::Statement info(*m_region, "SELECT name FROM pragma_table_info('region') ORDER BY cid");
    QStringList dbColumns;
    while (info.executeStep())
        dbColumns.append(QString::fromStdString(info.getColumn(0).getString()));
    QCOMPARE(columns, dbColumns);
}

// Each row gives a WHERE clause, the level every result must have, and the expected name and code
// of the first row.
void TestModelsMessage::regionRowsFromBundledDatabase_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("firstCode");

    QTest::newRow("provinces") << u"where region_level=1 ORDER BY order_no"_s << 1 << u"北京市"_s << u"110000"_s;
    QTest::newRow("default city by id") << u"where _id=2 ORDER BY order_no"_s << 2 << u"上海市"_s << u"310100"_s;
    QTest::newRow("districts of the default city")
        << u"where region_level=3 and parent_id=2 ORDER BY order_no"_s << 3 << u"黄浦区"_s << u"310101"_s;
}

void TestModelsMessage::regionRowsFromBundledDatabase() {
    QFETCH(QString, condition);
    QFETCH(int, level);
    QFETCH(QString, firstName);
    QFETCH(QString, firstCode);

    const QList<QpModelRef<QpModelRegion>> regions = rowsOf<QpModelRegion>(*m_region, u"SELECT * FROM region "_s + condition);
    QVERIFY(!regions.isEmpty());
    QCOMPARE(regions.first()->regionName.toString(), firstName);
    QCOMPARE(regions.first()->regionCode.toString(), firstCode);
    // Starting at -1 lets an orderNo of 0 pass; the strict comparison fails on a repeated orderNo.
    qint64 previousOrder = -1;
    for (const QpModelRef<QpModelRegion>& region : regions) {
        QVERIFY(region.has());
        QCOMPARE(region->regionLevle.toInt(), level);
        QVERIFY(region->regionId.toLongLong() > 0);
        QVERIFY(region->regionId.isNumber());
        QVERIFY(region->orderNo.toLongLong() > previousOrder);
        previousOrder = region->orderNo.toLongLong();
    }
    // Only the "default city by id" row has level 2.
    if (level == 2) {
        QCOMPARE(regions.first()->regionShortName.toString(), u"上海");
        // A NULL text column maps to an absent value.
        QVERIFY(regions.first()->regionSymbol.isAbsent());
        QCOMPARE(regions.first()->regionCtime.toString(), u"2023-09-11 00:00:00");
        // The city points to its province one level up.
        const QList<QpModelRef<QpModelRegion>> parents = rowsOf<QpModelRegion>(
            *m_region, u"SELECT * FROM region where _id=%1 ORDER BY order_no"_s.arg(regions.first()->parentId.toLongLong()));
        QCOMPARE(parents.size(), 1);
        QCOMPARE(parents.first()->regionLevle.toInt(), 1);
        QCOMPARE(parents.first()->regionName.toString(), u"上海市");
    }
}

void TestModelsMessage::registryKnowsTheClasses() {
    for (const QpModelClass* cls : {&QpModelMessage::staticModelClass(), &QpModelPushMessage::staticModelClass(),
                                    &QpModelRegion::staticModelClass()}) {
        QVERIFY2(cls->isValid(), qPrintable(cls->name()));
        // The registry must return the very static class object, compared by pointer.
        QCOMPARE(QpModelRegistry::classNamed(cls->name()), cls);
    }
}

QTEST_GUILESS_MAIN(TestModelsMessage)
#include "tst_models_message.moc"
