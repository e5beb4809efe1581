/*
 * Shows a scanned gift card and claims it. Both server calls send the same id and password pair
 * taken from qrDetail. Every appearance re-asks for the card's info. The answer either replaces
 * this page (a card error goes to the invalid or fail page, an earlier claim to the success page
 * marked used) or fills the name, value and rules labels. The claim button sends the claim, and a
 * successful answer replaces this page with the success page marked not used.
 */
#include "QpGiftCardViewController.h"
#include "QpApiGiftCard.h"
#include "QpButton.h"
#include "QpButtonBlock.h"
#include "QpCallSuccess.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpGiftCardViewController, QpStoryboards::GiftCard);

namespace {
// Error types the invalid page explains; every other type goes to the fail page.
bool isInvalidCard(const QpModelProductVoucherError& error) {
    // Only types 1 and 2 count as invalid. A type that does not convert to a number gives 0 and
    // goes to the fail page.
    const int type = error.type.toInt();
    return type == 1 || type == 2;
}
}  // namespace

QpGiftCardViewController::QpGiftCardViewController(QWidget* parent) : QpBaseViewController(parent) {}

// The card: its name, its value in red and its conditions, over the claim button of the bottom bar.
void QpGiftCardViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    auto* page = new QpPage(this);
    QWidget* card = QpPage::section(page->column(), u"ibCard"_s);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    layout->setSpacing(QpPalette::kHudMargin);
    m_cardNameLable = QpPage::label(card, QpPalette::kFontTitle, QpPalette::kTextDark, QpPage::Bold | QpPage::Wraps,
                                    u"cardNameLable"_s);
    m_cardNameLable->setTextAlignment(Qt::AlignCenter);
    m_priceLable = QpPage::label(card, QpPalette::kFontHeadline, QpPalette::kBrandRed, QpPage::Bold, u"priceLable"_s);
    m_priceLable->setTextAlignment(Qt::AlignCenter);
    layout->addWidget(m_cardNameLable);
    layout->addWidget(m_priceLable);

    QWidget* rules = QpPage::section(page->column(), u"ibRules"_s);
    // The header's caption and hairline line up with the text under them, inside the section's margins.
    QWidget* header = QpPage::sectionHeader(u"ibRulesHeader"_s, u"使用说明"_s, rules);
    header->layout()->setContentsMargins(0, 0, 0, QpPalette::kGapSmall);
    rules->layout()->addWidget(header);
    m_ruleLable = QpPage::label(rules, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::Wraps, u"ruleLable"_s);
    rules->layout()->addWidget(m_ruleLable);

    page->bottomBar(QpPalette::kButtonRowHeight + 2 * QpPalette::kMargin);
    m_fetchBtn = QpPage::accentButton(this, u"立即领取"_s, u"fetchBtn"_s, QpPalette::kFontCaption);
    m_fetchBtn->setFixedHeight(QpPalette::kButtonRowHeight);
    page->bottomBarRow()->addWidget(m_fetchBtn);
    // The guarded pointer makes a tap that arrives after this page is destroyed do nothing.
    QPointer<QpGiftCardViewController> self(this);
    handleControlEvent(m_fetchBtn, QpControlEvent::TouchUpInside, [self]() {
        if (self) self->useGift();
    });
}

void QpGiftCardViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"详情"_s);
    requestInfo();
}

// The pair that names the card in both calls, as the scanned code carries it.
QJsonObject QpGiftCardViewController::cardPair() const {
    // Without a scanned detail or its gift card, both values are empty strings and the request
    // still goes out.
    const QpModelGiftCard* card = m_qrDetail ? m_qrDetail->giftCard.get() : nullptr;
    return {{u"giftCardId"_s, card ? card->giftCardId.toString() : QString()},
            {u"password"_s, card ? card->password.toString() : QString()}};
}

void QpGiftCardViewController::requestInfo() {
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiGiftCard::kGetGiftCard, cardPair(),
        guarded([this](const QpModelRef<QpModelGiftCardInfo>& info, const QpError& error, const QpResponse& response) {
            // Stored before any check, so giftCardInfo() holds the latest answer even when it
            // carried an error.
            m_giftCardInfo = info;
            loadingHide();
            // A failed call, or a response already dealt with elsewhere, leaves the page as it is.
            if (error || response.handled()) return;
            if (info->error) {
                replaceWith(isInvalidCard(*info->error) ? QpScreens::ProductTradeInvalid : QpScreens::ProductTradeFail,
                            {{u"error"_s, QVariant::fromValue(info->error)},
                             {u"code"_s, cardPair().value(u"giftCardId"_s).toString()}});
                return;
            }
            // A card already claimed goes to the same success page as a fresh claim, with isUsed
            // true changing its headline.
            if (info->used) {
                replaceWith(QpScreens::GiftTradeSuccess, {{u"isUsed"_s, true},
                                                          {u"msg"_s, info->used->message.toString()},
                                                          {u"displayAmount"_s, info->used->displayAmount.toString()},
                                                          {u"displayUnit"_s, info->used->displayUnit.toString()}});
                return;
            }
            const QpModelGiftCardDetailInfo* card = info->giftCard.get();
            // Without card details the labels keep their earlier text, which is empty on the first
            // load.
            if (!card) return;
            // Amount and unit are joined without a space, so "50" and "元" show as "50元".
            m_priceLable->setText(card->displayAmount.toString() + card->displayUnit.toString());
            m_ruleLable->setText(card->userDescription.toString());
            m_cardNameLable->setText(card->cardName.toString());
        }));
}

// The claim: only an answer of status 200 counts; anything else leaves the page as it is.
void QpGiftCardViewController::useGift() {
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiGiftCard::kUseGiftCard, cardPair(),
        guarded([this](const QpModelRef<QpModelUseGiftCard>& claim, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (!QpMoneyCallSucceeded(response, error)) return;
            // The claim answer's message, amount and unit go straight to the success page as its
            // inputs.
            replaceWith(QpScreens::GiftTradeSuccess, {{u"isUsed"_s, false},
                                                      {u"msg"_s, claim->message.toString()},
                                                      {u"displayAmount"_s, claim->displayAmount.toString()},
                                                      {u"displayUnit"_s, claim->displayUnit.toString()}});
        }));
}

// This page leaves without animation and the next one takes its place on the same stack.
void QpGiftCardViewController::replaceWith(const QpScreenId& screen, const QVariantMap& inputs) {
    // The stack is looked up while this page is still on it. The pop happens only when this page
    // is on top, so another page is never removed in its place.
    QpNavigationController* nav = QpSelectedTabStack(this);
    QpNavigationController* own = navigationController();
    if (own && own->topViewController() == this) own->popViewController(false);
    QpPushScreen(nav, screen, inputs, false);
}
