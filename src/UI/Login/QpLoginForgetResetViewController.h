#pragma once
#include "QpBaseViewController.h"
#include "QpTableLayoutDelegate.h"

class QpTableView;
class QpVerifyCodeRequester;

// Password reset, step 2 ("重设密码"): the code sent by step 1 and the new password twice. The code
// button starts counting down when the screen opens (step 1 has just sent the code) and resends after.
// A reset returns to the sign-in screen; nothing is stored here.
class QpLoginForgetResetViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
    Q_PROPERTY(QString resetPhone READ resetPhone WRITE setResetPhone)
public:
    explicit QpLoginForgetResetViewController(QWidget* parent = nullptr);

    QString resetPhone() const { return m_resetPhone; }
    void setResetPhone(const QString& phone) { m_resetPhone = phone; }
    // Whether the first countdown has been started.
    bool iInit() const { return m_iInit; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Checks the form and resets the password.
    void actionReset();

    QpTableView* ibTableView() const { return m_tableView; }
    QpVerifyCodeRequester* codeRequester() const { return m_code; }

    void layoutedCell(QpTableView* tableView, QpTableLayoutCell* cell, int type, const QString& title,
                      const QpIndexPath& indexPath) override;
    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_resetPhone;
    bool m_iInit = false;
    QpTableView* m_tableView = nullptr;
    QpVerifyCodeRequester* m_code = nullptr;
};
