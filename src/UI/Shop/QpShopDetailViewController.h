#pragma once
#include <QPointer>
#include <QVariant>
#include "QpBaseViewController.h"
#include "QpModelMerchantDiscount.h"
#include "QpModelMyWallet.h"
#include "QpModelRef.h"
#include "QpModelStoreDetail.h"
#include "QpMoney.h"

class QLineEdit;
class QpButton;
class QpImageView;
class QpLabel;
class QpPage;

// The page of one store: its record, the favourite state, the cards that apply here (member cards
// with their own discount and cards priced by the company agreement), and either the quick-pay
// panel (a store that takes quick pay) or the show-card panel. Every appearance makes a new payment
// identifier and reads the store, the cards and the wallet again.
class QpShopDetailViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QVariant storeId READ storeId WRITE setStoreId)
public:
    explicit QpShopDetailViewController(QWidget* parent = nullptr);

    QVariant storeId() const { return m_storeId; }
    void setStoreId(const QVariant& storeId) { m_storeId = storeId; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    QString uuid() const { return m_uuid; }
    qint64 cardIndex() const { return m_cardIndex; }
    const QpModelRef<QpModelStoreDetail>& datas() const { return m_datas; }
    // The factor of the chosen card (1 without one), to four decimals.
    double countDisCount();

    // Actions of the page's controls (tests may call them too).
    void actionQuickPayEditChange();
    void actionQuickPay();
    void actionShowPay();
    void actionShowMerchant();
    void actionPhoneDial();
    void actionShopIntro();
    void actionShopIntroClose();
    void actionFavorite();
    void actionShowMap();

private:
    void buildViews();
    void setBar();
    void requestStore();
    void requestCards();
    void requestWallet();
    void handleShopInfo();
    void handleNoAccess();
    void handleDiscount();
    void addCardItemIndex(qsizetype index, const QString& name);
    void chooseCard(QpButton* button);
    QString cardDescription(qsizetype index) const;
    const QpModelMerchantMerberCard* chosenCard() const;
    const QpModelMerchantAgreement* firstAgreement() const;
    QpMoney balance() const;
    QpMoney discounted(QpMoney amount);
    void showBalance();
    void showCards();

    QVariant m_storeId;
    QString m_uuid;
    QpModelRef<QpModelStoreDetail> m_datas;
    QpModelRef<QpModelMerchantDiscount> m_datasDiscount;
    QpModelRef<QpModelMyWallet> m_datasWelfare;
    qint64 m_cardIndex = 0;
    double m_shopDiscount = 1;
    bool m_cardChosen = false;   // a card answer chose a card (its description is shown)
    bool m_noAccess = false;

    QpPage* m_page = nullptr;
    QWidget* m_header = nullptr;
    QpImageView* m_logo = nullptr;
    QpLabel* m_name = nullptr;
    QpLabel* m_type = nullptr;
    QpButton* m_fav = nullptr;
    QpLabel* m_officeHour = nullptr;
    QpButton* m_phoneRow = nullptr;
    QpLabel* m_phone = nullptr;
    QpButton* m_addressRow = nullptr;
    QpLabel* m_locName = nullptr;
    QpLabel* m_locDistance = nullptr;
    QpButton* m_merchantRow = nullptr;
    QpButton* m_introRow = nullptr;
    QWidget* m_cardsBox = nullptr;
    QpLabel* m_cardsTitle = nullptr;
    QWidget* m_discountSelect = nullptr;
    QWidget* m_discountGap = nullptr;
    QpLabel* m_discountDesc = nullptr;
    QWidget* m_quickPay = nullptr;
    QLineEdit* m_inputMoney = nullptr;
    QpLabel* m_credit = nullptr;
    QpLabel* m_moneyLimit = nullptr;
    QpButton* m_buttonQuickPay = nullptr;
    QWidget* m_showPay = nullptr;
    QpButton* m_buttonShowPay = nullptr;
    QWidget* m_shopIntro = nullptr;
    QpLabel* m_shopIntroTitle = nullptr;
    QpLabel* m_shopIntroDetail = nullptr;
};
