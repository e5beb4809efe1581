/*
 * Builds and fills the detail page of a non-standard order. viewDidLoad creates a QpPage of
 * sections with tagged labels and a bottom bar with two buttons, and keeps both hidden.
 * processStatusView shows them, then runs showStatus and showRest. showStatus sets the fields that
 * depend on the order status and the deposit status together. showRest sets the fields every case
 * shows. Taps on the merchant or product section, and the pay-deposit title, open other screens
 * with ids taken from the loaded order group.
 */
#include "QpNoStandardorderDeatilViewController.h"
#include "QpButton.h"
#include "QpControlBlockEvent.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMoney.h"
#include "QpPage.h"
#include "QpOrderConfirmProductListViewCell.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpNoStandardorderDeatilViewController, QpStoryboards::OrderDetail);

namespace {
// Height passed to bottomBar for the action bar.
constexpr int kBarHeight = 49;
const QString kPaidDeposit = u"已付定金："_s;
const QString kUnpaidDeposit = u"未付定金："_s;
const QString kDeposit = u"定金："_s;

// The deposit line by the deposit state: paid (3, 4 and 5), unpaid (2) or a plain deposit; a deposit of
// 0 reads "-" where `dashForZero`.
QString depositLine(qint64 bargainStatus, const QpAmount& bargain, bool dashForZero) {
    // Worked examples: bargainStatus 4 with deposit 50 gives "已付定金：" followed by the amount.
    // bargainStatus 1 with deposit 0 and dashForZero gives "定金：-".
    const QString caption = bargainStatus >= 3 && bargainStatus <= 5 ? kPaidDeposit
                            : bargainStatus == 2                     ? kUnpaidDeposit
                                                                     : kDeposit;
    const QpMoney amount = bargain.money();
    // The dash appears only when both dashForZero is set and the amount is zero. Otherwise the
    // amount's own string is used.
    return caption + (dashForZero && amount.isZero() ? u"-"_s : amount.toString());
}

// The deposit box names the state as this screen reads it: 4 and 5 count as paid.
QString depositState(qint64 bargainStatus) {
    if (bargainStatus == 2) return u"未付定金"_s;
    if (bargainStatus >= 3 && bargainStatus <= 5) return u"已付定金"_s;
    // Any other state, 1 included, gives "-". showRest also hides the whole box for state 1.
    return u"-"_s;
}
}  // namespace

QpNoStandardorderDeatilViewController::QpNoStandardorderDeatilViewController(QWidget* parent)
    : QpOrderDetailBaseViewController(parent) {
    setObjectName(QpScreens::NoStandardOrderDetail.nameString());
}

void QpNoStandardorderDeatilViewController::viewDidLoad() {
    QpOrderDetailBaseViewController::viewDidLoad();
    // buildContent fills this page's column, so the page must exist before it runs.
    m_page = new QpPage(this);
    buildContent();
    m_footer = m_page->bottomBar(kBarHeight);
    // This cast relies on bottomBar giving the bar a horizontal box layout.
    auto* bar = static_cast<QHBoxLayout*>(m_footer->layout());
    // The leading stretch pushes both buttons to the right end of the bar.
    bar->addStretch(1);
    // The second button sits left of the first, as the bar reads from right to left.
    m_second = QpPage::barButton(m_footer);
    m_first = QpPage::barButton(m_footer);
    QpViewTag::setTag(m_first, 1001);
    QpViewTag::setTag(m_second, 1002);
    for (QpButton* button : {m_second, m_first}) {
        bar->addWidget(button);
        // Both buttons go to the base class's processBtnAction, with the tapped button as sender.
        // That is how it tells 1001 from 1002.
        handleEvent(button, QpControlEvent::TouchUpInside, [this](QWidget* sender) { processBtnAction(static_cast<QpButton*>(sender)); });
    }
    // Content and action bar stay hidden until the first successful load.
    m_page->hide();
    m_footer->hide();
}

void QpNoStandardorderDeatilViewController::buildContent() {
    QVBoxLayout* page = m_page->column();
    QWidget* statusView = QpPage::section(page, u"statusView"_s);
    m_status = QpPage::label(statusView, QpPalette::kFontTitle, QpPalette::kAccent);
    // Tag 1001 is reused in every section, so a tag is only unique within its section.
    QpViewTag::setTag(m_status, 1001);
    statusView->layout()->addWidget(m_status);

    QWidget* infoView = QpPage::section(page, u"orderInfoView"_s);
    m_information = QpPage::label(infoView, QpPalette::kFontBody, QpPalette::kTextGrey);
    QpViewTag::setTag(m_information, 1001);
    infoView->layout()->addWidget(m_information);

    m_barginView = QpPage::section(page, u"barginView"_s);
    m_depositState = QpPage::captionRow(m_barginView, u"定金状态"_s);
    QpViewTag::setTag(m_depositState, 1001);

    m_scoreView = QpPage::section(page, u"scoreView"_s);
    m_score = QpPage::label(m_scoreView, QpPalette::kFontSmall, QpPalette::kTextGrey);
    QpViewTag::setTag(m_score, 1001);
    m_scoreView->layout()->addWidget(m_score);

    m_messageView = QpPage::section(page, u"messageView"_s);
    m_message = QpPage::label(m_messageView);
    QpViewTag::setTag(m_message, 1001);
    m_messageView->layout()->addWidget(m_message);

    m_priceView = QpPage::section(page, u"priceView"_s);
    m_price = QpPage::captionRow(m_priceView, u"订单金额"_s);
    QpViewTag::setTag(m_price, 1001);
    // The price row uses the accent colour. The right-aligned deposit line below it has tag 1002.
    m_price->setTextColor(QpPalette::kAccent);
    m_deposit = QpPage::label(m_priceView);
    m_deposit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QpViewTag::setTag(m_deposit, 1002);
    m_priceView->layout()->addWidget(m_deposit);

    m_merchantView = QpPage::tappableSection(page, u"merchantView"_s, [this] { handleMerchantTap(); });
    m_merchantName = QpPage::label(m_merchantView, QpPalette::kFontBody);
    m_merchantName->setFontSize(QpPalette::kFontBody, true);
    QpViewTag::setTag(m_merchantName, 1001);
    m_merchantView->layout()->addWidget(m_merchantName);
    m_productView = QpPage::tappableSection(page, u"productView"_s, [this] { handleProductTap(); });
    // The product section has zero margins so the product cell spans the full width.
    m_productView->layout()->setContentsMargins(0, 0, 0, 0);
    m_productLine = new QpOrderConfirmProductListViewCell;
    m_productLine->setFixedHeight(int(QpOrderConfirmProductListViewCell::kHeight));
    m_productLine->setAttribute(Qt::WA_TransparentForMouseEvents);   // the tap belongs to the product view
    m_productView->layout()->addWidget(m_productLine);
    m_secondIntroduction = QpPage::label(m_productView, QpPalette::kFontSmall, QpPalette::kTextGrey);
    // The introduction is inset left and right by kMargin plus kGapSmall and at the bottom by
    // kMargin, with nothing on top. It sits directly under the cell.
    m_secondIntroduction->setContentsMargins(QpPalette::kMargin + QpPalette::kGapSmall, 0, QpPalette::kMargin + QpPalette::kGapSmall,
                                             QpPalette::kMargin);
    QpViewTag::setTag(m_secondIntroduction, 1006);
    m_productView->layout()->addWidget(m_secondIntroduction);

    QWidget* userView = QpPage::section(page, u"userInfoView"_s);
    std::tie(m_buyerName, m_buyerPhone) = QpPage::twoColumnRow(userView);
    QpViewTag::setTag(m_buyerName, 1001);
    QpViewTag::setTag(m_buyerPhone, 1002);

    QWidget* phoneView = QpPage::section(page, u"phoneView"_s);
    m_phone = QpPage::textButton(phoneView);
    QpViewTag::setTag(m_phone, 1001);
    // The final stretch keeps the sections packed at the top of the page.
    page->addStretch(1);
}

void QpNoStandardorderDeatilViewController::viewWillAppear(bool animated) {
    QpOrderDetailBaseViewController::viewWillAppear(animated);
    // The title is "我的订单", with a back item on the left and a More item on the right.
    setNavigationTitle(QpNaviTitle(u"我的订单"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems{QpNaviItemCode::Back},
                       QpNaviItems{QpNaviItemCode::More});
}

void QpNoStandardorderDeatilViewController::processStatusView() {
    // Page and bar become visible only here. The bar's buttons are then shown or hidden one by one
    // through setButton.
    m_page->show();
    m_footer->show();
    showStatus();
    showRest();
}

void QpNoStandardorderDeatilViewController::setButton(QpButton* button, const QString& title, int style) {
    // An empty title hides the button. The second button gets a title only in the unpaid-deposit
    // case.
    button->setVisible(!title.isEmpty());
    if (title.isEmpty()) return;
    button->setTitle(title, QpButton::Normal);
    button->setTitle(title, QpButton::Highlighted);
    setButtonStyle(button, style);
}

// The state, time line, deposit line, price and buttons, by the cases in the order they are tested.
void QpNoStandardorderDeatilViewController::showStatus() {
    const auto& order = *orderGroup()->order;
    const qint64 status = order.orderStatus.toLongLong();
    const qint64 bargainStatus = order.bargainStatus.toLongLong();
    const QpMoney price = order.discountAmount.money();
    // The order counts as priced only when discountAmount is above zero. An unpriced order shows
    // "-" for its price, or has its price box hidden.
    const bool priced = price > QpMoney();
    const QString number = u"订单编号：%1\n"_s.arg(order.orderId.toLongLong());
    const QString ordered = number + u"下单时间："_s + order.orderTime.toString();
    // These defaults stand for the pending case: "待确认", order number and time, no deposit line, a
    // single cancel button. Any branch changes only what differs from them.
    QString text = u"待确认"_s, information = ordered, deposit, first = kCancelTitle, second;
    int firstStyle = 0;
    bool collapsePrice = false;
    // Pending order with an unpaid deposit. "支付定金" becomes the first button in style 1, and cancel
    // moves to the second button.
    if (status == 1 && bargainStatus == 2) {
        deposit = depositLine(bargainStatus, order.bargain, false);
        first = kPayDepositTitle;
        firstStyle = 1;
        second = kCancelTitle;
    } else if (status == 1 && bargainStatus == 3) {
        deposit = depositLine(bargainStatus, order.bargain, false);
    } else if (status == 1 && bargainStatus == 1) {
        collapsePrice = !priced;
        if (priced) deposit = depositLine(bargainStatus, order.bargain, true);
    } else {
        const bool cancelled = status == 100;
        text = cancelled ? u"已取消"_s : u"已完成"_s;
        // For a cancelled order the order time is replaced by the cancel time from handleTime.
        if (cancelled) information = number + u"取消时间："_s + order.handleTime.toString();
        deposit = depositLine(bargainStatus, order.bargain, true);
        first = kDeleteTitle;
        firstStyle = 1;
        collapsePrice = !priced;
    }
    m_status->setText(text);
    setParagraph(m_information, information, 8);
    m_priceView->setVisible(!collapsePrice);
    // With no deposit line, the price and deposit labels keep their earlier text. That happens
    // only when the price box is hidden.
    if (!deposit.isEmpty()) {
        m_price->setText(priced ? price.toString() : u"-"_s);
        m_deposit->setText(deposit);
    }
    setButton(m_first, first, firstStyle);
    setButton(m_second, second, 0);
}

// What every case shows: buyer, merchant, the first product, telephone, deposit box, points note and message.
void QpNoStandardorderDeatilViewController::showRest() {
    const auto& group = *orderGroup();
    const auto& order = *group.order;
    m_buyerName->setText(order.userFullName.toString());
    m_buyerPhone->setText(order.userPhoneNo.toString());
    m_merchantName->setText(order.merchantName.toString());

    // With no products, the shared empty product fills the line and introduction, and the section
    // is hidden. The labels never read from an empty list.
    const QpModelProduct& product = group.orderProducts.isEmpty() ? QpModelProduct::emptyInstance() : group.orderProducts.first();
    m_productView->setVisible(!group.orderProducts.isEmpty());
    m_productLine->setProduct(product);
    m_secondIntroduction->setText(product.introduction.toString());
    // The introduction shows only when the product's discount price is zero or below, taking the
    // place of a missing price.
    m_secondIntroduction->setVisible(product.discountPrice.money() <= QpMoney());

    setDialButton(m_phone, group.merchant->phoneNo.toString());

    const qint64 bargainStatus = order.bargainStatus.toLongLong();
    // The deposit box is hidden for deposit state 1, the case without a deposit.
    m_barginView->setVisible(bargainStatus != 1);
    m_depositState->setText(depositState(bargainStatus));

    const QString note = group.orderIntegral->mdescription.toString();
    // The points note and its section appear only when the note is not blank. The message section
    // at 401 follows the same rule.
    m_scoreView->setVisible(!QpIsBlank(note));
    if (!QpIsBlank(note)) m_score->setText(note);

    const QString message = order.message.toString();
    m_messageView->setVisible(!QpIsBlank(message));
    if (!QpIsBlank(message)) setCaptioned(m_message, u"买家留言："_s + message);
}

bool QpNoStandardorderDeatilViewController::processOwnAction(const QString& title) {
    // Any title other than "支付定金" returns false so the caller handles it.
    if (title != kPayDepositTitle) return false;
    openScreen(QpScreens::NewNostandPay, {{u"orderGroup"_s, QVariant::fromValue(orderGroup())}},
               true);
    return true;
}

void QpNoStandardorderDeatilViewController::handleMerchantTap() {
    // Without a loaded order there is no merchant id to open.
    if (!hasOrder()) return;
    openScreen(QpScreens::MerchantDetail,
               {{u"merchantId"_s, orderGroup()->order->merchantId.toLongLong()}}, true);
}

void QpNoStandardorderDeatilViewController::handleProductTap() {
    // Opens the same first product that showRest displays, and does nothing when the list is
    // empty.
    if (!hasOrder() || orderGroup()->orderProducts.isEmpty()) return;
    const auto& product = orderGroup()->orderProducts.first();
    openScreen(QpScreens::ProductDetail,
               {{u"productId"_s, product.productId.toLongLong()}, {u"productType"_s, product.productType.toLongLong()}}, true);
}
