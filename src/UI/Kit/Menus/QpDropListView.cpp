/*
 * Builds a row of buttons from content["list"]. Each entry is a map with "type", "title", "keys",
 * "vals", "index" and "image". Type 0 is a list button: it drops a panel listing its "keys", and
 * the chosen row is stored back in the entry's "index". Type 2 is a two-state button, type 3 a
 * three-state button, and any other type a plain button. A button's tag is its entry index. The
 * panel's table is tagged with the index of the entry it lists, and its data source methods read
 * that tag. Taps and choices end in the block, which gets the button index and the entry title.
 */
#include "QpDropListView.h"
#include "QpButton.h"
#include "QpControlActions.h"
#include "QpDropListViewButtonTypeButton.h"
#include "QpDropListViewButtonTypeDoubleStatueButton.h"
#include "QpDropListViewButtonTypeList.h"
#include "QpDropListViewButtonTypeTriStatueButton.h"
#include "QpDropListViewOption.h"
#include "QpDropListViewOptionCell.h"
#include "QpImageCache.h"
#include "QpLabel.h"
#include "QpScreen.h"
#include "QpTableView.h"
#include "QpViewLayout.h"
#include "QpViewTag.h"
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kList = u"list"_s;
const QString kType = u"type"_s;
const QString kListTitle = u"title"_s;
const QString kKeys = u"keys"_s;
const QString kVals = u"vals"_s;
const QString kListIndex = u"index"_s;
const QString kListImage = u"image"_s;
const QString kListActionKey = u"qpDropListButton"_s;

// The integer a value stands for, read from its text form: leading blanks, a sign and the digits
// that follow ("3", " 12", "2.7" -> 2; anything else 0).
qint64 integerValue(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return 0;
    switch (value.typeId()) {
    // Floating values are truncated toward zero, so -3.9 gives -3; NaN and infinity give 0.
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        return std::isfinite(d) ? qint64(std::trunc(d)) : 0;
    }
    case QMetaType::Bool: return value.toBool() ? 1 : 0;
    case QMetaType::QString:
    case QMetaType::QByteArray: break;
    // Values that convert directly, such as integers, are returned as they are. Any that fail fall
    // through to parsing their text.
    default: {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        if (ok) return n;
        break;
    }
    }
    const QString text = value.toString();
    int i = 0;
    while (i < text.size() && text.at(i).isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 n = 0;
    // Only ASCII digits count, and reading stops at the first other character: "12abc" gives 12.
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        // Reading stops before the value could overflow qint64, and the digits read so far are
        // kept.
        if (n > (std::numeric_limits<qint64>::max() - 9) / 10) break;
        n = n * 10 + (text.at(i).unicode() - '0');
    }
    return negative ? -n : n;
}

}  // namespace

QpDropListView::QpDropListView(QWidget* parent) : QWidget(parent) {
    // The panel is the bar's own, but lives in the root view while it is open.
    m_option = new QpDropListViewOption;
    m_option->setGeometry(QpScreen::bounds());
    QPointer<QpDropListView> self(this);
    // A guarded pointer, so a tap on the backdrop after the bar is destroyed does nothing.
    QpControlActions::setAction(m_option->ibTap(), kListActionKey, QpControlEvent::TouchUpInside, [self](QWidget* sender) {
        if (self) self->actionOtherTap(sender);
    });
    m_option->ibTableView()->setDataSource(this);
    m_option->ibTableView()->setDelegate(this);
}

QpDropListView::~QpDropListView() {
    if (m_option) {
        m_option->ibTableView()->setDataSource(nullptr);
        m_option->ibTableView()->setDelegate(nullptr);
        // The panel has no parent, so the bar deletes it here, after detaching the table's data
        // source and delegate.
        delete m_option.data();
    }
}

QVariantList QpDropListView::entries() const { return m_content.value(kList).toList(); }

QVariantMap QpDropListView::entry(quint64 buttonIndex) const {
    const QVariantList list = entries();
    // The comparison is unsigned; an index past the end gives an empty map.
    return buttonIndex < quint64(list.size()) ? list.at(qsizetype(buttonIndex)).toMap() : QVariantMap();
}

// The list and the map are held by value inside QVariants, so the changed entry has to be written
// back through both levels.
void QpDropListView::setEntryValue(quint64 buttonIndex, const QString& key, const QVariant& value) {
    QVariantList list = entries();
    if (buttonIndex >= quint64(list.size())) return;
    QVariantMap e = list.at(qsizetype(buttonIndex)).toMap();
    e.insert(key, value);
    list[qsizetype(buttonIndex)] = e;
    m_content.insert(kList, list);
}

QString QpDropListView::entryTitle(quint64 buttonIndex) const {
    const QVariantMap e = entry(buttonIndex);
    return e.contains(kListTitle) ? e.value(kListTitle).toString() : QString();
}

QpDropListViewButtonTypeBase* QpDropListView::button(quint64 buttonIndex) const {
    return buttonIndex < quint64(m_buttons.size()) ? m_buttons.at(qsizetype(buttonIndex)).data() : nullptr;
}

QpDropListViewButtonTypeBase* QpDropListView::makeButton(quint64 index) {
    const QVariantMap e = entry(index);
    const qint64 type = integerValue(e.value(kType));
    if (type == 3) {
        auto* b = new QpDropListViewButtonTypeTriStatueButton(this);
        b->ibTitle()->setText(e.value(kListTitle).toString());
        const qint64 status = integerValue(e.value(kVals));
        // Only a status of 1 or 2 is kept; any other value starts the button at 0.
        b->setStatus(status == 1 || status == 2 ? quint64(status) : 0);
        return b;
    }
    if (type == 2) {
        auto* b = new QpDropListViewButtonTypeDoubleStatueButton(this);
        b->ibTitle()->setText(e.value(kListTitle).toString());
        b->setSelected(e.value(kVals).toBool());
        return b;
    }
    // Any nonzero type other than 2 or 3 becomes a plain button with a title and an image.
    if (type != 0) {
        auto* b = new QpDropListViewButtonTypeButton(quint64(type), this);
        b->ibTitle()->setText(e.value(kListTitle).toString());
        setImagePath(b->ibImage(), e.value(kListImage).toString(), QString());
        return b;
    }
    auto* b = new QpDropListViewButtonTypeList(this);
    // This call also writes index 0 into an entry that has none.
    const qint64 chosen = getSelectedListIndexWithButtonIndex(index);
    const QVariantList keys = entry(index).value(kKeys).toList();
    // For example, keys ["A","B"] with index 1 show "B". Index 5 or -1 leaves a blank, disabled
    // button.
    if (quint64(chosen) < quint64(keys.size())) {   // a negative index is out of range too
        // The parsed index is written back, so a text index such as "1" is stored as the integer
        // 1.
        setEntryValue(index, kListIndex, chosen);
        b->ibTitle()->setText(keys.at(qsizetype(chosen)).toString());
        b->setEnabled(true);
    } else {
        b->ibTitle()->setText(QString());
        b->setEnabled(false);
    }
    b->setSelected(false);
    return b;
}

void QpDropListView::initDropList(const QVariantMap& content, QWidget* rootView, Block block) {
    // A second build replaces the first one rather than stacking a second row of buttons.
    if (!m_buttons.isEmpty()) {
        handleCloseDropList();
        for (const auto& b : std::as_const(m_buttons)) delete b.data();
        m_buttons.clear();
        // This resets the flag, so the next close cannot unselect through a tag left by the old
        // buttons.
        m_everShown = false;
    }
    m_rootView = rootView;
    m_content = content;
    m_block = std::move(block);
    const qsizetype count = entries().size();
    QPointer<QpDropListView> self(this);
    for (qsizetype i = 0; i < count; ++i) {
        QpDropListViewButtonTypeBase* b = makeButton(quint64(i));
        QpViewTag::setTag(b, int(i));
        QpControlActions::setAction(b, kListActionKey, QpControlEvent::TouchUpInside, [self](QWidget* sender) {
            if (self) self->actionDropListButton(qobject_cast<QpDropListViewButtonTypeBase*>(sender));
        });
        b->show();
        m_buttons.append(b);
    }
    layoutLiner(this);
}

qint64 QpDropListView::getSelectedListIndexWithButtonIndex(quint64 buttonIndex) {
    const QVariantMap e = entry(buttonIndex);
    // Only an entry past the end of the list answers 0 without writing anything. An empty entry
    // inside the list continues and gets index 0 stored.
    if (e.isEmpty() && buttonIndex >= quint64(entries().size())) return 0;
    if (!e.contains(kListIndex)) {
        // A list entry without an index counts as having chosen its first key.
        setEntryValue(buttonIndex, kListIndex, 0);
        return 0;
    }
    return integerValue(e.value(kListIndex));
}

QString QpDropListView::getSelectedListKeyWithButtonIndex(quint64 buttonIndex) {
    const qint64 index = getSelectedListIndexWithButtonIndex(buttonIndex);
    const QVariantList keys = entry(buttonIndex).value(kKeys).toList();
    return index >= 0 && index < keys.size() ? keys.at(qsizetype(index)).toString() : QString();
}

QVariant QpDropListView::getSelectedListValWithButtonIndex(quint64 buttonIndex) {
    const qint64 index = getSelectedListIndexWithButtonIndex(buttonIndex);
    const QVariantList vals = entry(buttonIndex).value(kVals).toList();
    return index >= 0 && index < vals.size() ? vals.at(qsizetype(index)) : QVariant();
}

bool QpDropListView::getSelectedDobuleButtonStatusWithButtonIndex(quint64 buttonIndex) const {
    // The cast gives null for a missing button or one of another type, so the answer is false.
    auto* b = qobject_cast<QpDropListViewButtonTypeDoubleStatueButton*>(button(buttonIndex));
    return b && b->isSelected();
}

quint64 QpDropListView::getSelectedTriButtonStatusWithButtonIndex(quint64 buttonIndex) const {
    auto* b = qobject_cast<QpDropListViewButtonTypeTriStatueButton*>(button(buttonIndex));
    return b ? b->status() : 0;
}

void QpDropListView::callBlock(quint64 buttonIndex) {
    if (m_block) m_block(buttonIndex, entryTitle(buttonIndex));
}

void QpDropListView::actionDropListButton(QpDropListViewButtonTypeBase* tapped) {
    if (!tapped || !m_buttons.contains(tapped)) return;
    // Tapping a type 2 or 3 button unselects every other button. Any other tap unselects only the
    // other list buttons.
    const bool ordering = tapped->type() == 2 || tapped->type() == 3;
    for (const auto& other : std::as_const(m_buttons)) {
        if (!other || other == tapped) continue;
        if (other->type() == 0 || ordering) other->setSelected(false);
    }
    const quint64 tag = quint64(QpViewTag::tag(tapped));
    QPointer<QpDropListView> self(this);
    switch (tapped->type()) {
    case 0:
        // A list button toggles: selecting it opens its panel, and unselecting it closes the
        // panel.
        tapped->setSelected(!tapped->isSelected());
        if (tapped->isSelected()) handleShowDropList(tag);
        else handleCloseDropList();
        return;
    case 2:
        handleCloseDropList();
        // Tapping a two-state button that is already selected only closes the panel and calls no
        // block.
        if (tapped->isSelected()) return;
        tapped->setSelected(true);
        callBlock(tag);
        return;
    case 3: {
        handleCloseDropList();
        auto* tri = static_cast<QpDropListViewButtonTypeTriStatueButton*>(tapped);
        // The status cycles 0 -> 1 -> 2 -> 1, so it never returns to 0 after the first tap.
        tri->setStatus(tri->status() == 1 ? 2 : 1);
        callBlock(tag);
        return;
    }
    default:
        handleCloseDropList();
        callBlock(tag);
        return;
    }
}

void QpDropListView::actionOtherTap(QObject*) { handleCloseDropList(); }

void QpDropListView::handleShowDropList(quint64 buttonIndex) {
    if (!m_rootView || !m_option) return;
    // The table's tag records which entry it lists; the data source methods read it back.
    QpViewTag::setTag(m_option->ibTableView(), int(buttonIndex));
    m_everShown = true;
    // The panel is 42 per key, for example 4 keys give 168.
    m_option->dropBelow(this, m_rootView, kRowHeight * qreal(entry(buttonIndex).value(kKeys).toList().size()));
}

void QpDropListView::handleCloseDropList() {
    if (!m_option) return;
    // Only once a panel has been shown does the table's tag name a button; a list button found
    // there is unselected.
    if (m_everShown) {
        if (QpDropListViewButtonTypeBase* b = button(quint64(QpViewTag::tag(m_option->ibTableView()))))
            if (b->type() == 0) b->setSelected(false);
    }
    m_option->dismiss();
}

bool QpDropListView::isDropListShown() const {
    return m_option && m_option->isShownIn(m_rootView);
}

qint64 QpDropListView::shownButtonIndex() const {
    // -1 when no panel is open.
    return isDropListShown() ? QpViewTag::tag(m_option->ibTableView()) : -1;
}

int QpDropListView::numberOfRowsInSection(QpTableView* tableView, int) {
    return int(entry(quint64(QpViewTag::tag(tableView))).value(kKeys).toList().size());
}

QpTableViewCell* QpDropListView::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpDropListViewOptionCell*>(tableView->dequeueReusableCell(u"cell"_s, indexPath));
    if (!cell) cell = new QpDropListViewOptionCell;
    const quint64 tag = quint64(QpViewTag::tag(tableView));
    const QVariantList keys = entry(tag).value(kKeys).toList();
    const QString title = indexPath.row < keys.size() ? keys.at(indexPath.row).toString() : QString();
    // The stored index picks the marked row; this call may also write index 0 into the entry.
    cell->setCellTitle(title, indexPath.row == getSelectedListIndexWithButtonIndex(tag));
    return cell;
}

qreal QpDropListView::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) { return kRowHeight; }
qreal QpDropListView::heightForHeaderInSection(QpTableView*, int) { return 0.01; }
qreal QpDropListView::heightForFooterInSection(QpTableView*, int) { return 0.01; }

void QpDropListView::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    const quint64 tag = quint64(QpViewTag::tag(tableView));
    const QVariantList keys = entry(tag).value(kKeys).toList();
    // A row outside the keys is ignored, and nothing is stored or called.
    if (indexPath.row < 0 || indexPath.row >= keys.size()) return;
    // Order: the choice is stored and the title shown, then the panel closes, then the block runs
    // with the new selection already in place.
    setEntryValue(tag, kListIndex, indexPath.row);
    if (QpDropListViewButtonTypeBase* b = button(tag)) {
        b->ibTitle()->setText(keys.at(indexPath.row).toString());
        b->setSelected(false);
    }
    handleCloseDropList();
    callBlock(tag);
}
