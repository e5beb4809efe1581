#include "QpImageLoader.h"
#include "QpClock.h"
#include "QpPaths.h"
#include "QpReplyDeadline.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtMath>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Images at one address do not change: a stored image stays usable for a week whatever the
// server's cache headers say.
class ImageDiskCache : public QNetworkDiskCache {
public:
    using QNetworkDiskCache::QNetworkDiskCache;
    QIODevice* prepare(const QNetworkCacheMetaData& metaData) override {
        QNetworkCacheMetaData kept = metaData;
        const QDateTime inAWeek = QDateTime::currentDateTimeUtc().addDays(7);
        if (!kept.expirationDate().isValid() || kept.expirationDate() < inAWeek) kept.setExpirationDate(inAWeek);
        kept.setSaveToDisk(true);
        return QNetworkDiskCache::prepare(kept);
    }
};

constexpr char kTooLargeProperty[] = "qpTooLarge";

bool bounded(const QSize& pixels) { return pixels.width() > 0 || pixels.height() > 0; }

// The size a picture of `original` pixels is decoded at: just large enough to cover `pixels` with
// its aspect kept (the view may fill or crop), never larger than the picture itself nor beyond the
// edge limit.
QSize decodedSize(const QSize& original, const QSize& pixels) {
    QSize size = original;
    if (bounded(pixels)) {
        const double f = std::max(double(pixels.width()) / original.width(), double(pixels.height()) / original.height());
        if (f < 1) size = QSize(qCeil(original.width() * f), qCeil(original.height() * f));
    }
    constexpr int edge = QpImageLoader::kMaxEdge;
    if (size.width() > edge || size.height() > edge) size = size.scaled(edge, edge, Qt::KeepAspectRatio);
    return size.expandedTo(QSize(1, 1));
}

// Decodes straight to the size needed where the format can (JPEG); other formats are decoded whole
// and then reduced. `original` receives the picture's own size.
QImage decode(const QByteArray& bytes, const QSize& pixels, QSize* original) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize header = reader.size();   // from the file's header, before any decoding
    if (!header.isEmpty()) {
        const QSize target = decodedSize(header, pixels);
        if (target != header) reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull()) return image;
    *original = header.isEmpty() ? image.size() : header;
    const QSize target = decodedSize(*original, pixels);
    if (image.width() > target.width() || image.height() > target.height())
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}
}

QpImageLoader* QpImageLoader::shared() {
    static QPointer<QpImageLoader> instance;
    if (!instance) instance = new QpImageLoader(QCoreApplication::instance());
    return instance;
}

QpImageLoader::QpImageLoader(QObject* parent) : QObject(parent), m_memory(kMemoryBytes) {
    m_manager = new QNetworkAccessManager(this);
}

QString QpImageLoader::cacheDirectory() const { return QpPaths::caches() + u"/imageCache"_s; }

void QpImageLoader::ensureCache() {
    // The caches folder can move (tests give every run its own), so the disk cache follows it.
    const QString dir = cacheDirectory();
    if (m_disk && dir == m_diskDir) return;
    m_diskDir = dir;
    m_disk = new ImageDiskCache(m_manager);
    m_disk->setCacheDirectory(dir);
    m_disk->setMaximumCacheSize(200LL * 1024 * 1024);
    m_manager->setCache(m_disk);   // the manager deletes the previous cache
    m_memory.clear();
    m_failed.clear();
}

QImage QpImageLoader::cachedImage(const QUrl& url) const {
    const Decoded* decoded = m_memory.object(url.toString());
    return decoded ? decoded->image : QImage();
}

quint64 QpImageLoader::load(const QUrl& url, QObject* context, Completion completion, const QSize& pixels) {
    ensureCache();
    const QString key = url.toString();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        if (completion) completion(QImage(), u"unsupported URL"_s, url);
        return 0;
    }
    // In memory when decoded at least as large as this caller needs; a smaller one is decoded again
    // from the disk cache.
    if (const Decoded* decoded = m_memory.object(key)) {
        const QSize need = decodedSize(decoded->original, pixels);
        if (decoded->image.width() >= need.width() && decoded->image.height() >= need.height()) {
            if (completion) completion(decoded->image, QString(), url);
            return 0;
        }
    }
    if (const auto failed = m_failed.constFind(key); failed != m_failed.cend()) {
        if (QpClock::nowMs() < failed->untilMs) {
            if (completion) completion(QImage(), failed->error, url);
            return 0;
        }
        m_failed.erase(failed);
    }
    const quint64 ticket = m_nextTicket++;
    const bool first = !m_pending.contains(key);
    m_pending[key].append(Waiter{ticket, context, context != nullptr, std::move(completion), pixels});
    if (first) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply* reply = m_manager->get(request);
        // One deadline from its start, so a trickling picture gives its connection to the others.
        QpReplyDeadline::startWhenSent(reply, kDeadlineMs);
        // Cut off as soon as its announced length or the bytes come so far (kept unread until it
        // ends) pass the limit.
        auto cutIfTooLarge = [reply](qint64 bytes) {
            if (bytes <= kMaxDownloadBytes || reply->isFinished()) return;
            reply->setProperty(kTooLargeProperty, true);
            reply->abort();
        };
        connect(reply, &QNetworkReply::finished, this, [this, reply, url]() { finished(reply, url); });
        connect(reply, &QNetworkReply::metaDataChanged, this, [reply, cutIfTooLarge] {
            cutIfTooLarge(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
        });
        connect(reply, &QNetworkReply::readyRead, this, [reply, cutIfTooLarge] { cutIfTooLarge(reply->bytesAvailable()); });
    }
    return ticket;
}

void QpImageLoader::cancel(quint64 ticket) {
    if (ticket == 0) return;
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        for (Waiter& w : it.value())
            if (w.ticket == ticket) w.completion = nullptr;
    }
}

void QpImageLoader::finished(QNetworkReply* reply, const QUrl& url) {
    reply->deleteLater();
    const QString key = url.toString();
    const QList<Waiter> waiters = m_pending.take(key);
    QImage image;
    QSize original;
    QString error;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->property(kTooLargeProperty).toBool()) {
        error = u"larger than %1 bytes"_s.arg(kMaxDownloadBytes);
    } else if (QpReplyDeadline::hasPassed(reply)) {
        error = u"timed out"_s;
    } else if (reply->error() != QNetworkReply::NoError) {
        error = reply->errorString();
    } else if (status != 0 && (status < 200 || status >= 300)) {
        error = u"HTTP %1"_s.arg(status);
    } else {
        // One decode serves every caller: large enough for the largest of them.
        QSize pixels(0, 0);
        for (const Waiter& w : waiters) {
            if (!bounded(w.pixels)) {
                pixels = QSize();
                break;
            }
            pixels = pixels.expandedTo(w.pixels);
        }
        image = decode(reply->readAll(), pixels, &original);
        if (image.isNull()) error = u"not an image"_s;
    }
    if (image.isNull()) {
        // Not asked again for a while; an answer kept on disk would only fail again.
        const qint64 now = QpClock::nowMs();
        m_failed.removeIf([now](QHash<QString, Failure>::iterator it) { return it->untilMs <= now; });
        m_failed.insert(key, Failure{now + kFailureMemoryMs, error});
        if (m_disk) m_disk->remove(url);
    } else {
        m_memory.insert(key, new Decoded{image, original}, image.sizeInBytes());   // beyond the budget: not kept
    }
    for (const Waiter& w : waiters) {
        if (!w.completion || (w.hasContext && !w.context)) continue;
        w.completion(image, error, url);
    }
}

qint64 QpImageLoader::diskCacheSize() {
    ensureCache();
    return m_disk->cacheSize();
}

void QpImageLoader::clearDiskCache() {
    ensureCache();
    m_disk->clear();
    m_memory.clear();
}

void QpImageLoader::clearMemory() { m_memory.clear(); }
