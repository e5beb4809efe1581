#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QpBaseViewController;
class QpButton;

// What a verification code is asked for. Each kind is one row of the server's code types, with the
// check made before sending, the source of the number and what follows an accepted request.
enum class QpVerifyCodeKind {
    Register,               // type 1: mobile number (trimmed); toast "发送验证码成功", countdown
    ForgetPassword,         // type 2, reset step 1: mobile number (trimmed); no toast, no countdown
    ForgetPasswordResend,   // type 2, reset step 2: no check; countdown, toast "发送验证码成功"
    NewPhone,               // type 3: mobile number (trimmed); toast "验证码已发送到您的手机", countdown
    OldPhone,               // type 4: no check (trimmed); toast "验证码已发送到您的手机", countdown
    PointsTransfer,         // type 7: no check (trimmed), under the loading indicator; toast "发送验证码成功", countdown
    AccountMerge,           // type 9: mobile number or e-mail as typed (not trimmed); toast "发送验证码成功", countdown
};

// The code button of a screen: a tap reads the number, applies the kind's check (its toast when the
// number fails), posts getVerifyCode.do {phoneNo, verifyCodeType} and, when the server accepts,
// runs the kind's effect on the screen and the button, then emits succeeded().
//
// One request at a time: a tap while a request is out, or while the button counts down, sends nothing.
// The button is never disabled for a running request; only the countdown disables it.
//
//   m_code = new QpVerifyCodeRequester(QpVerifyCodeKind::Register, this, [this] { return phoneText(); });
//   m_code->attach(cell->cCheck());      // again whenever the row is laid out: the tap is wired once
//   connect(m_code, &QpVerifyCodeRequester::succeeded, this, [this] { ... });
class QpVerifyCodeRequester : public QObject {
    Q_OBJECT
public:
    static constexpr int kCountDownSeconds = 119;

    // A child of `screen`: its toasts and loading indicator show there and it ends with the screen.
    // `number` gives the text the code is for (the row, the stored name, the user's phone number).
    QpVerifyCodeRequester(QpVerifyCodeKind kind, QpBaseViewController* screen, std::function<QString()> number);

    QpVerifyCodeKind kind() const { return m_kind; }
    // Makes `button` the code button (a tap requests); the button attached before keeps no tap action.
    void attach(QpButton* button);
    QpButton* button() const;

    // Requests a code now, as a tap on the button does. False when nothing was sent: the number failed
    // the check (toast shown), or a request is out, or the button counts down.
    bool request();
    // A request is out or the button counts down.
    bool isBusy() const;

    // The server's verifyCodeType of a kind.
    static int verifyCodeType(QpVerifyCodeKind kind);
    // The resend countdown on a button: 119 s, "获取验证码" and "秒后重新获取".
    static void startCountDown(QpButton* button);

Q_SIGNALS:
    // The server accepted a request; the kind's toast and countdown have been applied.
    void succeeded();

private:
    void answered();

    QpVerifyCodeKind m_kind;
    QPointer<QpBaseViewController> m_screen;
    std::function<QString()> m_number;
    QPointer<QpButton> m_button;
    bool m_pending = false;
};
