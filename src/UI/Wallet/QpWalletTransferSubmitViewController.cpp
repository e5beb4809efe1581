/*
 * Builds the submit step of a points transfer as a form table. It shows the recipient handed over
 * by the recipient step, the user's own number with a code button, the balance, the amount, a
 * message and a "确定" footer. The table is made once in viewDidLoad and rebuilt on each appearance.
 * The keyboard helper is attached on appearing and detached on disappearing. Confirming reads the
 * typed values back by row title and asks in an alert. Only that alert's "确定" runs the checks in
 * submit and posts the transfer through m_transfer, which opens the completion page when the
 * server reports the transfer done.
 */
#include "QpWalletTransferSubmitViewController.h"
#include "QpVerifyCodeRequester.h"

#include "QpAlertView.h"
#include "QpApiWallet.h"
#include "QpAutoKeyboard.h"
#include "QpButton.h"
#include "QpCallSuccess.h"
#include "QpFormTable.h"
#include "QpFormValue.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpSession.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpUtility.h"
#include "QpWalletPages.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpWalletTransferSubmitViewController, QpStoryboards::Wallet);

namespace {

constexpr int kFooterHeight = 53;
constexpr int kMessageHeight = 100;

// Row titles go through the localization lookup. The same helpers build the rows and read them
// back, so a title changed in one place only would make the reading miss.
QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }
QString codeTitle() { return text(u"验证码"_s); }
QString amountTitle() { return text(u"转送积分"_s); }
QString messageTitle() { return text(u"留言"_s); }

// Read at each call, so the code request uses the number of the user signed in at that moment.
QString ownPhone() { return QpSafeString(QpSession::instance()->mineUser()->phoneNo.toString()); }

}  // namespace

QpWalletTransferSubmitViewController::QpWalletTransferSubmitViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::WalletTransferSubmit.nameString());
}

void QpWalletTransferSubmitViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_tableView = QpFormTable::make(this, this);
}

void QpWalletTransferSubmitViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    QpWalletPages::setBackAndHomeBar(this, u"赠与人信息"_s);
    initTableView();
    AutoKeyboard(m_tableView);
}

void QpWalletTransferSubmitViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    EndAutoKeyboard(m_tableView);
}

void QpWalletTransferSubmitViewController::initTableView() {
    if (!m_tableView) return;
    // Without wallet data the balance reads "0.00", and submit then refuses any amount with the
    // balance toast.
    const QString balance = m_dataWelfare ? m_dataWelfare->integral.money().toString() : u"0.00"_s;
    using QpFormTable::row;
    const QpFormValue recipient = QpFormTable::section({
        row(1, QpFormValue::dictionary({{"title", text(u"赠与人姓名"_s)}, {"detail", QpSafeString(m_name)}})),
        row(1, QpFormValue::dictionary({{"title", text(u"赠与人手机号"_s)}, {"detail", QpSafeString(m_phone)}})),
    });
    // Type 5 is the row whose check button layoutedCell hands to the code requester; the own
    // number is shown there and cannot be edited.
    const QpFormValue code = QpFormTable::section({
        row(5, QpFormValue::dictionary({{"title", text(u"手机号"_s)}, {"vString", ownPhone()}, {"cDisable", true}})),
        row(2, QpFormValue::dictionary({{"title", codeTitle()}, {"detail", text(u"请输入验证码"_s)}})),
    });
    const QpFormValue amount = QpFormTable::section(
        {
            row(1, QpFormValue::dictionary({{"title", text(u"可用积分余额"_s)}, {"detail", balance}, {"cDetail", QpPalette::kBrandRed}})),
            QpFormTable::amountKeypad(
                row(2, QpFormValue::dictionary({{"title", amountTitle()}, {"detail", text(u"请输入转送积分数量"_s)}}))),
            row(12, QpFormValue::dictionary({{"title", messageTitle()}, {"detail", text(u"请输入留言"_s)}}), kMessageHeight),
        },
        QpFormTable::confirmFooter(text(u"确定"_s), u"ic_btm_yellow"_s, kFooterHeight));
    QpFormTable::show(m_tableView, this, {recipient, code, amount});
}

void QpWalletTransferSubmitViewController::layoutedCell(QpTableView*, QpTableLayoutCell* cell, int type, const QString&,
                                                        const QpIndexPath&) {
    // Only the own-number row that has a check button takes part; every other row, or that row
    // laid out without a button, is skipped.
    if (type != 5 || !cell || !cell->cCheck()) return;
    // The layout hook runs at every layout: the requester wires the button's tap once.
    if (!m_code) m_code = new QpVerifyCodeRequester(QpVerifyCodeKind::PointsTransfer, this, [] { return ownPhone(); });
    m_code->attach(cell->cCheck());
}

QpButton* QpWalletTransferSubmitViewController::codeButton() const { return m_code ? m_code->button() : nullptr; }

void QpWalletTransferSubmitViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    QpFormTable::onConfirm(footer, type, this, [this] { actionConfirm(); });
}

void QpWalletTransferSubmitViewController::actionCode() {
    if (m_code) m_code->request();   // one request at a time: a busy requester sends nothing
}

void QpWalletTransferSubmitViewController::actionConfirm() {
    if (m_transfer.refuses()) return;   // sent before: nothing to confirm again
    // The values are read when "确定" is tapped and captured into the alert's handler, so edits made
    // while the alert is open are not sent.
    const QString code = QpTableLayout::getCellValueWithTitle(m_tableView, codeTitle()).toString();
    const QString message = QpTableLayout::getCellValueWithTitle(m_tableView, messageTitle()).toString();
    // Example: "12.345" reads as 1234 hundredths, and the alert shows 12.34.
    const QpMoney amount = amountOf(QpTableLayout::getCellValueWithTitle(m_tableView, amountTitle()).toString());
    QpAlertView::alert(QString(), u"确定向%1转送%2元？"_s.arg(QpTrimString(m_name), amount.toString()), u"取消"_s, {u"确定"_s})
        ->show([self = QPointer<QpWalletTransferSubmitViewController>(this), code, message, amount](int index) {
            if (self && index == 1) self->submit(code, message, amount);
        });
}

void QpWalletTransferSubmitViewController::submit(const QString& code, const QString& message, QpMoney amount) {
    // Checked again because m_transfer can change state between showing the alert and its answer.
    if (m_transfer.refuses()) return;
    // Name and number come from the recipient step; without them nothing is sent and nothing is
    // shown.
    if (m_name.isEmpty() || m_phone.isEmpty()) return;
    // A negative amount is refused like 0: the server would otherwise be asked to move points back.
    if (amount.cents() <= 0) {
        toast(u"请输入转送积分"_s);
        return;
    }
    if (QpRefusesTypedAmount(amount)) return;
    // Example: a balance of 100.00 with 150 typed compares 15000 to 10000 and shows the balance
    // toast. A missing or zero balance shows the same toast.
    if (!m_dataWelfare || m_dataWelfare->integral.money().cents() <= 0 || amount > m_dataWelfare->integral.money()) {
        toast(u"转送积分余额不足"_s);
        return;
    }
    if (code.isEmpty()) {
        toast(u"请输入验证码"_s);
        return;
    }
    // integral goes out in hundredths, so 50 typed is sent as 5000.
    const QJsonObject body{{u"phoneNo"_s, m_phone},   {u"fullName"_s, m_name},    {u"verifyCode"_s, code},
                           {u"integral"_s, amount.cents()}, {u"isSmsSend"_s, 1}, {u"message"_s, message}};
    m_transfer.post<QpModelCommonPkg>(QpApiWallet::kToIntegralTransfer, body,
        [this](const QpModelRef<QpModelCommonPkg>& answer, QpMoneyOutcome outcome) {
            // Only a transfer the server meant as done opens the completion page; the form stays as typed.
            if (outcome == QpMoneyOutcome::Unknown) return;   // told, and not sent again
            if (outcome == QpMoneyOutcome::Failed) {
                if (answer && !answer->head->commonErrorHasHandled) {
                    const QString why = QpTrimString(answer->head->exception.toString());
                    toast(why.isEmpty() ? u"转送失败，请稍后再试"_s : why);
                }
                return;
            }
            // The submit page stays under the completion page, which pops past it to the wallet or
            // points page.
            QpPushScreen(navigationController(), QpScreens::WalletTransferComplete);
        });
}
