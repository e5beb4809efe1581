/*
 * Posts a verification-code request for one kind of code and applies that kind's result. rowOf
 * maps each kind to its server type, the check on the number, trimming, loading indicator,
 * countdown and toast. request reads the number, checks it and posts it. The reply callback clears
 * the pending flag and, on success, calls answered, which starts the countdown, shows the toast
 * and emits succeeded.
 */
#include "QpVerifyCodeRequester.h"
#include "QpApiUser.h"
#include "QpBaseViewController.h"
#include "QpButton.h"
#include "QpButtonCountDown.h"
#include "QpControlActions.h"
#include "QpNetworking.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

namespace {
const QString kActionKey = u"QpVerifyCodeRequester"_s;

// One kind's settings: the server type, the check on the number, whether to trim it, whether to
// show the loading indicator, and whether to start the countdown after success.
struct Row {
    int type;
    enum Check { None, Mobile, MobileOrEmail } check;
    bool trim;
    bool loading;
    bool countDown;
    QString toast;   // shown after an accepted request; empty for none
};

Row rowOf(QpVerifyCodeKind kind) {
    const QString sent = u"发送验证码成功"_s;
    const QString sentToPhone = u"验证码已发送到您的手机"_s;
    switch (kind) {
    case QpVerifyCodeKind::Register: return {1, Row::Mobile, true, false, true, sent};
    case QpVerifyCodeKind::ForgetPassword: return {2, Row::Mobile, true, false, false, {}};
    case QpVerifyCodeKind::ForgetPasswordResend: return {2, Row::None, true, false, true, sent};
    case QpVerifyCodeKind::NewPhone: return {3, Row::Mobile, true, false, true, sentToPhone};
    case QpVerifyCodeKind::OldPhone: return {4, Row::None, true, false, true, sentToPhone};
    case QpVerifyCodeKind::PointsTransfer: return {7, Row::None, true, true, true, sent};
    case QpVerifyCodeKind::AccountMerge: return {9, Row::MobileOrEmail, false, false, true, sent};
    }
    // Reached only for a value outside the enum: type 0, no check, and no effect after success.
    return {0, Row::None, true, false, false, {}};
}
}  // namespace

QpVerifyCodeRequester::QpVerifyCodeRequester(QpVerifyCodeKind kind, QpBaseViewController* screen,
                                             std::function<QString()> number)
    : QObject(screen), m_kind(kind), m_screen(screen), m_number(std::move(number)) {}

int QpVerifyCodeRequester::verifyCodeType(QpVerifyCodeKind kind) { return rowOf(kind).type; }

void QpVerifyCodeRequester::startCountDown(QpButton* button) {
    startTime(button, kCountDownSeconds, u"获取验证码"_s, u"秒后重新获取"_s);
}

void QpVerifyCodeRequester::attach(QpButton* button) {
    // Attaching the same button again returns early, so the tap action is never wired twice.
    if (m_button == button) return;
    if (m_button) QpControlActions::removeAction(m_button, kActionKey);
    m_button = button;
    if (!button) return;
    // The action captures a guarded pointer, so a tap after the requester is destroyed does
    // nothing.
    QPointer<QpVerifyCodeRequester> self(this);
    QpControlActions::setAction(button, kActionKey, QpControlEvent::TouchUpInside, [self](QWidget*) {
        if (self) self->request();
    });
}

QpButton* QpVerifyCodeRequester::button() const { return m_button; }

bool QpVerifyCodeRequester::isBusy() const { return m_pending || isCountingDown(m_button); }

bool QpVerifyCodeRequester::request() {
    if (!m_screen || isBusy()) return false;
    const Row row = rowOf(m_kind);
    const QString typed = m_number ? m_number() : QString();
    // A typed number with surrounding spaces is trimmed before the check for every kind except
    // AccountMerge.
    const QString number = row.trim ? QpTrimString(typed) : typed;
    if (row.check == Row::Mobile && !QpIsValidMobileNumber(number)) {
        m_screen->toast(u"请输入正确手机号码"_s);
        return false;
    }
    if (row.check == Row::MobileOrEmail && !QpIsValidMobileNumber(number) && !QpIsValidEmail(number)) {
        m_screen->toast(u"请输入正确的手机号或邮箱地址！"_s);
        return false;
    }
    // Set before posting, so a second tap is refused until the reply arrives.
    m_pending = true;
    if (row.loading) m_screen->loadingShow();
    QPointer<QpVerifyCodeRequester> self(this);
    QpNetworking::instance()->POST(
        QpApiUser::kGetVerifyCode, {{u"phoneNo"_s, number}, {u"verifyCodeType"_s, row.type}},
        [self, loading = row.loading](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            if (!self) return;   // the screen is gone
            // Cleared before the error check, so a failed or server-handled request leaves the
            // button free for another tap.
            self->m_pending = false;
            if (loading && self->m_screen) self->m_screen->loadingHide();
            if (error || response.handled()) return;   // the status hook has told the user
            self->answered();
        });
    return true;
}

void QpVerifyCodeRequester::answered() {
    const Row row = rowOf(m_kind);
    // The countdown runs on the button attached now, which may differ from the one that was
    // tapped.
    if (row.countDown) startCountDown(m_button);
    if (!row.toast.isEmpty() && m_screen) m_screen->toast(row.toast);
    Q_EMIT succeeded();
}
