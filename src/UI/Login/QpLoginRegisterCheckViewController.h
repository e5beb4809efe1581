#pragma once
#include "QpLoginFormViewController.h"

// The registration check ("用户注册"): the mobile number proved by an SMS code, then the sign-up. The
// server's token becomes the session, the number is stored as user name and, until activation, as
// password, and the activation screen follows with the employee records the server proposes.
class QpLoginRegisterCheckViewController : public QpLoginFormViewController {
    Q_OBJECT
public:
    static const QString kAgreementReuse;

    explicit QpLoginRegisterCheckViewController(QWidget* parent = nullptr);

    // Checks the form and signs the number up.
    void actionSignup();

    // The form engine's calls.
    void layoutedCell(QpTableView* tableView, QpTableLayoutCell* cell, int type, const QString& title,
                      const QpIndexPath& indexPath) override;
    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;
    void layoutedCellReuse(QpTableView* tableView, QpTableViewCell* cell, const QString& reuse, const QString& title,
                           const QpIndexPath& indexPath) override;

protected:
    void buildForm() override;

private:
    QString phone() const;
};
