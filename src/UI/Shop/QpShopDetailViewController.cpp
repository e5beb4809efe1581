/*
 * Shows one store. Each time the page appears it sends three independent POSTs (store info, the
 * store's member cards and the wallet), and each answer fills its own part of a page built once in
 * viewDidLoad. m_datas, m_datasDiscount and m_datasWelfare hold the latest answers. m_cardIndex
 * and m_cardChosen record the chosen card, which the discount, the card description and the
 * payment parameters all read. When offlinePayType is 2, the quick-pay bar turns a typed amount
 * into a discounted total, checks it against the balance and the pay limit, and pushes the pay
 * screen. Otherwise the show-card bar pushes the card screen.
 */
#include "QpShopDetailViewController.h"
#include "QpMoneyCall.h"
#include "QpTextField.h"
#include "QpApiFavorite.h"
#include "QpApiStore.h"
#include "QpApiWallet.h"
#include "QpSession.h"
#include "QpAutoKeyboard.h"
#include "QpButton.h"
#include "QpDisabledTap.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpLocationCoordinate.h"
#include "QpMapService.h"
#include "QpModelCommonPkg.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpScreens.h"
#include "QpParamQuickPay.h"
#include "QpPop.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpPage.h"
#include "QpTextPopup.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include "QpViewLayout.h"
#include <QLineEdit>
#include <QResizeEvent>
#include <cmath>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpShopDetailViewController, QpStoryboards::Shop);

namespace {

const QString kCreditTitle = u"可用余额:"_s;
const QString kNotEnough = u"可用金额不足,使用第三方支付"_s;
const QString kOverLimit = u"输入金额不能超过限额"_s;
// A dynamic property on each card button that holds the button's index into the cards list;
// chooseCard reads it back.
const char* const kCardIndexProperty = "qpCardIndex";

constexpr int kHeaderHeight = 92;
constexpr int kLogoSide = 68;
constexpr int kFavSide = 44;
constexpr int kCardButtonHeight = 30;
constexpr int kPanelHeight = 124;
constexpr int kShowPanelHeight = 64;
constexpr int kInputHeight = 36;
constexpr int kNameTop = 12;
constexpr int kNameHeight = 24;
constexpr int kInfoLineHeight = 18;
constexpr int kInfoLineGap = 4;
constexpr int kDistanceWidth = 62;
constexpr int kPanelLineHeight = 22;

// A discount factor to four decimals, so that the amount times it follows the digits the server wrote.
double fourDecimals(double factor) { return std::round(factor * 10000.0) / 10000.0; }
}  // namespace

QpShopDetailViewController::QpShopDetailViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::ShopDetail.nameString());
}

void QpShopDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    buildViews();
    // The balance reads 0.00 until the wallet answer arrives. The first part uses the default
    // colour and the amount is brand red.
    setAttributedStrings(m_credit, {kCreditTitle, u"0.00"_s}, {std::nullopt, QpPalette::kBrandRed}, {}, {});
}

void QpShopDetailViewController::buildViews() {
    m_page = new QpPage(this);
    QVBoxLayout* column = m_page->column();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget* content = m_page->columnWidget();
    const auto label = [](QWidget* parent, const QString& name, qreal size, const QColor& color) {
        QpLabel* l = QpPage::label(parent, size, color, QpPage::PassesTaps, name);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);   // long texts are cut, never widen the row
        return l;
    };

    // Header: the logo, the name, kind and opening hours, the favourite on the right.
    m_header = QpPage::band(content, u"storeHeader"_s, kHeaderHeight);
    // The band's layout is a QHBoxLayout, which this cast relies on.
    auto* header = static_cast<QHBoxLayout*>(m_header->layout());
    header->setContentsMargins(QpPalette::kMargin * 2, 0, QpPalette::kMargin, 0);
    header->setSpacing(0);
    m_logo = new QpImageView(m_header);
    m_logo->setObjectName(u"ibLogo"_s);
    m_logo->setFixedSize(kLogoSide, kLogoSide);
    header->addWidget(m_logo, 0, Qt::AlignVCenter);
    header->addSpacing(QpPalette::kMargin + QpPalette::kGapSmall);
    auto* texts = new QVBoxLayout;
    // The name starts kNameTop below the top, and the stretch added after the lines keeps the text
    // block pushed up.
    texts->setContentsMargins(0, kNameTop, 0, 0);
    texts->setSpacing(0);
    header->addLayout(texts, 1);
    m_name = label(m_header, u"ibName"_s, QpPalette::kFontTitle, QpPalette::kTextDark);
    m_name->setFixedHeight(kNameHeight);
    m_type = label(m_header, u"ibType"_s, QpPalette::kFontSmall, QpPalette::kBrandRed);
    m_officeHour = label(m_header, u"ibOfficeHour"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    texts->addWidget(m_name);
    for (QpLabel* line : {m_type, m_officeHour}) {
        line->setFixedHeight(kInfoLineHeight);
        // The gap before the type line is half of kInfoLineGap (2), and the gap before the hours
        // is the full 4.
        texts->addSpacing(line == m_type ? kInfoLineGap / 2 : kInfoLineGap);
        texts->addWidget(line);
    }
    texts->addStretch(1);
    m_fav = new QpButton(m_header);
    m_fav->setObjectName(u"ibFav"_s);
    m_fav->setImage(QpImages::named(u"ic_fav_store"_s));
    // The selected image marks a store as a favourite; handleShopInfo and actionFavorite set that
    // state.
    m_fav->setImage(QpImages::named(u"ic_fav_store_sel"_s), QpButton::Selected);
    m_fav->setFixedSize(kFavSide, kFavSide);
    connect(m_fav, &QpButton::clicked, this, [this] { actionFavorite(); });
    header->addWidget(m_fav, 0, Qt::AlignVCenter);
    column->addWidget(m_header);
    column->addSpacing(QpPalette::kHudMargin);

    // The rows: each a white band ending in a chevron, one point apart.
    const auto row = [&](const QString& name, QWidget* text, int height) {
        QpButton* r = QpPage::tappableBand(content, name, height);
        if (text) r->layout()->addWidget(text);
        return r;
    };
    const auto endRow = [&](QpButton* r, bool last = false) {
        // The chevron goes last. Stretch 1 on item 0 (the caption, the phone, or the address in
        // the address row) lets it take the free width and pushes the chevron to the right edge.
        r->layout()->addWidget(QpPage::chevron(r));
        static_cast<QHBoxLayout*>(r->layout())->setStretch(0, 1);
        column->addWidget(r);
        // Only the last row gets the larger gap below it; the rows above it are kGapTiny apart.
        column->addSpacing(last ? QpPalette::kHudMargin : QpPalette::kGapTiny);
    };
    m_phoneRow = row(u"phoneRow"_s, nullptr, QpPalette::kRowHeight);
    m_phone = label(m_phoneRow, u"ibPhone"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    m_phoneRow->layout()->addWidget(m_phone);
    endRow(m_phoneRow);
    connect(m_phoneRow, &QpButton::clicked, this, [this] { actionPhoneDial(); });

    m_addressRow = row(u"addressRow"_s, nullptr, QpPalette::kTwoLineRowHeight);
    m_locName = label(m_addressRow, u"ibLocName"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    m_locName->setWordWrap(true);
    m_locDistance = label(m_addressRow, u"ibLocDistance"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_locDistance->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_locDistance->setFixedWidth(kDistanceWidth);
    m_locDistance->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);   // its room is kept beside the address
    auto* address = static_cast<QHBoxLayout*>(m_addressRow->layout());
    address->setSpacing(0);
    address->addWidget(m_locName);
    address->addSpacing(QpPalette::kGapSmall);
    address->addWidget(m_locDistance);
    address->addSpacing(QpPalette::kMargin + QpPalette::kGapSmall);
    endRow(m_addressRow);
    connect(m_addressRow, &QpButton::clicked, this, [this] { actionShowMap(); });

    // Both caption rows are built the same way; only the intro row is passed as last, so the
    // bigger gap follows it.
    for (const auto& [target, name, caption] : {std::tuple{&m_merchantRow, u"merchantRow"_s, u"查看商户"_s},
                                                std::tuple{&m_introRow, u"introRow"_s, u"门店简介"_s}}) {
        QpLabel* text = label(content, name + u"Caption"_s, QpPalette::kFontBody, QpPalette::kTextDark);
        text->setText(caption);
        *target = row(name, text, QpPalette::kRowHeight);
        endRow(*target, target == &m_introRow);
    }
    connect(m_merchantRow, &QpButton::clicked, this, [this] { actionShowMerchant(); });
    connect(m_introRow, &QpButton::clicked, this, [this] { actionShopIntro(); });

    // Cards: the title, one row of card buttons when there is a choice, and the description.
    m_cardsBox = new QWidget(content);
    m_cardsBox->setObjectName(u"cardsBox"_s);
    QpPalette::fillBackground(m_cardsBox, QpPalette::kWhite);
    auto* cards = new QVBoxLayout(m_cardsBox);
    cards->setContentsMargins(QpPalette::kMargin * 2, 0, QpPalette::kMargin * 2, QpPalette::kMargin);
    cards->setSpacing(0);
    m_cardsTitle = label(m_cardsBox, u"cardsTitle"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    m_cardsTitle->setText(u"会员优惠"_s);
    m_cardsTitle->setFixedHeight(QpPalette::kRowHeight);
    cards->addWidget(m_cardsTitle);
    // The card button row and its gap stay hidden until showCards finds buttons in it.
    m_discountSelect = new QWidget(m_cardsBox);
    m_discountSelect->setObjectName(u"ibDiscountSelect"_s);
    m_discountSelect->setFixedHeight(kCardButtonHeight);
    m_discountSelect->hide();
    cards->addWidget(m_discountSelect);
    m_discountGap = new QWidget(m_cardsBox);
    m_discountGap->setFixedHeight(QpPalette::kMargin);
    m_discountGap->hide();
    cards->addWidget(m_discountGap);
    m_discountDesc = QpPage::label(m_cardsBox, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::Wraps | QpPage::PassesTaps,
                                   u"ibDiscountDesc"_s);
    m_discountDesc->setContentsMargins(0, QpPalette::kGapSmall, 0, QpPalette::kGapSmall);
    m_discountDesc->hide();
    cards->addWidget(m_discountDesc);
    column->addWidget(m_cardsBox);
    column->addSpacing(QpPalette::kHudMargin);
    // The stretch keeps every band at the top when the content is shorter than the page.
    column->addStretch(1);

    // Quick-pay panel: the amount of the bill, the balance usable here, the limit and the pay button.
    m_quickPay = m_page->addBottomBar(kPanelHeight, u"ibViewQuickPay"_s);
    auto* panel = new QVBoxLayout;
    panel->setSpacing(QpPalette::kGapSmall);
    auto* quickRow = static_cast<QHBoxLayout*>(m_quickPay->layout());
    quickRow->setContentsMargins(QpPalette::kMargin * 2, QpPalette::kHudMargin, QpPalette::kMargin * 2, QpPalette::kHudMargin);
    quickRow->addLayout(panel);
    auto* inputMoney = new QpTextField(u"请输入消费金额"_s, m_quickPay);
    inputMoney->setKeypad(QpTextField::Keypad::Amount);
    m_inputMoney = inputMoney;
    m_inputMoney->setObjectName(u"ibInputMoney"_s);
    m_inputMoney->setFixedHeight(kInputHeight);
    // textEdited fires only for user edits, so the programmatic clear in actionQuickPay triggers
    // nothing here.
    connect(m_inputMoney, &QLineEdit::textEdited, this, [this] { actionQuickPayEditChange(); });
    panel->addWidget(m_inputMoney);
    m_credit = label(m_quickPay, u"ibCredit"_s, QpPalette::kFontSmall, QpPalette::kTextDark);
    m_moneyLimit = label(m_quickPay, u"ibMoneyLimit"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_moneyLimit->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* amounts = new QHBoxLayout;
    amounts->setSpacing(0);
    amounts->addWidget(m_credit, 3);
    amounts->addWidget(m_moneyLimit, 2);
    for (QpLabel* line : {m_credit, m_moneyLimit}) line->setFixedHeight(kPanelLineHeight);
    panel->addLayout(amounts);
    panel->addStretch(1);
    m_buttonQuickPay = QpPage::accentButton(m_quickPay, u"买单"_s, u"ibButtonQuickPay"_s);
    m_buttonQuickPay->setFixedHeight(QpPalette::kButtonRowHeight);
    // Stays disabled until actionQuickPayEditChange sees at least 0.01.
    m_buttonQuickPay->setEnabled(false);
    connect(m_buttonQuickPay, &QpButton::clicked, this, [this] { actionQuickPay(); });
    // 买单 is greyed while the amount is below 0.01 (nothing typed, or the field cleared after a hand-off):
    // a tap then says so, as paying with that amount would.
    QpDisabledTap::watch(m_buttonQuickPay, this, [this] {
        m_inputMoney->clearFocus();
        toast(kOverLimit);
    });
    panel->addWidget(m_buttonQuickPay);
    m_quickPay->hide();

    m_showPay = m_page->addBottomBar(kShowPanelHeight, u"ibViewShowPay"_s);
    // Vertical margins that centre the button in the shorter bar.
    const int showTop = (kShowPanelHeight - QpPalette::kButtonRowHeight) / 2;
    m_showPay->layout()->setContentsMargins(QpPalette::kMargin * 2, showTop, QpPalette::kMargin * 2, showTop);
    m_buttonShowPay = QpPage::accentButton(m_showPay, u"出示会员卡"_s, u"ibButtonShowPay"_s);
    m_buttonShowPay->setFixedHeight(QpPalette::kButtonRowHeight);
    connect(m_buttonShowPay, &QpButton::clicked, this, [this] { actionShowPay(); });
    m_showPay->layout()->addWidget(m_buttonShowPay);

    // The introduction, shown as a pop-up over the page.
    auto* intro = new QpTextPopup(this, u"ibShopIntro"_s, u"ibShopIntroTitle"_s, u"ibShopIntroDetail"_s,
                                  {kInputHeight, QpPalette::kMargin, false});
    m_shopIntro = intro;
    // The title and text labels are kept so handleShopInfo can fill them.
    m_shopIntroTitle = intro->title();
    m_shopIntroDetail = intro->text();
    connect(intro->closeButton(), &QpButton::clicked, this, [this] { actionShopIntroClose(); });
    m_shopIntro->hide();
}

// The card buttons share the row; the description shows when there is one.
void QpShopDetailViewController::showCards() {
    // After handleDiscount deletes a lone button, the row holds no child widgets and is hidden
    // along with its gap.
    const bool hasButtons = !QpSubviews(m_discountSelect).isEmpty();
    m_discountSelect->setVisible(hasButtons);
    m_discountGap->setVisible(hasButtons);
    m_discountDesc->setVisible(!m_discountDesc->text().isEmpty());
}

void QpShopDetailViewController::setBar() {
    // The bar callback can outlive the page; through the QPointer a call after destruction does
    // nothing.
    QPointer<QpShopDetailViewController> self(this);
    // The page starts with a white header, not a picture: the plain bar and its dark icons.
    setNavigationTitle(u""_s, QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                       [self](unsigned event, int index) {
                           // Returns false for every event other than the Share item of the More
                           // menu.
                           if (!self || event != QpNaviEvent::MoreItem || index != QpNaviMoreCode::Share) return false;
                           QpSession::share(QpModelRef<QpModelBase>(self->m_datas));
                           return true;
                       });
    setNaviMoreItems({QpNaviMoreCode::Home, QpNaviMoreCode::Share});
    setNaviAlpha(1);
}

void QpShopDetailViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    AutoKeyboard(m_page);
    // Once access has been refused, the bar keeps a plain title with no More menu on later
    // appearances.
    if (m_noAccess) {
        setNavigationTitle(u"门店详情"_s, QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, QpNaviItems::empty(),
                           [](unsigned, int) { return false; });
        setNaviAlpha(1);
    } else {
        setBar();
    }
    // A fresh id on each appearance, sent in the quick-pay parameters as uuid.
    m_uuid = QpUtility::uuid();
    // All three answers are fetched again on every appearance, so coming back from payment
    // refreshes the balance and the cards.
    requestStore();
    requestCards();
    requestWallet();
}

void QpShopDetailViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    EndAutoKeyboard(m_page);
    setNaviAlpha(1);
}

// --- Calls ---

void QpShopDetailViewController::requestStore() {
    const QpLocationCoordinate here = QpMapService::instance()->location();
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiStore::kGetStoreInfo,
        QJsonObject{{u"storeId"_s, m_storeId.toLongLong()}, {u"longitude"_s, here.longitude}, {u"latitude"_s, here.latitude}},
        guarded([this](const QpModelRef<QpModelStoreDetail>& store, const QpError& error, const QpResponse& response) {
            loadingHide();
            // On an error, or when the response was handled elsewhere, the earlier data and views
            // are left as they were.
            if (error || response.handled()) return;
            // A store that is not to be displayed switches the page to the no-access state, and
            // m_datas keeps its previous value.
            if (!store->display) {
                handleNoAccess();
                return;
            }
            m_datas = store;
            handleShopInfo();
        }));
}

void QpShopDetailViewController::requestCards() {
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiStore::kGetCardsByStoreId, QJsonObject{{u"storeId"_s, m_storeId.toLongLong()}},
        guarded([this](const QpModelRef<QpModelMerchantDiscount>& cards, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            m_datasDiscount = cards;
            handleDiscount();
        }));
}

void QpShopDetailViewController::requestWallet() {
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiWallet::kGetWallet, QJsonObject{{u"storeId"_s, m_storeId.toLongLong()}},
        guarded([this](const QpModelRef<QpModelMyWallet>& wallet, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            m_datasWelfare = wallet;
            showBalance();
        }));
}

// --- Showing the answers ---

void QpShopDetailViewController::handleNoAccess() {
    m_noAccess = true;
    addListTypeView(this, 1, u"ic_exclamation"_s, u"抱歉，您暂时无权访问！"_s, QString(), {});
    setNavigationTitle(u"门店详情"_s, QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, QpNaviItems::empty(),
                       [](unsigned, int) { return false; });
    setNaviAlpha(1);
}

void QpShopDetailViewController::handleShopInfo() {
    const QpModelStoreItem& store = *m_datas->store;
    const QImage placeholder = QpImages::named(u"ic_default_mid_image"_s);
    // The placeholder shows until the cache delivers the logo, and it stays if the logo cannot be
    // loaded.
    m_logo->setImage(placeholder);
    cacheImageWithURL(m_logo, store.logoUrl.toString(), placeholder);
    m_name->setText(store.name.toString());
    m_type->setText(store.merchantLabel.toString());
    m_officeHour->setText(u"营业时间: %1"_s.arg(store.openTime.toString()));
    m_phone->setText(store.phoneNums.toString());
    m_locName->setText(store.address.toString());
    m_locDistance->setText(store.distance.toString());
    // Only offlinePayType 2 gets the quick-pay bar, together with the pay limit from the answer.
    if (store.offlinePayType == 2) {
        m_showPay->hide();
        m_quickPay->show();
        m_moneyLimit->setText(u"支付限额:%1"_s.arg(m_datas->quickpasslimit.toString()));
    } else {
        m_quickPay->hide();
        m_showPay->show();
    }
    m_shopIntroTitle->setText(u"门店简介 - %1"_s.arg(store.name.toString()));
    m_shopIntroDetail->setText(store.desc.toString());
    m_fav->setSelected(m_datas->favorited);
    // A type-1 card's terms depend on whether the store takes quick pay: redo the shown description.
    if (m_cardChosen) m_discountDesc->setText(cardDescription(m_cardIndex));
    showCards();
}

QString QpShopDetailViewController::cardDescription(qsizetype index) const {
    const auto& cards = m_datasDiscount->cards;
    // An index out of range or a null entry gives an empty description.
    if (index < 0 || index >= cards.size() || cards.isNull(index)) return QString();
    const QpModelMerchantMerberCard& card = *cards.value(index);
    // A type-2 card reads "name:desc".
    if (card.cardType == 2) return u"%1:%2"_s.arg(card.name.toString(), card.desc.toString());
    const QpModelMerchantAgreement* agreement = firstAgreement();
    // Any type other than 1 or 2, or a type-1 card with no agreement, gives an empty description.
    if (card.cardType != 1 || !agreement) return QString();
    const double discount = agreement->discount.toDouble();
    QString terms;
    // The agreement discount is shown only when the store takes quick pay, a value is present and
    // it is below 1. For example, 0.85 prints as "8.5折".
    if (m_datas->store->offlinePayType == 2 && agreement->discount.has() && discount < 1)
        terms = u"该企业的协议折扣为%1折,%2"_s.arg(QString::asprintf("%0.1f", discount * 10), agreement->content.toString());
    else
        terms = u"该企业没有协议折扣,%1"_s.arg(agreement->content.toString());
    return u"%1:%2"_s.arg(agreement->name.toString(), terms);
}

void QpShopDetailViewController::handleDiscount() {
    // Clears the previous cards before a new answer is shown: the text, the buttons and the chosen
    // flag. m_cardIndex is only replaced when a button is chosen.
    m_discountDesc->setText(QString());
    // The loop walks a list of the children, so deleting buttons along the way is fine.
    for (QWidget* button : QpSubviews(m_discountSelect)) delete button;
    m_cardChosen = false;
    const auto& cards = m_datasDiscount->cards;
    // Type-2 cards come first. Type-1 cards are offered only when an agreement exists, in their
    // list order.
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (!cards.isNull(i) && cards.value(i)->cardType == 2) addCardItemIndex(i, cards.value(i)->name.toString());
    if (firstAgreement())
        for (qsizetype i = 0; i < cards.size(); ++i)
            if (!cards.isNull(i) && cards.value(i)->cardType == 1) addCardItemIndex(i, cards.value(i)->name.toString());
    const QList<QWidget*> buttons = QpSubviews(m_discountSelect);
    // The first button is chosen by default, which sets m_cardIndex and the description.
    if (!buttons.isEmpty()) chooseCard(static_cast<QpButton*>(buttons.first()));
    // A lone card stays chosen with its terms shown, but there is nothing to choose.
    if (buttons.size() == 1) delete buttons.first();
    else if (!buttons.isEmpty()) layoutLinerDirection(m_discountSelect, 0, 0, 2, 0, kCardButtonHeight);
    showCards();
}

void QpShopDetailViewController::addCardItemIndex(qsizetype index, const QString& name) {
    auto* button = new QpButton(m_discountSelect);
    button->setObjectName(u"cardButton%1"_s.arg(index));
    button->setProperty(kCardIndexProperty, qint64(index));
    button->setTitle(name);
    button->setBackgroundImage(QpImages::named(u"ic_btm_unselected"_s));
    button->setBackgroundImage(QpImages::named(u"ic_btm_selected"_s), QpButton::Selected);
    button->setFontSize(QpPalette::kFontSmall);
    button->setTitleColor(QpPalette::kTextDark);
    button->setTitleColor(QpPalette::kBrandRed, QpButton::Selected);
    button->show();
    connect(button, &QpButton::clicked, this, [this, button] { chooseCard(button); });
}

void QpShopDetailViewController::chooseCard(QpButton* button) {
    for (QWidget* other : QpSubviews(m_discountSelect))
        if (auto* b = qobject_cast<QpButton*>(other)) b->setSelected(false);
    button->setSelected(true);
    m_cardIndex = button->property(kCardIndexProperty).toLongLong();
    m_cardChosen = true;
    m_discountDesc->setText(cardDescription(m_cardIndex));
    showCards();
}

// --- Money ---

const QpModelMerchantMerberCard* QpShopDetailViewController::chosenCard() const {
    const auto& cards = m_datasDiscount->cards;
    // An index kept from a longer, earlier list names no card.
    if (m_cardIndex < 0 || m_cardIndex >= cards.size() || cards.isNull(m_cardIndex)) return nullptr;
    return cards.value(m_cardIndex).get();
}

const QpModelMerchantAgreement* QpShopDetailViewController::firstAgreement() const {
    const auto& agreements = m_datasDiscount->agreements;
    // Only the first agreement is ever used, here and for payment.
    if (agreements.isEmpty() || agreements.isNull(0)) return nullptr;
    return agreements.value(0).get();
}

double QpShopDetailViewController::countDisCount() {
    const QpModelMerchantMerberCard* card = chosenCard();
    const QpModelMerchantAgreement* agreement = firstAgreement();
    QpValue discount;
    // A type-2 card uses its own discount. A type-1 card uses the first agreement's discount, and
    // only when that agreement exists.
    if (card && card->cardType == 2) discount = card->discount;
    else if (card && card->cardType == 1 && agreement) discount = agreement->discount;
    // With no discount value the factor is 1.0, so the full amount is paid. The factor is also
    // kept in m_shopDiscount for the payment parameters.
    m_shopDiscount = discount.has() ? fourDecimals(discount.toDouble()) : 1.0;
    return m_shopDiscount;
}

QpMoney QpShopDetailViewController::balance() const {
    // Reads the wallet answer's total.
    return m_datasWelfare->total.money();
}

// The amount to pay after the discount: to the nearest cent, halves up, never below one cent.
QpMoney QpShopDetailViewController::discounted(QpMoney amount) {
    // An amount of zero or less gives a default QpMoney, which skips the one-cent floor.
    if (amount.cents() <= 0) return QpMoney();
    const QpMoney value = amount.times(countDisCount());
    // For example, 0.01 at a factor of 0.3 gives 0.003, which rounds to 0 and is raised to one
    // cent.
    return value.cents() < 1 ? QpMoney::fromCents(1) : value;
}

void QpShopDetailViewController::showBalance() {
    setAttributedStrings(m_credit, {kCreditTitle, balance().toString()}, {std::nullopt, QpPalette::kBrandRed}, {}, {});
}

void QpShopDetailViewController::actionQuickPayEditChange() {
    const QpMoney amount = QpMoney::fromText(m_inputMoney->text());
    // The discounted total is compared with the balance; when it is too high the balance line
    // becomes kNotEnough and the limit is hidden.
    if (discounted(amount) > balance()) {
        m_credit->setText(kNotEnough);
        m_moneyLimit->hide();
    } else {
        showBalance();
        m_moneyLimit->show();
    }
    // The limit is not checked here, so an amount over the limit still enables 买单 and
    // actionQuickPay then refuses it.
    m_buttonQuickPay->setEnabled(amount.cents() >= 1);
}

void QpShopDetailViewController::actionQuickPay() {
    m_inputMoney->clearFocus();
    const QpMoney amount = QpMoney::fromText(m_inputMoney->text());
    // Before a store answer the limit is 0, so every amount is refused.
    const QpMoney limit = m_datas ? QpMoney::fromText(m_datas->quickpasslimit.toString()) : QpMoney();
    // An amount equal to the limit is allowed; one cent more is refused with kOverLimit.
    if (amount.cents() < 1 || amount > limit) {
        toast(kOverLimit);
        return;
    }
    // When QpRefusesTypedAmount returns true the pay screen is not opened and the field keeps its
    // text.
    if (QpRefusesTypedAmount(amount)) return;
    const QpModelMerchantMerberCard* card = chosenCard();
    const QpModelMerchantAgreement* agreement = firstAgreement();
    const QpModelStoreItem& store = *m_datas->store;
    // discounted runs countDisCount, which sets m_shopDiscount; the later p.discount depends on
    // this call coming first.
    const QpMoney toPay = discounted(amount);

    QpModelRef<QpParamQuickPay> param;
    QpParamQuickPay& p = param.edit();
    p.merchantId = store.merchantId;
    p.storeId = store.storeId;
    if (card) {
        p.memberId = card->memberId;
        p.memberNo = card->memberNo;
        p.memberCardId = card->memberCardId;
        p.memberCardName = card->name;
    }
    // A type-2 card sends discountType 1 with agreementId -1.
    if (card && card->cardType == 2) {
        p.discountType = QpNumber(1);
        p.agreementId = QpNumber(-1);
    } else if (card && card->cardType == 1 && agreement) {
        // Agreement types 1 to 3 map to discountType 2 to 4. Any other type leaves discountType
        // unset but still sends the agreement id.
        if (agreement->agreementType >= 1 && agreement->agreementType <= 3)
            p.discountType = QpNumber(qint64(agreement->agreementType) + 1);
        p.agreementId = agreement->agreementId;
    } else {
        // No card, or a type-1 card with no agreement, sends 0 for both.
        p.discountType = QpNumber(0);
        p.agreementId = QpNumber(0);
    }
    p.discount = QpNumber(m_shopDiscount);
    p.totalAmount = amount;
    p.discountAmount = toPay;
    p.merchantName = store.name;
    p.storeName = store.name;
    p.uuid = QpText(m_uuid);

    // payOpt is 1 when the discounted total fits the balance, otherwise 0.
    QpPushScreen(navigationController(), QpScreens::Pay,
                 {{u"quickPassParam"_s, QVariant::fromValue(param)},
                  {u"serviceFor"_s, 2},
                  {u"payOpt"_s, toPay <= balance() ? 1 : 0}});
    // The page comes back (from the payment screen or the provider's cashier) as after typing nothing:
    // an empty field, the balance and the pay limit shown, 买单 disabled.
    const QSignalBlocker blocker(m_inputMoney);
    m_inputMoney->setText(QString());
    // Recomputes the panel for the empty field, which restores the balance and the limit and
    // disables 买单.
    actionQuickPayEditChange();
}

// --- Other actions ---

void QpShopDetailViewController::actionShowPay() {
    // Nothing happens unless the user is logged in.
    if (!QpSession::instance()->checkLogined(true)) return;
    QVariantMap inputs;
    // The chosen card and the first agreement are passed only when each one exists.
    if (const QpModelMerchantMerberCard* card = chosenCard())
        inputs.insert(u"cards"_s, QVariant::fromValue(QpModelRef<QpModelMerchantMerberCard>(*card)));
    if (const QpModelMerchantAgreement* agreement = firstAgreement())
        inputs.insert(u"agreements"_s, QVariant::fromValue(QpModelRef<QpModelMerchantAgreement>(*agreement)));
    QpPushScreen(navigationController(), QpScreens::CardsDetail, inputs);
}

void QpShopDetailViewController::actionShowMerchant() {
    QpPushScreen(navigationController(), QpScreens::MerchantDetail,
                 {{u"merchantId"_s, m_datas->store->merchantId.json().toVariant()}});
}

void QpShopDetailViewController::actionPhoneDial() {
    const QString number = m_datas->store->phoneNums.toString();
    // A blank number starts no call.
    if (QpIsBlank(number)) return;
    QpUtility::dial(number);
}

void QpShopDetailViewController::actionShopIntro() {
    popType(m_shopIntro, 1, nullptr, this, 1, 0, 1, 0.7, QpEdgeInsets(), QVariant(), QVariant());
}

void QpShopDetailViewController::actionShopIntroClose() { popClose(m_shopIntro); }

void QpShopDetailViewController::actionFavorite() {
    // The state before the tap decides between add and remove. The star flips only when the server
    // answers with result true.
    const bool selected = m_fav->isSelected();
    const qint64 id = m_storeId.toLongLong();
    const auto done = guarded([this](const QpModelRef<QpModelCommonPkg>& answer, const QpError& error, const QpResponse& response) {
        loadingHide();
        if (error || response.handled()) return;
        const QJsonObject body = answer->body.toObject();
        // When result is false the server's message is shown and the star stays as it was.
        if (!body.value(u"result"_s).toBool()) {
            toast(body.value(u"message"_s).toString());
            return;
        }
        m_fav->setSelected(!m_fav->isSelected());
        toast(m_fav->isSelected() ? u"收藏成功"_s : u"取消成功"_s);
    });
    loadingShow();
    if (selected)
        QpNetworking::instance()->POST(QpApiFavorite::kRemoveFavoriteStore, QJsonObject{{u"storeIds"_s, QString::number(id)}}, done);
    else
        QpNetworking::instance()->POST(QpApiFavorite::kAddFavoriteStore, QJsonObject{{u"storeId"_s, id}}, done);
}

// The one-store map: the store's coordinate, or (-1, -1) before a store answer, which the map
// shows at the default position.
void QpShopDetailViewController::actionShowMap() {
    QpLocationCoordinate coordinate{-1, -1};
    if (m_datas && m_datas->store)
        coordinate = {m_datas->store->latitude.toDouble(), m_datas->store->longitude.toDouble()};
    QpPushScreen(navigationController(), QpScreens::ShopMapDetail, {{u"coordinate"_s, QVariant::fromValue(coordinate)}});
}
