#pragma once
#include "QpFormValue.h"

#include <QList>
#include <QString>
#include <functional>

class QObject;
class QWidget;
class QpTableLayoutCell;
class QpTableLayoutDelegate;
class QpTableView;

// What every form screen does around the form engine (QpTableLayout), written once: its grouped table,
// the rows and sections of its description, the confirm footer and showing the description.
namespace QpFormTable {
// The grouped table "ibTableView" filling `screen` through a vertical layout without margins (made
// here); with a delegate, the engine reports to it from the start.
QpTableView* make(QWidget* screen, QpTableLayoutDelegate* delegate = nullptr);

// A row: a form type number or the screen's own reuse identifier, its data, and its height when not 0.
QpFormValue row(const QpFormValue& reuse, const QpFormValue& data, int height = 0);
// The input row `row` made a phone number's: it takes digits only, as a phone's number keypad does.
QpFormValue phoneKeypad(const QpFormValue& row);
// The input row `row` made an amount's: it takes what an amount field takes (QpMoney::isTypedText).
QpFormValue amountKeypad(const QpFormValue& row);
// A section of rows; with a footer (a confirm footer or the screen's own), that footer under them.
QpFormValue section(const QList<QpFormValue>& rows);
QpFormValue section(const QList<QpFormValue>& rows, const QpFormValue& footer);
// A section of one choice group: the engine lays out a row for each of the values in `data` ("title",
// "vArrayValues", "vArrayIds", the chosen "vId") and marks the chosen one.
QpFormValue groupSection(const QpFormValue& data);
// The confirm footer (form type 11), `height` high: its button titled `title` over the image `image`,
// the title in `titleColor` where given (the grey reset button's dark title).
QpFormValue confirmFooter(const QString& title, const QString& image, int height);
QpFormValue confirmFooter(const QString& title, const QString& image, int height, const QColor& titleColor);

// Hands the sections to the table with `delegate` as the engine's delegate and reloads it; with no
// sections the table shows nothing and reports to no one.
void show(QpTableView* table, QpTableLayoutDelegate* delegate, const QList<QpFormValue>& sections);
inline void clear(QpTableView* table) { show(table, nullptr, {}); }

// Wires the confirm button of a filled type-11 footer to `onConfirm` on `receiver`, once, however often
// the engine fills the footer again. Other footers are left alone.
void onConfirm(QpTableLayoutCell* footer, int type, QObject* receiver, std::function<void()> onConfirm);
}  // namespace QpFormTable
