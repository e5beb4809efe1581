#include "QpImageLoader.h"
#include "QpPaths.h"
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>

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
}

QpImageLoader* QpImageLoader::shared() {
    static QPointer<QpImageLoader> instance;
    if (!instance) instance = new QpImageLoader(QCoreApplication::instance());
    return instance;
}

QpImageLoader::QpImageLoader(QObject* parent) : QObject(parent), m_memory(64 * 1024) {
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
}

QImage QpImageLoader::cachedImage(const QUrl& url) const {
    const QImage* img = m_memory.object(url.toString());
    return img ? *img : QImage();
}

quint64 QpImageLoader::load(const QUrl& url, QObject* context, Completion completion) {
    ensureCache();
    const QString key = url.toString();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        if (completion) completion(QImage(), u"unsupported URL"_s, url);
        return 0;
    }
    if (const QImage* img = m_memory.object(key)) {
        if (completion) completion(*img, QString(), url);
        return 0;
    }
    const quint64 ticket = m_nextTicket++;
    const bool first = !m_pending.contains(key);
    m_pending[key].append(Waiter{ticket, context, context != nullptr, std::move(completion)});
    if (first) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(30000);
        QNetworkReply* reply = m_manager->get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply, url]() { finished(reply, url); });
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
    QString error;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        error = reply->errorString();
    } else if (status != 0 && (status < 200 || status >= 300)) {
        error = u"HTTP %1"_s.arg(status);
    } else {
        image = QImage::fromData(reply->readAll());
        if (image.isNull()) error = u"not an image"_s;
    }
    if (!image.isNull()) {
        const qsizetype cost = qMax<qsizetype>(1, image.sizeInBytes() / 1024);
        m_memory.insert(key, new QImage(image), cost > m_memory.maxCost() ? m_memory.maxCost() : cost);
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
