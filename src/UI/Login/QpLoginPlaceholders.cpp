// The sign-in and gesture-lock screens until the account screens are built. They honour what the
// session flow relies on: whoever opened them is told they closed.
#include "AppDelegate.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenRegistry.h"

namespace {
class LoginScreenPlaceholder : public QpPlaceholderViewController {
public:
    using QpPlaceholderViewController::QpPlaceholderViewController;
    void viewDidDisappear(bool animated) override {
        QpPlaceholderViewController::viewDidDisappear(animated);
        AppDelegate::sharedDelegate()->setMineIsLoginingUser(false);
    }
};
}

static const bool qp_registered_signin = QpScreenRegistry::registerScreen(
    QStringLiteral("Login"), QStringLiteral("QpLoginSiginViewController"),
    []() -> QpViewController* { return new LoginScreenPlaceholder(QStringLiteral("QpLoginSiginViewController"), QStringLiteral("登录")); });
static const bool qp_registered_gesture = QpScreenRegistry::registerScreen(
    QStringLiteral("Login"), QStringLiteral("QpLoginGestureViewController"),
    []() -> QpViewController* { return new LoginScreenPlaceholder(QStringLiteral("QpLoginGestureViewController"), QStringLiteral("手势密码")); });
