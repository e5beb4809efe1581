#pragma once
#include "QpBaseViewController.h"
#include "QpModelProductVoucherError.h"
#include "QpModelRef.h"

class QpLabel;

// A voucher or gift card the server refused ("详情"): the code, the server's message and where to ask
// for help. The invalid and the fail page differ only in their headline.
class QpProductTradeErrorPage : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString code READ code WRITE setCode)
    Q_PROPERTY(QpModelRef<QpModelProductVoucherError> error READ error WRITE setError)
public:
    QString code() const { return m_code; }
    void setCode(const QString& code) { m_code = code; }
    const QpModelRef<QpModelProductVoucherError>& error() const { return m_error; }
    void setError(const QpModelRef<QpModelProductVoucherError>& error) { m_error = error; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QpLabel* headline() const { return m_headline; }
    QpLabel* codeLabe() const { return m_codeLabel; }
    QpLabel* messageLable() const { return m_messageLabel; }
    QpLabel* mailLable() const { return m_mailLabel; }

protected:
    QpProductTradeErrorPage(const QString& headline, QWidget* parent);

private:
    QString m_headlineText;
    QString m_code;
    QpModelRef<QpModelProductVoucherError> m_error;
    QpLabel* m_headline = nullptr;
    QpLabel* m_codeLabel = nullptr;
    QpLabel* m_messageLabel = nullptr;
    QpLabel* m_mailLabel = nullptr;
};
