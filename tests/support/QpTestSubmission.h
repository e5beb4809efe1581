#pragma once
// A form sent twice before its answer, for the screens that send one request per submission: the
// table of answers the first request gets, the server scripted for a row, and the taps.
#include <QJsonObject>
#include <QString>

class QWidget;
class QpFakeServer;
class QpTestApp;

namespace QpTestSubmission {

// How the server answers the first request, kept until it is released.
enum class Answer { Accepted, Refused, Failed };

// What the server says to any later request to the path, and what it says when it refuses the first.
inline constexpr char16_t kLaterRefusal[] = u"请勿重复提交";
inline constexpr char16_t kRefusal[] = u"操作失败，请稍后再试";

// The columns "answer" (an Answer as int) and "accepted" (whether the first answer is a success), one
// row per answer.
void addRows();

// Scripts `path`: the first request gets the row's answer, kept until QpFakeServer::releaseHeld()
// (accepted: status 200 with `body`; refused: status 301 with kRefusal, which the status hook shows;
// failed: HTTP 500); every later request gets status 301 with `laterRefusal` at once.
void script(QpFakeServer& server, const QString& path, Answer answer, const QJsonObject& body = {},
            const QString& laterRefusal = QString::fromUtf16(kLaterRefusal));

// Taps `button` with real clicks twice while the first request is unanswered: checks that the first
// reached the server, that the second sent nothing and that the loading indicator is shown. The caller
// then releases the held answer.
void tapTwice(QpTestApp& app, QWidget* button, const QString& path);

// After the release: the answer has come, the loading indicator is gone and exactly `requests`
// requests reached the path.
void answered(QpTestApp& app, const QString& path, int requests = 1);

}  // namespace QpTestSubmission
