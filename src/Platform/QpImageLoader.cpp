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
// The picture's own size, kept with the image it was decoded to ("width x height").
const QString kNaturalSizeKey = u"QpNaturalSize"_s;

// The size a picture of `original` pixels is decoded at: just large enough to cover `pixels` with
// its aspect kept (the view may fill or crop), never larger than the picture itself nor beyond the
// edge limit.
QSize decodedSize(const QSize& original, const QSize& pixels) {
    QSize size = original;
    if (QpImageLoader::isBounded(pixels)) {
        const double f = std::max(double(pixels.width()) / original.width(), double(pixels.height()) / original.height());
        if (f < 1) size = QSize(qCeil(original.width() * f), qCeil(original.height() * f));
    }
    constexpr int edge = QpImageLoader::kMaxEdge;
    if (size.width() > edge || size.height() > edge) size = size.scaled(edge, edge, Qt::KeepAspectRatio);
    return size.expandedTo(QSize(1, 1));
}

// Runs on a decoding thread. Decodes straight to the size needed where the format can (JPEG, PNG row
// by row); other formats are decoded whole and then reduced. A picture whose header declares more
// pixels than the bound is refused unread: with a scaled size, Qt's allocation limit is checked
// against the small size, not against the rows the reader goes through.
QImage decode(const QByteArray& bytes, const QSize& pixels, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize header = reader.size();   // from the file's header, before any decoding
    if (!header.isEmpty()) {
        if (qint64(header.width()) * header.height() > QpImageLoader::kMaxPixels) {
            *error = u"more than %1 pixels"_s.arg(QpImageLoader::kMaxPixels);
            return {};
        }
        const QSize target = decodedSize(header, pixels);
        if (target != header) reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        *error = u"not an image"_s;
        return image;
    }
    const QSize original = header.isEmpty() ? image.size() : header;
    const QSize target = decodedSize(original, pixels);
    if (image.width() > target.width() || image.height() > target.height())
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setText(kNaturalSizeKey, u"%1x%2"_s.arg(original.width()).arg(original.height()));
    return image;
}
}

QSize QpImageLoader::naturalSize(const QImage& image) {
    const QStringList parts = image.text(kNaturalSizeKey).split(u'x');
    if (parts.size() == 2) {
        const QSize size(parts[0].toInt(), parts[1].toInt());
        if (!size.isEmpty()) return size;
    }
    return image.deviceIndependentSize().toSize();
}

bool QpImageLoader::covers(const Decoded& decoded, const QSize& pixels) {
    const QSize need = decodedSize(decoded.original, pixels);
    return decoded.image.width() >= need.width() && decoded.image.height() >= need.height();
}

QpImageLoader* QpImageLoader::shared() {
    static QPointer<QpImageLoader> instance;
    if (!instance) instance = new QpImageLoader(QCoreApplication::instance());
    return instance;
}

QpImageLoader::QpImageLoader(QObject* parent) : QObject(parent), m_memory(kMemoryBytes) {
    m_manager = new QNetworkAccessManager(this);
    m_decoders.setMaxThreadCount(kDecodeThreads);
}

QpImageLoader::~QpImageLoader() {
    // Decodes not begun are dropped; those under way end before this goes (what they post back is
    // discarded with it).
    m_decoders.clear();
    m_decoders.waitForDone();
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
    if (const Decoded* decoded = m_memory.object(key); decoded && covers(*decoded, pixels)) {
        if (completion) completion(decoded->image, QString(), url);
        return 0;
    }
    if (const auto failed = m_failed.constFind(key); failed != m_failed.cend()) {
        if (QpClock::monotonicMs() < failed->untilMs) {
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
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->property(kTooLargeProperty).toBool())
        fail(url, u"larger than %1 bytes"_s.arg(kMaxDownloadBytes));
    else if (QpReplyDeadline::hasPassed(reply))
        fail(url, u"timed out"_s);
    else if (reply->error() != QNetworkReply::NoError)
        fail(url, reply->errorString());
    else if (status != 0 && (status < 200 || status >= 300))
        fail(url, u"HTTP %1"_s.arg(status));
    else
        startDecode(url, reply->readAll());
}

// One decode serves every caller waiting then: large enough for the largest of them. Callers that join
// while it runs keep waiting.
void QpImageLoader::startDecode(const QUrl& url, const QByteArray& bytes) {
    QSize pixels(0, 0);
    for (const Waiter& w : m_pending.value(url.toString())) {
        if (!isBounded(w.pixels)) {
            pixels = QSize();
            break;
        }
        pixels = pixels.expandedTo(w.pixels);
    }
    m_decoders.start([this, url, bytes, pixels, observer = m_decodeObserver] {
        if (observer) (*observer)();
        QString error;
        const QImage image = decode(bytes, pixels, &error);
        QMetaObject::invokeMethod(
            this, [this, url, bytes, pixels, image, error] { decoded(url, bytes, pixels, image, error); },
            Qt::QueuedConnection);
    });
}

void QpImageLoader::decoded(const QUrl& url, const QByteArray& bytes, const QSize& asked, const QImage& image,
                            const QString& error) {
    if (image.isNull()) {
        fail(url, error);
        return;
    }
    const QString key = url.toString();
    const Decoded result{image, naturalSize(image)};
    // Served: those it covers, and those who asked for no more than this decode did (a format may come out
    // a pixel off its header's shape); decoding again for them would give the same.
    const auto served = [&](const QSize& pixels) {
        return covers(result, pixels) || !isBounded(asked) ||
               (isBounded(pixels) && pixels.width() <= asked.width() && pixels.height() <= asked.height());
    };
    QList<Waiter> waiting = m_pending.take(key);
    QList<Waiter> serving;
    for (Waiter& w : waiting) {
        if (served(w.pixels)) serving.append(std::move(w));
        else if (w.completion) m_pending[key].append(std::move(w));
    }
    // Those who joined asking for more get it from the same bytes.
    if (m_pending.contains(key)) startDecode(url, bytes);
    m_memory.insert(key, new Decoded(result), image.sizeInBytes());   // beyond the budget: not kept
    for (const Waiter& w : serving) {
        if (!w.completion || (w.hasContext && !w.context)) continue;
        w.completion(image, QString(), url);
    }
}

void QpImageLoader::setDecodeObserver(std::function<void()> observer) {
    m_decodeObserver = observer ? std::make_shared<const std::function<void()>>(std::move(observer)) : nullptr;
}

// Not asked again for a while; an answer kept on disk would only fail again.
void QpImageLoader::fail(const QUrl& url, const QString& error) {
    const QString key = url.toString();
    const QList<Waiter> waiters = m_pending.take(key);
    const qint64 now = QpClock::monotonicMs();
    m_failed.removeIf([now](QHash<QString, Failure>::iterator it) { return it->untilMs <= now; });
    m_failed.insert(key, Failure{now + kFailureMemoryMs, error});
    if (m_disk) m_disk->remove(url);
    for (const Waiter& w : waiters) {
        if (!w.completion || (w.hasContext && !w.context)) continue;
        w.completion(QImage(), error, url);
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
