/*
 * Drives a QpTableView from a form description. The engine is a QObject child of the table named
 * "qpTableLayout"; of() finds it, ensure() creates it, and setContents makes it the table's data
 * source and delegate. The description's "section" list holds sections, each with a "cell" row
 * list and optionally a "cellGroup" choice group and "header"/"footer" items. A row's numeric
 * "reuse" selects a built-in layout and identifier, while a text reuse names a cell the screen
 * registered itself. reload() removes hidden sections and rows from the shared description itself
 * and rebuilds choice groups as radio rows, and the table callbacks then read that pruned
 * description. The static getters and setters find rows by their data title and read or write the
 * row data in place. A QpTableLayoutDelegate, when set, is told of each cell, header and footer
 * filled and of each selection.
 */
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTableViewIndexBar.h"
#include "QpUtility.h"
#include "QpViewTag.h"

using namespace Qt::StringLiterals;

namespace {
const QString kEngineName = u"qpTableLayout"_s;
const QString kSection = u"section"_s;
const QString kCell = u"cell"_s;
const QString kHide = u"hide"_s;
const QString kGroup = u"cellGroup"_s;
const QString kData = u"data"_s;
const QString kReuse = u"reuse"_s;
const QString kHeight = u"height"_s;
const QString kTitle = u"title"_s;
const QString kVString = u"vString"_s;
const QString kValues = u"vArrayValues"_s;
const QString kIds = u"vArrayIds"_s;
const QString kVId = u"vId"_s;
const QString kIndex = u"index"_s;

bool sameText(const QpFormValue& a, const QpFormValue& b) {
    // A null on either side never matches, so a group with no vId has no text marked.
    if (a.isNull() || b.isNull()) return false;
    return a.toString() == b.toString();
}

// The row's data title, when the row's data is a dictionary with one.
bool hasTitle(const QpFormValue& row, const QString& title) {
    const QpFormValue t = row.value(kData).value(kTitle);
    // A null title never matches, but an empty title does match an empty data title.
    return !t.isNull() && !title.isNull() && t.toString() == title;
}

// The engine type of a row: its reuse number, or -1 for a text reuse or none.
qint64 rowType(const QpFormValue& row) {
    const QpFormValue reuse = row.value(kReuse);
    // A text reuse or a missing one gives -1, which lies outside every engine type range, so typed
    // lookups skip such rows.
    return reuse.isNumber() ? reuse.toInteger() : -1;
}

int cellWidthOf(const QpTableView* table) {
    // A visible index bar takes 20 points, so a table 375 wide with the bar showing lays cells out
    // at 355.
    const int bar = table->sectionIndexBar() && !table->sectionIndexBar()->isHidden() ? 20 : 0;
    return qMax(0, table->width() - bar);
}
}  // namespace

QpTableLayout::QpTableLayout(QpTableView* tableView) : QObject(tableView), m_table(tableView) {
    setObjectName(kEngineName);
}

QpTableLayout* QpTableLayout::of(const QpTableView* tableView) {
    if (!tableView) return nullptr;
    // Lookup is by object name among direct children; ensure creates an engine only when none is
    // found, so a table gets at most one.
    return tableView->findChild<QpTableLayout*>(kEngineName, Qt::FindDirectChildrenOnly);
}

QpTableLayout* QpTableLayout::ensure(QpTableView* tableView) {
    if (!tableView) return nullptr;
    if (QpTableLayout* engine = of(tableView)) return engine;
    return new QpTableLayout(tableView);
}

void QpTableLayout::setContents(QpTableView* tableView, const QpFormValue& contents) {
    QpTableLayout* engine = ensure(tableView);
    if (!engine) return;
    // copy() makes a new outer dictionary, but the section list inside is the screen's own, so
    // removals of hidden rows show on both sides. Contents that are not a dictionary give an empty
    // one and therefore no sections.
    engine->m_contents = contents.isDictionary() ? contents.copy() : QpFormValue::dictionary();
    // Already the table's source: setting it again would reload the table at once.
    if (tableView->dataSource() != engine) tableView->setDataSource(engine);
    if (tableView->delegate() != engine) tableView->setDelegate(engine);
    // Each type from 0 to kLastType registers a factory for its layout under its identifier, so
    // every numeric reuse can be dequeued; unknown types fall under "basic".
    for (qint64 type = 0; type <= kLastType; ++type) {
        const QString nib = getCellNibWithType(type);
        tableView->registerCell(getCellIdenityWithId(type), [nib] { return new QpTableLayoutCell(nib); });
    }
    // Without an index path, the reload prunes hidden entries and rebuilds every group from its
    // current vId.
    engine->reload(std::nullopt);
}

QpFormValue QpTableLayout::contents(const QpTableView* tableView) {
    QpTableLayout* engine = of(tableView);
    return engine ? engine->m_contents : QpFormValue();
}

void QpTableLayout::setLayoutDelegate(QpTableView* tableView, QpTableLayoutDelegate* delegate) {
    if (QpTableLayout* engine = ensure(tableView)) engine->m_delegate.set(delegate);
}

QpTableLayoutDelegate* QpTableLayout::layoutDelegate(const QpTableView* tableView) {
    QpTableLayout* engine = of(tableView);
    return engine ? engine->m_delegate.get() : nullptr;
}

bool QpTableLayout::reloadContents(QpTableView* tableView, std::optional<QpIndexPath> indexPath) {
    QpTableLayout* engine = of(tableView);
    return engine && engine->reload(indexPath);
}

QString QpTableLayout::getCellIdenityWithId(const QpFormValue& reuse) {
    if (reuse.isString()) return reuse.toString();
    // A reuse that is neither text nor number reads as 0 and maps to "basic", as does any type not
    // listed here, such as 10.
    switch (reuse.toInteger()) {
    case 1: return u"text"_s;
    case 2:
    case 3: return u"input"_s;
    case 4:
    case 5: return u"check"_s;
    case 6: return u"image"_s;
    case 7: return u"switch"_s;
    case 8: return u"select"_s;
    case 9: return u"radio"_s;
    case 11: return u"submit"_s;
    case 12: return u"comment"_s;
    default: return u"basic"_s;
    }
}

QString QpTableLayout::getCellNibWithType(qint64 type) {
    switch (type) {
    case 1: return u"QpTableLayoutCellText"_s;
    case 2:
    case 3: return u"QpTableLayoutCellInput"_s;
    case 4:
    case 5: return u"QpTableLayoutCellCheck"_s;
    case 6: return u"QpTableLayoutCellImage"_s;
    case 7: return u"QpTableLayoutCellSwitch"_s;
    case 8: return u"QpTableLayoutCellSelect"_s;
    case 9: return u"QpTableLayoutCellRadio"_s;
    case 11: return u"QpTableLayoutCellSubmit"_s;
    case 12: return u"QpTableLayoutCellComment"_s;
    default: return u"QpTableLayoutCellBasic"_s;
    }
}

// --- The description ---

QpFormValue QpTableLayout::sections() const { return m_contents.value(kSection); }

// at() gives null outside the list, so a bad section index makes every chained read below give
// null.
QpFormValue QpTableLayout::sectionAt(int section) const { return sections().at(section); }

QpFormValue QpTableLayout::rowAt(const QpIndexPath& indexPath) const {
    return sectionAt(indexPath.section).value(kCell).at(indexPath.row);
}

QStringList QpTableLayout::columnTitles(int section) const {
    QStringList titles;
    const QpFormValue rows = sectionAt(section).value(kCell);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QpFormValue row = rows.at(r);
        const qint64 type = rowType(row);
        const QpFormValue data = row.value(kData);
        // Types 2–5, and type-1 rows with a non-empty detail, lend their titles. With rows of type
        // 1 (no detail), 3 and 7, only the type-3 row's title is listed.
        const bool inColumn = (type >= 2 && type <= 5) || (type == 1 && !data.value(u"detail"_s).toString().isEmpty());
        if (inColumn) titles << data.value(kTitle).toString();
    }
    return titles;
}

QpFormValue QpTableLayout::findRow(const QString& title) const {
    QpFormValue found;
    const QpFormValue all = sections();
    for (qsizetype s = 0; s < all.size(); ++s) {
        const QpFormValue rows = all.at(s).value(kCell);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            // break leaves only the row loop, so the first match within a section is taken, but a
            // later section with the title replaces it. A title in section 0 and section 1 gives
            // section 1's row.
            if (!hasTitle(rows.at(r), title)) continue;
            found = rows.at(r);
            break;
        }
    }
    return found;
}

bool QpTableLayout::reload(std::optional<QpIndexPath> indexPath) {
    QpFormValue all = sections();
    // With a missing or empty section list, nothing is pruned and no group is rebuilt.
    if (all.isEmpty()) return false;
    // Sections and rows are removed back to front so that each removal leaves the unvisited
    // indices unchanged.
    for (qsizetype s = all.size() - 1; s >= 0; --s)
        if (all.at(s).value(kHide).toBool()) all.removeAt(s);
    for (qsizetype s = 0; s < all.size(); ++s) {
        QpFormValue rows = all.at(s).value(kCell);
        for (qsizetype r = rows.size() - 1; r >= 0; --r)
            if (rows.at(r).value(kHide).toBool()) rows.removeAt(r);
    }

    bool rebuilt = false;
    for (qsizetype s = 0; s < all.size(); ++s) {
        QpFormValue section = all.at(s);
        const QpFormValue group = section.value(kGroup);
        if (!group.isDictionary()) continue;
        // With an index path, only the selected section's group is rebuilt; without one, every
        // group is.
        if (indexPath && indexPath->section != s) continue;
        QpFormValue data = group.value(kData);
        const QpFormValue texts = data.value(kValues);
        const QpFormValue ids = data.value(kIds);

        qsizetype chosen = -1;
        // The selected row indexes the texts directly, since a rebuilt group has one radio row per
        // text. An out-of-range row keeps the stored vId.
        if (indexPath && indexPath->row >= 0 && indexPath->row < texts.size()) {
            chosen = indexPath->row;
            // Fewer identifiers than texts: the text itself is the choice.
            data.setValue(kVId, chosen < ids.size() ? ids.at(chosen) : texts.at(chosen));
        }
        const QpFormValue vId = data.value(kVId);
        // Identifiers are used only when there is exactly one per text; otherwise the vId is
        // compared against the texts.
        const bool byId = ids.isList() && ids.size() == texts.size();
        QList<QpFormValue> radios;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            bool marked = false;
            if (chosen >= 0) marked = i == chosen;
            else if (byId) marked = ids.at(i).sameNumber(vId);
            else marked = sameText(texts.at(i), vId);
            radios.append(QpFormValue::dictionary({
                {kReuse, 9},
                {kData, QpFormValue::dictionary({{kTitle, texts.at(i).toString()}, {u"indicator"_s, marked}})},
            }));
        }
        // The group replaces the section's "cell" list with type-9 radio rows, so rows the section
        // held before are gone.
        section.setValue(kCell, QpFormValue::list(radios));
        rebuilt = true;
    }
    // True tells the caller that a group changed and the table needs reloading.
    return rebuilt;
}

// --- Values by title ---

QpFormValue QpTableLayout::getCellValueWithTitle(const QpTableView* tableView, const QString& title) {
    QpTableLayout* engine = of(tableView);
    if (!engine) return {};
    const QpFormValue row = engine->findRow(title);
    // Rows with a text reuse, and rows that were never found, have no engine value and give null.
    if (row.isNull() || !row.value(kReuse).isNumber()) return {};
    const QpFormValue data = row.value(kData);
    switch (rowType(row)) {
    case 1: return data.value(u"detail"_s);
    case 2:
    case 3:
    case 4:
    case 5:
    // Text-entry types answer their "vString" passed through QpTrimString, as a text value.
    case 12: return QpTrimString(data.value(kVString).toString());
    case 7: return data.value(u"vBool"_s);
    // Any other numeric type answers the row's "vId".
    default: return data.value(kVId);
    }
}

void QpTableLayout::setCellWithTitle(QpTableView* tableView, const QString& title, const QpFormValue& value,
                                     QpTableLayoutCell* cell) {
    QpTableLayout* engine = of(tableView);
    if (!engine) return;
    const QpFormValue row = engine->findRow(title);
    const qint64 type = rowType(row);
    // Only types 2–5 take text; any other row, or no row at all (type -1), is left untouched.
    if (type < 2 || type > 5) return;
    QpFormValue data = row.value(kData);
    // The text is written into the shared row data, so it survives reloads. A null value removes
    // "vString".
    data.setValue(kVString, value.isNull() ? QpFormValue() : QpFormValue(value.toString()));
    // When a cell is given, only that cell shows the new text and the whole table is not reloaded.
    if (cell) cell->showInputText(value.toString());
    else tableView->reloadData();
}

QString QpTableLayout::getCellKeyWithTitle(const QpTableView* tableView, const QString& title) {
    QpTableLayout* engine = of(tableView);
    if (!engine) return {};
    const QpFormValue row = engine->findRow(title);
    if (rowType(row) != 8) return {};
    const QpFormValue data = row.value(kData);
    const QpFormValue index = data.value(kIndex);
    const QpFormValue texts = data.value(kValues);
    if (!index.isNumber()) return {};
    const qint64 at = index.toInteger();
    // The index must be a number within "vArrayValues": index 1 of ["a","b"] gives "b", and index
    // 2 gives an empty text.
    if (at < 0 || at >= texts.size()) return {};
    return texts.at(at).toString();
}

QpFormValue QpTableLayout::getCellIndexWithTitle(const QpTableView* tableView, const QString& title) {
    QpTableLayout* engine = of(tableView);
    if (!engine) return {};
    const QpFormValue row = engine->findRow(title);
    if (rowType(row) != 8) return {};
    return row.value(kData).value(kIndex);
}

QpFormValue QpTableLayout::getCellGroupValueWithTitle(const QpTableView* tableView, const QString& title) {
    QpTableLayout* engine = of(tableView);
    if (!engine) return {};
    QpFormValue found;
    const QpFormValue all = engine->sections();
    for (qsizetype s = 0; s < all.size(); ++s) {
        const QpFormValue data = all.at(s).value(kGroup).value(kData);
        const QpFormValue t = data.value(kTitle);
        // The loop does not stop at a match, so the last group with the title supplies the answer.
        if (!t.isNull() && !title.isNull() && t.toString() == title) found = data.value(kVId);
    }
    return found;
}

void QpTableLayout::setCellValueWithTitle(QpTableView* tableView, const QString& title, const QString& type,
                                          const QpFormValue& value) {
    QpTableLayout* engine = of(tableView);
    if (!engine) return;
    bool matched = false;
    const QpFormValue all = engine->sections();
    for (qsizetype s = 0; s < all.size(); ++s) {
        const QpFormValue rows = all.at(s).value(kCell);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (!hasTitle(rows.at(r), title)) continue;
            matched = true;
            QpFormValue data = rows.at(r).value(kData);
            // Every row with the title is updated, not only the first. Keys other than "vString"
            // and "detail" are ignored, but they still count as a match and cause a reload.
            if (type == kVString || type == QLatin1String("detail")) data.setValue(type, value);
        }
    }
    // The table reloads only when at least one row has the title.
    if (matched) tableView->reloadData();
}

// --- Values by index path ---

QString QpTableLayout::getCellTitleWithIndex(const QpTableView* tableView, const QpIndexPath& indexPath) {
    QpTableLayout* engine = of(tableView);
    return engine ? engine->rowAt(indexPath).value(kData).value(kTitle).toString() : QString();
}

QpFormValue QpTableLayout::getCellReuseWithIndex(const QpTableView* tableView, const QpIndexPath& indexPath) {
    QpTableLayout* engine = of(tableView);
    return engine ? engine->rowAt(indexPath).value(kReuse) : QpFormValue();
}

QString QpTableLayout::getCellValueWithIndex(const QpTableView* tableView, const QpIndexPath& indexPath) {
    // Answers the row's title, exactly as getCellTitleWithIndex does.
    return getCellTitleWithIndex(tableView, indexPath);
}

// --- The table's data source and delegate ---

int QpTableLayout::numberOfSectionsInTableView(QpTableView*) { return int(sections().size()); }

int QpTableLayout::numberOfRowsInSection(QpTableView*, int section) {
    const QpFormValue rows = sectionAt(section).value(kCell);
    // A section whose "cell" is missing or not a list has no rows.
    return rows.isList() ? int(rows.size()) : 0;
}

QpTableViewCell* QpTableLayout::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    const QpFormValue row = rowAt(indexPath);
    const QpFormValue reuse = row.value(kReuse);
    QpTableViewCell* cell = nullptr;
    if (reuse.isNumber()) {
        // Numeric reuses dequeue the layout registered under the type's identifier in setContents;
        // any other cell type makes this return null.
        auto* form = qobject_cast<QpTableLayoutCell*>(tableView->dequeueReusableCell(getCellIdenityWithId(reuse), indexPath));
        if (!form) return nullptr;
        form->setTableView(tableView);
        form->setIndexPath(indexPath);
        form->setColumnTitles(columnTitles(indexPath.section));
        const QpFormValue group = sectionAt(indexPath.section).value(kGroup);
        // setCellData receives the section's group and returns the title that the delegate is
        // handed.
        const QString title = form->setCellData(row, reuse.toInteger(), group);
        // The tag holds the row index within the section.
        QpViewTag::setTag(form, indexPath.row);
        form->setSelectionStyle(QpTableViewCell::SelectionStyle::None);
        if (QpTableLayoutDelegate* d = m_delegate.get()) d->layoutedCell(tableView, form, int(reuse.toInteger()), title, indexPath);
        cell = form;
    } else if (reuse.isString()) {
        // A text reuse dequeues the screen's own registered cell, and its delegate call gets an
        // empty title.
        cell = tableView->dequeueReusableCell(reuse.toString(), indexPath);
        if (!cell) return nullptr;
        cell->setIndexPath(indexPath);
        QpViewTag::setTag(cell, indexPath.row);
        cell->setSelectionStyle(QpTableViewCell::SelectionStyle::None);
        if (QpTableLayoutDelegate* d = m_delegate.get())
            d->layoutedCellReuse(tableView, cell, reuse.toString(), QString(), indexPath);
    }
    return cell;
}

QpTableLayoutCell* QpTableLayout::measuringCell(qint64 type) {
    const QString nib = getCellNibWithType(type);
    // One spare cell is kept per layout name. The QPointer entry is created on first use, and the
    // cell is made again if it was deleted.
    QPointer<QpTableLayoutCell>& cell = m_measuring[nib];
    if (!cell && m_table) {
        cell = new QpTableLayoutCell(nib, m_table);
        // The spare cell is a hidden child of the table, used only for measuring.
        cell->hide();
    }
    return cell;
}

qreal QpTableLayout::heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    const QpFormValue row = rowAt(indexPath);
    const QpFormValue height = row.value(kHeight);
    // A missing, non-numeric or zero height gives kRowHeight and a positive height is used as it
    // is; a negative height, such as -1, asks for the fitted height below.
    if (!height.isNumber() || height.toDouble() == 0) return kRowHeight;
    if (height.toDouble() > 0) return height.toDouble();
    // Fitted: a spare cell of the row's layout is filled and measured at the table's width.
    const QpFormValue reuse = row.value(kReuse);
    if (!reuse.isNumber()) return kRowHeight;
    QpTableLayoutCell* cell = measuringCell(reuse.toInteger());
    if (!cell) return kRowHeight;
    const int width = cellWidthOf(tableView);
    cell->setTableView(tableView);
    cell->resize(width, int(kRowHeight));
    cell->setColumnTitles(columnTitles(indexPath.section));
    // No group is passed when measuring, unlike the displayed cell.
    cell->setCellData(row, reuse.toInteger(), QpFormValue());
    // One point is added and the result is never below kRowHeight; a fitting height of 80 gives 81
    // whenever that exceeds kRowHeight.
    return qMax(kRowHeight, qreal(cell->fittingHeight(cell->contentView()->width()) + 1));
}

qreal QpTableLayout::heightForHeaderInSection(QpTableView*, int section) {
    const QpFormValue height = sectionAt(section).value(u"header"_s).value(kHeight);
    // A header without a numeric height gets kHeaderHeight, and a negative height is clamped to 0.
    return height.isNumber() ? qMax(0.0, height.toDouble()) : kHeaderHeight;
}

qreal QpTableLayout::heightForFooterInSection(QpTableView*, int section) {
    const QpFormValue height = sectionAt(section).value(u"footer"_s).value(kHeight);
    // A footer defaults to 0, so sections without a footer take no footer space.
    return height.isNumber() ? qMax(0.0, height.toDouble()) : 0;
}

QWidget* QpTableLayout::makeHeaderFooter(QpTableView* tableView, int section, bool header) {
    const QpFormValue item = sectionAt(section).value(header ? u"header"_s : u"footer"_s);
    const QpFormValue reuse = item.value(kReuse);
    QpTableLayoutDelegate* d = m_delegate.get();
    if (reuse.isNumber()) {
        // Headers and footers are dequeued without an index path and shown without a separator.
        auto* cell = qobject_cast<QpTableLayoutCell*>(tableView->dequeueReusableCell(getCellIdenityWithId(reuse)));
        if (!cell) return nullptr;
        cell->setTableView(tableView);
        cell->setShowsSeparator(false);
        cell->setSelectionStyle(QpTableViewCell::SelectionStyle::None);
        // Column titles are cleared, so a header or footer takes none of its section's row titles.
        cell->setColumnTitles({});
        const QString title = cell->setCellData(item, reuse.toInteger(), QpFormValue());
        const int type = int(reuse.toInteger());
        if (d) {
            if (header) d->header(tableView, cell, type, title, section);
            else d->footer(tableView, cell, type, title, section);
        }
        return cell;
    }
    if (reuse.isString()) {
        const QString identifier = reuse.toString();
        QWidget* view = tableView->dequeueReusableHeaderFooterView(identifier);
        // A text identifier tries a header/footer view first and falls back to a cell registered
        // under the same name.
        if (!view) view = tableView->dequeueReusableCell(identifier);
        if (!view) return nullptr;
        if (d) {
            if (header) d->headerReuse(tableView, view, identifier, QString(), section);
            else d->footerReuse(tableView, view, identifier, QString(), section);
        }
        return view;
    }
    // An item without reuse gives no view.
    return nullptr;
}

QWidget* QpTableLayout::viewForHeaderInSection(QpTableView* tableView, int section) {
    return makeHeaderFooter(tableView, section, true);
}

QWidget* QpTableLayout::viewForFooterInSection(QpTableView* tableView, int section) {
    return makeHeaderFooter(tableView, section, false);
}

void QpTableLayout::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // The guard makes sure the delegate is not called if the engine is deleted while the table
    // reloads.
    QPointer<QpTableLayout> self(this);
    // For a group section, reload marks the tapped radio and stores its id or text as "vId". The
    // table reloads only when a group was rebuilt.
    if (reload(indexPath)) tableView->reloadData();
    if (!self) return;
    if (QpTableLayoutDelegate* d = m_delegate.get()) d->didSelectRowAtIndexPath(tableView, indexPath);
}
