#pragma once
#include "QpResponse.h"
#include "QpTypedRequest.h"
#include <QHash>
#include <QJsonObject>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <functional>
#include <type_traits>

class QNetworkAccessManager;
class QNetworkRequest;

// The common status hook, run on every answer before the caller's completion. Returns whether the
// outcome was handled (any error, any status but 200); it may mark the answer handled.
class QpNetworkingStatusHook {
public:
    virtual ~QpNetworkingStatusHook() = default;
    virtual bool handleNetWorkingError(QpResponse& response, const QpError& error) = 0;
};

// The client of one server: every call is a POST of {"head": shared head, "body": parameters} to the
// base address plus the path, answered on the main thread with the answer model of the path.
class QpNetworking : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QpResponse& response, const QpError& error)>;
    using Task = QPointer<QNetworkReply>;

    static QpNetworking* instance();      // the application server
    static QpNetworking* instanceCDN();   // the content-distribution server
    static void resetInstance();
    static void resetInstanceCDN();
    // A new client on the base address (which ends in "/").
    static QpNetworking* resetNetworkWithURL(const QString& baseUrl);

    static void setStatusHook(QpNetworkingStatusHook* hook);
    static QpNetworkingStatusHook* statusHook();

    QString baseUrl() const { return m_baseUrl; }
    QJsonObject header() const { return m_header; }
    // The token this client sends. The session's token is set through QpSessionToken, which stores it
    // and hands it to every live client.
    void setToken(const QString& token);
    void setCity(const QString& city);
    static void setTokenOfLiveClients(const QString& token);

    // Sends nothing for an empty path (and never calls the completion).
    Task POST(const QString& path, const QJsonObject& parameters, Completion completion = {});

    // The typed form for screens: the answer arrives as the class the path is declared with (see
    // QpTypedRequest.h). An answer of another class is an error (Kind::Mapping, logged), never an
    // absent answer without one.
    template <class T>
    Task POST(const QpAnswerPath<T>& path, const QJsonObject& parameters,
              std::type_identity_t<QpTypedCompletion<T>> completion = {}) {
        return POST(path.path(), parameters, [completion = std::move(completion)](const QpResponse& response, const QpError& error) {
            if (!completion) return;
            if (error) return completion({}, error, response);
            const QpModelRef<T> answer = response.resultAs<T>();
            if (!answer) return completion({}, QpAnswerPaths::mismatch(response, T::staticModelClass()), response);
            completion(answer, error, response);
        });
    }

    static QString interfaceName(const QString& path);
    static bool needCacheWithInterfaceName(const QString& name);
    bool isEqualResponse(const QpResponse& fresh, const QpResponse& cache) const;

    // Path -> answer model class name (88 rows), and the class of HTTP error bodies.
    static const QHash<QString, QString>& pathModelTable();
    // The answer model class of a path: its row of the table; the common package for a path without one.
    static QString answerClassName(const QString& path);
    static QString errorModelClassName() { return QStringLiteral("ErrorResponse"); }

    // The answer-cache folder ("netCache" in the caches folder); removed at sign-out.
    static QString cacheFolder();
    static void removeCacheFolder();

    int pendingRequests() const { return m_pending; }

    // Posts the body so that it reaches the server at most once: a connection that breaks after the
    // request went out ends the reply with an error, never with the request sent again. Every POST of
    // the clients goes this way, and so must any other upload (the avatar upload to the file server).
    // It follows no redirect: a 3xx ends the call as an HTTP error.
    static QNetworkReply* postOnce(QNetworkAccessManager* manager, QNetworkRequest request, const QByteArray& body);
    // Whether some of a reply's request body was written to the connection (or the server answered).
    static bool requestWasSent(const QNetworkReply* reply);
    // Gives a reply the deadline every call has, a minute from now (QpReplyDeadline); any other
    // request the user waits on (the avatar upload) takes it too.
    static void watchTransfer(QNetworkReply* reply);

private:
    explicit QpNetworking(const QString& baseUrl, QObject* parent = nullptr);
    void finished(QNetworkReply* reply, const QString& path, const QString& cacheName,
                  const std::shared_ptr<QpResponse>& stored, const Completion& completion);
    QpResponse readAnswer(QNetworkReply* reply, const QString& path, QpError& error) const;
    std::shared_ptr<QpResponse> readCache(const QString& name, const QString& path) const;
    void writeCache(const QString& name, const QpResponse& response) const;
    void releaseIfRetired();

    QString m_baseUrl;
    QJsonObject m_header;
    QNetworkAccessManager* m_manager = nullptr;
    int m_pending = 0;
    bool m_retired = false;
    friend struct QpNetworkingClients;
};
