/*
 * Shows pages side by side under a strip of titles, with one screen per page. Two horizontal
 * collection views share this object as data source and delegate: the title strip holds one
 * selector cell per item, and the page strip holds one container cell per page, which takes that
 * page's screen view. reload creates the screens and selects page 0, and setSelectedIndex keeps
 * the underline, the appear and disappear calls and both strips' scrolling in step. Page swipes
 * come back through scrollViewDidEndDragging. The page strip does not scroll on its own, so pages
 * change only from code or from a tap on a title.
 */
#include "QpTabView.h"
#include "QpCollectionView.h"
#include "QpFlowLayout.h"
#include "QpLayoutConstraint.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpTabViewContainnerCell.h"
#include "QpTabViewSelectorCell.h"
#include "QpViewController.h"
#include "QpViewTag.h"

using namespace Qt::StringLiterals;

namespace {
const QString kSelectorCell = u"selectorCell"_s;
const QString kContainnerCell = u"containnerCell"_s;
}

QpTabView::QpTabView(QWidget* parent) : QWidget(parent) {
    m_shelf = new QWidget(this);
    // The shelf stays hidden, so screens parked on it are not drawn.
    m_shelf->hide();
    m_titleStrip = makeStrip();
    m_titleStrip->registerCell(kSelectorCell, []() { return new QpTabViewSelectorCell; });
    m_pageStrip = makeStrip();
    m_pageStrip->setPagingEnabled(true);
    // Paging is on but user scrolling is off, so the strip moves only when setSelectedIndex
    // scrolls it.
    m_pageStrip->setScrollEnabled(false);
    m_pageStrip->setAllowsSelection(false);
    m_pageStrip->registerCell(kContainnerCell, []() { return new QpTabViewContainnerCell; });

    using A = QpLayoutAttribute;
    QpLayoutConstraint::make(m_titleStrip, A::Top, this, A::Top);
    QpLayoutConstraint::make(m_titleStrip, A::Left, this, A::Left);
    QpLayoutConstraint::make(m_titleStrip, A::Right, this, A::Right);
    QpLayoutConstraint::make(m_titleStrip, A::Height, kTitleHeight);
    QpLayoutConstraint::make(m_pageStrip, A::Top, m_titleStrip, A::Bottom);
    QpLayoutConstraint::make(m_pageStrip, A::Left, this, A::Left);
    QpLayoutConstraint::make(m_pageStrip, A::Right, this, A::Right);
    QpLayoutConstraint::make(m_pageStrip, A::Bottom, this, A::Bottom);
    // The layout rules are applied at once, so both strips have their sizes before the first
    // reload asks for item sizes.
    QpLayoutConstraint::layoutIfNeeded(this);
}

QpTabView::~QpTabView() {
    // The strips are children and are destroyed after this body runs, so they are cut off here and
    // cannot call back into a half-destroyed tab view.
    m_titleStrip->setDataSource(nullptr);
    m_titleStrip->setDelegate(nullptr);
    m_pageStrip->setDataSource(nullptr);
    m_pageStrip->setDelegate(nullptr);
}

QpCollectionView* QpTabView::makeStrip() {
    auto* layout = new QpFlowLayout;
    layout->setScrollDirection(QpFlowLayout::ScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    layout->setSectionInset({});
    auto* strip = new QpCollectionView(layout, this);
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setShowsVerticalScrollIndicator(false);
    strip->setBackgroundColor(QpPalette::kWhite);
    // Both strips share this object as data source and delegate; each callback tells them apart by
    // comparing the collection view with the strip members.
    strip->setDataSource(this);
    strip->setDelegate(this);
    return strip;
}

void QpTabView::setFixSelector(bool fix) {
    m_fixSelector = fix;
    // The layout is rebuilt because sizeForItemAtIndexPath gives title widths that depend on this
    // flag.
    m_titleStrip->invalidateLayout();
}

void QpTabView::reload(QpViewController* parent, CreateBlock create) {
    // The index is reset first because setSelectedIndex ignores the index that is already
    // selected; without this, a reload while page 0 was selected would not select the new page 0.
    m_index = -1;
    for (const QPointer<QpViewController>& old : m_controllers) {
        if (!old) continue;
        old->setParentViewController(nullptr);
        old->hide();
        // The old screens are deleted later, since a cell may still be showing their views in this
        // pass.
        old->deleteLater();
    }
    m_controllers.clear();
    m_parent = parent;
    for (int i = 0; i < m_contents.size(); ++i) {
        const QpTabViewItem& item = m_contents.at(i);
        QpViewController* controller = QpScreenRegistry::instantiate(item.filename, item.storyBoardId);
        // A scene that does not exist shows an empty page, so that pages and titles stay in step.
        if (!controller) controller = new QpViewController;
        // Each screen is parked on the shelf until a container cell takes its view.
        controller->setParent(m_shelf);
        if (create) create(i, controller);
        controller->setParentViewController(parent);
        m_controllers.append(controller);
        // Each page's view is tagged with its page index.
        QpViewTag::setTag(controller->view(), i);
    }
    // The selection happens before the strips reload, so the new title cells read m_index and draw
    // the underline themselves.
    if (!m_contents.isEmpty()) setSelectedIndex(0, true, true);
    m_titleStrip->reloadData();
    m_pageStrip->reloadData();
}

void QpTabView::reloadTitle() { m_titleStrip->reloadData(); }

void QpTabView::setSelectedIndex(int index, bool scrollToSelector, bool scrollContainner) {
    if (index == m_index) return;
    if (index < 0 || index >= m_controllers.size()) return;
    // The old title loses its underline; when nothing was selected (m_index -1), or that cell is
    // not on screen, no cell is found and nothing changes.
    if (auto* cell = qobject_cast<QpTabViewSelectorCell*>(m_titleStrip->cellForItemAtIndexPath({0, m_index})))
        cell->setTheOne(false);
    if (QpViewController* current = getControllerWithIndex(m_index)) current->viewWillDisappear(true);
    m_index = index;
    if (auto* cell = qobject_cast<QpTabViewSelectorCell*>(m_titleStrip->cellForItemAtIndexPath({0, index})))
        cell->setTheOne(true);
    if (QpViewController* next = getControllerWithIndex(index)) next->viewWillAppear(true);
    // Scrolling is skipped when the strip does not yet have that item, for example during reload
    // before reloadData.
    if (scrollToSelector && m_titleStrip->numberOfSections() > 0 && index < m_titleStrip->numberOfItemsInSection(0))
        m_titleStrip->scrollToItemAtIndexPath({0, index}, QpCollectionView::ScrollPosition::Left, true);
    if (scrollContainner && m_pageStrip->numberOfSections() > 0 && index < m_pageStrip->numberOfItemsInSection(0))
        m_pageStrip->scrollToItemAtIndexPath({0, index}, QpCollectionView::ScrollPosition::Left, false);
}

void QpTabView::setIndex(int index) { setSelectedIndex(index, false, true); }

QpViewController* QpTabView::getControllerWithIndex(int index) const {
    if (index < 0 || index >= m_controllers.size()) return nullptr;
    return m_controllers.at(index);
}

QpViewController* QpTabView::getSelectedController() const { return getControllerWithIndex(m_index); }

int QpTabView::numberOfItemsInSection(QpCollectionView*, int) { return int(m_contents.size()); }

QpCollectionViewCell* QpTabView::cellForItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) {
    const int row = indexPath.row;
    if (collectionView == m_titleStrip) {
        auto* cell = static_cast<QpTabViewSelectorCell*>(collectionView->dequeueReusableCell(kSelectorCell, indexPath));
        // A row past the contents gets an empty title.
        cell->setTitle(row < m_contents.size() ? m_contents.at(row).pageTitile : QString());
        cell->setTheOne(row == m_index);
        return cell;
    }
    auto* cell = static_cast<QpTabViewContainnerCell*>(collectionView->dequeueReusableCell(kContainnerCell, indexPath));
    QpViewController* controller = getControllerWithIndex(row);
    // A page with no screen gets no view, which clears the cell.
    cell->setTabContentView(controller ? controller->view() : nullptr);
    return cell;
}

void QpTabView::didSelectItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) {
    // Taps on the page strip are ignored; selection there is turned off anyway.
    if (collectionView == m_titleStrip) setSelectedIndex(indexPath.row, false, true);
}

std::optional<QSizeF> QpTabView::sizeForItemAtIndexPath(QpCollectionView* cv, const QpCollectionViewLayout*,
                                                        const QpIndexPath&) {
    if (cv == m_titleStrip) {
        // With no contents the count is 1, so the division cannot be by zero.
        const qreal count = qMax<qreal>(1, m_contents.size());
        // When fixed, titles share the width evenly, so a width of 360 with 4 pages gives 90 each;
        // otherwise every title is kTitleWidth wide.
        return QSizeF(m_fixSelector ? width() / count : kTitleWidth, kTitleHeight);
    }
    // Each page fills the view below the title strip, and the height never goes below 0.
    return QSizeF(width(), qMax(0, height() - kTitleHeight));
}

void QpTabView::scrollViewDidEndDragging(QpScrollView* scrollView, bool) {
    if (scrollView != m_pageStrip) return;
    const int w = width();
    if (w <= 0) return;
    const qreal x = m_pageStrip->contentOffset().x();
    int page = int(x / w);
    // The page rounds to the nearest one. With width 320, an offset of 750 gives page 2 (remainder
    // 110 is not past 160), while 820 gives page 3 (remainder 180). A page past the end is ignored
    // by setSelectedIndex.
    if (int(x) % w > w / 2.0) page += 1;
    setSelectedIndex(page, true, false);
}
