/*
 * The address form: it builds receiver, region, detail, tag and default sections on a scrolling
 * page, fills them from the address being edited, checks them and posts them as a new or changed
 * address. Fields are found again by section and tag number, and 1001 and 1002 are reused in each
 * section, so a tag means nothing without its section. Tapping the region section pushes the area
 * chooser with this screen as its receiver, and the chooser answers through getArea. Saving runs
 * checkFailure first, then posts after a delay and goes back one screen on success.
 */
#include "QpAddNewAddressViewController.h"
#include "QpTextField.h"
#include "QpApiAddress.h"
#include "QpAutoKeyboard.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpLabel.h"
#include "QpModelUserAddress.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSwitch.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpAddNewAddressViewController, QpStoryboards::Address);

namespace {
constexpr int kRow = 44;
constexpr int kTagRow = 42;          // the custom tag row, shown for the custom tag only
constexpr int kCaptionWidth = 80;
constexpr int kDefaultCaptionWidth = 160;
constexpr int kGroupGap = 10;
constexpr int kArrowSize = 12;
constexpr int kTagButtonWidth = 56;
constexpr int kTagButtonHeight = 28;


// A field of a form row, tagged, clear of the hairline above it.
QpTextField* input(QHBoxLayout* row, const QString& placeholder, int tag, int rowHeight = kRow) {
    auto* field = new QpTextField(placeholder);
    field->setFontSize(QpPalette::kFontCaption);   // as the captions' labels
    // The field is one point shorter than its row and sits at the row's bottom, which leaves the
    // row's top point for the hairline; a 44 row gives a 43 field.
    field->setFixedHeight(rowHeight - 1);
    QpViewTag::setTag(field, tag);
    row->addWidget(field, 1, Qt::AlignBottom);
    return field;
}
}  // namespace

QpAddNewAddressViewController::QpAddNewAddressViewController() {
    setObjectName(QpScreens::AddressForm.nameString());
}

// The lookup stays inside one section. Callers use the result directly, so each section and tag
// they ask for must be one that viewDidLoad created as a line edit.
QLineEdit* QpAddNewAddressViewController::field(QWidget* group, int tag) const {
    return qobject_cast<QLineEdit*>(QpViewTag::viewWithTag(group, tag));
}

void QpAddNewAddressViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_scroll = new QpPage(this);
    m_scroll->setObjectName(u"ibScrollerView"_s);
    QVBoxLayout* column = m_scroll->column();
    column->setSpacing(0);
    column->setContentsMargins(0, kGroupGap, 0, kGroupGap);

    m_receiverView = QpPage::formSection(column, u"receiverView"_s);
    // In this section 1001 is the name and 1002 the phone. In the address section the same numbers
    // are the detail and the postcode, and in the tag input section 1001 is the custom tag.
    input(QpPage::formRow(m_receiverView, u"收货人"_s, kCaptionWidth, kRow), u"请输入收货人姓名"_s, 1001);
    input(QpPage::formRow(m_receiverView, u"联系电话"_s, kCaptionWidth, kRow), u"请输入收货人手机号码"_s, 1002)
        ->setKeypad(QpTextField::Keypad::Phone);
    column->addSpacing(kGroupGap);

    QPointer<QpAddNewAddressViewController> self(this);
    // The weak pointer keeps a tap that arrives after the screen is gone from reaching it.
    m_cityView = QpPage::formSection(column, u"cityView"_s, [self] {
        if (self) self->handleAddressTap();
    });
    QHBoxLayout* city = QpPage::formRow(m_cityView, u"所在地区"_s, kCaptionWidth, kRow);
    auto* regionCell = new QWidget;
    auto* regionStack = new QGridLayout(regionCell);
    regionStack->setContentsMargins(0, 0, 0, 0);
    QpLabel* region = QpPage::label(regionCell, QpPalette::kFontCaption, QpPalette::kTextDark, QpPage::PassesTaps,
                                    u"regionLabel"_s);
    QpViewTag::setTag(region, 1001);
    QpLabel* hint = QpPage::label(regionCell, QpPalette::kFontCaption, QpPalette::kTextPlaceholder, QpPage::PassesTaps,
                                  u"regionHint"_s);
    hint->setText(u"请选择省、市、区"_s);
    // The region label and its hint share grid cell 0,0 and overlap. showRegion keeps the hint
    // visible only while the region text is empty.
    regionStack->addWidget(region, 0, 0);
    regionStack->addWidget(hint, 0, 0);
    city->addWidget(regionCell, 1);
    city->addSpacing(QpPalette::kMargin);
    QpLabel* arrow = QpPage::label(m_cityView, QpPalette::kFontPicker, QpPalette::kTextGrey, QpPage::PassesTaps,
                                   u"regionArrow"_s);
    arrow->setText(u"›"_s);
    arrow->setTextAlignment(Qt::AlignCenter);
    arrow->setFixedWidth(kArrowSize);
    city->addWidget(arrow);
    column->addSpacing(1);

    m_addressView = QpPage::formSection(column, u"addressView"_s);
    input(QpPage::formRow(m_addressView, u"详细地址"_s, kCaptionWidth, kRow), u"街道、楼牌号等"_s, 1001);
    input(QpPage::formRow(m_addressView, u"邮政编码"_s, kCaptionWidth, kRow), u"选填"_s, 1002)
        ->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addSpacing(kGroupGap);

    m_tagTypeView = QpPage::formSection(column, u"tagTypeView"_s);
    QHBoxLayout* tagRow = QpPage::formRow(m_tagTypeView, u"标签"_s, kCaptionWidth, kRow);
    const QList<std::pair<int, QString>> tags{{kTagUnit, u"单位"_s}, {kTagHome, u"家"_s},
                                              {kTagCustom, u"自定义"_s}};
    for (const auto& [tag, title] : tags) {
        auto* button = new QpButton(title, m_tagTypeView);
        button->setObjectName(u"tagButton%1"_s.arg(tag));
        button->setFontSize(QpPalette::kFontBody);
        button->setTitleColor(QpPalette::kTextDark);
        button->setTitleColor(QpPalette::kTextOnAccent, QpButton::Selected);
        button->setFixedSize(kTagButtonWidth, kTagButtonHeight);
        QpViewTag::setTag(button, tag);
        // Spacing goes before every button but the first, so the three buttons have a margin
        // between each pair.
        if (tag != kTagUnit) tagRow->addSpacing(QpPalette::kMargin);
        tagRow->addWidget(button);
        // Each button's handler holds its own tag. A tap redraws all three buttons and shows or
        // hides the custom row.
        connect(button, &QAbstractButton::clicked, this, [this, tag = tag] {
            m_typeTag = tag;
            updateTagBtn();
        });
    }
    tagRow->addStretch(1);
    // The custom tag row shows under the tag buttons for the custom tag only.
    column->addSpacing(1);
    m_tagInputView = QpPage::formSection(column, u"tagInputView"_s);
    input(QpPage::formRow(m_tagInputView, u"自定义"_s, kCaptionWidth, kTagRow), u"最多5个字"_s, 1001, kTagRow);
    column->addSpacing(kGroupGap - 1);

    m_defaultView = QpPage::formSection(column, u"defaultView"_s);
    QHBoxLayout* defaultRow = QpPage::formRow(m_defaultView, u"设为默认地址"_s, kDefaultCaptionWidth, kRow);
    defaultRow->addStretch(1);
    m_switch = new QpSwitch(m_defaultView);
    m_switch->setObjectName(u"defaultSwitchBtn"_s);
    m_switch->setOnTintColor(QpPalette::kAccent);
    defaultRow->addWidget(m_switch, 0, Qt::AlignVCenter);
    column->addSpacing(2 * kGroupGap);

    auto* saveRow = new QHBoxLayout;
    saveRow->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
    m_save = QpPage::accentButton(nullptr, u"保存"_s, u"saveButton"_s, QpPalette::kFontLargeTitle);
    m_save->setFixedHeight(kRow);
    saveRow->addWidget(m_save);
    column->addLayout(saveRow);
    connect(m_save, &QAbstractButton::clicked, this, [this] { saveClick(); });

    // Set-up: tag "单位", the switch off; the forced default shows on and cannot change. The switch
    // reports the user's taps only, so setting it here changes no flag.
    m_typeTag = kTagUnit;
    connect(m_switch, &QAbstractButton::clicked, this, [this] { switchAction(); });
    m_switch->setOn(false);
    m_isDefault = false;
    if (m_firbidenDefault) {
        m_switch->setOn(true);
        m_switch->setEnabled(false);
        m_isDefault = true;   // what shows is what is sent
    }
    if (m_isEdit && m_address) {
        const QpModelDeliveryAddress& a = *m_address;
        field(m_receiverView, 1001)->setText(a.fullName.toString());
        field(m_receiverView, 1002)->setText(a.phoneNo.toString());
        showRegion(a.regionFullName.toString());
        field(m_addressView, 1001)->setText(a.address.toString());
        // An absent region id leaves m_areaId empty, so checkFailure asks for a region before
        // anything can be sent.
        m_areaId = a.regionId.has() ? a.regionId.toString() : QString();
        const QString tagName = a.tagName.toString();
        // Only "单位" and "家" pick those buttons. Any other name, the empty one included, picks the
        // custom tag and fills its field; for example "学校" becomes the custom tag with "学校" as its
        // text.
        m_typeTag = tagName == u"单位"_s ? kTagUnit : tagName == u"家"_s ? kTagHome : kTagCustom;
        if (m_typeTag == kTagCustom) field(m_tagInputView, 1001)->setText(tagName);
        // A non-default address leaves the switch as set-up left it, so under m_firbidenDefault it
        // stays on and disabled.
        if (a.isDefault) {
            m_switch->setOn(true);
            m_isDefault = true;
        }
        // A blank postcode is not written, so the field keeps its "选填" placeholder.
        if (!QpIsBlank(a.postcode.toString())) field(m_addressView, 1002)->setText(a.postcode.toString());
    }
    // With no address to edit, the empty region text brings up the hint.
    if (!m_isEdit || !m_address) showRegion(QString());
    updateTagBtn();
}

void QpAddNewAddressViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(m_isEdit ? u"编辑收货地址"_s : u"新增地址"_s);
    // Paired with EndAutoKeyboard in viewWillDisappear.
    AutoKeyboard(m_scroll);
}

void QpAddNewAddressViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    EndAutoKeyboard(m_scroll);
}

// This is the chooser's answer. The shown text and the id are kept apart, and only m_areaId is
// sent.
void QpAddNewAddressViewController::getArea(const QString& area, const QString& areaId) {
    showRegion(area);
    m_areaId = areaId;
}

void QpAddNewAddressViewController::showRegion(const QString& text) {
    if (auto* region = qobject_cast<QpLabel*>(QpViewTag::viewWithTag(m_cityView, 1001))) region->setText(text);
    // The hint is found by the object name it was given when it was made.
    if (auto* hint = m_cityView->findChild<QWidget*>(u"regionHint"_s)) hint->setVisible(text.isEmpty());
}

void QpAddNewAddressViewController::switchAction() { m_isDefault = m_switch->isOn(); }

void QpAddNewAddressViewController::updateTagBtn() {
    for (int tag : {kTagUnit, kTagHome, kTagCustom}) {
        auto* button = qobject_cast<QpButton*>(QpViewTag::viewWithTag(m_tagTypeView, tag));
        if (!button) continue;
        const bool selected = tag == m_typeTag;
        button->setSelected(selected);
        button->setBackgroundColor(selected ? QpPalette::kBrandRed : QpPalette::kPageGrey);
    }
    // The offset is 0 for the custom tag and -42 otherwise, and the custom row's visibility
    // follows it.
    m_topToTagView = m_typeTag == kTagCustom ? 0 : -kTagRow;
    m_tagInputView->setVisible(m_topToTagView == 0);
}

void QpAddNewAddressViewController::handleAddressTap() {
    QVariantMap inputs{{u"receiver"_s, QVariant::fromValue(QpAreaChooseReceiver(this))}};
    // The area id is passed only when one has been chosen.
    if (!QpIsBlank(m_areaId)) inputs.insert(u"areaId"_s, m_areaId);
    QpPushScreen(navigationController(), QpScreens::AreaChoose, inputs);
}

// Checks run in a fixed order and the first failure is returned; an empty text means all checks
// passed. The order is region, detail, name, phone, then custom tag. A name of 11 characters
// fails, while 10 passes. A phone must satisfy QpIsValidMobileNumber and also be shorter than 13
// characters. The custom tag is checked only when it is selected, and it may have at most 5
// characters, so 6 fails.
QString QpAddNewAddressViewController::checkFailure() const {
    const QString name = field(m_receiverView, 1001)->text();
    const QString phone = field(m_receiverView, 1002)->text();
    const QString custom = field(m_tagInputView, 1001)->text();
    if (QpIsBlank(m_areaId)) return u"请选择城市地区"_s;
    if (QpIsBlank(field(m_addressView, 1001)->text())) return u"请输入详细地址"_s;
    if (QpIsBlank(name)) return u"请输入收货人姓名"_s;
    if (name.size() >= 11) return u"姓名长度不能大于10个字"_s;
    if (QpIsBlank(phone)) return u"请输入收货人电话"_s;
    if (!QpIsValidMobileNumber(phone)) return u"请输入正确手机号码"_s;
    if (phone.size() >= 13) return u"输入正确的手机号码"_s;
    if (m_typeTag == kTagCustom && QpIsBlank(custom)) return u"请输入自定义标签"_s;
    if (m_typeTag == kTagCustom && custom.size() > 5) return u"自定义标签长度不能大于5个字"_s;
    return {};
}

void QpAddNewAddressViewController::saveClick() {
    // A failure is shown as a toast, and nothing is sent.
    if (const QString failure = checkFailure(); !failure.isEmpty()) {
        toast(failure);
        return;
    }
    const QString tagName = m_typeTag == kTagUnit   ? u"单位"_s
                            : m_typeTag == kTagHome ? u"家"_s
                                                    : field(m_tagInputView, 1001)->text();
    QLineEdit* postcode = field(m_addressView, 1002);
    // A postcode that QpIsBlank reports as blank is cleared, so an empty string is sent in place
    // of its text.
    if (QpIsBlank(postcode->text())) postcode->setText(QString());
    QJsonObject body{{u"address"_s, field(m_addressView, 1001)->text()},
                     {u"fullName"_s, field(m_receiverView, 1001)->text()},
                     {u"phoneNo"_s, field(m_receiverView, 1002)->text()},
                     {u"regionId"_s, m_areaId},
                     {u"postcode"_s, postcode->text()},
                     {u"tagName"_s, tagName},
                     {u"isDefault"_s, m_isDefault}};
    // The edit flag is copied so the delayed request uses the value from the moment of the tap.
    const bool editing = m_isEdit;
    // addressId is added only when editing an address that holds an id.
    if (editing && m_address && m_address->addressId.has()) body.insert(u"addressId"_s, m_address->addressId.json());
    loadingShow();
    // The loading indicator shows at once, and the post follows after kRequestDelayMs.
    QpDispatch::after(kRequestDelayMs, this, [this, body, editing] {
        QpNetworking::instance()->POST(editing ? QpApiAddress::kUpdateUserAddress : QpApiAddress::kAddUserAddress, body,
            guarded([this](const QpModelRef<QpModelUserAddress>&, const QpError& error, const QpResponse& response) {
                // The indicator is hidden on every answer, failed or not.
                loadingHide();
                // A failed or already handled answer leaves the form open with its inputs. Only
                // success goes back a screen.
                if (error || response.handled()) return;
                if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
            }));
    });
}
