#include "QpShopDetailViewController.h"
#include "AppDelegate.h"
#include "QpAutoKeyboard.h"
#include "QpButton.h"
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
#include "QpShopLabel.h"
#include "QpParamQuickPay.h"
#include "QpPop.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScrollView.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include "QpViewLayout.h"
#include <QLineEdit>
#include <QResizeEvent>
#include <cmath>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpShopDetailViewController, QpStoryboards::Shop);

namespace {
const QpAnswerPath<QpModelStoreDetail> kStorePath("app/interface/store/getStoreInfo.do");
const QpAnswerPath<QpModelMerchantDiscount> kCardsPath("app/interface/memberCard/getCardsByStoreId.do");
const QpAnswerPath<QpModelMyWallet> kWalletPath("app/interface/wallet/getWallet.do");
const QpAnswerPath<QpModelCommonPkg> kAddFavoritePath("app/interface/favorite/addFavoriteStore.do");
const QpAnswerPath<QpModelCommonPkg> kRemoveFavoritePath("app/interface/favorite/removeFavoriteStore.do");

const QString kCreditTitle = u"可用余额:"_s;
const QString kNotEnough = u"可用金额不足,使用第三方支付"_s;
const QString kOverLimit = u"输入金额不能超过限额"_s;
const char* const kCardIndexProperty = "qpCardIndex";

constexpr int kHeaderHeight = 92;
constexpr int kLogoSide = 68;
constexpr int kFavSide = 44;
constexpr int kCardButtonHeight = 30;
constexpr int kPanelHeight = 124;
constexpr int kShowPanelHeight = 64;
constexpr int kInputHeight = 36;

// A discount factor to four decimals, so that the amount times it follows the digits the server wrote.
double fourDecimals(double factor) { return std::round(factor * 10000.0) / 10000.0; }


// A full-width row of the page: a white band with a caption and, on the right, a chevron.
QpButton* makeRow(QWidget* parent, const QString& name, const QString& caption) {
    auto* row = new QpButton(parent);
    row->setObjectName(name);
    row->setBackgroundColor(QpPalette::kWhite);
    auto* chevron = new QpImageView(QpImages::named(u"ic_forward-vector_r_sg"_s), row);
    chevron->setObjectName(u"chevron"_s);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!caption.isEmpty()) {
        QpLabel* label = QpShopLabel(row, name + u"Caption"_s, QpPalette::kFontBody, QpPalette::kTextDark);
        label->setText(caption);
    }
    return row;
}
// The store's introduction: its title, the text and a close button, laid out at the pop-up's size.
class IntroView : public QWidget {
public:
    explicit IntroView(QWidget* parent) : QWidget(parent) {
        setObjectName(u"ibShopIntro"_s);
        QpPalette::fillBackground(this, QpPalette::kWhite);
        title = QpShopLabel(this, u"ibShopIntroTitle"_s, QpPalette::kFontTitle, QpPalette::kTextDark);
        detail = QpShopLabel(this, u"ibShopIntroDetail"_s, QpPalette::kFontBody, QpPalette::kTextDark);
        detail->setNumberOfLines(0);
        detail->setWordWrap(true);
        detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        close = new QpButton(this);
        close->setObjectName(u"introClose"_s);
        close->setTitle(u"关闭"_s);
        close->setFontSize(QpPalette::kFontTitle);
        close->setTitleColor(QpPalette::kTextOnAccent);
        close->setBackgroundColor(QpPalette::kBrandRed);
    }
    QpLabel* title = nullptr;
    QpLabel* detail = nullptr;
    QpButton* close = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override {
        const int m = QpPalette::kMargin * 2;
        const int bottom = QpPalette::kButtonRowHeight + QpPalette::kHudMargin * 2;
        title->setGeometry(m, QpPalette::kHudMargin, width() - 2 * m, kInputHeight);
        const int top = QpPalette::kHudMargin + kInputHeight + QpPalette::kMargin;
        detail->setGeometry(m, top, width() - 2 * m, std::max(0, height() - top - bottom));
        close->setGeometry(m, height() - bottom + QpPalette::kHudMargin, width() - 2 * m, QpPalette::kButtonRowHeight);
    }
};
}  // namespace

QpShopDetailViewController::QpShopDetailViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::ShopDetail.nameString());
}

void QpShopDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    buildViews();
    setAttributedStrings(m_credit, {kCreditTitle, u"0.00"_s}, {std::nullopt, QpPalette::kBrandRed}, {}, {});
}

void QpShopDetailViewController::buildViews() {
    m_scroll = new QpScrollView(this);
    m_scroll->setObjectName(u"ibScrollView"_s);
    QWidget* content = m_scroll->contentView();

    m_header = new QWidget(content);
    m_header->setObjectName(u"storeHeader"_s);
    QpPalette::fillBackground(m_header, QpPalette::kWhite);
    m_logo = new QpImageView(m_header);
    m_logo->setObjectName(u"ibLogo"_s);
    m_name = QpShopLabel(m_header, u"ibName"_s, QpPalette::kFontTitle, QpPalette::kTextDark);
    m_type = QpShopLabel(m_header, u"ibType"_s, QpPalette::kFontSmall, QpPalette::kBrandRed);
    m_officeHour = QpShopLabel(m_header, u"ibOfficeHour"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_fav = new QpButton(m_header);
    m_fav->setObjectName(u"ibFav"_s);
    m_fav->setImage(QpImages::named(u"ic_fav_store"_s));
    m_fav->setImage(QpImages::named(u"ic_fav_store_sel"_s), QpButton::Selected);
    connect(m_fav, &QpButton::clicked, this, [this] { actionFavorite(); });

    m_phoneRow = makeRow(content, u"phoneRow"_s, QString());
    m_phone = QpShopLabel(m_phoneRow, u"ibPhone"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    connect(m_phoneRow, &QpButton::clicked, this, [this] { actionPhoneDial(); });
    m_addressRow = makeRow(content, u"addressRow"_s, QString());
    m_locName = QpShopLabel(m_addressRow, u"ibLocName"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    m_locDistance = QpShopLabel(m_addressRow, u"ibLocDistance"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_locDistance->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_addressRow, &QpButton::clicked, this, [this] { actionShowMap(); });
    m_merchantRow = makeRow(content, u"merchantRow"_s, u"查看商户"_s);
    connect(m_merchantRow, &QpButton::clicked, this, [this] { actionShowMerchant(); });
    m_introRow = makeRow(content, u"introRow"_s, u"门店简介"_s);
    connect(m_introRow, &QpButton::clicked, this, [this] { actionShopIntro(); });

    m_cardsBox = new QWidget(content);
    m_cardsBox->setObjectName(u"cardsBox"_s);
    QpPalette::fillBackground(m_cardsBox, QpPalette::kWhite);
    m_cardsTitle = QpShopLabel(m_cardsBox, u"cardsTitle"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    m_cardsTitle->setText(u"会员优惠"_s);
    m_discountSelect = new QWidget(m_cardsBox);
    m_discountSelect->setObjectName(u"ibDiscountSelect"_s);
    m_discountDesc = QpShopLabel(m_cardsBox, u"ibDiscountDesc"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_discountDesc->setNumberOfLines(0);
    m_discountDesc->setWordWrap(true);

    // Quick-pay panel: the amount of the bill, the balance usable here, the limit and the pay button.
    m_quickPay = new QWidget(this);
    m_quickPay->setObjectName(u"ibViewQuickPay"_s);
    QpPalette::fillBackground(m_quickPay, QpPalette::kWhite);
    QpPalette::addHairlines(m_quickPay, true, false);
    m_inputMoney = new QLineEdit(m_quickPay);
    m_inputMoney->setObjectName(u"ibInputMoney"_s);
    m_inputMoney->setPlaceholderText(u"请输入消费金额"_s);
    m_inputMoney->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(m_inputMoney, &QLineEdit::textEdited, this, [this] { actionQuickPayEditChange(); });
    m_credit = QpShopLabel(m_quickPay, u"ibCredit"_s, QpPalette::kFontSmall, QpPalette::kTextDark);
    m_moneyLimit = QpShopLabel(m_quickPay, u"ibMoneyLimit"_s, QpPalette::kFontSmall, QpPalette::kTextGrey);
    m_moneyLimit->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_buttonQuickPay = new QpButton(m_quickPay);
    m_buttonQuickPay->setObjectName(u"ibButtonQuickPay"_s);
    m_buttonQuickPay->setTitle(u"买单"_s);
    m_buttonQuickPay->setFontSize(QpPalette::kFontTitle);
    m_buttonQuickPay->setTitleColor(QpPalette::kTextOnAccent);
    m_buttonQuickPay->setBackgroundColor(QpPalette::kBrandRed);
    m_buttonQuickPay->setEnabled(false);
    connect(m_buttonQuickPay, &QpButton::clicked, this, [this] { actionQuickPay(); });
    m_quickPay->hide();

    m_showPay = new QWidget(this);
    m_showPay->setObjectName(u"ibViewShowPay"_s);
    QpPalette::fillBackground(m_showPay, QpPalette::kWhite);
    QpPalette::addHairlines(m_showPay, true, false);
    m_buttonShowPay = new QpButton(m_showPay);
    m_buttonShowPay->setObjectName(u"ibButtonShowPay"_s);
    m_buttonShowPay->setTitle(u"出示会员卡"_s);
    m_buttonShowPay->setFontSize(QpPalette::kFontTitle);
    m_buttonShowPay->setTitleColor(QpPalette::kTextOnAccent);
    m_buttonShowPay->setBackgroundColor(QpPalette::kBrandRed);
    connect(m_buttonShowPay, &QpButton::clicked, this, [this] { actionShowPay(); });

    // The introduction, shown as a pop-up over the page.
    auto* intro = new IntroView(this);
    m_shopIntro = intro;
    m_shopIntroTitle = intro->title;
    m_shopIntroDetail = intro->detail;
    connect(intro->close, &QpButton::clicked, this, [this] { actionShopIntroClose(); });
    m_shopIntro->hide();
}

void QpShopDetailViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    layoutContent();
}

void QpShopDetailViewController::layoutContent() {
    if (!m_scroll) return;
    const int w = width();
    const int m = QpPalette::kMargin * 2;
    const int row = QpPalette::kRowHeight;

    // Bottom panel by the store's kind; the content above it scrolls.
    const bool quick = m_quickPay->isVisibleTo(this);
    const bool show = m_showPay->isVisibleTo(this);
    const int bottom = quick ? kPanelHeight : show ? kShowPanelHeight : 0;
    m_scroll->setGeometry(0, 0, w, height() - bottom);
    m_quickPay->setGeometry(0, height() - kPanelHeight, w, kPanelHeight);
    m_showPay->setGeometry(0, height() - kShowPanelHeight, w, kShowPanelHeight);

    int y = 0;
    m_header->setGeometry(0, y, w, kHeaderHeight);
    m_logo->setGeometry(m, (kHeaderHeight - kLogoSide) / 2, kLogoSide, kLogoSide);
    const int textX = m + kLogoSide + QpPalette::kMargin + QpPalette::kGapSmall;
    const int textW = w - textX - kFavSide - QpPalette::kMargin;
    m_name->setGeometry(textX, 12, textW, 24);
    m_type->setGeometry(textX, 38, textW, 18);
    m_officeHour->setGeometry(textX, 60, textW, 18);
    m_fav->setGeometry(w - kFavSide - QpPalette::kMargin, (kHeaderHeight - kFavSide) / 2, kFavSide, kFavSide);
    y += kHeaderHeight + QpPalette::kHudMargin;

    const auto placeRow = [&](QpButton* r, int h) {
        r->setGeometry(0, y, w, h);
        if (auto* chevron = r->findChild<QpImageView*>(u"chevron"_s)) chevron->setGeometry(w - m - 12, (h - 12) / 2, 12, 12);
        if (auto* caption = r->findChild<QpLabel*>(r->objectName() + u"Caption"_s)) caption->setGeometry(m, 0, w - 2 * m - 20, h);
        y += h + QpPalette::kGapTiny;
    };
    placeRow(m_phoneRow, row);
    m_phone->setGeometry(m, 0, w - 2 * m - 20, row);
    placeRow(m_addressRow, QpPalette::kTwoLineRowHeight);
    m_locName->setWordWrap(true);
    m_locName->setGeometry(m, 0, w - 2 * m - 90, QpPalette::kTwoLineRowHeight);
    m_locDistance->setGeometry(w - m - 20 - 66, 0, 62, QpPalette::kTwoLineRowHeight);
    placeRow(m_merchantRow, row);
    placeRow(m_introRow, row);
    y += QpPalette::kHudMargin - QpPalette::kGapTiny;

    // Cards: the title, one row of card buttons when there is a choice, and the description.
    const bool hasButtons = !QpSubviews(m_discountSelect).isEmpty();
    const int descW = w - 2 * m;
    const int descH = m_discountDesc->text().isEmpty() ? 0 : m_discountDesc->heightForWidth(descW) + QpPalette::kMargin;
    int boxY = 0;
    m_cardsTitle->setGeometry(m, boxY, descW, row);
    boxY += row;
    m_discountSelect->setGeometry(m, boxY, descW, hasButtons ? kCardButtonHeight : 0);
    m_discountSelect->setVisible(hasButtons);
    if (hasButtons) {
        layoutLinerDirection(m_discountSelect, 0, 0, 2, 0, kCardButtonHeight);
        boxY += kCardButtonHeight + QpPalette::kMargin;
    }
    m_discountDesc->setGeometry(m, boxY, descW, descH);
    boxY += descH;
    m_cardsBox->setGeometry(0, y, w, boxY + QpPalette::kMargin);
    y += m_cardsBox->height() + QpPalette::kHudMargin;
    m_scroll->setContentSize(QSizeF(w, y));

    // Quick-pay panel.
    m_inputMoney->setGeometry(m, QpPalette::kHudMargin, w - 2 * m, kInputHeight);
    const int lineY = QpPalette::kHudMargin + kInputHeight + QpPalette::kGapSmall;
    m_credit->setGeometry(m, lineY, (w - 2 * m) * 3 / 5, 22);
    m_moneyLimit->setGeometry(m + (w - 2 * m) * 3 / 5, lineY, (w - 2 * m) * 2 / 5, 22);
    m_buttonQuickPay->setGeometry(m, kPanelHeight - QpPalette::kButtonRowHeight - QpPalette::kHudMargin, w - 2 * m,
                                  QpPalette::kButtonRowHeight);
    m_buttonShowPay->setGeometry(m, (kShowPanelHeight - QpPalette::kButtonRowHeight) / 2, w - 2 * m,
                                 QpPalette::kButtonRowHeight);

}

void QpShopDetailViewController::setBar() {
    QPointer<QpShopDetailViewController> self(this);
    setNavigationTitle(u""_s, QpNaviTitleStyle::Text, 0, {QpNaviItemCode::BackYellow}, {QpNaviItemCode::MoreYellow},
                       [self](unsigned event, int index) {
                           if (!self || event != QpNaviEvent::MoreItem || index != QpNaviMoreCode::Share) return false;
                           AppDelegate::sharedDelegate()->shareInfo(QpModelRef<QpModelBase>(self->m_datas));
                           return true;
                       });
    setNaviMoreItems({QpNaviMoreCode::Home, QpNaviMoreCode::Share});
    setNaviAlpha(0);
}

void QpShopDetailViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    AutoKeyboard(m_scroll);
    if (m_noAccess) {
        setNavigationTitle(u"门店详情"_s, QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, QpNaviItems::empty(),
                           [](unsigned, int) { return false; });
        setNaviAlpha(1);
    } else {
        setBar();
    }
    m_uuid = QpUtility::uuid();
    requestStore();
    requestCards();
    requestWallet();
}

void QpShopDetailViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    EndAutoKeyboard(m_scroll);
    setNaviAlpha(1);
}

// --- Calls ---

void QpShopDetailViewController::requestStore() {
    const QpLocationCoordinate here = QpMapService::instance()->location();
    loadingShow();
    QpNetworking::instance()->POST(
        kStorePath,
        QJsonObject{{u"storeId"_s, m_storeId.toLongLong()}, {u"longitude"_s, here.longitude}, {u"latitude"_s, here.latitude}},
        guarded([this](const QpModelRef<QpModelStoreDetail>& store, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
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
        kCardsPath, QJsonObject{{u"storeId"_s, m_storeId.toLongLong()}},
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
        kWalletPath, QJsonObject{{u"storeId"_s, m_storeId.toLongLong()}},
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
    layoutContent();
}

void QpShopDetailViewController::handleShopInfo() {
    const QpModelStoreItem& store = *m_datas->store;
    const QImage placeholder = QpImages::named(u"ic_default_mid_image"_s);
    m_logo->setImage(placeholder);
    cacheImageWithURL(m_logo, store.logoUrl.toString(), placeholder);
    m_name->setText(store.name.toString());
    m_type->setText(store.merchantLabel.toString());
    m_officeHour->setText(u"营业时间: %1"_s.arg(store.openTime.toString()));
    m_phone->setText(store.phoneNums.toString());
    m_locName->setText(store.address.toString());
    m_locDistance->setText(store.distance.toString());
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
    layoutContent();
}

QString QpShopDetailViewController::cardDescription(qsizetype index) const {
    const auto& cards = m_datasDiscount->cards;
    if (index < 0 || index >= cards.size() || cards.isNull(index)) return QString();
    const QpModelMerchantMerberCard& card = *cards.value(index);
    if (card.cardType == 2) return u"%1:%2"_s.arg(card.name.toString(), card.desc.toString());
    const QpModelMerchantAgreement* agreement = firstAgreement();
    if (card.cardType != 1 || !agreement) return QString();
    const double discount = agreement->discount.toDouble();
    QString terms;
    if (m_datas->store->offlinePayType == 2 && agreement->discount.has() && discount < 1)
        terms = u"该企业的协议折扣为%1折,%2"_s.arg(QString::asprintf("%0.1f", discount * 10), agreement->content.toString());
    else
        terms = u"该企业没有协议折扣,%1"_s.arg(agreement->content.toString());
    return u"%1:%2"_s.arg(agreement->name.toString(), terms);
}

void QpShopDetailViewController::handleDiscount() {
    m_discountDesc->setText(QString());
    for (QWidget* button : QpSubviews(m_discountSelect)) delete button;
    m_cardChosen = false;
    const auto& cards = m_datasDiscount->cards;
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (!cards.isNull(i) && cards.value(i)->cardType == 2) addCardItemIndex(i, cards.value(i)->name.toString());
    if (firstAgreement())
        for (qsizetype i = 0; i < cards.size(); ++i)
            if (!cards.isNull(i) && cards.value(i)->cardType == 1) addCardItemIndex(i, cards.value(i)->name.toString());
    const QList<QWidget*> buttons = QpSubviews(m_discountSelect);
    if (!buttons.isEmpty()) chooseCard(static_cast<QpButton*>(buttons.first()));
    // A lone card stays chosen with its terms shown, but there is nothing to choose.
    if (buttons.size() == 1) delete buttons.first();
    layoutContent();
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
    layoutContent();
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
    if (agreements.isEmpty() || agreements.isNull(0)) return nullptr;
    return agreements.value(0).get();
}

double QpShopDetailViewController::countDisCount() {
    const QpModelMerchantMerberCard* card = chosenCard();
    const QpModelMerchantAgreement* agreement = firstAgreement();
    QpValue discount;
    if (card && card->cardType == 2) discount = card->discount;
    else if (card && card->cardType == 1 && agreement) discount = agreement->discount;
    m_shopDiscount = discount.has() ? fourDecimals(discount.toDouble()) : 1.0;
    return m_shopDiscount;
}

QpMoney QpShopDetailViewController::balance() const {
    return m_datasWelfare ? QpMoney::fromNumber(m_datasWelfare->total.toDouble()) : QpMoney();
}

// The amount to pay after the discount: to the nearest cent, halves up, never below one cent.
QpMoney QpShopDetailViewController::discounted(QpMoney amount) {
    if (amount.cents() <= 0) return QpMoney();
    const QpMoney value = amount.times(countDisCount());
    return value.cents() < 1 ? QpMoney::fromCents(1) : value;
}

void QpShopDetailViewController::showBalance() {
    setAttributedStrings(m_credit, {kCreditTitle, balance().toString()}, {std::nullopt, QpPalette::kBrandRed}, {}, {});
}

void QpShopDetailViewController::actionQuickPayEditChange() {
    const QpMoney amount = QpMoney::fromText(m_inputMoney->text());
    if (discounted(amount) > balance()) {
        m_credit->setText(kNotEnough);
        m_moneyLimit->hide();
    } else {
        showBalance();
        m_moneyLimit->show();
    }
    m_buttonQuickPay->setEnabled(amount.cents() >= 1);
}

void QpShopDetailViewController::actionQuickPay() {
    m_inputMoney->clearFocus();
    const QpMoney amount = QpMoney::fromText(m_inputMoney->text());
    const QpMoney limit = m_datas ? QpMoney::fromText(m_datas->quickpasslimit.toString()) : QpMoney();
    if (amount.cents() < 1 || amount > limit) {
        toast(kOverLimit);
        return;
    }
    const QpModelMerchantMerberCard* card = chosenCard();
    const QpModelMerchantAgreement* agreement = firstAgreement();
    const QpModelStoreItem& store = *m_datas->store;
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
    if (card && card->cardType == 2) {
        p.discountType = QpNumber(1);
        p.agreementId = QpNumber(-1);
    } else if (card && card->cardType == 1 && agreement) {
        if (agreement->agreementType >= 1 && agreement->agreementType <= 3)
            p.discountType = QpNumber(qint64(agreement->agreementType) + 1);
        p.agreementId = agreement->agreementId;
    } else {
        p.discountType = QpNumber(0);
        p.agreementId = QpNumber(0);
    }
    p.discount = QpNumber(m_shopDiscount);
    p.totalAmount = QpNumber(amount.toJson());
    p.discountAmount = QpNumber(toPay.toJson());
    p.merchantName = store.name;
    p.storeName = store.name;
    p.uuid = QpText(m_uuid);

    QpPushScreen(navigationController(), QpScreens::Pay,
                 {{u"quickPassParam"_s, QVariant::fromValue(param)},
                  {u"serviceFor"_s, 2},
                  {u"payOpt"_s, toPay <= balance() ? 1 : 0}});
    // Cleared without a change event: the pay button keeps its state, as the field's edits set it.
    const QSignalBlocker blocker(m_inputMoney);
    m_inputMoney->setText(QString());
}

// --- Other actions ---

void QpShopDetailViewController::actionShowPay() {
    if (!AppDelegate::sharedDelegate()->checkLogined(true)) return;
    QVariantMap inputs;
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
    if (QpIsBlank(number)) return;
    QpUtility::dial(number);
}

void QpShopDetailViewController::actionShopIntro() {
    popType(m_shopIntro, 1, nullptr, this, 1, 0, 1, 0.7, QpEdgeInsets(), QVariant(), QVariant());
}

void QpShopDetailViewController::actionShopIntroClose() { popClose(m_shopIntro); }

void QpShopDetailViewController::actionFavorite() {
    const bool selected = m_fav->isSelected();
    const qint64 id = m_storeId.toLongLong();
    const auto done = guarded([this](const QpModelRef<QpModelCommonPkg>& answer, const QpError& error, const QpResponse& response) {
        loadingHide();
        if (error || response.handled()) return;
        const QJsonObject body = answer->body.toObject();
        if (!body.value(u"result"_s).toBool()) {
            toast(body.value(u"message"_s).toString());
            return;
        }
        m_fav->setSelected(!m_fav->isSelected());
        toast(m_fav->isSelected() ? u"收藏成功"_s : u"取消成功"_s);
    });
    loadingShow();
    if (selected)
        QpNetworking::instance()->POST(kRemoveFavoritePath, QJsonObject{{u"storeIds"_s, QString::number(id)}}, done);
    else
        QpNetworking::instance()->POST(kAddFavoritePath, QJsonObject{{u"storeId"_s, id}}, done);
}

// The one-store map: the store's coordinate, or (-1, -1) before a store answer, which the map
// shows at the default position.
void QpShopDetailViewController::actionShowMap() {
    QpLocationCoordinate coordinate{-1, -1};
    if (m_datas && m_datas->store)
        coordinate = {m_datas->store->latitude.toDouble(), m_datas->store->longitude.toDouble()};
    QpPushScreen(navigationController(), QpScreens::ShopMapDetail, {{u"coordinate"_s, QVariant::fromValue(coordinate)}});
}
