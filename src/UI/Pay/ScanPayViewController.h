#pragma once
#include "QpBaseViewController.h"
#include "QpModelQRDetail.h"
#include "QpModelRef.h"

class QLineEdit;
class QpButton;
class QpImageView;
class QpLabel;

// "支付详情" of a scanned pay code without an amount: whom the customer pays and the discount on
// offer; the customer types the amount, sees the discounted amount on the pay button and goes on to
// the payment screen.
class ScanPayViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QpModelRef<QpModelQRDetail> qrDetail READ qrDetail WRITE setQrDetail)
public:
    explicit ScanPayViewController(QWidget* parent = nullptr);

    const QpModelRef<QpModelQRDetail>& qrDetail() const { return m_qrDetail; }
    void setQrDetail(const QpModelRef<QpModelQRDetail>& detail) { m_qrDetail = detail; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void checkDiscount();
    void payAction();

    QpImageView* image() const { return m_image; }
    QpLabel* titleLable() const { return m_title; }
    QpLabel* subTitleLable() const { return m_subTitle; }
    QWidget* priviledgeView() const { return m_priviledgeView; }
    QpLabel* previledgeLable() const { return m_previledge; }
    QWidget* discountView() const { return m_discountView; }
    QpLabel* discountLable() const { return m_discount; }
    QLineEdit* inputTextFiled() const { return m_input; }
    QpButton* payButton() const { return m_payButton; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void initView();
    double factor() const;

    QpModelRef<QpModelQRDetail> m_qrDetail;
    QpImageView* m_image = nullptr;
    QpLabel* m_title = nullptr;
    QpLabel* m_subTitle = nullptr;
    QWidget* m_priviledgeView = nullptr;
    QpLabel* m_previledge = nullptr;
    QWidget* m_discountView = nullptr;
    QpLabel* m_discount = nullptr;
    QLineEdit* m_input = nullptr;
    QpButton* m_payButton = nullptr;
};
