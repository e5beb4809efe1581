#include "QpAddNewAddressViewController.h"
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
QLineEdit* input(QHBoxLayout* row, const QString& placeholder, int tag, int rowHeight = kRow) {
    auto* field = new QLineEdit;
    field->setFrame(false);
    field->setPlaceholderText(placeholder);
    field->setFont(QpPalette::font(QpPalette::kFontCaption));   // as the captions' labels
    field->setFixedHeight(rowHeight - 1);
    QpViewTag::setTag(field, tag);
    row->addWidget(field, 1, Qt::AlignBottom);
    return field;
}
}  // namespace

QpAddNewAddressViewController::QpAddNewAddressViewController() {
    setObjectName(QpScreens::AddressForm.nameString());
}

QLineEdit* QpAddNewAddressViewController::field(QWidget* group, int tag) const {
    return qobject_cast<QLineEdit*>(QpViewTag::viewWithTag(group, tag));
}

void QpAddNewAddressViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_scroll = new QpPage(this);
    m_scroll->setObjectName(QStringLiteral("ibScrollerView"));
    QVBoxLayout* column = m_scroll->column();
    column->setSpacing(0);
    column->setContentsMargins(0, kGroupGap, 0, kGroupGap);

    m_receiverView = QpPage::formSection(column, QStringLiteral("receiverView"));
    input(QpPage::formRow(m_receiverView, QStringLiteral("收货人"), kCaptionWidth, kRow), QStringLiteral("请输入收货人姓名"), 1001);
    input(QpPage::formRow(m_receiverView, QStringLiteral("联系电话"), kCaptionWidth, kRow), QStringLiteral("请输入收货人手机号码"), 1002)
        ->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    column->addSpacing(kGroupGap);

    QPointer<QpAddNewAddressViewController> self(this);
    m_cityView = QpPage::formSection(column, QStringLiteral("cityView"), [self] {
        if (self) self->handleAddressTap();
    });
    QHBoxLayout* city = QpPage::formRow(m_cityView, QStringLiteral("所在地区"), kCaptionWidth, kRow);
    auto* regionCell = new QWidget;
    auto* regionStack = new QGridLayout(regionCell);
    regionStack->setContentsMargins(0, 0, 0, 0);
    QpLabel* region = QpPage::label(regionCell, QpPalette::kFontCaption, QpPalette::kTextDark, QpPage::PassesTaps,
                                    QStringLiteral("regionLabel"));
    QpViewTag::setTag(region, 1001);
    QpLabel* hint = QpPage::label(regionCell, QpPalette::kFontCaption, QpPalette::kTextPlaceholder, QpPage::PassesTaps,
                                  QStringLiteral("regionHint"));
    hint->setText(QStringLiteral("请选择省、市、区"));
    regionStack->addWidget(region, 0, 0);
    regionStack->addWidget(hint, 0, 0);
    city->addWidget(regionCell, 1);
    city->addSpacing(QpPalette::kMargin);
    QpLabel* arrow = QpPage::label(m_cityView, QpPalette::kFontPicker, QpPalette::kTextGrey, QpPage::PassesTaps,
                                   QStringLiteral("regionArrow"));
    arrow->setText(QStringLiteral("›"));
    arrow->setTextAlignment(Qt::AlignCenter);
    arrow->setFixedWidth(kArrowSize);
    city->addWidget(arrow);
    column->addSpacing(1);

    m_addressView = QpPage::formSection(column, QStringLiteral("addressView"));
    input(QpPage::formRow(m_addressView, QStringLiteral("详细地址"), kCaptionWidth, kRow), QStringLiteral("街道、楼牌号等"), 1001);
    input(QpPage::formRow(m_addressView, QStringLiteral("邮政编码"), kCaptionWidth, kRow), QStringLiteral("选填"), 1002)
        ->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addSpacing(kGroupGap);

    m_tagTypeView = QpPage::formSection(column, QStringLiteral("tagTypeView"));
    QHBoxLayout* tagRow = QpPage::formRow(m_tagTypeView, QStringLiteral("标签"), kCaptionWidth, kRow);
    const QList<std::pair<int, QString>> tags{{kTagUnit, QStringLiteral("单位")}, {kTagHome, QStringLiteral("家")},
                                              {kTagCustom, QStringLiteral("自定义")}};
    for (const auto& [tag, title] : tags) {
        auto* button = new QpButton(title, m_tagTypeView);
        button->setObjectName(QStringLiteral("tagButton%1").arg(tag));
        button->setFontSize(QpPalette::kFontBody);
        button->setTitleColor(QpPalette::kTextDark);
        button->setTitleColor(QpPalette::kTextOnAccent, QpButton::Selected);
        button->setFixedSize(kTagButtonWidth, kTagButtonHeight);
        QpViewTag::setTag(button, tag);
        if (tag != kTagUnit) tagRow->addSpacing(QpPalette::kMargin);
        tagRow->addWidget(button);
        connect(button, &QAbstractButton::clicked, this, [this, tag] {
            m_typeTag = tag;
            updateTagBtn();
        });
    }
    tagRow->addStretch(1);
    // The custom tag row shows under the tag buttons for the custom tag only.
    column->addSpacing(1);
    m_tagInputView = QpPage::formSection(column, QStringLiteral("tagInputView"));
    input(QpPage::formRow(m_tagInputView, QStringLiteral("自定义"), kCaptionWidth, kTagRow), QStringLiteral("最多5个字"), 1001, kTagRow);
    column->addSpacing(kGroupGap - 1);

    m_defaultView = QpPage::formSection(column, QStringLiteral("defaultView"));
    QHBoxLayout* defaultRow = QpPage::formRow(m_defaultView, QStringLiteral("设为默认地址"), kDefaultCaptionWidth, kRow);
    defaultRow->addStretch(1);
    m_switch = new QpSwitch(m_defaultView);
    m_switch->setObjectName(QStringLiteral("defaultSwitchBtn"));
    m_switch->setOnTintColor(QpPalette::kAccent);
    defaultRow->addWidget(m_switch, 0, Qt::AlignVCenter);
    column->addSpacing(2 * kGroupGap);

    auto* saveRow = new QHBoxLayout;
    saveRow->setContentsMargins(QpPalette::kMarginWide, 0, QpPalette::kMarginWide, 0);
    m_save = QpPage::accentButton(nullptr, QStringLiteral("保存"), QStringLiteral("saveButton"), QpPalette::kFontLargeTitle);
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
        m_areaId = a.regionId.has() ? a.regionId.toString() : QString();
        const QString tagName = a.tagName.toString();
        m_typeTag = tagName == QStringLiteral("单位") ? kTagUnit : tagName == QStringLiteral("家") ? kTagHome : kTagCustom;
        if (m_typeTag == kTagCustom) field(m_tagInputView, 1001)->setText(tagName);
        if (a.isDefault) {
            m_switch->setOn(true);
            m_isDefault = true;
        }
        if (!QpIsBlank(a.postcode.toString())) field(m_addressView, 1002)->setText(a.postcode.toString());
    }
    if (!m_isEdit || !m_address) showRegion(QString());
    updateTagBtn();
}

void QpAddNewAddressViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(m_isEdit ? QStringLiteral("编辑收货地址") : QStringLiteral("新增地址"));
    AutoKeyboard(m_scroll);
}

void QpAddNewAddressViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    EndAutoKeyboard(m_scroll);
}

void QpAddNewAddressViewController::getArea(const QString& area, const QString& areaId) {
    showRegion(area);
    m_areaId = areaId;
}

void QpAddNewAddressViewController::showRegion(const QString& text) {
    if (auto* region = qobject_cast<QpLabel*>(QpViewTag::viewWithTag(m_cityView, 1001))) region->setText(text);
    if (auto* hint = m_cityView->findChild<QWidget*>(QStringLiteral("regionHint"))) hint->setVisible(text.isEmpty());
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
    m_topToTagView = m_typeTag == kTagCustom ? 0 : -kTagRow;
    m_tagInputView->setVisible(m_topToTagView == 0);
}

void QpAddNewAddressViewController::handleAddressTap() {
    QVariantMap inputs{{QStringLiteral("delegate"), QVariant::fromValue<QObject*>(this)}};
    if (!QpIsBlank(m_areaId)) inputs.insert(QStringLiteral("areaId"), m_areaId);
    QpPushScreen(navigationController(), QpScreens::AreaChoose, inputs);
}

QString QpAddNewAddressViewController::checkFailure() const {
    const QString name = field(m_receiverView, 1001)->text();
    const QString phone = field(m_receiverView, 1002)->text();
    const QString custom = field(m_tagInputView, 1001)->text();
    if (QpIsBlank(m_areaId)) return QStringLiteral("请选择城市地区");
    if (QpIsBlank(field(m_addressView, 1001)->text())) return QStringLiteral("请输入详细地址");
    if (QpIsBlank(name)) return QStringLiteral("请输入收货人姓名");
    if (name.size() >= 11) return QStringLiteral("姓名长度不能大于10个字");
    if (QpIsBlank(phone)) return QStringLiteral("请输入收货人电话");
    if (!QpIsValidMobileNumber(phone)) return QStringLiteral("请输入正确手机号码");
    if (phone.size() >= 13) return QStringLiteral("输入正确的手机号码");
    if (m_typeTag == kTagCustom && QpIsBlank(custom)) return QStringLiteral("请输入自定义标签");
    if (m_typeTag == kTagCustom && custom.size() > 5) return QStringLiteral("自定义标签长度不能大于5个字");
    return {};
}

void QpAddNewAddressViewController::saveClick() {
    if (const QString failure = checkFailure(); !failure.isEmpty()) {
        toast(failure);
        return;
    }
    const QString tagName = m_typeTag == kTagUnit   ? QStringLiteral("单位")
                            : m_typeTag == kTagHome ? QStringLiteral("家")
                                                    : field(m_tagInputView, 1001)->text();
    QLineEdit* postcode = field(m_addressView, 1002);
    if (QpIsBlank(postcode->text())) postcode->setText(QString());
    QJsonObject body{{QStringLiteral("address"), field(m_addressView, 1001)->text()},
                     {QStringLiteral("fullName"), field(m_receiverView, 1001)->text()},
                     {QStringLiteral("phoneNo"), field(m_receiverView, 1002)->text()},
                     {QStringLiteral("regionId"), m_areaId},
                     {QStringLiteral("postcode"), postcode->text()},
                     {QStringLiteral("tagName"), tagName},
                     {QStringLiteral("isDefault"), m_isDefault}};
    const bool editing = m_isEdit;
    if (editing && m_address && m_address->addressId.has()) body.insert(QStringLiteral("addressId"), m_address->addressId.json());
    loadingShow();
    QpDispatch::after(kRequestDelayMs, this, [this, body, editing] {
        QpNetworking::instance()->POST(editing ? QpApiAddress::kUpdateUserAddress : QpApiAddress::kAddUserAddress, body,
            guarded([this](const QpModelRef<QpModelUserAddress>&, const QpError& error, const QpResponse& response) {
                loadingHide();
                if (error || response.handled()) return;
                if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
            }));
    });
}
