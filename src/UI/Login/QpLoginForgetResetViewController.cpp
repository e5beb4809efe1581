/*
 * Builds step 2: the code row, two password rows and a submit footer. The code row's check button
 * goes to a resend requester for the number passed in, and its countdown starts once, on the first
 * layout. The footer's button runs actionReset(), which checks the fields and posts the new
 * password.
 */
#include "QpLoginForgetResetViewController.h"
#include "QpFormTable.h"
#include "QpApiUser.h"
#include "QpLoginFormRows.h"
#include "QpScreenRegistry.h"
#include "QpTableLayoutCell.h"
#include "QpUtility.h"
#include "QpVerifyCodeRequester.h"

using namespace Qt::StringLiterals;
using namespace QpLoginFormRows;

QP_REGISTER_SCREEN(QpLoginForgetResetViewController, QpStoryboards::Login);

QpLoginForgetResetViewController::QpLoginForgetResetViewController(QWidget* parent)
    : QpLoginFormViewController(QpScreens::LoginForgetReset.nameString(), u"重设密码"_s, parent) {}

void QpLoginForgetResetViewController::buildForm() {
    // The number is read from m_resetPhone each time a resend is asked for.
    makeCodeRequester(QpVerifyCodeKind::ForgetPasswordResend, [this] { return m_resetPhone; });
    setSections({QpFormTable::section({input(4, u"验证码"_s, u"请输入验证码"_s), input(3, u"密码"_s, u"请输入密码"_s),
                                       input(3, u"确认密码"_s, u"请再次输入密码"_s)},
                                      submit(u"确定"_s))});
}

void QpLoginForgetResetViewController::layoutedCell(QpTableView*, QpTableLayoutCell* cell, int type, const QString&,
                                                    const QpIndexPath&) {
    if (type != 4 || !cell || !cell->cCheck()) return;
    // Attached on every layout, so a row that is laid out again still reaches the requester.
    codeRequester()->attach(cell->cCheck());
    // Step 1 has just sent the code: the first layout of the row starts the countdown, later ones do not.
    if (!m_iInit) {
        QpVerifyCodeRequester::startCountDown(cell->cCheck());
        m_iInit = true;
    }
}

void QpLoginForgetResetViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    connectSubmit(footer, type, [this] { actionReset(); });
}

void QpLoginForgetResetViewController::actionReset() {
    endEditing();
    const QString code = rowValue(u"验证码"_s).toString();
    const QString password = rowValue(u"密码"_s).toString();
    const QString confirmation = rowValue(u"确认密码"_s).toString();
    // The checks run in order; the first failure shows a toast and stops, and nothing is sent.
    if (!QpIsValidVerifyCode(code)) {
        toast(u"请输入正确验证码"_s);
        return;
    }
    if (!QpIsValidPasswordPair(password, confirmation)) {
        toast(u"请输入正确密码"_s);
        return;
    }
    // The password is sent as its MD5 hash, never as typed.
    const QJsonObject body{{u"userName"_s, m_resetPhone}, {u"verifyCode"_s, code}, {u"newPassword"_s, QpUtility::md5(password)}};
    m_submission.POST(
        QpApiUser::kResetPassword, body,
        guarded([this](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            // A failed request, or a response already marked handled, shows nothing here.
            if (error || response.handled()) return;
            toast(u"修改成功"_s);
            popToUIViewControllerClass(QpScreens::LoginSignin);
        }));
}
