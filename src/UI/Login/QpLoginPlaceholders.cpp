// The gesture-lock, registration and password-reset screens until they are built. The gesture screen
// honours what the session flow relies on: whoever opened it is told it closed.
#include "QpSession.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenRegistry.h"

using namespace Qt::StringLiterals;

namespace {
class LoginScreenPlaceholder : public QpPlaceholderViewController {
public:
    using QpPlaceholderViewController::QpPlaceholderViewController;
    void viewDidDisappear(bool animated) override {
        QpPlaceholderViewController::viewDidDisappear(animated);
        QpSession::instance()->setMineIsLoginingUser(false);
    }
};
}

static const bool qp_registered_gesture = QpScreenRegistry::registerScreen(
    QpScreens::LoginGesture.storyboardString(), QpScreens::LoginGesture.nameString(),
    []() -> QpViewController* { return new LoginScreenPlaceholder(QpScreens::LoginGesture.nameString(), u"手势密码"_s); });
