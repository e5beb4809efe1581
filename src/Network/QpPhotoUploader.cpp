#include "QpPhotoUploader.h"
#include "QpNetworking.h"
#include "QpSetting.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace QpPhotoUploader {

namespace {
constexpr int kMaxReferenceLength = 1024;

QNetworkAccessManager* manager() {
    static QPointer<QNetworkAccessManager> shared;
    if (!shared) shared = new QNetworkAccessManager(QCoreApplication::instance());
    return shared;
}
}  // namespace

QString uploadUrl(const QString& fileServer) { return fileServer + u"file/photo/upload.do?type=png"_s; }

std::optional<QString> photoReference(int httpStatus, const QByteArray& body) {
    if (httpStatus != 200) return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) return std::nullopt;
    const QString reference = text.trimmed();
    if (reference.isEmpty() || reference.size() > kMaxReferenceLength) return std::nullopt;
    for (const QChar c : reference)
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return std::nullopt;
    return reference;
}

void upload(const QByteArray& png, QObject* context, Completion completion) {
    QNetworkRequest request{QUrl(uploadUrl(QpSetting::urlFile()))};
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    QNetworkReply* reply = QpNetworking::postOnce(manager(), request, png);
    // The loading indicator blocks the window while the upload runs: it ends at the deadline of every
    // API call, whatever trickles in.
    QpNetworking::watchTransfer(reply);
    QPointer<QObject> guard(context);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, guard, completion = std::move(completion)] {
        reply->deleteLater();
        if (!guard || !completion) return;
        // A reply that ended in an error (the connection cut, its deadline, an HTTP error status) holds no
        // whole reference, whatever part of a body came.
        const bool failed = reply->error() != QNetworkReply::NoError;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        completion(failed ? std::nullopt : photoReference(status, reply->readAll()));
    });
}

}  // namespace QpPhotoUploader
