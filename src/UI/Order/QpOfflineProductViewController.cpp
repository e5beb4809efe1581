/*
 * Builds and fills the detail page of an offline store order. viewDidLoad creates a QpPage of
 * tagged sections and a bar with one action button, and keeps both hidden. processStatusView shows
 * them, then runs showStatus and showRest. showStatus maps the order status to its text, time
 * line, tip, price box and action. showRest fills the buyer, store, amounts and telephone. The
 * action's current title decides between delete and cancel. m_amounts and m_storeLabels keep the
 * labels by tag for showStatus and showRest to look up.
 */
#include "QpOfflineProductViewController.h"
#include "QpButton.h"
#include "QpControlBlockEvent.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMoney.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpOfflineProductViewController, QpStoryboards::OrderDetail);

namespace {
// Bar height. setBottom(-kBarHeight) is the value that moves the bar out of view.
constexpr int kBarHeight = 49;
// Width and height of the square store picture.
constexpr int kStorePicture = 60;
const QString kPlaceholder = u"ic_default_mid_image"_s;
}  // namespace

QpOfflineProductViewController::QpOfflineProductViewController(QWidget* parent) : QpOrderDetailBaseViewController(parent) {
    setObjectName(QpScreens::OfflineProductDetail.nameString());
}

void QpOfflineProductViewController::viewDidLoad() {
    QpOrderDetailBaseViewController::viewDidLoad();
    m_page = new QpPage(this);
    buildContent();
    m_footer = m_page->bottomBar(kBarHeight);
    m_footer->setObjectName(u"fotterView"_s);
    m_action = QpPage::barButton(m_footer);
    QpViewTag::setTag(m_action, 1001);
    auto* bar = static_cast<QHBoxLayout*>(m_footer->layout());
    bar->addStretch(1);
    bar->addWidget(m_action);
    // actionTap chooses delete or cancel from the button's current title, not from the order
    // status.
    handleEvent(m_action, QpControlEvent::TouchUpInside, [this](QWidget*) { actionTap(); });
    // Content and action bar stay hidden until the first successful load.
    m_page->hide();
    m_footer->hide();
}

void QpOfflineProductViewController::buildContent() {
    QVBoxLayout* page = m_page->column();
    QWidget* statusView = QpPage::section(page, u"statusView"_s);
    m_status = QpPage::label(statusView, QpPalette::kFontTitle, QpPalette::kAccent);
    QpViewTag::setTag(m_status, 1001);
    statusView->layout()->addWidget(m_status);

    QWidget* infoView = QpPage::section(page, u"orderInfoVIew"_s);
    m_information = QpPage::label(infoView, QpPalette::kFontBody, QpPalette::kTextGrey);
    QpViewTag::setTag(m_information, 1001);
    infoView->layout()->addWidget(m_information);

    m_tipView = QpPage::section(page, u"tipLableView"_s);
    m_tip = QpPage::label(m_tipView, QpPalette::kFontBody, QpPalette::kTextGrey);
    m_tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QpViewTag::setTag(m_tip, 1001);
    m_tipView->layout()->addWidget(m_tip);
    // The tip section starts hidden with zero height. showStatus gives it kTipHeight only for paid
    // (4) and completed (8) orders.
    m_tipView->setFixedHeight(0);
    m_tipView->hide();

    m_priceView = QpPage::section(page, u"priceInfoView"_s);
    // Total (1001), welfare points (1002) and merchant voucher (1010) rows, stored by tag in
    // m_amounts so showRest can find them.
    const std::pair<int, QString> rows[] = {{1001, u"订单金额"_s}, {1002, u"福利积分支付"_s}, {1010, u"商户券支付"_s}};
    for (const auto& [tag, caption] : rows) {
        QpLabel* amount = QpPage::captionRow(m_priceView, caption);
        QpViewTag::setTag(amount, tag);
        m_amounts.insert(tag, amount);
    }
    // The paid row holds the struck-through original total followed by the paid amount (tag 1003).
    // Both are unwrapped and pushed right by the stretch.
    auto* paidRow = new QWidget(m_priceView);
    auto* paid = new QHBoxLayout(paidRow);
    paid->setContentsMargins(0, 0, 0, 0);
    paid->addStretch(1);
    m_origine = QpPage::label(paidRow);
    m_origine->setObjectName(u"originePrice"_s);
    m_origine->setWordWrap(false);
    paid->addWidget(m_origine);
    QpLabel* paidLine = QpPage::label(paidRow);
    paidLine->setWordWrap(false);
    QpViewTag::setTag(paidLine, 1003);
    m_amounts.insert(1003, paidLine);
    paid->addWidget(paidLine);
    m_priceView->layout()->addWidget(paidRow);

    QWidget* userView = QpPage::section(page, u"userInfoView"_s);
    std::tie(m_buyerName, m_buyerPhone) = QpPage::twoColumnRow(userView);
    QpViewTag::setTag(m_buyerName, 1001);
    QpViewTag::setTag(m_buyerPhone, 1002);

    m_storeView = QpPage::tappableSection(page, u"merchantViewLable"_s, [this] { merchantTap(); });
    auto* store = new QHBoxLayout;
    store->setSpacing(QpPalette::kMargin + QpPalette::kGapSmall);
    m_storeImage = new QpImageView(m_storeView);
    m_storeImage->setFixedSize(kStorePicture, kStorePicture);
    // The placeholder shows until showRest starts the cached download.
    m_storeImage->setImage(QpImages::named(kPlaceholder));
    QpViewTag::setTag(m_storeImage, 1004);
    store->addWidget(m_storeImage, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(QpPalette::kGapSmall);
    // Three store lines: name in body font and dark colour, then the merchant label and the
    // address in small grey text.
    const std::pair<int, QColor> parts[] = {{1001, QpPalette::kTextDark}, {1002, QpPalette::kTextGrey}, {1003, QpPalette::kTextGrey}};
    for (const auto& [tag, color] : parts) {
        QpLabel* label = QpPage::label(m_storeView, tag == 1001 ? QpPalette::kFontBody : QpPalette::kFontSmall, color);
        QpViewTag::setTag(label, tag);
        m_storeLabels.insert(tag, label);
        texts->addWidget(label);
    }
    texts->addStretch(1);
    store->addLayout(texts, 1);
    // This cast relies on tappableSection giving the section a vertical box layout.
    static_cast<QVBoxLayout*>(m_storeView->layout())->addLayout(store);

    m_phoneView = QpPage::section(page, u"phoneView"_s);
    m_phone = QpPage::textButton(m_phoneView);
    QpViewTag::setTag(m_phone, 1001);

    page->addStretch(1);
}

void QpOfflineProductViewController::viewWillAppear(bool animated) {
    QpOrderDetailBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"订单详情"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems{QpNaviItemCode::Back},
                       QpNaviItems{QpNaviItemCode::More});
}

void QpOfflineProductViewController::processStatusView() {
    m_page->show();
    m_footer->show();
    showStatus();
    showRest();
}

// The parts that follow the order's status. A status outside the table changes none of them and shows
// no action: the button would otherwise cancel a paid order without asking.
void QpOfflineProductViewController::showStatus() {
    const auto& group = *orderGroup();
    const auto& order = *group.order;
    const auto& pay = *group.payInfo;
    const qint64 status = order.orderStatus.toLongLong();
    // The defaults are the order-time line and a delete action. Statuses 4, 8 and 101 keep the
    // delete action.
    QString text, timeCaption = u"下单时间："_s, time = order.orderTime.toString(), paid, action = kDeleteTitle;
    bool tips = false, priceBox = true;
    // The paid amount uses the small font except for cancelled orders, which show 0.00 in body
    // font.
    qreal paidPoints = QpPalette::kFontSmall;
    switch (status) {
    // Pending confirmation hides the price box and clears the action, so setAction moves the bar
    // out.
    case 1: text = u"待确认"_s; priceBox = false; action.clear(); break;
    // Awaiting payment shows the unpaid amount, nopay, defaulting to 0.00. It is the only status
    // offering cancel.
    case 2: text = u"待付款"_s; paid = amountOrDefault(pay.nopay, u"0.00"_s); action = kCancelTitle; break;
    case 4: text = u"已付款"_s; tips = true; paid = amountOrDefault(pay.invoiceMoney, u"0.00"_s); break;
    case 8: text = u"已完成"_s; tips = true; paid = amountOrDefault(pay.invoiceMoney, u"0.00"_s); break;
    case 101:
        text = u"已退款"_s;
        timeCaption = u"退款时间："_s;
        time = order.handleTime.toString();
        paid = amountOrDefault(pay.invoiceMoney, u"0.00"_s);
        break;
    case 100:
        text = u"已取消"_s;
        timeCaption = u"取消时间："_s;
        time = order.handleTime.toString();
        paid = u"0.00"_s;
        paidPoints = QpPalette::kFontBody;
        break;
    default: setBottom(-kBarHeight); return;
    }
    m_status->setText(text);
    // Example: order 123 placed at a given time reads "订单编号：123" on one line and "下单时间：" plus the
    // time on the next.
    setParagraph(m_information, u"订单编号：%1\n%2%3"_s.arg(order.orderId.toLongLong()).arg(timeCaption, time), 8);
    m_tipView->setVisible(tips);
    // Zero height as well as hiding keeps the empty tip section from taking space.
    m_tipView->setFixedHeight(tips ? kTipHeight : 0);
    if (tips) m_tip->setText(group.orderStore->tips.toString());
    m_priceView->setVisible(priceBox);
    if (priceBox) {
        setInvoiceableLine(m_amounts.value(1003), paid, paidPoints);
        // The original total is drawn struck through, left of the paid amount.
        setTailStrikeString(m_origine, order.totalAmount.money().toString(), QpPalette::kTextDark,
                            QpPalette::font(QpPalette::kFontBody));
    }
    setAction(action);
}

void QpOfflineProductViewController::setAction(const QString& title) {
    if (title.isEmpty()) {
        setBottom(-kBarHeight);
        return;
    }
    m_action->setTitle(title, QpButton::Normal);
    m_action->setTitle(title, QpButton::Highlighted);
    // Delete uses style 1 and cancel uses style 0.
    setButtonStyle(m_action, title == kDeleteTitle ? 1 : 0);
    setBottom(0);
}

// The action bar: bottom 0 keeps it in view, -49 moves it out.
void QpOfflineProductViewController::setBottom(int bottom) {
    // m_toBottom keeps the requested offset. Only 0 leaves the bar visible.
    m_toBottom = bottom;
    m_footer->setVisible(bottom == 0);
}

// What every status shows: buyer, store, amounts and the store's telephone.
void QpOfflineProductViewController::showRest() {
    const auto& group = *orderGroup();
    const auto& store = *group.orderStore;
    const auto& pay = *group.payInfo;
    m_buyerName->setText(group.order->userFullName.toString());
    m_buyerPhone->setText(group.order->userPhoneNo.toString());
    const QImage placeholder = QpImages::named(kPlaceholder);
    // The placeholder is set before loading so a reload never shows the previous store's picture
    // while the new one arrives.
    m_storeImage->setImage(placeholder);
    cacheImageWithURL(m_storeImage, store.httpImageUrl.toString(), placeholder);
    m_storeLabels.value(1001)->setText(store.storeName.toString());
    m_storeLabels.value(1002)->setText(group.merchant->label.toString());
    m_storeLabels.value(1003)->setText(store.address.toString());
    // A missing total reads as a dash. The welfare and voucher payments default to 0.00.
    m_amounts.value(1001)->setText(amountOrDash(pay.total));
    m_amounts.value(1002)->setText(amountOrDefault(pay.payedWelfare, u"0.00"_s));
    m_amounts.value(1010)->setText(amountOrDefault(pay.payedMerchantVoucher, u"0.00"_s));
    const QString phone = store.phoneNums.toString();
    // The telephone section appears only for a non-blank number, and only then is the dial button
    // set.
    m_phoneView->setVisible(!QpIsBlank(phone));
    if (!QpIsBlank(phone)) setDialButton(m_phone, phone);
}

void QpOfflineProductViewController::actionTap() {
    if (!hasOrder()) return;
    // Delete goes through the base class's processBtnAction. Any other title cancels directly, and
    // only status 2 gives the button that title.
    if (m_action->currentTitle() == kDeleteTitle) processBtnAction(m_action);
    else cancelOrder();
}

void QpOfflineProductViewController::merchantTap() {
    if (!hasOrder()) return;
    // The shop screen is opened with the order store's id.
    openScreen(QpScreens::ShopDetail, {{u"storeId"_s, orderGroup()->orderStore->storeId.toLongLong()}},
               false);
}
