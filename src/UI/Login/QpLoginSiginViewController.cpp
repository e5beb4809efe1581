/*
 * Runs the password sign-in screen. viewDidLoad builds the red form, wires every button and field
 * to an action method, and pre-fills the stored credentials. actionLogin validates the trimmed
 * input, shows the loading indicator, runs the session's address check and then posts the sign-in.
 * A stored answer clears the session's logging-in flag and calls signedIn, which closes the screen
 * or moves on to the gesture screen and then posts "logined". Closing the screen, or any
 * disappearance, also clears that flag.
 */
#include "QpLoginSiginViewController.h"
#include "QpTextField.h"
#include "QpApiUser.h"
#include "QpSession.h"
#include "QpButton.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpNotificationCenter.h"
#include "QpPalette.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpUserSignin.h"
#include "QpUtility.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpLoginSiginViewController, QpStoryboards::Login);

namespace {
constexpr int kFieldHeight = 44;
constexpr int kSideMargin = 30;

// A text field drawn on the red ground: white text and placeholder over a dark translucent band.
QpTextField* makeField(QWidget* parent, const QString& placeholder) {
    auto* field = new QpTextField(placeholder, parent);
    field->setFixedHeight(kFieldHeight);
    field->setTextMargins(QpPalette::kMargin, 0, QpPalette::kMargin, 0);
    field->setGround(QpPalette::kCaptionBand);
    field->setTextColors(QpPalette::kTextOnAccent, QpPalette::kTextOnAccent);
    field->setFontSize(QpPalette::kFontCaption);
    return field;
}

// A borderless text button in the accent text colour, used for the close, show/hide, register and
// forgotten-password links.
QpButton* makeLink(QWidget* parent, const QString& title) {
    auto* button = new QpButton(title, parent);
    button->setTitleColor(QpPalette::kTextOnAccent);
    button->setFontSize(QpPalette::kFontBody);
    return button;
}
}  // namespace

QpLoginSiginViewController::QpLoginSiginViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::LoginSignin.nameString());
}

void QpLoginSiginViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kBrandRed);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSideMargin, QpPalette::kMarginWide, kSideMargin, QpPalette::kMarginWide);
    layout->setSpacing(QpPalette::kMarginWide);

    auto* top = new QHBoxLayout;
    m_close = makeLink(this, u"关闭"_s);
    top->addWidget(m_close);
    top->addStretch();
    layout->addLayout(top);

    auto* title = new QpLabel(this);
    title->setText(u"登录"_s);
    title->setFontSize(QpPalette::kFontHeadline, true);
    title->setTextColor(QpPalette::kTextOnAccent);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addSpacing(QpPalette::kMarginWide);

    auto* userName = makeField(this, u"请输入手机号"_s);
    userName->setKeypad(QpTextField::Keypad::Phone);
    m_userName = userName;
    layout->addWidget(m_userName);

    auto* passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(0);
    m_password = makeField(this, u"请输入密码"_s);
    m_password->setEchoMode(QLineEdit::Password);
    m_showPassword = makeLink(this, u"显示"_s);
    // The Selected title appears while the password is readable; actionShowPassword flips the
    // selection and the echo mode together.
    m_showPassword->setTitle(u"隐藏"_s, QpButton::Selected);
    // Width 56 and the field's height, over the same dark band, with row spacing 0, so the button
    // looks like the right end of the password field.
    m_showPassword->setFixedSize(56, kFieldHeight);
    m_showPassword->setBackgroundColor(QpPalette::kCaptionBand);
    passwordRow->addWidget(m_password);
    passwordRow->addWidget(m_showPassword);
    layout->addLayout(passwordRow);

    m_login = new QpButton(u"登录"_s, this);
    m_login->setFixedHeight(QpPalette::kBarHeight);
    m_login->setFontSize(QpPalette::kFontLargeTitle, true);
    m_login->setBackgroundColor(QpPalette::kWhite);
    m_login->setTitleColor(QpPalette::kBrandRed);
    // The disabled title colour is what the user sees while actionInputChnage keeps the button
    // off.
    m_login->setTitleColor(QpPalette::kTextLight, QpButton::Disabled);
    layout->addWidget(m_login);

    auto* links = new QHBoxLayout;
    m_register = makeLink(this, u"注册新用户"_s);
    m_forget = makeLink(this, u"忘记密码？"_s);
    links->addWidget(m_register);
    links->addStretch();
    links->addWidget(m_forget);
    layout->addLayout(links);
    layout->addStretch();

    // Each keystroke in either field re-runs the enable check.
    connect(m_userName, &QLineEdit::textChanged, this, [this] { actionInputChnage(); });
    connect(m_password, &QLineEdit::textChanged, this, [this] { actionInputChnage(); });
    connect(m_showPassword, &QAbstractButton::clicked, this, [this] { actionShowPassword(); });
    connect(m_login, &QAbstractButton::clicked, this, [this] { actionLogin(); });
    connect(m_close, &QAbstractButton::clicked, this, [this] { actionClose(); });
    connect(m_register, &QAbstractButton::clicked, this,
            [this] { QpPushScreen(navigationController(), QpScreens::LoginRegister); });
    connect(m_forget, &QAbstractButton::clicked, this,
            [this] { QpPushScreen(navigationController(), QpScreens::LoginForget); });

    // Pre-fills the stored credentials. setText emits no textChanged when an empty field stays
    // empty, so the explicit actionInputChnage below is what sets the first button state.
    m_userName->setText(QpUtility::getUserName());
    m_password->setText(QpUtility::getPassword());
    actionInputChnage();
}

void QpLoginSiginViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle());   // no title: the bar is hidden, the screen has its own close
}

void QpLoginSiginViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    // Clears the session's logging-in flag each time the screen is about to disappear, not only
    // after a sign-in or close.
    QpSession::instance()->setMineIsLoginingUser(false);
}

void QpLoginSiginViewController::actionInputChnage() {
    // Only checks that both fields are non-empty. The number's format and whitespace are checked
    // in actionLogin, so "   " still enables the button.
    m_login->setEnabled(QpIsNotEmpty(m_userName->text()) && QpIsNotEmpty(m_password->text()));
}

void QpLoginSiginViewController::actionShowPassword() {
    // Selected means the password is shown. If it was selected, the field goes back to Password
    // echo; otherwise it switches to Normal.
    const bool wasSelected = m_showPassword->isSelected();
    m_showPassword->setSelected(!wasSelected);
    m_password->setEchoMode(wasSelected ? QLineEdit::Password : QLineEdit::Normal);
}

void QpLoginSiginViewController::actionTap() {
    // Takes focus from whichever child holds it, which ends editing in the text fields.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void QpLoginSiginViewController::mousePressEvent(QMouseEvent* event) {
    // Any press on the screen's own background ends editing before the base handling runs.
    actionTap();
    QpBaseViewController::mousePressEvent(event);
}

void QpLoginSiginViewController::actionLogin() {
    actionTap();
    // Trimmed copies are validated and sent, while the fields keep what was typed. For example, "
    // 13800000000 " is checked as "13800000000".
    const QString userName = QpTrimString(m_userName->text());
    const QString password = QpTrimString(m_password->text());
    if (!QpIsValidMobileNumber(userName)) {
        toast(u"请输入正确手机号"_s);
        return;
    }
    if (password.isEmpty()) {
        toast(u"密码不能为空"_s);
        return;
    }
    // The indicator is hidden only inside the sign-in reply, after the address check has finished.
    loadingShow();
    // The sign-in follows the address check whatever it reported.
    QpSession::checkCDNWithBlock(guarded([this, userName, password](bool) {
        // The request body carries the MD5 of the trimmed password. The plain trimmed password is
        // what is passed to QpUserSignin::store.
        QpNetworking::instance()->POST(
            QpApiUser::kSignin, QpUserSignin::body(userName, QpUtility::md5(password)),
            guarded([this, userName, password](const QpModelRef<QpModelSignin>& signin, const QpError& error,
                                               const QpResponse& response) {
                loadingHide();
                // Failures and responses the networking layer reports as handled end here
                // silently; the indicator is already gone.
                if (error || response.handled()) return;
                // An answer without a token or user is no session: nothing is stored, the screen stays.
                if (!QpUserSignin::store(signin, userName, password)) return;
                // The flag is cleared before signedIn pops this screen.
                QpSession::instance()->setMineIsLoginingUser(false);
                signedIn();
            }));
    }));
}

// With m_needSetGestrue, the screen pops without animation and the gesture screen is pushed with
// type 2 on the root frame's navigation controller. Otherwise the screen only pops, animated.
// "logined" is posted in both cases; the home page's observer refreshes on it.
void QpLoginSiginViewController::signedIn() {
    QpNavigationController* nav = navigationController();
    if (m_needSetGestrue) {
        if (nav) nav->popViewController(false);
        QpRootFrame* frame = QpRootFrame::current();
        QpPushScreen(frame ? frame->getNavigationController() : nullptr, QpScreens::LoginGesture, {{u"type"_s, 2}});
    } else if (nav) {
        nav->popViewController(true);
    }
    QpNotificationCenter::defaultCenter().postNotificationName(u"logined"_s);
}

// Clears the flag, pops without animation, then calls logout(false, false) on the session.
void QpLoginSiginViewController::actionClose() {
    QpSession* session = QpSession::instance();
    session->setMineIsLoginingUser(false);
    if (QpNavigationController* nav = navigationController()) nav->popViewController(false);
    session->logout(false, false);
}
