// The gesture-lock, registration and password-reset screens until they are built. The gesture screen
// honours what the session flow relies on: whoever opened it is told it closed.
#include "QpSession.h"
#include "QpPlaceholderViewController.h"
#include "QpScreenRegistry.h"

using namespace Qt::StringLiterals;

static const bool qp_registered_register = QpPlaceholderViewController::registerScreen(QpScreens::LoginRegister, u"注册"_s);
static const bool qp_registered_forget = QpPlaceholderViewController::registerScreen(QpScreens::LoginForget, u"忘记密码"_s);
