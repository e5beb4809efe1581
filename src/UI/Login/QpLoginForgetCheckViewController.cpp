#include "QpLoginForgetCheckViewController.h"
#include "QpButton.h"
#include "QpLoginFormRows.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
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

QP_REGISTER_SCREEN(QpLoginForgetCheckViewController, QpStoryboards::Login);

QpLoginForgetCheckViewController::QpLoginForgetCheckViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::LoginForget.nameString());
}

void QpLoginForgetCheckViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new QpTableView(QpTableView::Style::Grouped, this);
    m_tableView->setObjectName(u"ibTableView"_s);
    layout->addWidget(m_tableView);

    // The footer button asks for the code; the number goes on to step 2 once the code is sent.
    m_code = new QpVerifyCodeRequester(QpVerifyCodeKind::ForgetPassword, this, [this] { return phone(); });
    connect(m_code, &QpVerifyCodeRequester::succeeded, this, [this] {
        QpPushScreen(navigationController(), QpScreens::LoginForgetReset, {{u"resetPhone"_s, phone()}});
    });

    QpFormValue number = input(2, u"手机号"_s, u"请输入手机号"_s);
    number.value(u"data"_s).setValue(u"vString"_s, QpTrimString(QpUtility::getUserName()));
    QpFormValue form = QpFormValue::dictionary({{"cell", QpFormValue::list({number})}});
    form.setValue(u"footer"_s, submit(u"获取验证码"_s));
    QpTableLayout::setLayoutDelegate(m_tableView, this);
    QpTableLayout::setContents(m_tableView, QpFormValue::dictionary({{"section", QpFormValue::list({form})}}));
    m_tableView->reloadData();
}

void QpLoginForgetCheckViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(text(u"找回密码"_s)));
}

QString QpLoginForgetCheckViewController::phone() const {
    return QpTableLayout::getCellValueWithTitle(m_tableView, text(u"手机号"_s)).toString();
}

void QpLoginForgetCheckViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    if (type == 11 && footer) m_code->attach(footer->cConfirm());
}

void QpLoginForgetCheckViewController::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    QpBaseViewController::mousePressEvent(event);
}
