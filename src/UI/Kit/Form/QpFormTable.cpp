/*
 * Builds form descriptions as QpFormValue dictionaries in the shape the QpTableLayout engine
 * reads. A row is {reuse, data, height}, a section is {cell: rows, footer}, and a choice section
 * is {cellGroup: {data}}; show wraps the sections as {section: list}. make and show attach the
 * engine to a table, and onConfirm wires the button of the type-11 confirm footer once the engine
 * has filled it.
 */
#include "QpFormTable.h"
#include "QpButton.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// This is the engine's form type for the confirm footer; confirmFooter writes it and onConfirm
// checks for it.
constexpr int kConfirmType = 11;

QpFormValue withKeypad(const QpFormValue& row, const QString& keypad) {
    QpFormValue r = row;
    // value() returns the shared data dictionary, so this write also changes the caller's row. A
    // row without a dictionary "data" gets no keypad.
    r.value(u"data"_s).setValue(u"keypad"_s, keypad);
    return r;
}
}  // namespace

QpTableView* QpFormTable::make(QWidget* screen, QpTableLayoutDelegate* delegate) {
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* table = new QpTableView(QpTableView::Style::Grouped, screen);
    table->setObjectName(u"ibTableView"_s);
    layout->addWidget(table);
    // Without a delegate, no engine is attached here; setContents attaches one later.
    if (delegate) QpTableLayout::setLayoutDelegate(table, delegate);
    return table;
}

QpFormValue QpFormTable::row(const QpFormValue& reuse, const QpFormValue& data, int height) {
    // dictionary() drops null entries, so a null data leaves the row with no "data" key.
    QpFormValue r = QpFormValue::dictionary({{"reuse", reuse}, {"data", data}});
    // A height of 0 leaves the key out, so the engine uses its default row height.
    if (height) r.setValue(u"height"_s, height);
    return r;
}

QpFormValue QpFormTable::phoneKeypad(const QpFormValue& row) { return withKeypad(row, u"phone"_s); }

QpFormValue QpFormTable::amountKeypad(const QpFormValue& row) { return withKeypad(row, u"amount"_s); }

QpFormValue QpFormTable::section(const QList<QpFormValue>& rows) {
    return QpFormValue::dictionary({{"cell", QpFormValue::list(rows)}});
}

QpFormValue QpFormTable::section(const QList<QpFormValue>& rows, const QpFormValue& footer) {
    QpFormValue s = section(rows);
    s.setValue(u"footer"_s, footer);
    return s;
}

QpFormValue QpFormTable::groupSection(const QpFormValue& data) {
    return QpFormValue::dictionary({{"cellGroup", QpFormValue::dictionary({{"data", data}})}});
}

QpFormValue QpFormTable::confirmFooter(const QString& title, const QString& image, int height) {
    return QpFormValue::dictionary({{"reuse", kConfirmType},
                                    {"height", height},
                                    {"data", QpFormValue::dictionary({{"title", title}, {"image", image}})}});
}

QpFormValue QpFormTable::confirmFooter(const QString& title, const QString& image, int height, const QColor& titleColor) {
    QpFormValue footer = confirmFooter(title, image, height);
    // The colour is written into the footer's shared data dictionary, which the footer built just
    // above also holds.
    footer.value(u"data"_s).setValue(u"cTitle"_s, titleColor);
    return footer;
}

void QpFormTable::show(QpTableView* table, QpTableLayoutDelegate* delegate, const QList<QpFormValue>& sections) {
    if (!table) return;
    QpTableLayout::setLayoutDelegate(table, delegate);
    // setContents copies only the outer dictionary, so the section list built here stays shared
    // with the engine.
    QpTableLayout::setContents(table, QpFormValue::dictionary({{"section", QpFormValue::list(sections)}}));
    table->reloadData();
}

void QpFormTable::onConfirm(QpTableLayoutCell* footer, int type, QObject* receiver, std::function<void()> onConfirm) {
    if (type != kConfirmType || !footer || !footer->cConfirm() || !receiver) return;
    // Connections from this button to the receiver are dropped first, so each refill of the footer
    // still leaves exactly one call per click.
    footer->cConfirm()->disconnect(receiver);
    QObject::connect(footer->cConfirm(), &QpButton::clicked, receiver, std::move(onConfirm));
}
