/*
 * Runs the screen where a buyer confirms an order group before it is created. It builds a
 * scrolling page of white blocks: delivery way with an address or a pick-up place and date,
 * invoice, product lines, payment way, buyer's message and amounts. A bottom bar shows the amount
 * to pay and the submit button. The order group in m_orderGroup is the shared state: taps on the
 * page edit it (delivery type, address, pick-up, receipt flag, postage), and the amounts are
 * computed again from it. Pickers on other screens report back through chooseAddress,
 * upDatePickUpPlace and chooseDate. Submission reads the page's choices, checks them, writes them
 * into the group, posts the creation once, then opens online payment or the cash-on-delivery
 * screen.
 */
#include "QpOrderConfirmViewController.h"
#include "QpTextField.h"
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
#include "QpPickUpChoice.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpLog.h"
#include "QpModelMapper.h"
#include "QpModelOrderCalculatePostMoney.h"
#include "QpModelOrderGroupCreate.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpOrderCreateBody.h"
#include "QpOrderConfirmProductListViewCell.h"
#include "QpPalette.h"
#include "QpProductOrderCreateParams.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSwitch.h"
#include "QpTextFieldMaxLength.h"
#include "QpTableView.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include "QpViewLayout.h"
#include "QpViewTag.h"
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QJsonArray>
#include <QLineEdit>
#include <QPainter>

using namespace Qt::StringLiterals;

// Registers this controller under the Product storyboard group, so QpScreens names such as
// OrderConfirm can be pushed by screen id.
QP_REGISTER_SCREEN(QpOrderConfirmViewController, QpStoryboards::Product);

namespace {

// Delivery way titles; actionDeliveryWay compares a tapped button's title with kExpress to choose
// the deliver type.
const QString kExpress = u"快递"_s;
const QString kPickUp = u"自提"_s;
// Shown in the postage line whenever no postage is added to the amount to pay.
const QString kFreePostage = u"免运费"_s;

// Fixed pixel sizes of the page; kRow is the height of every captioned row.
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
constexpr int kReceiptTypeWidth = 70;
// Extra top margin of the address lines, so the address detail lines sit below the panel's top
// edge.
constexpr int kAddressTop = 10;        // the name line's distance from the top of the address panel
constexpr int kAddressLineGap = 4;
constexpr int kPlaceNameGap = 2;
constexpr int kLineHeight = 22;        // a line at the body size
constexpr int kSmallLineHeight = 18;   // a line at the small size
constexpr int kTwoLinesHeight = 36;    // two lines at the small size

// The page margin: the palette's margin and its small gap.
constexpr int margin() { return QpPalette::kMargin + QpPalette::kGapSmall; }


// Passes taps through, so a label inside a tap panel does not stop the panel's own tap action; a
// tag of 0 is not set, so untagged labels are never found by viewWithTag.
QpLabel* makeLabel(QWidget* parent, int tag = 0, qreal size = QpPalette::kFontBody, const QColor& color = QpPalette::kTextDark) {
    QpLabel* label = QpPage::label(parent, size, color, QpPage::PassesTaps);
    if (tag) QpViewTag::setTag(label, tag);
    return label;
}

// A white row of a block, kRow high: its caption in a column kCaptionWidth wide at the page margin; the
// returned row layout takes what follows the caption.
QHBoxLayout* captionRow(QWidget* row, const QString& caption, int spacing = 0) {
    // The fixed height makes every captioned row kRow high whatever its contents, so blocks stack
    // at a predictable height.
    row->setFixedHeight(kRow);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(margin(), 0, margin(), 0);
    line->setSpacing(spacing);
    QpLabel* label = makeLabel(row);
    label->setText(caption);
    label->setFixedWidth(kCaptionWidth);
    line->addWidget(label);
    return line;
}

// A white block of the page: its rows one under the other, `spacing` apart, from edge to edge.
QWidget* makeBlock(QVBoxLayout* column, const QString& name, int spacing = 0) {
    // Zero margins let the rows reach both edges; each row adds its own side margins through
    // captionRow or the panel grid.
    QWidget* block = QpPage::section(column, name);
    block->layout()->setContentsMargins(0, 0, 0, 0);
    block->layout()->setSpacing(spacing);
    return block;
}

// A tappable white panel, `height` high: `details` over the panel's width left of the chevron, with the
// placeholder (tagged 1001) over the whole height of that place.
QpControl* makeTapPanel(QWidget* parent, const QString& name, int height, QLayout* details, const QString& placeholder) {
    auto* panel = new QpControl(parent);
    panel->setObjectName(name);
    panel->setFixedHeight(height);
    QpPalette::fillBackground(panel, QpPalette::kWhite);
    // Cell (0,0) holds both the placeholder and the details layout, stacked; column 1 holds the
    // chevron, and column 0 takes all spare width through the stretch below.
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(margin(), 0, margin(), 0);
    grid->setHorizontalSpacing(QpPalette::kMargin);
    grid->setVerticalSpacing(0);
    QpLabel* hint = makeLabel(panel, 1001, QpPalette::kFontBody, QpPalette::kTextPlaceholder);
    hint->setText(placeholder);
    // An Ignored width keeps a long placeholder from widening the panel past the screen.
    hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(hint, 0, 0);
    grid->addLayout(details, 0, 0);
    auto* arrow = makeLabel(panel, 0, QpPalette::kFontPicker, QpPalette::kTextGrey);
    arrow->setObjectName(u"arrow"_s);
    arrow->setText(u"›"_s);
    arrow->setTextAlignment(Qt::AlignCenter);
    arrow->setFixedWidth(kArrowWidth);
    grid->addWidget(arrow, 0, 1);
    grid->setColumnStretch(0, 1);
    return panel;
}

// A line of a panel's details, `height` high; a line of the small size wraps within `lines` lines.
QpLabel* detailLine(QBoxLayout* details, int tag, qreal size, int height, int lines = 0) {
    // The colour follows the size: body-size lines are dark, any other size is grey.
    QpLabel* label = makeLabel(nullptr, tag, size, size == QpPalette::kFontBody ? QpPalette::kTextDark : QpPalette::kTextGrey);
    label->setFixedHeight(height);
    // Lines are sized by the panel's width, not the text's. Long names or addresses are cut or
    // wrapped instead of pushing the chevron out.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);   // the panel's width, not the text's
    // With lines at 0 the label stays a single unwrapped line; a positive count turns on word wrap
    // and caps it at that many lines.
    if (lines > 0) {
        label->setWordWrap(true);
        label->setNumberOfLines(lines);
    }
    details->addWidget(label);
    return label;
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
    // The title is set for both normal and selected states only when given; the delivery buttons
    // are made untitled and get their titles in initDeliveryView.
    if (!title.isEmpty()) {
        button->setTitle(title);
        button->setTitle(title, QpButton::Selected);
    }
    return button;
}

}  // namespace

// The object name comes from the screen registry, so the screen can be looked up by name.
QpOrderConfirmViewController::QpOrderConfirmViewController() {
    setObjectName(QpScreens::OrderConfirm.nameString());
}

// Returns null when the panel is null, when nothing carries the tag, or when the tagged widget is
// not a label. Tags repeat across panels (1001 to 1004 in both the address and pick-up panels), so
// the panel chosen decides which label is found.
QpLabel* QpOrderConfirmViewController::labelWithTag(QWidget* panel, int tag) {
    return panel ? qobject_cast<QpLabel*>(QpViewTag::viewWithTag(panel, tag)) : nullptr;
}

QpButton* QpOrderConfirmViewController::buttonWithTag(QWidget* panel, int tag) {
    return panel ? qobject_cast<QpButton*>(QpViewTag::viewWithTag(panel, tag)) : nullptr;
}

// --- Loading ---------------------------------------------------------------------------------------

void QpOrderConfirmViewController::viewDidLoad() {
    // Builds all widgets first; the init calls after buildBottom look widgets up by tag and would
    // get null before this.
    QpBaseViewController::viewDidLoad();
    m_scroll = new QpPage(this);
    m_scroll->setObjectName(u"bgScrollView"_s);
    QVBoxLayout* column = m_scroll->column();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The blocks are separated by fixed kGap spacings added between them on the page's column.
    column->addSpacing(kGap);
    buildDelivery(column);
    buildReceipt(column);
    column->addSpacing(kGap);
    m_products = new QpTableView(QpTableView::Style::Plain);
    m_products->setObjectName(u"productTableView"_s);
    // The product table does not scroll; it is sized to all its rows and scrolls with the page.
    // For example, three product lines give a table 3 × kProductRowHeight high.
    m_products->setScrollEnabled(false);
    m_products->registerCell(QpOrderConfirmProductListViewCell::kIdentifier, [] { return new QpOrderConfirmProductListViewCell; });
    m_products->setDataSource(this);
    m_products->setDelegate(this);
    m_products->setFixedHeight(int(kProductRowHeight * m_orderGroup->orderProducts.size()));
    column->addWidget(m_products);
    column->addSpacing(kGap);
    buildPayment(column);
    column->addSpacing(kGap);
    buildMessageAndPrice(column);
    column->addSpacing(kGap);
    buildBottom();

    // Presumably lets the page move for the keyboard; it is set up once here on the scroll page.
    AutoKeyboard(m_scroll);
    // initDeliveryView runs before initPrice because initPrice reads the deliver type that
    // initDeliveryView sets.
    initDeliveryView();
    initPayMethodView();
    hideTabBar(true);
    // Starts the invoice content choice at index 0, matching the first item that
    // addReceiptItemIndex marks as selected.
    m_receiptContentTag = 0;
    initPrice();
    handleControlEvent(m_confirmBtn, QpControlEvent::TouchUpInside, [this] { confirmClick(); });
    initReceiptView();
    // Makes sure a pick-up item exists, so upDatePickUpPlace and chooseDate can edit it without
    // checking for null.
    if (!m_orderGroup->pickUp) m_orderGroup.edit().pickUp = QpModelRef<QpModelPickUpItem>(QpModelPickUpItem());
    m_products->reloadData();
}

// The delivery block: the way buttons, then the panel of the chosen way.
void QpOrderConfirmViewController::buildDelivery(QVBoxLayout* column) {
    // The block's rows are kGapTiny apart: the way row, then the address panel or the pick-up
    // panel, only one of which is shown.
    m_deliveryView = makeBlock(column, u"addressAndPickUpView"_s, QpPalette::kGapTiny);
    m_wayRow = new QWidget(m_deliveryView);
    m_wayRow->setObjectName(u"deliveryWayRow"_s);
    QHBoxLayout* ways = captionRow(m_wayRow, u"配送方式"_s, QpPalette::kMargin);
    ways->addStretch(1);
    m_firstBtn = makeChoiceButton(m_wayRow);
    m_firstBtn->setObjectName(u"firstBtn"_s);
    m_secondBtn = makeChoiceButton(m_wayRow);
    m_secondBtn->setObjectName(u"secondBtn"_s);
    // Both way buttons start hidden; initDeliveryView shows the first always and the second only
    // for an order offering both ways.
    for (QpButton* way : {m_firstBtn, m_secondBtn}) {
        way->setFixedSize(kWayWidth, kWayHeight);
        ways->addWidget(way);
        way->hide();
    }
    m_deliveryView->layout()->addWidget(m_wayRow);

    auto* addressLines = new QVBoxLayout;
    addressLines->setContentsMargins(0, kAddressTop, 0, 0);
    addressLines->setSpacing(kAddressLineGap);
    auto* nameAndPhone = new QHBoxLayout;
    nameAndPhone->setSpacing(0);
    addressLines->addLayout(nameAndPhone);
    // Name (1002) and phone (1003) share one line at equal stretch, the phone aligned right; the
    // address (1004) below wraps within two small lines.
    detailLine(nameAndPhone, 1002, QpPalette::kFontBody, kLineHeight);
    detailLine(nameAndPhone, 1003, QpPalette::kFontBody, kLineHeight)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameAndPhone->setStretch(0, 1);
    nameAndPhone->setStretch(1, 1);
    detailLine(addressLines, 1004, QpPalette::kFontSmall, kTwoLinesHeight, 2);
    addressLines->addStretch(1);
    QpControl* address = makeTapPanel(m_deliveryView, u"addressView"_s, kAddressHeight, addressLines, u"请选择收货地址"_s);
    m_addressView = address;
    m_deliveryView->layout()->addWidget(address);
    // The tap actions hold a QPointer, so a tap that arrives after the controller is gone does
    // nothing.
    QPointer<QpOrderConfirmViewController> self(this);
    QpControlActions::setAction(address, u"qpAddressTap"_s, QpControlEvent::TouchUpInside, [self](QWidget*) {
        if (self) self->handleAddressTap();
    });

    m_pickUpView = new QWidget(m_deliveryView);
    m_pickUpView->setObjectName(u"pickUpView"_s);
    auto* pickUp = new QVBoxLayout(m_pickUpView);
    pickUp->setContentsMargins(0, 0, 0, 0);
    pickUp->setSpacing(QpPalette::kGapTiny);
    auto* placeLines = new QVBoxLayout;
    placeLines->setContentsMargins(0, QpPalette::kMargin, 0, 0);
    placeLines->setSpacing(0);
    // Tags in the pick-up panel: 1002 place name, 1003 phone, 1004 opening time, 1005 address in
    // up to two lines; upDatePickUpPlace fills them in this order.
    detailLine(placeLines, 1002, QpPalette::kFontBody, kLineHeight);
    placeLines->addSpacing(kPlaceNameGap);
    detailLine(placeLines, 1003, QpPalette::kFontSmall, kSmallLineHeight, 1);
    detailLine(placeLines, 1004, QpPalette::kFontSmall, kSmallLineHeight, 1);
    detailLine(placeLines, 1005, QpPalette::kFontSmall, kTwoLinesHeight - QpPalette::kGapSmall, 2);
    placeLines->addStretch(1);
    QpControl* place = makeTapPanel(m_pickUpView, u"pickUpView_address"_s, kPlaceHeight, placeLines, u"请选择自提点"_s);
    m_pickUpPlaceView = place;
    pickUp->addWidget(place);
    QpControlActions::setAction(place, u"qpPlaceTap"_s, QpControlEvent::TouchUpInside, [self](QWidget*) {
        if (self) self->handlePickUpViewAddressTap();
    });
    auto* dateLine = new QHBoxLayout;
    // The left margin leaves room for the caption added to the same grid cell below, so the date
    // starts right of it.
    dateLine->setContentsMargins(kCaptionWidth, 0, 0, 0);
    QpControl* time = makeTapPanel(m_pickUpView, u"pickUpview_time"_s, kRow, dateLine, u"请选择自提日期"_s);
    m_pickUpTimeView = time;
    // The date sits right of its caption, where the placeholder shows until one is chosen.
    QpLabel* date = labelWithTag(time, 1001);
    // Takes the placeholder out of the grid and puts it in the date line. The same label is both
    // the placeholder and, after chooseDate, the chosen date.
    static_cast<QGridLayout*>(time->layout())->removeWidget(date);
    dateLine->addWidget(date);
    date->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QpLabel* caption = makeLabel(time);
    caption->setText(u"自提日期"_s);
    caption->setFixedWidth(kCaptionWidth);
    static_cast<QGridLayout*>(time->layout())->addWidget(caption, 0, 0, Qt::AlignLeft);
    pickUp->addWidget(time);
    QpControlActions::setAction(time, u"qpTimeTap"_s, QpControlEvent::TouchUpInside, [self](QWidget*) {
        if (self) self->handlePickUpViewTimeTap();
    });
    m_deliveryView->layout()->addWidget(m_pickUpView);
    // Both panels start hidden; initDeliveryView shows the one matching the first delivery way.
    m_addressView->hide();
    m_pickUpView->hide();
}

void QpOrderConfirmViewController::buildReceipt(QVBoxLayout* column) {
    // A separate spacer item, kept so initReceiptView can shrink the gap to nothing when the
    // invoice block is hidden.
    m_receiptGap = new QSpacerItem(0, kGap, QSizePolicy::Fixed, QSizePolicy::Fixed);
    column->addSpacerItem(m_receiptGap);
    m_receiptView = makeBlock(column, u"receiptView"_s);
    m_receiptTitleView = new QWidget(m_receiptView);
    m_receiptTitleView->setObjectName(u"receiptTitleView"_s);
    QHBoxLayout* title = captionRow(m_receiptTitleView, u"发票信息"_s);
    title->addStretch(1);
    m_receiptSwitch = new QpSwitch(m_receiptTitleView);
    m_receiptSwitch->setObjectName(u"receiptSwitch"_s);
    m_receiptSwitch->setOnTintColor(QpPalette::kAccent);
    title->addWidget(m_receiptSwitch, 0, Qt::AlignVCenter);
    // Each click flips m_isOpenReceipt through switchValueChanged; the flag and the switch stay in
    // step because both start off.
    connect(m_receiptSwitch, &QAbstractButton::clicked, this, [this] { switchValueChanged(); });
    m_receiptView->layout()->addWidget(m_receiptTitleView);

    m_receiptContentView = new QWidget(m_receiptView);
    m_receiptContentView->setObjectName(u"receiptContentView"_s);
    auto* rows = new QVBoxLayout(m_receiptContentView);
    rows->setContentsMargins(0, 0, 0, kGap);
    rows->setSpacing(0);
    auto* typeRow = new QWidget(m_receiptContentView);
    QHBoxLayout* types = captionRow(typeRow, u"发票类型"_s);
    // Personal and company buttons are plain titled buttons; their check images and tap actions
    // are added in initReceiptView.
    m_personalBtn = new QpButton(u"个人"_s, typeRow);
    m_personalBtn->setObjectName(u"personalBtn"_s);
    m_companyBtn = new QpButton(u"公司"_s, typeRow);
    m_companyBtn->setObjectName(u"companyBtn"_s);
    for (QpButton* button : {m_personalBtn, m_companyBtn}) {
        button->setFontSize(QpPalette::kFontBody);
        button->setTitleColor(QpPalette::kTextDark);
        button->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        button->setFixedSize(kReceiptTypeWidth, kRow);
        if (button == m_companyBtn) types->addSpacing(kGap);
        types->addWidget(button);
    }
    types->addStretch(1);
    rows->addWidget(typeRow);
    auto* titleRow = new QWidget(m_receiptContentView);
    m_receiptTitle = new QpTextField(u"请输入个人姓名或公司名称"_s, titleRow);
    m_receiptTitle->setObjectName(u"receiptTitleTextView"_s);
    // Two pixels shorter than the row so the field fits inside the fixed kRow height.
    m_receiptTitle->setFixedHeight(kRow - 2);
    captionRow(titleRow, u"发票抬头"_s)->addWidget(m_receiptTitle, 1, Qt::AlignVCenter);
    rows->addWidget(titleRow);
    auto* contentRow = new QWidget(m_receiptContentView);
    captionRow(contentRow, u"发票内容"_s)->addStretch(1);
    rows->addWidget(contentRow);
    auto* itemsRow = new QHBoxLayout;
    itemsRow->setContentsMargins(margin(), 0, margin(), 0);
    m_receiptItems = new QWidget(m_receiptContentView);
    m_receiptItems->setObjectName(u"receiptItems"_s);
    // Zero height until initReceiptView adds the items and sets their real height.
    m_receiptItems->setFixedHeight(0);
    // The container's tag is distinct from the item tags, which are the item indexes starting at
    // 0.
    QpViewTag::setTag(m_receiptItems, kReceiptContainerTag);
    itemsRow->addWidget(m_receiptItems);
    rows->addLayout(itemsRow);
    m_receiptView->layout()->addWidget(m_receiptContentView);
}

void QpOrderConfirmViewController::buildPayment(QVBoxLayout* column) {
    m_payView = makeBlock(column, u"payMethoredView"_s);
    auto* row = new QWidget(m_payView);
    QHBoxLayout* ways = captionRow(row, u"支付方式"_s, QpPalette::kMargin);
    ways->addStretch(1);
    QpButton* online = makeChoiceButton(row, u"在线支付"_s);
    // Payment buttons are found by tag: 1001 online, 1002 cash on delivery; initPayMethodView and
    // actionPayWay depend on these tags.
    QpViewTag::setTag(online, 1001);
    QpButton* cash = makeChoiceButton(row, u"货到付款"_s);
    QpViewTag::setTag(cash, 1002);
    for (QpButton* way : {online, cash}) {
        way->setFixedSize(kWayWidth, kWayHeight);
        ways->addWidget(way);
    }
    m_payView->layout()->addWidget(row);
    handleControlEvent(online, QpControlEvent::TouchUpInside, [this] { actionPayWay(true); });
    handleControlEvent(cash, QpControlEvent::TouchUpInside, [this] { actionPayWay(false); });
}

void QpOrderConfirmViewController::buildMessageAndPrice(QVBoxLayout* column) {
    m_messageView = makeBlock(column, u"messageView"_s);
    auto* row = new QWidget(m_messageView);
    m_message = new QpTextField(u"选填，可填写您和卖家达成一致的要求"_s, row);
    m_message->setObjectName(u"salerMessage"_s);
    m_message->setFixedHeight(kRow - 2);
    captionRow(row, u"买家留言"_s)->addWidget(m_message, 1, Qt::AlignVCenter);
    m_messageView->layout()->addWidget(row);
    // Caps the length of the buyer's message.
    setMessageLimit(m_message);
    column->addSpacing(kGap);

    m_priceView = makeBlock(column, u"priceView"_s);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(margin(), QpPalette::kGapSmall, margin(), QpPalette::kGapSmall);
    grid->setSpacing(0);
    // Two price lines: goods amount in the label tagged 1001 and postage in 1002; showPostage
    // writes both.
    const QList<std::pair<QString, int>> lines{{u"商品金额"_s, 1001}, {u"运费"_s, 1002}};
    for (int i = 0; i < lines.size(); ++i) {
        QpLabel* caption = makeLabel(m_priceView);
        caption->setText(lines.at(i).first);
        caption->setFixedSize(kCaptionWidth, kPriceRow);
        grid->addWidget(caption, i, 0);
        QpLabel* value = makeLabel(m_priceView, lines.at(i).second, QpPalette::kFontBody, QpPalette::kAccent);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFixedHeight(kPriceRow);
        grid->addWidget(value, i, 1);
    }
    static_cast<QVBoxLayout*>(m_priceView->layout())->addLayout(grid);
}

void QpOrderConfirmViewController::buildBottom() {
    m_bottomView = m_scroll->bottomBar(kBarHeight);
    m_bottomView->setObjectName(u"buttomView"_s);
    QHBoxLayout* bar = m_scroll->bottomBarRow();
    // No right margin and a full-height button, so the submit button fills the bar's right end.
    bar->setContentsMargins(margin(), 0, 0, 0);
    bar->setSpacing(margin());
    // Tagged 1001 in the bottom bar; showPostage writes the amount to pay here. It takes all width
    // left of the button.
    bar->addWidget(makeLabel(m_bottomView, 1001, QpPalette::kFontTitle), 1);
    m_confirmBtn = QpPage::accentButton(m_bottomView, u"提交订单"_s, u"confirmBtn"_s, QpPalette::kFontTitle);
    m_confirmBtn->setFixedSize(kConfirmWidth, kBarHeight);
    bar->addWidget(m_confirmBtn);
}

// The delivery ways the order offers: express only, pick-up only, or both with express first.
void QpOrderConfirmViewController::initDeliveryView() {
    // postType 1 offers express only, 2 pick-up only, 3 both. Any other value leaves both way
    // buttons and both panels hidden and the deliver type untouched.
    const qint64 postType = m_orderGroup->order->postType.toLongLong();
    if (postType != 1 && postType != 2 && postType != 3) return;
    // Express comes first whenever it is offered: 1 and 3 start on express with the address panel,
    // 2 starts on pick-up with the pick-up panel.
    const bool express = postType != 2;
    const QString first = express ? kExpress : kPickUp;
    m_firstBtn->setTitle(first);
    m_firstBtn->setTitle(first, QpButton::Selected);
    m_firstBtn->setSelected(true);
    m_firstBtn->show();
    m_isDeliver = express;
    // Deliver type 1 is express and 2 is pick-up; initPrice adds postage only for type 1.
    m_orderGroup.edit().deliverType = express ? 1 : 2;
    m_addressView->setVisible(express);
    m_pickUpView->setVisible(!express);
    if (postType == 3) {
        m_secondBtn->setTitle(kPickUp);
        m_secondBtn->setTitle(kPickUp, QpButton::Selected);
        m_secondBtn->setSelected(false);
        m_secondBtn->show();
        // Tap actions are set only when there are two ways to switch between; with one way the
        // selected button stays as it is.
        handleControlEvent(m_firstBtn, QpControlEvent::TouchUpInside, [this] { actionDeliveryWay(m_firstBtn); });
        handleControlEvent(m_secondBtn, QpControlEvent::TouchUpInside, [this] { actionDeliveryWay(m_secondBtn); });
    }
    // The address the server proposes.
    const QpModelDeliveryAddress& address = *m_orderGroup->address;
    // Fills the address panel only for an address with a region; otherwise the placeholder stays.
    if (address.regionId.has()) {
        labelWithTag(m_addressView, 1001)->hide();
        labelWithTag(m_addressView, 1002)->setText(address.fullName.toString());
        labelWithTag(m_addressView, 1003)->setText(address.phoneNo.toString());
        labelWithTag(m_addressView, 1004)->setText(addressLine(address));
    }
}

void QpOrderConfirmViewController::actionDeliveryWay(QpButton* tapped) {
    // The first button is express whenever two ways are shown, so tapping it chooses delivery to
    // an address.
    const bool express = tapped == m_firstBtn;
    m_firstBtn->setSelected(express);
    m_secondBtn->setSelected(!express);
    m_isDeliver = express;
    m_addressView->setVisible(express);
    m_pickUpView->setVisible(!express);
    // The deliver type comes from the tapped title, not the button; choosing pick-up shows free
    // postage at once, before refreshPrice recomputes the line.
    if (tapped->title() == kExpress) {
        m_orderGroup.edit().deliverType = 1;
    } else {
        m_orderGroup.edit().deliverType = 2;
        labelWithTag(m_priceView, 1002)->setText(kFreePostage);
    }
    // Recomputes the postage line and the amount to pay for the new deliver type.
    refreshPrice();
}

void QpOrderConfirmViewController::initPayMethodView() {
    const QpOrderModle& order = *m_orderGroup->order;
    QpButton* online = buttonWithTag(m_payView, 1001);
    QpButton* cash = buttonWithTag(m_payView, 1002);
    // Disables whichever way the order does not offer. Online is selected when offered; cash is
    // selected only when it is the sole way.
    if (!order.isCashOnDelivery) cash->setEnabled(false);
    if (!order.isPayOnline) online->setEnabled(false);
    if (order.isPayOnline) {
        online->setSelected(true);
        m_isOnlinePay = true;
    }
    // With neither way offered, nothing is selected and m_isOnlinePay keeps its prior value;
    // confirmClick refuses such an order.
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
    // The other way is deselected if the order offers it and disabled otherwise. For example,
    // tapping online on an order that also allows cash just deselects the cash button.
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
    // Creates the date pop-up once, and hides it each time the screen appears.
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
    if (m_datePicker) m_datePicker->setGeometry(rect());   // the pop-up covers the screen
}

// --- Amounts ----------------------------------------------------------------------------------------

// The goods amount: each line's unit price times its pieces, in cents.
QpMoney QpOrderConfirmViewController::goodsAmount() const {
    // For example, a line with unit price 1250 cents and amount 3 adds 3750 cents; working in
    // cents avoids rounding per line.
    QpMoney sum;
    for (const QpModelProduct& line : m_orderGroup->orderProducts) {
        const QpMoney unit = line.discountPrice.money();
        sum += QpMoney::fromCents(unit.cents() * line.amount.toLongLong());
    }
    return sum;
}

void QpOrderConfirmViewController::initPrice() {
    // Kept in m_amountPrice so showPostage can add postage without summing the lines again.
    m_amountPrice = goodsAmount();
    labelWithTag(m_priceView, 1001)->setText(m_amountPrice.toString());
    const QpValue& postMoney = m_orderGroup->order->postMoney;
    // On first display postage counts only when positive and the delivery is express.
    showPostage(postMoney.toDouble() > 0 && m_orderGroup->deliverType == 1);
}

void QpOrderConfirmViewController::refreshPrice() {
    // After a change, postage counts whenever the order has a postage value and the delivery is
    // express, so a pick-up order always shows free postage.
    showPostage(m_orderGroup->order->postMoney.has() && m_orderGroup->deliverType == 1);
}

// The postage line and the amount to pay, "实付款：" drawn dark and the amount red.
void QpOrderConfirmViewController::showPostage(bool shown) {
    // The amount to pay is the goods amount plus postage only when shown. For example, 3750 cents
    // of goods and 800 of postage give 4550.
    QpMoney toPay = m_amountPrice;
    if (shown) {
        const QpMoney postage = m_orderGroup->order->postMoney.money();
        labelWithTag(m_priceView, 1002)->setText(postage.toString());
        toPay += postage;
    } else {
        labelWithTag(m_priceView, 1002)->setText(kFreePostage);
    }
    const QFont font = QpPalette::font(QpPalette::kFontTitle);
    // The 4 matches the length of the caption before the amount, the part drawn in the first
    // colour.
    setLableString(labelWithTag(m_bottomView, 1001), u"实付款：%1"_s.arg(toPay.toString()), QpPalette::kTextDark, 4, font,
                   QpPalette::kAccent, font);
}

void QpOrderConfirmViewController::requestPostMoneyWithRegionId(const QpValue& regionId) {
    QpProductOrderCreateParams params;
    // One postage line per product line, sent with the chosen region, so the server prices the
    // postage for that address.
    for (const QpModelProduct& line : m_orderGroup->orderProducts)
        params.products.append(QpModelRef<QpProductOrderApplyParamsItemRequestOrderInfo>(
            QpProductOrderApplyParamsItemRequestOrderInfo::postageLine(line)));
    QJsonObject body = QpModelMapper::toJson(params);
    body.insert(u"regionId"_s, regionId.json());
    loadingShow();
    QpNetworking::instance()->POST(QpApiOrder::kCalculatePostMoney, body,
        guarded([this](const QpModelRef<QpModelOrderCalculatePostMoney>& answer, const QpError& error, const QpResponse& response) {
            // The loading indicator is hidden for every answer, before checking for errors.
            loadingHide();
            // On an error, or a response already handled elsewhere, the old postage stays.
            if (error || response.handled()) return;
            // The new postage goes into the order itself, so refreshPrice and showOrderCreated
            // both use it.
            m_orderGroup.edit().order.edit().postMoney = answer->postMoney;
            refreshPrice();
        }));
}

// --- Address, place and date ------------------------------------------------------------------------

QString QpOrderConfirmViewController::addressLine(const QpModelDeliveryAddress& address) {
    // Region, street address and postcode joined by spaces; trimmed so empty trailing parts leave
    // no trailing spaces.
    return u"%1 %2 %3"_s.arg(address.regionFullName.toString(), address.address.toString(), address.postcode.toString()).trimmed();
}

void QpOrderConfirmViewController::handleAddressTap() {
    // Passes the current address so the chooser can mark it, and this controller as receiver,
    // which calls chooseAddress back.
    QpPushScreen(QpSelectedTabStack(this), QpScreens::AddressChoose,
                 {{u"receiver"_s, QVariant::fromValue(QpAddressChooseReceiver(this))},
                  {u"deliverAddress"_s, QVariant::fromValue(m_orderGroup->address)}});
}

void QpOrderConfirmViewController::chooseAddress(const QpModelRef<QpModelDeliveryAddress>& address) {
    // The new address is stored in the group even when it has no region.
    m_orderGroup.edit().address = address;
    const QpModelDeliveryAddress& chosen = *address;
    const bool hasRegion = chosen.regionId.has();
    // Without a region the panel goes back to the placeholder, its lines are cleared, and no
    // postage is requested; the last postage stays.
    labelWithTag(m_addressView, 1001)->setVisible(!hasRegion);
    labelWithTag(m_addressView, 1002)->setText(hasRegion ? chosen.fullName.toString() : QString());
    labelWithTag(m_addressView, 1003)->setText(hasRegion ? chosen.phoneNo.toString() : QString());
    labelWithTag(m_addressView, 1004)->setText(hasRegion ? addressLine(chosen) : QString());
    if (hasRegion) requestPostMoneyWithRegionId(chosen.regionId);
}

void QpOrderConfirmViewController::handlePickUpViewAddressTap() {
    // The place screen is opened for choosing, for this order's merchant; it reports back through
    // upDatePickUpPlace.
    QpPushScreen(QpSelectedTabStack(this), QpScreens::PickUpPlace,
                 {{u"receiver"_s, QVariant::fromValue(QpPickUpChooseReceiver(this))},
                  {u"isCanChoose"_s, true},
                  {u"merchantId"_s, m_orderGroup->order->merchantId.json().toVariant()}});
}

void QpOrderConfirmViewController::upDatePickUpPlace(const QpModelRef<QpModelPickUpItem>& place) {
    QpModelPickUpItem& pickUp = m_orderGroup.edit().pickUp.edit();   // its chosen date stays
    // Copies the place into the existing pick-up item so its chosen date stays.
    QpPickUpChoice::copyPlace(pickUp, *place);
    // A place with a blank name leaves the panel as it was, placeholder included.
    if (QpIsBlank(pickUp.name.toString())) return;
    labelWithTag(m_pickUpPlaceView, 1001)->hide();
    labelWithTag(m_pickUpPlaceView, 1002)->setText(pickUp.name.toString());
    labelWithTag(m_pickUpPlaceView, 1003)->setText(pickUp.phoneNums.toString());
    labelWithTag(m_pickUpPlaceView, 1004)->setText(pickUp.openTime.toString());
    // State, city and address are joined with no separator.
    labelWithTag(m_pickUpPlaceView, 1005)->setText(pickUp.state.toString() + pickUp.city.toString() + pickUp.address.toString());
}

void QpOrderConfirmViewController::prepareDatePicker() {
    // Created once with the controller as parent; later calls only hide it.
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
    // Ends editing in any field on this screen, so the keyboard closes before the pop-up covers
    // it.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
    if (!m_datePicker) prepareDatePicker();
    QpDatePicker* picker = m_datePicker->datePicker();
    // Limits the selectable dates to the group's pick-up date choices.
    QpPickUpChoice::boundDates(picker, *m_orderGroup->pickUpSel);
    // The geometry and raise are set again before each show, so the pop-up covers the current size
    // and sits above all other children.
    m_datePicker->setGeometry(rect());
    m_datePicker->raise();
    m_datePicker->show();
}

void QpOrderConfirmViewController::chooseDate(const QString& date) {
    QpLog::warn(date);
    // Stored in the pick-up item, the one created in viewDidLoad when the group had none.
    m_orderGroup.edit().pickUp.edit().pickUpTime = QpText(date);
    if (m_datePicker) m_datePicker->hide();
    QpLabel* label = labelWithTag(m_pickUpTimeView, 1001);
    label->setText(date);
    // Turns the placeholder label into the chosen date by giving it the dark text colour.
    label->setTextColor(QpPalette::kTextDark);
}

// --- Invoice ----------------------------------------------------------------------------------------

void QpOrderConfirmViewController::initReceiptView() {
    // A receipt value of 1 here hides the whole invoice block and its gap; the column is
    // invalidated so the page lays out again without them.
    if (m_orderGroup->order->receipt.toLongLong() == 1) {
        m_receiptCollapsed = true;
        m_receiptView->hide();
        m_receiptGap->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_scroll->column()->invalidate();
        return;
    }
    // Set to true so the switchValueChanged call below flips it to false, hiding the content and
    // writing receipt 1.
    m_isOpenReceipt = true;
    m_receiptSwitch->setOn(false);
    switchValueChanged();
    for (QpButton* button : {m_personalBtn, m_companyBtn}) {
        button->setImage(QpImages::named(u"ic_selected_cg"_s));
        button->setImage(QpImages::named(u"ic_selected_cy"_s), QpButton::Selected);
    }
    m_personalBtn->setSelected(true);
    m_isPersonReceipt = true;
    // Personal and company act as a pair: selecting one deselects the other, and m_isPersonReceipt
    // follows.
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
    // Lays the item buttons out in lines of kReceiptPerLine, kReceiptItemSpacing apart.
    layoutLinerDirection(m_receiptItems, 0, 0, kReceiptItemSpacing, kReceiptPerLine, 3, 0, 0, kReceiptItemHeight);
    const int items = int(QpSubviews(m_receiptItems).size());
    // Lines are rounded up. For example, 5 items give (5 + 2) / 3 = 2 lines and a height of 2 × 30
    // + 1 × 4 = 64; no items give 0.
    const int lines = (items + kReceiptPerLine - 1) / kReceiptPerLine;
    m_receiptItems->setFixedHeight(lines ? lines * kReceiptItemHeight + (lines - 1) * kReceiptItemSpacing : 0);
}

void QpOrderConfirmViewController::addReceiptItemIndex(int index, const QString& name) {
    QpButton* button = makeChoiceButton(m_receiptItems, name);
    button->setObjectName(u"receiptItem%1"_s.arg(index));
    // The tag is the item's index in the receipt content list; choice() sends it as the chosen
    // content index.
    QpViewTag::setTag(button, index);
    button->setSelected(index == 0);
    handleEvent(button, QpControlEvent::TouchUpInside, [this](QWidget* sender) {
        // Deselects every item, then selects the tapped one, so exactly one stays selected.
        for (QWidget* item : QpSubviews(m_receiptItems))
            if (auto* other = qobject_cast<QpButton*>(item)) other->setSelected(false);
        static_cast<QpButton*>(sender)->setSelected(true);
        m_receiptContentTag = QpViewTag::tag(sender);
    });
}

void QpOrderConfirmViewController::switchValueChanged() {
    // Flips the flag rather than reading the switch, so each call must match one switch change.
    m_isOpenReceipt = !m_isOpenReceipt;
    m_receiptContentView->setVisible(m_isOpenReceipt);
    // The receipt value is 2 when the invoice is open and 1 when closed.
    m_orderGroup.edit().order.edit().receipt = QpNumber(m_isOpenReceipt ? 2 : 1);
}

// --- Submission -------------------------------------------------------------------------------------

QpOrderCreateBody::Choice QpOrderConfirmViewController::choice() const {
    // A snapshot of the page's choices; checkInputParams, getOrderCreteParams and the creation all
    // read it.
    QpOrderCreateBody::Choice choice;
    choice.deliver = m_isDeliver;
    choice.onlinePay = m_isOnlinePay;
    choice.receiptOpen = m_isOpenReceipt;
    choice.personalReceipt = m_isPersonReceipt;
    choice.receiptContentIndex = m_receiptContentTag;
    choice.receiptTitle = m_receiptTitle->text();
    choice.message = m_message->text();
    return choice;
}

bool QpOrderConfirmViewController::checkInputParams() {
    const QpOrderCreateBody::Choice entered = choice();
    // A non-empty failure text is shown and stops submission before anything is written into the
    // group.
    if (const QString failure = QpOrderCreateBody::checkFailure(*m_orderGroup, entered); !failure.isEmpty()) {
        toast(failure);
        return false;
    }
    // Writes the checked choices into the group only after they pass.
    QpOrderCreateBody::applyChoice(m_orderGroup, entered);
    return true;
}

QJsonObject QpOrderConfirmViewController::getOrderCreteParams() const {
    const QpSession* session = QpSession::instance();
    // Without a session the body is built for an empty user.
    const QpModelUser& user = session ? *session->mineUser() : QpModelUser::emptyInstance();
    return QpOrderCreateBody::confirmation(*m_orderGroup, user, choice());
}

void QpOrderConfirmViewController::confirmClick() {
    const QpOrderModle& order = *m_orderGroup->order;
    // An order with neither payment way cannot be submitted.
    if (!order.isPayOnline && !order.isCashOnDelivery) {
        toast(u"该订单暂无可用的支付方式"_s);
        return;
    }
    // One confirmation creates one order: once created (or while the creation is under way) a second
    // tap sends nothing; coming back to this screen after the order was made opens that order again.
    if (m_created) {
        showOrderCreated(m_created);
        return;
    }
    // Ignores taps while a creation request is still under way.
    if (m_creation.isPending()) return;
    if (!checkInputParams()) return;
    m_creation.POST(QpApiOrder::kCreateOrderFromOnline, getOrderCreteParams(),
        guarded([this](const QpModelRef<QpModelOrderGroupCreate>& created, const QpError& error, const QpResponse& response) {
            // Errors and responses handled elsewhere end here, and m_created stays empty so a
            // later tap can try again.
            if (error || response.handled()) return;
            if (!QpMoneyCallSucceeded(response, error)) {   // only status 200 creates an order
                const QString exception = response.result->head->exception.toString();
                // Shows the server's exception text, or a general failure message when it is
                // blank.
                toast(QpIsBlank(exception) ? u"订单提交失败，请稍后再试"_s : exception);
                return;
            }
            // Kept so a later tap reopens this order instead of creating another.
            m_created = created;
            showOrderCreated(created);
        }));
}

void QpOrderConfirmViewController::showOrderCreated(const QpModelRef<QpModelOrderGroupCreate>& created) {
    // An online payment opens the payment screen for the created group; serviceFor is 1 here.
    if (m_isOnlinePay) {
        QpPushScreen(navigationController(), QpScreens::NewPay,
                     {{u"serviceFor"_s, 1}, {u"orderGroup"_s, QVariant::fromValue(created)}});
        return;
    }
    // Paid on delivery: the goods amount again, with the order's postage when it has one.
    QpMoney payMoney = goodsAmount();
    // The postage is added whenever the order has a postage value, whatever the delivery way
    // chosen.
    if (m_orderGroup->order->postMoney.has()) payMoney += m_orderGroup->order->postMoney.money();
    QpPushScreen(navigationController(), QpScreens::CreateDeliveryCashOrder,
                 {{u"payMoney"_s, QVariant::fromValue(payMoney)}, {u"successType"_s, 0}});
}

// --- Product lines ----------------------------------------------------------------------------------

int QpOrderConfirmViewController::numberOfRowsInSection(QpTableView*, int) { return int(m_orderGroup->orderProducts.size()); }

// The row's product line fills the reused cell; each row is one product line of the group.
QpTableViewCell* QpOrderConfirmViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpOrderConfirmProductListViewCell*>(
        tableView->dequeueReusableCell(QpOrderConfirmProductListViewCell::kIdentifier, indexPath));
    cell->setProduct(m_orderGroup->orderProducts.at(indexPath.row));   // an empty line past the end
    return cell;
}
