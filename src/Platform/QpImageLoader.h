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
// A picture is decoded no larger than it is shown, and never beyond kMaxEdge on its longer side; the
// images in memory take at most kMemoryBytes (a larger one is not kept). A download ends as failed
// beyond kMaxDownloadBytes or kDeadlineMs after its transfer starts, whatever trickles in; a failed address
// is not asked again for kFailureMemoryMs (QpClock), its callers get the failure at once.
class QpImageLoader : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QImage& image, const QString& error, const QUrl& url)>;

    static constexpr int kMaxEdge = 2048;
    static constexpr qsizetype kMemoryBytes = 64 * 1024 * 1024;
    static constexpr qint64 kMaxDownloadBytes = 10 * 1024 * 1024;
    static constexpr qint64 kDeadlineMs = 20000;
    static constexpr qint64 kFailureMemoryMs = 3 * 60 * 1000;

    static QpImageLoader* shared();

    // An image in memory (or an address that failed lately) completes at once; otherwise the
    // download (shared between callers of the same URL) completes later. `pixels` is the size in
    // device pixels the image is shown at: it is decoded just large enough to cover it (an empty size
    // asks for the edge limit alone). Returns a ticket for cancel(), 0 when it completed at once.
    quint64 load(const QUrl& url, QObject* context, Completion completion, const QSize& pixels = {});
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
        QSize pixels;
    };
    struct Decoded {
        QImage image;
        QSize original;   // the picture's own size, before it was decoded smaller
    };
    struct Failure {
        qint64 untilMs;
        QString error;
    };
    QNetworkAccessManager* m_manager = nullptr;
    QNetworkDiskCache* m_disk = nullptr;
    QString m_diskDir;
    QCache<QString, Decoded> m_memory;
    QHash<QString, QList<Waiter>> m_pending;
    QHash<QString, Failure> m_failed;
    quint64 m_nextTicket = 1;
};
