#include "QpMerchantDetailViewController.h"
#include "AppDelegate.h"
#include "QpAlertView.h"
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
#include "QpPalette.h"
#include "QpPop.h"
#include "QpProductCell.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpScrollView.h"
#include "QpShopCell.h"
#include "QpTableView.h"
#include "QpTransformView.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include <QPointer>
#include <QVBoxLayout>
#include <type_traits>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMerchantDetailViewController, QpStoryboards::Merchant);

namespace {
const QpAnswerPath<QpModelMerchantDetail> kInfoPath("app/interface/merchant/getMerchantInfo.do");
const QpAnswerPath<QpModelStoreList> kStoresPath("app/interface/store/getStoresByMerchant.do");
const QpAnswerPath<QpModelProductList> kProductsPath("app/interface/product/getProducts.do");
const QpAnswerPath<QpModelCommonPkg> kAddFavoritePath("app/interface/favorite/addFavoriteMerchant.do");
const QpAnswerPath<QpModelCommonPkg> kRemoveFavoritePath("app/interface/favorite/removeFavoriteMerchant.do");

const QString kTitle = u"商户详情"_s;
constexpr qint64 kProductsDelayMs = 500;
constexpr qint64 kArrowTurnMs = 200;
constexpr int kStorePageSize = 100;
constexpr int kProductPageSize = 10;
constexpr int kHeaderHeight = 92;
constexpr int kLogoSide = 68;
constexpr int kFavWidth = 56;
constexpr int kFooterHeight = 60;
constexpr int kArrowSide = 12;


QpLabel* makeLabel(QWidget* parent, const QString& name, qreal size, const QColor& color, bool bold = false) {
    QpLabel* label = QpLabel::styled(parent, name, size, color, bold);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A white band of the page with its content laid out in a row.
QHBoxLayout* bandLayout(QWidget* band) {
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(QpPalette::kMargin * 2, 0, QpPalette::kMargin * 2, 0);
    row->setSpacing(QpPalette::kMargin);
    return row;
}

template <class Band>
Band* makeBand(QWidget* parent, const QString& name, int height) {
    auto* band = new Band(parent);
    band->setObjectName(name);
    band->setFixedHeight(height);
    if constexpr (std::is_same_v<Band, QpButton>) band->setBackgroundColor(QpPalette::kWhite);
    else QpPalette::fillBackground(band, QpPalette::kWhite);
    return band;
}

QpImageView* chevron(QWidget* parent) {
    auto* view = new QpImageView(QpImages::named(u"ic_forward-vector_r_sg"_s), parent);
    view->setFixedSize(kArrowSide, kArrowSide);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

QpButton* makeFooterButton(QWidget* parent, const QString& name, const QColor& ground) {
    auto* button = new QpButton(parent);
    button->setObjectName(name);
    button->setFontSize(QpPalette::kFontTitle);
    button->setTitleColor(QpPalette::kTextOnAccent);
    button->setBackgroundColor(ground);
    return button;
}

// The introduction: the text and a close button, laid out at the pop-up's size.
class IntroView : public QWidget {
public:
    explicit IntroView(QWidget* parent) : QWidget(parent) {
        setObjectName(u"introView"_s);
        QpPalette::fillBackground(this, QpPalette::kWhite);
        title = makeLabel(this, u"introTitle"_s, QpPalette::kFontTitle, QpPalette::kTextDark, true);
        title->setText(u"商户简介"_s);
        text = makeLabel(this, u"introContent"_s, QpPalette::kFontBody, QpPalette::kTextDark);
        text->setNumberOfLines(0);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        close = makeFooterButton(this, u"introClose"_s, QpPalette::kBrandRed);
        close->setTitle(u"关闭"_s);
    }
    QpLabel* title = nullptr;
    QpLabel* text = nullptr;
    QpButton* close = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override {
        const int m = QpPalette::kMargin * 2;
        const int bottom = QpPalette::kButtonRowHeight + QpPalette::kHudMargin * 2;
        title->setGeometry(m, QpPalette::kHudMargin, width() - 2 * m, QpPalette::kRowHeight);
        const int top = QpPalette::kHudMargin + QpPalette::kRowHeight;
        text->setGeometry(m, top, width() - 2 * m, qMax(0, height() - top - bottom));
        close->setGeometry(m, height() - bottom + QpPalette::kHudMargin, width() - 2 * m, QpPalette::kButtonRowHeight);
    }
};

// A section header of the tables: a caption on white with a hairline under it.
QWidget* sectionHeader(const QString& name, const QString& caption) {
    auto* header = new QWidget;
    header->setObjectName(name);
    QpPalette::fillBackground(header, QpPalette::kWhite);
    QpPalette::addHairlines(header, false, true);
    auto* row = bandLayout(header);
    row->addWidget(makeLabel(header, name + u"Caption"_s, QpPalette::kFontBody, QpPalette::kTextDark, true));
    header->findChild<QpLabel*>()->setText(caption);
    return header;
}
}  // namespace

QpMerchantDetailViewController::QpMerchantDetailViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::MerchantDetail.nameString());
}

qint64 QpMerchantDetailViewController::merchantIdValue() const {
    return QpValue(QJsonValue::fromVariant(m_merchantId)).toLongLong();
}

void QpMerchantDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    buildPage();
    buildFooters();
    requestInfo();
    requestStores();
    QpDispatch::after(kProductsDelayMs, this, [this] { requestProducts(); });
}

void QpMerchantDetailViewController::buildPage() {
    m_scroll = new QpScrollView(this);
    m_scroll->setObjectName(u"ibScrollView"_s);
    m_scroll->setAlwaysBounceVertical(true);
    m_page = new QWidget(m_scroll->contentView());
    m_pageLayout = new QVBoxLayout(m_page);
    m_pageLayout->setContentsMargins(0, 0, 0, QpPalette::kMargin);
    m_pageLayout->setSpacing(QpPalette::kMargin);

    // Header: logo, names, label and counts (a tap shows the introduction), the favourite on the right.
    m_header = makeBand<QWidget>(m_page, u"headerView"_s, kHeaderHeight);
    m_introArea = new QpButton(m_header);
    m_introArea->setObjectName(u"introArea"_s);
    connect(m_introArea, &QpButton::clicked, this, [this] { actionIntro(); });
    m_logo = new QpImageView(m_header);
    m_logo->setObjectName(u"ibLogo"_s);
    m_logo->setContentMode(QpImageView::ContentMode::AspectFill);
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_name = makeLabel(m_header, u"ibName"_s, QpPalette::kFontTitle, QpPalette::kTextDark, true);
    m_fullName = makeLabel(m_header, u"ibFullName"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_label = makeLabel(m_header, u"ibLabel"_s, QpPalette::kFontSmall, QpPalette::kBrandRed);
    m_productCount = makeLabel(m_header, u"ibProductCount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_storeCount = makeLabel(m_header, u"ibStoreCount"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_favArea = new QpButton(m_header);
    m_favArea->setObjectName(u"favoriteArea"_s);
    connect(m_favArea, &QpButton::clicked, this, [this] { actionFavorite(); });
    m_star = new QpImageView(QpImages::named(u"ic_star"_s), m_favArea);
    m_star->setObjectName(u"ibStar"_s);
    m_star->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_favText = makeLabel(m_favArea, u"ibFavText"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_favText->setTextAlignment(Qt::AlignCenter);
    m_favText->setText(u"收藏"_s);
    m_pageLayout->addWidget(m_header);

    m_phoneRow = makeBand<QpButton>(m_page, u"phoneRow"_s, QpPalette::kRowHeight);
    m_phone = makeLabel(m_phoneRow, u"ibPhone"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    bandLayout(m_phoneRow)->addWidget(m_phone, 1);
    m_phoneRow->layout()->addWidget(chevron(m_phoneRow));
    connect(m_phoneRow, &QpButton::clicked, this, [this] { actionPhone(); });
    m_pageLayout->addWidget(m_phoneRow);

    m_discountRow = makeBand<QWidget>(m_page, u"discountRow"_s, QpPalette::kRowHeight);
    m_discount = makeLabel(m_discountRow, u"ibDiscount"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    bandLayout(m_discountRow)->addWidget(m_discount);
    m_pageLayout->addWidget(m_discountRow);

    m_voucherRow = makeBand<QpButton>(m_page, u"voucherRow"_s, QpPalette::kRowHeight);
    m_voucherName = makeLabel(m_voucherRow, u"ibVoucherName"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    m_voucherBalance = makeLabel(m_voucherRow, u"ibVoucherBalance"_s, QpPalette::kFontBody, QpPalette::kBrandRed);
    QHBoxLayout* voucher = bandLayout(m_voucherRow);
    voucher->addWidget(m_voucherName, 1);
    voucher->addWidget(m_voucherBalance);
    voucher->addWidget(chevron(m_voucherRow));
    connect(m_voucherRow, &QpButton::clicked, this, [this] { actionVoucher(); });
    m_pageLayout->addWidget(m_voucherRow);

    m_rechargeRow = makeBand<QWidget>(m_page, u"rechargeRow"_s, QpPalette::kRowHeight);
    m_recharge = new QpButton(m_rechargeRow);
    m_recharge->setObjectName(u"ibRecharge"_s);
    m_recharge->setTitle(u"充值"_s);
    m_recharge->setFontSize(QpPalette::kFontBody);
    m_recharge->setTitleColor(QpPalette::kBrandRed);
    m_recharge->setFixedWidth(kFavWidth + QpPalette::kMargin * 2);
    QHBoxLayout* recharge = bandLayout(m_rechargeRow);
    recharge->addWidget(makeLabel(m_rechargeRow, u"rechargeCaption"_s, QpPalette::kFontBody, QpPalette::kTextDark), 1);
    m_rechargeRow->findChild<QpLabel*>(u"rechargeCaption"_s)->setText(u"现金券充值"_s);
    recharge->addWidget(m_recharge);
    connect(m_recharge, &QpButton::clicked, this, [this] { actionRecharge(); });
    m_pageLayout->addWidget(m_rechargeRow);

    // The tables: stores then products, each with its header and, from four entries, its footer.
    m_storeTable = new QpTableView(QpTableView::Style::Plain, m_page);
    m_storeTable->setObjectName(u"storeTable"_s);
    m_storeTable->registerCell(QpShopCell::kIdentifier, [] { return new QpShopCell; });
    m_productTable = new QpTableView(QpTableView::Style::Plain, m_page);
    m_productTable->setObjectName(u"productTable"_s);
    m_productTable->registerCell(QpProductCell::kIdentifier, [] { return new QpProductCell; });
    for (QpTableView* table : {m_storeTable, m_productTable}) {
        table->setFixedHeight(0);
        table->setDataSource(this);
        table->setDelegate(this);
        m_pageLayout->addWidget(table);
    }
    m_shopHeader = sectionHeader(u"shopHeader"_s, u"适用门店"_s);
    m_productHeader = sectionHeader(u"productHeader"_s, u"商户商品"_s);

    m_moreShop = new QpButton;
    m_moreShop->setObjectName(u"moreshop"_s);
    m_moreShop->setBackgroundColor(QpPalette::kWhite);
    m_moreShopLabel = makeLabel(m_moreShop, u"moreshopLabel"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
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
        kept->setParent(kept == m_shopHeader || kept == m_moreShop ? m_storeTable : m_productTable);
        kept->hide();
    }

    m_pageLayout->addStretch(1);

    auto* intro = new IntroView(this);
    m_intro = intro;
    m_introText = intro->text;
    connect(intro->close, &QpButton::clicked, this, [this] { actionIntroClose(); });
    m_intro->hide();
}

void QpMerchantDetailViewController::buildFooters() {
    m_oneFooter = new QWidget(this);
    m_oneFooter->setObjectName(u"oneButtonFooter"_s);
    QpPalette::fillBackground(m_oneFooter, QpPalette::kWhite);
    QpPalette::addHairlines(m_oneFooter, true, false);
    m_bigButton = makeFooterButton(m_oneFooter, u"bigButton"_s, QpPalette::kBrandRed);
    connect(m_bigButton, &QpButton::clicked, this, [this] { actionSite(); });

    m_twoFooter = new QWidget(this);
    m_twoFooter->setObjectName(u"twoButtonFooter"_s);
    QpPalette::fillBackground(m_twoFooter, QpPalette::kWhite);
    QpPalette::addHairlines(m_twoFooter, true, false);
    m_orderButton = makeFooterButton(m_twoFooter, u"orderListButton"_s, QpPalette::kBrandRed);
    m_orderButton->setTitle(u"我的订单"_s);
    m_orderButton->setTitle(u"我的订单"_s, QpButton::Highlighted);
    connect(m_orderButton, &QpButton::clicked, this, [this] { actionOrderList(); });
    m_smallButton = makeFooterButton(m_twoFooter, u"smallButton"_s, QpPalette::kTextGrey);
    connect(m_smallButton, &QpButton::clicked, this, [this] { actionSite(); });

    m_oneFooter->hide();
    m_twoFooter->hide();
}

void QpMerchantDetailViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    relayout();
}

void QpMerchantDetailViewController::relayout() {
    if (!m_scroll) return;
    const int w = width();
    const int m = QpPalette::kMargin * 2;
    const bool footer = m_oneFooter->isVisibleTo(this) || m_twoFooter->isVisibleTo(this);
    const int bottom = footer ? kFooterHeight : 0;
    m_scroll->setGeometry(0, 0, w, height() - bottom);
    const int buttonTop = (kFooterHeight - QpPalette::kButtonRowHeight) / 2;
    m_oneFooter->setGeometry(0, height() - kFooterHeight, w, kFooterHeight);
    m_bigButton->setGeometry(m, buttonTop, w - 2 * m, QpPalette::kButtonRowHeight);
    m_twoFooter->setGeometry(0, height() - kFooterHeight, w, kFooterHeight);
    const int half = (w - 3 * m) / 2;
    m_orderButton->setGeometry(m, buttonTop, half, QpPalette::kButtonRowHeight);
    m_smallButton->setGeometry(2 * m + half, buttonTop, w - 3 * m - half, QpPalette::kButtonRowHeight);

    m_introArea->setGeometry(0, 0, w - kFavWidth - QpPalette::kMargin, kHeaderHeight);
    m_logo->setGeometry(m, (kHeaderHeight - kLogoSide) / 2, kLogoSide, kLogoSide);
    const int textX = m + kLogoSide + QpPalette::kHudMargin;
    const int textW = qMax(0, w - textX - kFavWidth - QpPalette::kMargin);
    const int line = 18;
    const int top = (kHeaderHeight - kLogoSide) / 2 - 2;
    m_name->setGeometry(textX, top, textW, line + 4);
    m_fullName->setGeometry(textX, top + line + 4, textW, line);
    m_label->setGeometry(textX, top + 2 * line + 4, textW, line);
    m_productCount->setGeometry(textX, top + 3 * line + 4, textW / 2, line);
    m_storeCount->setGeometry(textX + textW / 2, top + 3 * line + 4, textW - textW / 2, line);
    m_favArea->setGeometry(w - kFavWidth - QpPalette::kMargin, 0, kFavWidth, kHeaderHeight);
    m_star->setGeometry((kFavWidth - 22) / 2, kHeaderHeight / 2 - 22, 22, 22);
    m_favText->setGeometry(0, kHeaderHeight / 2 + 2, kFavWidth, line);

    m_page->setFixedWidth(m_scroll->width());
    m_page->adjustSize();
    m_scroll->setContentSize(QSizeF(m_page->width(), m_page->height()));
}

void QpMerchantDetailViewController::setBar() {
    QPointer<QpMerchantDetailViewController> self(this);
    setNavigationTitle(kTitle, QpNaviTitleStyle::Text, QpNaviBackItem(), {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                       [self](unsigned event, int index) {
                           if (!self || event != QpNaviEvent::MoreItem || index != QpNaviMoreCode::Share) return false;
                           if (self->m_detail) AppDelegate::sharedDelegate()->shareInfo(QpModelRef<QpModelBase>(self->m_detail->merchant));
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
    loadingShow();
    QpNetworking::instance()->POST(kInfoPath, QJsonObject{{u"merchantId"_s, merchantIdValue()}},
        guarded([this](const QpModelRef<QpModelMerchantDetail>& detail, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            if (!detail->display) return showNoAccess();
            m_detail = detail;
            showDetail();
        }));
}

void QpMerchantDetailViewController::requestStores() {
    const QpLocationCoordinate here = QpMapService::instance()->location();
    const QJsonObject body{{u"clickSort"_s, u"desc"_s}, {u"distance"_s, 0}, {u"regionId"_s, 0}, {u"merchantTypeId"_s, 0},
                           {u"orderBy"_s, 0}, {u"merchantId"_s, merchantIdValue()}, {u"longitude"_s, here.longitude},
                           {u"latitude"_s, here.latitude}, {u"startIdx"_s, 0}, {u"pageSize"_s, kStorePageSize},
                           {u"storeId"_s, 0}};
    QpNetworking::instance()->POST(kStoresPath, body,
        guarded([this](const QpModelRef<QpModelStoreList>& stores, const QpError& error, const QpResponse& response) {
            if (error || response.handled()) return;
            m_storeList.clear();
            for (qsizetype i = 0; i < stores->list.size(); ++i)
                if (!stores->list.isNull(i)) m_storeList.append(stores->list.value(i));
            if (m_storeList.isEmpty()) {
                hideViewToCell(m_storeTable, m_rechargeRow);
                relayout();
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
    QpNetworking::instance()->POST(kProductsPath, body,
        guarded([this](const QpModelRef<QpModelProductList>& products, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            if (!products->list.has()) return;   // no list at all: the section stays as it is
            m_productList.clear();
            for (qsizetype i = 0; i < products->list.size(); ++i)
                if (!products->list.isNull(i)) m_productList.append(products->list.value(i));
            if (m_productList.isEmpty()) {
                hideViewToCell(m_productTable, m_storeTable);
                relayout();
                return;
            }
            const int count = int(m_productList.size());
            m_productTable->setFixedHeight(count <= kFoldedRows ? kSectionHeader + kProductRow * count
                                                                : kSectionHeader + kProductRow * kFoldedRows + kSectionFooter);
            m_productTable->show();
            m_productTable->reloadData();
            relayout();
        }));
}

// --- Showing the answers ---

void QpMerchantDetailViewController::showNoAccess() {
    addListTypeView(this, 1, u"ic_exclamation"_s, u"抱歉，您暂时无权访问！"_s, QString(), [] {});
    clearNaviMoreItems();
    setNavigationTitle(kTitle, QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, QpNaviItems::empty(),
                       [](unsigned, int) { return false; });
    setNaviAlpha(1);
}

void QpMerchantDetailViewController::showDetail() {
    const QpMerchantModle& merchant = *m_detail->merchant;
    const QImage placeholder = QpImages::named(u"ic_default_mid_image"_s);
    m_logo->setImage(placeholder);
    if (!QpIsBlank(merchant.logoUrl.toString())) cacheImageWithURL(m_logo, merchant.logoUrl.toString(), placeholder);
    m_name->setText(merchant.name.toString());
    m_fullName->setText(QpIsBlank(merchant.fullName.toString()) ? QString() : merchant.fullName.toString());
    m_label->setText(merchant.label.toString());
    const qint64 products = merchant.productCount.toLongLong();
    const qint64 stores = merchant.storeCount.toLongLong();
    m_productCount->setText(products < 1 ? u"商品：-"_s : u"商品：%1"_s.arg(products));
    m_storeCount->setText(stores < 1 ? u"门店：-"_s : u"门店：%1"_s.arg(stores));
    m_introText->setText(merchant.mdescription.toString());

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
        m_voucherBalance->setText(QString::asprintf("%.2f", voucher.walletItem->money.toDouble()));
    } else {
        hideViewToCell(m_voucherRow, m_discountRow);
    }
    if (!m_detail->isVoucherRecharge) hideViewToCell(m_rechargeRow, m_voucherRow);

    const QString button = merchant.forwardButtonValue.toString();
    if (merchant.isExternalForward && !QpIsBlank(merchant.orderSyncPullUrl.toString())) {
        m_smallButton->setTitle(button);
        m_smallButton->setTitle(button, QpButton::Highlighted);
        m_twoFooter->show();
    } else if (merchant.isExternalForward) {
        m_bigButton->setTitle(button);
        m_bigButton->setTitle(button, QpButton::Highlighted);
        m_oneFooter->show();
    }
    showFavorite();
    relayout();
}

void QpMerchantDetailViewController::showFavorite() {
    const bool favorited = m_detail && m_detail->favorited;
    m_star->setImage(QpImages::named(favorited ? u"ic_star_sel"_s : u"ic_star"_s));
    m_favText->setText(favorited ? u"已收藏"_s : u"收藏"_s);
}

QString QpMerchantDetailViewController::moreStoresText() const {
    if (m_isExpand) return u"收起"_s;
    return u"还有%1门店"_s.arg(qMax<qsizetype>(0, m_storeList.size() - kFoldedRows));
}

void QpMerchantDetailViewController::setStoreTableHeight(int height) {
    m_storeTable->setFixedHeight(height);
    relayout();
}

void QpMerchantDetailViewController::showStores() {
    const int count = int(m_storeList.size());
    m_moreShopLabel->setText(moreStoresText());
    if (count <= kFoldedRows) setStoreTableHeight(kSectionHeader + kStoreRow * count);
    else if (m_isExpand) setStoreTableHeight(kSectionHeader + kSectionFooter + kStoreRow * count);
    else setStoreTableHeight(kSectionHeader + kStoreRow * kFoldedRows + kSectionFooter);
    m_storeTable->reloadData();
}

// --- Tables ---

int QpMerchantDetailViewController::numberOfRowsInSection(QpTableView* tableView, int) {
    if (tableView == m_productTable) return int(qMin<qsizetype>(m_productList.size(), kFoldedRows));
    return int(m_isExpand ? m_storeList.size() : qMin<qsizetype>(m_storeList.size(), kFoldedRows));
}

qreal QpMerchantDetailViewController::heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath&) {
    return tableView == m_productTable ? kProductRow : kStoreRow;
}

qreal QpMerchantDetailViewController::heightForHeaderInSection(QpTableView*, int) { return kSectionHeader; }

qreal QpMerchantDetailViewController::heightForFooterInSection(QpTableView* tableView, int) {
    const qsizetype count = tableView == m_productTable ? m_productList.size() : m_storeList.size();
    return count > kFoldedRows ? kSectionFooter : 0;
}

QWidget* QpMerchantDetailViewController::viewForHeaderInSection(QpTableView* tableView, int) {
    QWidget* header = tableView == m_productTable ? m_productHeader : m_shopHeader;
    header->show();
    return header;
}

QWidget* QpMerchantDetailViewController::viewForFooterInSection(QpTableView* tableView, int section) {
    if (heightForFooterInSection(tableView, section) <= 0) return nullptr;
    QWidget* footer = tableView == m_productTable ? static_cast<QWidget*>(m_moreProduct) : static_cast<QWidget*>(m_moreShop);
    footer->show();
    return footer;
}

QpTableViewCell* QpMerchantDetailViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    if (tableView == m_productTable) {
        auto* cell = static_cast<QpProductCell*>(tableView->dequeueReusableCell(QpProductCell::kIdentifier, indexPath));
        if (indexPath.row < m_productList.size()) cell->configCell(*m_productList.at(indexPath.row));
        return cell;
    }
    auto* cell = static_cast<QpShopCell*>(tableView->dequeueReusableCell(QpShopCell::kIdentifier, indexPath));
    if (indexPath.row < m_storeList.size()) cell->configCell(*m_storeList.at(indexPath.row)->store);
    return cell;
}

void QpMerchantDetailViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (tableView == m_productTable) {
        if (indexPath.row >= m_productList.size()) return;
        const QpModelProduct& product = *m_productList.at(indexPath.row)->product;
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
    m_isExpand = !m_isExpand;
    const double from = m_isExpand ? 0 : 180;
    const double to = m_isExpand ? 180 : 0;
    QPointer<QpTransformView> arrow(m_moreShopArrow);
    QpAnimation::animate(kArrowTurnMs, m_moreShopArrow, [arrow, from, to](qreal progress) {
        if (arrow) arrow->setTransform(QTransform().rotate(from + (to - from) * progress));
    });
    showStores();
}

void QpMerchantDetailViewController::actionFavorite() {
    if (!m_detail) return;   // nothing to mark before a merchant is shown
    const QJsonValue id = m_detail->merchant->merchantId.json();
    const bool favorited = m_detail->favorited;
    const auto done = guarded([this, favorited](const QpModelRef<QpModelCommonPkg>&, const QpError& error, const QpResponse& response) {
        loadingHide();
        if (error || response.handled() || !m_detail) return;
        m_detail.edit().favorited = !favorited;
        showFavorite();
        toast(m_detail->favorited ? u"收藏成功"_s : u"取消成功"_s);
    });
    loadingShow();
    if (favorited) QpNetworking::instance()->POST(kRemoveFavoritePath, QJsonObject{{u"merchantIds"_s, id}}, done);
    else QpNetworking::instance()->POST(kAddFavoritePath, QJsonObject{{u"merchantId"_s, id}}, done);
}

void QpMerchantDetailViewController::actionIntro() {
    if (!m_detail) return;
    popType(m_intro, 1, nullptr, this, 1, 0, 1, 0.7, QpEdgeInsets(), QVariant(), QVariant());
}

void QpMerchantDetailViewController::actionIntroClose() { popClose(m_intro); }

void QpMerchantDetailViewController::actionPhone() {
    if (!m_detail) return;
    const QString number = m_detail->merchant->phoneNo.toString();
    if (!QpIsBlank(number)) QpUtility::dial(number);
}

void QpMerchantDetailViewController::actionVoucher() {
    if (!m_detail) return;
    QpPushScreen(navigationController(), QpScreens::MerchantVoucherHistory,
                 {{u"merchantId"_s, m_detail->merchant->merchantId.json().toVariant().toString()}});
}

void QpMerchantDetailViewController::actionRecharge() {
    QpModelRef<QpModelMerchantVoucherItem> item;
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
    const QUrl address(m_detail->merchant->orderSyncPullUrl.toString().trimmed(), QUrl::TolerantMode);
    QpPushOutsidePage(navigationController(), address);
}

// The merchant's own site, after the user confirmed leaving for it.
void QpMerchantDetailViewController::actionSite() {
    if (!m_detail) return;
    QPointer<QpMerchantDetailViewController> self(this);
    QpAlertView::alert(u"提示"_s, u"您即将跳转到第三方的官网页面，确认跳转吗？"_s, u"取消"_s, {u"确认"_s})->show([self](int index) {
        if (!self || index != 1 || !self->m_detail) return;
        const QUrl address(self->m_detail->merchant->serviceUrl.toString().trimmed(), QUrl::TolerantMode);
        QpPushOutsidePage(self->navigationController(), address);
    });
}
