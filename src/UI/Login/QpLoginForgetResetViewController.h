#pragma once
#include "QpLoginFormViewController.h"
#include "QpSubmission.h"

// Password reset, step 2 ("重设密码"): the code sent by step 1 and the new password twice. The code
// button starts counting down when the screen opens (step 1 has just sent the code) and resends after.
// A reset returns to the sign-in screen; nothing is stored here.
class QpLoginForgetResetViewController : public QpLoginFormViewController {
    Q_OBJECT
    Q_PROPERTY(QString resetPhone READ resetPhone WRITE setResetPhone)
public:
    explicit QpLoginForgetResetViewController(QWidget* parent = nullptr);

    QString resetPhone() const { return m_resetPhone; }
    void setResetPhone(const QString& phone) { m_resetPhone = phone; }
    // Whether the first countdown has been started.
    bool iInit() const { return m_iInit; }

    // Checks the form and resets the password, once per submission.
    void actionReset();

    void layoutedCell(QpTableView* tableView, QpTableLayoutCell* cell, int type, const QString& title,
                      const QpIndexPath& indexPath) override;
    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;

protected:
    void buildForm() override;

private:
    QString m_resetPhone;
    bool m_iInit = false;
    QpSubmission m_submission{this};
};
