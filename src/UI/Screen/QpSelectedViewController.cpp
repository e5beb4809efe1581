/*
 * Shows a sectioned list of texts to pick from, marks the row whose value numerically equals the
 * current id, and reports the pick to the delegate and then the block before popping itself.
 * openChoice builds it from a QpFormChoice as one section whose values are the choice's ids, and
 * pushes it onto the shared frame's selected tab. The table calls back through the data source and
 * delegate methods, which read texts from m_datas, ids from m_values and header and index-bar
 * titles from m_titles. An out-of-range section or row gives an empty result instead of failing.
 */
#include "QpSelectedViewController.h"
#include "QpImageView.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSelectedViewControllerCell.h"
#include "QpTableView.h"
#include "QpTableViewIndexBar.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Registered under the Pop storyboard, which matches QpScreens::Selected, the id openChoice
// pushes.
QP_REGISTER_SCREEN(QpSelectedViewController, QpStoryboards::Pop);

namespace {
const QString kCell = u"cell"_s;

QStringList asTexts(const QVariant& entry) {
    // Accepts a section given as a QStringList or as a QVariantList of anything convertible to
    // text; any other entry gives a section with no rows.
    if (entry.typeId() == QMetaType::QStringList) return entry.toStringList();
    if (entry.typeId() == QMetaType::QVariantList) {
        QStringList out;
        for (const QVariant& v : entry.toList()) out << v.toString();
        return out;
    }
    return {};
}

// Compares as numbers, so a value of 3 matches a current id of "3" or 3.0; if either side does not
// convert to a double, nothing matches.
bool sameNumber(const QVariant& a, const QVariant& b) {
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    return okA && okB && x == y;
}
}  // namespace

QpSelectedViewController::QpSelectedViewController(QWidget* parent) : QpBaseViewController(parent) {}

void QpSelectedViewController::openChoice(const QpFormChoice& choice) {
    QpRootFrame* frame = QpRootFrame::current();
    // Without a shared frame the stack is null, and QpPushScreen makes and pushes nothing.
    QpPushScreenAs<QpSelectedViewController>(frame ? frame->getNavigationController() : nullptr, QpScreens::Selected,
                                             [&choice](QpSelectedViewController& screen) {
        // The whole choice becomes section 0, so an index path's section is always 0 here.
        screen.setDatas(QVariantList{QVariant(choice.texts)});
        QVariantList values;
        // Without ids there are no values: no row is marked current, and a pick reports an invalid
        // identifier.
        if (!choice.ids.isEmpty()) values.append(QVariant(choice.ids));
        screen.setValues(values);
        screen.setICurId(choice.currentId);
        screen.setITitle(choice.title);
        // chosen is copied because choice is only borrowed for the duration of the push, while the
        // block runs later on a tap.
        const auto chosen = choice.chosen;
        screen.setBlock([chosen](int, int index, const QString& text, const QVariant& identifier) {
            if (chosen) chosen(index, text, identifier);
        });
    });
}

void QpSelectedViewController::setDatas(const QList<QStringList>& datas) {
    m_datas.clear();
    for (const QStringList& rows : datas) m_datas.append(QVariant(rows));
}

void QpSelectedViewController::viewDidLoad() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new QpTableView(QpTableView::Style::Plain, this);
    m_tableView->setObjectName(u"qpSelectedTable"_s);
    m_tableView->registerCell(kCell, [] { return new QpSelectedViewControllerCell; });
    layout->addWidget(m_tableView);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->reloadData();
}

void QpSelectedViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // Only a null title falls back to 请选择; an empty but non-null title is shown empty.
    setNavigationTitle(m_iTitle.isNull() ? u"请选择"_s : m_iTitle);
    setNaviAlpha(1);
}

QStringList QpSelectedViewController::rowsOf(int section) const {
    if (section < 0 || section >= m_datas.size()) return {};
    return asTexts(m_datas.at(section));
}

QVariant QpSelectedViewController::valueAt(const QpIndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= m_values.size()) return {};
    const QVariant entry = m_values.at(indexPath.section);
    if (entry.typeId() != QMetaType::QVariantList) return {};
    const QVariantList row = entry.toList();
    if (indexPath.row < 0 || indexPath.row >= row.size()) return {};
    return row.at(indexPath.row);
}

bool QpSelectedViewController::isCurrent(const QpIndexPath& indexPath) const {
    // An absent current id marks no row, even a row whose value is itself null.
    if (!m_iCurId.isValid() || m_iCurId.isNull()) return false;
    const QVariant value = valueAt(indexPath);
    return value.isValid() && sameNumber(value, m_iCurId);
}

int QpSelectedViewController::numberOfSectionsInTableView(QpTableView*) { return int(m_datas.size()); }

int QpSelectedViewController::numberOfRowsInSection(QpTableView*, int section) { return int(rowsOf(section).size()); }

QpTableViewCell* QpSelectedViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // The static_cast holds because viewDidLoad registers kCell with a factory for this cell
    // class.
    auto* cell = static_cast<QpSelectedViewControllerCell*>(tableView->dequeueReusableCell(kCell, indexPath));
    cell->ibLabel()->setText(rowsOf(indexPath.section).value(indexPath.row));
    cell->ibSelected()->setVisible(isCurrent(indexPath));
    return cell;
}

QString QpSelectedViewController::titleForHeaderInSection(QpTableView*, int section) {
    return m_titles.value(section);
}

QStringList QpSelectedViewController::sectionIndexTitlesForTableView(QpTableView*) { return m_titles; }

qreal QpSelectedViewController::heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // One hidden cell, made on first use and parented to the screen, is reused to measure the text
    // of every row.
    if (!m_prototype) {
        m_prototype = new QpSelectedViewControllerCell(this);
        m_prototype->hide();
    }
    int width = tableView->width();
    // The index bar narrows the text width only when section titles exist, since the bar shows
    // m_titles.
    if (auto* bar = tableView->sectionIndexBar(); bar && !m_titles.isEmpty()) width -= bar->sizeHint().width();
    const int fitting = m_prototype->fittingHeight(rowsOf(indexPath.section).value(indexPath.row), width) + 1;
    // One extra pixel is added to the fitted height, and no row is shorter than kMinimumHeight.
    return qMax(fitting, int(QpSelectedViewControllerCell::kMinimumHeight));
}

void QpSelectedViewController::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    // One pick per screen: a second tap while the screen pops reports nothing more.
    const QStringList rows = rowsOf(indexPath.section);
    if (m_picked || indexPath.row < 0 || indexPath.row >= rows.size()) return;
    // Only a screen inside a stack locks itself, since only that screen pops below; a screen shown
    // any other way can be picked again.
    m_picked = navigationController() != nullptr;
    const QString text = rows.at(indexPath.row);
    const QVariant value = valueAt(indexPath);
    // The delegate or the block may destroy the screen; the QPointer lets each later step stop
    // once it is gone.
    QPointer<QpSelectedViewController> self(this);
    if (QpSelectedViewControllerDelegate* d = m_delegate.get()) d->selectedSection(indexPath.section, indexPath.row, text, value);
    if (!self) return;
    if (Block b = m_block) b(indexPath.section, indexPath.row, text, value);
    if (!self) return;
    // The pop comes after both reports, so the delegate and the block still run while this screen
    // is on the stack.
    if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
}
