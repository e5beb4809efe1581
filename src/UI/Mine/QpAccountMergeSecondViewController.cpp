/*
 * Runs step 2 of the account merge: the base form with step-2 texts, focus on the account field
 * when shown, and actionMain, which refuses the main account itself and then, after kAlertDelayMs,
 * asks for confirmation. Confirming runs merge, which posts both accounts and the code; when the
 * answer is neither an error nor already handled, MergeSuccess is pushed kSuccessDelayMs later
 * with both accounts.
 */
#include "QpAccountMergeSecondViewController.h"
#include "QpAlertView.h"
#include "QpApiUser.h"
#include "QpClock.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTextField.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpAccountMergeSecondViewController, QpStoryboards::Mine);

QpAccountMergeSecondViewController::QpAccountMergeSecondViewController(QWidget* parent)
    : QpAccountMergeBaseViewController({u"请验证被合并账户"_s, u"被合并账户"_s, u"请输入被合并账户的手机号/邮箱"_s, u"确认合并"_s},
                                       parent) {
    setObjectName(QpScreens::AccountMergeSecond.nameString());
}

void QpAccountMergeSecondViewController::viewDidAppear(bool animated) {
    QpAccountMergeBaseViewController::viewDidAppear(animated);
    accountField()->setFocus();
}

void QpAccountMergeSecondViewController::actionMain() {
    endEditing();
    const QString merged = accountField()->text();
    // The comparison is exact: the server decides whether two spellings name one account.
    if (m_mainAccount == merged) {
        toast(u"无法合并相同账户"_s);
        return;
    }
    QpDispatch::after(kAlertDelayMs, this, [this, merged] {
        // For a merged account A and main account B the text reads A的…合并到B账户上; merged was captured
        // by value, so edits made meanwhile do not change it.
        const QString message =
            u"%1的交易记录，钱包，收藏，用户行为数据等信息将会合并到%2账户上,确认此操作，请点击“确认”"_s.arg(merged, m_mainAccount);
        QPointer<QpAccountMergeSecondViewController> self(this);
        QpAlertView::alert(QString(), message, u"取消"_s, {u"确认"_s})->show([self, merged](int index) {
            if (self && index == 1) self->merge(merged);   // 0: "取消" sends nothing
        });
    });
}

void QpAccountMergeSecondViewController::merge(const QString& merged) {
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiUser::kMergeAccount,
        {{u"mainAccount"_s, m_mainAccount}, {u"mergeAccount"_s, merged}, {u"mergeVerifyCode"_s, codeField()->text()}},
        guarded([this, merged](const QpModelRef<QpModelCommonPkg>&, const QpError& error, const QpResponse& response) {
            loadingHide();
            // An error or a handled response leaves the screen as it is, with only the loading
            // indicator gone.
            if (error || response.handled()) return;
            endEditing();
            QpDispatch::after(kSuccessDelayMs, this, [this, merged] {
                QpPushScreen(navigationController(), QpScreens::MergeSuccess,
                             {{u"mainAccount"_s, m_mainAccount}, {u"mergedAccount"_s, merged}});
            });
        }));
}
