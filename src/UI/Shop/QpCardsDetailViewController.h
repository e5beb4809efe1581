#pragma once
#include <QVariant>
#include "QpBaseViewController.h"
#include "QpModelMerchantAgreement.h"
#include "QpModelMerchantMerberCard.h"
#include "QpModelRef.h"

class QpImageView;
class QpLabel;

// "岚禾悦享会员卡": the member card chosen on a store's page, for the cashier to scan: the number as
// text and as a QR code, the city, the user, the company, the expiry date and the card's terms.
// Inputs: `cards` (one card, QpModelRef<QpModelMerchantMerberCard>) and `agreements` (the store's
// first agreement, QpModelRef<QpModelMerchantAgreement>); either may be absent. No server call.
class QpCardsDetailViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QVariant cards READ cardsInput WRITE setCards)
    Q_PROPERTY(QVariant agreements READ agreementsInput WRITE setAgreements)
public:
    static constexpr int kQrSide = 180;

    explicit QpCardsDetailViewController(QWidget* parent = nullptr);

    QVariant cardsInput() const { return QVariant::fromValue(m_cards); }
    void setCards(const QVariant& cards) { m_cards = cards.value<QpModelRef<QpModelMerchantMerberCard>>(); }
    QVariant agreementsInput() const { return QVariant::fromValue(m_agreements); }
    void setAgreements(const QVariant& agreements) { m_agreements = agreements.value<QpModelRef<QpModelMerchantAgreement>>(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QpModelRef<QpModelMerchantMerberCard> m_cards;
    QpModelRef<QpModelMerchantAgreement> m_agreements;
    QWidget* m_card = nullptr;
    QpLabel* m_cardNum = nullptr;
    QpLabel* m_cardCity = nullptr;
    QpLabel* m_userName = nullptr;
    QpLabel* m_userEnterpress = nullptr;
    QpLabel* m_cardInvalidDate = nullptr;
    QpImageView* m_qrImage = nullptr;
    QpLabel* m_desc = nullptr;
};
