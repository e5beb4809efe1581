#pragma once
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

// Downloads web images (http and https only) through a disk cache in the caches folder
// ("imageCache") and keeps decoded images in memory. Completions run on the main thread; one
// whose context is gone is dropped.
class QpImageLoader : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QImage& image, const QString& error, const QUrl& url)>;

    static QpImageLoader* shared();

    // An image in memory completes at once; otherwise the download (shared between callers of the
    // same URL) completes later. Returns a ticket for cancel(), 0 when it completed at once.
    quint64 load(const QUrl& url, QObject* context, Completion completion);
    void cancel(quint64 ticket);
    QImage cachedImage(const QUrl& url) const;

    QString cacheDirectory() const;
    qint64 diskCacheSize();
    void clearDiskCache();   // also forgets the images in memory
    void clearMemory();
    int pendingDownloads() const { return int(m_pending.size()); }

private:
    explicit QpImageLoader(QObject* parent = nullptr);
    void ensureCache();
    void finished(QNetworkReply* reply, const QUrl& url);
    struct Waiter {
        quint64 ticket;
        QPointer<QObject> context;
        bool hasContext;
        Completion completion;
    };
    QNetworkAccessManager* m_manager = nullptr;
    QNetworkDiskCache* m_disk = nullptr;
    QString m_diskDir;
    QCache<QString, QImage> m_memory;
    QHash<QString, QList<Waiter>> m_pending;
    quint64 m_nextTicket = 1;
};
