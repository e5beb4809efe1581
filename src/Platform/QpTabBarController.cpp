/*
 * Lays out a stacked content area above a fixed-height tab bar. Child controllers are held through
 * QPointer, so deleted ones drop out of viewControllers(), and m_selected indexes into that
 * filtered list. setSelectedIndex switches the stack page and, while this controller is on screen,
 * runs the disappearance and appearance transitions of the two children in a fixed order. The
 * default bar is rebuilt with one checkable button per title. A custom bar replaces it and from
 * then on gets no buttons or check updates from here.
 */
#include "QpTabBarController.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

QpTabBarController::QpTabBarController(QWidget* parent) : QpViewController(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* content = new QWidget(this);
    m_stack = new QStackedLayout(content);
    m_stack->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content, 1);
    m_tabBar = new QWidget(this);
    m_tabBar->setFixedHeight(kTabBarHeight);
    // The layout is parented to the bar and found again through m_tabBar->layout() in
    // rebuildDefaultBar.
    new QHBoxLayout(m_tabBar);
    layout->addWidget(m_tabBar);
}

QList<QpViewController*> QpTabBarController::viewControllers() const {
    QList<QpViewController*> out;
    // Skips entries whose controllers were deleted, so positions here can differ from positions in
    // m_controllers.
    for (const auto& p : m_controllers)
        if (p) out.append(p.data());
    return out;
}

void QpTabBarController::setViewControllers(const QList<QpViewController*>& controllers) {
    for (QpViewController* old : viewControllers())
        if (!controllers.contains(old)) old->deleteLater();
    m_controllers.clear();
    for (QpViewController* c : controllers) {
        if (!c) continue;
        c->setParentViewController(this);
        m_stack->addWidget(c);
        m_controllers.append(c);
    }
    // Reset so that setSelectedIndex(0) below does not return early when index 0 was already
    // selected; an empty list leaves it at -1.
    m_selected = -1;
    if (m_defaultBar) rebuildDefaultBar();
    if (!m_controllers.isEmpty()) setSelectedIndex(0);
}

QpViewController* QpTabBarController::selectedViewController() const {
    const QList<QpViewController*> list = viewControllers();
    return (m_selected >= 0 && m_selected < list.size()) ? list.at(m_selected) : nullptr;
}

QList<QpViewController*> QpTabBarController::childrenForAppearance() const {
    if (QpViewController* s = selectedViewController()) return {s};
    return {};
}

void QpTabBarController::setSelectedIndex(int index) {
    const QList<QpViewController*> list = viewControllers();
    // An out-of-range index or the current index changes nothing and sends no signal.
    if (index < 0 || index >= list.size() || index == m_selected) return;
    QpViewController* previous = selectedViewController();
    QpViewController* next = list.at(index);
    // Transitions run only while this controller is appearing or has appeared; otherwise the page
    // just switches.
    const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    // Both transitions begin before the page switch and both end after it, the old child first
    // each time.
    if (previous && onScreen) previous->beginAppearanceTransition(false, false);
    next->loadViewIfNeeded();
    if (onScreen) next->beginAppearanceTransition(true, false);
    m_selected = index;
    m_stack->setCurrentWidget(next);
    if (previous && onScreen) previous->endAppearanceTransition();
    if (onScreen) next->endAppearanceTransition();
    if (m_defaultBar) {
        // Buttons are matched to tabs by their order among the bar's children, which is the order
        // rebuildDefaultBar created them in.
        const auto buttons = m_tabBar->findChildren<QPushButton*>();
        for (int i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(i == index);
    }
    Q_EMIT selectedIndexChanged(index);
}

void QpTabBarController::setTabBar(QWidget* bar) {
    if (!bar || bar == m_tabBar) return;
    // The cast relies on the QVBoxLayout installed by the constructor.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->replaceWidget(m_tabBar, bar);
    // The replaced bar, default or custom, is deleted once control returns to the event loop.
    m_tabBar->deleteLater();
    m_tabBar = bar;
    // With a custom bar, setViewControllers no longer rebuilds buttons and selection no longer
    // checks them.
    m_defaultBar = false;
    bar->setParent(this);
    // A bar set while the bar is hidden starts hidden too.
    bar->setVisible(!m_tabBarHidden);
}

void QpTabBarController::setTabBarHidden(bool hidden) {
    m_tabBarHidden = hidden;
    m_tabBar->setVisible(!hidden);
}

void QpTabBarController::rebuildDefaultBar() {
    // Deletes every old button before making new ones, so the bar always has exactly one button
    // per live controller.
    auto* layout = static_cast<QHBoxLayout*>(m_tabBar->layout());
    while (layout->count() > 0) {
        QLayoutItem* it = layout->takeAt(0);
        delete it->widget();
        delete it;
    }
    const QList<QpViewController*> list = viewControllers();
    for (int i = 0; i < list.size(); ++i) {
        auto* b = new QPushButton(list.at(i)->title(), m_tabBar);
        b->setCheckable(true);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);   // tabs answer taps only, as on the phone
        // Each button captures its position, which stays correct because the buttons are rebuilt
        // whenever the controller list changes.
        connect(b, &QPushButton::clicked, this, [this, i] { setSelectedIndex(i); });
        layout->addWidget(b);
    }
}
