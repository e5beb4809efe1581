// The search history file: what a sequence of searches and clears leaves in each user's file and shows.
#include "QpHomePageSearchModel.h"
#include "QpModelMapper.h"
#include "QpModelUser.h"
#include "QpPaths.h"
#include "QpSearchHistory.h"
#include "QpSession.h"
#include "QpTestEnvironment.h"
#include <QFile>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
void signIn(qint64 userId) {
    QpModelUser user;
    user.userId = QpNumber(userId);
    QpSession::instance()->setMineUser(user);
}

// Builds the expected path from the caches directory rather than from QpSearchHistory::filePath,
// so a wrong file name in the class fails these tests; for example, user 1001 gives
// <caches>/historyCache/1001.ols.
QString fileOf(qint64 userId) { return QpPaths::caches() + u"/historyCache/%1.ols"_s.arg(userId); }

// The file as "name|category" lines, newest first; "<none>" without a readable file.
QStringList fileContent(qint64 userId) {
    QFile file(fileOf(userId));
    if (!file.open(QIODevice::ReadOnly)) return {u"<none>"_s};
    const auto model = QpModelMapper::unarchive<QpHomePageSearchModel>(file.readAll());
    if (!model) return {u"<unreadable>"_s};
    QStringList lines;
    // Items are listed in stored order, so each comparison checks the newest-first order that the
    // file holds as well as its content.
    for (const auto& item : model->items) lines << item.searchName.toString() + u'|' + item.searchCategary.toString();
    return lines;
}

// Only the names are kept for the shown rows; their category is checked through the file content
// instead.
QStringList names(const QpSearchHistory::Entries& entries) {
    QStringList out;
    for (const auto& e : entries) out << e->searchName.toString();
    return out;
}

// The category text comes from QpSearchHistory::categoryName, so the file's "name|category" lines
// match what the class writes; for example, entry("苹果", 0) appears as "苹果|商品".
QpModelHomeSearchItem entry(const QString& text, int category) {
    QpModelHomeSearchItem item;
    item.searchName = QpText(text);
    item.searchCategary = QpText(QpSearchHistory::categoryName(category));
    return item;
}
}  // namespace

class TestSearchHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void sequences_data();
    void sequences();
    void otherUserFileIsLeftAlone();
    void fileIsPrivate();
    void nameWithoutUser();

private:
    // QtTest calls init and cleanup around every data row, so each row and each test function gets
    // a fresh environment.
    std::unique_ptr<QpTestEnvironment> m_env;
};

void TestSearchHistory::init() {
    m_env = std::make_unique<QpTestEnvironment>();
    // User 1001 is the default in every test, which is why fileOf(1001) is the file being checked.
    signIn(1001);
}

void TestSearchHistory::cleanup() {
    // QpSession is a singleton that outlives m_env, so the user is cleared here; otherwise the
    // next test would start signed in.
    QpSession::instance()->setMineUser({});
    m_env.reset();
}

// Steps: "home" / "page<c>" make a new screen of that kind (the page of category c); "add <c> <text>",
// "clear <c>" act on the newest screen; "user <id>" signs in as another user; "corrupt" writes
// garbage into user 1001's file. Then the file of user 1001 and the rows of the newest screen's
// category `shown`.
void TestSearchHistory::sequences_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("shownCategory");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QStringList>("shown");
    // A repeated text moves to the front instead of being stored twice: adding 苹果, 梨, 苹果 leaves 苹果
    // then 梨.
    QTest::newRow("same text twice in one category")
        << QStringList{u"home"_s, u"add 0 苹果"_s, u"add 0 梨"_s, u"add 0 苹果"_s} << 0
        << QStringList{u"苹果|商品"_s, u"梨|商品"_s} << QStringList{u"苹果"_s, u"梨"_s};
    // The same text under two categories is two entries, but category 2 shows it only once.
    QTest::newRow("same text under 商品 and 门店")
        << QStringList{u"home"_s, u"add 0 苹果"_s, u"add 2 苹果"_s} << 2
        << QStringList{u"苹果|门店"_s, u"苹果|商品"_s} << QStringList{u"苹果"_s};
    // The adds give e,d,c,b,a, newest first. Clearing 1 drops d and b, leaving e,c,a, and category
    // 1 then shows nothing.
    QTest::newRow("clearing 商户 keeps the others in order")
        << QStringList{u"home"_s, u"add 0 a"_s, u"add 1 b"_s, u"add 2 c"_s, u"add 1 d"_s, u"add 0 e"_s, u"clear 1"_s} << 1
        << QStringList{u"e|商品"_s, u"c|门店"_s, u"a|商品"_s} << QStringList{};
    // The page of category 2 is created after the write, so it must read the file rather than
    // share the home screen's memory.
    QTest::newRow("a new screen sees an earlier screen's write")
        << QStringList{u"home"_s, u"add 2 星巴克"_s, u"page2"_s} << 2 << QStringList{u"星巴克|门店"_s}
        << QStringList{u"星巴克"_s};
    // The file holds b,a once the page is created. The page adds c and then clears category 0,
    // which removes c and a and leaves only b.
    QTest::newRow("the page keeps its own category")
        << QStringList{u"home"_s, u"add 0 a"_s, u"add 2 b"_s, u"page0"_s, u"add 0 c"_s, u"clear 0"_s} << 0
        << QStringList{u"b|门店"_s} << QStringList{};
    // After the switch to 1002, the add goes to 1002's file. 1001's file keeps only a, and the
    // open screen shows only b.
    QTest::newRow("a user change while a screen is open")
        << QStringList{u"home"_s, u"add 0 a"_s, u"user 1002"_s, u"add 0 b"_s} << 0 << QStringList{u"a|商品"_s}
        << QStringList{u"b"_s};
    // Opening a screen over a corrupt file writes nothing, so the file stays undecodable and
    // nothing is shown.
    QTest::newRow("corrupt file") << QStringList{u"corrupt"_s, u"home"_s} << 0 << QStringList{u"<unreadable>"_s}
                                  << QStringList{};
    // The first add after corruption replaces the file with a single readable entry.
    QTest::newRow("corrupt file, then a search")
        << QStringList{u"corrupt"_s, u"home"_s, u"add 0 a"_s} << 0 << QStringList{u"a|商品"_s} << QStringList{u"a"_s};
}

void TestSearchHistory::sequences() {
    QFETCH(QStringList, steps);
    QFETCH(int, shownCategory);
    QFETCH(QStringList, file);
    QFETCH(QStringList, shown);
    std::vector<std::unique_ptr<QpSearchHistory>> screens;
    for (const QString& step : steps) {
        // Words are split on single spaces, so a step's text cannot contain a space.
        const QStringList w = step.split(u' ');
        // "page2".mid(4) yields 2, the page's category.
        if (w[0] == u"home"_s) screens.push_back(std::make_unique<QpSearchHistory>(QpSearchHistory::Kind::Home));
        else if (w[0].startsWith(u"page"_s))
            screens.push_back(std::make_unique<QpSearchHistory>(QpSearchHistory::Kind::Page, w[0].mid(4).toInt()));
        else if (w[0] == u"add"_s) screens.back()->addSearchHistoryItem(entry(w[2], w[1].toInt()), w[1].toInt());
        else if (w[0] == u"clear"_s) screens.back()->clearSearchHistory(w[1].toInt());
        else if (w[0] == u"user"_s) signIn(w[1].toLongLong());
        else if (w[0] == u"corrupt"_s) {
            // The cache directory may not exist before any history has been written, so it is
            // created first.
            QDir().mkpath(QFileInfo(fileOf(1001)).absolutePath());
            QFile f(fileOf(1001));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not an archive");
        }
    }
    // The rows are read from the newest screen, while the file checked is always user 1001's, even
    // after a "user" step.
    QCOMPARE(names(screens.back()->searchHistory(shownCategory)), shown);
    QCOMPARE(fileContent(1001), file);
}

// Another user's file is separate; the earlier user's file stays byte for byte as it was.
void TestSearchHistory::otherUserFileIsLeftAlone() {
    QpSearchHistory first(QpSearchHistory::Kind::Home);
    first.addSearchHistoryItem(entry(u"苹果"_s, 0), 0);
    QFile before(fileOf(1001));
    QVERIFY(before.open(QIODevice::ReadOnly));
    // The bytes are captured before the switch to 1002, so any later write to 1001's file shows as
    // a difference.
    const QByteArray bytes = before.readAll();
    before.close();
    signIn(1002);
    QpSearchHistory second(QpSearchHistory::Kind::Page, 0);
    // The new user starts empty even though 1001's file holds 苹果.
    QVERIFY(second.searchHistory(0).isEmpty());
    second.addSearchHistoryItem(entry(u"梨"_s, 0), 0);
    // The clear followed by an add leaves 1002's file with only 桃.
    second.clearSearchHistory(0);
    second.addSearchHistoryItem(entry(u"桃"_s, 0), 0);
    QCOMPARE(fileContent(1002), QStringList{u"桃|商品"_s});
    QFile after(fileOf(1001));
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
}

void TestSearchHistory::fileIsPrivate() {
    QpSearchHistory history(QpSearchHistory::Kind::Home);
    history.addSearchHistoryItem(entry(u"苹果"_s, 0), 0);
    const QFile::Permissions p = QFile::permissions(fileOf(1001));
    QVERIFY(p & QFile::ReadOwner);
    // The owner may read, but group and others may neither read nor write.
    QVERIFY(!(p & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
}

void TestSearchHistory::nameWithoutUser() {
    // With no user signed in, the name falls back to "unknown-user.ols". After signing in as 42,
    // it becomes "42.ols".
    QpSession::instance()->setMineUser({});
    QVERIFY(QpSearchHistory::filePath().endsWith(u"/historyCache/unknown-user.ols"_s));
    signIn(42);
    QVERIFY(QpSearchHistory::filePath().endsWith(u"/historyCache/42.ols"_s));
}

QTEST_MAIN(TestSearchHistory)
#include "tst_search_history.moc"
