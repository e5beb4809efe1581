#pragma once
#include "QpPalette.h"
#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <utility>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class QpButton;
class QpLabel;
class QpValue;

// The pieces the order detail screens build their pages from: white sections on the grey page, wrapping
// labels, caption and amount rows, the telephone row, the action bar and its buttons, and the line of
// the amount paid that can be invoiced.
namespace QpOrderDetailParts {

// A label that wraps, in the size and colour given, with its view tag when one is given.
QpLabel* label(QWidget* parent, qreal size = QpPalette::kFontBody, const QColor& color = QpPalette::kTextDark, int tag = 0);
// A white section with its own vertical layout, added to the page.
QWidget* section(QVBoxLayout* page, const QString& name);
// A row of the section: the caption in grey on the left, the returned value label on the right.
QpLabel* amountRow(QWidget* section, const QString& caption);
// The telephone button of a section, titled and wired by QpOrderDetailBaseViewController::setDialButton.
QpButton* phoneButton(QWidget* section);
// The screen's page: the grey ground, a vertical layout and in it the scroll area "ibScrollView" (vertical
// only, without scroll bars or frame) taking the room left by what the screen adds below it.
QScrollArea* scrollPage(QWidget* screen);
// The content of the page's scroll area; its vertical layout takes the sections with the page's spacing.
QVBoxLayout* pageContent(QScrollArea* scroll);
// The white action bar at the bottom, with a hairline on top and the bar height; its horizontal layout
// keeps the bar's margins.
QWidget* actionBar(QWidget* parent, int height);
// An action button of the bar: 14 points, a fixed width and small corners.
QpButton* actionButton(QWidget* parent);
// "实付款（可开票）：<amount>": the caption in the body colour at 14 points, the amount in the accent at
// `amountPoints` (12 unless said otherwise).
void setInvoiceableLine(QLabel* label, const QString& amount, qreal amountPoints = QpPalette::kFontSmall);
// A white section like section() that the user can tap: `onTap` runs on each tap inside it.
QWidget* tappableSection(QVBoxLayout* page, const QString& name, std::function<void()> onTap);
// Two labels side by side in a section (a name and a phone number), the second right-aligned.
std::pair<QpLabel*, QpLabel*> twoColumnRow(QWidget* section);
// A text whose five-character caption ("买家留言：", "发票抬头：" ...) is grey and the rest in the body
// colour, both at 14 points.
void setCaptioned(QLabel* label, const QString& text);
// The amount with two decimals, or `missing` when the value is absent.
QString amountOrDefault(const QpValue& value, const QString& missing);
// The amount with two decimals when it is above 0, else "-".
QString amountOrDash(const QpValue& value);

}  // namespace QpOrderDetailParts
