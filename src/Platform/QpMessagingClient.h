#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

// A web page sent as a message: title, description, thumbnail and link.
struct QpMessagingWebPage {
    QString title;
    QString description;
    QImage thumbnail;
    QString webpageUrl;
};

// A message for the messaging application: a media message (a web page) unless `bText`.
struct QpMessagingSendRequest {
    bool bText = false;
    QString text;
    QpMessagingWebPage message;
    int scene = 0;   // QpMessagingClient::Scene
};

// What the messaging application asks of us when it opens one of our URLs.
struct QpMessagingRequest {
    QString type;
};

// The messaging application's answer to one of our requests.
struct QpMessagingResponse {
    enum class Type { SendMessage, Other };
    Type type = Type::Other;
    int errCode = 0;   // 0: done
    QString errStr;
};

// The callback object of the messaging client's URL handling.
class QpMessagingClientDelegate {
public:
    virtual ~QpMessagingClientDelegate() = default;
    virtual void onReq(const QpMessagingRequest& request) {}
    virtual void onResp(const QpMessagingResponse& response) {}
};

// The messaging application's client. The application registers its identifier once; a message is
// sent to a chat or to the timeline and the call reports whether the messaging application took it.
// The messaging application answers through a URL on the registered identifier
// ("<identifier>://sendmessage?errCode=0"), opened from its bundle identifier, which the application
// hands back to handleOpenURL.
class QpMessagingClient {
public:
    enum Scene { SceneSession = 0, SceneTimeline = 1 };

    static const QString kBundleIdentifier;

    // Registers the application identifier (two letters and 16 lower-case hexadecimal digits);
    // false for anything else.
    static bool registerApp(const QString& appId);
    static QString registeredAppId();
    // Whether the messaging application is there to take messages (tests switch it off).
    static bool isInstalled();
    static void setInstalled(bool installed);

    // Reads a URL opened by the messaging application and tells the delegate; false for a URL that is
    // not on the registered identifier.
    static bool handleOpenURL(const QUrl& url, QpMessagingClientDelegate* delegate);
    // Hands the message to the messaging application; false when it is not installed or no
    // identifier is registered. A taken message is answered later through the return URL.
    static bool sendReq(const QpMessagingSendRequest& request);

    // Every message taken since the last clear, oldest first.
    static QList<QpMessagingSendRequest> sentRequests();
    static void clearSentRequests();
    // Back to the first state: nothing registered, installed, nothing sent.
    static void reset();
};
