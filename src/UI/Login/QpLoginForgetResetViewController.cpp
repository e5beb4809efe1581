#include "QpLoginForgetResetViewController.h"
#include "QpApiUser.h"
#include "QpButton.h"
#include "QpLoginFormRows.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpUtility.h"
#include "QpVerifyCodeRequester.h"
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace QpLoginFormRows;

QP_REGISTER_SCREEN(QpLoginForgetResetViewController, QpStoryboards::Login);

QpLoginForgetResetViewController::QpLoginForgetResetViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::LoginForgetReset.nameString());
}

void QpLoginForgetResetViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new QpTableView(QpTableView::Style::Grouped, this);
    m_tableView->setObjectName(u"ibTableView"_s);
    layout->addWidget(m_tableView);
    m_code = new QpVerifyCodeRequester(QpVerifyCodeKind::ForgetPasswordResend, this, [this] { return m_resetPhone; });

    QpFormValue form = QpFormValue::dictionary({{"cell", QpFormValue::list({
        input(4, u"验证码"_s, u"请输入验证码"_s),
        input(3, u"密码"_s, u"请输入密码"_s),
        input(3, u"确认密码"_s, u"请再次输入密码"_s),
    })}});
    form.setValue(u"footer"_s, submit(u"确定"_s));
    QpTableLayout::setLayoutDelegate(m_tableView, this);
    QpTableLayout::setContents(m_tableView, QpFormValue::dictionary({{"section", QpFormValue::list({form})}}));
    m_tableView->reloadData();
}

void QpLoginForgetResetViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(text(u"重设密码"_s)));
}

void QpLoginForgetResetViewController::layoutedCell(QpTableView*, QpTableLayoutCell* cell, int type, const QString&,
                                                    const QpIndexPath&) {
    if (type != 4 || !cell || !cell->cCheck()) return;
    m_code->attach(cell->cCheck());
    // Step 1 has just sent the code: the first layout of the row starts the countdown, later ones do not.
    if (!m_iInit) {
        QpVerifyCodeRequester::startCountDown(cell->cCheck());
        m_iInit = true;
    }
}

void QpLoginForgetResetViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    if (type != 11 || !footer || !footer->cConfirm()) return;
    footer->cConfirm()->disconnect(this);
    connect(footer->cConfirm(), &QpButton::clicked, this, [this] { actionReset(); });
}

void QpLoginForgetResetViewController::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    QpBaseViewController::mousePressEvent(event);
}

void QpLoginForgetResetViewController::actionReset() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    const QString code = QpTableLayout::getCellValueWithTitle(m_tableView, text(u"验证码"_s)).toString();
    const QString password = QpTableLayout::getCellValueWithTitle(m_tableView, text(u"密码"_s)).toString();
    const QString confirmation = QpTableLayout::getCellValueWithTitle(m_tableView, text(u"确认密码"_s)).toString();
    if (!QpIsValidVerifyCode(code)) {
        toast(u"请输入正确验证码"_s);
        return;
    }
    if (!QpIsValidPasswordPair(password, confirmation)) {
        toast(u"请输入正确密码"_s);
        return;
    }
    const QJsonObject body{{u"userName"_s, m_resetPhone}, {u"verifyCode"_s, code}, {u"newPassword"_s, QpUtility::md5(password)}};
    QpNetworking::instance()->POST(
        QpApiUser::kResetPassword, body,
        guarded([this](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            if (error || response.handled()) return;
            toast(u"修改成功"_s);
            popToUIViewControllerClass(QpScreens::LoginSignin);
        }));
}
