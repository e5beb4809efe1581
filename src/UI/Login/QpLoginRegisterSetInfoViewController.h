#pragma once
#include "QpLoginFormViewController.h"
#include "QpModelList.h"
#include "QpSubmission.h"
#include "QpmodelIdentity.h"

// The activation after sign-up: the user picks the employee record (company) the server proposed, or
// types a name when there is none, sets the password and activates the account. An activated user
// lands on the home tab and is asked to draw a gesture pattern half a second later.
class QpLoginRegisterSetInfoViewController : public QpLoginFormViewController {
    Q_OBJECT
    Q_PROPERTY(QString username READ username WRITE setUsername)
    Q_PROPERTY(QpModelList<QpmodelIdentity> similarEmployees READ similarEmployees WRITE setSimilarEmployees)
public:
    static const QString kHeaderReuse;
    static constexpr int kHeaderHeight = 149;
    static constexpr qint64 kGestureDelayMs = 500;

    explicit QpLoginRegisterSetInfoViewController(QWidget* parent = nullptr);

    QString username() const { return m_username; }
    void setUsername(const QString& username) { m_username = username; }
    const QpModelList<QpmodelIdentity>& similarEmployees() const { return m_similarEmployees; }
    void setSimilarEmployees(const QpModelList<QpmodelIdentity>& employees) { m_similarEmployees = employees; }

    // Checks the form and activates the account, once per submission.
    void actionActivate();

    // The form engine's calls.
    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;
    void headerReuse(QpTableView* tableView, QWidget* header, const QString& reuse, const QString& title,
                     int section) override;
    void chooseValue(QpTableView* tableView, QpTableLayoutCell* cell, const QpFormChoice& choice) override;
    void changeCell(QpTableView* tableView, QpTableLayoutCell* cell, int type, const QString& title,
                    const QpFormValue& datas, const QString& value) override;

protected:
    void buildForm() override;

private:
    QString m_username;
    QpModelList<QpmodelIdentity> m_similarEmployees;
    QpSubmission m_submission{this};
};
