/*
 * Shows one merchant's details page. viewDidLoad builds a scrolling column (header, phone,
 * discount, voucher and recharge rows, then store and product tables) plus a hidden bottom bar,
 * then starts the info, store and product requests. Each response fills its part, or removes a row
 * through hideViewToCell; in every call the second argument is the view placed just above in the
 * column. The tables size themselves with setFixedHeight to their folded or expanded content, so
 * the page scrolls as one. Actions read m_detail and do nothing until the info answer has stored
 * it.
 */
#include "QpMerchantDetailViewController.h"
#include "QpSession.h"
#include "QpAlertView.h"
#include "QpApiFavorite.h"
#include "QpApiMerchant.h"
#include "QpApiProduct.h"
#include "QpApiStore.h"
#include "QpAutoLayOutEx.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpAnimation.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpMapService.h"
#include "QpModelCommonPkg.h"
#include "QpModelProductList.h"
#include "QpModelStoreList.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpOutsidePage.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpPop.h"
#include "QpProductCell.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpShopCell.h"
#include "QpTableView.h"
#include "QpTextPopup.h"
#include "QpTransformView.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Registers the screen under the Merchant storyboard so QpPushScreen can open it by id.
QP_REGISTER_SCREEN(QpMerchantDetailViewController, QpStoryboards::Merchant);

namespace {

const QString kTitle = u"商户详情"_s;
// Products are requested 500 ms after the other two calls.
constexpr qint64 kProductsDelayMs = 500;
constexpr qint64 kArrowTurnMs = 200;
// Stores come in one page of up to 100, and products in one page of 10.
constexpr int kStorePageSize = 100;
constexpr int kProductPageSize = 10;
constexpr int kHeaderHeight = 92;
constexpr int kLogoSide = 68;
constexpr int kFavWidth = 56;
constexpr int kFooterHeight = 60;
constexpr int kArrowSide = 12;
constexpr int kHeaderLine = 18;
constexpr int kStarSide = 22;


}  // namespace

QpMerchantDetailViewController::QpMerchantDetailViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MerchantDetail.nameString());
}

// The stored id goes through QJsonValue and QpValue, so every request gets an integer whatever
// variant form it was given in.
qint64 QpMerchantDetailViewController::merchantIdValue() const {
    return QpValue(QJsonValue::fromVariant(m_merchantId)).toLongLong();
}

void QpMerchantDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    // The widgets must exist before the requests start, because their callbacks write into them.
    buildPage();
    buildFooters();
    requestInfo();
    requestStores();
    QpDispatch::after(kProductsDelayMs, this, [this] { requestProducts(); });
}

void QpMerchantDetailViewController::buildPage() {
    m_page = new QpPage(this);
    m_page->setAlwaysBounceVertical(true);
    QVBoxLayout* column = m_page->column();

    // Header: logo, names, label and counts (a tap shows the introduction), the favourite on the right.
    m_header = QpPage::band(m_page->columnWidget(), u"headerView"_s, kHeaderHeight);
    // Relies on QpPage::band giving the band a horizontal layout.
    auto* header = static_cast<QHBoxLayout*>(m_header->layout());
    header->setContentsMargins(0, 0, QpPalette::kMargin, 0);
    header->setSpacing(0);
    m_introArea = new QpButton(m_header);
    m_introArea->setObjectName(u"introArea"_s);
    // A button's own size hint knows nothing of the layout inside it: both areas take the band's height.
    m_introArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_introArea, &QpButton::clicked, this, [this] { actionIntro(); });
    header->addWidget(m_introArea, 1);
    auto* intro = new QHBoxLayout(m_introArea);
    intro->setContentsMargins(QpPalette::kMargin * 2, 0, 0, 0);
    intro->setSpacing(QpPalette::kHudMargin);
    m_logo = new QpImageView(m_introArea);
    m_logo->setObjectName(u"ibLogo"_s);
    m_logo->setContentMode(QpImageView::ContentMode::AspectFill);
    // Clicks on the logo go through to m_introArea underneath it.
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_logo->setFixedSize(kLogoSide, kLogoSide);
    intro->addWidget(m_logo, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    // The top margin is (92 − 68) / 2 − 2 = 10, which roughly lines up the text with the logo.
    texts->setContentsMargins(0, (kHeaderHeight - kLogoSide) / 2 - 2, 0, 0);
    texts->setSpacing(0);
    intro->addLayout(texts, 1);
    const auto headerLabel = [](QWidget* parent, const QString& name, qreal size, const QColor& color, bool bold, int height) {
        QpLabel* label = QpPage::label(parent, size, color, (bold ? QpPage::Bold : QpPage::Plain) | QpPage::PassesTaps, name);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);   // long names are cut, never widen the header
        label->setFixedHeight(height);
        return label;
    };
    m_name = headerLabel(m_introArea, u"ibName"_s, QpPalette::kFontTitle, QpPalette::kTextDark, true, kHeaderLine + 4);
    m_fullName = headerLabel(m_introArea, u"ibFullName"_s, QpPalette::kFontSmall, QpPalette::kTextGrey, false, kHeaderLine);
    m_label = headerLabel(m_introArea, u"ibLabel"_s, QpPalette::kFontSmall, QpPalette::kBrandRed, false, kHeaderLine);
    m_productCount = headerLabel(m_introArea, u"ibProductCount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey, false, kHeaderLine);
    m_storeCount = headerLabel(m_introArea, u"ibStoreCount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey, false, kHeaderLine);
    texts->addWidget(m_name);
    texts->addWidget(m_fullName);
    texts->addWidget(m_label);
    auto* counts = new QHBoxLayout;
    counts->setSpacing(0);
    counts->addWidget(m_productCount, 1);
    counts->addWidget(m_storeCount, 1);
    texts->addLayout(counts);
    texts->addStretch(1);

    m_favArea = new QpButton(m_header);
    m_favArea->setObjectName(u"favoriteArea"_s);
    m_favArea->setFixedWidth(kFavWidth);
    m_favArea->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(m_favArea, &QpButton::clicked, this, [this] { actionFavorite(); });
    header->addWidget(m_favArea);
    auto* fav = new QVBoxLayout(m_favArea);
    // Puts the star's bottom at the band's middle: 92 / 2 − 22 = 24.
    fav->setContentsMargins(0, kHeaderHeight / 2 - kStarSide, 0, 0);
    fav->setSpacing(2);
    m_star = new QpImageView(QpImages::named(u"ic_star"_s), m_favArea);
    m_star->setObjectName(u"ibStar"_s);
    m_star->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_star->setFixedSize(kStarSide, kStarSide);
    fav->addWidget(m_star, 0, Qt::AlignHCenter);
    m_favText = headerLabel(m_favArea, u"ibFavText"_s, QpPalette::kFontSmall, QpPalette::kTextGrey, false, kHeaderLine);
    m_favText->setTextAlignment(Qt::AlignCenter);
    m_favText->setText(u"收藏"_s);
    fav->addWidget(m_favText);
    fav->addStretch(1);
    column->addWidget(m_header);

    m_phoneRow = QpPage::tappableBand(m_page->columnWidget(), u"phoneRow"_s);
    m_phone = QpPage::label(m_phoneRow, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::PassesTaps, u"ibPhone"_s);
    m_phoneRow->layout()->addWidget(m_phone);
    m_phoneRow->layout()->addWidget(QpPage::chevron(m_phoneRow));
    // The phone label takes the spare width, keeping the chevron at the right edge.
    static_cast<QHBoxLayout*>(m_phoneRow->layout())->setStretch(0, 1);
    connect(m_phoneRow, &QpButton::clicked, this, [this] { actionPhone(); });
    column->addWidget(m_phoneRow);

    m_discountRow = QpPage::band(m_page->columnWidget(), u"discountRow"_s);
    m_discount = QpPage::label(m_discountRow, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::PassesTaps, u"ibDiscount"_s);
    m_discountRow->layout()->addWidget(m_discount);
    column->addWidget(m_discountRow);

    m_voucherRow = QpPage::tappableBand(m_page->columnWidget(), u"voucherRow"_s);
    m_voucherName = QpPage::label(m_voucherRow, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::PassesTaps, u"ibVoucherName"_s);
    m_voucherBalance = QpPage::label(m_voucherRow, QpPalette::kFontBody, QpPalette::kBrandRed, QpPage::PassesTaps, u"ibVoucherBalance"_s);
    auto* voucher = static_cast<QHBoxLayout*>(m_voucherRow->layout());
    voucher->addWidget(m_voucherName, 1);
    voucher->addWidget(m_voucherBalance);
    voucher->addWidget(QpPage::chevron(m_voucherRow));
    connect(m_voucherRow, &QpButton::clicked, this, [this] { actionVoucher(); });
    column->addWidget(m_voucherRow);

    m_rechargeRow = QpPage::band(m_page->columnWidget(), u"rechargeRow"_s);
    m_recharge = new QpButton(m_rechargeRow);
    m_recharge->setObjectName(u"ibRecharge"_s);
    m_recharge->setTitle(u"充值"_s);
    m_recharge->setFontSize(QpPalette::kFontBody);
    m_recharge->setTitleColor(QpPalette::kBrandRed);
    // Width is 56 + 2 × kMargin.
    m_recharge->setFixedWidth(kFavWidth + QpPalette::kMargin * 2);
    QpLabel* rechargeCaption = QpPage::label(m_rechargeRow, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::PassesTaps, u"rechargeCaption"_s);
    rechargeCaption->setText(u"现金券充值"_s);
    auto* recharge = static_cast<QHBoxLayout*>(m_rechargeRow->layout());
    recharge->addWidget(rechargeCaption, 1);
    recharge->addWidget(m_recharge);
    connect(m_recharge, &QpButton::clicked, this, [this] { actionRecharge(); });
    column->addWidget(m_rechargeRow);

    // The tables: stores then products, each with its header and, from four entries, its footer.
    m_storeTable = new QpTableView(QpTableView::Style::Plain, m_page->columnWidget());
    m_storeTable->setObjectName(u"storeTable"_s);
    m_storeTable->registerCell(QpShopCell::kIdentifier, [] { return new QpShopCell; });
    m_productTable = new QpTableView(QpTableView::Style::Plain, m_page->columnWidget());
    m_productTable->setObjectName(u"productTable"_s);
    m_productTable->registerCell(QpProductCell::kIdentifier, [] { return new QpProductCell; });
    // Both tables start at height 0 and only grow when their answers arrive.
    for (QpTableView* table : {m_storeTable, m_productTable}) {
        table->setFixedHeight(0);
        table->setDataSource(this);
        table->setDelegate(this);
        column->addWidget(table);
    }
    m_shopHeader = QpPage::sectionHeader(u"shopHeader"_s, u"适用门店"_s);
    m_productHeader = QpPage::sectionHeader(u"productHeader"_s, u"商户商品"_s);

    m_moreShop = new QpButton;
    m_moreShop->setObjectName(u"moreshop"_s);
    m_moreShop->setBackgroundColor(QpPalette::kWhite);
    m_moreShopLabel = QpPage::label(m_moreShop, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::PassesTaps, u"moreshopLabel"_s);
    m_moreShopArrow = new QpTransformView(m_moreShop);
    m_moreShopArrow->setObjectName(u"moreshopArrow"_s);
    m_moreShopArrow->setImage(QpImages::named(u"ic_forward-vector_d_sg"_s));
    m_moreShopArrow->setFixedSize(kArrowSide, kArrowSide);
    m_moreShopArrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* more = new QHBoxLayout(m_moreShop);
    more->setContentsMargins(0, 0, 0, 0);
    more->addStretch(1);
    more->addWidget(m_moreShopLabel);
    more->addWidget(m_moreShopArrow);
    more->addStretch(1);
    connect(m_moreShop, &QpButton::clicked, this, [this] { actionToggleStores(); });

    m_moreProduct = new QpButton;
    m_moreProduct->setObjectName(u"moreProduct"_s);
    m_moreProduct->setBackgroundColor(QpPalette::kWhite);
    m_moreProduct->setTitle(u"查看全部商品"_s);
    m_moreProduct->setFontSize(QpPalette::kFontSmall);
    m_moreProduct->setTitleColor(QpPalette::kTextGrey);
    connect(m_moreProduct, &QpButton::clicked, this, [this] { actionMoreProducts(); });
    // Created once and kept: a section view with a reuse identifier goes back to the table's queue
    // instead of being deleted when the table reloads.
    for (QWidget* kept : {m_shopHeader, m_productHeader, static_cast<QWidget*>(m_moreShop), static_cast<QWidget*>(m_moreProduct)}) {
        kept->setProperty("qpReuseIdentifier", kept->objectName());
        // The store header and the store toggle belong to the store table, and the product ones to
        // the product table.
        kept->setParent(kept == m_shopHeader || kept == m_moreShop ? m_storeTable : m_productTable);
        kept->hide();
    }

    column->addStretch(1);

    // The introduction popup is built once and shown by actionIntro.
    auto* introView = new QpTextPopup(this, u"introView"_s, u"introTitle"_s, u"introContent"_s, {QpPalette::kRowHeight, 0, true});
    introView->title()->setText(u"商户简介"_s);
    m_intro = introView;
    m_introText = introView->text();
    connect(introView->closeButton(), &QpButton::clicked, this, [this] { actionIntroClose(); });
    m_intro->hide();
}

// The bar under the page: the merchant's site in one wide button, or its orders and its site side by side.
void QpMerchantDetailViewController::buildFooters() {
    QWidget* bar = m_page->bottomBar(kFooterHeight);
    const int m = QpPalette::kMargin * 2;
    // Centres the buttons vertically in the 60-point bar.
    const int buttonTop = (kFooterHeight - QpPalette::kButtonRowHeight) / 2;
    m_page->bottomBarRow()->setContentsMargins(0, 0, 0, 0);
    const auto footer = [&](const QString& name) {
        auto* part = new QWidget(bar);
        part->setObjectName(name);
        auto* row = new QHBoxLayout(part);
        row->setContentsMargins(m, buttonTop, m, buttonTop);
        row->setSpacing(m);
        m_page->bottomBarRow()->addWidget(part);
        part->hide();
        return part;
    };
    m_oneFooter = footer(u"oneButtonFooter"_s);
    m_bigButton = QpPage::accentButton(m_oneFooter, QString(), u"bigButton"_s);
    connect(m_bigButton, &QpButton::clicked, this, [this] { actionSite(); });

    m_twoFooter = footer(u"twoButtonFooter"_s);
    m_orderButton = QpPage::accentButton(m_twoFooter, u"我的订单"_s, u"orderListButton"_s);
    m_orderButton->setTitle(u"我的订单"_s, QpButton::Highlighted);
    connect(m_orderButton, &QpButton::clicked, this, [this] { actionOrderList(); });
    m_smallButton = QpPage::accentButton(m_twoFooter, QString(), u"smallButton"_s);
    m_smallButton->setBackgroundColor(QpPalette::kTextGrey);
    connect(m_smallButton, &QpButton::clicked, this, [this] { actionSite(); });
    // Each button is added to the row layout of the footer that is its parent.
    for (QpButton* button : {m_bigButton, m_orderButton, m_smallButton}) {
        button->setFixedHeight(QpPalette::kButtonRowHeight);
        button->parentWidget()->layout()->addWidget(button);
    }
    // The bar stays hidden unless showDetail finds an external forward.
    bar->hide();
}

void QpMerchantDetailViewController::setBar() {
    // The navigation callback holds a QPointer, so it does nothing once the page is gone.
    QPointer<QpMerchantDetailViewController> self(this);
    setNavigationTitle(kTitle, QpNaviTitleStyle::Text, QpNaviBackItem(), {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                       [self](unsigned event, int index) {
                           // Only the Share more-item is handled here, and only when the detail
                           // has loaded. Every other event returns false.
                           if (!self || event != QpNaviEvent::MoreItem || index != QpNaviMoreCode::Share) return false;
                           if (self->m_detail) QpSession::share(QpModelRef<QpModelBase>(self->m_detail->merchant));
                           return true;
                       });
    setNaviMoreItems({QpNaviMoreCode::Home, QpNaviMoreCode::Share});
}

void QpMerchantDetailViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setBar();
}

// --- Calls ---

void QpMerchantDetailViewController::requestInfo() {
    // Every loadingShow is paired with the loadingHide in its callback.
    loadingShow();
    QpNetworking::instance()->POST(QpApiMerchant::kGetMerchantInfo, QJsonObject{{u"merchantId"_s, merchantIdValue()}},
        guarded([this](const QpModelRef<QpModelMerchantDetail>& detail, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            // A merchant marked not to display gets the no-access view, and m_detail stays empty.
            if (!detail->display) return showNoAccess();
            m_detail = detail;
            showDetail();
        }));
}

void QpMerchantDetailViewController::requestStores() {
    // The device location is sent so stores can be listed relative to it.
    const QpLocationCoordinate here = QpMapService::instance()->location();
    const QJsonObject body{{u"clickSort"_s, u"desc"_s}, {u"distance"_s, 0}, {u"regionId"_s, 0}, {u"merchantTypeId"_s, 0},
                           {u"orderBy"_s, 0}, {u"merchantId"_s, merchantIdValue()}, {u"longitude"_s, here.longitude},
                           {u"latitude"_s, here.latitude}, {u"startIdx"_s, 0}, {u"pageSize"_s, kStorePageSize},
                           {u"storeId"_s, 0}};
    QpNetworking::instance()->POST(QpApiStore::kGetStoresByMerchant, body,
        guarded([this](const QpModelRef<QpModelStoreList>& stores, const QpError& error, const QpResponse& response) {
            if (error || response.handled()) return;
            m_storeList.clear();
            // Null list entries are skipped, so indices into m_storeList only ever reach real
            // stores.
            for (qsizetype i = 0; i < stores->list.size(); ++i)
                if (!stores->list.isNull(i)) m_storeList.append(stores->list.value(i));
            if (m_storeList.isEmpty()) {
                // With no stores the table is removed, and the recharge row stays as the last row
                // above.
                hideViewToCell(m_storeTable, m_rechargeRow);
                return;
            }
            m_storeTable->show();
            showStores();
        }));
}

void QpMerchantDetailViewController::requestProducts() {
    const QJsonObject body{{u"startIdx"_s, 0}, {u"pageSize"_s, kProductPageSize}, {u"keyword"_s, QString()},
                           {u"productCategoryIds"_s, QString()}, {u"merchantId"_s, merchantIdValue()},
                           {u"orderBy"_s, u"order_number"_s}, {u"desc"_s, u"asc"_s}};
    loadingShow();
    QpNetworking::instance()->POST(QpApiProduct::kGetProducts, body,
        guarded([this](const QpModelRef<QpModelProductList>& products, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            // A missing list leaves the table at its current height. An empty list, below, removes
            // the table.
            if (!products->list.has()) return;   // no list at all: the section stays as it is
            m_productList.clear();
            for (qsizetype i = 0; i < products->list.size(); ++i)
                if (!products->list.isNull(i)) m_productList.append(products->list.value(i));
            if (m_productList.isEmpty()) {
                hideViewToCell(m_productTable, m_storeTable);
                return;
            }
            const int count = int(m_productList.size());
            // Up to kFoldedRows rows get header plus rows. Beyond that, only kFoldedRows rows plus
            // the footer button show, because product rows never expand.
            m_productTable->setFixedHeight(count <= kFoldedRows ? kSectionHeader + kProductRow * count
                                                                : kSectionHeader + kProductRow * kFoldedRows + kSectionFooter);
            m_productTable->show();
            m_productTable->reloadData();
        }));
}

// --- Showing the answers ---

void QpMerchantDetailViewController::showNoAccess() {
    // Replaces the page with a no-access view. The navigation bar keeps only Back, with no
    // more-items.
    addListTypeView(this, 1, u"ic_exclamation"_s, u"抱歉，您暂时无权访问！"_s, QString(), [] {});
    clearNaviMoreItems();
    setNavigationTitle(kTitle, QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, QpNaviItems::empty(),
                       [](unsigned, int) { return false; });
    setNaviAlpha(1);
}

void QpMerchantDetailViewController::showDetail() {
    const QpMerchantModle& merchant = *m_detail->merchant;
    const QImage placeholder = QpImages::named(u"ic_default_mid_image"_s);
    // The placeholder stays in place until the cached logo arrives, or for good when the URL is
    // blank.
    m_logo->setImage(placeholder);
    if (!QpIsBlank(merchant.logoUrl.toString())) cacheImageWithURL(m_logo, merchant.logoUrl.toString(), placeholder);
    m_name->setText(merchant.name.toString());
    m_fullName->setText(QpIsBlank(merchant.fullName.toString()) ? QString() : merchant.fullName.toString());
    m_label->setText(merchant.label.toString());
    const qint64 products = merchant.productCount.toLongLong();
    const qint64 stores = merchant.storeCount.toLongLong();
    // A count below 1 shows a dash instead of a number.
    m_productCount->setText(products < 1 ? u"商品：-"_s : u"商品：%1"_s.arg(products));
    m_storeCount->setText(stores < 1 ? u"门店：-"_s : u"门店：%1"_s.arg(stores));
    m_introText->setText(merchant.mdescription.toString());

    // Each optional row is removed when its text is blank or its data is absent.
    if (!QpIsBlank(merchant.phoneNo.toString())) m_phone->setText(merchant.phoneNo.toString());
    else hideViewToCell(m_phoneRow, m_header);

    const QpModelDiscount& discount = *m_detail->discount;
    if (!QpIsBlank(discount.content.toString()))
        m_discount->setText(u"%1:%2"_s.arg(discount.name.toString(), discount.content.toString()));
    else
        hideViewToCell(m_discountRow, m_phoneRow);

    if (m_detail->merchantVoucher) {
        const QpModelMerchantVoucherItem& voucher = *m_detail->merchantVoucher;
        m_voucherName->setText(u"现金券-%1"_s.arg(voucher.merchantName.toString()));
        m_voucherBalance->setText(voucher.walletItem->money.money().toString());
    } else {
        hideViewToCell(m_voucherRow, m_discountRow);
    }
    if (!m_detail->isVoucherRecharge) hideViewToCell(m_rechargeRow, m_voucherRow);

    const QString button = merchant.forwardButtonValue.toString();
    // External forward with an order address shows orders plus site. External forward alone shows
    // one site button. Otherwise there is no bar.
    if (merchant.isExternalForward && !QpIsBlank(merchant.orderSyncPullUrl.toString())) {
        m_smallButton->setTitle(button);
        m_smallButton->setTitle(button, QpButton::Highlighted);
        m_twoFooter->show();
        m_page->bottomBar(kFooterHeight)->show();
    } else if (merchant.isExternalForward) {
        m_bigButton->setTitle(button);
        m_bigButton->setTitle(button, QpButton::Highlighted);
        m_oneFooter->show();
        m_page->bottomBar(kFooterHeight)->show();
    }
    showFavorite();
}

void QpMerchantDetailViewController::showFavorite() {
    // Reads as not favourited while no detail is loaded.
    const bool favorited = m_detail && m_detail->favorited;
    m_star->setImage(QpImages::named(favorited ? u"ic_star_sel"_s : u"ic_star"_s));
    m_favText->setText(favorited ? u"已收藏"_s : u"收藏"_s);
}

QString QpMerchantDetailViewController::moreStoresText() const {
    if (m_isExpand) return u"收起"_s;
    // Clamped at 0. With kFoldedRows + 2 stores it shows 2.
    return u"还有%1门店"_s.arg(qMax<qsizetype>(0, m_storeList.size() - kFoldedRows));
}

void QpMerchantDetailViewController::setStoreTableHeight(int height) {
    m_storeTable->setFixedHeight(height);
}

void QpMerchantDetailViewController::showStores() {
    const int count = int(m_storeList.size());
    m_moreShopLabel->setText(moreStoresText());
    if (count <= kFoldedRows) setStoreTableHeight(kSectionHeader + kStoreRow * count);
    else if (m_isExpand) setStoreTableHeight(kSectionHeader + kSectionFooter + kStoreRow * count);
    else setStoreTableHeight(kSectionHeader + kStoreRow * kFoldedRows + kSectionFooter);
    // Reloading after the height change lets the row count follow m_isExpand.
    m_storeTable->reloadData();
}

// --- Tables ---

int QpMerchantDetailViewController::numberOfRowsInSection(QpTableView* tableView, int) {
    if (tableView == m_productTable) return int(qMin<qsizetype>(m_productList.size(), kFoldedRows));
    // Stores show all rows when expanded. Products are always capped.
    return int(m_isExpand ? m_storeList.size() : qMin<qsizetype>(m_storeList.size(), kFoldedRows));
}

qreal QpMerchantDetailViewController::heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath&) {
    return tableView == m_productTable ? kProductRow : kStoreRow;
}

qreal QpMerchantDetailViewController::heightForHeaderInSection(QpTableView*, int) { return kSectionHeader; }

qreal QpMerchantDetailViewController::heightForFooterInSection(QpTableView* tableView, int) {
    const qsizetype count = tableView == m_productTable ? m_productList.size() : m_storeList.size();
    // A footer appears only when a list is longer than kFoldedRows, for either table.
    return count > kFoldedRows ? kSectionFooter : 0;
}

QWidget* QpMerchantDetailViewController::viewForHeaderInSection(QpTableView* tableView, int) {
    QWidget* header = tableView == m_productTable ? m_productHeader : m_shopHeader;
    header->show();
    return header;
}

QWidget* QpMerchantDetailViewController::viewForFooterInSection(QpTableView* tableView, int section) {
    // Zero footer height means no footer view, so the kept button stays hidden.
    if (heightForFooterInSection(tableView, section) <= 0) return nullptr;
    QWidget* footer = tableView == m_productTable ? static_cast<QWidget*>(m_moreProduct) : static_cast<QWidget*>(m_moreShop);
    footer->show();
    return footer;
}

QpTableViewCell* QpMerchantDetailViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    if (tableView == m_productTable) {
        auto* cell = static_cast<QpProductCell*>(tableView->dequeueReusableCell(QpProductCell::kIdentifier, indexPath));
        // The row is checked against the list before configuring, so a stale index leaves the cell
        // as dequeued.
        if (indexPath.row < m_productList.size()) cell->configCell(*m_productList.at(indexPath.row));
        return cell;
    }
    auto* cell = static_cast<QpShopCell*>(tableView->dequeueReusableCell(QpShopCell::kIdentifier, indexPath));
    if (indexPath.row < m_storeList.size()) cell->configCell(*m_storeList.at(indexPath.row)->store);
    return cell;
}

void QpMerchantDetailViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // Deselects first, so the row does not stay highlighted after returning.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (tableView == m_productTable) {
        if (indexPath.row >= m_productList.size()) return;
        const QpModelProduct& product = *m_productList.at(indexPath.row)->product;
        // Both id and type are passed through as their JSON values.
        QpPushScreen(navigationController(), QpScreens::ProductDetail,
                     {{u"productId"_s, product.productId.json().toVariant()},
                      {u"productType"_s, product.productType.json().toVariant()}});
        return;
    }
    if (indexPath.row >= m_storeList.size()) return;
    QpPushScreen(navigationController(), QpScreens::ShopDetail,
                 {{u"storeId"_s, m_storeList.at(indexPath.row)->store->storeId.json().toVariant()}});
}

// --- Actions ---

void QpMerchantDetailViewController::actionToggleStores() {
    // The flag flips before showStores, which reads it for the label, the row count and the
    // height.
    m_isExpand = !m_isExpand;
    // Turns the arrow from 0 to 180 degrees when expanding, and back when folding, over 200 ms.
    const double from = m_isExpand ? 0 : 180;
    const double to = m_isExpand ? 180 : 0;
    QPointer<QpTransformView> arrow(m_moreShopArrow);
    QpAnimation::animate(kArrowTurnMs, m_moreShopArrow, [arrow, from, to](qreal progress) {
        // The animation may outlive the arrow, so each step checks the QPointer.
        if (arrow) arrow->setTransform(QTransform().rotate(from + (to - from) * progress));
    });
    showStores();
}

void QpMerchantDetailViewController::actionFavorite() {
    if (!m_detail) return;   // nothing to mark before a merchant is shown
    const QJsonValue id = m_detail->merchant->merchantId.json();
    // The state at request time decides both the call made and the result stored. The value set is
    // the opposite of this captured state, not a toggle of the current one.
    const bool favorited = m_detail->favorited;
    const auto done = guarded([this, favorited](const QpModelRef<QpModelCommonPkg>&, const QpError& error, const QpResponse& response) {
        loadingHide();
        if (error || response.handled() || !m_detail) return;
        m_detail.edit().favorited = !favorited;
        showFavorite();
        toast(m_detail->favorited ? u"收藏成功"_s : u"取消成功"_s);
    });
    loadingShow();
    // Removal sends "merchantIds" and adding sends "merchantId".
    if (favorited) QpNetworking::instance()->POST(QpApiFavorite::kRemoveFavoriteMerchant, QJsonObject{{u"merchantIds"_s, id}}, done);
    else QpNetworking::instance()->POST(QpApiFavorite::kAddFavoriteMerchant, QJsonObject{{u"merchantId"_s, id}}, done);
}

void QpMerchantDetailViewController::actionIntro() {
    if (!m_detail) return;
    // The introduction opens only once there is a detail whose text fills it.
    popType(m_intro, 1, nullptr, this, 1, 0, 1, 0.7, QpEdgeInsets(), QVariant(), QVariant());
}

void QpMerchantDetailViewController::actionIntroClose() { popClose(m_intro); }

void QpMerchantDetailViewController::actionPhone() {
    if (!m_detail) return;
    const QString number = m_detail->merchant->phoneNo.toString();
    // A blank number dials nothing.
    if (!QpIsBlank(number)) QpUtility::dial(number);
}

void QpMerchantDetailViewController::actionVoucher() {
    if (!m_detail) return;
    // The merchant id is passed as a string here, unlike the numeric form used elsewhere.
    QpPushScreen(navigationController(), QpScreens::MerchantVoucherHistory,
                 {{u"merchantId"_s, m_detail->merchant->merchantId.json().toVariant().toString()}});
}

void QpMerchantDetailViewController::actionRecharge() {
    QpModelRef<QpModelMerchantVoucherItem> item;
    // Builds a fresh voucher item carrying only the merchant id as text. This works before the
    // detail arrives, since the id comes from merchantIdValue.
    item.edit().merchantId = QpText(QString::number(merchantIdValue()));
    QpPushScreen(navigationController(), QpScreens::MerchantVoucherRecharge, {{u"voucherItem"_s, QVariant::fromValue(item)}});
}

void QpMerchantDetailViewController::actionMoreProducts() {
    if (!m_detail) return;
    QpPushScreen(navigationController(), QpScreens::ProductList,
                 {{u"merchantId"_s, m_detail->merchant->merchantId.json().toVariant()}});
}

// The merchant's order page opens at once; only http and https addresses open at all.
void QpMerchantDetailViewController::actionOrderList() {
    if (!m_detail) return;
    // The address is trimmed and parsed tolerantly before opening.
    const QUrl address(m_detail->merchant->orderSyncPullUrl.toString().trimmed(), QUrl::TolerantMode);
    QpPushOutsidePage(navigationController(), address);
}

// The merchant's own site, after the user confirmed leaving for it.
void QpMerchantDetailViewController::actionSite() {
    if (!m_detail) return;
    QPointer<QpMerchantDetailViewController> self(this);
    // Index 1 is the single confirm button after cancel.
    QpAlertView::alert(u"提示"_s, u"您即将跳转到第三方的官网页面，确认跳转吗？"_s, u"取消"_s, {u"确认"_s})->show([self](int index) {
        // The dialog answers later, so the page and its detail are checked again.
        if (!self || index != 1 || !self->m_detail) return;
        const QUrl address(self->m_detail->merchant->serviceUrl.toString().trimmed(), QUrl::TolerantMode);
        QpPushOutsidePage(self->navigationController(), address);
    });
}
