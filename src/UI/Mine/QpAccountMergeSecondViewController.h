#pragma once
#include "QpAccountMergeBaseViewController.h"

// Account merge, step 2: proves the account to merge by its code and, once the user confirms, merges it
// into the main account proved by step 1. The success page follows half a second after the merge.
class QpAccountMergeSecondViewController : public QpAccountMergeBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString mainAccount READ mainAccount WRITE setMainAccount)
public:
    static constexpr qint64 kAlertDelayMs = 300;
    static constexpr qint64 kSuccessDelayMs = 500;

    explicit QpAccountMergeSecondViewController(QWidget* parent = nullptr);

    QString mainAccount() const { return m_mainAccount; }
    void setMainAccount(const QString& account) { m_mainAccount = account; }

    void viewDidAppear(bool animated) override;

protected:
    // Refuses the main account itself, asks for confirmation, then merges.
    void actionMain() override;

private:
    void merge(const QString& merged);

    QString m_mainAccount;
};
