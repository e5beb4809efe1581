#pragma once
#include "QpPalette.h"
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class QpButton;
class QpLabel;

// The pieces the order detail screens build their pages from: white sections on the grey page, wrapping
// labels, caption and amount rows, the telephone row, the action bar and its buttons, and the line of
// the amount paid that can be invoiced.
namespace QpOrderDetailParts {

// The application font at that size.
QFont font(qreal points);
// A label that wraps, in the size and colour given.
QpLabel* label(QWidget* parent, qreal size = QpPalette::kFontBody, const QColor& color = QpPalette::kTextDark);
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
// "实付款（可开票）：<amount>": the caption in the body colour at 14 points, the amount in the accent at 12.
void setInvoiceableLine(QLabel* label, const QString& amount);

}  // namespace QpOrderDetailParts
