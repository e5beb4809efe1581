#pragma once
#include "QpBaseViewController.h"

class QLineEdit;
class QpButton;

// The password sign-in: mobile number and password, sign-in, register, forgotten password and close.
// A sign-in stores the session, closes the screen (or, when asked, opens the gesture screen to set a
// pattern) and posts "logined".
class QpLoginSiginViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(bool needSetGestrue READ needSetGestrue WRITE setNeedSetGestrue)
public:
    explicit QpLoginSiginViewController(QWidget* parent = nullptr);

    bool needSetGestrue() const { return m_needSetGestrue; }
    void setNeedSetGestrue(bool need) { m_needSetGestrue = need; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    QLineEdit* ibInputUserName() const { return m_userName; }
    QLineEdit* ibInputPassword() const { return m_password; }
    QpButton* ibShowPassword() const { return m_showPassword; }
    QpButton* ibButtonLogin() const { return m_login; }
    QpButton* ibButtonRegister() const { return m_register; }
    QpButton* ibButtonForget() const { return m_forget; }
    QpButton* ibButtonClose() const { return m_close; }

    void actionInputChnage();
    void actionShowPassword();
    void actionLogin();
    void actionClose();
    void actionTap();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void signedIn();

    bool m_needSetGestrue = false;
    QLineEdit* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
    QpButton* m_showPassword = nullptr;
    QpButton* m_login = nullptr;
    QpButton* m_register = nullptr;
    QpButton* m_forget = nullptr;
    QpButton* m_close = nullptr;
};
