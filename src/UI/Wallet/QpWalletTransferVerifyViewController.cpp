/*
 * Builds the recipient step of a points transfer as a form table with the balance, the recipient's
 * name and number, and a "下一步" footer. Each appearance builds the table with a waiting text in
 * place of the balance and asks the server for the wallet. When the answer comes, the table is
 * rebuilt with the balance. "下一步" checks the typed values locally and has the server check name
 * and number together. Only then does it push the submit step, with name, number and wallet data
 * as its properties.
 */
#include "QpWalletTransferVerifyViewController.h"

#include "QpApiWallet.h"
#include "QpButton.h"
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

QP_REGISTER_SCREEN(QpWalletTransferVerifyViewController, QpStoryboards::Wallet);

namespace {

constexpr int kFooterHeight = 53;

QString text(const QString& key) { return QpUtility::NSlocalizedStingKey(key); }
// These titles both label the rows and are used to read the typed values back, so the two uses
// must stay the same text.
QString nameTitle() { return text(u"赠与人姓名"_s); }
QString phoneTitle() { return text(u"赠与人手机号"_s); }

}  // namespace

QpWalletTransferVerifyViewController::QpWalletTransferVerifyViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::WalletTransferVerify.nameString());
}

void QpWalletTransferVerifyViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_tableView = QpFormTable::make(this, this);
}

void QpWalletTransferVerifyViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    QpWalletPages::setBackAndHomeBar(this, u"积分转送"_s);
    initTableView();
    netWallet();
}

void QpWalletTransferVerifyViewController::netWallet() {
    loadingShow();
    QpNetworking::instance()->POST(QpApiWallet::kGetWallet, QJsonObject(),
        guarded([this](const QpModelRef<QpModelMyWallet>& wallet, const QpError& error, const QpResponse& response) {
            loadingHide();
            // On an error, or an answer the networking layer already dealt with, the waiting text
            // stays and actionNext reports that there are no points.
            if (error || response.handled()) return;
            m_dataWelfare = wallet;
            initTableView();
        }));
}

void QpWalletTransferVerifyViewController::initTableView() {
    if (!m_tableView) return;
    const QString balance = m_dataWelfare ? m_dataWelfare->integral.money().toString() : u"正在获取中..."_s;
    using QpFormTable::row;
    const QpFormValue section = QpFormTable::section(
        {
            row(1, QpFormValue::dictionary({{"title", text(u"可用积分余额:"_s)}, {"detail", balance}, {"cDetail", QpPalette::kBrandRed}})),
            row(2, QpFormValue::dictionary({{"title", nameTitle()}, {"detail", text(u"请输入赠与人姓名"_s)}, {"vString", QString()}})),
            QpFormTable::phoneKeypad(
                row(2, QpFormValue::dictionary({{"title", phoneTitle()}, {"detail", text(u"请输入赠与人手机号"_s)}, {"vString", QString()}}))),
        },
        QpFormTable::confirmFooter(text(u"下一步"_s), u"ic_btm_yellow"_s, kFooterHeight));
    QpFormTable::show(m_tableView, this, {section});
}

void QpWalletTransferVerifyViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    QpFormTable::onConfirm(footer, type, this, [this] { actionNext(); });
}

void QpWalletTransferVerifyViewController::actionNext() {
    const QString name = QpTableLayout::getCellValueWithTitle(m_tableView, nameTitle()).toString();
    const QString phone = QpTableLayout::getCellValueWithTitle(m_tableView, phoneTitle()).toString();
    // The checks run in order and stop at the first failure. With no balance loaded this toast
    // shows even when name and number are empty. A valid number equal to the user's own is refused
    // last, before any request is sent.
    if (!m_dataWelfare || m_dataWelfare->integral.money().cents() <= 0) {
        toast(u"没有积分可以转送"_s);
        return;
    }
    if (!QpIsNotEmpty(name)) {
        toast(u"请输入赠与人姓名"_s);
        return;
    }
    if (!QpIsValidMobileNumber(phone)) {
        toast(u"请输入正确手机号码"_s);
        return;
    }
    if (phone == QpSession::instance()->mineUser()->phoneNo.toString()) {
        toast(u"不能转送积分给自己"_s);
        return;
    }
    loadingShow();
    QpNetworking::instance()->POST(QpApiWallet::kToIntegralTransferVerify, QJsonObject{{u"phoneNo"_s, phone}, {u"fullName"_s, name}},
        guarded([this, name, phone](const QpModelRef<QpModelCommonPkg>&, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            // The keys must match the submit page's property names name, phone and dataWelfare.
            // The wallet is passed on so the submit page shows the same balance without asking
            // again.
            QpPushScreen(navigationController(), QpScreens::WalletTransferSubmit,
                         {{u"name"_s, name}, {u"phone"_s, phone}, {u"dataWelfare"_s, QVariant::fromValue(m_dataWelfare)}});
        }));
}
