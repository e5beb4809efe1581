#pragma once
#include "QpBaseViewController.h"
#include "QpModelMyWallet.h"
#include "QpMoneyCall.h"
#include "QpModelRef.h"
#include "QpMoney.h"
#include "QpTableLayoutDelegate.h"

class QpButton;
class QpVerifyCodeRequester;
class QpTableView;

// "赠与人信息", the submit step: the recipient the server accepted, a code sent to the user's own
// phone, the points to give and a message. "确定" asks first, then checks, then sends the transfer.
class QpWalletTransferSubmitViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString phone READ phone WRITE setPhone)
    Q_PROPERTY(QpModelRef<QpModelMyWallet> dataWelfare READ dataWelfare WRITE setDataWelfare)
public:
    explicit QpWalletTransferSubmitViewController(QWidget* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString phone() const { return m_phone; }
    void setPhone(const QString& phone) { m_phone = phone; }
    const QpModelRef<QpModelMyWallet>& dataWelfare() const { return m_dataWelfare; }
    void setDataWelfare(const QpModelRef<QpModelMyWallet>& wallet) { m_dataWelfare = wallet; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void initTableView();
    // The code button: a code for the user's own number.
    void actionCode();
    // "确定": the alert, and on its "确定" the checks and the transfer.
    void actionConfirm();
    // The points typed, read as exact hundredths (digits past the second decimal dropped).
    static QpMoney amountOf(const QString& typed) { return QpMoney::fromText(typed); }

    QpTableView* ibTableView() const { return m_tableView; }
    QpButton* codeButton() const;

    void layoutedCell(QpTableView* tableView, QpTableLayoutCell* cell, int type, const QString& title,
                      const QpIndexPath& indexPath) override;
    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;

private:
    void submit(const QString& code, const QString& message, QpMoney amount);

    QString m_name, m_phone;
    QpModelRef<QpModelMyWallet> m_dataWelfare;
    QpTableView* m_tableView = nullptr;
    QpVerifyCodeRequester* m_code = nullptr;   // type 7, for the user's own number
    // The transfer: once taken or of unknown outcome, this step does not send it again.
    QpMoneyCall m_transfer{this, QpOutcomeRecord::PointsHistory};
};
