#pragma once
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

// Downloads web images (http and https only) through a disk cache in the caches folder
// ("imageCache") and keeps decoded images in memory. Pictures are decoded off the main thread, on a
// pool of kDecodeThreads; completions run on the main thread, and one whose context is gone is dropped.
// A picture is decoded no larger than it is shown, and never beyond kMaxEdge on its longer side; one
// whose header declares more than kMaxPixels is refused before any decoding. The images in memory take
// at most kMemoryBytes (a larger one is not kept). A download ends as failed beyond kMaxDownloadBytes or
// kDeadlineMs after its transfer starts, whatever trickles in; a failed address is not asked again for
// kFailureMemoryMs (QpClock's monotonic time), its callers get the failure at once.
class QpImageLoader : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QImage& image, const QString& error, const QUrl& url)>;

    static constexpr int kMaxEdge = 2048;
    static constexpr qint64 kMaxPixels = 100'000'000;
    static constexpr int kDecodeThreads = 2;
    static constexpr qsizetype kMemoryBytes = 64 * 1024 * 1024;
    static constexpr qint64 kMaxDownloadBytes = 10 * 1024 * 1024;
    static constexpr qint64 kDeadlineMs = 20000;
    static constexpr qint64 kFailureMemoryMs = 3 * 60 * 1000;

    static QpImageLoader* shared();

    // Whether a size in device pixels bounds the decode (an empty one asks for the edge limit alone).
    static bool isBounded(const QSize& pixels) { return pixels.width() > 0 || pixels.height() > 0; }
    // A picture's own size, in logical pixels: the size before the loader decoded it smaller, or the
    // image's own for any other image.
    static QSize naturalSize(const QImage& image);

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
    int pendingDownloads() const { return int(m_pending.size()); }   // downloads and decodes under way
    // Called on the decoding thread before each decode (tests count and hold decodes with it).
    void setDecodeObserver(std::function<void()> observer);

    ~QpImageLoader() override;

private:
    explicit QpImageLoader(QObject* parent = nullptr);
    void ensureCache();
    void finished(QNetworkReply* reply, const QUrl& url);
    void startDecode(const QUrl& url, const QByteArray& bytes);
    void decoded(const QUrl& url, const QByteArray& bytes, const QSize& asked, const QImage& image, const QString& error);
    void fail(const QUrl& url, const QString& error);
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
    static bool covers(const Decoded& decoded, const QSize& pixels);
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
    QThreadPool m_decoders;
    std::shared_ptr<const std::function<void()>> m_decodeObserver;
};
