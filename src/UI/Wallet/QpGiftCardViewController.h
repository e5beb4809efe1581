#pragma once
#include "QpBaseViewController.h"
#include "QpModelGiftCardInfo.h"
#include "QpModelQRDetail.h"

class QpButton;
class QpLabel;
class QpNavigationController;

// "详情": a scanned gift card. It asks what the card is worth each time it appears and shows its value,
// name and conditions; the claim button claims it. An error of the card, a card claimed before and a
// successful claim each replace this page (without animation) with the page that says so.
class QpGiftCardViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QpModelRef<QpModelQRDetail> qrDetail READ qrDetail WRITE setQrDetail)
public:
    explicit QpGiftCardViewController(QWidget* parent = nullptr);

    QpModelRef<QpModelQRDetail> qrDetail() const { return m_qrDetail; }
    void setQrDetail(const QpModelRef<QpModelQRDetail>& detail) { m_qrDetail = detail; }
    QpModelRef<QpModelGiftCardInfo> giftCardInfo() const { return m_giftCardInfo; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void requestInfo();
    void useGift();

    QpLabel* priceLable() const { return m_priceLable; }
    QpLabel* ruleLable() const { return m_ruleLable; }
    QpLabel* cardNameLable() const { return m_cardNameLable; }
    QpButton* fetchBtn() const { return m_fetchBtn; }

private:
    QJsonObject cardPair() const;
    void replaceWith(const QpScreenId& screen, const QVariantMap& inputs);

    QpModelRef<QpModelQRDetail> m_qrDetail;
    QpModelRef<QpModelGiftCardInfo> m_giftCardInfo;
    QpLabel* m_priceLable = nullptr;
    QpLabel* m_ruleLable = nullptr;
    QpLabel* m_cardNameLable = nullptr;
    QpButton* m_fetchBtn = nullptr;
};
