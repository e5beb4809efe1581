/*
 * Declares the controller behind the merchant page. It serves as data source and delegate for both
 * of its tables, the store table and the product table, so each table callback is handed the table
 * it serves and has to branch on it. Its data state is the merchant id set through the Qt
 * property, the fetched detail, the store and product lists, and the flag for whether the store
 * list is expanded. All widget pointers start out null.
 */
#pragma once
#include "QpBaseViewController.h"
#include "QpModelMerchantDetail.h"
#include "QpModelProductItem.h"
#include "QpModelRef.h"
#include "QpModelStore.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include <QList>
#include <QVariant>

class QpButton;
class QpImageView;
class QpLabel;
class QpPage;
class QpTableView;
class QpTransformView;

// The page of one merchant: header (logo, names, label, counts, favourite), introduction pop-up,
// telephone, discount, the user's cash voucher with its recharge, the merchant's stores (three, or
// all on request) and its first products, and for merchants that forward to their own site the
// footer buttons that open it. A section with nothing to show collapses onto the one above it.
class QpMerchantDetailViewController : public QpBaseViewController, public QpTableViewDataSource, public QpTableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariant merchantId READ merchantId WRITE setMerchantId)
public:
    // Height of the title strip above the store and product sections.
    static constexpr int kSectionHeader = 42;
    // Height of the strip under a section, where its more-stores or more-products button sits.
    static constexpr int kSectionFooter = 30;
    // Row height of one store cell in the store table.
    static constexpr int kStoreRow = 80;
    // Row height of one product cell, taller than a store row.
    static constexpr int kProductRow = 110;
    // Number of stores listed while the store section is folded, matching the three-or-all rule
    // described on the class.
    static constexpr int kFoldedRows = 3;

    explicit QpMerchantDetailViewController(QWidget* parent = nullptr);

    // Kept as a QVariant so the Qt property can carry whatever type the caller sets;
    // merchantIdValue turns it into the number that requests need.
    QVariant merchantId() const { return m_merchantId; }
    void setMerchantId(const QVariant& merchantId) { m_merchantId = merchantId; }

    const QpModelRef<QpModelMerchantDetail>& merchantDetail() const { return m_detail; }
    // True while the store table lists every store rather than the folded count.
    bool isExpand() const { return m_isExpand; }
    QpTableView* storeTable() const { return m_storeTable; }
    QpTableView* productTable() const { return m_productTable; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Actions of the page's controls (tests may call them too).
    void actionFavorite();
    void actionIntro();
    void actionIntroClose();
    void actionPhone();
    void actionVoucher();
    void actionRecharge();
    void actionToggleStores();
    void actionMoreProducts();
    void actionOrderList();
    void actionSite();

    // Each of these table callbacks is shared by m_storeTable and m_productTable, so its answer
    // depends on which table is passed in.
    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView* tableView, int section) override;
    qreal heightForFooterInSection(QpTableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(QpTableView* tableView, int section) override;
    QWidget* viewForFooterInSection(QpTableView* tableView, int section) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    void buildPage();
    void buildFooters();
    void setBar();
    void requestInfo();
    void requestStores();
    void requestProducts();
    void showNoAccess();
    void showDetail();
    void showFavorite();
    void showStores();
    void setStoreTableHeight(int height);
    // Text for the store-section toggle, which depends on m_isExpand.
    QString moreStoresText() const;
    qint64 merchantIdValue() const;

    QVariant m_merchantId;
    QpModelRef<QpModelMerchantDetail> m_detail;
    QList<QpModelRef<QpModelStore>> m_storeList;
    QList<QpModelRef<QpModelProductItem>> m_productList;
    // Read through isExpand(); starts folded.
    bool m_isExpand = false;

    QpPage* m_page = nullptr;
    QWidget* m_header = nullptr;
    QpImageView* m_logo = nullptr;
    QpLabel* m_name = nullptr;
    QpLabel* m_fullName = nullptr;
    QpLabel* m_label = nullptr;
    QpLabel* m_productCount = nullptr;
    QpLabel* m_storeCount = nullptr;
    QpButton* m_introArea = nullptr;
    QpButton* m_favArea = nullptr;
    QpImageView* m_star = nullptr;
    QpLabel* m_favText = nullptr;
    QpButton* m_phoneRow = nullptr;
    QpLabel* m_phone = nullptr;
    QWidget* m_discountRow = nullptr;
    QpLabel* m_discount = nullptr;
    QpButton* m_voucherRow = nullptr;
    QpLabel* m_voucherName = nullptr;
    QpLabel* m_voucherBalance = nullptr;
    QWidget* m_rechargeRow = nullptr;
    QpButton* m_recharge = nullptr;
    QpTableView* m_storeTable = nullptr;
    QpTableView* m_productTable = nullptr;
    QWidget* m_shopHeader = nullptr;
    QWidget* m_productHeader = nullptr;
    QpButton* m_moreShop = nullptr;
    QpLabel* m_moreShopLabel = nullptr;
    // Arrow next to the more-stores text, held in a transform view so it can be turned.
    QpTransformView* m_moreShopArrow = nullptr;
    QpButton* m_moreProduct = nullptr;
    // Footer with one wide button; m_twoFooter below holds the order button beside a smaller one.
    QWidget* m_oneFooter = nullptr;
    QpButton* m_bigButton = nullptr;
    QWidget* m_twoFooter = nullptr;
    QpButton* m_orderButton = nullptr;
    QpButton* m_smallButton = nullptr;
    // Pop-up layer for the merchant introduction, opened by actionIntro and closed by
    // actionIntroClose.
    QWidget* m_intro = nullptr;
    QpLabel* m_introText = nullptr;
};
