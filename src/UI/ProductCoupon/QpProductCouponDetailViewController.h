#pragma once
#include "QpBaseViewController.h"
#include "QpModelProductVoucherInfo.h"
#include "QpModelQRDetail.h"
#include "QpModelRef.h"

#include <QPointer>

#include "AdView.h"
class QpButton;
class QpLabel;
class QpPage;
class QpProductWebSection;

// "详情" of a scanned product voucher: asks the server what the voucher gives and shows the product with
// the claim button, or gives way to the invalid, fail or re-trade page.
class QpProductCouponDetailViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QpModelRef<QpModelQRDetail> qrDetail READ qrDetail WRITE setQrDetail)
public:
    explicit QpProductCouponDetailViewController(QWidget* parent = nullptr);

    const QpModelRef<QpModelQRDetail>& qrDetail() const { return m_qrDetail; }
    void setQrDetail(const QpModelRef<QpModelQRDetail>& detail) { m_qrDetail = detail; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void requestInfo();
    // The claim button: a signed-in user goes on to the claim page.
    void pickClick();

    const QpModelRef<QpModelProductVoucherInfo>& productVoucherInfo() const { return m_productVoucherInfo; }
    bool getDateSuccess() const { return m_getDateSuccess; }
    AdView* scroller() const { return m_scroller; }
    QpLabel* titleLable() const { return m_title; }
    QpLabel* subTitleLable() const { return m_subTitle; }
    QpLabel* priceLable() const { return m_price; }
    QpLabel* amountLable() const { return m_amount; }
    QpButton* pickBtn() const { return m_pickBtn; }
    QpProductWebSection* productDetailWebViews() const { return m_webSection; }

private:
    void createAdView();
    void initProductView();
    void setupViews();
    // The voucher page gives way to a result page (both without animation).
    void replaceWith(const QpScreenId& page, const QVariantMap& inputs);

    QpModelRef<QpModelQRDetail> m_qrDetail;
    QpModelRef<QpModelProductVoucherInfo> m_productVoucherInfo;
    bool m_getDateSuccess = false;

    QpPage* m_page = nullptr;
    QWidget* m_headAdView = nullptr;
    QPointer<AdView> m_scroller;
    QWidget* m_infoView = nullptr;
    QpLabel* m_title = nullptr;
    QpLabel* m_subTitle = nullptr;
    QpLabel* m_price = nullptr;
    QpLabel* m_amount = nullptr;
    QpProductWebSection* m_webSection = nullptr;
    QpButton* m_pickBtn = nullptr;
};
