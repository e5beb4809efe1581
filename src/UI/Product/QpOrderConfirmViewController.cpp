#include "QpOrderConfirmViewController.h"
#include "QpApiOrder.h"
#include "QpSession.h"
#include "QpAutoKeyboard.h"
#include "QpButton.h"
#include "QpButtonBlock.h"
#include "QpCallSuccess.h"
#include "QpControl.h"
#include "QpControlActions.h"
#include "QpControlBlockEvent.h"
#include "QpDatePickerView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpLog.h"
#include "QpModelMapper.h"
#include "QpModelOrderCalculatePostMoney.h"
#include "QpModelOrderGroupCreate.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpOrderCreateBody.h"
#include "QpOrderConfirmProductListViewCell.h"
#include "QpPalette.h"
#include "QpProductOrderCreateParams.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpScrollView.h"
#include "QpSwitch.h"
#include "QpTableView.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include "QpViewLayout.h"
#include "QpViewTag.h"
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPainter>
#include <QValidator>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpOrderConfirmViewController, QpStoryboards::Product);

using QpOrderCreateBody::putIfPresent;

namespace {

const QString kExpress = u"快递"_s;
const QString kPickUp = u"自提"_s;
const QString kFreePostage = u"免运费"_s;

constexpr int kRow = 44;
constexpr int kGap = 10;
constexpr int kBarHeight = 49;
constexpr int kAddressHeight = 78;
constexpr int kPlaceHeight = 104;
constexpr int kWayWidth = 72;
constexpr int kWayHeight = 28;
constexpr int kCaptionWidth = 72;
constexpr int kArrowWidth = 12;
constexpr int kConfirmWidth = 110;
constexpr int kPriceRow = 32;
constexpr int kReceiptItemHeight = 30;
constexpr int kReceiptItemSpacing = 4;
constexpr int kReceiptPerLine = 3;

// The page margin: the palette's margin and its small gap.
constexpr int margin() { return QpPalette::kMargin + QpPalette::kGapSmall; }


QpLabel* makeLabel(QWidget* parent, int tag = 0, qreal size = QpPalette::kFontBody, const QColor& color = QpPalette::kTextDark) {
    auto* label = new QpLabel(parent);
    label->setFontSize(size);
    label->setTextColor(color);
    if (tag) QpViewTag::setTag(label, tag);
    return label;
}

QpLabel* makeCaption(const QString& text, QWidget* parent) {
    QpLabel* label = makeLabel(parent, 0, QpPalette::kFontBody, QpPalette::kTextDark);
    label->setText(text);
    return label;
}

// A white block of the page with hairlines along its edges.
QWidget* makeBlock(QWidget* parent, const QString& name) {
    auto* block = new QWidget(parent);
    block->setObjectName(name);
    QpPalette::fillBackground(block, QpPalette::kWhite);
    block->setAutoFillBackground(true);
    return block;
}

// A tappable white panel.
QpControl* makeTapPanel(QWidget* parent, const QString& name) {
    auto* panel = new QpControl(parent);
    panel->setObjectName(name);
    QpPalette::fillBackground(panel, QpPalette::kWhite);
    panel->setAutoFillBackground(true);
    auto* arrow = makeLabel(panel, 0, QpPalette::kFontPicker, QpPalette::kTextGrey);
    arrow->setObjectName(u"arrow"_s);
    arrow->setText(u"›"_s);
    arrow->setTextAlignment(Qt::AlignCenter);
    return panel;
}

// A choice button drawn as an outlined box: grey border and dark title, red when selected, pale when
// it cannot be chosen.
QpButton* makeChoiceButton(QWidget* parent, const QString& title = {}) {
    auto* button = new QpButton(parent);
    button->setFontSize(QpPalette::kFontBody);
    button->setBackgroundImage(QpImages::named(u"ic_btm_unselected"_s));
    button->setBackgroundImage(QpImages::named(u"ic_btm_selected"_s), QpButton::Selected);
    button->setTitleColor(QpPalette::kTextDark);
    button->setTitleColor(QpPalette::kAccent, QpButton::Selected);
    button->setTitleColor(QpPalette::kTextLight, QpButton::Disabled);
    if (!title.isEmpty()) {
        button->setTitle(title);
        button->setTitle(title, QpButton::Selected);
    }
    return button;
}

void placeArrow(QWidget* panel) {
    if (auto* arrow = panel->findChild<QWidget*>(u"arrow"_s, Qt::FindDirectChildrenOnly))
        arrow->setGeometry(panel->width() - margin() - kArrowWidth, 0, kArrowWidth, panel->height());
}

// Refuses an edit that would make the text longer than its limit; the refusal is reported.
class LengthLimit : public QValidator {
public:
    LengthLimit(int limit, std::function<void()> refused, QObject* parent)
        : QValidator(parent), m_limit(limit), m_refused(std::move(refused)) {}
    State validate(QString& input, int&) const override {
        if (input.size() <= m_limit) return Acceptable;
        if (m_refused) m_refused();
        return Invalid;
    }

private:
    int m_limit;
    std::function<void()> m_refused;
};
}  // namespace

QpOrderConfirmViewController::QpOrderConfirmViewController() {
    setObjectName(QpScreens::OrderConfirm.nameString());
}

QpLabel* QpOrderConfirmViewController::labelWithTag(QWidget* panel, int tag) {
    return panel ? qobject_cast<QpLabel*>(QpViewTag::viewWithTag(panel, tag)) : nullptr;
}

QpButton* QpOrderConfirmViewController::buttonWithTag(QWidget* panel, int tag) {
    return panel ? qobject_cast<QpButton*>(QpViewTag::viewWithTag(panel, tag)) : nullptr;
}

// --- Loading ---------------------------------------------------------------------------------------

void QpOrderConfirmViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_scroll = new QpScrollView(this);
    m_scroll->setObjectName(u"bgScrollView"_s);
    QWidget* content = m_scroll->contentView();
    buildDelivery(content);
    buildReceipt(content);
    m_products = new QpTableView(QpTableView::Style::Plain, content);
    m_products->setObjectName(u"productTableView"_s);
    m_products->setScrollEnabled(false);
    m_products->registerCell(QpOrderConfirmProductListViewCell::kIdentifier, [] { return new QpOrderConfirmProductListViewCell; });
    m_products->setDataSource(this);
    m_products->setDelegate(this);
    buildPayment(content);
    buildMessageAndPrice(content);
    buildBottom();

    AutoKeyboard(m_scroll);
    initDeliveryView();
    initPayMethodView();
    hideTabBar(true);
    m_receiptContentTag = 0;
    initPrice();
    handleControlEvent(m_confirmBtn, QpControlEvent::TouchUpInside, [this] { confirmClick(); });
    initReceiptView();
    if (!m_orderGroup->pickUp) m_orderGroup.edit().pickUp = QpModelRef<QpModelPickUpItem>(QpModelPickUpItem());
    m_products->reloadData();
    layoutPage();
}

void QpOrderConfirmViewController::buildDelivery(QWidget* content) {
    m_deliveryView = makeBlock(content, u"addressAndPickUpView"_s);
    m_wayRow = new QWidget(m_deliveryView);
    m_wayRow->setObjectName(u"deliveryWayRow"_s);
    makeCaption(u"配送方式"_s, m_wayRow)->setObjectName(u"caption"_s);
    m_firstBtn = makeChoiceButton(m_wayRow);
    m_firstBtn->setObjectName(u"firstBtn"_s);
    m_secondBtn = makeChoiceButton(m_wayRow);
    m_secondBtn->setObjectName(u"secondBtn"_s);
    m_firstBtn->hide();
    m_secondBtn->hide();

    QpControl* address = makeTapPanel(m_deliveryView, u"addressView"_s);
    m_addressView = address;
    makeLabel(address, 1001, QpPalette::kFontBody, QpPalette::kTextPlaceholder)->setText(u"请选择收货地址"_s);
    makeLabel(address, 1002, QpPalette::kFontBody);
    makeLabel(address, 1003, QpPalette::kFontBody)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QpLabel* street = makeLabel(address, 1004, QpPalette::kFontSmall, QpPalette::kTextGrey);
    street->setWordWrap(true);
    street->setNumberOfLines(2);
    QPointer<QpOrderConfirmViewController> self(this);
    QpControlActions::setAction(address, u"qpAddressTap"_s, QpControlEvent::TouchUpInside, [self](QWidget*) {
        if (self) self->handleAddressTap();
    });

    m_pickUpView = new QWidget(m_deliveryView);
    m_pickUpView->setObjectName(u"pickUpView"_s);
    QpControl* place = makeTapPanel(m_pickUpView, u"pickUpView_address"_s);
    m_pickUpPlaceView = place;
    makeLabel(place, 1001, QpPalette::kFontBody, QpPalette::kTextPlaceholder)->setText(u"请选择自提点"_s);
    makeLabel(place, 1002, QpPalette::kFontBody);
    for (int tag : {1003, 1004, 1005}) {
        QpLabel* line = makeLabel(place, tag, QpPalette::kFontSmall, QpPalette::kTextGrey);
        line->setWordWrap(true);
        line->setNumberOfLines(tag == 1005 ? 2 : 1);
    }
    QpControlActions::setAction(place, u"qpPlaceTap"_s, QpControlEvent::TouchUpInside, [self](QWidget*) {
        if (self) self->handlePickUpViewAddressTap();
    });
    QpControl* time = makeTapPanel(m_pickUpView, u"pickUpview_time"_s);
    m_pickUpTimeView = time;
    makeCaption(u"自提日期"_s, time)->setObjectName(u"caption"_s);
    QpLabel* date = makeLabel(time, 1001, QpPalette::kFontBody, QpPalette::kTextPlaceholder);
    date->setText(u"请选择自提日期"_s);
    date->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QpControlActions::setAction(time, u"qpTimeTap"_s, QpControlEvent::TouchUpInside, [self](QWidget*) {
        if (self) self->handlePickUpViewTimeTap();
    });
    m_addressView->hide();
    m_pickUpView->hide();
}

void QpOrderConfirmViewController::buildReceipt(QWidget* content) {
    m_receiptView = makeBlock(content, u"receiptView"_s);
    m_receiptTitleView = new QWidget(m_receiptView);
    m_receiptTitleView->setObjectName(u"receiptTitleView"_s);
    makeCaption(u"发票信息"_s, m_receiptTitleView)->setObjectName(u"caption"_s);
    m_receiptSwitch = new QpSwitch(m_receiptTitleView);
    m_receiptSwitch->setObjectName(u"receiptSwitch"_s);
    m_receiptSwitch->setOnTintColor(QpPalette::kAccent);
    connect(m_receiptSwitch, &QAbstractButton::clicked, this, [this] { switchValueChanged(); });

    m_receiptContentView = new QWidget(m_receiptView);
    m_receiptContentView->setObjectName(u"receiptContentView"_s);
    makeCaption(u"发票类型"_s, m_receiptContentView)->setObjectName(u"typeCaption"_s);
    m_personalBtn = new QpButton(u"个人"_s, m_receiptContentView);
    m_personalBtn->setObjectName(u"personalBtn"_s);
    m_companyBtn = new QpButton(u"公司"_s, m_receiptContentView);
    m_companyBtn->setObjectName(u"companyBtn"_s);
    for (QpButton* button : {m_personalBtn, m_companyBtn}) {
        button->setFontSize(QpPalette::kFontBody);
        button->setTitleColor(QpPalette::kTextDark);
        button->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    makeCaption(u"发票抬头"_s, m_receiptContentView)->setObjectName(u"titleCaption"_s);
    m_receiptTitle = new QLineEdit(m_receiptContentView);
    m_receiptTitle->setObjectName(u"receiptTitleTextView"_s);
    m_receiptTitle->setFrame(false);
    m_receiptTitle->setPlaceholderText(u"请输入个人姓名或公司名称"_s);
    m_receiptTitle->setFont(QpPalette::font(QpPalette::kFontBody));
    makeCaption(u"发票内容"_s, m_receiptContentView)->setObjectName(u"contentCaption"_s);
    m_receiptItems = new QWidget(m_receiptContentView);
    m_receiptItems->setObjectName(u"receiptItems"_s);
    QpViewTag::setTag(m_receiptItems, kReceiptContainerTag);
}

void QpOrderConfirmViewController::buildPayment(QWidget* content) {
    m_payView = makeBlock(content, u"payMethoredView"_s);
    makeCaption(u"支付方式"_s, m_payView)->setObjectName(u"caption"_s);
    QpButton* online = makeChoiceButton(m_payView, u"在线支付"_s);
    QpViewTag::setTag(online, 1001);
    QpButton* cash = makeChoiceButton(m_payView, u"货到付款"_s);
    QpViewTag::setTag(cash, 1002);
    handleControlEvent(online, QpControlEvent::TouchUpInside, [this] { actionPayWay(true); });
    handleControlEvent(cash, QpControlEvent::TouchUpInside, [this] { actionPayWay(false); });
}

void QpOrderConfirmViewController::buildMessageAndPrice(QWidget* content) {
    m_messageView = makeBlock(content, u"messageView"_s);
    makeCaption(u"买家留言"_s, m_messageView)->setObjectName(u"caption"_s);
    m_message = new QLineEdit(m_messageView);
    m_message->setObjectName(u"salerMessage"_s);
    m_message->setFrame(false);
    m_message->setPlaceholderText(u"选填，可填写您和卖家达成一致的要求"_s);
    m_message->setFont(QpPalette::font(QpPalette::kFontBody));
    QPointer<QpOrderConfirmViewController> self(this);
    m_message->setValidator(new LengthLimit(kMessageLength, [self] {
        if (!self) return;
        self->toast(u"留言只能输入80个字符"_s);
        // Editing ends once the refused edit has returned.
        QMetaObject::invokeMethod(self.data(), [self] { if (self && self->m_message) self->m_message->clearFocus(); },
                                  Qt::QueuedConnection);
    }, m_message));
    connect(m_message, &QLineEdit::returnPressed, m_message, &QWidget::clearFocus);

    m_priceView = makeBlock(content, u"priceView"_s);
    makeCaption(u"商品金额"_s, m_priceView)->setObjectName(u"goodsCaption"_s);
    makeCaption(u"运费"_s, m_priceView)->setObjectName(u"postCaption"_s);
    for (int tag : {1001, 1002}) makeLabel(m_priceView, tag, QpPalette::kFontBody, QpPalette::kAccent)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void QpOrderConfirmViewController::buildBottom() {
    m_bottomView = makeBlock(this, u"buttomView"_s);
    QpPalette::addHairlines(m_bottomView, true, false);
    makeLabel(m_bottomView, 1001, QpPalette::kFontTitle);
    m_confirmBtn = new QpButton(u"提交订单"_s, m_bottomView);
    m_confirmBtn->setObjectName(u"confirmBtn"_s);
    m_confirmBtn->setFontSize(QpPalette::kFontTitle);
    m_confirmBtn->setTitleColor(QpPalette::kTextOnAccent);
    m_confirmBtn->setBackgroundColor(QpPalette::kAccent);
}

// The delivery ways the order offers: express only, pick-up only, or both with express first.
void QpOrderConfirmViewController::initDeliveryView() {
    const qint64 postType = m_orderGroup->order->postType.toLongLong();
    if (postType != 1 && postType != 2 && postType != 3) return;
    const bool express = postType != 2;
    const QString first = express ? kExpress : kPickUp;
    m_firstBtn->setTitle(first);
    m_firstBtn->setTitle(first, QpButton::Selected);
    m_firstBtn->setSelected(true);
    m_firstBtn->show();
    m_isDeliver = express;
    m_orderGroup.edit().deliverType = express ? 1 : 2;
    m_addressView->setVisible(express);
    m_pickUpView->setVisible(!express);
    if (postType == 3) {
        m_secondBtn->setTitle(kPickUp);
        m_secondBtn->setTitle(kPickUp, QpButton::Selected);
        m_secondBtn->setSelected(false);
        m_secondBtn->show();
        handleControlEvent(m_firstBtn, QpControlEvent::TouchUpInside, [this] { actionDeliveryWay(m_firstBtn); });
        handleControlEvent(m_secondBtn, QpControlEvent::TouchUpInside, [this] { actionDeliveryWay(m_secondBtn); });
    }
    // The address the server proposes.
    const QpModelDeliveryAddress& address = *m_orderGroup->address;
    if (address.regionId.has()) {
        labelWithTag(m_addressView, 1001)->hide();
        labelWithTag(m_addressView, 1002)->setText(address.fullName.toString());
        labelWithTag(m_addressView, 1003)->setText(address.phoneNo.toString());
        labelWithTag(m_addressView, 1004)->setText(u"%1 %2 %3"_s.arg(address.regionFullName.toString(), address.address.toString(),
                                                                     address.postcode.toString()));
    }
}

void QpOrderConfirmViewController::actionDeliveryWay(QpButton* tapped) {
    const bool express = tapped == m_firstBtn;
    m_firstBtn->setSelected(express);
    m_secondBtn->setSelected(!express);
    m_isDeliver = express;
    m_addressView->setVisible(express);
    m_pickUpView->setVisible(!express);
    if (tapped->title() == kExpress) {
        m_orderGroup.edit().deliverType = 1;
    } else {
        m_orderGroup.edit().deliverType = 2;
        labelWithTag(m_priceView, 1002)->setText(kFreePostage);
    }
    refreshPrice();
    layoutPage();
}

void QpOrderConfirmViewController::initPayMethodView() {
    const QpOrderModle& order = *m_orderGroup->order;
    QpButton* online = buttonWithTag(m_payView, 1001);
    QpButton* cash = buttonWithTag(m_payView, 1002);
    if (!order.isCashOnDelivery) cash->setEnabled(false);
    if (!order.isPayOnline) online->setEnabled(false);
    if (order.isPayOnline) {
        online->setSelected(true);
        m_isOnlinePay = true;
    }
    if (order.isCashOnDelivery && !order.isPayOnline) {
        cash->setSelected(true);
        m_isOnlinePay = false;
    }
}

void QpOrderConfirmViewController::actionPayWay(bool online) {
    const QpOrderModle& order = *m_orderGroup->order;
    QpButton* chosen = buttonWithTag(m_payView, online ? 1001 : 1002);
    QpButton* other = buttonWithTag(m_payView, online ? 1002 : 1001);
    chosen->setSelected(true);
    m_isOnlinePay = online;
    if (online ? order.isCashOnDelivery : order.isPayOnline)
        other->setSelected(false);
    else
        other->setEnabled(false);
}

// --- Appearance -------------------------------------------------------------------------------------

void QpOrderConfirmViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"确认订单"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems{QpNaviItemCode::Back},
                       QpNaviItems{QpNaviItemCode::More}, [](unsigned, int) { return false; });
    prepareDatePicker();
}

void QpOrderConfirmViewController::viewDidAppear(bool animated) {
    QpBaseViewController::viewDidAppear(animated);
    // Lays the invoice block out again; two flips leave its state as it was.
    switchValueChanged();
    switchValueChanged();
}

void QpOrderConfirmViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    if (m_scroll) layoutPage();
}

// --- Amounts ----------------------------------------------------------------------------------------

// The goods amount: each line's unit price times its pieces, in cents.
QpMoney QpOrderConfirmViewController::goodsAmount() const {
    QpMoney sum;
    for (const QpModelProduct& line : m_orderGroup->orderProducts) {
        const QpMoney unit = line.discountPrice.money();
        sum += QpMoney::fromCents(unit.cents() * line.amount.toLongLong());
    }
    return sum;
}

void QpOrderConfirmViewController::initPrice() {
    m_amountPrice = goodsAmount();
    labelWithTag(m_priceView, 1001)->setText(m_amountPrice.toString());
    const QpValue& postMoney = m_orderGroup->order->postMoney;
    showPostage(postMoney.toDouble() > 0 && m_orderGroup->deliverType == 1);
}

void QpOrderConfirmViewController::refreshPrice() {
    showPostage(m_orderGroup->order->postMoney.has() && m_orderGroup->deliverType == 1);
}

// The postage line and the amount to pay, "实付款：" drawn dark and the amount red.
void QpOrderConfirmViewController::showPostage(bool shown) {
    QpMoney toPay = m_amountPrice;
    if (shown) {
        const QpMoney postage = m_orderGroup->order->postMoney.money();
        labelWithTag(m_priceView, 1002)->setText(postage.toString());
        toPay += postage;
    } else {
        labelWithTag(m_priceView, 1002)->setText(kFreePostage);
    }
    const QFont font = QpPalette::font(QpPalette::kFontTitle);
    setLableString(labelWithTag(m_bottomView, 1001), u"实付款：%1"_s.arg(toPay.toString()), QpPalette::kTextDark, 4, font,
                   QpPalette::kAccent, font);
}

void QpOrderConfirmViewController::requestPostMoneyWithRegionId(const QpValue& regionId) {
    QpProductOrderCreateParams params;
    for (const QpModelProduct& line : m_orderGroup->orderProducts)
        params.products.append(QpModelRef<QpProductOrderApplyParamsItemRequestOrderInfo>(
            QpProductOrderApplyParamsItemRequestOrderInfo::postageLine(line)));
    QJsonObject body = QpModelMapper::toJson(params);
    body.insert(u"regionId"_s, regionId.json());
    loadingShow();
    QpNetworking::instance()->POST(QpApiOrder::kCalculatePostMoney, body,
        guarded([this](const QpModelRef<QpModelOrderCalculatePostMoney>& answer, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            m_orderGroup.edit().order.edit().postMoney = answer->postMoney;
            refreshPrice();
        }));
}

// --- Address, place and date ------------------------------------------------------------------------

namespace {
// The stack the choosers go on: the selected tab's, else the screen's own.
QpNavigationController* chooserStack(QpViewController* screen) {
    QpRootFrame* frame = QpRootFrame::current();
    QpNavigationController* nav = frame ? frame->getNavigationController() : nullptr;
    return nav ? nav : screen->navigationController();
}
}  // namespace

void QpOrderConfirmViewController::handleAddressTap() {
    QpPushScreen(chooserStack(this), QpScreens::AddressChoose,
                 {{u"delegate"_s, QVariant::fromValue<QObject*>(this)},
                  {u"deliverAddress"_s, QVariant::fromValue(m_orderGroup->address)}});
}

void QpOrderConfirmViewController::chooseAddress(const QpModelRef<QpModelDeliveryAddress>& address) {
    m_orderGroup.edit().address = address;
    const QpModelDeliveryAddress& chosen = *address;
    const bool hasRegion = chosen.regionId.has();
    labelWithTag(m_addressView, 1001)->setVisible(!hasRegion);
    labelWithTag(m_addressView, 1002)->setText(hasRegion ? chosen.fullName.toString() : QString());
    labelWithTag(m_addressView, 1003)->setText(hasRegion ? chosen.phoneNo.toString() : QString());
    labelWithTag(m_addressView, 1004)->setText(
        hasRegion ? chosen.regionFullName.toString() + chosen.address.toString() + chosen.postcode.toString() : QString());
    if (hasRegion) requestPostMoneyWithRegionId(chosen.regionId);
    layoutPage();
}

void QpOrderConfirmViewController::handlePickUpViewAddressTap() {
    QpPushScreen(chooserStack(this), QpScreens::PickUpPlace,
                 {{u"delegate"_s, QVariant::fromValue<QObject*>(this)},
                  {u"isCanChoose"_s, true},
                  {u"merchantId"_s, m_orderGroup->order->merchantId.json().toVariant()}});
}

void QpOrderConfirmViewController::upDatePickUpPlace(const QpModelRef<QpModelPickUpItem>& place) {
    QpModelPickUpItem& pickUp = m_orderGroup.edit().pickUp.edit();   // its chosen date stays
    pickUp.phoneNums = place->phoneNums;
    pickUp.name = place->name;
    pickUp.ID = place->ID;
    pickUp.address = place->address;
    pickUp.city = place->city;
    pickUp.state = place->state;
    pickUp.openTime = place->openTime;
    if (QpIsBlank(pickUp.name.toString())) return;
    labelWithTag(m_pickUpPlaceView, 1001)->hide();
    labelWithTag(m_pickUpPlaceView, 1002)->setText(pickUp.name.toString());
    labelWithTag(m_pickUpPlaceView, 1003)->setText(pickUp.phoneNums.toString());
    labelWithTag(m_pickUpPlaceView, 1004)->setText(pickUp.openTime.toString());
    labelWithTag(m_pickUpPlaceView, 1005)->setText(pickUp.state.toString() + pickUp.city.toString() + pickUp.address.toString());
    layoutPage();
}

void QpOrderConfirmViewController::prepareDatePicker() {
    if (!m_datePicker) {
        m_datePicker = new QpDatePickerView(this);
        QPointer<QpOrderConfirmViewController> self(this);
        m_datePicker->callBack = [self](const QString& date) {
            if (self) self->chooseDate(date);
        };
        m_datePicker->setGeometry(rect());
    }
    m_datePicker->hide();
}

void QpOrderConfirmViewController::handlePickUpViewTimeTap() {
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
    if (!m_datePicker) prepareDatePicker();
    QpDatePicker* picker = m_datePicker->datePicker();
    picker->setLocale(QLocale(u"zh_CN"_s));
    picker->setDatePickerMode(QpDatePicker::Mode::Date);
    const QpModelPickUpItem& window = *m_orderGroup->pickUpSel;
    picker->setMinimumDate(QpUtility::convertDateFromString(window.startDate.toString()).date());
    picker->setMaximumDate(QpUtility::convertDateFromString(window.endDate.toString()).date());
    m_datePicker->setGeometry(rect());
    m_datePicker->raise();
    m_datePicker->show();
}

void QpOrderConfirmViewController::chooseDate(const QString& date) {
    QpLog::warn(date);
    m_orderGroup.edit().pickUp.edit().pickUpTime = QpText(date);
    if (m_datePicker) m_datePicker->hide();
    QpLabel* label = labelWithTag(m_pickUpTimeView, 1001);
    label->setText(date);
    label->setTextColor(QpPalette::kTextDark);
}

// --- Invoice ----------------------------------------------------------------------------------------

void QpOrderConfirmViewController::initReceiptView() {
    if (m_orderGroup->order->receipt.toLongLong() == 1) {
        m_receiptCollapsed = true;
        m_receiptView->hide();
        return;
    }
    m_isOpenReceipt = true;
    m_receiptSwitch->setOn(false);
    switchValueChanged();
    for (QpButton* button : {m_personalBtn, m_companyBtn}) {
        button->setImage(QpImages::named(u"ic_selected_cg"_s));
        button->setImage(QpImages::named(u"ic_selected_cy"_s), QpButton::Selected);
    }
    m_personalBtn->setSelected(true);
    m_isPersonReceipt = true;
    handleControlEvent(m_personalBtn, QpControlEvent::TouchUpInside, [this] {
        m_personalBtn->setSelected(true);
        m_companyBtn->setSelected(false);
        m_isPersonReceipt = true;
    });
    handleControlEvent(m_companyBtn, QpControlEvent::TouchUpInside, [this] {
        m_companyBtn->setSelected(true);
        m_personalBtn->setSelected(false);
        m_isPersonReceipt = false;
    });
    const auto& contents = m_orderGroup->receipt->receiptContentList;
    for (qsizetype i = 0; i < contents.size(); ++i) addReceiptItemIndex(int(i), contents.at(i).name.toString());
    layoutLinerDirection(m_receiptItems, 0, 0, kReceiptItemSpacing, kReceiptPerLine, 3, 0, 0, kReceiptItemHeight);
}

void QpOrderConfirmViewController::addReceiptItemIndex(int index, const QString& name) {
    QpButton* button = makeChoiceButton(m_receiptItems, name);
    button->setObjectName(u"receiptItem%1"_s.arg(index));
    QpViewTag::setTag(button, index);
    button->setSelected(index == 0);
    handleEvent(button, QpControlEvent::TouchUpInside, [this](QWidget* sender) {
        for (QWidget* item : QpSubviews(m_receiptItems))
            if (auto* other = qobject_cast<QpButton*>(item)) other->setSelected(false);
        static_cast<QpButton*>(sender)->setSelected(true);
        m_receiptContentTag = QpViewTag::tag(sender);
    });
}

void QpOrderConfirmViewController::switchValueChanged() {
    m_isOpenReceipt = !m_isOpenReceipt;
    m_receiptContentView->setVisible(m_isOpenReceipt);
    m_orderGroup.edit().order.edit().receipt = QpNumber(m_isOpenReceipt ? 2 : 1);
    layoutPage();
}

// --- Submission -------------------------------------------------------------------------------------

bool QpOrderConfirmViewController::checkInputParams() {
    const QpModelOrderGroup& group = *m_orderGroup;
    if (m_isDeliver) {
        const QpModelDeliveryAddress& address = *group.address;
        if (QpIsBlank(address.fullName.toString()) || QpIsBlank(address.phoneNo.toString()) || QpIsBlank(address.address.toString())) {
            toast(u"请正确设置收货信息"_s);
            return false;
        }
    } else {
        if (QpIsBlank(group.pickUp->name.toString())) {
            toast(u"请选择自提点"_s);
            return false;
        }
        if (QpIsBlank(group.pickUp->pickUpTime.toString())) {
            toast(u"请选择自提时间"_s);
            return false;
        }
    }
    const QString title = m_receiptTitle->text();
    if (m_isOpenReceipt && QpIsBlank(title)) {
        toast(u"请输入发票抬头"_s);
        return false;
    }
    if (m_isOpenReceipt) {
        QpModelReceipt& receipt = m_orderGroup.edit().receipt.edit();
        receipt.receiptTitle = QpText(title);
        receipt.receiptType = QpText(m_isPersonReceipt ? u"个人"_s : u"公司"_s);
        // An empty content list leaves the content as it was.
        if (m_receiptContentTag >= 0 && m_receiptContentTag < receipt.receiptContentList.size())
            receipt.receiptContent = receipt.receiptContentList.at(m_receiptContentTag).name;
    }
    const QString message = m_message->text();
    m_orderGroup.edit().order.edit().message = QpText(QpIsBlank(message) ? u""_s : message);
    return true;
}

QJsonObject QpOrderConfirmViewController::getOrderCreteParams() const {
    const QpModelOrderGroup& group = *m_orderGroup;
    const QpSession* session = QpSession::instance();
    const QpModelUser& user = session ? *session->mineUser() : QpModelUser::emptyInstance();
    QJsonObject orderInfo = QpOrderCreateBody::orderInfo(group, m_isDeliver ? 1 : 2, !m_isOnlinePay);

    if (group.deliverType == 1 || group.deliverType == 3) {
        const QpModelDeliveryAddress& address = *group.address;
        QJsonObject post;
        putIfPresent(post, u"regionId"_s, address.regionId);
        putIfPresent(post, u"address"_s, address.address);
        putIfPresent(post, u"regionFullName"_s, address.regionFullName);
        putIfPresent(post, u"fullName"_s, address.fullName);
        putIfPresent(post, u"phoneNo"_s, address.phoneNo);
        putIfPresent(post, u"postcode"_s, address.postcode);
        orderInfo.insert(u"post"_s, post);
    } else if (group.deliverType == 2) {
        QJsonObject post;
        putIfPresent(post, u"storeId"_s, group.pickUp->ID);
        putIfPresent(post, u"pickUpTimeStr"_s, group.pickUp->pickUpTime);
        orderInfo.insert(u"post"_s, post);
    }
    QJsonObject receipt;
    if (group.receipt) {
        putIfPresent(receipt, u"receiptType"_s, group.receipt->receiptType);
        putIfPresent(receipt, u"receiptContent"_s, group.receipt->receiptContent);
        putIfPresent(receipt, u"receiptTitle"_s, group.receipt->receiptTitle);
    }
    orderInfo.insert(u"receipt"_s, receipt);
    return {{u"userInfo"_s, QpOrderCreateBody::userInfo(user)}, {u"orderInfo"_s, orderInfo}};
}

void QpOrderConfirmViewController::confirmClick() {
    const QpOrderModle& order = *m_orderGroup->order;
    if (!order.isPayOnline && !order.isCashOnDelivery) {
        toast(u"该订单暂无可用的支付方式"_s);
        return;
    }
    if (!checkInputParams()) return;
    const QJsonObject body = getOrderCreteParams();
    loadingShow();
    QpNetworking::instance()->POST(QpApiOrder::kCreateOrderFromOnline, body,
        guarded([this](const QpModelRef<QpModelOrderGroupCreate>& created, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            if (!QpMoneyCallSucceeded(response, error)) {   // only status 200 creates an order
                const QString exception = response.result->head->exception.toString();
                toast(QpIsBlank(exception) ? u"订单提交失败，请稍后再试"_s : exception);
                return;
            }
            showOrderCreated(created);
        }));
}

void QpOrderConfirmViewController::showOrderCreated(const QpModelRef<QpModelOrderGroupCreate>& created) {
    if (m_isOnlinePay) {
        QpPushScreen(navigationController(), QpScreens::NewPay,
                     {{u"serviceFor"_s, 1}, {u"orderGroup"_s, QVariant::fromValue(created)}});
        return;
    }
    // Paid on delivery: the goods amount again, with the order's postage when it has one.
    QpMoney payMoney = goodsAmount();
    if (m_orderGroup->order->postMoney.has()) payMoney += m_orderGroup->order->postMoney.money();
    QpPushScreen(navigationController(), QpScreens::CreateDeliveryCashOrder,
                 {{u"payMoney"_s, QVariant::fromValue(payMoney)}, {u"successType"_s, 0}});
}

// --- Product lines ----------------------------------------------------------------------------------

int QpOrderConfirmViewController::numberOfRowsInSection(QpTableView*, int) { return int(m_orderGroup->orderProducts.size()); }

QpTableViewCell* QpOrderConfirmViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpOrderConfirmProductListViewCell*>(
        tableView->dequeueReusableCell(QpOrderConfirmProductListViewCell::kIdentifier, indexPath));
    cell->setProduct(m_orderGroup->orderProducts.at(indexPath.row));   // an empty line past the end
    return cell;
}

// --- Layout -----------------------------------------------------------------------------------------

void QpOrderConfirmViewController::layoutPage() {
    if (!m_scroll) return;
    const int w = width();
    const int m = margin();
    const int inner = w - 2 * m;
    m_bottomView->setGeometry(0, height() - kBarHeight, w, kBarHeight);
    m_confirmBtn->setGeometry(w - kConfirmWidth, 0, kConfirmWidth, kBarHeight);
    labelWithTag(m_bottomView, 1001)->setGeometry(m, 0, w - kConfirmWidth - 2 * m, kBarHeight);
    m_scroll->setGeometry(0, 0, w, height() - kBarHeight);
    if (m_datePicker) m_datePicker->setGeometry(rect());

    const auto rowCaption = [&](QWidget* row, const QString& name, int y, int h) {
        if (auto* caption = row->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) caption->setGeometry(m, y, kCaptionWidth, h);
    };

    int y = kGap;
    // Delivery: the way buttons, then the panel of the chosen way.
    m_wayRow->setGeometry(0, 0, w, kRow);
    rowCaption(m_wayRow, u"caption"_s, 0, kRow);
    const int wayY = (kRow - kWayHeight) / 2;
    if (!m_secondBtn->isHidden()) {
        m_secondBtn->setGeometry(w - m - kWayWidth, wayY, kWayWidth, kWayHeight);
        m_firstBtn->setGeometry(w - m - 2 * kWayWidth - QpPalette::kMargin, wayY, kWayWidth, kWayHeight);
    } else {
        m_firstBtn->setGeometry(w - m - kWayWidth, wayY, kWayWidth, kWayHeight);
    }
    int blockHeight = kRow;
    const int textWidth = inner - kArrowWidth - QpPalette::kMargin;
    if (!m_addressView->isHidden()) {
        m_addressView->setGeometry(0, blockHeight + 1, w, kAddressHeight);
        labelWithTag(m_addressView, 1001)->setGeometry(m, 0, textWidth, kAddressHeight);
        labelWithTag(m_addressView, 1002)->setGeometry(m, 10, textWidth / 2, 22);
        labelWithTag(m_addressView, 1003)->setGeometry(m + textWidth / 2, 10, textWidth - textWidth / 2, 22);
        labelWithTag(m_addressView, 1004)->setGeometry(m, 36, textWidth, 36);
        placeArrow(m_addressView);
        blockHeight += 1 + kAddressHeight;
    }
    if (!m_pickUpView->isHidden()) {
        m_pickUpView->setGeometry(0, blockHeight + 1, w, kPlaceHeight + 1 + kRow);
        m_pickUpPlaceView->setGeometry(0, 0, w, kPlaceHeight);
        labelWithTag(m_pickUpPlaceView, 1001)->setGeometry(m, 0, textWidth, kPlaceHeight);
        labelWithTag(m_pickUpPlaceView, 1002)->setGeometry(m, 8, textWidth, 22);
        labelWithTag(m_pickUpPlaceView, 1003)->setGeometry(m, 32, textWidth, 18);
        labelWithTag(m_pickUpPlaceView, 1004)->setGeometry(m, 50, textWidth, 18);
        labelWithTag(m_pickUpPlaceView, 1005)->setGeometry(m, 68, textWidth, 32);
        placeArrow(m_pickUpPlaceView);
        m_pickUpTimeView->setGeometry(0, kPlaceHeight + 1, w, kRow);
        rowCaption(m_pickUpTimeView, u"caption"_s, 0, kRow);
        labelWithTag(m_pickUpTimeView, 1001)->setGeometry(m + kCaptionWidth, 0, textWidth - kCaptionWidth, kRow);
        placeArrow(m_pickUpTimeView);
        blockHeight += 1 + kPlaceHeight + 1 + kRow;
    }
    m_deliveryView->setGeometry(0, y, w, blockHeight);
    y += blockHeight;

    // Invoice: collapsed onto the delivery block when the order has none.
    if (!m_receiptCollapsed) {
        y += kGap;
        m_receiptTitleView->setGeometry(0, 0, w, kRow);
        rowCaption(m_receiptTitleView, u"caption"_s, 0, kRow);
        const QSize switchSize = m_receiptSwitch->sizeHint();
        m_receiptSwitch->setGeometry(w - m - switchSize.width(), (kRow - switchSize.height()) / 2, switchSize.width(), switchSize.height());
        int receiptHeight = kRow;
        if (m_isOpenReceipt) {
            const int items = int(QpSubviews(m_receiptItems).size());
            const int lines = (items + kReceiptPerLine - 1) / kReceiptPerLine;
            const int gridHeight = lines ? lines * kReceiptItemHeight + (lines - 1) * kReceiptItemSpacing : 0;
            int cy = 0;
            rowCaption(m_receiptContentView, u"typeCaption"_s, cy, kRow);
            m_personalBtn->setGeometry(m + kCaptionWidth, cy, 70, kRow);
            m_companyBtn->setGeometry(m + kCaptionWidth + 80, cy, 70, kRow);
            cy += kRow;
            rowCaption(m_receiptContentView, u"titleCaption"_s, cy, kRow);
            m_receiptTitle->setGeometry(m + kCaptionWidth, cy + 1, inner - kCaptionWidth, kRow - 2);
            cy += kRow;
            rowCaption(m_receiptContentView, u"contentCaption"_s, cy, kRow);
            cy += kRow;
            m_receiptItems->setGeometry(m, cy, inner, gridHeight);
            cy += gridHeight + kGap;
            m_receiptContentView->setGeometry(0, kRow, w, cy);
            receiptHeight += cy;
        }
        m_receiptView->setGeometry(0, y, w, receiptHeight);
        y += receiptHeight;
    }

    y += kGap;
    const int tableHeight = int(kProductRowHeight * m_orderGroup->orderProducts.size());
    m_products->setGeometry(0, y, w, tableHeight);
    y += tableHeight + kGap;

    m_payView->setGeometry(0, y, w, kRow);
    rowCaption(m_payView, u"caption"_s, 0, kRow);
    buttonWithTag(m_payView, 1002)->setGeometry(w - m - kWayWidth, wayY, kWayWidth, kWayHeight);
    buttonWithTag(m_payView, 1001)->setGeometry(w - m - 2 * kWayWidth - QpPalette::kMargin, wayY, kWayWidth, kWayHeight);
    y += kRow + kGap;

    m_messageView->setGeometry(0, y, w, kRow);
    rowCaption(m_messageView, u"caption"_s, 0, kRow);
    m_message->setGeometry(m + kCaptionWidth, 1, inner - kCaptionWidth, kRow - 2);
    y += kRow + kGap;

    const int priceHeight = 2 * kPriceRow + QpPalette::kMargin;
    m_priceView->setGeometry(0, y, w, priceHeight);
    rowCaption(m_priceView, u"goodsCaption"_s, QpPalette::kGapSmall, kPriceRow);
    rowCaption(m_priceView, u"postCaption"_s, QpPalette::kGapSmall + kPriceRow, kPriceRow);
    labelWithTag(m_priceView, 1001)->setGeometry(m + kCaptionWidth, QpPalette::kGapSmall, inner - kCaptionWidth, kPriceRow);
    labelWithTag(m_priceView, 1002)->setGeometry(m + kCaptionWidth, QpPalette::kGapSmall + kPriceRow, inner - kCaptionWidth, kPriceRow);
    y += priceHeight + kGap;

    m_scroll->contentView()->resize(w, y);
    m_scroll->setContentSize(QSizeF(w, y));
}
