// The process-wide store of local data: the database of received messages ("persistence.db" in
// "databaseCache" of the caches folder, table Message), the read-only database of administrative
// regions bundled as a resource, and the size and clearing of the image cache.
//
// Messages become rows and back through QpModelPushMessage's key-path table (QpDatabaseRows), regions
// through QpModelRegion's. A message is addressed by (messageId, userId), so the rows of two accounts on
// one device never touch each other. Every value is bound; no statement text is built from data.
//
// The message database is opened for each operation and closed again (nothing is held open between
// calls; a page of messages is one operation); it follows the caches folder, so it moves when that folder does. The region database is read
// once into memory and queried read-only.
//
// The message file is checked when it is first opened at its path (the table is made and must have every
// column) and again after an operation on it failed. A file that is not a database, is damaged, or whose
// table cannot be made or read is moved aside to "persistence.db.damaged" (replacing one moved there
// before) and a new, empty one takes its place; the operation then runs on the new file. The next message
// pull starts from 0 and brings the server's messages back; only the read and delete marks are lost. Any
// other failure (a full disk, a locked file) leaves the file as it is and gives the empty answer.
#pragma once

#include "QpModelPushMessage.h"
#include "QpModelRegion.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

namespace SQLite {
class Database;
}

class QpPersistence {
public:
    // The one store, made on first use with the bundled region database.
    static QpPersistence* instance();

    // A store whose region database is the file or resource at `regionPath` (empty or missing: none).
    explicit QpPersistence(const QString& regionPath);
    ~QpPersistence();
    QpPersistence(const QpPersistence&) = delete;
    QpPersistence& operator=(const QpPersistence&) = delete;

    // --- Messages ---

    // Stores a new message; false for nothing, or when a message with the same messageId and userId
    // is already stored (that row keeps its flags).
    bool savePushNotification(const QpModelRef<QpModelPushMessage>& message);
    // Stores a pulled page of messages with one open of the database and in one transaction. Each
    // message follows the rule of savePushNotification (one already stored keeps its row and flags);
    // null entries are skipped. Answers how many were stored.
    int savePushNotifications(const QpModelList<QpModelPushMessage>& messages);
    // Writes every column of the stored message with the same messageId and userId; false when there
    // is no such row.
    bool updatePushNotification(const QpModelRef<QpModelPushMessage>& message);
    // Sets the message's isDelete and writes it as updatePushNotification does. Rows are never removed.
    bool deletePushNotification(QpModelRef<QpModelPushMessage>& message);
    // The not deleted messages of the user and those to everybody (userId "" or none), in stored order.
    QList<QpModelRef<QpModelPushMessage>> getPushNotifications(const QString& userId);
    // The greatest ctimeLong among the stored messages the user sees (their own and those to everybody),
    // deleted ones too; 0 when none.
    qint64 getLaskNotificationTimestamp(const QString& userId);
    // The unread, not deleted messages of the user and those to everybody.
    int getUnreadNotificationNum(const QString& userId);

    // --- Regions (empty lists when the region database is missing) ---

    // The rows of table region for one of the four conditions the region choosers use, with the region
    // id given as digits ("2"):
    //   "where region_level=1 ORDER BY order_no"
    //   "where region_level=2 and parent_id=<id> ORDER BY order_no"
    //   "where region_level=3 and parent_id=<id> ORDER BY order_no"
    //   "where _id=<id> ORDER BY order_no"
    // The id is bound as an integer. Any other condition answers an empty list and is logged.
    QList<QpModelRef<QpModelRegion>> getRegions(const QString& condition);
    // The same queries by name: provinces, the cities of a province, the districts of a city, one region.
    QList<QpModelRef<QpModelRegion>> provinces();
    QList<QpModelRef<QpModelRegion>> cities(qint64 provinceId);
    QList<QpModelRef<QpModelRegion>> districts(qint64 cityId);
    QList<QpModelRef<QpModelRegion>> region(qint64 regionId);
    bool hasRegionDatabase() const { return bool(m_region); }

    // --- Image cache ---

    // The image cache's size on disk in megabytes, "%0.2fM".
    QString getCacheSize();
    // Removes the image cache's files on disk.
    void cleanCache();

    // The file's size in bytes; 0 when it does not exist.
    static qint64 fileSizeAtPath(const QString& path);
    // The sizes of all files below the folder in megabytes; 0 when it does not exist.
    static double folderSizeAtPath(const QString& path);

    // "<caches>/databaseCache/persistence.db".
    static QString messageDatabasePath();
    // Where a damaged message database is moved: "<caches>/databaseCache/persistence.db.damaged".
    static QString damagedMessageDatabasePath();

private:
    enum class MessagesCheck { Ready, Damaged, Unavailable };

    std::unique_ptr<SQLite::Database> openMessages();
    MessagesCheck checkMessages(const QString& path);
    bool prepareMessages(const QString& path);
    bool recoverMessages(const std::exception& failure);
    static bool moveMessagesAside(const QString& path);
    template <class Answer, class Run>
    Answer withMessages(const QString& failure, Answer empty, const Run& run);
    bool writeMessage(const QpModelPushMessage& message, bool insert);
    static QString writeStatement(const QStringList& columns, bool insert);
    QList<QpModelRef<QpModelRegion>> regionsWhere(const char* condition, std::optional<qint64> id);
    void openRegions(const QString& regionPath);

    QMutex m_mutex;
    QString m_preparedPath;
    std::unique_ptr<SQLite::Database> m_region;
};
