/*
 * Builds and runs one product's detail screen. viewDidLoad assembles a scrolling page: a picture
 * area, the name and price block, the pay-way band, the count, delivery, pick-up and points rows,
 * and a web detail section. A fixed bottom bar below it holds merchant, favourite, cart,
 * add-to-cart and buy-now controls. Each viewWillAppear fetches the product and subscribes to
 * "order" notifications, which fetch it again; a successful answer fills the views through
 * setupViews, or the no-access page replaces them when the product is not displayable. Buying
 * branches on the product type number: 1 and 4 apply for an order, while 2 and 3 open an outside
 * page after a confirmation alert.
 */
#include "QpProductDetailViewController.h"
#include "QpTouch.h"
#include "AdView.h"
#include "QpSession.h"
#include "QpAlertView.h"
#include "QpApiCart.h"
#include "QpApiFavorite.h"
#include "QpApiOrder.h"
#include "QpApiProduct.h"
#include "QpAutoLayOutEx.h"
#include "QpBaseListTypeInfo.h"
#include "QpButton.h"
#include "QpButtonCount.h"
#include "QpControlActions.h"
#include "QpControlEvent.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpModelCommonPkg.h"
#include "QpModelMapper.h"
#include "QpModelOrderGroup.h"
#include "QpModelSummaryReport.h"
#include "QpMoney.h"
#include "QpNavigationBar.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpOutsidePage.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpProductOrderApplyParams.h"
#include "QpProductRowFill.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include "QpProductShowcase.h"
#include "QpWebView.h"
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpProductDetailViewController, QpStoryboards::Product);

namespace {
constexpr int kSectionHeight = 44;
constexpr int kBottomBarHeight = 50;
constexpr int kBadgeSize = 16;
constexpr int kIconSize = 22;
// Left and right inset of every row and of the info block: half the wide margin plus 2 pixels.
constexpr int kRowMargin = QpPalette::kMarginWide / 2 + 2;

// A widget that runs `tap` on a single click: the bottom bar's merchant, favourite and cart views.
class TapView : public QWidget {
public:
    // A null tap is allowed; mouseReleaseEvent checks m_tap before calling it.
    explicit TapView(std::function<void()> tap, QWidget* parent = nullptr) : QWidget(parent), m_tap(std::move(tap)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Fires on release only, and only when the release point is still inside the widget and
        // QpTouch::isTap accepts the event.
        if (rect().contains(event->position().toPoint()) && QpTouch::isTap(event) && m_tap) m_tap();
    }

private:
    std::function<void()> m_tap;
};

// The weight passed to QpPage::label is chosen by bold; the text is set after creation.
QpLabel* makeLabel(const QString& text, qreal size, const QColor& color, QWidget* parent, bool bold = false) {
    QpLabel* label = QpPage::label(parent, size, color, bold ? QpPage::Bold : QpPage::Plain);
    label->setText(text);
    return label;
}

// A white row of the page: a caption on the left and, when wanted, a value label tagged 1001.
QWidget* sectionRow(const QString& name, const QString& caption, QWidget* parent, QWidget* trailing = nullptr) {
    QWidget* row = QpPage::band(parent, name, kSectionHeight);
    // Relies on QpPage::band giving the row a QHBoxLayout; the static_cast does not check this.
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    layout->setContentsMargins(kRowMargin, 0, kRowMargin, 0);
    layout->addWidget(makeLabel(caption, QpPalette::kFontBody, QpPalette::kTextGrey, row));
    // A trailing widget is pushed to the right edge by the stretch placed before it.
    if (trailing) {
        layout->addStretch(1);
        layout->addWidget(trailing);
    } else {
        // Without a trailing widget, an empty value label takes the remaining width (stretch 1).
        // initProductView finds it again through tag 1001 to set its text.
        auto* value = makeLabel(QString(), QpPalette::kFontBody, QpPalette::kTextDark, row);
        QpViewTag::setTag(value, 1001);
        layout->addWidget(value, 1);
    }
    return row;
}

// Builds a TapView column with a 22x22 icon centred above a centred caption. When icon or label is
// non-null it receives the created widget; this is how m_favIcon and m_favLabel are obtained.
QWidget* barItem(const QString& name, QpImageView** icon, QpLabel** label, const QString& image, const QString& text,
                 std::function<void()> tap, QWidget* parent) {
    auto* item = new TapView(std::move(tap), parent);
    item->setObjectName(name);
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, QpPalette::kGapSmall, 0, QpPalette::kGapSmall);
    column->setSpacing(1);
    auto* i = new QpImageView(item);
    i->setImage(QpImages::named(image));
    i->setFixedSize(kIconSize, kIconSize);
    column->addWidget(i, 0, Qt::AlignHCenter);
    auto* l = makeLabel(text, QpPalette::kFontTag, QpPalette::kTextDark, item);
    l->setTextAlignment(Qt::AlignCenter);
    column->addWidget(l);
    if (icon) *icon = i;
    if (label) *label = l;
    return item;
}
}  // namespace

QpProductDetailViewController::QpProductDetailViewController() {
    setObjectName(QpScreens::ProductDetail.nameString());
}

QpProductDetailViewController::~QpProductDetailViewController() {
    // The token is only live between viewWillAppear and viewDidDisappear, so it is removed only
    // while m_observing is set.
    if (m_observing) QpNotificationCenter::defaultCenter().removeObserver(m_orderObserver);
}

QUrl QpProductDetailViewController::consoleAddress(const QString& serverBase, const QString& token, qint64 merchantId,
                                                   const QString& exUrl) {
    // toPercentEncoding escapes everything but unreserved characters, so an & or = inside the
    // token or exUrl cannot split the query.
    const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    // serverBase is used as given and needs a trailing slash. Example: merchantId 42 and exUrl
    // "a&b" give "...&merchantId=42&platformUrl=a%26b".
    const QString text = serverBase + u"app/console/product/doProductDetailThird.do?token_user="_s +
                         encoded(token) + u"&merchantId="_s + QString::number(merchantId) +
                         u"&platformUrl="_s + encoded(exUrl);
    return QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
}

QString QpProductDetailViewController::badgeText(qint64 count) {
    if (count <= 0) return {};
    // Examples: 0 or -3 give an empty string, 7 gives "7", 99 gives "99", 100 gives "99+".
    return count >= 100 ? u"99+"_s : QString::number(count);
}

// Searches all descendants by object name, for example "countView" or "productPropertyView", and
// returns null when none matches.
QWidget* QpProductDetailViewController::section(const QString& name) const { return findChild<QWidget*>(name); }

// m_productType comes from the pushed property or, after a fetch, from the answer; it is read
// through QpValue as an int and compared with 1 to 4.
int QpProductDetailViewController::productTypeValue() const { return QpValue(QJsonValue::fromVariant(m_productType)).toInt(); }

void QpProductDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    // The page is built before the bottom bar so the bar is added below it in the controller's
    // layout. The scroll delegate can only be set once m_scroll exists.
    buildPage();
    buildBottomBar();
    m_scroll->setDelegate(this);
    // Stays disabled until setupViews runs on the first successful product answer.
    m_buyNow->setEnabled(false);
}

void QpProductDetailViewController::buildPage() {
    m_scroll = new QpPage(this);
    m_scroll->setObjectName(u"myScrollView"_s);
    m_scroll->setAlwaysBounceVertical(true);
    m_page = m_scroll->columnWidget();
    m_pageLayout = m_scroll->column();
    // Zero spacing means every gap on the page comes from the explicit addSpacing calls below.
    m_pageLayout->setSpacing(0);

    const int w = QpScreen::width();
    m_headAdView = new QWidget(m_page);
    m_headAdView->setObjectName(u"headAdView"_s);
    // The picture area is three quarters of the screen width; for example, width 375 gives 281
    // after int truncation. barOverPicture uses the same 0.75 factor.
    m_headAdView->setFixedHeight(int(w * 0.75));
    m_pageLayout->addWidget(m_headAdView);

    auto* info = new QWidget(m_page);
    QpPalette::fillBackground(info, QpPalette::kWhite);
    auto* column = new QVBoxLayout(info);
    column->setContentsMargins(kRowMargin, QpPalette::kMargin, kRowMargin, QpPalette::kMargin);
    column->setSpacing(QpPalette::kGapSmall);
    m_title = makeLabel(QString(), QpPalette::kFontTitle, QpPalette::kTextDark, info, true);
    m_title->setObjectName(u"titleLable"_s);
    m_title->setNumberOfLines(2);
    m_subTitle = makeLabel(QString(), QpPalette::kFontSmall, QpPalette::kTextGrey, info);
    m_subTitle->setObjectName(u"subTitleLable"_s);
    m_subTitle->setNumberOfLines(2);
    column->addWidget(m_title);
    column->addWidget(m_subTitle);
    auto* prices = new QHBoxLayout;
    prices->setSpacing(QpPalette::kMargin);
    m_discount = makeLabel(QString(), QpPalette::kFontPicker, QpPalette::kBrandRed, info, true);
    m_discount->setObjectName(u"discountLable"_s);
    m_origin = makeLabel(QString(), QpPalette::kFontSmall, QpPalette::kTextGrey, info);
    m_origin->setObjectName(u"originePriceLable"_s);
    m_firstIcon = makeLabel(QString(), QpPalette::kFontTag, QpPalette::kTextOnAccent, info);
    m_firstIcon->setObjectName(u"firstIconLable"_s);
    m_secondIcon = makeLabel(QString(), QpPalette::kFontTag, QpPalette::kTextOnAccent, info);
    m_secondIcon->setObjectName(u"secondIconLable"_s);
    // Both delivery badges are 16x16; QpProductRowFill::setDeliveryBadges fills them in
    // initProductView.
    for (QpLabel* badge : {m_firstIcon, m_secondIcon}) badge->setFixedSize(kBadgeSize, kBadgeSize);
    prices->addWidget(m_discount);
    // Bottom-aligned so the smaller struck-through price sits on the baseline side of the larger
    // price to pay.
    prices->addWidget(m_origin, 0, Qt::AlignBottom);
    prices->addStretch(1);
    prices->addWidget(m_firstIcon);
    prices->addWidget(m_secondIcon);
    column->addLayout(prices);
    m_saleCountAndLeft = makeLabel(QString(), QpPalette::kFontSmall, QpPalette::kTextGrey, info);
    m_saleCountAndLeft->setObjectName(u"saleCountAndLeft"_s);
    column->addWidget(m_saleCountAndLeft);
    m_pageLayout->addWidget(info);

    m_property = QpPage::band(m_page, u"productPropertyView"_s, kSectionHeight);
    auto* ways = static_cast<QHBoxLayout*>(m_property->layout());
    ways->setContentsMargins(kRowMargin, 0, kRowMargin, 0);
    ways->setSpacing(-1);   // the style's spacing
    const QStringList wayNames{u"canArrivePayIcon"_s, u"canBenifitePayIcon"_s, u"canThirdPayIcon"_s};
    const QStringList wayTexts{u"货到付款"_s, u"余额支付"_s, u"在线支付"_s};
    // The three icon and caption pairs are each followed by a stretch, which spaces them evenly.
    // Their index order matches the ways array in initProductView.
    for (int i = 0; i < 3; ++i) {
        m_payIcons[i] = new QpImageView(m_property);
        m_payIcons[i]->setObjectName(wayNames.at(i));
        m_payIcons[i]->setFixedSize(kBadgeSize, kBadgeSize);
        ways->addWidget(m_payIcons[i]);
        ways->addWidget(makeLabel(wayTexts.at(i), QpPalette::kFontSmall, QpPalette::kTextDark, m_property));
        ways->addStretch(1);
    }
    m_pageLayout->addSpacing(QpPalette::kMargin);
    m_pageLayout->addWidget(m_property);

    // Created without a parent; adding it to the row's layout in sectionRow reparents it.
    m_count = new QpButtonCount;
    m_count->setObjectName(u"ibCount"_s);
    QpControlActions::setAction(m_count, u"qpProductCount"_s, QpControlEvent::ValueChanged, [this](QWidget*) {
        // Compared against maxCount from the current detail, or against 0 while no detail is
        // loaded.
        const qint64 max = m_detail ? m_detail->product->maxCount.toLongLong() : 0;
        if (qint64(m_count->number()) == max) toast(u"到达购买上限"_s);
    });
    m_countView = sectionRow(u"countView"_s, u"购买数量"_s, m_page, m_count);
    m_deliverView = sectionRow(u"deliverInfoView"_s, u"快递"_s, m_page);
    auto* arrow = new QpImageView(m_page);
    // The forward image is rotated by -90 degrees to serve as a 12x12 indicator. The whole pick-up
    // row later gets an overlay button.
    arrow->setImage(QpImages::named(u"ic_forward-vector_d_sg"_s).transformed(QTransform().rotate(-90)));
    arrow->setFixedSize(12, 12);
    m_pickUpView = sectionRow(u"pickUpInfoView"_s, u"自提点"_s, m_page, arrow);
    m_scoreView = sectionRow(u"scoreInfoView"_s, u"积分"_s, m_page);
    for (QWidget* row : {m_countView, m_deliverView, m_pickUpView, m_scoreView}) {
        // A one-pixel gap separates consecutive white rows.
        m_pageLayout->addSpacing(1);
        m_pageLayout->addWidget(row);
    }

    m_webSection = new QpProductWebSection(m_page);
    m_webView = m_webSection->webView();
    m_pageLayout->addSpacing(QpPalette::kMargin);
    m_pageLayout->addWidget(m_webSection);
    // The stretch keeps short content packed at the top of the column.
    m_pageLayout->addStretch(1);
}

void QpProductDetailViewController::buildBottomBar() {
    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(u"qpProductBottomBar"_s);
    m_bottomBar->setFixedHeight(kBottomBarHeight);
    QpPalette::fillBackground(m_bottomBar, QpPalette::kWhite);
    // Stretch factors below are 1 for each of the three items and 2 for each button, seven parts
    // in all. Example: width 350 gives 50 per item and 100 per button.
    layout()->addWidget(m_bottomBar);   // under the page
    auto* row = new QHBoxLayout(m_bottomBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(barItem(u"merchantView"_s, nullptr, nullptr, u"ic_home_b"_s, u"商户"_s,
                           [this] { handleMerchantTap(); }, m_bottomBar), 1);
    row->addWidget(barItem(u"favoriteView"_s, &m_favIcon, &m_favLabel, u"ic_star"_s, u"收藏"_s,
                           [this] { handleFavoriteTap(); }, m_bottomBar), 1);
    QWidget* cart = barItem(u"cartView"_s, nullptr, nullptr, u"ic_shoppingcart"_s, u"购物车"_s,
                            [this] { handleCartTap(); }, m_bottomBar);
    // Child of the cart item but outside its layout, so eventFilter places it by hand on each
    // resize. It stays hidden until refreshCartBadge reports a positive count.
    m_cartBadge = makeLabel(QString(), QpPalette::kFontTag, QpPalette::kTextOnAccent, cart);
    m_cartBadge->setObjectName(u"cartGoodsNo"_s);
    m_cartBadge->setTextAlignment(Qt::AlignCenter);
    QpPalette::fillBackground(m_cartBadge, QpPalette::kBrandRed);
    m_cartBadge->hide();
    cart->installEventFilter(this);   // the badge keeps its place over the icon
    row->addWidget(cart, 1);
    // Valid here only because barItem has already filled m_favIcon and m_favLabel through its
    // out-parameters.
    m_favIcon->setObjectName(u"favoriteIconImage"_s);
    m_favLabel->setObjectName(u"favLable"_s);
    m_addCart = QpPage::accentButton(m_bottomBar, u"加入购物车"_s, u"addCartBtn"_s, QpPalette::kFontCaption);
    // Yellow at first; initButton greys it out and disables it for types 2, 3 and 4.
    m_addCart->setBackgroundColor(QpPalette::kMarkYellow);
    m_buyNow = QpPage::accentButton(m_bottomBar, u"立即购买"_s, u"buyNow"_s, QpPalette::kFontCaption);
    for (QpButton* b : {m_addCart, m_buyNow}) {
        b->setFixedHeight(kBottomBarHeight);
        row->addWidget(b, 2);
    }
    connect(m_addCart, &QpButton::clicked, this, [this] { addCartClick(); });
    connect(m_buyNow, &QpButton::clicked, this, [this] { buyNowClick(); });
}

bool QpProductDetailViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && m_cartBadge && watched == m_cartBadge->parentWidget()) {
        // Over the icon's upper right corner, never past the item's edge (it would be cut off).
        const int cartWidth = m_cartBadge->parentWidget()->width();
        const int badgeWidth = kBadgeSize + 8;
        // badgeWidth is 24 and kIconSize / 4 is 5. Cart width 60: min(35, 36) gives x = 35; width
        // 40: min(25, 16) gives 16; width 20: min(15, -4) is -4, which qMax raises to 0.
        const int x = qMax(0, qMin(cartWidth / 2 + kIconSize / 4, cartWidth - badgeWidth));
        m_cartBadge->setGeometry(x, 2, badgeWidth, kBadgeSize - 2);
    }
    // Keeps the pick-up overlay button covering the whole row. initProductView installs this
    // filter on the row.
    if (watched == m_pickUpView && event->type() == QEvent::Resize)
        if (auto* button = m_pickUpView->findChild<QpButton*>(u"qpPickUpButton"_s))
            button->setGeometry(m_pickUpView->rect());
    // Events are only observed here; each one is passed on to the base class.
    return QpBaseViewController::eventFilter(watched, event);
}

void QpProductDetailViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // Content runs under the bar only while the product is accessible; the no-access page keeps
    // its content below a plain bar.
    if (QpNavigationController* nav = navigationController()) nav->setContentUnderBar(this, !m_noAccess);
    if (!m_noAccess) setBar(barOverPicture());
    // The product is fetched again on every appearance, so returning from an order or login shows
    // fresh stock and favourite state.
    requestProductDetail();
    auto& center = QpNotificationCenter::defaultCenter();
    // Any earlier subscription is dropped first so repeated appearances never stack observers.
    if (m_observing) center.removeObserver(m_orderObserver);
    // The QPointer lets the notification callback skip its work once the controller is gone.
    QPointer<QpProductDetailViewController> self(this);
    m_orderObserver = center.addObserverForName(u"order"_s, [self](const QpNotification&) {
        if (self) self->requestProductDetail();
    });
    m_observing = true;
    // The same token is handed to the base class; viewDidDisappear clears it again.
    setPushContentObserver(QVariant::fromValue(m_orderObserver));
    refreshCartBadge();
}

bool QpProductDetailViewController::barOverPicture() const {
    // The picture lies under the bar (status line and bar) until its lower edge passes the bar's.
    const qreal edge = QpScreen::width() * 0.75 - (QpNavigationBar::kStatusBarHeight + QpPalette::kBarHeight);
    // Counts as over the picture before buildPage has created m_scroll.
    return !m_scroll || m_scroll->contentOffset().y() <= edge;
}

void QpProductDetailViewController::setBar(bool overPicture) {
    // Recorded so scrollViewDidScroll rebuilds the bar only when the state changes.
    m_overPicture = overPicture;
    const int back = overPicture ? QpNaviItemCode::BackYellow : QpNaviItemCode::Back;
    const int more = overPicture ? QpNaviItemCode::MoreYellow : QpNaviItemCode::More;
    setNavigationTitle(u""_s, QpNaviTitleStyle::Text, 0, {back}, {more}, [this](unsigned event, int index) {
        // Only Share from the more menu is handled here; returning false leaves every other event
        // to the default handling.
        if (event != QpNaviEvent::MoreItem || index != QpNaviMoreCode::Share) return false;
        QpSession::share(m_detail);
        return true;
    });
    setNaviMoreItems({QpNaviMoreCode::Home, QpNaviMoreCode::Share});
    // See-through (alpha 0) over the picture, opaque past it.
    setNaviAlpha(overPicture ? 0 : 1);
}

void QpProductDetailViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    setNaviAlpha(1);   // the next screen's bar is not see-through
}

void QpProductDetailViewController::viewDidDisappear(bool animated) {
    QpBaseViewController::viewDidDisappear(animated);
    // Stops order notifications from triggering fetches while the screen is hidden. Clearing the
    // flag keeps the destructor from removing the token a second time.
    if (m_observing) QpNotificationCenter::defaultCenter().removeObserver(m_orderObserver);
    m_observing = false;
    setPushContentObserver({});
}

void QpProductDetailViewController::requestProductDetail() {
    QpNetworking::instance()->POST(QpApiProduct::kGetProductById,
                                   {{u"productId"_s, QJsonValue::fromVariant(m_productId)}},
        guarded([this](const QpModelRef<QpModelProductDetail>& answer, const QpError& error, const QpResponse& response) {
            // On an error, or a response already handled elsewhere, the screen keeps whatever it
            // showed before.
            if (error || response.handled()) return;
            // A product that is not displayable switches the screen to the no-access page instead
            // of filling the views.
            if (!answer->display) {
                showNoAccess();
                return;
            }
            clearListTypeView(this);
            // A later successful answer leaves the no-access page and restores the bar that
            // matches the scroll position.
            if (m_noAccess) {
                m_noAccess = false;
                if (QpNavigationController* nav = navigationController()) nav->setContentUnderBar(this, true);
                setBar(barOverPicture());
            }
            m_detail = answer;
            // The answer's product type replaces any type pushed in as a property.
            m_productType = answer->product->productType.json().toVariant();
            setupViews();
        }));
}

void QpProductDetailViewController::showNoAccess() {
    // While set, scrollViewDidScroll ignores scrolling and viewWillAppear skips setBar, so the
    // plain back-only bar from this method stays.
    m_noAccess = true;
    if (QpNavigationController* nav = navigationController()) nav->setContentUnderBar(this, false);
    addListTypeView(this, 1, u"ic_exclamation"_s, u"抱歉，您暂时无权访问！"_s, QString(), {});
    setNavigationTitle(u"商品详情"_s, QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, QpNaviItems::empty(), naviBlock());
    setNaviAlpha(1);
}

void QpProductDetailViewController::setupViews() {
    // Runs on every successful answer, so each step tolerates repeats: createAdView removes the
    // previous carousel, and the pick-up button is reused.
    initButton();
    m_buyNow->setEnabled(true);
    createAdView();
    initProductView();
}

void QpProductDetailViewController::initButton() {
    const int type = productTypeValue();
    // Types 2, 3 and 4 cannot go into the cart. Type 1 keeps the titles set in buildBottomBar.
    const bool outside = type == 2 || type == 3 || type == 4;
    m_addCart->setEnabled(!outside);
    m_addCart->setBackgroundColor(outside ? QpPalette::kTextPlaceholder : QpPalette::kMarkYellow);
    if (type == 2 || type == 3) m_buyNow->setTitle(u"官网购买"_s);
    else if (type == 4) m_buyNow->setTitle(u"立即申购"_s);
}

void QpProductDetailViewController::createAdView() {
    // Deleting through the QPointer is a no-op on the first call, when it holds null. It also
    // removes the previous carousel before a new one is built from the answer's images.
    delete m_adView.data();
    m_adView = QpProductShowcase::carousel(m_headAdView, m_detail->images);
}

void QpProductDetailViewController::initProductView() {
    const QpModelProduct& product = *m_detail->product;
    m_title->setText(product.productName.toString());
    m_subTitle->setText(product.introduction.toString());

    setTailStrikeString(m_origin, product.price.money().toString(), QpPalette::kTextGrey,
                        QpPalette::font(QpPalette::kFontSmall));
    // Shown again on each fill because the type-4 branch may hide it.
    m_origin->show();
    if (productTypeValue() == 4) {
        if (product.hardMoney.has()) {
            m_discount->setText(u"定金：%1"_s.arg(product.hardMoney.money().toString()));
            const QpModelDiscount& discount = *m_detail->discount;
            const QpMoney member = discount.memberPrice.money();
            const QpMoney sale = product.salePrice.money();
            // The amount is the member price when it is positive, otherwise the sale price.
            // Example: member price 0 and sale price 199 give 199; the label is hidden when the
            // chosen amount is not positive.
            const QpMoney whole = member > QpMoney() ? member : sale;
            m_origin->setText(u"（金额：%1）"_s.arg(whole.toString()));
            m_origin->setVisible(whole > QpMoney());
        }
    } else {
        // For every other type, QpProductRowFill::priceToPay works out the displayed price from
        // the product and its discount.
        m_discount->setText(QpProductRowFill::priceToPay(&product, m_detail->discount.get()).toString());
    }
    QpProductRowFill::setDeliveryBadges(m_firstIcon, m_secondIcon, product.canPickUp.toBool(), product.canPost.toBool());
    m_saleCountAndLeft->setText(u"销量：%1\t库存：%2"_s.arg(product.saleCount.toLongLong()).arg(product.amount.toLongLong()));
    // Index order matches buildPage: cash on delivery, balance, third-party payment.
    const bool ways[3] = {product.cashOnDelivery, product.isBalancePayment, product.isThirdPayment};
    for (int i = 0; i < 3; ++i)
        m_payIcons[i]->setImage(QpImages::named(ways[i] ? u"ic_check_y"_s : u"ic_disable_gray"_s));

    // A nonzero listStyle lets the buyer choose a count. Min and max are clamped to at least 0
    // before the unsigned conversion; for example, min -1 and max 5 give range 0..5, starting at
    // 0.
    if (product.listStyle.toInt() != 0) {
        m_count->setNumberMin(quint64(qMax<qint64>(0, product.minCount.toLongLong())));
        m_count->setNumberMax(quint64(qMax<qint64>(0, product.maxCount.toLongLong())));
        m_count->setNumber(quint64(qMax<qint64>(0, product.minCount.toLongLong())));
    } else {
        hideViewToCell(m_countView, m_property);
    }
    if (product.canPost.toBool()) {
        // Fills the value label tagged 1001 by sectionRow.
        if (auto* value = qobject_cast<QLabel*>(getSubviewWithTag(m_deliverView, 1001))) value->setText(product.postContent.toString());
    } else {
        hideViewToCell(m_deliverView, m_countView);
    }
    if (product.canPickUp.toBool()) {
        // Found by name on later fills, so only one overlay button is ever created per row.
        auto* button = m_pickUpView->findChild<QpButton*>(u"qpPickUpButton"_s);
        if (!button) {
            button = new QpButton(m_pickUpView);
            button->setObjectName(u"qpPickUpButton"_s);
            connect(button, &QpButton::clicked, this, [this] {
                // Opens the pick-up place list for this product's merchant with choosing turned
                // off.
                QpPushScreen(QpSelectedTabStack(this), QpScreens::PickUpPlace,
                             {{u"isCanChoose"_s, false},
                              {u"merchantId"_s, m_detail->product->merchantId.json().toVariant()}});
            });
        }
        button->setGeometry(m_pickUpView->rect());   // and again whenever the row is resized
        m_pickUpView->installEventFilter(this);
        button->raise();
        button->show();
    } else {
        hideViewToCell(m_pickUpView, m_deliverView);
    }
    const QString points = product.integralGivingDescription.toString();
    // The points row is shown only when the description is not blank.
    if (!QpIsBlank(points)) {
        if (auto* value = qobject_cast<QLabel*>(getSubviewWithTag(m_scoreView, 1001))) value->setText(points);
    } else {
        hideViewToCell(m_scoreView, m_pickUpView);
    }
    setFavourite(product.isFav.toBool());
    const QString detailUrl = product.detailUrl.toString();
    // The web section is hidden when load returns false for the product's detail address.
    if (!m_webSection->load(detailUrl)) hideViewToCell(m_webSection, m_scoreView);
}

void QpProductDetailViewController::setFavourite(bool on) {
    m_favIcon->setImage(QpImages::named(on ? u"ic_star_sel"_s : u"ic_star"_s));
    m_favLabel->setText(on ? u"已收藏"_s : u"收藏"_s);
}

void QpProductDetailViewController::scrollViewDidScroll(QpScrollView*) {
    if (m_noAccess) return;
    // Rebuilds the bar only when the scroll crosses the picture's edge.
    if (barOverPicture() != m_overPicture) setBar(!m_overPicture);
}

void QpProductDetailViewController::refreshCartBadge() {
    QPointer<QpProductDetailViewController> self(this);
    QpSession::instance()->getSumaryReport(true, [self](bool ok) {
        if (!self) return;
        // A failed report counts as 0, which hides the badge.
        const qint64 count = ok ? QpSession::instance()->mineSumaryReport()->shoppingCartSummary->itemCount : 0;
        self->m_cartBadge->setText(badgeText(count));
        self->m_cartBadge->setVisible(count > 0);
    }, false, true, false, false);
}

void QpProductDetailViewController::handleFavoriteTap() {
    if (!m_detail) return;
    // The current isFav decides the direction: a favourite is removed, otherwise one is added.
    const bool remove = m_detail->product->isFav.toBool();
    const QJsonObject body{{u"productIds"_s, QJsonValue::fromVariant(m_productId)}};
    loadingShow();
    const auto done = [this, remove](const QpError& error, const QpResponse& response) {
        loadingHide();
        if (error || response.handled()) return;
        // Success writes the new state into the local detail through edit(), so the next tap goes
        // the other way without a refetch.
        m_detail.edit().product.edit().isFav = QpNumber(remove ? 0 : 1);
        setFavourite(!remove);
        toast(remove ? u"取消成功"_s : u"收藏成功"_s);
    };
    // The two endpoints answer with different model types, so each gets its own guarded wrapper
    // around the shared done handler.
    if (remove)
        QpNetworking::instance()->POST(QpApiFavorite::kRemoveFavoriteProduct, body,
                                       guarded([done](const QpModelRef<QpModelCommonPkg>&, const QpError& e, const QpResponse& r) { done(e, r); }));
    else
        QpNetworking::instance()->POST(QpApiFavorite::kAddFavoriteProduct, body,
                                       guarded([done](const QpModelRef<QpModelPkgBase>&, const QpError& e, const QpResponse& r) { done(e, r); }));
}

void QpProductDetailViewController::addCartClick() {
    loadingShow();
    const QJsonObject body{{u"productId"_s, QJsonValue::fromVariant(m_productId)},
                           {u"amount"_s, qint64(m_count->number())}};
    QpNetworking::instance()->POST(QpApiCart::kAddToCart, body,
        guarded([this](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            toast(u"添加成功"_s);
            // The badge is refreshed from the server's summary rather than counted locally.
            refreshCartBadge();
        }));
}

void QpProductDetailViewController::handleMerchantTap() {
    if (!m_detail) return;
    QpPushScreen(QpSelectedTabStack(this), QpScreens::MerchantDetail,
                 {{u"merchantId"_s, m_detail->product->merchantId.json().toVariant()}});
}

void QpProductDetailViewController::handleCartTap() {
    // The cart opens on this controller's own navigation stack with the tab bar hidden, unlike the
    // merchant and pick-up screens, which go to the selected tab's stack.
    QpPushScreen(navigationController(), QpScreens::Cart,
                 {{u"hideTabBar"_s, true}});
}

void QpProductDetailViewController::buyNowClick() {
    if (!m_detail) return;
    // Stock as a signed number; a negative stock counts as none.
    const qint64 stock = qMax<qint64>(0, m_detail->product->amount.toLongLong());
    // Example: stock 3 with count 2 applies the order; count 5 shows a toast and resets the
    // counter to 3. A stock of -2 is treated as 0.
    if (m_count->number() <= quint64(stock)) {
        applyOrder();
        return;
    }
    toast(u"请不要大于库存数量"_s);
    m_count->setNumber(quint64(stock));
}

void QpProductDetailViewController::applyOrder() {
    const int type = productTypeValue();
    if (type == 1 || type == 4) {
        requestOrderConfirmInfo();
        return;
    }
    // Types other than 1 to 4 do nothing.
    if (type != 2 && type != 3) return;
    QPointer<QpProductDetailViewController> self(this);
    QpAlertView::alert(QString(), u"您即将跳转到第三方的官网页面，确认跳转吗？"_s, u"取消"_s, {u"确定"_s})
        ->show([self, type](int index) {
            // Button index 1 is the confirm button. The controller and its detail are checked
            // again because the alert answers later.
            if (!self || index != 1 || !self->m_detail) return;
            const QpModelProduct& product = *self->m_detail->product;
            // Type 3 goes to the console page built from the login token and merchant; type 2 uses
            // the trimmed exUrl, parsed tolerantly.
            const QUrl address = type == 3 ? consoleAddress(QpNetworking::instance()->baseUrl(), QpUtility::getLoginToken(),
                                                            product.merchantId.toLongLong(), product.exUrl.toString())
                                           : QUrl(product.exUrl.toString().trimmed(), QUrl::TolerantMode);
            QpPushOutsidePage(self->navigationController(), address, self.data());
        });
}

void QpProductDetailViewController::requestOrderConfirmInfo() {
    if (!m_detail) return;
    const QpModelProduct& product = *m_detail->product;
    // The unit price is the member price when the discount has one, otherwise the sale price.
    const QpValue unitPrice = m_detail->discount->memberPrice.has() ? QpValue(m_detail->discount->memberPrice) : QpValue(product.salePrice);
    QpProductOrderApplyParams params;
    params.products.append(QpModelRef<QpProductOrderApplyParamsItemFromBuyNow>(
        QpProductOrderApplyParamsItemFromBuyNow::line(product, unitPrice, m_count->number())));
    loadingShow();
    QpNetworking::instance()->POST(QpApiOrder::kApplyOrderFromOnline, QpModelMapper::toJson(params),
        guarded([this](const QpModelRef<QpModelOrderGroup>& answer, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            QpModelRef<QpModelOrderGroup> group = answer;
            // The type is read when the answer arrives, so a refetch in between that changed the
            // type changes the branch.
            const int type = productTypeValue();
            if (type == 4) {
                // Type 4 requires a login before the buyer form; without one, nothing is pushed.
                if (!QpSession::instance()->checkLogined(true)) return;
                QpPushScreen(QpSelectedTabStack(this), QpScreens::ProductApplyInfo,
                             {{u"orderGroup"_s, QVariant::fromValue(group)}});
            } else if (type == 1) {
                // The order's receipt is set to 2 when the group has a receipt and to 1 otherwise,
                // before the confirmation screen opens.
                group.edit().order.edit().receipt = QpNumber(group->receipt ? 2 : 1);
                QpPushScreen(navigationController(), QpScreens::OrderConfirm,
                             {{u"orderGroup"_s, QVariant::fromValue(group)}});
            }
        }));
}
