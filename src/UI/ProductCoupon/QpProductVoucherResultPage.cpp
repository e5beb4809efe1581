/*
 * Builds the shared result page from a result card with the buttons "查看订单" and "返回首页". Its
 * headline, picture and message come from values set before the view loads. The home button goes
 * through the session, and the order button calls the subclass's orderClick.
 */
#include "QpProductVoucherResultPage.h"
#include "QpButton.h"
#include "QpImageCache.h"
#include "QpLabel.h"
#include "QpResultCard.h"
#include "QpSession.h"

using namespace Qt::StringLiterals;

QpProductVoucherResultPage::QpProductVoucherResultPage(const QString& headline, QWidget* parent)
    : QpBaseViewController(parent), m_headline(headline) {}

void QpProductVoucherResultPage::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    const QpResultCard card = QpResultCard::build(this, u"查看订单"_s, u"返回首页"_s, true);
    m_picture = card.picture;
    m_tip = card.text;
    m_tip->setObjectName(u"tipMessageLable"_s);
    m_tip->setWordWrap(true);
    m_order = card.button;
    m_order->setObjectName(u"orderButton"_s);
    m_home = card.secondButton;
    m_home->setObjectName(u"homeButton"_s);
    card.headline->setText(m_headline);
    setImagePath(m_picture, m_imageUrl, u"ic_default_mid_image"_s);
    m_tip->setText(m_message);
    connect(m_home, &QpButton::clicked, this, [this] { toHome(); });
    connect(m_order, &QpButton::clicked, this, [this] { orderClick(); });
}

void QpProductVoucherResultPage::toHome() {
    // Without a session instance the tap does nothing.
    if (QpSession* session = QpSession::instance()) session->toHomePage();
}
