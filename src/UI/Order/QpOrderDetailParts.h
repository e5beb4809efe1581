#pragma once
#include "QpPalette.h"
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QScrollArea;
class QVBoxLayout;
class QWidget;
class QpButton;
class QpLabel;
class QpValue;

// The pieces the order detail screens build their pages from: wrapping labels, white sections, the
// "实付款（可开票）：" line, captioned texts and amounts shown with a fixed text when missing.
namespace QpOrderDetailParts {

constexpr int kCaptionLength = 5;        // "买家留言：", "发票抬头：" ...
constexpr int kPriceCaptionLength = 9;   // "实付款（可开票）："
inline const QString kPriceCaption = QStringLiteral("实付款（可开票）：");

// The application font at that size in the kit's points (the size labels get from setFontSize).
QFont fontOf(qreal points);
// A label that wraps (and so draws attributed text as such).
QpLabel* makeLabel(QWidget* parent, qreal size = QpPalette::kFontBody, const QColor& color = QpPalette::kTextDark);
// The scrolling page of a detail screen: the screen gets a vertical layout holding the scroll area (which
// stretches; an action bar goes below it), the scroll area a grey content whose layout is `page`.
struct ScrollPage {
    QScrollArea* scroll = nullptr;
    QWidget* content = nullptr;
    QVBoxLayout* page = nullptr;
};
ScrollPage makeScrollPage(QWidget* screen);
// A white section added to the page, with its own vertical layout inside the page margins.
QWidget* makeSection(QVBoxLayout* page, const QString& name);
// A section the user can tap: `onTap` runs on each tap.
QWidget* makeTappableSection(QVBoxLayout* page, const QString& name, std::function<void()> onTap);
// A row of an amount box: the caption in grey on the left, the amount (tagged) on the right; the row is
// the amount label's parent.
QpLabel* addAmountRow(QWidget* box, const QString& caption, int tag);
// Two labels side by side in a section (the buyer's name and phone): the second right-aligned.
std::pair<QpLabel*, QpLabel*> makeTwoColumnRow(QWidget* section);
// The telephone button of a section, its title left-aligned.
QpButton* makePhoneButton(QWidget* section);
// The action bar at the foot of a detail screen, kBarHeight high, with `count` buttons at its right
// end: buttons[0] (tag 1001) rightmost, buttons[1] (tag 1002) left of it.
struct ActionBar {
    static constexpr int kBarHeight = 49;
    QWidget* bar = nullptr;
    QList<QpButton*> buttons;
};
ActionBar makeActionBar(QWidget* parent, int count);
// The caption (its first kCaptionLength characters) in grey, the rest in the body colour, at 14 points.
void setCaptioned(QpLabel* label, const QString& text);
// "实付款（可开票）：<amount>": the caption dark at 14 points, the amount in the accent at `amountPoints`.
void setPaidLine(QpLabel* label, const QString& amount, qreal amountPoints = QpPalette::kFontSmall);
// The amount with two decimals, or `missing` when the value is absent.
QString amountOrDefault(const QpValue& value, const QString& missing);
// The amount with two decimals when it is above 0, else "-".
QString amountOrDash(const QpValue& value);

}  // namespace QpOrderDetailParts
