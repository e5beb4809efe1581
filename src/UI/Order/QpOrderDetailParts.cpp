#include "QpOrderDetailParts.h"
#include "QpButton.h"
#include "QpControl.h"
#include "QpControlBlockEvent.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpMoney.h"
#include "QpValue.h"
#include "QpViewLayer.h"
#include "QpViewTag.h"
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace QpOrderDetailParts {

namespace {
constexpr int kActionWidth = 90;

void fillSection(QWidget* section, QVBoxLayout* page, const QString& name) {
    section->setObjectName(name);
    QpPalette::fillBackground(section, QpPalette::kWhite);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(QpPalette::kMargin + QpPalette::kGapSmall, QpPalette::kMargin,
                               QpPalette::kMargin + QpPalette::kGapSmall, QpPalette::kMargin);
    layout->setSpacing(QpPalette::kGapSmall);
    page->addWidget(section);
}
}  // namespace

QFont fontOf(qreal points) {
    QFont font = QpPalette::applicationFont();
    font.setPixelSize(qMax(1, qRound(points)));   // the kit's points, as QpLabel::setFontSize sizes labels
    return font;
}

QpLabel* makeLabel(QWidget* parent, qreal size, const QColor& color) {
    auto* label = new QpLabel(parent);
    label->setFontSize(size);
    label->setTextColor(color);
    label->setWordWrap(true);
    label->setNumberOfLines(0);   // wraps, and draws attributed text as such
    return label;
}

ScrollPage makeScrollPage(QWidget* screen) {
    ScrollPage result;
    QpPalette::fillBackground(screen, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    result.scroll = new QScrollArea(screen);
    result.scroll->setObjectName(QStringLiteral("ibScrollView"));
    result.scroll->setWidgetResizable(true);
    result.scroll->setFrameShape(QFrame::NoFrame);
    result.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    result.scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(result.scroll, 1);
    result.content = new QWidget;
    QpPalette::fillBackground(result.content, QpPalette::kPageGrey);
    result.page = new QVBoxLayout(result.content);
    result.page->setContentsMargins(0, 0, 0, QpPalette::kMargin);
    result.page->setSpacing(QpPalette::kMargin);
    result.scroll->setWidget(result.content);
    return result;
}

QWidget* makeSection(QVBoxLayout* page, const QString& name) {
    auto* section = new QWidget;
    fillSection(section, page, name);
    return section;
}

QWidget* makeTappableSection(QVBoxLayout* page, const QString& name, std::function<void()> onTap) {
    auto* section = new QpControl;
    fillSection(section, page, name);
    handleEvent(section, QpControlEvent::TouchUpInside, [onTap = std::move(onTap)](QWidget*) { onTap(); });
    return section;
}

QpLabel* addAmountRow(QWidget* box, const QString& caption, int tag) {
    auto* row = new QWidget(box);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QpLabel* title = makeLabel(row, QpPalette::kFontBody, QpPalette::kTextGrey);
    title->setText(caption);
    line->addWidget(title);
    QpLabel* value = makeLabel(row);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QpViewTag::setTag(value, tag);
    line->addWidget(value, 1);
    box->layout()->addWidget(row);
    return value;
}

std::pair<QpLabel*, QpLabel*> makeTwoColumnRow(QWidget* section) {
    auto* row = new QHBoxLayout;
    QpLabel* first = makeLabel(section);
    QpLabel* second = makeLabel(section);
    second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QpViewTag::setTag(first, 1001);
    QpViewTag::setTag(second, 1002);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    static_cast<QVBoxLayout*>(section->layout())->addLayout(row);
    return {first, second};
}

QpButton* makePhoneButton(QWidget* section) {
    auto* phone = new QpButton(section);
    phone->setObjectName(QStringLiteral("phoneButton"));
    QpViewTag::setTag(phone, 1001);
    phone->setFontSize(QpPalette::kFontBody);
    phone->setTitleColor(QpPalette::kTextDark);
    phone->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    phone->setFixedHeight(QpPalette::kButtonRowHeight - QpPalette::kMargin);
    section->layout()->addWidget(phone);
    return phone;
}

ActionBar makeActionBar(QWidget* parent, int count) {
    ActionBar result;
    result.bar = new QWidget(parent);
    result.bar->setObjectName(QStringLiteral("footerView"));
    result.bar->setFixedHeight(ActionBar::kBarHeight);
    QpPalette::fillBackground(result.bar, QpPalette::kWhite);
    QpPalette::addHairlines(result.bar, true, false);
    auto* row = new QHBoxLayout(result.bar);
    row->setContentsMargins(QpPalette::kMargin, QpPalette::kGapSmall + 2, QpPalette::kMargin, QpPalette::kGapSmall + 2);
    row->addStretch(1);
    for (int i = 0; i < count; ++i) {
        auto* button = new QpButton(result.bar);
        QpViewTag::setTag(button, 1001 + i);
        button->setFontSize(QpPalette::kFontBody);
        button->setFixedWidth(kActionWidth);
        QpViewLayer::of(button)->setCornerRadius(QpPalette::kRadiusSmall);
        row->insertWidget(1, button);   // each later button left of the ones before
        result.buttons << button;
    }
    return result;
}

void setCaptioned(QpLabel* label, const QString& text) {
    setLableString(label, text, QpPalette::kTextGrey, kCaptionLength, fontOf(QpPalette::kFontBody),
                   QpPalette::kTextDark, fontOf(QpPalette::kFontBody));
}

void setPaidLine(QpLabel* label, const QString& amount, qreal amountPoints) {
    setLableString(label, kPriceCaption + amount, QpPalette::kTextDark, kPriceCaptionLength,
                   fontOf(QpPalette::kFontBody), QpPalette::kAccent, fontOf(amountPoints));
}

QString amountOrDefault(const QpValue& value, const QString& missing) {
    return value.has() ? QpMoney::fromNumber(value.toDouble()).toString() : missing;
}

QString amountOrDash(const QpValue& value) {
    const QpMoney amount = QpMoney::fromNumber(value.toDouble());
    return amount > QpMoney() ? amount.toString() : QStringLiteral("-");
}

}  // namespace QpOrderDetailParts
