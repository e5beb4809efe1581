#pragma once
#include "QpBaseViewController.h"
#include "QpCollectionViewDataSource.h"
#include "QpCollectionViewDelegate.h"
#include "QpMerchantModle.h"
#include "QpModelCompanyVoucherItem.h"
#include "QpModelRef.h"

class QpCollectionView;
class QpCollectionViewFlowLayout;
class QpImageView;
class QpLabel;
class QpPage;

// One company card as its list received it ("企业卡券详情"): the card with its balance and state,
// number, issuing company, validity, usage, the reason of a suspension, and the grid of the merchants
// where it is accepted, each opening that merchant's page. It asks the server nothing.
class QpCompanyCardDetailViewController : public QpBaseViewController, public QpCollectionViewDataSource,
                                          public QpCollectionViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QpModelRef<QpModelCompanyVoucherItem> voucherItem READ voucherItem WRITE setVoucherItem)
public:
    static constexpr int kItemWidth = 70;
    static constexpr int kItemHeight = 90;
    static constexpr int kHeaderHeight = 40;

    QpCompanyCardDetailViewController();

    QpModelRef<QpModelCompanyVoucherItem> voucherItem() const { return m_voucherItem; }
    void setVoucherItem(const QpModelRef<QpModelCompanyVoucherItem>& item) { m_voucherItem = item; }

    // The grid's lines for `count` merchants: four a line, five on a phone whose long side is 736.
    static int gridLines(qsizetype count);
    // Its height: lines × 100 + 50.
    static int gridHeight(qsizetype count) { return gridLines(count) * 100 + 50; }

    QpPage* page() const { return m_page; }
    QpCollectionView* collectionView() const { return m_collection; }
    QWidget* companyNameView() const { return m_companyNameView; }
    QpLabel* nameLable() const { return m_name; }
    QpLabel* priceLable() const { return m_price; }
    QpLabel* priceTipLable() const { return m_priceTip; }
    QpLabel* voucherNoLale() const { return m_number; }
    QpLabel* companyLale() const { return m_company; }
    QpLabel* timeLale() const { return m_time; }
    QpLabel* desLale() const { return m_des; }
    QpLabel* invalidDesLable() const { return m_invalidDes; }
    QpImageView* tipImage() const { return m_tip; }
    QpImageView* bgImage() const { return m_ground; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfItemsInSection(QpCollectionView* collectionView, int section) override;
    QpCollectionViewCell* cellForItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;
    QWidget* viewForSupplementaryElement(QpCollectionView* collectionView, SupplementaryKind kind,
                                         const QpIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;

private:
    void buildCard();
    void fill();

    QpModelRef<QpModelCompanyVoucherItem> m_voucherItem;
    QList<QpModelRef<QpMerchantModle>> m_merchantsArray;
    QpPage* m_page = nullptr;
    QWidget* m_card = nullptr;
    QpImageView* m_ground = nullptr;
    QpImageView* m_tip = nullptr;
    QpLabel* m_name = nullptr;
    QpLabel* m_price = nullptr;
    QpLabel* m_priceTip = nullptr;
    QpLabel* m_number = nullptr;
    QWidget* m_companyNameView = nullptr;
    QpLabel* m_company = nullptr;
    QpLabel* m_time = nullptr;
    QpLabel* m_des = nullptr;
    QpLabel* m_invalidDes = nullptr;
    QpCollectionViewFlowLayout* m_layout = nullptr;
    QpCollectionView* m_collection = nullptr;
};
