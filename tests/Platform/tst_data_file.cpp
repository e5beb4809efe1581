// The files of the data folder, written through one piece: a write that fails (a full disk, here a
// file-size limit) keeps the old file and says so; a link or a wrong-kind entry in a file's or a
// folder's place is moved aside (said in the application's log), never written through; leftovers of
// cut writes go at the next start.
#include "QpDataFile.h"
#include "QpFileDamage.h"
#include "QpKeychainItem.h"
#include "QpLog.h"
#include "QpPaths.h"
#include "QpPushService.h"
#include "QpUserDefaults.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
enum class Store { Settings, Keychain, PushToken };

QString pathOf(Store store) {
    switch (store) {
    case Store::Settings: return QpUserDefaults::standard().filePath();
    case Store::Keychain: return QpKeychainItem(u"probe"_s).filePath();
    case Store::PushToken: return QpPushService::tokenFilePath();
    }
    return {};
}

// Stores `value` through the store's own setter; whether the setter said it was stored.
bool storeValue(Store store, const QString& value) {
    switch (store) {
    case Store::Settings: return QpUserDefaults::standard().setObject(value, u"city"_s);
    case Store::Keychain: return QpKeychainItem(u"probe"_s).setObject(value, QpKeychainItem::kData);
    case Store::PushToken: return !QpPushService::deviceToken().isEmpty();   // written only when none is stored
    }
    return false;
}

QString storedValue(Store store) {
    switch (store) {
    case Store::Settings: return QpUserDefaults::standard().stringForKey(u"city"_s);
    case Store::Keychain: return QpKeychainItem(u"probe"_s).objectForKey(QpKeychainItem::kData);
    case Store::PushToken: return QString::fromLatin1(QpPushService::deviceToken().toHex());
    }
    return {};
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Every entry of the folder (recursively), links not followed: what a write may have left behind.
QStringList entriesOf(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}
}  // namespace

class TestDataFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void failedWriteKeepsTheFile_data();
    void failedWriteKeepsTheFile();
    void wrongEntryIsMovedAside_data();
    void wrongEntryIsMovedAside();
    void fileInPlaceOfFolder_data();
    void fileInPlaceOfFolder();
    void leftoversGoAtStart_data();
    void leftoversGoAtStart();

private:
    QTemporaryDir* m_home = nullptr;
};

void TestDataFile::init() {
    m_home = new QTemporaryDir;
    QpPaths::setRoot(m_home->path());
    QpUserDefaults::standard().reload();
}

void TestDataFile::cleanup() {
    QpPaths::setRoot(QString());
    QpUserDefaults::standard().reload();
    delete m_home;
    m_home = nullptr;
}

void TestDataFile::failedWriteKeepsTheFile_data() {
    QTest::addColumn<Store>("store");
    QTest::addColumn<qint64>("limit");   // bytes a file may have: 0 fails the first byte, 8 a later one
    QTest::newRow("settings, nothing fits") << Store::Settings << qint64(0);
    QTest::newRow("settings, cut midway") << Store::Settings << qint64(8);
    QTest::newRow("keychain item, nothing fits") << Store::Keychain << qint64(0);
    QTest::newRow("keychain item, cut midway") << Store::Keychain << qint64(8);
    QTest::newRow("push token, nothing fits") << Store::PushToken << qint64(0);
    QTest::newRow("push token, cut midway") << Store::PushToken << qint64(8);
}

void TestDataFile::failedWriteKeepsTheFile() {
    QFETCH(Store, store);
    QFETCH(qint64, limit);
    const QString path = pathOf(store);
    // The push token file is written only when it holds no token: one of the wrong length is there.
    if (store == Store::PushToken) QVERIFY(writeBytes(path, "short"));
    else QVERIFY(storeValue(store, u"上海市"_s));
    const QByteArray before = bytesOf(path);
    const QStringList entries = entriesOf(m_home->path());

    bool stored = true;
    {
        QpFileSizeLimit full(limit);
        stored = storeValue(store, u"北京市"_s);
    }
    QVERIFY(!stored);
    // The old file is whole and nothing was left beside it.
    QCOMPARE(bytesOf(path), before);
    QCOMPARE(entriesOf(m_home->path()), entries);
    // A setting or secret that could not be stored holds for the rest of the run.
    if (store != Store::PushToken) QCOMPARE(storedValue(store), u"北京市"_s);

    // With room again, the next write goes through.
    QVERIFY(storeValue(store, u"广州市"_s));
    QVERIFY(bytesOf(path) != before);
    if (store != Store::PushToken) QCOMPARE(storedValue(store), u"广州市"_s);
    QCOMPARE(modeOf(path) & 0777, mode_t(0600));
}

void TestDataFile::wrongEntryIsMovedAside_data() {
    QTest::addColumn<Store>("store");
    QTest::addColumn<QString>("entry");
    for (const auto& [name, store] : {std::pair{"settings", Store::Settings}, std::pair{"keychain item", Store::Keychain},
                                      std::pair{"push token", Store::PushToken}}) {
        QTest::addRow("%s: link to a file outside", name) << store << u"link"_s;
        QTest::addRow("%s: link to nothing", name) << store << u"dangling"_s;
        QTest::addRow("%s: folder", name) << store << u"folder"_s;
    }
}

void TestDataFile::wrongEntryIsMovedAside() {
    QFETCH(Store, store);
    QFETCH(QString, entry);
    const QString path = pathOf(store);
    QTemporaryDir outside;
    const QString target = outside.filePath(u"notes.txt"_s);
    QVERIFY(writeBytes(target, "the user's own file"));
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther));
    if (entry == u"link"_s) QVERIFY(QFile::link(target, path));
    else if (entry == u"dangling"_s) QVERIFY(QFile::link(outside.filePath(u"missing"_s), path));
    else QVERIFY(QDir().mkpath(path + u"/inner"_s));
    QpUserDefaults::standard().reload();
    QStringList warnings;
    QpLog::setRecorder([&warnings](int flag, const QString& line) {
        if (flag == QpLog::Warning) warnings << line;
    });
    const auto stopRecording = qScopeGuard([] { QpLog::setRecorder({}); });

    QVERIFY(storeValue(store, u"北京市"_s));
    // The file outside is untouched, in bytes and in mode, and nothing was made through the link.
    QCOMPARE(bytesOf(target), QByteArray("the user's own file"));
    QCOMPARE(modeOf(target) & 0777, mode_t(0644));
    QVERIFY(!QFile::exists(outside.filePath(u"missing"_s)));
    // A plain owner-only file stands in the entry's place; the entry lies beside it.
    QVERIFY(S_ISREG(modeOf(path)));
    QCOMPARE(modeOf(path) & 0777, mode_t(0600));
    const QString aside = QpDataFile::asidePath(path);
    QVERIFY(entry == u"folder"_s ? S_ISDIR(modeOf(aside)) : S_ISLNK(modeOf(aside)));
    // The application's log says what was moved where.
    QVERIFY2(warnings.filter(u"moved aside: "_s + path + u" -> "_s + aside).size() == 1, qPrintable(warnings.join(u"")));
    if (store != Store::PushToken) {
        QpUserDefaults::standard().reload();
        QCOMPARE(storedValue(store), u"北京市"_s);
    }
}

void TestDataFile::fileInPlaceOfFolder_data() {
    QTest::addColumn<QString>("folder");   // under the root
    QTest::addColumn<bool>("link");        // a link to a folder outside, else a file
    QTest::newRow("file at the caches") << u"Library/Caches"_s << false;
    QTest::newRow("file at the settings folder") << u"Library/Preferences"_s << false;
    QTest::newRow("file at the keychain folder") << u"Library/Preferences/keychain"_s << false;
    QTest::newRow("link at the keychain folder") << u"Library/Preferences/keychain"_s << true;
}

void TestDataFile::fileInPlaceOfFolder() {
    QFETCH(QString, folder);
    QFETCH(bool, link);
    const QString path = m_home->filePath(folder);
    QTemporaryDir outside;
    QVERIFY(QDir(path).removeRecursively());   // the start may have made it already
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (link) QVERIFY(QFile::link(outside.path(), path));
    else QVERIFY(writeBytes(path, "a stray file"));

    QVERIFY(QpKeychainItem(u"probe"_s).setObject(u"secret"_s, QpKeychainItem::kData));
    QVERIFY(QpUserDefaults::standard().setObject(u"北京市"_s, u"city"_s));
    QVERIFY(QFileInfo(QpPaths::caches()).isDir());
    // A real folder stands in the entry's place, and nothing went through the link.
    QVERIFY(S_ISDIR(modeOf(path)));
    QVERIFY(entriesOf(outside.path()).isEmpty());
    QVERIFY(link ? S_ISLNK(modeOf(QpDataFile::asidePath(path))) : bytesOf(QpDataFile::asidePath(path)) == "a stray file");
    QCOMPARE(QpKeychainItem(u"probe"_s).objectForKey(QpKeychainItem::kData), u"secret"_s);
}

void TestDataFile::leftoversGoAtStart_data() {
    QTest::addColumn<QString>("folder");   // "settings", "keychain" (in the settings folder), "caches"
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    // Leftovers of this writer anywhere, and of the earlier one (a stored file's name, a dot and six
    // characters) in the settings folder, where they hold secrets.
    QTest::newRow("settings, this writer's") << "settings" << "userdefaults.dat.part-a1B2c3" << true;
    QTest::newRow("keychain item, this writer's") << "keychain" << "7072.item.part-ZZ9x0q" << true;
    QTest::newRow("caches, this writer's") << "caches" << "netCache/getWallet.part-000000" << true;
    QTest::newRow("settings, the earlier writer's") << "settings" << "userdefaults.dat.x7Y8z9" << true;
    QTest::newRow("push token, the earlier writer's") << "settings" << "push-device-token.Qw3Er5" << true;
    QTest::newRow("keychain item, the earlier writer's") << "keychain" << "7072.item.Ab12Cd" << true;
    // Files that only look alike, or lie where the earlier writer never wrote.
    QTest::newRow("settings") << "settings" << "userdefaults.dat" << false;
    QTest::newRow("settings moved aside") << "settings" << "userdefaults.dat.damaged" << false;
    QTest::newRow("keychain item") << "keychain" << "7072.item" << false;
    QTest::newRow("a cached answer") << "caches" << "netCache/getWallet" << false;
    QTest::newRow("a cached picture with six letters after its dot") << "caches" << "imageCache/data8/abcdef.backup" << false;
    QTest::newRow("seven characters after the marker") << "settings" << "notes.part-1234567" << false;
    QTest::newRow("another file of the settings folder, .backup") << "settings" << "notes.backup" << false;
    QTest::newRow("another file of the settings folder, .config") << "settings" << "x.config" << false;
    QTest::newRow("another file of the keychain folder") << "keychain" << "7072.config" << false;
    QTest::newRow("a keychain item's name outside its folder") << "settings" << "7072.item.Ab12Cd" << false;
}

void TestDataFile::leftoversGoAtStart() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(bool, removed);
    const QString data = QpPaths::data();
    const QString base = folder == u"settings" ? data
                         : folder == u"keychain" ? QFileInfo(QpKeychainItem(u"probe"_s).filePath()).absolutePath()
                                                 : QpPaths::caches();
    const QString path = base + u'/' + name;
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(writeBytes(path, "token and password"));
    QCOMPARE(QpDataFile::removeLeftovers(QpPaths::root(), data), removed ? 1 : 0);
    QCOMPARE(QFile::exists(path), !removed);
}

QTEST_MAIN(TestDataFile)
#include "tst_data_file.moc"
