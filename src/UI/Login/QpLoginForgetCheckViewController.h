#pragma once
#include "QpBaseViewController.h"
#include "QpTableLayoutDelegate.h"

class QpTableView;
class QpVerifyCodeRequester;

// Password reset, step 1 ("找回密码"): the mobile number, prefilled with the stored user name. Its button
// asks for a code and, once the server has sent it, opens step 2 with the number.
class QpLoginForgetCheckViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
public:
    explicit QpLoginForgetCheckViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QpTableView* ibTableView() const { return m_tableView; }
    QpVerifyCodeRequester* codeRequester() const { return m_code; }

    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString phone() const;

    QpTableView* m_tableView = nullptr;
    QpVerifyCodeRequester* m_code = nullptr;
};
