/*
 * Lets a signed-in user claim what a product voucher gives. viewDidLoad builds the code, product,
 * mode, address, pick-up and message sections, filling them from m_qrDetail and the voucher answer
 * in m_info. The mode buttons and the choosers write their results back into m_info through
 * edit(). checkInputParams validates those results, and post() turns them into the delivery part
 * of the claim body. When the server accepts the claim, confirmToGet removes this page and pushes
 * the success page onto the selected tab's stack.
 */
#include "QpProductCouponViewController.h"
#include "QpApiProductVoucher.h"
#include "QpAutoKeyboard.h"
#include "QpButton.h"
#include "QpCallSuccess.h"
#include "QpDatePickerView.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpKeyboard.h"
#include "QpLabel.h"
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpPickUpChoice.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSession.h"
#include "QpTextField.h"
#include "QpTextFieldMaxLength.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpProductCouponViewController, QpStoryboards::ProductCoupon);

namespace {
constexpr int kPictureSize = 80;
constexpr int kModeButtonWidth = 72;
constexpr int kModeButtonHeight = 30;
// The first mode button shows either title; the second button only ever shows the pick-up title.
const QString kPost = u"快递"_s;
const QString kPickUp = u"自提"_s;

// A value of the claim body: only what the model holds (a missing one leaves its key out).
void insertIfPresent(QJsonObject& body, const QString& key, const QpValue& value) {
    if (value.has()) body.insert(key, value.json());
}

// The claim answer's order id as the decimal text of a 64-bit whole number (a number or a text); empty
// for anything else.
QString orderIdText(const QJsonValue& value) {
    if (value.isDouble()) {
        const double number = value.toDouble();
        // A number with a fraction is refused: 12345.0 gives "12345", while 12.5 gives empty text.
        if (number != qint64(number)) return {};
        return QString::number(qint64(number));
    }
    bool ok = false;
    // Text is trimmed first, so " 0042 " gives "42", while "4a" gives empty text. A value that is
    // neither a number nor a string reads as empty text, which also fails.
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? QString::number(number) : QString();
}

void styleModeButton(QpButton* button) {
    button->setFixedSize(kModeButtonWidth, kModeButtonHeight);
    button->setFontSize(QpPalette::kFontBody);
    button->setTitleColor(QpPalette::kTextDark);
    // Only the grey background is set here. The accent background of the selected button is set by
    // initDeliverView and selectDeliver.
    button->setTitleColor(QpPalette::kTextOnAccent, QpButton::Selected);
    button->setBackgroundColor(QpPalette::kPageGrey);
}
}  // namespace

QpProductCouponViewController::QpProductCouponViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::ProductCoupon.nameString());
}

QpProductCouponViewController::~QpProductCouponViewController() {
    // Ends the keyboard handling that viewDidLoad started. m_page is null when the view was never
    // loaded.
    if (m_page) EndAutoKeyboard(m_page);
}

void QpProductCouponViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_page = new QpPage(this);
    AutoKeyboard(m_page);
    loadingShow();   // until the screen has appeared
    // The flag makes viewDidAppear hide this loading indicator exactly once.
    m_loadingUntilShown = true;
    QVBoxLayout* column = m_page->column();

    QWidget* codeSection = QpPage::section(column, u"couponIdView"_s);
    m_couponId = QpPage::label(codeSection, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::Wraps, u"couponIdLable"_s);
    codeSection->layout()->addWidget(m_couponId);

    // The product: picture, name, introduction, price and quantity.
    QWidget* product = QpPage::section(column, u"productView"_s);
    auto* productRow = new QHBoxLayout;
    m_productImage = new QpImageView(product);
    m_productImage->setObjectName(u"productImage"_s);
    m_productImage->setContentMode(QpImageView::ContentMode::AspectFit);
    m_productImage->setFixedSize(kPictureSize, kPictureSize);
    auto* texts = new QVBoxLayout;
    m_productName = QpPage::label(product, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::Wraps, u"productName"_s);
    m_productIntroduction = QpPage::label(product, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::Wraps, u"productIntroduction"_s);
    auto* priceRow = new QHBoxLayout;
    m_productPrice = QpPage::label(product, QpPalette::kFontBody, QpPalette::kBrandRed, QpPage::Plain, u"productPrice"_s);
    m_productAmount = QpPage::label(product, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::Plain, u"productAmount"_s);
    m_productAmount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    priceRow->addWidget(m_productPrice);
    priceRow->addWidget(m_productAmount, 1);
    texts->addWidget(m_productName);
    texts->addWidget(m_productIntroduction);
    texts->addLayout(priceRow);
    productRow->addWidget(m_productImage, 0, Qt::AlignTop);
    productRow->addLayout(texts, 1);
    // The cast relies on the section's layout being vertical, so the picture row goes under any
    // content the section already has.
    static_cast<QVBoxLayout*>(product->layout())->addLayout(productRow);

    // The delivery modes.
    m_modeRow = QpPage::section(column, u"modeView"_s);
    auto* modes = new QHBoxLayout;
    auto* modeCaption = QpPage::label(m_modeRow, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::Plain);
    modeCaption->setText(u"领取方式"_s);
    m_firstBtn = new QpButton(m_modeRow);
    m_firstBtn->setObjectName(u"firstBtn"_s);
    m_secondBtn = new QpButton(m_modeRow);
    m_secondBtn->setObjectName(u"secondBtn"_s);
    styleModeButton(m_firstBtn);
    styleModeButton(m_secondBtn);
    modes->addWidget(modeCaption, 1);
    modes->addWidget(m_firstBtn);
    modes->addWidget(m_secondBtn);
    static_cast<QVBoxLayout*>(m_modeRow->layout())->addLayout(modes);

    // The address block.
    m_addressView = QpPage::tappableSection(column, u"addressView"_s, [this] { handleAddressTap(); });
    m_addressHint = QpPage::label(m_addressView, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::PassesTaps, u"addressHint"_s);
    m_addressHint->setText(u"请选择收货地址"_s);
    auto* nameRow = new QHBoxLayout;
    m_addressName = QpPage::label(m_addressView, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::PassesTaps, u"addressName"_s);
    m_addressPhone = QpPage::label(m_addressView, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::PassesTaps, u"addressPhone"_s);
    m_addressPhone->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameRow->addWidget(m_addressName, 1);
    nameRow->addWidget(m_addressPhone);
    m_addressText = QpPage::label(m_addressView, QpPalette::kFontSmall, QpPalette::kTextGrey,
                                  QpPage::Wraps | QpPage::PassesTaps, u"addressText"_s);
    auto* address = static_cast<QVBoxLayout*>(m_addressView->layout());
    address->addWidget(m_addressHint);
    address->addLayout(nameRow);
    address->addWidget(m_addressText);

    // The pick-up block: the place, then the day.
    m_pickUpView = new QWidget(m_page->columnWidget());
    m_pickUpView->setObjectName(u"pickUpView"_s);
    auto* pickUp = new QVBoxLayout(m_pickUpView);
    pickUp->setContentsMargins(0, 0, 0, 0);
    m_placeView = QpPage::tappableSection(pickUp, u"pickUpView_address"_s, [this] { handlePickUpViewAddressTap(); });
    m_placeHint = QpPage::label(m_placeView, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::PassesTaps, u"placeHint"_s);
    m_placeHint->setText(u"请选择自提点"_s);
    m_placeName = QpPage::label(m_placeView, QpPalette::kFontBody, QpPalette::kTextDark, QpPage::PassesTaps, u"placeName"_s);
    m_placePhone = QpPage::label(m_placeView, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::PassesTaps, u"placePhone"_s);
    m_placeOpenTime = QpPage::label(m_placeView, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::PassesTaps, u"placeOpenTime"_s);
    m_placeAddress = QpPage::label(m_placeView, QpPalette::kFontSmall, QpPalette::kTextGrey,
                                   QpPage::Wraps | QpPage::PassesTaps, u"placeAddress"_s);
    for (QpLabel* label : {m_placeHint, m_placeName, m_placePhone, m_placeOpenTime, m_placeAddress})
        m_placeView->layout()->addWidget(label);
    m_timeView = QpPage::tappableSection(pickUp, u"pickUpview_time"_s, [this] { handlePickUpViewTimeTap(); });
    m_timeText = QpPage::label(m_timeView, QpPalette::kFontBody, QpPalette::kTextGrey, QpPage::PassesTaps, u"timeText"_s);
    m_timeText->setText(u"请选择自提时间"_s);
    m_timeView->layout()->addWidget(m_timeText);
    column->addWidget(m_pickUpView);

    // The message.
    QWidget* messageSection = QpPage::section(column, u"messageView"_s);
    m_message = new QpTextField(u"选填，可填写您对本次领取的要求"_s, messageSection);
    m_message->setObjectName(u"messageTextField"_s);
    setMessageLimit(m_message);
    messageSection->layout()->addWidget(m_message);
    column->addStretch();

    m_page->bottomBar(QpPalette::kButtonRowHeight + 2 * QpPalette::kMargin);
    m_confirmBtn = QpPage::accentButton(this, u"确认领取"_s, u"confirmBtn"_s, QpPalette::kFontCaption);
    m_confirmBtn->setFixedHeight(QpPalette::kButtonRowHeight);
    m_page->bottomBarRow()->addWidget(m_confirmBtn);
    // Login is checked on every tap, before any validation or request.
    connect(m_confirmBtn, &QpButton::clicked, this, [this] {
        QpSession* session = QpSession::instance();
        if (session && session->checkLogined(true)) confirmToGet();
    });

    // qrDetail and its voucher must be set before the view loads.
    m_couponId->setText(u"券码：%1"_s.arg(m_qrDetail->productVoucher->productVoucherId.toString()));
    // What the voucher gives (no server call: the voucher page's answer is at hand).
    initDeliverView();
    // Without a pick-up item, an empty one is created, so upDatePickUpPlace, chooseDate,
    // checkInputParams and post can read or edit it directly.
    if (!m_info->pickUp) m_info.edit().pickUp = QpModelRef<QpModelPickUpItem>(QpModelPickUpItem());
    const QpModelProduct& item = *m_info->product;
    setImagePath(m_productImage, item.imageUrl.toString(), u"ic_default_mid_image"_s);
    m_productName->setText(item.productName.toString());
    m_productIntroduction->setText(item.introduction.toString());
    m_productPrice->setText(item.price.money().toString());
    m_productAmount->setText(u"X%1"_s.arg(m_info->amount.toLongLong()));
}

void QpProductCouponViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"详情"_s));
    setBackSwipe(QpBackSwipe::Standard);
    // prepareDatePicker returns early once the picker exists, so repeated appearances do not
    // create another one.
    prepareDatePicker();
}

void QpProductCouponViewController::viewDidAppear(bool animated) {
    QpBaseViewController::viewDidAppear(animated);
    // Only the first appearance hides the loading indicator shown in viewDidLoad.
    if (m_loadingUntilShown) {
        m_loadingUntilShown = false;
        loadingHide();
    }
}

void QpProductCouponViewController::initDeliverView() {
    const QpModelProduct& product = *m_info->product;
    // Only the value 1 enables a mode. For example, canPost 1 with canPickUp 0 gives a single
    // button titled 快递, with the address block shown.
    const bool post = product.canPost.toLongLong() == 1;
    const bool pickUp = product.canPickUp.toLongLong() == 1;
    if (post || pickUp) {
        m_firstBtn->setTitle(post ? kPost : kPickUp);
        m_firstBtn->setTitle(post ? kPost : kPickUp, QpButton::Selected);
        m_secondBtn->setVisible(post && pickUp);
        m_secondBtn->setTitle(kPickUp);
        m_secondBtn->setTitle(kPickUp, QpButton::Selected);
        // Clicks are connected only when both modes exist, so a lone button can never switch
        // modes. This runs once, from viewDidLoad, so the connections are not doubled.
        if (post && pickUp) {
            connect(m_firstBtn, &QpButton::clicked, this, [this] { selectDeliver(true); });
            connect(m_secondBtn, &QpButton::clicked, this, [this] { selectDeliver(false); });
        }
        m_firstBtn->setSelected(true);
        m_secondBtn->setSelected(false);
        // Only the first button's background changes; the second keeps the grey that
        // styleModeButton set.
        m_firstBtn->setBackgroundColor(QpPalette::kAccent);
        m_isDeliver = post;
        // post() switches on these values: 1 means post and 2 means pick-up.
        m_info.edit().deliverType = post ? 1 : 2;
        m_addressView->setVisible(post);
        m_pickUpView->setVisible(!post);
    } else {
        // Neither: nothing to choose, and nothing the checks let through.
        m_modeRow->hide();
        m_addressView->hide();
        m_pickUpView->hide();
        m_isDeliver = false;
    }
    // A suggested address shows only with its region.
    const QpModelRef<QpModelDeliveryAddress>& suggested = m_info->address;
    if (suggested && suggested->regionId.has()) showAddress(suggested.get());
    else showAddress(nullptr);
}

void QpProductCouponViewController::selectDeliver(bool post) {
    m_firstBtn->setSelected(post);
    m_secondBtn->setSelected(!post);
    m_firstBtn->setBackgroundColor(post ? QpPalette::kAccent : QpPalette::kPageGrey);
    m_secondBtn->setBackgroundColor(post ? QpPalette::kPageGrey : QpPalette::kAccent);
    m_isDeliver = post;
    m_info.edit().deliverType = post ? 1 : 2;
    m_addressView->setVisible(post);
    m_pickUpView->setVisible(!post);
}

void QpProductCouponViewController::showAddress(const QpModelDeliveryAddress* address) {
    // Without an address or without its region, the hint shows and the three texts are cleared.
    // chooseAddress with a null reference therefore brings the hint back.
    const bool shown = address && address->regionId.has();
    m_addressHint->setVisible(!shown);
    m_addressName->setText(shown ? address->fullName.toString() : QString());
    m_addressPhone->setText(shown ? address->phoneNo.toString() : QString());
    // Region, street and postcode are joined by single spaces, so an empty postcode leaves a
    // trailing space.
    m_addressText->setText(shown ? u"%1 %2 %3"_s.arg(address->regionFullName.toString(), address->address.toString(),
                                                      address->postcode.toString())
                                 : QString());
}

// --- Choosers ---

void QpProductCouponViewController::handleAddressTap() {
    QpSession* session = QpSession::instance();
    if (!session || !session->checkLogined(true)) return;
    // The address chooser is pushed on the selected tab's stack, given this page wrapped as its
    // receiver and the current address.
    QpPushScreen(QpSelectedTabStack(this), QpScreens::AddressChoose,
                 {{u"receiver"_s, QVariant::fromValue(QpAddressChooseReceiver(this))}, {u"deliverAddress"_s, QVariant::fromValue(m_info->address)}});
}

void QpProductCouponViewController::chooseAddress(const QpModelRef<QpModelDeliveryAddress>& address) {
    // The chosen reference replaces the model's address, even when it is null.
    m_info.edit().address = address;
    showAddress(address.get());
}

void QpProductCouponViewController::handlePickUpViewAddressTap() {
    QpSession* session = QpSession::instance();
    if (!session || !session->checkLogined(true)) return;
    // The place chooser gets the product's merchant id, converted from its JSON form to a variant.
    QpPushScreen(QpSelectedTabStack(this), QpScreens::PickUpPlace,
                 {{u"receiver"_s, QVariant::fromValue(QpPickUpChooseReceiver(this))},
                  {u"isCanChoose"_s, true},
                  {u"merchantId"_s, m_info->product->merchantId.json().toVariant()}});
}

void QpProductCouponViewController::upDatePickUpPlace(const QpModelRef<QpModelPickUpItem>& place) {
    // Relies on viewDidLoad having created the pick-up item. Only the place fields are copied
    // over, so a day chosen earlier is kept.
    QpModelPickUpItem& choice = m_info.edit().pickUp.edit();   // its chosen day stays
    QpPickUpChoice::copyPlace(choice, *place);
    // A place without a name is still copied into the model, but the labels keep whatever they
    // showed before.
    if (QpIsBlank(choice.name.toString())) return;
    m_placeHint->hide();
    m_placeName->setText(choice.name.toString());
    m_placePhone->setText(choice.phoneNums.toString());
    m_placeOpenTime->setText(choice.openTime.toString());
    // State, city and street are joined with no separator.
    m_placeAddress->setText(choice.state.toString() + choice.city.toString() + choice.address.toString());
}

void QpProductCouponViewController::prepareDatePicker() {
    if (m_datePicker) return;
    m_datePicker = new QpDatePickerView(this);
    // The callback holds a QPointer, so a date that arrives after the page is gone is dropped
    // instead of reaching a deleted page.
    QPointer<QpProductCouponViewController> self(this);
    m_datePicker->callBack = [self](const QString& date) {
        if (self) self->chooseDate(date);
    };
    // The picker covers the whole page and starts hidden; its geometry is set again each time it
    // opens, in case the page has been resized.
    m_datePicker->setGeometry(rect());
    m_datePicker->hide();
}

void QpProductCouponViewController::handlePickUpViewTimeTap() {
    // Editing ends first, so the message field's keyboard does not stay open over the picker.
    QpKeyboard::endEditing(this);
    prepareDatePicker();
    // The selectable days are bounded by m_info->pickUpSel, which must be set before the first
    // tap.
    QpPickUpChoice::boundDates(m_datePicker->datePicker(), *m_info->pickUpSel);
    m_datePicker->setGeometry(rect());
    m_datePicker->raise();
    m_datePicker->show();
}

void QpProductCouponViewController::chooseDate(const QString& date) {
    QpLog::warn(date);
    // This stores the day that checkInputParams requires and that post() sends as pickUpTimeStr.
    m_info.edit().pickUp.edit().pickUpTime = QpText(date);
    m_timeText->setText(date);
    // Dark text marks a chosen day, in place of the grey hint.
    m_timeText->setTextColor(QpPalette::kTextDark);
    if (m_datePicker) m_datePicker->hide();
}

// --- Claim ---

bool QpProductCouponViewController::checkInputParams() {
    // Post needs a name, a phone and a street. The region is not checked here; post() leaves
    // regionId out when it is absent.
    if (m_isDeliver) {
        const QpModelDeliveryAddress& address = *m_info->address;
        if (!m_info->address || QpIsBlank(address.fullName.toString()) || QpIsBlank(address.phoneNo.toString()) ||
            QpIsBlank(address.address.toString())) {
            toast(u"请正确设置收货信息"_s);
            return false;
        }
        return true;
    }
    // The place is checked before the day, so only one toast shows at a time.
    const QpModelPickUpItem& place = *m_info->pickUp;
    if (QpIsBlank(place.name.toString())) {
        toast(u"请选择自提点"_s);
        return false;
    }
    if (QpIsBlank(place.pickUpTime.toString())) {
        toast(u"请选择自提时间"_s);
        return false;
    }
    return true;
}

QJsonObject QpProductCouponViewController::post() const {
    QJsonObject post;
    // The body follows deliverType, not m_isDeliver; any other value gives an empty object.
    if (m_info->deliverType == 1) {
        const QpModelDeliveryAddress& address = *m_info->address;
        insertIfPresent(post, u"regionId"_s, address.regionId);
        insertIfPresent(post, u"address"_s, address.address);
        insertIfPresent(post, u"regionFullName"_s, address.regionFullName);
        insertIfPresent(post, u"fullName"_s, address.fullName);
        insertIfPresent(post, u"phoneNo"_s, address.phoneNo);
        insertIfPresent(post, u"postcode"_s, address.postcode);
    } else if (m_info->deliverType == 2) {
        // The chosen place's ID is sent as the store id.
        insertIfPresent(post, u"storeId"_s, m_info->pickUp->ID);
        insertIfPresent(post, u"pickUpTimeStr"_s, m_info->pickUp->pickUpTime);
    }
    return post;
}

void QpProductCouponViewController::confirmToGet() {
    // Validation comes first, so bad input shows a toast without a loading indicator or a request.
    if (!checkInputParams()) return;
    const QpModelProductVoucher& voucher = *m_qrDetail->productVoucher;
    // A blank message, such as spaces only, is sent as empty text under its key.
    const QString message = m_message->text();
    // The password travels in the body only; nothing here logs it.
    const QJsonObject body{{u"productVoucherId"_s, voucher.productVoucherId.toString()},
                           {u"password"_s, voucher.password.toString()},
                           {u"message"_s, QpIsBlank(message) ? QString() : message},
                           {u"post"_s, post()}};
    // Paired with the loadingHide at the start of the answer handler.
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiProductVoucher::kUseProductVoucher, body,
        guarded([this](const QpModelRef<QpModelCommonPkg>& answer, const QpError& error, const QpResponse& response) {
            loadingHide();
            // An error or an already handled response leaves the page as it is, so the user can
            // try again.
            if (error || response.handled()) return;
            if (!QpMoneyCallSucceeded(response, error)) {
                // The voucher stays unclaimed: the server's word, and the page ready for another try.
                toast(answer->head->exception.toString());
                return;
            }
            // Fields missing from the result body give empty texts; orderIdText turns the order id
            // into plain decimal text.
            const QJsonObject result = answer->body.json().toObject();
            // The stack is kept first: once popped this page has none, and it is deleted soon after.
            QPointer<QpNavigationController> stack(QpSelectedTabStack(this));
            // Without a selected stack nothing changes, and this page stays.
            if (!stack) return;
            const QVariantMap inputs{{u"imageUrl"_s, result.value(u"productImageUrl"_s).toString()},
                                     {u"orderId"_s, orderIdText(result.value(u"orderId"_s))},
                                     {u"message"_s, result.value(u"message"_s).toString()}};
            // The page is removed without animation: popped when it is on top, otherwise dropped
            // from the list. The removeAll count avoids resetting a stack that does not hold this
            // page.
            QpNavigationController* own = navigationController();
            if (own) {
                QList<QpViewController*> screens = own->viewControllers();
                if (own->topViewController() == this) own->popViewController(false);
                else if (screens.removeAll(this) > 0) own->setViewControllers(screens, false);
            }
            // When both stacks are the same, [list, detail, this] becomes [list, detail, success],
            // with no animation.
            QpPushScreen(stack, QpScreens::ProductTradeSuccess, inputs, false);
        }));
}
