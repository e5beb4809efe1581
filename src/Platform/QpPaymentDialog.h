#pragma once
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

#include "QpButton.h"

// The payment provider's cashier: the order (what, to whom, how much, order number) on a sheet over
// a dimmed layer, with "确认付款" and "取消". Paying asks the signer for the result's signature;
// either way the dialog answers once with the provider's result dictionary and closes.
class QpPaymentDialog : public QWidget {
    Q_OBJECT
public:
    using Answer = std::function<void(const QVariantMap& result)>;
    QpPaymentDialog(const QString& orderString, Answer answer, QWidget* parent = nullptr);

    QString orderString() const { return m_order; }
    // What the sheet shows of the order.
    QString subject() const;
    QString amount() const;
    QString tradeNo() const;

    QpButton* payButton() const { return m_pay; }
    QpButton* cancelButton() const { return m_cancel; }
    bool isPaying() const { return m_paying; }

    void pay();
    void cancel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;   // the dimmed layer takes touches

private:
    void finish(const QVariantMap& result);
    QString value(const QString& key) const;

    QString m_order;
    Answer m_answer;
    QPointer<QpButton> m_pay;
    QPointer<QpButton> m_cancel;
    bool m_paying = false;
    bool m_done = false;
};
