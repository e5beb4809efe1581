/*
 * Builds the feedback form, a title row and a tall comment row with a confirm footer, and posts
 * both texts when the send button is tapped. The form cells write typed text into m_titleData and
 * m_commentData, and titleText and commentText read it back under the key vString. footer ties the
 * confirm button to actionSend, which checks both lengths, posts, then toasts and pops on success.
 * Keyboard handling starts in viewDidLoad and ends in viewDidDisappear.
 */
#include "QpMineFeedbackViewController.h"
#include "QpApiUser.h"
#include "QpAutoKeyboard.h"
#include "QpButton.h"
#include "QpFormTable.h"
#include "QpNavigationController.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpUtility.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMineFeedbackViewController, QpStoryboards::Mine);

namespace {
constexpr int kCommentHeight = 160;
constexpr int kSendHeight = 53;
}

QpMineFeedbackViewController::QpMineFeedbackViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MineFeedback.nameString());
}

void QpMineFeedbackViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_tableView = QpFormTable::make(this);
    m_tableView->setObjectName(u"ibScrollView"_s);

    m_titleData = QpFormValue::dictionary({{"title", u"标题"_s}, {"detail", u"请输入标题"_s}});
    m_commentData = QpFormValue::dictionary({{"detail", u"请输入您的宝贵意见"_s}});
    const QpFormValue section = QpFormTable::section(
        {QpFormTable::row(2, m_titleData), QpFormTable::row(12, m_commentData, kCommentHeight)},
        QpFormTable::confirmFooter(u"提交"_s, u"ic_btm_yellow"_s, kSendHeight));
    QpFormTable::show(m_tableView, this, {section});
    AutoKeyboard(m_tableView);
}

void QpMineFeedbackViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"意见反馈"_s));
}

void QpMineFeedbackViewController::viewDidDisappear(bool animated) {
    QpBaseViewController::viewDidDisappear(animated);
    // Ends the keyboard handling started in viewDidLoad; the null check covers a disappearance
    // before the table was made.
    if (m_tableView) EndAutoKeyboard(m_tableView);
}

QString QpMineFeedbackViewController::titleText() const { return m_titleData.value(u"vString"_s).toString(); }
QString QpMineFeedbackViewController::commentText() const { return m_commentData.value(u"vString"_s).toString(); }

void QpMineFeedbackViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    // Only a footer of type 11 that has a confirm button gets the name sendButton, but onConfirm
    // is called for every footer and type.
    if (type == 11 && footer && footer->cConfirm()) footer->cConfirm()->setObjectName(u"sendButton"_s);
    QpFormTable::onConfirm(footer, type, this, [this] { actionSend(); });
}

void QpMineFeedbackViewController::actionSend() {
    const QString title = titleText();
    const QString comment = commentText();
    // Both fields are checked together, so a single empty or too long field blocks the send with
    // one toast; a 40-character title fails even when the comment is valid.
    if (!QpIsLengthWithin32(title, false) || !QpIsLengthWithin256(comment, false)) {
        toast(u"请输入标题和您的宝贵意见"_s);
        return;
    }
    m_submission.POST(QpApiUser::kFeedback, {{u"title"_s, title}, {u"comment"_s, comment}},
        guarded([this](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            // On an error or an already handled response the screen stays open with the typed text
            // intact, so the user can send again.
            if (error || response.handled()) return;
            toast(u"提交成功"_s);
            if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
        }));
}
