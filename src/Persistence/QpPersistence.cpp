#include "QpPersistence.h"
#include "QpDataFile.h"

#include "QpBundle.h"
#include "QpDatabaseRows.h"
#include "QpImageLoader.h"
#include "QpLog.h"
#include "QpPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <SQLiteCpp/SQLiteCpp.h>
#include <cstring>
#include <stdexcept>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

const char kMessageTable[] = "Message";
const char kRegionTable[] = "region";

// The table Message as it has always been created (the column types stand as they were written).
const char kCreateMessage[] =
    "create table if not exists Message (messageId         Long,messageType       INTEGER,messageTitle      "
    "text,messageTitleB64   text,messageContentB64 text,messagePic        text,messageDataB64    text,"
    "messageSenderId   text,messageSenderName text,ctime             text,userId            text,expireTime        "
    "Long,ctimeLong         Long,isRead            INTERGER,isPull            INTERGER,isHandle          "
    "INTERGER,isDelete          INTERGER,PRIMARY KEY(messageId,userId));";

// The two columns that address a message. IS compares an absent value (NULL) as equal to another.
const char kMessageId[] = "messageId";
const char kUserId[] = "userId";
const char kAddress[] = "messageId IS :messageId AND userId IS :userId";
// The messages a user sees: their own and those to everybody.
const char kVisibleTo[] = "(userId = :user OR userId = '' OR userId IS NULL)";

const QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

std::string utf8(const QString& text) { return QpDatabaseRows::utf8(text); }

// Failures that say the file itself is broken, whatever statement met them.
bool damagedFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Failures of the check's own statements that mean the table cannot be made or lacks a column.
bool damagedTable(int code) { return damagedFile(code) || (code & 0xff) == SQLITE_ERROR; }

QString messageSql(const char* format) { return QString::fromLatin1(format).arg(QLatin1StringView(kMessageTable)); }

}  // namespace

QpPersistence* QpPersistence::instance() {
    static QpPersistence store(QpBundle::pathForResource(u"region"_s, u"db"_s));
    return &store;
}

QpPersistence::QpPersistence(const QString& regionPath) {
    QMutexLocker lock(&m_mutex);
    prepareMessages(messageDatabasePath());
    openRegions(regionPath);
}

QpPersistence::~QpPersistence() = default;

QString QpPersistence::messageDatabasePath() {
    return QpPaths::caches() + u"/databaseCache/persistence.db"_s;
}

QString QpPersistence::damagedMessageDatabasePath() { return QpDataFile::asidePath(messageDatabasePath()); }

// --- Message database ---

QpPersistence::MessagesCheck QpPersistence::checkMessages(const QString& path) {
    const QString folder = QpPaths::ensure(QFileInfo(path).absolutePath());
    QFile::setPermissions(folder, kOwnerFolder);
    // Something other than a file in its place (a folder, a link) is never opened as the database.
    if (QpDataFile::isWrongKind(path)) {
        QpLog::error(u"message database is not a file: "_s + path);
        return MessagesCheck::Damaged;
    }
    // The file is made readable by its owner only before SQLite writes anything to it; SQLite gives its
    // journal the same permissions.
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile))
        file.close();
    QFile::setPermissions(path, kOwnerFile);

    try {
        SQLite::Database db(utf8(path), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(kCreateMessage);
        // A table of that name made otherwise must still have every column the messages are written to.
        const QStringList columns = QpDatabaseRows::columns(QpModelPushMessage::staticModelClass());
        SQLite::Statement shape(db, utf8(messageSql("SELECT %2 FROM %1 LIMIT 0").arg(columns.join(u','))));
        shape.executeStep();
        return MessagesCheck::Ready;
    } catch (const SQLite::Exception& e) {
        QpLog::error(u"message database not ready: "_s + QString::fromUtf8(e.what()));
        return damagedTable(e.getErrorCode()) ? MessagesCheck::Damaged : MessagesCheck::Unavailable;
    } catch (const std::exception& e) {
        QpLog::error(u"message database not ready: "_s + QString::fromUtf8(e.what()));
        return MessagesCheck::Unavailable;
    }
}

// The file at the path is made ready for use; a damaged one is moved aside for a new one first.
bool QpPersistence::prepareMessages(const QString& path) {
    m_preparedPath.clear();
    MessagesCheck check = checkMessages(path);
    if (check == MessagesCheck::Damaged && moveMessagesAside(path))
        check = checkMessages(path);
    if (check != MessagesCheck::Ready)
        return false;
    QpLog::info(u"message database: "_s + path);
    m_preparedPath = path;
    return true;
}

// After an operation failed: a damaged file (by the failure itself, or by checking it again) is replaced by
// a new one, and true tells the caller to run the operation once more. Anything else leaves the file.
bool QpPersistence::recoverMessages(const std::exception& failure) {
    const QString path = messageDatabasePath();
    m_preparedPath.clear();   // the next open checks the file again
    const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&failure);
    const bool damaged = (sqlite && damagedFile(sqlite->getErrorCode())) || checkMessages(path) == MessagesCheck::Damaged;
    return damaged && moveMessagesAside(path) && prepareMessages(path);
}

// Moves the file (or whatever stands in its place) to the fixed name beside it, replacing what was moved
// there before, so that it can be looked at later and a new file made in its place. A journal left beside
// it is removed by SQLite when the new, empty file is first opened.
bool QpPersistence::moveMessagesAside(const QString& path) {
    return QpDataFile::moveAside(path);
}

std::unique_ptr<SQLite::Database> QpPersistence::openMessages() {
    // The caches folder can move (tests give each run its own) or be emptied: the file follows it. The
    // check runs here only for a path not yet checked, so a sound file costs nothing more per operation.
    const QString path = messageDatabasePath();
    if ((path != m_preparedPath || !QFile::exists(path)) && !prepareMessages(path))
        throw std::runtime_error("message database not ready");
    return std::make_unique<SQLite::Database>(utf8(path), SQLite::OPEN_READWRITE);
}

// Runs the operation on the message database, and once more on a new file when the first run found the
// file damaged. Any failure left gives the empty answer.
template <class Answer, class Run>
Answer QpPersistence::withMessages(const QString& failure, Answer empty, const Run& run) {
    QMutexLocker lock(&m_mutex);
    for (bool first = true;; first = false) {
        try {
            const std::unique_ptr<SQLite::Database> db = openMessages();
            return run(*db);
        } catch (const std::exception& e) {
            QpLog::warn(failure + QString::fromUtf8(e.what()));
            if (!first || !recoverMessages(e))
                return empty;
        }
    }
}

// Column names come from the class's key-path table only; every value is a bound parameter. Empty when
// the table lacks the two address columns.
QString QpPersistence::writeStatement(const QStringList& columns, bool insert) {
    const QString messageId = QString::fromLatin1(kMessageId);
    const QString userId = QString::fromLatin1(kUserId);
    if (columns.isEmpty() || !columns.contains(messageId) || !columns.contains(userId))
        return {};
    if (insert) {
        QStringList parameters;
        for (const QString& column : columns)
            parameters.append(u':' + column);
        return u"INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4)"_s
            .arg(QLatin1StringView(kMessageTable), columns.join(u','), parameters.join(u','),
                 QLatin1StringView(kAddress));
    }
    QStringList assignments;
    for (const QString& column : columns)
        if (column != messageId && column != userId)
            assignments.append(column + u"=:"_s + column);
    if (assignments.isEmpty())
        return {};
    return u"UPDATE %1 SET %2 WHERE %3"_s
        .arg(QLatin1StringView(kMessageTable), assignments.join(u','), QLatin1StringView(kAddress));
}

bool QpPersistence::writeMessage(const QpModelPushMessage& message, bool insert) {
    const QStringList columns = QpDatabaseRows::columns(message.modelClass());
    const QString sql = writeStatement(columns, insert);
    if (sql.isEmpty())
        return false;

    return withMessages(u"message not written: "_s, false, [&](SQLite::Database& db) {
        SQLite::Statement statement(db, utf8(sql));
        for (const QString& column : columns)
            QpDatabaseRows::bind(statement, message, column);
        return statement.exec() > 0;
    });
}

int QpPersistence::savePushNotifications(const QpModelList<QpModelPushMessage>& messages) {
    const QStringList columns = QpDatabaseRows::columns(QpModelPushMessage::staticModelClass());
    const QString sql = writeStatement(columns, true);
    if (sql.isEmpty() || messages.isEmpty())
        return 0;

    return withMessages(u"messages not written: "_s, 0, [&](SQLite::Database& db) {
        SQLite::Transaction transaction(db);
        SQLite::Statement statement(db, utf8(sql));
        int saved = 0;
        for (qsizetype i = 0; i < messages.size(); ++i) {
            if (messages.isNull(i))
                continue;
            // A row that cannot be written is left out alone, as a single save would answer NO for it.
            try {
                for (const QString& column : columns)
                    QpDatabaseRows::bind(statement, messages.at(i), column);
                if (statement.exec() > 0)
                    ++saved;
            } catch (const SQLite::Exception& e) {
                QpLog::warn(u"message not written: "_s + QString::fromUtf8(e.what()));
            }
            statement.tryReset();
        }
        transaction.commit();
        return saved;
    });
}

bool QpPersistence::savePushNotification(const QpModelRef<QpModelPushMessage>& message) {
    return message && writeMessage(*message, true);
}

bool QpPersistence::updatePushNotification(const QpModelRef<QpModelPushMessage>& message) {
    return message && writeMessage(*message, false);
}

bool QpPersistence::deletePushNotification(QpModelRef<QpModelPushMessage>& message) {
    if (!message)
        return false;
    message.edit().isDelete = true;
    return writeMessage(*message, false);
}

QList<QpModelRef<QpModelPushMessage>> QpPersistence::getPushNotifications(const QString& userId) {
    return withMessages(u"messages not read: "_s, QList<QpModelRef<QpModelPushMessage>>(), [&](SQLite::Database& db) {
        SQLite::Statement query(
            db, utf8(messageSql("SELECT * FROM %1 WHERE isDelete=0 AND ") + QLatin1StringView(kVisibleTo) +
                     u" ORDER BY rowid"_s));
        query.bind(":user", utf8(userId));
        return QpDatabaseRows::readAll<QpModelPushMessage>(query);
    });
}

qint64 QpPersistence::getLaskNotificationTimestamp(const QString& userId) {
    return withMessages(u"message time stamp not read: "_s, qint64(0), [&](SQLite::Database& db) {
        // The newest of the rows this user sees, deleted ones included: the next pull starts after them,
        // and never after a newer message of another user that this user has not received.
        SQLite::Statement query(
            db, utf8(messageSql("SELECT max(ctimeLong) FROM %1 WHERE ") + QLatin1StringView(kVisibleTo)));
        query.bind(":user", utf8(userId));
        return query.executeStep() ? qint64(query.getColumn(0).getInt64()) : qint64(0);
    });
}

int QpPersistence::getUnreadNotificationNum(const QString& userId) {
    return withMessages(u"unread messages not counted: "_s, 0, [&](SQLite::Database& db) {
        SQLite::Statement query(db, utf8(messageSql("SELECT count(*) FROM %1 WHERE isRead=0 AND isDelete=0 AND ") +
                                         QLatin1StringView(kVisibleTo)));
        query.bind(":user", utf8(userId));
        return query.executeStep() ? query.getColumn(0).getInt() : 0;
    });
}

// --- Region database ---

void QpPersistence::openRegions(const QString& regionPath) {
    // SQLite cannot open a Qt resource, so the bundled file is read into a read-only database in memory.
    QByteArray bytes;
    if (!regionPath.isEmpty()) {
        QFile file(regionPath);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    if (!bytes.isEmpty()) {
        try {
            auto db = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE);
            const auto size = sqlite3_int64(bytes.size());
            auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(size)));
            if (buffer) {
                std::memcpy(buffer, bytes.constData(), size_t(size));
                // SQLite owns the buffer from here on, also when this fails.
                const int rc = sqlite3_deserialize(db->getHandle(), "main", buffer, size, size,
                                                   SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
                if (rc == SQLITE_OK) {
                    db->execAndGet(u"SELECT count(*) FROM %1"_s
                                       .arg(QLatin1StringView(kRegionTable))
                                       .toStdString());
                    m_region = std::move(db);
                    QpLog::info(u"region database: "_s + regionPath);
                    return;
                }
            }
        } catch (const std::exception&) {
            // An unreadable resource counts as a missing one.
        }
    }
    QpLog::error(u"无法找到region DB"_s);
}

QList<QpModelRef<QpModelRegion>> QpPersistence::regionsWhere(const char* condition, std::optional<qint64> id) {
    QMutexLocker lock(&m_mutex);
    if (!m_region)
        return {};
    try {
        SQLite::Statement query(*m_region, u"SELECT * FROM %1 WHERE %2 ORDER BY order_no"_s
                                               .arg(QLatin1StringView(kRegionTable), QLatin1StringView(condition))
                                               .toStdString());
        if (id)
            query.bind(1, static_cast<int64_t>(*id));
        return QpDatabaseRows::readAll<QpModelRegion>(query);
    } catch (const std::exception& e) {
        QpLog::warn(u"regions not read: "_s + QString::fromUtf8(e.what()));
        return {};
    }
}

QList<QpModelRef<QpModelRegion>> QpPersistence::provinces() { return regionsWhere("region_level=1", std::nullopt); }

QList<QpModelRef<QpModelRegion>> QpPersistence::cities(qint64 provinceId) {
    return regionsWhere("region_level=2 AND parent_id=?", provinceId);
}

QList<QpModelRef<QpModelRegion>> QpPersistence::districts(qint64 cityId) {
    return regionsWhere("region_level=3 AND parent_id=?", cityId);
}

QList<QpModelRef<QpModelRegion>> QpPersistence::region(qint64 regionId) { return regionsWhere("_id=?", regionId); }

QList<QpModelRef<QpModelRegion>> QpPersistence::getRegions(const QString& condition) {
    // Only the four known conditions are run, each through its fixed statement with the id bound.
    static const QRegularExpression provincesOnly(u"^where region_level=1 ORDER BY order_no$"_s);
    static const QRegularExpression children(
        u"^where region_level=([23]) and parent_id=(\\d{1,18}) ORDER BY order_no$"_s);
    static const QRegularExpression byId(u"^where _id=(\\d{1,18}) ORDER BY order_no$"_s);

    const QString text = condition.trimmed();
    if (provincesOnly.match(text).hasMatch())
        return provinces();
    if (const QRegularExpressionMatch m = children.match(text); m.hasMatch()) {
        const qint64 parent = m.captured(2).toLongLong();
        return m.captured(1) == u"2" ? cities(parent) : districts(parent);
    }
    if (const QRegularExpressionMatch m = byId.match(text); m.hasMatch())
        return region(m.captured(1).toLongLong());
    QpLog::warn(u"unsupported region condition"_s);
    return {};
}

// --- Image cache ---

QString QpPersistence::getCacheSize() {
    const double megabytes = double(QpImageLoader::shared()->diskCacheSize()) / 1048576.0;
    return QString::asprintf("%0.2fM", megabytes);
}

void QpPersistence::cleanCache() { QpImageLoader::shared()->clearDiskCache(); }

qint64 QpPersistence::fileSizeAtPath(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

double QpPersistence::folderSizeAtPath(const QString& path) {
    if (!QFileInfo(path).isDir())
        return 0;
    qint64 bytes = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return double(bytes) / 1048576.0;
}
