#pragma once
#include "QpNetworking.h"
#include "QpTypedRequest.h"

#include <QJsonObject>
#include <QPointer>
#include <memory>
#include <type_traits>

class QpBaseViewController;

// One request per submission, for a screen's calls that change something on the server (an
// activation, a password reset, a feedback): while a request sent through it is unanswered, another
// submission sends nothing, and the screen's loading indicator is shown. The answer hides the
// indicator and frees the submission before the completion runs, whatever it is (transport error,
// a status the hook handled, an answer of another class); a screen that has gone took its indicator
// with it. The completion is the screen's guarded(...) (dropped once the screen is gone) or
// storing(...) (runs to its end, given the screen or null), as for a plain typed POST.
//
// A screen holds one as a member, made with the screen: `QpSubmission m_submission{this};`.
class QpSubmission {
public:
    explicit QpSubmission(QpBaseViewController* screen);
    QpSubmission(const QpSubmission&) = delete;
    QpSubmission& operator=(const QpSubmission&) = delete;

    // Whether a request sent through this is still unanswered.
    bool isPending() const { return *m_pending; }

    // Posts `body` to `path` unless a request is still unanswered; false when nothing was sent.
    template <class T>
    bool POST(const QpAnswerPath<T>& path, const QJsonObject& body,
              std::type_identity_t<QpTypedCompletion<T>> completion = {}) {
        if (!begin()) return false;
        const QpNetworking::Task task = QpNetworking::instance()->POST(
            path, body,
            [screen = m_screen, pending = m_pending, completion = std::move(completion)](
                const QpModelRef<T>& answer, const QpError& error, const QpResponse& response) {
                end(screen, pending);
                if (completion) completion(answer, error, response);
            });
        if (!task) end(m_screen, m_pending);   // nothing went out: no answer will come
        return bool(task);
    }

private:
    bool begin();
    static void end(const QPointer<QpBaseViewController>& screen, const std::shared_ptr<bool>& pending);

    QPointer<QpBaseViewController> m_screen;
    // Shared with the request's completion, which frees it.
    std::shared_ptr<bool> m_pending = std::make_shared<bool>(false);
};
