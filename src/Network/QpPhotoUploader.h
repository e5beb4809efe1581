#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The avatar upload to the file server: the PNG bytes as the raw body of one POST to
// "<file server>file/photo/upload.do?type=png" with "Content-Type: application/json", on a network
// manager of its own with Qt's default certificate checks, outside the API client (no envelope, no
// token). The body reaches the server at most once, and the upload ends at the deadline of every API
// call (a minute from its send). The completion runs on the main thread with the photo reference the
// server answered, or with nothing for a failed upload (any reply that ended in an error: one cut short
// or ended at the deadline among them); it is dropped when `context` is gone by then.
namespace QpPhotoUploader {

using Completion = std::function<void(const std::optional<QString>& reference)>;

void upload(const QByteArray& png, QObject* context, Completion completion);

// The upload's address for the file server's base address (ending in "/").
QString uploadUrl(const QString& fileServer);

// The photo reference of an answer: only status 200 with a body that is valid UTF-8 and, trimmed, is
// not empty, at most 1,024 characters and holds no white space or control character.
std::optional<QString> photoReference(int httpStatus, const QByteArray& body);

}  // namespace QpPhotoUploader
