// The common status hook of every answer, the address-list check and the version check.
#include "AppDelegate.h"
#include "QpAlertView.h"
#include "QpApiSystem.h"
#include "QpApplication.h"
#include "QpHud.h"
#include "QpModelCheckUpdate.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSession.h"
#include "QpUtility.h"
#include "QpWindow.h"
#include <QUrlQuery>

using namespace Qt::StringLiterals;

// With no shown window, the message is dropped silently.
void AppDelegate::toast(const QString& message) {
    if (QpWindow* w = shownWindow()) QpHud::toastMessage(message, w);
}

// Returns false only for a 200 status with no error; every other outcome tells the caller to stop.
// A transport error toasts "could not connect", except when its outcome is unknown on a path that
// moves money. Such a timeout returns true without a toast.
bool AppDelegate::handleNetWorkingError(QpResponse& response, const QpError& error) {
    if (error) {
        // A money call that went out and got no answer may have gone through: its screen says so and
        // where to look, so "could not connect" would mislead.
        if (!(error.outcomeUnknown() && QpAnswerPaths::movesMoney(response.path))) toast(u"未能连接到服务器"_s);
        return true;
    }
    const int status = response.status();
    switch (status) {
    case 200:
        return false;
    // 301 and 304 show the server's own exception text from the answer head.
    case 301:
    case 304:
        response.markHandled();
        toast(response.result->head->exception.toString());
        return true;
    // 302 starts a guest or a user login, matching the session. It is skipped while one of that
    // kind is already running, so repeated 302s during one login do not stack logins. The
    // in-progress flag is reset before login is called.
    case 302:
        response.markHandled();
        if (m_session->mineIsGuest() && !m_session->mineIsLoginingGuest()) {
            m_session->setMineIsLoginGuest(false);
            m_session->login(false, false, false);
        } else if (!m_session->mineIsGuest() && !m_session->mineIsLoginingUser()) {
            m_session->setMineIsLoginUser(false);
            m_session->login(true, false, false);
        }
        return true;
    // The Unavailable screen goes on the shown window's root stack. If that root is not a
    // navigation controller, a null stack is passed.
    case 305: {
        response.markHandled();
        QpWindow* w = shownWindow();
        auto* nav = w ? qobject_cast<QpNavigationController*>(w->rootViewController()) : nullptr;
        QpPushScreen(nav, QpScreens::Unavailable);
        return true;
    }
    // 306 always starts a user login, whether the session is a guest or not, unless a user login
    // is already running.
    case 306:
        response.markHandled();
        if (!m_session->mineIsLoginingUser()) {
            m_session->setMineIsLoginUser(false);
            m_session->login(true, true, false);
        }
        return true;
    // 307 runs a quiet version check with no completion.
    case 307:
        response.markHandled();
        checkUpdateAndService(true, {});
        return true;
    // Unknown statuses return true but are not marked handled.
    default:
        return true;
    }
}

QString AppDelegate::downloadLink(const QString& downloadUrl) {
    const QUrl url(downloadUrl, QUrl::StrictMode);
    if (downloadUrl.isEmpty() || !url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    // The address goes in as one escaped query value, so it cannot add parameters of its own.
    const QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(downloadUrl));
    return u"itms-services:///?action=download-manifest;url=%1"_s.arg(escaped);
}

// The check runs in two steps: a CDN check first, then the update request. complete(false) follows
// a CDN failure, an error, a response the status hook handled, or an empty answer. complete(true)
// follows any usable answer. quiet suppresses only the "already the latest version" toast.
void AppDelegate::checkUpdateAndService(bool quiet, std::function<void(bool)> complete) {
    // If the delegate is destroyed before a callback runs, that callback returns at once without
    // calling complete.
    QPointer<AppDelegate> self(this);
    QpSession::checkCDNWithBlock([self, quiet, complete](bool ok) {
        if (!self) return;
        if (!ok) {
            if (complete) complete(false);
            return;
        }
        const QJsonObject body{{u"os"_s, QpUtility::getOS().toInt()}};
        QpNetworking::instance()->POST(
            QpApiSystem::kCheckUpdate, body,
            [self, quiet, complete](const QpModelRef<QpModelCheckUpdate>& answer, const QpError& error,
                                    const QpResponse& response) {
                if (!self) return;
                if (error || response.handled() || !answer) {
                    if (complete) complete(false);
                    return;
                }
                if (!answer->hasNewVersion) {
                    if (!quiet) self->toast(u"当前已经是最新版本"_s);
                    if (complete) complete(true);
                    return;
                }
                // versionInfo is dereferenced only after hasNewVersion is set.
                const auto& info = *answer->versionInfo;
                const QString versionNo = info.versionNo.toString();
                QString message;
                if (versionNo.isEmpty()) {
                    message = u"有新的版本，是否要更新到最新版本？"_s;
                } else {
                    message = u"发现新版本V%1，是否下载更新？"_s.arg(versionNo);
                    if (info.appVersionDescription.has())
                        message += QLatin1Char('\n') + info.appVersionDescription.toString();
                }
                // A forced update has no cancel button, so its single confirm button is index 0.
                // Otherwise cancel is 0 and confirm is 1. For example, tapping confirm on an
                // optional update gives 1, which matches downloadIndex.
                const bool force = answer->isForce;
                const QString downloadUrl = info.downloadUrl.toString();
                QpAlertView* alert = QpAlertView::alert(u"提示"_s, message,
                                                        force ? QString() : u"取消"_s,
                                                        {u"确定"_s});
                const int downloadIndex = force ? 0 : 1;
                alert->show([downloadUrl, downloadIndex](int index) {
                    if (index != downloadIndex) return;
                    const QString link = downloadLink(downloadUrl);
                    // If the link is unusable, the alert closes and nothing more happens, even
                    // when the update is forced.
                    if (link.isEmpty()) return;
                    QpApplication::openURL(QUrl(link));
                    // The process exits with 0 as soon as the install link has been handed to the
                    // system.
                    QpApplication::exitProcess(0);
                });
                // complete(true) runs right after the alert is shown, before the user answers it.
                if (complete) complete(true);
            });
    });
}
