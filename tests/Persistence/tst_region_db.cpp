/*
 * Copies the bundled region database out of the Qt resource into a temporary folder, opens it
 * read-only through SQLiteCpp and runs checks against it. initTestCase must succeed first, because
 * every test dereferences m_db. The tests check the column order, the default city's row and its
 * parent, that levels form a tree, and that the listing queries return rows in rising order_no and
 * code. The data-driven test finds the id to bind by looking up a region code through idOfCode.
 */
#include "QpBundle.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <SQLiteCpp/SQLiteCpp.h>
#include <memory>

using namespace Qt::StringLiterals;

// Checks the bundled region database: its columns, the default city, the tree of levels
// and the queries that the region choosers and the store filter run against it.
class TestRegionDb : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void columnsAreTheModelKeyPaths();
    void defaultCityIsShanghai();
    void everyRegionHangsOffTheLevelAbove();
    void queriesListInOrder_data();
    void queriesListInOrder();
    void cleanupTestCase();

private:
    // The region id whose official code is `code`, for filling a condition.
    qint64 idOfCode(const char* code);

    // Declared before m_db, so it is destroyed after it and the file outlives the open connection.
    QTemporaryDir m_dir;
    std::unique_ptr<SQLite::Database> m_db;
};

void TestRegionDb::initTestCase() {
    const QString resource = QpBundle::pathForResource(u"region"_s, u"db"_s);
    // SQLite cannot open a Qt resource path, but QFile::copy can read from it.
    QCOMPARE(resource, u":/region.db"_s);
    QVERIFY(m_dir.isValid());
    // SQLite reads real files only, so the resource is copied out first.
    const QString path = m_dir.filePath(u"region.db"_s);
    // QFile::copy does not overwrite an existing file; the fresh temporary folder holds none.
    QVERIFY(QFile::copy(resource, path));
    m_db = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READONLY);
}

void TestRegionDb::cleanupTestCase() { m_db.reset(); }

qint64 TestRegionDb::idOfCode(const char* code) {
    // When one code sits on several rows, ordering by level returns the row with the lowest level
    // number.
    SQLite::Statement q(*m_db, "SELECT _id FROM region WHERE region_code = ? ORDER BY region_level");
    q.bind(1, code);
    // Yields -1 when no row has the code, which the caller's id > 0 check rejects.
    return q.executeStep() ? q.getColumn(0).getInt64() : -1;
}

void TestRegionDb::columnsAreTheModelKeyPaths() {
    // Ordering by cid gives declaration order, so the comparison also checks the column order, not
    // just the set of columns.
    SQLite::Statement q(*m_db, "SELECT name FROM pragma_table_info('region') ORDER BY cid");
    QStringList columns;
    while (q.executeStep()) columns << QString::fromStdString(q.getColumn(0).getString());
    QCOMPARE(columns, QStringList({u"_id"_s, u"parent_id"_s, u"region_name"_s,
                                   u"region_level"_s, u"region_code"_s,
                                   u"region_symbol"_s, u"region_shortname"_s,
                                   u"order_no"_s, u"ctime"_s, u"utime"_s}));
}

void TestRegionDb::defaultCityIsShanghai() {
    SQLite::Statement q(*m_db,
                        "SELECT c.region_name, c.region_level, c.region_code, p.region_name, p.region_level "
                        "FROM region c JOIN region p ON p._id = c.parent_id WHERE c._id = ?");
    // Row 2 is the default city; the join checks it and its parent, both named 上海市, at levels 2
    // and 1.
    q.bind(1, 2);
    QVERIFY(q.executeStep());
    QCOMPARE(QString::fromStdString(q.getColumn(0).getString()), u"上海市"_s);
    QCOMPARE(q.getColumn(1).getInt(), 2);
    QCOMPARE(QString::fromStdString(q.getColumn(2).getString()), u"310100"_s);
    QCOMPARE(QString::fromStdString(q.getColumn(3).getString()), u"上海市"_s);
    QCOMPARE(q.getColumn(4).getInt(), 1);
}

void TestRegionDb::everyRegionHangsOffTheLevelAbove() {
    // Levels are 1 to 3 only; provinces have no parent; every other row's parent is one level up.
    QCOMPARE(m_db->execAndGet("SELECT count(*) FROM region WHERE region_level NOT IN (1, 2, 3)").getInt(), 0);
    // Provinces mark "no parent" with 0, not NULL.
    QCOMPARE(m_db->execAndGet("SELECT count(*) FROM region WHERE region_level = 1 AND parent_id <> 0").getInt(), 0);
    // The LEFT JOIN keeps rows whose parent_id matches no row, so p._id IS NULL catches dangling
    // parents as well as parents at the wrong level.
    QCOMPARE(m_db->execAndGet("SELECT count(*) FROM region c LEFT JOIN region p ON p._id = c.parent_id "
                              "WHERE c.region_level > 1 AND (p._id IS NULL OR p.region_level <> c.region_level - 1)")
                 .getInt(),
             0);
    // Every province and city has something below it to choose.
    QCOMPARE(m_db->execAndGet("SELECT count(*) FROM region p WHERE p.region_level < 3 AND NOT EXISTS "
                              "(SELECT 1 FROM region c WHERE c.parent_id = p._id)")
                 .getInt(),
             0);
    // Must agree with the count of 31 in the "provinces" row of queriesListInOrder_data.
    QCOMPARE(m_db->execAndGet("SELECT count(*) FROM region WHERE region_level = 1").getInt(), 31);
}

void TestRegionDb::queriesListInOrder_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QByteArray>("parentCode");   // code of the region whose id fills the condition; empty: none
    QTest::addColumn<int>("count");                // expected row count; -1: just non-empty
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // Each condition is appended after the fixed SELECT, so it starts with "where" and holds at
    // most one ? placeholder.
    QTest::newRow("provinces") << u"where region_level=1 ORDER BY order_no"_s << QByteArray() << 31
                               << u"北京市"_s << u"新疆维吾尔自治区"_s;
    QTest::newRow("cities of a province")
        << u"where region_level=2 and parent_id=? ORDER BY order_no"_s << QByteArray("320000") << 13
        << u"南京市"_s << u"宿迁市"_s;
    QTest::newRow("the city of a municipality")
        << u"where region_level=2 and parent_id=? ORDER BY order_no"_s << QByteArray("500000") << 1
        << u"重庆市"_s << u"重庆市"_s;
    QTest::newRow("districts of the default city")
        << u"where region_level=3 and parent_id=? ORDER BY order_no"_s << QByteArray("310100") << 16
        << u"黄浦区"_s << u"崇明区"_s;
    QTest::newRow("districts and counties of Chongqing")
        << u"where region_level=3 and parent_id=? ORDER BY order_no"_s << QByteArray("500100") << -1
        << u"万州区"_s << u"彭水苗族土家族自治县"_s;
    // The looked-up id fills _id itself, so this returns the very row found by its code.
    QTest::newRow("one region by id") << u"where _id=? ORDER BY order_no"_s << QByteArray("310100") << 1
                                      << u"上海市"_s << u"上海市"_s;
}

void TestRegionDb::queriesListInOrder() {
    QFETCH(QString, condition);
    QFETCH(QByteArray, parentCode);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    SQLite::Statement q(*m_db, "SELECT region_name, region_code, order_no FROM region " + condition.toStdString());
    if (!parentCode.isEmpty()) {
        const qint64 id = idOfCode(parentCode.constData());
        QVERIFY(id > 0);
        // The cast picks SQLiteCpp's 64-bit bind overload, so the id is bound whole.
        q.bind(1, static_cast<int64_t>(id));
    }
    QStringList names;
    // With an empty previous code and order 0, the first row passes if its code is non-empty and
    // its order_no positive; each later row must rise strictly in both, e.g. order 3 after 3
    // fails.
    QString previousCode;
    int previousOrder = 0;
    while (q.executeStep()) {
        names << QString::fromStdString(q.getColumn(0).getString());
        const QString code = QString::fromStdString(q.getColumn(1).getString());
        const int order = q.getColumn(2).getInt();
        // order_no rises with the official code.
        QVERIFY2(order > previousOrder, qPrintable(names.last()));
        // QString compares UTF-16 code units, which matches numeric order for digit codes of equal
        // length.
        QVERIFY2(code > previousCode, qPrintable(names.last()));
        previousOrder = order;
        previousCode = code;
    }
    // Checked before first() and last(), which must not be called on an empty list.
    QVERIFY(!names.isEmpty());
    if (count >= 0) QCOMPARE(names.size(), count);
    QCOMPARE(names.first(), first);
    QCOMPARE(names.last(), last);
}

// Runs with a QCoreApplication, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestRegionDb)
#include "tst_region_db.moc"
