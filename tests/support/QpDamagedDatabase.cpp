/*
 * Builds the damaged files that the store's tests get in place of a database, one kind per row
 * that addRows() adds. damage() writes the kind's bytes at the path and answers them so that a
 * test can compare with what is left on disk. "truncated" and "damaged pages" first grow the
 * existing database through fill(), so the damage reaches past the first page. Random bytes come
 * from fixed seeds, so each run writes the same file.
 */
#include "QpDamagedDatabase.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>

using namespace Qt::StringLiterals;

namespace {

// A fixed seed makes the same bytes on every run.
QByteArray randomBytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char& c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// An unreadable file gives an empty array, which damage() rejects through its size check.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // False when the file cannot be opened or fewer bytes were written than given.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Adds rows of filler to the table Message so that the database spans many pages.
void fill(const QString& path) {
    // Needs a table Message with these columns. It adds 200 rows of 600 hex characters each, in
    // one transaction committed once.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "INSERT INTO Message (messageId, userId, messageTitle, ctimeLong) "
                                 "VALUES (?, 'filler', hex(randomblob(300)), ?)");
    for (int i = 1; i <= 200; ++i) {
        insert.bind(1, 900000 + i);
        insert.bind(2, 900000 + i);
        insert.exec();
        insert.reset();
    }
    transaction.commit();
}

// The page size from the database header (big-endian at offset 16; 1 stands for 65536).
qsizetype pageSize(const QByteArray& database) {
    // For example, bytes 0x10 0x00 give 4096. Reading offset 17 needs at least 18 bytes, which the
    // caller's 100-byte check ensures.
    const int size = (quint8(database.at(16)) << 8) | quint8(database.at(17));
    return size == 1 ? 65536 : size;
}

}  // namespace

QStringList QpDamagedDatabase::kinds() {
    return {u"random bytes"_s, u"truncated"_s, u"damaged pages"_s, u"wrong table"_s, u"folder"_s};
}

void QpDamagedDatabase::addRows() {
    QTest::addColumn<QString>("damage");
    for (const QString& kind : kinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

QByteArray QpDamagedDatabase::damage(const QString& path, const QString& kind) {
    if (kind == u"random bytes") {
        const QByteArray bytes = randomBytes(16 * 1024, 7);
        return writeAll(path, bytes) ? bytes : QByteArray();
    }
    if (kind == u"truncated" || kind == u"damaged pages") {
        fill(path);
        QByteArray bytes = readAll(path);
        // Fewer than 100 bytes cannot hold an SQLite file header.
        if (bytes.size() < 100)
            return {};
        const qsizetype page = pageSize(bytes);
        // "truncated" keeps the first half. "damaged pages" keeps the first page and overwrites
        // the rest with seeded random bytes of the same length, so the file size stays the same.
        if (kind == u"truncated")
            bytes.truncate(bytes.size() / 2);
        else if (bytes.size() > page)
            bytes.replace(page, bytes.size() - page, randomBytes(bytes.size() - page, 11));
        return writeAll(path, bytes) ? bytes : QByteArray();
    }
    if (kind == u"wrong table") {
        QFile::remove(path);
        {
            // The inner scope closes the database before readAll() reads the file.
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec("CREATE TABLE Message (id INTEGER PRIMARY KEY, body TEXT)");
            db.exec("INSERT INTO Message (body) VALUES ('an older layout')");
        }
        return readAll(path);
    }
    if (kind == u"folder") {
        QFile::remove(path);
        // The folder takes the database's path; the file put inside keeps it from being empty.
        QDir().mkpath(path);
        writeAll(path + u'/' + QLatin1StringView(kFolderContent), "kept");
        return {};
    }
    // An unknown kind ends the test run.
    qFatal("unknown damage %s", qPrintable(kind));
}
