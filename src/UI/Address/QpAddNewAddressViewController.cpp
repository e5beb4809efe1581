#include "QpAddNewAddressViewController.h"
#include "QpApiAddress.h"
#include "QpAutoKeyboard.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpControl.h"
#include "QpControlActions.h"
#include "QpLabel.h"
#include "QpModelUserAddress.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpScrollView.h"
#include "QpSwitch.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include <QLineEdit>
#include <QPainter>

QP_REGISTER_SCREEN(QpAddNewAddressViewController, QpStoryboards::Address);

namespace {
constexpr int kRow = 44;
constexpr int kTagRow = 42;          // the custom tag row, hidden by moving what follows up by its height
constexpr int kCaptionWidth = 80;
constexpr int kGroupGap = 10;
constexpr int kArrowSize = 12;


// A white group of rows with hairlines between them.
class Group : public QWidget {
public:
    Group(int rows, QWidget* parent) : QWidget(parent), m_rows(rows) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QpPalette::kWhite);
        for (int i = 1; i < m_rows; ++i)
            painter.fillRect(QRect(QpPalette::kMarginWide, i * kRow, width() - QpPalette::kMarginWide, 1), QpPalette::kHairline);
    }

private:
    int m_rows;
};

QpLabel* caption(const QString& text, int row, QWidget* group) {
    auto* label = new QpLabel(text, group);
    label->setFontSize(QpPalette::kFontCaption);
    label->setTextColor(QpPalette::kTextDark);
    label->move(QpPalette::kMarginWide, row * kRow);
    label->resize(kCaptionWidth, kRow);
    return label;
}

QLineEdit* input(const QString& placeholder, int tag, int row, QWidget* group) {
    auto* field = new QLineEdit(group);
    field->setFrame(false);
    field->setPlaceholderText(placeholder);
    field->setFont(QpPalette::font(QpPalette::kFontCaption));   // as the captions' labels
    QpViewTag::setTag(field, tag);
    field->move(QpPalette::kMarginWide + kCaptionWidth, row * kRow + 1);   // clear of the hairline above
    return field;
}

// The fields sit right of their captions across the group's width.
void stretchFields(QWidget* group) {
    for (QLineEdit* field : group->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        field->setGeometry(field->x(), field->y(), group->width() - field->x() - QpPalette::kMarginWide, kRow - 1);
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
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_scroll = new QpScrollView(this);
    m_scroll->setObjectName(QStringLiteral("ibScrollerView"));
    QWidget* content = m_scroll->contentView();

    m_receiverView = new Group(2, content);
    m_receiverView->setObjectName(QStringLiteral("receiverView"));
    caption(QStringLiteral("收货人"), 0, m_receiverView);
    input(QStringLiteral("请输入收货人姓名"), 1001, 0, m_receiverView);
    caption(QStringLiteral("联系电话"), 1, m_receiverView);
    input(QStringLiteral("请输入收货人手机号码"), 1002, 1, m_receiverView)->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    auto* city = new QpControl(content);
    m_cityView = city;
    m_cityView->setObjectName(QStringLiteral("cityView"));
    QpPalette::fillBackground(m_cityView, QpPalette::kWhite);
    caption(QStringLiteral("所在地区"), 0, m_cityView);
    auto* region = new QpLabel(m_cityView);
    region->setObjectName(QStringLiteral("regionLabel"));
    region->setFontSize(QpPalette::kFontCaption);
    region->setTextColor(QpPalette::kTextDark);
    QpViewTag::setTag(region, 1001);
    auto* hint = new QpLabel(QStringLiteral("请选择省、市、区"), m_cityView);
    hint->setObjectName(QStringLiteral("regionHint"));
    hint->setFontSize(QpPalette::kFontCaption);
    hint->setTextColor(QpPalette::kTextPlaceholder);
    auto* arrow = new QpLabel(QStringLiteral("›"), m_cityView);
    arrow->setObjectName(QStringLiteral("regionArrow"));
    arrow->setFontSize(QpPalette::kFontPicker);
    arrow->setTextColor(QpPalette::kTextGrey);
    arrow->setTextAlignment(Qt::AlignCenter);
    arrow->resize(kArrowSize, kRow);
    QPointer<QpAddNewAddressViewController> self(this);
    QpControlActions::setAction(city, QStringLiteral("qpRegionTap"), QpControlEvent::TouchUpInside, [self](QWidget*) {
        if (self) self->handleAddressTap();
    });

    m_addressView = new Group(2, content);
    m_addressView->setObjectName(QStringLiteral("addressView"));
    caption(QStringLiteral("详细地址"), 0, m_addressView);
    input(QStringLiteral("街道、楼牌号等"), 1001, 0, m_addressView);
    caption(QStringLiteral("邮政编码"), 1, m_addressView);
    input(QStringLiteral("选填"), 1002, 1, m_addressView)->setInputMethodHints(Qt::ImhDigitsOnly);

    m_tagTypeView = new Group(1, content);
    m_tagTypeView->setObjectName(QStringLiteral("tagTypeView"));
    caption(QStringLiteral("标签"), 0, m_tagTypeView);
    const QList<std::pair<int, QString>> tags{{kTagUnit, QStringLiteral("单位")}, {kTagHome, QStringLiteral("家")},
                                              {kTagCustom, QStringLiteral("自定义")}};
    for (const auto& [tag, title] : tags) {
        auto* button = new QpButton(title, m_tagTypeView);
        button->setObjectName(QStringLiteral("tagButton%1").arg(tag));
        button->setFontSize(QpPalette::kFontBody);
        button->setTitleColor(QpPalette::kTextDark);
        button->setTitleColor(QpPalette::kTextOnAccent, QpButton::Selected);
        QpViewTag::setTag(button, tag);
        connect(button, &QAbstractButton::clicked, this, [this, tag] {
            m_typeTag = tag;
            updateTagBtn();
        });
    }
    m_tagInputView = new Group(1, content);
    m_tagInputView->setObjectName(QStringLiteral("tagInputView"));
    caption(QStringLiteral("自定义"), 0, m_tagInputView);
    input(QStringLiteral("最多5个字"), 1001, 0, m_tagInputView);

    m_defaultView = new Group(1, content);
    m_defaultView->setObjectName(QStringLiteral("defaultView"));
    auto* defaultCaption = caption(QStringLiteral("设为默认地址"), 0, m_defaultView);
    defaultCaption->resize(160, kRow);
    m_switch = new QpSwitch(m_defaultView);
    m_switch->setObjectName(QStringLiteral("defaultSwitchBtn"));
    m_switch->setOnTintColor(QpPalette::kAccent);

    m_save = new QpButton(QStringLiteral("保存"), content);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setFontSize(QpPalette::kFontLargeTitle);
    m_save->setBackgroundColor(QpPalette::kBrandRed);
    m_save->setTitleColor(QpPalette::kTextOnAccent);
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

void QpAddNewAddressViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    if (m_scroll) layoutForm();
}

void QpAddNewAddressViewController::layoutForm() {
    const int w = width();
    m_scroll->setGeometry(rect());
    int y = kGroupGap;
    m_receiverView->setGeometry(0, y, w, 2 * kRow);
    y += 2 * kRow + kGroupGap;
    m_cityView->setGeometry(0, y, w, kRow);
    const QRect regionArea(QpPalette::kMarginWide + kCaptionWidth, 0,
                           w - kCaptionWidth - 2 * QpPalette::kMarginWide - kArrowSize - QpPalette::kMargin, kRow);
    if (auto* region = QpViewTag::viewWithTag(m_cityView, 1001)) region->setGeometry(regionArea);
    if (auto* hint = m_cityView->findChild<QWidget*>(QStringLiteral("regionHint"))) hint->setGeometry(regionArea);
    if (auto* arrow = m_cityView->findChild<QWidget*>(QStringLiteral("regionArrow")))
        arrow->move(w - QpPalette::kMarginWide - kArrowSize, 0);
    y += kRow + 1;
    m_addressView->setGeometry(0, y, w, 2 * kRow);
    y += 2 * kRow + kGroupGap;
    m_tagTypeView->setGeometry(0, y, w, kRow);
    const int buttonWidth = 64;
    int x = QpPalette::kMarginWide + kCaptionWidth;
    for (int tag : {kTagUnit, kTagHome, kTagCustom}) {
        if (QWidget* button = QpViewTag::viewWithTag(m_tagTypeView, tag))
            button->setGeometry(x, (kRow - 28) / 2, buttonWidth - QpPalette::kMargin, 28);
        x += buttonWidth;
    }
    y += kRow + 1;
    // The custom tag row sits under the tag buttons; with the constraint at -42 what follows covers it.
    m_tagInputView->setGeometry(0, y, w, kTagRow);
    m_tagInputView->setVisible(m_topToTagView == 0);
    y += kTagRow + m_topToTagView - 1 + kGroupGap;
    m_defaultView->setGeometry(0, y, w, kRow);
    m_switch->setGeometry(w - QpPalette::kMarginWide - m_switch->sizeHint().width(), (kRow - m_switch->sizeHint().height()) / 2,
                          m_switch->sizeHint().width(), m_switch->sizeHint().height());
    y += kRow + 2 * kGroupGap;
    m_save->setGeometry(QpPalette::kMarginWide, y, w - 2 * QpPalette::kMarginWide, kRow);
    y += kRow + kGroupGap;
    for (QWidget* group : {m_receiverView, m_addressView, m_tagInputView}) stretchFields(group);
    m_scroll->contentView()->resize(w, y);
    m_scroll->setContentSize(QSizeF(w, y));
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
    if (m_scroll) layoutForm();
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
