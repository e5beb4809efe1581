/*
 * Shows the outcome of a quick operation in a store. At the top, a red banner with the title
 * shrinks to zero height. Below it, a white card lists the store, time, amounts, check text and a
 * countdown, followed by the one button group that m_type selects. viewDidLoad builds the widgets,
 * splits the merchant name, fills the labels once and starts the countdown, so properties set
 * after it are never shown. Each timer timeout calls tick, which lowers m_countDown and, once it
 * has reached 0, stops the timer and opens the order list. Back, the more menu and disappearing
 * all stop the timer first.
 */
#include "QpShopQuickOpResultViewController.h"
#include "QpAnimation.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpPalette.h"
#include "QpRegex.h"
#include "QpScreenRegistry.h"
#include "QpScreenLookup.h"
#include "QpScreens.h"
#include "QpUtility.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpShopQuickOpResultViewController, QpStoryboards::Shop);

namespace {
// Interval handed to the countdown timer; each timeout calls tick once, lowering the shown count
// by one.
constexpr qint64 kTickMs = 1000;
// Time over which the banner's height goes from its full value to zero.
constexpr qint64 kCollapseMs = 1200;
// Starting fixed height of the banner; the fold scales it by 1 − progress, so at progress 0.25 it
// is qRound(96 × 0.75) = 72.
constexpr int kAnimationHeight = 96;

// A label that wraps.
QpLabel* makeLabel(QWidget* parent, const QString& name, qreal points, const QColor& color) {
    QpLabel* label = QpLabel::styled(parent, name, points, color);
    label->setNumberOfLines(0);
    return label;
}

// Builds one bottom button: filled gives brand red with accent text, otherwise white with brand
// red text, so the main and secondary actions swap the same two colors.
QpButton* makeButton(QWidget* parent, const QString& name, const QString& title, bool filled) {
    auto* button = new QpButton(title, parent);
    button->setObjectName(name);
    button->setFontSize(QpPalette::kFontCaption);
    button->setFixedHeight(QpPalette::kButtonRowHeight);
    button->setTitleColor(filled ? QpPalette::kTextOnAccent : QpPalette::kBrandRed);
    button->setBackgroundColor(filled ? QpPalette::kBrandRed : QpPalette::kWhite);
    return button;
}
}  // namespace

QpShopQuickOpResultViewController::QpShopQuickOpResultViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::ShopQuickOpResult.nameString());
}

std::optional<std::pair<QString, QString>> QpShopQuickOpResultViewController::splitMerchantName(const QString& name) {
    // The first group is greedy, so "S(A)(B)" gives "S(A)" and "B": only the last bracketed part
    // becomes the store.
    const QStringList groups = QpRegex::firstMatchGroups(u"(.*)\\((.*)\\)"_s, name);
    // The two captures sit at 1 and 2, so fewer than three entries means no usable match and
    // nothing is split.
    if (groups.size() < 3) return std::nullopt;
    return std::make_pair(groups.at(1), groups.at(2));
}

QString QpShopQuickOpResultViewController::titleText() const {
    // Types 0 and 2 share the payment title; any other value gives an empty string, which both the
    // banner and the navigation title then show.
    switch (m_type) {
    case 0:
    case 2: return u"闪付成功"_s;
    case 1: return u"闪提成功"_s;
    default: return u""_s;   // an empty title, not none
    }
}

void QpShopQuickOpResultViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    // Done before fillLabels and the first tick, so the label starts from 30 and tick does not see
    // 0 and navigate at once.
    if (m_countDown == 0) m_countDown = kDefaultCountDown;
    QpPalette::fillBackground(this, QpPalette::kPageGrey);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The banner that greets the result and then folds away.
    m_animation = new QWidget(this);
    m_animation->setObjectName(u"ibAnimation"_s);
    QpPalette::fillBackground(m_animation, QpPalette::kBrandRed);
    m_animation->setFixedHeight(kAnimationHeight);
    auto* bannerLayout = new QVBoxLayout(m_animation);
    auto* banner = makeLabel(m_animation, u"ibAnimationTitle"_s, QpPalette::kFontPicker, QpPalette::kTextOnAccent);
    banner->setText(titleText());
    banner->setTextAlignment(Qt::AlignCenter);
    bannerLayout->addWidget(banner);
    outer->addWidget(m_animation);

    auto* card = new QWidget(this);
    QpPalette::fillBackground(card, QpPalette::kWhite);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide,
                                   QpPalette::kMarginWide);
    cardLayout->setSpacing(QpPalette::kHudMargin);
    m_shopNameLabel = makeLabel(card, u"ibShopName"_s, QpPalette::kFontTitle, QpPalette::kTextDark);
    m_timeLabel = makeLabel(card, u"ibTime"_s, QpPalette::kFontBody, QpPalette::kTextGrey);
    m_costLabel = makeLabel(card, u"ibCost"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    m_priceLabel = makeLabel(card, u"ibPrice"_s, QpPalette::kFontBody, QpPalette::kTextDark);
    m_checkLabel = makeLabel(card, u"ibCheckString"_s, QpPalette::kFontPicker, QpPalette::kBrandRed);
    m_checkLabel->setTextAlignment(Qt::AlignCenter);
    m_countDownLabel = makeLabel(card, u"ibCountDown"_s, QpPalette::kFontBody, QpPalette::kTextGrey);
    m_countDownLabel->setTextAlignment(Qt::AlignCenter);
    auto* rule = new QWidget(card);
    rule->setFixedHeight(QpPalette::kGapTiny);
    QpPalette::fillBackground(rule, QpPalette::kHairline);
    // The list order is the top-to-bottom order of the card; the thin rule separates the amounts
    // from the check text.
    for (QWidget* w : {static_cast<QWidget*>(m_shopNameLabel), static_cast<QWidget*>(m_timeLabel),
                       static_cast<QWidget*>(m_costLabel), static_cast<QWidget*>(m_priceLabel), rule,
                       static_cast<QWidget*>(m_checkLabel), static_cast<QWidget*>(m_countDownLabel)})
        cardLayout->addWidget(w);
    outer->addWidget(card);

    // The two button groups; only the one the type selects is shown.
    m_opViewPay = new QWidget(this);
    m_opViewPay->setObjectName(u"ibOpViewPay"_s);
    auto* payLayout = new QHBoxLayout(m_opViewPay);
    payLayout->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide, 0);
    payLayout->setSpacing(QpPalette::kMarginWide);
    m_payToOrder = makeButton(m_opViewPay, u"actionPayToOrder"_s, u"查看订单"_s, true);
    m_payToShop = makeButton(m_opViewPay, u"actionPayToShop"_s, u"返回门店"_s, false);
    payLayout->addWidget(m_payToOrder);
    payLayout->addWidget(m_payToShop);
    m_opViewPickup = new QWidget(this);
    m_opViewPickup->setObjectName(u"ibOpViewPickup"_s);
    auto* pickupLayout = new QHBoxLayout(m_opViewPickup);
    pickupLayout->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide, 0);
    m_pickupToOrder = makeButton(m_opViewPickup, u"actionPickupToOrder"_s, u"查看订单"_s, true);
    pickupLayout->addWidget(m_pickupToOrder);
    outer->addWidget(m_opViewPay);
    outer->addWidget(m_opViewPickup);
    outer->addStretch();
    // Type 0 shows the pay group with two buttons, types 1 and 2 the single order button; any
    // other type shows neither group and leaves only the countdown to move on.
    m_opViewPay->setVisible(m_type == 0);
    m_opViewPickup->setVisible(m_type == 1 || m_type == 2);

    connect(m_payToOrder, &QpButton::clicked, this, [this] { actionPayToOrder(); });
    connect(m_payToShop, &QpButton::clicked, this, [this] { actionPayToShop(); });
    connect(m_pickupToOrder, &QpButton::clicked, this, [this] { actionPickupToOrder(); });

    // fillLabels writes the starting count before startCountDown's immediate tick lowers it, so
    // with the default the label reads 30 and then 29 at once.
    fillLabels();
    startCountDown();

    // The banner folds away over 1.2 s.
    QPointer<QWidget> animation(m_animation);
    QpAnimation::animate(kCollapseMs, m_animation, [animation](qreal progress) {
        if (animation) animation->setFixedHeight(qRound(kAnimationHeight * (1.0 - progress)));
    });
}

void QpShopQuickOpResultViewController::fillLabels() {
    // Pick-up results (type 1) keep both names as given; for other types a merchant name "A(B)"
    // becomes A, and B replaces any store name the opener set.
    if (m_type != 1 && !QpIsBlank(m_merchantName)) {
        if (const auto split = splitMerchantName(m_merchantName)) {
            m_merchantName = split->first;
            m_shopName = split->second;
        }
    }
    // Two runs in one label: the store on the first line in the dark title font, the merchant
    // below in the grey body font.
    setAttributedStrings(m_shopNameLabel, {QpSafeString(m_shopName) + u'\n', QpSafeString(m_merchantName)},
                         {QpPalette::kTextDark, QpPalette::kTextGrey},
                         {QpPalette::font(QpPalette::kFontTitle), QpPalette::font(QpPalette::kFontBody)}, {});
    // Pick-up shows the pick-up time, other types the order time; m_time is inserted exactly as
    // passed in.
    m_timeLabel->setText((m_type == 1 ? u"提货时间:%1"_s : u"下单时间:%1"_s).arg(m_time));
    // The caption keeps the label's own color and font (nullopt); only the amount turns brand red
    // in the larger font.
    setAttributedStrings(m_costLabel, {u"原价金额:"_s, m_cost}, {std::nullopt, QpPalette::kBrandRed},
                         {std::nullopt, QpPalette::font(QpPalette::kFontPicker)}, {});
    m_priceLabel->setText(u"折后金额:%1"_s.arg(m_price));
    m_checkLabel->setText(m_checkString);
    m_countDownLabel->setText(u"倒计时:%1"_s.arg(m_countDown));
}

void QpShopQuickOpResultViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // Home is the only more-menu entry, so a MoreItem event below means leaving for the home page.
    setNaviMoreItems({QpNaviMoreCode::Home});
    // The bar handles nothing itself; leaving by back or the home entry stops the countdown first.
    QPointer<QpShopQuickOpResultViewController> self(this);
    setNavigationTitle(QpNaviTitle(titleText()), QpNaviTitleStyle::Text, QpNaviBackItem(), {QpNaviItemCode::Back},
                       {QpNaviItemCode::More}, [self](unsigned event, int) {
                           if (self && (event == QpNaviEvent::Back || event == QpNaviEvent::MoreItem))
                               self->stopCountDown();
                           return false;
                       });
}

void QpShopQuickOpResultViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    // Stops the countdown on each disappearance so a page off screen never navigates; only
    // viewDidLoad starts it, so a page shown again keeps its count frozen.
    stopCountDown();
}

void QpShopQuickOpResultViewController::startCountDown() {
    // The timer and its connection are made once, so a second start would not connect tick twice.
    if (!m_timer) {
        m_timer = new QpTimer(this);
        connect(m_timer, &QpTimer::timeout, this, [this] { tick(); });
    }
    m_timer->start(kTickMs, true);
    tick();   // the first tick comes at once
}

void QpShopQuickOpResultViewController::tick() {
    // Checked before lowering: from 3 the label shows 2, 1, 0 on three ticks and the fourth
    // navigates; it also stops the uint from wrapping below zero.
    if (m_countDown == 0) {
        stopCountDown();
        // Every type leaves through the same order-list route, including pick-up results that show
        // no pay buttons.
        actionPayToOrder();
        return;
    }
    --m_countDown;
    m_countDownLabel->setText(u"倒计时:%1"_s.arg(m_countDown));
}

void QpShopQuickOpResultViewController::stopCountDown() {
    if (m_timer) m_timer->stop();
}

// False until startCountDown has created the timer, and false again after any stop.
bool QpShopQuickOpResultViewController::isCounting() const { return m_timer && m_timer->isActive(); }

void QpShopQuickOpResultViewController::toOrderList() {
    // Stopped first so a tick cannot start a second navigation while this one runs.
    stopCountDown();
    // An order list already on the stack is set to show all orders and popped back to; otherwise a new
    // one is pushed.
    QpNavigationController* nav = navigationController();
    if (QpViewController* list = QpFindScreen(nav, QpScreens::OrderList)) {
        QpSetScreenInputs(list, {{u"orderStatus"_s, 0}});
        QpPopToScreen(nav, QpScreens::OrderList);
        return;
    }
    QpPushScreen(nav, QpScreens::OrderList);
}

// Both order buttons and the expired countdown end here; they differ only in which button triggers
// them.
void QpShopQuickOpResultViewController::actionPayToOrder() { toOrderList(); }

void QpShopQuickOpResultViewController::actionPickupToOrder() { toOrderList(); }

void QpShopQuickOpResultViewController::actionPayToShop() {
    stopCountDown();
    // Stops the countdown first, for the same reason as toOrderList, before popping to the store
    // page.
    popToUIViewControllerClass(QpScreens::ShopDetail);
}
