/*
 * Shows one member card for scanning at a till. viewDidLoad creates the card panel and its labels,
 * fills them from the card, the session's user and the employee's company, and draws the member
 * number as a QR code. resizeEvent then places everything by hand and sizes the card panel to fit
 * its contents. The terms text below the card is chosen by the card type.
 */
#include "QpCardsDetailViewController.h"
#include "QpSession.h"
#include "QRCodeGenerator.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpModelEmployee.h"
#include "QpModelUser.h"
#include "QpPalette.h"
#include "QpPage.h"
#include "QpScreens.h"
#include "QpScreenRegistry.h"
#include "QpUtility.h"
#include <QResizeEvent>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCardsDetailViewController, QpStoryboards::Cards);

namespace {
constexpr int kCardTop = 16;
constexpr int kLineHeight = 22;

}  // namespace

QpCardsDetailViewController::QpCardsDetailViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::CardsDetail.nameString());
}

void QpCardsDetailViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);

    m_card = new QWidget(this);
    m_card->setObjectName(u"cardPanel"_s);
    QpPalette::fillBackground(m_card, QpPalette::kWhite);
    m_cardNum = QpPage::label(m_card, QpPalette::kFontTitle, QpPalette::kTextDark, QpPage::PassesTaps, u"ibCardNum"_s);
    m_cardCity = QpPage::label(m_card, QpPalette::kFontBody, QpPalette::kBrandRed, QpPage::PassesTaps, u"ibCardCity"_s);
    m_cardCity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_userName = QpPage::label(m_card, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::PassesTaps, u"ibUserName"_s);
    m_userEnterpress = QpPage::label(m_card, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::PassesTaps, u"ibUserEnterpress"_s);
    m_cardInvalidDate = QpPage::label(m_card, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::PassesTaps, u"ibCardInvalidDate"_s);
    m_qrImage = new QpImageView(m_card);
    m_qrImage->setObjectName(u"ibQrImage"_s);
    // A fixed square side before the code is drawn at that side.
    m_qrImage->setFixedSize(kQrSide, kQrSide);
    m_desc = QpPage::label(this, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::PassesTaps, u"ibDesc"_s);
    m_desc->setNumberOfLines(0);
    m_desc->setWordWrap(true);
    m_desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QpModelMerchantMerberCard& card = *m_cards;
    QpSession* session = QpSession::instance();
    // The displayed number is trimmed, but the QR code at 631 encodes memberNo untrimmed.
    m_cardNum->setText(u"卡号:%1"_s.arg(QpTrimString(card.memberNo.toString())));
    m_cardCity->setText(QpUtility::getCityName());
    m_userName->setText(u"用户:%1"_s.arg(QpTrimString(session->mineUser()->fullName.toString())));
    // The company is read only when the session user is an employee; otherwise the line shows just
    // "公司:".
    m_userEnterpress->setText(
        u"公司:%1"_s.arg(session->mineIsEmployee() ? QpTrimString(session->mineEmployee()->companyName.toString()) : QString()));
    m_cardInvalidDate->setText(u"有效期至:%1"_s.arg(card.expireTime.toString()));
    m_qrImage->setImage(QRCodeGenerator::qrImageForString(card.memberNo.toString(), m_qrImage->width()));
    // Type 2 shows the card's own description, type 1 shows the store agreement's content, and any
    // other type leaves the terms empty.
    if (card.cardType == 2) m_desc->setText(u"会员卡协议\n"_s + card.desc.toString());
    else if (card.cardType == 1) m_desc->setText(u"协议优惠\n"_s + m_agreements->content.toString());
    else m_desc->setText(QString());
}

void QpCardsDetailViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"岚禾悦享会员卡"_s, QpNaviTitleStyle::Text, 0, {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                       [](unsigned, int) { return false; });
    // The More menu offers only the Home entry.
    setNaviMoreItems({QpNaviMoreCode::Home});
}

void QpCardsDetailViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // The widgets exist only after viewDidLoad, and a resize may arrive before it runs.
    if (!m_card) return;
    const int w = width();
    const int m = QpPalette::kMargin * 2;
    // Inside the card the lines keep m on each side: the card starts at m with width w − 2m, so
    // the lines get w − 4m.
    const int inner = w - 4 * m;   // inside the card, which has a margin on each side
    constexpr int kCityWidth = 96;
    int y = kCardTop;
    m_cardNum->setGeometry(m, y, inner - kCityWidth, kLineHeight + 4);
    // The city takes the last 96 pixels of the first line and ends m short of the card's right
    // edge.
    m_cardCity->setGeometry(m + inner - kCityWidth, y, kCityWidth, kLineHeight + 4);
    y += kLineHeight + 4 + QpPalette::kMargin;
    // Centred in the card's width: a card 360 wide puts the 180-pixel code at x 90.
    m_qrImage->move((w - 2 * m - kQrSide) / 2, y);
    y += kQrSide + QpPalette::kMargin;
    // Three lines of 22 pixels stacked under the code.
    for (QpLabel* line : {m_userName, m_userEnterpress, m_cardInvalidDate}) {
        line->setGeometry(m, y, w - 4 * m, kLineHeight);
        y += kLineHeight;
    }
    y += QpPalette::kMargin;
    // The card's height is the running y: 16 + 26 + 180 + 66 plus three kMargin gaps, that is 288
    // + 3·kMargin.
    m_card->setGeometry(m, m, w - 2 * m, y);
    // The terms start two kMargins below the card's bottom edge, which sits at m + y on the page.
    const int descY = m + y + QpPalette::kMargin * 2;
    // The height is the wrapped text height plus 4, capped at the space left on the page and never
    // below zero.
    m_desc->setGeometry(m + QpPalette::kMargin, descY, w - 2 * m - 2 * QpPalette::kMargin,
                        std::max(0, std::min(height() - descY, m_desc->heightForWidth(w - 2 * m - 2 * QpPalette::kMargin) + 4)));
}
