#include "QpAccountMergeViewController.h"
#include "QpApiUser.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTextField.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpAccountMergeViewController, QpStoryboards::Mine);

QpAccountMergeViewController::QpAccountMergeViewController(QWidget* parent)
    : QpAccountMergeBaseViewController({u"请验证主账户（当前操作账户）"_s, u"主账户"_s, u"请输入主账户的手机号/邮箱"_s, u"下一步"_s},
                                       parent) {
    setObjectName(QpScreens::AccountMerge.nameString());
}

void QpAccountMergeViewController::viewDidLoad() {
    QpAccountMergeBaseViewController::viewDidLoad();
    // The signed-in account, editable: the main account may also be given by its e-mail address.
    accountField()->setText(QpUtility::getUserName());
}

// The screen answers the stack's back swipe while it is shown (and lets it go back); it hands the swipe
// back as the stack had it when it goes, so it answers for no screen above it.
void QpAccountMergeViewController::viewDidAppear(bool animated) {
    QpAccountMergeBaseViewController::viewDidAppear(animated);
    setBackSwipe(QpBackSwipe::OwnRule, this);
}

void QpAccountMergeViewController::viewDidDisappear(bool animated) {
    QpAccountMergeBaseViewController::viewDidDisappear(animated);
    setBackSwipe(QpBackSwipe::Standard);
}

void QpAccountMergeViewController::actionMain() {
    endEditing();
    const QString account = accountField()->text();
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiUser::kVerifyOldPhoneNo,
        {{u"oldPhoneNo"_s, account}, {u"verifyCode"_s, codeField()->text()}, {u"verifyCodeType"_s, 9}},
        guarded([this, account](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            QpPushScreen(navigationController(), QpScreens::AccountMergeSecond, {{u"mainAccount"_s, account}});
        }));
}
