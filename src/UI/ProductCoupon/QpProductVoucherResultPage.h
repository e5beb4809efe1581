#pragma once
#include "QpBaseViewController.h"

class QpButton;
class QpImageView;
class QpLabel;

// A page about the order a product voucher made: the product's picture, the server's message, a button
// to the home tab and one to the order. The re-trade page (a voucher used before) and the success page
// (the claim just made) differ in their bar and in how they open the order.
class QpProductVoucherResultPage : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString imageUrl READ imageUrl WRITE setImageUrl)
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId)
    Q_PROPERTY(QString message READ message WRITE setMessage)
public:
    QString imageUrl() const { return m_imageUrl; }
    void setImageUrl(const QString& url) { m_imageUrl = url; }
    QString orderId() const { return m_orderId; }
    void setOrderId(const QString& id) { m_orderId = id; }
    QString message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }

    void viewDidLoad() override;

    // The home button: the tab's stack back to its root and the home tab selected.
    void toHome();
    virtual void orderClick() = 0;

    QpImageView* productImage() const { return m_picture; }
    QpLabel* tipMessageLable() const { return m_tip; }
    QpButton* homeButton() const { return m_home; }
    QpButton* orderButton() const { return m_order; }

protected:
    QpProductVoucherResultPage(const QString& headline, QWidget* parent);

private:
    QString m_headline;
    QString m_imageUrl;
    QString m_orderId;
    QString m_message;
    QpImageView* m_picture = nullptr;
    QpLabel* m_tip = nullptr;
    QpButton* m_home = nullptr;
    QpButton* m_order = nullptr;
};
