/*
 * Builds the widgets the order detail screens are made of and formats their texts. A screen calls
 * scrollPage() for its scroll area, pageContent() for the vertical layout inside it, then
 * section() or tappableSection() for white blocks in that layout, and fills each block through
 * amountRow(), twoColumnRow(), phoneButton() or label(); actionBar() and actionButton() make the
 * bottom bar. The text helpers colour a fixed-length caption apart from the rest.
 */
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

using namespace Qt::StringLiterals;

namespace QpOrderDetailParts {

namespace {
constexpr int kInvoiceableCaptionLength = 9;   // "实付款（可开票）："
constexpr int kCaptionLength = 5;              // "买家留言：", "发票抬头：" ...
constexpr int kActionButtonWidth = 90;

// Makes `s` a white section of the page with its own vertical layout.
QWidget* fillSection(QWidget* s, QVBoxLayout* page, const QString& name) {
    s->setObjectName(name);
    QpPalette::fillBackground(s, QpPalette::kWhite);
    auto* layout = new QVBoxLayout(s);
    layout->setContentsMargins(QpPalette::kMargin + QpPalette::kGapSmall, QpPalette::kMargin,
                               QpPalette::kMargin + QpPalette::kGapSmall, QpPalette::kMargin);
    layout->setSpacing(QpPalette::kGapSmall);
    page->addWidget(s);
    return s;
}
}  // namespace

QpLabel* label(QWidget* parent, qreal size, const QColor& color, int tag) {
    auto* l = new QpLabel(parent);
    l->setFontSize(size);
    l->setTextColor(color);
    l->setWordWrap(true);
    l->setNumberOfLines(0);   // wraps, and draws attributed text as such
    // A tag of 0 means no tag, so 0 cannot be given as a real tag.
    if (tag) QpViewTag::setTag(l, tag);
    return l;
}

QWidget* section(QVBoxLayout* page, const QString& name) {
    return fillSection(new QWidget, page, name);
}

QWidget* tappableSection(QVBoxLayout* page, const QString& name, std::function<void()> onTap) {
    auto* s = new QpControl;
    // The callback is moved into the handler and runs on every TouchUpInside anywhere in the
    // section.
    handleEvent(s, QpControlEvent::TouchUpInside, [onTap = std::move(onTap)](QWidget*) { onTap(); });
    return fillSection(s, page, name);
}

QpLabel* amountRow(QWidget* section, const QString& caption) {
    auto* row = new QWidget(section);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QpLabel* name = label(row, QpPalette::kFontBody, QpPalette::kTextGrey);
    name->setText(caption);
    line->addWidget(name);
    QpLabel* value = label(row);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the value gets stretch 1, so the caption keeps its natural width and the value fills
    // the rest, right-aligned.
    line->addWidget(value, 1);
    section->layout()->addWidget(row);
    return value;
}

QpButton* phoneButton(QWidget* section) {
    auto* phone = new QpButton(section);
    phone->setFontSize(QpPalette::kFontBody);
    phone->setTitleColor(QpPalette::kTextDark);
    phone->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    phone->setFixedHeight(QpPalette::kButtonRowHeight - QpPalette::kMargin);
    section->layout()->addWidget(phone);
    return phone;
}

QScrollArea* scrollPage(QWidget* screen) {
    QpPalette::fillBackground(screen, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* scroll = new QScrollArea(screen);
    scroll->setObjectName(u"ibScrollView"_s);
    // A resizable widget makes the content follow the viewport's width, so wrapping labels wrap
    // instead of widening the page.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Stretch 1 gives the scroll area all the height left after what the screen adds below, such
    // as an action bar of fixed height.
    layout->addWidget(scroll, 1);
    return scroll;
}

QVBoxLayout* pageContent(QScrollArea* scroll) {
    auto* content = new QWidget;
    QpPalette::fillBackground(content, QpPalette::kPageGrey);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(0, 0, 0, QpPalette::kMargin);
    // The kMargin spacing between sections lets the grey ground show as gaps between the white
    // blocks.
    page->setSpacing(QpPalette::kMargin);
    scroll->setWidget(content);
    return page;
}

QWidget* actionBar(QWidget* parent, int height) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(u"footerView"_s);
    bar->setFixedHeight(height);
    QpPalette::fillBackground(bar, QpPalette::kWhite);
    QpPalette::addHairlines(bar, true, false);
    auto* layout = new QHBoxLayout(bar);
    // The bar's height is fixed, so these margins leave its buttons the height minus 2 ×
    // (kGapSmall + 2).
    layout->setContentsMargins(QpPalette::kMargin, QpPalette::kGapSmall + 2, QpPalette::kMargin, QpPalette::kGapSmall + 2);
    return bar;
}

QpButton* actionButton(QWidget* parent) {
    auto* button = new QpButton(parent);
    button->setFontSize(QpPalette::kFontBody);
    button->setFixedWidth(kActionButtonWidth);
    QpViewLayer::of(button)->setCornerRadius(QpPalette::kRadiusSmall);
    return button;
}

void setInvoiceableLine(QLabel* label, const QString& amount, qreal amountPoints) {
    // The same split as the base controller's helper: 9 characters of caption, then the amount in
    // the accent.
    setLableString(label, u"实付款（可开票）："_s + amount, QpPalette::kTextDark, kInvoiceableCaptionLength,
                   QpPalette::font(QpPalette::kFontBody), QpPalette::kAccent, QpPalette::font(amountPoints));
}

std::pair<QpLabel*, QpLabel*> twoColumnRow(QWidget* section) {
    auto* row = new QHBoxLayout;
    QpLabel* first = label(section);
    QpLabel* second = label(section);
    second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(first, 1);
    row->addWidget(second, 1);
    // The cast expects the section's layout to be a QVBoxLayout, as section() and
    // tappableSection() make it.
    static_cast<QVBoxLayout*>(section->layout())->addLayout(row);
    return {first, second};
}

void setCaptioned(QLabel* label, const QString& text) {
    setLableString(label, text, QpPalette::kTextGrey, kCaptionLength, QpPalette::font(QpPalette::kFontBody), QpPalette::kTextDark,
                   QpPalette::font(QpPalette::kFontBody));
}

QString amountOrDefault(const QpValue& value, const QString& missing) {
    // The value passes through a double into QpMoney; an absent value never reaches the
    // conversion.
    return value.has() ? QpMoney::fromNumber(value.toDouble()).toString() : missing;
}

QString amountOrDash(const QpValue& value) {
    const QpMoney amount = QpMoney::fromNumber(value.toDouble());
    // Unlike amountOrDefault(), presence is not checked: the number alone decides between the
    // formatted amount and "-".
    return amount > QpMoney() ? amount.toString() : u"-"_s;
}

}  // namespace QpOrderDetailParts
