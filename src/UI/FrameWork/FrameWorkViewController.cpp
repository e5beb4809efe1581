/*
 * Serves as the window's root after launch. viewDidLoad stores this frame in a process-wide weak
 * pointer, registers it as the current root frame, builds four navigation stacks as hidden
 * children, and only then creates the tab bar and asks it to select tab 0. tabAction keeps
 * m_shownIndex, shows and raises one stack, hides the rest and forwards appearance transitions to
 * the stacks that change. getNavigationController follows the bar's selected index instead. On
 * each resize, the stacks fill the frame and the bar sits along its bottom edge.
 */
#include "FrameWorkViewController.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpZbarService.h"
#include <QResizeEvent>

QP_REGISTER_SCREEN(FrameWorkViewController, QpStoryboards::FrameWork);

namespace {
// A QPointer clears itself when the frame is destroyed, so sharedInstance returns null both before
// any view loads and after the frame is gone.
QPointer<FrameWorkViewController>& shared() {
    static QPointer<FrameWorkViewController> frame;
    return frame;
}
}

FrameWorkViewController::FrameWorkViewController(QWidget* parent) : QpViewController(parent) {
    setObjectName(QpScreens::FrameWork.nameString());
}

FrameWorkViewController::~FrameWorkViewController() = default;

FrameWorkViewController* FrameWorkViewController::sharedInstance() { return shared(); }

// Anything the lookup returns that is not a navigation controller is deleted (a null is harmless)
// and replaced by a new empty stack. The frame becomes the stack's parent and owner, and the stack
// stays hidden until its tab is selected.
QpNavigationController* FrameWorkViewController::loadStack(const QpScreenId& stack) {
    QpViewController* controller = QpMakeScreen(stack);
    auto* nav = qobject_cast<QpNavigationController*>(controller);
    if (!nav) {
        // A missing scene still gives the tab an (empty) stack, so indices keep their meaning.
        delete controller;
        nav = new QpNavigationController;
    }
    nav->setParentViewController(this);
    nav->setParent(this);
    nav->hide();
    return nav;
}

// shared() is set here rather than in the constructor, so a frame whose view never loaded is never
// returned. The stacks must exist before createTabBar, because that lays them out and selects tab
// 0.
void FrameWorkViewController::viewDidLoad() {
    shared() = this;
    QpRootFrame::setCurrent(this);
    m_mainPageNv = loadStack(QpScreens::MainPageNavigation);
    m_favoriteNv = loadStack(QpScreens::CategoryNavigation);
    m_cartNv = loadStack(QpScreens::CartNavigation);
    m_mineNv = loadStack(QpScreens::MineNavigation);
    // This order fixes the tab indices: 0 home, 1 categories, 2 cart, 3 mine.
    m_nvArray = {m_mainPageNv, m_favoriteNv, m_cartNv, m_mineNv};
    createTabBar();
}

QList<QpNavigationController*> FrameWorkViewController::nvArray() const {
    QList<QpNavigationController*> out;
    for (const auto& nav : m_nvArray) out.append(nav.data());
    return out;
}

// This follows the bar's selected index, not m_shownIndex. It is null when there is no bar or the
// index is outside 0..3, for example -1.
QpNavigationController* FrameWorkViewController::getNavigationController() const {
    if (!m_tabBar) return nullptr;
    const int index = m_tabBar->selectedIndex();
    return index >= 0 && index < m_nvArray.size() ? m_nvArray.at(index).data() : nullptr;
}

void FrameWorkViewController::createTabBar() {
    // Recreating the bar deletes the old one first, so only one bar is ever a child of the frame.
    if (m_tabBar) delete m_tabBar.data();
    m_tabBar = new QpTabBarView(this);
    m_tabBar->setDelegate(this);
    m_tabBar->show();
    layoutChildren();
    m_tabBar->tapTabMenu(0);
}

// Hiding keeps the bar's place and size; only its alpha changes.
void FrameWorkViewController::hideTabBar() {
    if (m_tabBar) m_tabBar->setVisible(false);
}

void FrameWorkViewController::showTabBar() {
    if (m_tabBar) m_tabBar->setVisible(true);
}

void FrameWorkViewController::tapTabMenu(int index) {
    if (m_tabBar) m_tabBar->tapTabMenu(index);
}

// Only the stack currently shown receives appearance calls forwarded from the frame; before any
// tab is shown, none does.
QList<QpViewController*> FrameWorkViewController::childrenForAppearance() const {
    if (m_shownIndex >= 0 && m_shownIndex < m_nvArray.size() && m_nvArray.at(m_shownIndex))
        return {m_nvArray.at(m_shownIndex).data()};
    return {};
}

// The sender is either an integer index or a widget carrying a "tag" property. Anything else
// leaves the index at -1, so no stack changes and only the bar is raised. For example, tapping tab
// 2 while tab 0 shows begins stack 0 disappearing and then stack 2 appearing, but only while the
// frame itself is on screen.
void FrameWorkViewController::tabAction(const QVariant& sender) {
    int index = -1;
    if (sender.typeId() == QMetaType::Int || sender.typeId() == QMetaType::LongLong) index = sender.toInt();
    else if (auto* item = qobject_cast<QWidget*>(sender.value<QObject*>())) index = item->property("tag").toInt();
    if (index >= 0 && index < m_nvArray.size()) {
        const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
        QpNavigationController* previous =
            (m_shownIndex >= 0 && m_shownIndex < m_nvArray.size()) ? m_nvArray.at(m_shownIndex).data() : nullptr;
        QpNavigationController* next = m_nvArray.at(index);
        if (previous && previous != next && onScreen) previous->beginAppearanceTransition(false, false);
        if (next != previous && onScreen) next->beginAppearanceTransition(true, false);
        // Every other stack is hidden, so exactly one stack is visible after a valid tap.
        for (int i = 0; i < m_nvArray.size(); ++i)
            if (m_nvArray.at(i) && i != index) m_nvArray.at(i)->hide();
        m_shownIndex = index;
        next->show();
        next->raise();
        // The transitions end in the order they began. Re-tapping the shown tab runs no
        // transitions and just shows and raises it again.
        if (previous && previous != next && onScreen) previous->endAppearanceTransition();
        if (next != previous && onScreen) next->endAppearanceTransition();
    }
    // The bar is raised after the chosen stack so that the stack never covers it.
    if (m_tabBar) m_tabBar->raise();
}

// Each centre-button tap replaces the previous scanner service, and the unique_ptr deletes the old
// one.
void FrameWorkViewController::kingClick() {
    m_zbar.reset(QpZbarService::initZbarService(this));
    m_zbar->setInnerProcess(true);
    m_zbar->startScan();
}

void FrameWorkViewController::resizeEvent(QResizeEvent* event) {
    QpViewController::resizeEvent(event);
    layoutChildren();
}

// Stacks take the whole frame; the tab bar sits over their bottom 49 points.
void FrameWorkViewController::layoutChildren() {
    for (const auto& nav : m_nvArray)
        if (nav) nav->setGeometry(rect());
    // The bar's top edge is height minus kHeight. With the 49-point bar on a 667-point frame, it
    // spans y 618 to 667.
    if (m_tabBar) m_tabBar->setGeometry(0, height() - QpTabBarView::kHeight, width(), QpTabBarView::kHeight);
}
