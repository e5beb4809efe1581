/*
 * Builds step 1 of the password reset: one phone row and a footer whose confirm button is handed
 * to the code requester. When the requester reports that the code was sent, the reset screen is
 * pushed with the number as resetPhone.
 */
#include "QpLoginForgetCheckViewController.h"
#include "QpFormTable.h"
#include "QpLoginFormRows.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTableLayoutCell.h"
#include "QpUtility.h"
#include "QpVerifyCodeRequester.h"

using namespace Qt::StringLiterals;
using namespace QpLoginFormRows;

QP_REGISTER_SCREEN(QpLoginForgetCheckViewController, QpStoryboards::Login);

QpLoginForgetCheckViewController::QpLoginForgetCheckViewController(QWidget* parent)
    : QpLoginFormViewController(QpScreens::LoginForget.nameString(), u"找回密码"_s, parent) {}

void QpLoginForgetCheckViewController::buildForm() {
    // The footer button asks for the code; the number goes on to step 2 once the code is sent.
    QpVerifyCodeRequester* code = makeCodeRequester(QpVerifyCodeKind::ForgetPassword, [this] { return phone(); });
    connect(code, &QpVerifyCodeRequester::succeeded, this, [this] {
        QpPushScreen(navigationController(), QpScreens::LoginForgetReset, {{u"resetPhone"_s, phone()}});
    });

    QpFormValue number = QpFormTable::phoneKeypad(input(2, u"手机号"_s, u"请输入手机号"_s));
    // Prefills the row with the trimmed stored user name.
    number.value(u"data"_s).setValue(u"vString"_s, QpTrimString(QpUtility::getUserName()));
    setSections({QpFormTable::section({number}, submit(u"获取验证码"_s))});
}

QString QpLoginForgetCheckViewController::phone() const { return rowValue(u"手机号"_s).toString(); }

void QpLoginForgetCheckViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    // Only a footer of type 11 carries the confirm button that the requester takes over.
    if (type == 11 && footer) codeRequester()->attach(footer->cConfirm());
}
