/*
 * Implements the navigation item that a bar reads for one screen, and the screen base class: lazy
 * view loading, the appearance state machine and modal presentation. Appearance takes two calls:
 * beginAppearanceTransition moves the state to Appearing or Disappearing and calls the will-hook,
 * and endAppearanceTransition completes the move and calls the did-hook; each passes the call on
 * to childrenForAppearance. Presentation links presenter and presented through guarded pointers
 * and hands the view to the key window; dismissal unlinks both and deletes the presented
 * controller later.
 */
#include "QpViewController.h"
#include "QpNavigationController.h"
#include "QpTabBarController.h"
#include "QpWindow.h"

void QpNavigationItem::setTitle(const QString& title) {
    m_title = title;
    // The setters emit changed without comparing, so a bar refreshes even when the value is the
    // same.
    Q_EMIT changed();
}

void QpNavigationItem::setTitleView(QWidget* view) {
    m_titleView = view;
    Q_EMIT changed();
}

// Bar items are held through QPointer; items destroyed elsewhere drop out of the returned list
// rather than appear as null.
static QList<QWidget*> alive(const QList<QPointer<QWidget>>& items) {
    QList<QWidget*> out;
    for (const auto& p : items)
        if (p) out.append(p.data());
    return out;
}

QList<QWidget*> QpNavigationItem::leftBarButtonItems() const { return alive(m_left); }
QList<QWidget*> QpNavigationItem::rightBarButtonItems() const { return alive(m_right); }

void QpNavigationItem::setLeftBarButtonItems(const QList<QWidget*>& items) {
    m_left.clear();
    for (QWidget* w : items) m_left.append(w);
    Q_EMIT changed();
}

void QpNavigationItem::setRightBarButtonItems(const QList<QWidget*>& items) {
    m_right.clear();
    for (QWidget* w : items) m_right.append(w);
    Q_EMIT changed();
}

void QpNavigationItem::setHidesBackButton(bool hides) {
    m_hidesBackButton = hides;
    Q_EMIT changed();
}

QpViewController::QpViewController(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, true);
    // Auto-fill paints the palette background, so the screen covers whatever lies under it.
    setAutoFillBackground(true);
}

QpViewController::~QpViewController() {
    // A controller that is still presenting deletes the presented one along with it; dismissal
    // clears m_presented first, so this does not run again for it.
    if (m_presented) delete m_presented.data();
}

void QpViewController::loadViewIfNeeded() {
    if (m_viewLoaded) return;
    // Set before viewDidLoad, so a call back into loadViewIfNeeded from the hook does not load a
    // second time.
    m_viewLoaded = true;
    viewDidLoad();
}

void QpViewController::setTitle(const QString& title) {
    m_title = title;
    // The comparison avoids a second changed signal when the navigation item already has this
    // title.
    if (m_navigationItem.title() != title) m_navigationItem.setTitle(title);
    Q_EMIT titleChanged(title);
}

void QpViewController::setStoryboardOrigin(const QString& storyboard, const QString& identifier) {
    m_storyboard = storyboard;
    m_identifier = identifier;
}

QpNavigationController* QpViewController::navigationController() const {
    // The walk starts at the parent, so a navigation controller never returns itself.
    for (QpViewController* p = m_parentController; p; p = p->parentViewController())
        if (auto* nav = qobject_cast<QpNavigationController*>(p)) return nav;
    return nullptr;
}

QpTabBarController* QpViewController::tabBarController() const {
    for (QpViewController* p = m_parentController; p; p = p->parentViewController())
        if (auto* tabs = qobject_cast<QpTabBarController*>(p)) return tabs;
    return nullptr;
}

void QpViewController::showEvent(QShowEvent* event) {
    loadViewIfNeeded();
    QWidget::showEvent(event);
}

void QpViewController::beginAppearanceTransition(bool appearing, bool animated) {
    loadViewIfNeeded();
    if (appearing) {
        // A repeated begin in the same direction is ignored, so neither this controller nor its
        // children get the will-hook twice; a begin in the other direction mid-transition switches
        // direction.
        if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing) return;
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing) return;
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    // Kept for endAppearanceTransition, which takes no animated flag.
    m_pendingAnimated = animated;
    for (QpViewController* child : childrenForAppearance())
        if (child) child->beginAppearanceTransition(appearing, animated);
}

void QpViewController::endAppearanceTransition() {
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_pendingAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_pendingAnimated);
    } else {
        // An end without a begin does nothing, and the children are not visited.
        return;
    }
    for (QpViewController* child : childrenForAppearance())
        if (child) child->endAppearanceTransition();
}

void QpViewController::presentViewController(QpViewController* controller, bool animated,
                                             std::function<void()> completion) {
    // Only one presented controller at a time. Presenting null or itself is ignored, as is
    // presenting with no key window, and completion is not called in these cases.
    if (!controller || controller == this || m_presented) return;
    QpWindow* window = QpWindow::keyWindow();
    if (!window) return;
    m_presented = controller;
    controller->m_presenting = this;
    window->presentModal(controller, animated);
    // completion runs as soon as presentModal returns.
    if (completion) completion();
}

void QpViewController::dismissViewController(bool animated, std::function<void()> completion) {
    // Called on the presented controller or on its presenter, as on the platform.
    QpViewController* presented = m_presented ? m_presented.data() : this;
    QpViewController* presenter = presented->m_presenting;
    // Not presented by anyone: nothing to dismiss, but completion still runs.
    if (!presenter) {
        if (completion) completion();
        return;
    }
    if (QpWindow* window = QpWindow::keyWindow()) window->dismissModal(presented, animated);
    presenter->m_presented = nullptr;
    presented->m_presenting = nullptr;
    // deleteLater rather than delete, because the call may come from the presented controller
    // itself.
    presented->deleteLater();
    if (completion) completion();
}
