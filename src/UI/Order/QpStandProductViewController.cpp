/*
 * Builds and fills the standard product order detail screen. viewDidLoad lays out the scrolling
 * page and the action bar. processStatusView then shows the page and fills every part from
 * orderGroup(): the status, information, price line, buttons and bar come from
 * QpStandOrderStatus::of, while the pick-up or address part, tracking, phone, invoice, messages
 * and amounts are read straight from the order group. The controller is its own product table data
 * source and delegate, and it folds the list to three rows behind an animated expand toggle.
 * Keyboard observers live from viewWillAppear to viewWillDisappear and lift the bar above the
 * keyboard through setBottom, and the bar's buttons and merchant-code input post to the order and
 * pick-up APIs.
 */
#include "QpStandProductViewController.h"
#include "QpTextField.h"
#include "QpAlertView.h"
#include "QpAnimation.h"
#include "QpApiOrder.h"
#include "QpApiPickUp.h"
#include "QpButton.h"
#include "QpCallSuccess.h"
#include "QpControlBlockEvent.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpKeyboard.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMoney.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpOrderConfirmProductListViewCell.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpParamQuickPickUp.h"
#include "QpRootFrame.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpStandOrderStatus.h"
#include "QpTableView.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpStandProductViewController, QpStoryboards::OrderDetail);

namespace {
// Shown in place of a blank buyer or seller message.
const QString kNoMessage = u"这家伙太懒了，什么都没留下"_s;
// The code box offset stored in m_codeTop for the statuses that hide the box; otherwise m_codeTop
// is 0.
constexpr int kHiddenCodeTop = -60;

}  // namespace

QpStandProductViewController::QpStandProductViewController(QWidget* parent) : QpOrderDetailBaseViewController(parent) {
    setObjectName(QpScreens::StandProductDetail.nameString());
}

// Drops both keyboard observers so no further notification calls into this controller; the
// observer lambdas also hold a QPointer and return early once it is null.
QpStandProductViewController::~QpStandProductViewController() { observeKeyboard(false); }

void QpStandProductViewController::viewDidLoad() {
    QpOrderDetailBaseViewController::viewDidLoad();
    m_page = new QpPage(this);
    // Order matters: buildContent creates the sections that initView toggles, and buildBar creates
    // m_footer before it is hidden here. initView reads orderGroup()->order->postType, so an order
    // group must already be present when the view loads.
    buildContent();
    buildBar();
    initView();
    // Content and action bar stay hidden until the first successful load.
    m_footer->hide();
    m_page->hide();
}

void QpStandProductViewController::buildContent() {
    QVBoxLayout* page = m_page->column();
    // m_content is the widget that owns the page's column layout.
    m_content = page->parentWidget();

    QWidget* statusView = QpPage::section(page, u"statusView"_s);
    m_status = QpPage::label(statusView, QpPalette::kFontTitle, QpPalette::kAccent);
    m_countdownLabel = QpPage::label(statusView);
    // The countdown starts hidden; processStatusView hides it again on each fill and calls
    // updateleftTime only for status 2.
    m_countdownLabel->hide();
    statusView->layout()->addWidget(m_status);
    statusView->layout()->addWidget(m_countdownLabel);

    QWidget* infoView = QpPage::section(page, u"orderInfoView"_s);
    m_information = QpPage::label(infoView, QpPalette::kFontBody, QpPalette::kTextGrey);
    infoView->layout()->addWidget(m_information);

    // One container holds both the address section and the pick-up part, so initView only shows
    // one and hides the other in place.
    m_addressOrPickUp = new QWidget;
    auto* delivery = new QVBoxLayout(m_addressOrPickUp);
    delivery->setContentsMargins(0, 0, 0, 0);
    delivery->setSpacing(QpPalette::kMargin);
    page->addWidget(m_addressOrPickUp);
    m_addressView = QpPage::section(delivery, u"addressView"_s);
    // Three address labels, which showAddress fills in this order: name, phone, then region with
    // address and postcode.
    for (int i = 0; i < 3; ++i) {
        m_addressLabels << QpPage::label(m_addressView);
        m_addressView->layout()->addWidget(m_addressLabels.last());
    }
    m_pickUpView = new QWidget;
    auto* pickUp = new QVBoxLayout(m_pickUpView);
    pickUp->setContentsMargins(0, 0, 0, 0);
    pickUp->setSpacing(QpPalette::kMargin);
    delivery->addWidget(m_pickUpView);
    m_codeBox = QpPage::section(pickUp, u"pickUpCodeView"_s);
    m_codeLabel = QpPage::label(m_codeBox, QpPalette::kFontTitle, QpPalette::kAccent);
    m_codeBox->layout()->addWidget(m_codeLabel);
    QWidget* place = QpPage::section(pickUp, u"pickUpPlaceInfoView"_s);
    // Four place labels in the order showPickUp fills them: name, phone numbers, opening time,
    // address. Only the first uses the dark text colour.
    for (int i = 0; i < 4; ++i) {
        m_placeLabels << QpPage::label(place, QpPalette::kFontBody, i == 0 ? QpPalette::kTextDark : QpPalette::kTextGrey);
        place->layout()->addWidget(m_placeLabels.last());
    }
    QWidget* time = QpPage::section(pickUp, u"pickUpTimeView"_s);
    auto* timeRow = new QHBoxLayout;
    m_pickUpTime = QpPage::label(time);
    timeRow->addWidget(m_pickUpTime, 1);
    // The picked-up badge sits to the right of the time; it starts hidden and only showPickUp
    // shows it.
    auto* picked = QpPage::label(time, QpPalette::kFontSmall, QpPalette::kTextOnAccent);
    picked->setText(u" 已自提 "_s);
    picked->setAlignment(Qt::AlignCenter);
    QpPalette::fillBackground(picked, QpPalette::kAccent);
    picked->setAutoFillBackground(true);
    picked->hide();
    m_pickedUpItem = picked;
    timeRow->addWidget(picked);
    static_cast<QVBoxLayout*>(time->layout())->addLayout(timeRow);

    m_trackingView = QpPage::section(page, u"deliverCodeView"_s);
    m_tracking = QpPage::label(m_trackingView);
    m_trackingView->layout()->addWidget(m_tracking);

    // Scrolling is off because the page itself scrolls; the table instead gets a fixed height from
    // setListHeight that fits its rows.
    m_products = new QpTableView(QpTableView::Style::Plain);
    m_products->setObjectName(u"productTableView"_s);
    m_products->setScrollEnabled(false);
    m_products->registerCell(QpOrderConfirmProductListViewCell::kIdentifier, [] { return new QpOrderConfirmProductListViewCell; });
    m_products->setDataSource(this);
    m_products->setDelegate(this);
    page->addWidget(m_products);

    m_phoneView = QpPage::section(page, u"phoneView"_s);
    m_phone = QpPage::textButton(m_phoneView);

    m_receiptView = QpPage::section(page, u"receiptView"_s);
    for (int i = 0; i < 3; ++i) {
        m_receiptLabels << QpPage::label(m_receiptView);
        m_receiptView->layout()->addWidget(m_receiptLabels.last());
    }

    QWidget* messages = QpPage::section(page, u"messageView"_s);
    m_buyerMessage = QpPage::label(messages);
    m_salerMessage = QpPage::label(messages);
    messages->layout()->addWidget(m_buyerMessage);
    messages->layout()->addWidget(m_salerMessage);

    QWidget* priceView = QpPage::section(page, u"priceView"_s);
    // Each tag keys a value label in m_amounts, which showRest fills and amountLabel returns. The
    // row widget of tag 1005 is kept so the coupon row can be hidden when nothing was paid by
    // product voucher.
    const QList<std::pair<int, QString>> rows{{1001, u"商品金额"_s}, {1002, u"福利支付"_s}, {1003, u"运费"_s},
                                              {1005, u"商品券支付"_s}, {1010, u"商户券支付"_s}};
    for (const auto& [tag, caption] : rows) {
        QpLabel* value = QpPage::captionRow(priceView, caption);
        m_amounts.insert(tag, value);
        if (tag == 1005) m_couponPayView = value->parentWidget();
    }
    m_priceLine = QpPage::label(priceView);
    m_priceLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    priceView->layout()->addWidget(m_priceLine);
    page->addStretch(1);
    // Presses on the page reach eventFilter, which closes the keyboard while the merchant-code
    // field is being edited.
    m_page->installEventFilter(this);
}

void QpStandProductViewController::buildBar() {
    // The bar is kBarHeight (49) tall, the same value setBottom uses to move it out of view.
    m_footer = m_page->bottomBar(kBarHeight);
    auto* bar = static_cast<QHBoxLayout*>(m_footer->layout());
    m_buttonView = new QWidget(m_footer);
    auto* buttons = new QHBoxLayout(m_buttonView);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    // The second button sits left of the first, as the bar reads from right to left.
    m_second = QpPage::barButton(m_buttonView);
    m_first = QpPage::barButton(m_buttonView);
    // Both buttons send the tapped button itself to processBtnAction, so one handler serves both
    // slots.
    for (QpButton* button : {m_second, m_first}) {
        buttons->addWidget(button);
        handleEvent(button, QpControlEvent::TouchUpInside,
                    [this](QWidget* sender) { processBtnAction(static_cast<QpButton*>(sender)); });
    }
    bar->addWidget(m_buttonView, 1);

    // The merchant-code input replaces the button row when showStatus turns buttonViewShown off.
    // It starts hidden so the buttons show by default.
    m_inputView = new QWidget(m_footer);
    m_inputView->setObjectName(u"pickUpinPutView"_s);
    auto* input = new QHBoxLayout(m_inputView);
    input->setContentsMargins(0, 0, 0, 0);
    m_codeField = new QpTextField(u"请商户输入商户码"_s, m_inputView);
    m_codeField->setObjectName(u"pickUpCode"_s);
    input->addWidget(m_codeField, 1);
    auto* confirm = QpPage::barButton(m_inputView);
    confirm->setTitle(u"确认提货"_s);
    confirm->setObjectName(u"pickUpConfirm"_s);
    // Style 0 is the filled look listed in QpStandOrderStatus::Button.
    setButtonStyle(confirm, 0);
    handleEvent(confirm, QpControlEvent::TouchUpInside, [this](QWidget*) { pickUpClick(); });
    input->addWidget(confirm);
    m_inputView->hide();
    bar->addWidget(m_inputView, 1);
}

void QpStandProductViewController::viewWillAppear(bool animated) {
    QpOrderDetailBaseViewController::viewWillAppear(animated);
    // The navigation callback may run after the screen is gone, so it holds a QPointer and checks
    // it before calling back.
    QPointer<QpStandProductViewController> self(this);
    setNavigationTitle(QpNaviTitle(u"订单详情"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0),
                       QpNaviItems{QpNaviItemCode::Back}, QpNaviItems{QpNaviItemCode::More}, [self](unsigned event, int) {
                           if (event == QpNaviEvent::Back && self) self->backActionProcess();
                           return false;   // the kit pops the screen afterwards
                       });
    // Registering again is harmless because observeKeyboard removes any earlier observers first.
    observeKeyboard(true);
    // OwnRule makes this controller the swipe delegate, so an edge swipe goes through
    // gestureRecognizerShouldBegin and backActionProcess, just like the Back item.
    setBackSwipe(QpBackSwipe::OwnRule, this);
}

void QpStandProductViewController::viewWillDisappear(bool animated) {
    QpOrderDetailBaseViewController::viewWillDisappear(animated);
    observeKeyboard(false);
    // Restores the standard back swipe, undoing the own rule set in viewWillAppear.
    setBackSwipe(QpBackSwipe::Standard);
}

// The swipe always proceeds; backActionProcess runs first and may pop the tab to its root.
bool QpStandProductViewController::gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer*) {
    backActionProcess();
    return true;
}

// Reached through a scanned product voucher: the selected tab goes back to its root.
void QpStandProductViewController::backActionProcess() {
    // Acts only when a product-coupon-detail or product-re-trade screen is on this stack;
    // otherwise nothing is popped here.
    QpNavigationController* nav = navigationController();
    if (!QpFindScreen(nav, QpScreens::ProductCouponDetail) && !QpFindScreen(nav, QpScreens::ProductReTrade))
        return;
    QpRootFrame* frame = QpRootFrame::current();
    // The root frame's navigation controller is popped when a frame exists; otherwise this
    // screen's own controller is used.
    if (QpNavigationController* tab = frame ? frame->getNavigationController() : nav) tab->popToRootViewController(true);
}

void QpStandProductViewController::observeKeyboard(bool observe) {
    auto& center = QpNotificationCenter::defaultCenter();
    // Both observers are removed first and the tokens reset to 0. Each call therefore leaves at
    // most one pair registered, and false simply unregisters.
    center.removeObserver(m_keyboardShow);
    center.removeObserver(m_keyboardHide);
    m_keyboardShow = m_keyboardHide = 0;
    if (!observe) return;
    QPointer<QpStandProductViewController> self(this);
    m_keyboardShow = center.addObserverForName(QpKeyboard::willShowNotification(), [self](const QpNotification& note) {
        if (!self) return;
        // The keyboard's end-frame height becomes the bar's bottom margin, and reapplying the last
        // bar position makes it take effect at once. For example, a 260-high keyboard with the bar
        // in view gives a 260 margin.
        self->m_toBottom = int(note.userInfo.value(QpKeyboard::frameEndUserInfoKey()).toRectF().height());
        self->setBottom(self->m_barBottom);
    });
    m_keyboardHide = center.addObserverForName(QpKeyboard::willHideNotification(), [self](const QpNotification&) {
        if (!self) return;
        // Back to no margin; a bar that was moved out stays out.
        self->m_toBottom = 0;
        self->setBottom(self->m_barBottom);
    });
}

bool QpStandProductViewController::eventFilter(QObject* watched, QEvent* event) {
    // A press anywhere on the page while the code field has focus ends editing, which hides the
    // keyboard. The event still goes on to the base filter.
    if (event->type() == QEvent::MouseButtonPress && m_codeField && m_codeField->hasFocus()) QpKeyboard::endEditing(this);
    return QpOrderDetailBaseViewController::eventFilter(watched, event);
}

// The action bar: bottom 0 keeps it in view (above the keyboard while that shows), -49 moves it out.
void QpStandProductViewController::setBottom(int bottom) {
    // m_barBottom is kept so keyboard changes can reapply the same position. Only 0 shows the
    // footer, and the keyboard margin m_toBottom applies only then, so a hidden bar never leaves a
    // gap.
    m_barBottom = bottom;
    m_footer->setVisible(bottom == 0);
    if (auto* layout = static_cast<QVBoxLayout*>(this->layout())) layout->setContentsMargins(0, 0, 0, bottom == 0 ? m_toBottom : 0);
}

// The pick-up part for a pick-up order, the address part for an express order.
void QpStandProductViewController::initView() {
    // Values other than 1 and 2 leave both parts as they were.
    const qint64 postType = orderGroup()->order->postType.toLongLong();
    if (postType == 2) {
        m_pickUpView->show();
        m_addressView->hide();
    } else if (postType == 1) {
        m_addressView->show();
        m_pickUpView->hide();
    }
    updateView();
}

// The pick-up code box: hidden (moved up by 60) for orders awaiting payment, cancelled or refunded.
void QpStandProductViewController::updateView() {
    // Only pick-up orders have a code box; for other orders m_codeTop keeps its last value.
    if (orderGroup()->order->postType.toLongLong() != 2) return;
    const qint64 status = orderGroup()->order->orderStatus.toLongLong();
    // For example, status 100 hides the box and sets m_codeTop to -60, while status 6 sets 0 and
    // shows the box.
    const bool hidden = status == 2 || status == 100 || status == 101;
    m_codeTop = hidden ? kHiddenCodeTop : 0;
    m_codeBox->setHidden(hidden);
}

void QpStandProductViewController::processStatusView() {
    // Showing the page here ends the hidden state set in viewDidLoad; the bar appears later,
    // through setBottom in showStatus.
    m_page->show();
    initView();
    // Folded height. With more than three products it is header, footer and three rows, so 5
    // products of row height h give 42 + 30 + 3h. Otherwise it is the header plus every row, so 2
    // products give 42 + 2h, because heightForFooterInSection is then 0.
    setListHeight(orderGroup()->orderProducts.size() > kFoldedRows
                      ? kHeaderHeight + kFooterHeight + QpOrderConfirmProductListViewCell::kHeight * kFoldedRows
                      : kHeaderHeight + QpOrderConfirmProductListViewCell::kHeight * orderGroup()->orderProducts.size());
    m_products->reloadData();
    m_countdownLabel->hide();
    if (orderGroup()->order->orderStatus.toLongLong() == 2) updateleftTime();
    showStatus();
    showRest();
}

void QpStandProductViewController::showStatus() {
    // All status-dependent text and bar choices come from one QpStandOrderStatus value. When it
    // does not apply, nothing below runs, so the status, buttons, bar and pick-up or address part
    // keep what they showed.
    const QpStandOrderStatus s = QpStandOrderStatus::of(*orderGroup());
    if (!s.applies) return;
    m_status->setText(s.statusText);
    setParagraph(m_information, s.information, 8);
    setInvoiceableLine(m_priceLine, s.priceAmount);
    const std::pair<QpButton*, QpStandOrderStatus::Button> buttons[] = {{m_first, s.first}, {m_second, s.second}};
    for (const auto& [button, look] : buttons) {
        // An unchanged button keeps its visibility, title and style; a hidden one keeps its old
        // title.
        if (look.unchanged) continue;
        button->setVisible(look.shown);
        if (!look.shown) continue;
        // The title is set for both the normal and highlighted states so a pressed button shows
        // the same text.
        button->setTitle(look.title, QpButton::Normal);
        button->setTitle(look.title, QpButton::Highlighted);
        setButtonStyle(button, look.style);
    }
    m_buttonView->setVisible(s.buttonViewShown);
    // Exactly one of the button row and the merchant-code input is visible.
    m_inputView->setVisible(!s.buttonViewShown);
    // -kBarHeight is the -49 that moves the bar out.
    setBottom(s.barShown ? 0 : -kBarHeight);
    if (orderGroup()->order->postType.toLongLong() == 2) {
        updateView();
        showPickUp(s.fillsPickUpCode);
    } else {
        showAddress();
    }
}

void QpStandProductViewController::showPickUp(bool fillsCode) {
    const auto& group = *orderGroup();
    const qint64 status = group.order->orderStatus.toLongLong();
    // The code label and badge are touched only when fillsCode is set; otherwise they keep their
    // earlier state.
    if (fillsCode) m_codeLabel->setText(u"提货码："_s + group.orderPost->pickUpCode.toString());
    // The badge shows only with receivStatus 4 and an order status other than 6.
    if (fillsCode && status != 6 && group.order->receivStatus.toLongLong() == 4) m_pickedUpItem->show();
    const auto& place = group.pickUp;
    const QStringList texts{place->name.toString(), place->phoneNums.toString(), place->openTime.toString(),
                            place->address.toString()};
    // texts.value(i) yields an empty string for a label without a matching entry.
    for (int i = 0; i < m_placeLabels.size(); ++i) m_placeLabels.at(i)->setText(texts.value(i));
    // Only the first ten characters of the pick-up time are shown.
    m_pickUpTime->setText(u"自提时间："_s + group.orderPost->pickUpTime.toString().left(10));
}

void QpStandProductViewController::showAddress() {
    const auto& post = orderGroup()->orderPost;
    m_addressLabels.at(0)->setText(post->fullName.toString());
    m_addressLabels.at(1)->setText(post->phoneNo.toString());
    // Region, address and postcode go on the third label, joined by single spaces.
    m_addressLabels.at(2)->setText(u"%1 %2 %3"_s.arg(post->regionFullName.toString(), post->address.toString(),
                                                     post->postcode.toString()));
}

void QpStandProductViewController::showRest() {
    const auto& group = *orderGroup();
    const auto& post = group.orderPost;
    // The tracking row shows only when an express company name exists, with the number first and
    // the company in brackets.
    m_trackingView->setHidden(QpIsBlank(post->expressName.toString()));
    if (!m_trackingView->isHidden())
        m_tracking->setText(u"物流单号：%1（%2）"_s.arg(post->expressOrderNo.toString(), post->expressName.toString()));

    const QString phone = group.merchant->phoneNo.toString();
    m_phoneView->setHidden(QpIsBlank(phone));
    // setDialButton runs only for a non-blank merchant phone; a blank phone just hides the row.
    if (!QpIsBlank(phone)) setDialButton(m_phone, phone);

    // receipt 1 hides the invoice section; any other value shows type, title and content.
    m_receiptView->setHidden(group.order->receipt.toLongLong() == 1);
    if (!m_receiptView->isHidden()) {
        m_receiptLabels.at(0)->setText(post->receiptType.toString());
        setCaptioned(m_receiptLabels.at(1), u"发票抬头："_s + post->receiptTitle.toString());
        setCaptioned(m_receiptLabels.at(2), u"发票内容："_s + post->receiptContent.toString());
    }
    const QString buyer = group.order->message.toString();
    const QString saler = group.order->merchantMessage.toString();
    // Blank messages fall back to kNoMessage.
    setCaptioned(m_buyerMessage, u"买家留言："_s + (QpIsBlank(buyer) ? kNoMessage : buyer));
    setCaptioned(m_salerMessage, u"卖家留言："_s + (QpIsBlank(saler) ? kNoMessage : saler));

    const auto& pay = group.payInfo;
    // The goods-amount row passes '-' as the fallback to amountOrDefault, and the other rows pass
    // '0.00'.
    m_amounts.value(1001)->setText(amountOrDefault(group.order->discountAmount, u"-"_s));
    m_amounts.value(1002)->setText(amountOrDefault(pay->payedWelfare, u"0.00"_s));
    m_amounts.value(1003)->setText(amountOrDefault(group.order->postMoney, u"0.00"_s));
    const QpMoney coupon = pay->payedProductVoucher.money();
    // The product-voucher row hides for a zero or negative amount, but its text is still written.
    m_couponPayView->setHidden(coupon <= QpMoney::fromCents(0));
    m_amounts.value(1005)->setText(coupon.toString());
    m_amounts.value(1010)->setText(amountOrDefault(pay->payedMerchantVoucher, u"0.00"_s));
}

bool QpStandProductViewController::processOwnAction(const QString& title) {
    // Only the pay and confirm-receipt titles are handled here. True means the tap was consumed;
    // false leaves it to the caller.
    if (title == kPayTitle) {
        pay();
        return true;
    }
    if (title == kReceiveTitle) {
        QPointer<QpStandProductViewController> self(this);
        // Confirming needs a second tap on the alert, where index 1 is taken as the 确定 button.
        QpAlertView::alert(QString(), u"请收到货后，再确认收货\r\n否则您可能钱货两空"_s, u"取消"_s, {u"确定"_s})
            ->show([self](int index) {
                if (self && index == 1) self->confirmReceive();
            });
        return true;
    }
    return false;
}

void QpStandProductViewController::pay() {
    // The pay screen gets serviceFor 1 and the whole order group.
    openScreen(QpScreens::NewPay,
               {{u"serviceFor"_s, 1}, {u"orderGroup"_s, QVariant::fromValue(orderGroup())}}, false);
}

void QpStandProductViewController::confirmReceive() {
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiOrder::kConfirmReceive, {{u"orderId"_s, orderGroup()->order->orderId.toLongLong()}},
        guarded([this](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            // An error, or a response already marked handled, stops after hiding the loading
            // state; only success fetches the order again through getOrderInfo.
            loadingHide();
            if (error || response.handled()) return;
            getOrderInfo();
        }));
}

void QpStandProductViewController::pickUpClick() {
    // No order means no request, and a blank code only shows a toast.
    if (!hasOrder()) return;
    const QString code = m_codeField->text();
    if (QpIsBlank(code)) {
        toast(u"请输入商户码"_s);
        return;
    }
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiPickUp::kQuickPickup, {{u"orderId"_s, orderGroup()->order->orderId.toLongLong()}, {u"verifyCode"_s, code}},
        guarded([this](const QpModelRef<QpParamQuickPickUp>& answer, const QpError& error, const QpResponse& response) {
            loadingHide();
            // Goods change hands only on a plain success; any other status keeps the screen and the code.
            if (!QpMoneyCallSucceeded(response, error)) {
                // The server's exception text is toasted only when there was no transport error,
                // the response was not already handled and a result body exists.
                if (!error && !response.handled() && response.result) toast(response.result->head->exception.toString());
                return;
            }
            const auto& group = *orderGroup();
            // The result screen gets the merchant and shop names, the server's time and tips, the
            // total and discount amounts and a countdown of 30. The code field is not cleared.
            QpPushScreen(navigationController(), QpScreens::ShopQuickOpResult,
                         {{u"type"_s, 1},
                          {u"iMerchantName"_s, group.order->merchantName.toString()},
                          {u"iShopName"_s, group.pickUp->name.toString()},
                          {u"iTime"_s, answer->ctime.toString()},
                          {u"iCost"_s, group.order->totalAmount.money().toString()},
                          {u"iPrice"_s, group.order->discountAmount.money().toString()},
                          {u"iCountDownNumber"_s, 30},
                          {u"iCheckString"_s, answer->tips.toString()},
                          {u"iOrderId"_s, group.order->orderId.toLongLong()}},
                         false);
        }));
}

// --- the product list ---

void QpStandProductViewController::setListHeight(qreal height) { m_products->setFixedHeight(int(std::lround(height))); }

// setFixedHeight sets the minimum and maximum alike, so the minimum height is the height last set.
qreal QpStandProductViewController::productListHeight() const { return m_products->minimumHeight(); }

QString QpStandProductViewController::footerText() const {
    // For example, five products give 还有2件. The count only makes sense with more than three
    // products, which is when the footer exists.
    const qsizetype more = orderGroup()->orderProducts.size() - kFoldedRows;
    return m_isExpand ? u"收起"_s : u"还有%1件"_s.arg(more);
}

int QpStandProductViewController::numberOfRowsInSection(QpTableView*, int) {
    const int count = int(orderGroup()->orderProducts.size());
    // Folded shows at most three rows: 5 products give 3, and 2 products give 2.
    return m_isExpand ? count : qMin(count, kFoldedRows);
}

QpTableViewCell* QpStandProductViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpOrderConfirmProductListViewCell*>(tableView->dequeueReusableCell(QpOrderConfirmProductListViewCell::kIdentifier, indexPath));
    const auto& products = orderGroup()->orderProducts;
    // A row outside the product list gets the dequeued cell back unfilled.
    if (indexPath.row >= 0 && indexPath.row < products.size()) cell->setProduct(products.at(indexPath.row));
    return cell;
}

qreal QpStandProductViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) {
    return QpOrderConfirmProductListViewCell::kHeight;
}

qreal QpStandProductViewController::heightForHeaderInSection(QpTableView*, int) { return kHeaderHeight; }

qreal QpStandProductViewController::heightForFooterInSection(QpTableView*, int) {
    return orderGroup()->orderProducts.size() > kFoldedRows ? kFooterHeight : 0;
}

QWidget* QpStandProductViewController::viewForHeaderInSection(QpTableView*, int) {
    // A new header is made on each call; tapping it opens the merchant detail.
    auto* header = new QpButton;
    header->setObjectName(u"header"_s);
    header->setBackgroundColor(QpPalette::kWhite);
    header->setTitle(orderGroup()->order->merchantName.toString());
    header->setTitleColor(QpPalette::kTextDark);
    header->setFontSize(QpPalette::kFontBody, true);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    handleEvent(header, QpControlEvent::TouchUpInside, [this](QWidget*) { merchantTap(); });
    // The name keeps the page's left margin.
    auto* row = new QWidget;
    QpPalette::fillBackground(row, QpPalette::kWhite);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(QpPalette::kMargin + QpPalette::kGapSmall, 0, QpPalette::kMargin, 0);
    layout->addWidget(header);
    return row;
}

QWidget* QpStandProductViewController::viewForFooterInSection(QpTableView*, int) {
    // No footer for three or fewer products, matching the 0 from heightForFooterInSection.
    if (orderGroup()->orderProducts.size() <= kFoldedRows) return nullptr;
    auto* footer = new QpButton;
    footer->setObjectName(u"moreProduct"_s);
    footer->setBackgroundColor(QpPalette::kWhite);
    footer->setTitle(footerText());
    footer->setTitleColor(QpPalette::kTextGrey);
    footer->setFontSize(QpPalette::kFontSmall);
    // The arrow points up when the list is expanded and down when it is folded.
    footer->setImage(QpImages::named(m_isExpand ? u"ic_forward-vector_up_sg"_s : u"ic_forward-vector_d_sg"_s));
    handleEvent(footer, QpControlEvent::TouchUpInside, [this](QWidget*) { handleExpandTap(); });
    return footer;
}

void QpStandProductViewController::handleExpandTap() {
    m_isExpand = !m_isExpand;
    const qsizetype count = orderGroup()->orderProducts.size();
    // The animation starts from the current height. Expanded is header, footer and every row;
    // folded is header, footer and three rows. With 5 products of height h that is 72 + 5h or 72 +
    // 3h.
    const qreal from = m_products->height();
    const qreal to = m_isExpand ? kHeaderHeight + kFooterHeight + QpOrderConfirmProductListViewCell::kHeight * count
                                : kHeaderHeight + kFooterHeight + QpOrderConfirmProductListViewCell::kHeight * kFoldedRows;
    // Rows are reloaded before the height animates, so expanding shows the new rows as the table
    // grows, and folding drops them at once while it shrinks.
    m_products->reloadData();
    QPointer<QpStandProductViewController> self(this);
    // The step holds a QPointer so a closed screen stops resizing; the height moves linearly with
    // t from from to to.
    QpAnimation::animate(200, this, [self, from, to](qreal t) {
        if (self) self->setListHeight(from + (to - from) * t);
    });
}

void QpStandProductViewController::merchantTap() {
    openScreen(QpScreens::MerchantDetail,
               {{u"merchantId"_s, orderGroup()->order->merchantId.toLongLong()}}, true);
}

void QpStandProductViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // The row is deselected at once, and an out-of-range row opens nothing.
    tableView->deselectRowAtIndexPath(indexPath, false);
    const auto& products = orderGroup()->orderProducts;
    if (indexPath.row < 0 || indexPath.row >= products.size()) return;
    const auto& product = products.at(indexPath.row);
    openScreen(QpScreens::ProductDetail,
               {{u"productId"_s, product.productId.toLongLong()}, {u"productType"_s, product.productType.toLongLong()}}, false);
}

// An unknown tag gives nullptr.
QpLabel* QpStandProductViewController::amountLabel(int tag) const { return m_amounts.value(tag); }
