#include "QpNetworking.h"
#include "QpDataFile.h"
#include "QpLog.h"
#include "QpModelMapper.h"
#include "QpModelRegistry.h"
#include "QpPaths.h"
#include "QpReplyDeadline.h"
#include "QpSessionToken.h"
#include "QpSetting.h"
#include "QpUtility.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {
constexpr int kCallDeadlineMs = 60000;
constexpr char kRequestSentProperty[] = "qpRequestSent";

QString orEmptyHeader(const QString& text) { return text.isNull() ? u""_s : text; }

// A request body that can be read once and never rewound. The network stack sends a request again by
// itself when the connection breaks before a whole answer came (closed, reset, cut in the status line
// or the headers, no HTTP head), which it can only do by rewinding the body: with this body it cannot,
// and the break ends the request as a transport error instead. The server may already have acted on
// the request, so sending it again could run a payment twice.
class QpOneShotBody : public QIODevice {
public:
    QpOneShotBody(const QByteArray& data, QObject* parent) : QIODevice(parent), m_data(data) { open(ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_data.size() - m_read + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_read >= m_data.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_read >= m_data.size()) return -1;
        const qint64 n = qMin(maxSize, qint64(m_data.size()) - m_read);
        std::memcpy(data, m_data.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_data;
    qint64 m_read = 0;
};
}

QNetworkReply* QpNetworking::postOnce(QNetworkAccessManager* manager, QNetworkRequest request, const QByteArray& body) {
    // Unbuffered, with its length given, the body goes to the socket straight from the one-shot device.
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    // A redirect is never followed: the answer must come from the server the request was sent to, and
    // following it would post the body to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    auto* device = new QpOneShotBody(body, nullptr);
    QNetworkReply* reply = manager->post(request, device);
    device->setParent(reply);
    // Once part of the body was written to the connection the server may act on the request, whatever
    // happens to the answer.
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [reply](qint64 sent, qint64) {
        if (sent > 0) reply->setProperty(kRequestSentProperty, true);
    });
    return reply;
}

bool QpNetworking::requestWasSent(const QNetworkReply* reply) {
    return reply->property(kRequestSentProperty).toBool() ||
           reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0;
}

// The two process-wide clients. A replaced client stays alive until its started requests end.
struct QpNetworkingClients {
    QPointer<QpNetworking> app;
    QPointer<QpNetworking> cdn;
    QpNetworkingStatusHook* hook = nullptr;

    static QpNetworkingClients& get() {
        static QpNetworkingClients clients;
        return clients;
    }
    static void retire(QpNetworking* old) {
        if (!old) return;
        old->m_retired = true;
        old->releaseIfRetired();
    }
};

QpNetworking* QpNetworking::instance() {
    if (!QpNetworkingClients::get().app) resetInstance();
    return QpNetworkingClients::get().app;
}

QpNetworking* QpNetworking::instanceCDN() {
    if (!QpNetworkingClients::get().cdn) resetInstanceCDN();
    return QpNetworkingClients::get().cdn;
}

void QpNetworking::resetInstance() {
    auto& c = QpNetworkingClients::get();
    QpNetworking* old = c.app;
    c.app = resetNetworkWithURL(QpSetting::url());
    QpNetworkingClients::retire(old);
}

void QpNetworking::resetInstanceCDN() {
    auto& c = QpNetworkingClients::get();
    QpNetworking* old = c.cdn;
    c.cdn = resetNetworkWithURL(QpSetting::urlCDN());
    QpNetworkingClients::retire(old);
}

QpNetworking* QpNetworking::resetNetworkWithURL(const QString& baseUrl) { return new QpNetworking(baseUrl); }

void QpNetworking::setStatusHook(QpNetworkingStatusHook* hook) { QpNetworkingClients::get().hook = hook; }
QpNetworkingStatusHook* QpNetworking::statusHook() { return QpNetworkingClients::get().hook; }

void QpNetworking::setTokenOfLiveClients(const QString& token) {
    const auto& c = QpNetworkingClients::get();
    for (QpNetworking* client : {c.app.data(), c.cdn.data()})
        if (client) client->setToken(token);
}

QpNetworking::QpNetworking(const QString& baseUrl, QObject* parent) : QObject(parent), m_baseUrl(baseUrl) {
    QpPaths::ensure(cacheFolder());
    m_manager = new QNetworkAccessManager(this);
    // Certificates and host names are verified by the default TLS configuration; nothing ignores errors.
    m_header.insert(u"token"_s, u""_s);
    m_header.insert(u"id"_s, u""_s);
    m_header.insert(u"appUUID"_s, orEmptyHeader(QpSetting::appUUID()));
    m_header.insert(u"version"_s, orEmptyHeader(QpUtility::getBundleVersion()));
    m_header.insert(u"selectCityId"_s, u""_s);
    m_header.insert(u"os"_s, QpUtility::getOS());
    setToken(QpSessionToken::current());
    setCity(QpUtility::getCityId());
}

void QpNetworking::setToken(const QString& token) { m_header.insert(u"token"_s, orEmptyHeader(token)); }

void QpNetworking::setCity(const QString& city) {
    if (city.isNull()) m_header.remove(u"selectCityId"_s);
    else m_header.insert(u"selectCityId"_s, city);
}

QString QpNetworking::interfaceName(const QString& path) {
    const QString last = path.section(QLatin1Char('/'), -1);
    return last.size() >= 4 ? last.left(last.size() - 3) : last;
}

bool QpNetworking::needCacheWithInterfaceName(const QString& name) {
    static const QStringList cached{u"getUserInfo"_s};
    return cached.contains(name);
}

QString QpNetworking::cacheFolder() { return QpPaths::caches() + u"/netCache"_s; }

void QpNetworking::removeCacheFolder() { QDir(cacheFolder()).removeRecursively(); }

QpNetworking::Task QpNetworking::POST(const QString& path, const QJsonObject& parameters, Completion completion) {
    if (path.isEmpty()) return {};
    const QString name = interfaceName(path);
    const QString cacheName = needCacheWithInterfaceName(name) ? name : QString();
    std::shared_ptr<QpResponse> stored = cacheName.isEmpty() ? nullptr : readCache(cacheName, path);

    m_header.insert(u"id"_s, name);
    QJsonObject head = m_header;
    QJsonValue body = parameters;
    if (parameters.contains(u"head"_s) && parameters.contains(u"body"_s)) {
        const QJsonObject extra = parameters.value(u"head"_s).toObject();
        for (auto it = extra.begin(); it != extra.end(); ++it) head.insert(it.key(), it.value());
        body = parameters.value(u"body"_s);
    }
    const QJsonObject envelope{{u"head"_s, head}, {u"body"_s, body}};

    if (completion && stored) completion(*stored, QpError::none());

    QNetworkRequest request(QUrl(m_baseUrl + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    QNetworkReply* reply = postOnce(m_manager, request, QJsonDocument(envelope).toJson(QJsonDocument::Compact));
    ++m_pending;
    watchTransfer(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply, path, cacheName, stored, completion] {
        finished(reply, path, cacheName, stored, completion);
    });
    return reply;
}

// Every call has one deadline, a minute from its send: an answer that has not ended by then is
// ended and reported as a transport failure, however much of it trickled in meanwhile, so nothing
// (the loading indicator over the window above all) waits longer.
void QpNetworking::watchTransfer(QNetworkReply* reply) { QpReplyDeadline::start(reply, kCallDeadlineMs); }

QpResponse QpNetworking::readAnswer(QNetworkReply* reply, const QString& path, QpError& error) const {
    QpResponse response;
    response.path = path;
    response.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray data = reply->readAll();
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);

    const bool timedOut = QpReplyDeadline::hasPassed(reply);
    // The network stack reports the body's progress from its own thread, late: a call given up at its
    // deadline cannot be shown to have sent nothing, so it counts as sent.
    const bool sent = timedOut || requestWasSent(reply);
    // An answer ended by the deadline is a transport failure even when its head had come.
    if (reply->error() != QNetworkReply::NoError && (response.httpStatus == 0 || timedOut)) {
        error = {QpError::Kind::Transport, 0, timedOut ? u"timed out"_s : reply->errorString(), sent};
        return response;
    }
    if (response.httpStatus >= 300 && response.httpStatus < 400) {
        // A redirect is not the server's answer; it is never followed (see postOnce).
        error = {QpError::Kind::Http, response.httpStatus,
                 u"redirect to %1 refused"_s.arg(reply->header(QNetworkRequest::LocationHeader).toUrl().toString()), sent};
        return response;
    }
    if (response.httpStatus >= 400 || reply->error() != QNetworkReply::NoError) {
        error = {QpError::Kind::Http, response.httpStatus, reply->errorString(), sent};
        if (doc.isObject()) response.errorResult = QpModelMapper::fromJson<ErrorResponse>(doc.object());
        return response;
    }
    const QString className = answerClassName(path);
    const QJsonObject object = doc.object();
    if (doc.isObject() && object.value(u"head"_s).isObject()) {
        response.result = QpModelMapper::fromJson(className, object).as<QpModelPkgBase>();
    }
    if (!response.result) {
        // An answer without a head, or one the answer model cannot take, is not an answer.
        error = {QpError::Kind::Mapping, response.httpStatus,
                 u"unreadable answer for %1 (%2)"_s.arg(path, className), sent};
    }
    return response;
}

void QpNetworking::finished(QNetworkReply* reply, const QString& path, const QString& cacheName,
                            const std::shared_ptr<QpResponse>& stored, const Completion& completion) {
    reply->deleteLater();
    --m_pending;
    if (reply->error() == QNetworkReply::OperationCanceledError &&
        !QpReplyDeadline::hasPassed(reply) && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull()) {
        // Cancelled by its caller: nobody waits for an answer.
        releaseIfRetired();
        return;
    }
    QpError error;
    QpResponse response = readAnswer(reply, path, error);
    if (error) QpLog::warn(u"POST %1 failed: %2"_s.arg(path, error.message));

    bool handled = error || response.status() != 200;
    if (QpNetworkingStatusHook* hook = statusHook()) handled = hook->handleNetWorkingError(response, error);

    if (!stored || !isEqualResponse(response, *stored)) {
        if (completion) completion(response, error);
        if (!cacheName.isEmpty() && !handled && !error) writeCache(cacheName, response);
    }
    releaseIfRetired();
}

void QpNetworking::releaseIfRetired() {
    if (m_retired && m_pending <= 0) deleteLater();
}

namespace {
// A model with the head's begin and end times set to 0, so answers compare by content alone.
QByteArray archiveWithoutTimes(const QpModelRef<QpModelPkgBase>& model) {
    if (!model) return {};
    QpModelRef<QpModelPkgBase> copy = model;
    if (copy->head) {
        QpModelBaseHead& head = copy.edit().head.edit();
        head.beginTime = QpNumber(0);
        head.endTime = QpNumber(0);
    }
    return QpModelMapper::archive(*copy);
}

QByteArray tokenDigest(const QString& token) {
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}
}  // namespace

bool QpNetworking::isEqualResponse(const QpResponse& fresh, const QpResponse& cache) const {
    const QByteArray a = archiveWithoutTimes(fresh.result);
    const QByteArray b = archiveWithoutTimes(cache.result);
    return !a.isEmpty() && !b.isEmpty() && a == b;
}

// A cache file holds the digest of the session token it was stored under, then the answer's archive;
// an answer stored under another session is never handed out.
std::shared_ptr<QpResponse> QpNetworking::readCache(const QString& name, const QString& path) const {
    QFile f(cacheFolder() + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray data = f.readAll();
    const QByteArray digest = tokenDigest(m_header.value(u"token"_s).toString());
    if (data.size() <= digest.size() || !data.startsWith(digest)) return nullptr;
    auto model = QpModelMapper::unarchive(data.mid(digest.size())).as<QpModelPkgBase>();
    if (!model) return nullptr;
    auto response = std::make_shared<QpResponse>();
    response->path = path;
    response->httpStatus = 200;
    response->result = model;
    return response;
}

void QpNetworking::writeCache(const QString& name, const QpResponse& response) const {
    if (!response.result) return;
    // A cache file that cannot be written is only a cache: the next answer is asked for again.
    QpDataFile::write(QpPaths::ensure(cacheFolder()) + QLatin1Char('/') + name,
                      tokenDigest(m_header.value(u"token"_s).toString()) + QpModelMapper::archive(*response.result));
}
