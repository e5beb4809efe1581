#pragma once
#include "QpBaseViewController.h"
#include "QpPage.h"
#include "QpModelProductDetail.h"
#include "QpModelRef.h"
#include "QpNotificationCenter.h"
#include "QpScrollViewDelegate.h"
#include "QpWebBrowserViewController.h"
#include <QPointer>
#include <QVariant>

#include "AdView.h"
class QpButton;
class QpButtonCount;
class QpImageView;
class QpLabel;
class QpModelOrderGroup;
class QpScrollView;
class QpProductWebSection;
class QpWebView;
class QVBoxLayout;

// One product of the online shop: pictures, name, prices, stock, delivery and pay ways, points and the
// detail page; favourite, cart and buying at the bottom. Buying by product type: a standard product is
// applied for and goes to the order confirmation, a product of the merchant's own site opens that site
// after a confirmation, a non-standard product is applied for and goes to the buyer form.
class QpProductDetailViewController : public QpBaseViewController,
                                      public QpScrollViewDelegate,
                                      public QpWebBrowserDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariant productId READ productId WRITE setProductId)
    Q_PROPERTY(QVariant productType READ productType WRITE setProductType)
public:
    QpProductDetailViewController();
    ~QpProductDetailViewController() override;

    QVariant productId() const { return m_productId; }
    void setProductId(const QVariant& id) { m_productId = id; }
    QVariant productType() const { return m_productType; }
    void setProductType(const QVariant& type) { m_productType = type; }
    const QpModelRef<QpModelProductDetail>& theProductDetail() const { return m_detail; }

    // The address of a type-3 product's console page, each query value fully percent-encoded.
    static QUrl consoleAddress(const QString& serverBase, const QString& token, qint64 merchantId, const QString& exUrl);
    // The cart badge for a cart count: empty (hidden) for 0 or less, "99+" from 100.
    static QString badgeText(qint64 count);

    void requestProductDetail();
    void addCartClick();
    void handleFavoriteTap();
    void handleMerchantTap();
    void handleCartTap();
    void buyNowClick();   // the stock check, then applyOrder
    void applyOrder();
    void requestOrderConfirmInfo();

    // Views, for tests and screenshots.
    QpScrollView* myScrollView() const { return m_scroll; }
    AdView* scroller() const { return m_adView; }
    QpButtonCount* ibCount() const { return m_count; }
    QpButton* addCartBtn() const { return m_addCart; }
    QpButton* buyNow() const { return m_buyNow; }
    QpLabel* cartGoodsNo() const { return m_cartBadge; }
    QpLabel* favLable() const { return m_favLabel; }
    QWidget* section(const QString& name) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void scrollViewDidScroll(QpScrollView* scrollView) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPage();
    void buildBottomBar();
    void setupViews();
    void initButton();
    void createAdView();
    void initProductView();
    void showNoAccess();
    void refreshCartBadge();
    void setFavourite(bool on);
    int productTypeValue() const;

    QVariant m_productId;
    QVariant m_productType;
    QpModelRef<QpModelProductDetail> m_detail;
    QpNotificationCenter::Token m_orderObserver{};
    bool m_observing = false;
    // The bar lies over the picture (see-through, yellow icons) until the page scrolls past the picture
    // (white, dark icons).
    void setBar(bool overPicture);
    bool barOverPicture() const;
    bool m_overPicture = true;
    bool m_noAccess = false;   // the no-access page: a plain bar over no picture

    QpPage* m_scroll = nullptr;
    QWidget* m_page = nullptr;
    QVBoxLayout* m_pageLayout = nullptr;
    QWidget* m_headAdView = nullptr;
    QPointer<AdView> m_adView;
    QpLabel* m_title = nullptr;
    QpLabel* m_subTitle = nullptr;
    QpLabel* m_discount = nullptr;
    QpLabel* m_origin = nullptr;
    QpLabel* m_firstIcon = nullptr;
    QpLabel* m_secondIcon = nullptr;
    QpLabel* m_saleCountAndLeft = nullptr;
    QpImageView* m_payIcons[3] = {};
    QWidget* m_property = nullptr;
    QWidget* m_countView = nullptr;
    QpButtonCount* m_count = nullptr;
    QWidget* m_deliverView = nullptr;
    QWidget* m_pickUpView = nullptr;
    QWidget* m_scoreView = nullptr;
    QpProductWebSection* m_webSection = nullptr;
    QpWebView* m_webView = nullptr;
    QWidget* m_bottomBar = nullptr;
    QpImageView* m_favIcon = nullptr;
    QpLabel* m_favLabel = nullptr;
    QpLabel* m_cartBadge = nullptr;
    QpButton* m_addCart = nullptr;
    QpButton* m_buyNow = nullptr;
};
