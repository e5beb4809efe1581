#pragma once
#include "QpLoginFormViewController.h"

// Password reset, step 1 ("找回密码"): the mobile number, prefilled with the stored user name. Its button
// asks for a code and, once the server has sent it, opens step 2 with the number.
class QpLoginForgetCheckViewController : public QpLoginFormViewController {
    Q_OBJECT
public:
    explicit QpLoginForgetCheckViewController(QWidget* parent = nullptr);

    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;

protected:
    void buildForm() override;

private:
    QString phone() const;
};
