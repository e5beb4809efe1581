/*
 * Provides two test fixtures: a root frame that keeps one navigation stack per tab and a simple
 * screen. TestRootFrame shows only the selected stack and registers itself as the current root
 * frame while it exists. Every tab change goes through select, which wraps the visibility switch
 * in appearance transitions on the outgoing and incoming stacks. TestScreen shows a centred label
 * and runs a caller-supplied closure whenever it is about to appear. Taps are recorded in order
 * for later checks.
 */
#pragma once
// Small fixtures shared by the screen-base tests: a root frame with tab stacks and a screen whose
// appearance runs a set-up closure.
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <functional>

#include "QpBaseViewController.h"
#include "QpNavigationController.h"
#include "QpRootFrame.h"

// A root frame with one navigation stack per tab and a 49-point tab bar strip at the bottom.
class TestRootFrame : public QpViewController, public QpRootFrame {
public:
    // The stacks are reparented to the frame, so they die with it. select(0) runs before the frame
    // has appeared, so it only sets visibility.
    explicit TestRootFrame(const QList<QpNavigationController*>& stacks) : m_stacks(stacks) {
        for (QpNavigationController* nav : stacks) {
            nav->setParent(this);
            nav->setParentViewController(this);
        }
        select(0);
        QpRootFrame::setCurrent(this);
    }
    // Clears the global only if it still points here, so a frame registered later stays current.
    ~TestRootFrame() override {
        if (QpRootFrame::current() == this) QpRootFrame::setCurrent(nullptr);
    }

    // value() yields nullptr for an index outside the list, for example tab 7 with four stacks.
    QpNavigationController* getNavigationController() const override { return m_stacks.value(m_selected); }
    void hideTabBar() override { m_tabBarVisible = false; update(); }
    void showTabBar() override { m_tabBarVisible = true; update(); }
    void tapTabMenu(int index) override {
        m_taps.append(index);
        select(index);
    }
    // Only the selected stack receives appearance calls from the frame.
    QList<QpViewController*> childrenForAppearance() const override {
        if (QpNavigationController* nav = getNavigationController()) return {nav};
        return {};
    }

    bool tabBarVisible() const { return m_tabBarVisible; }
    int selectedIndex() const { return m_selected; }
    QList<int> taps() const { return m_taps; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QpViewController::resizeEvent(event);
        // The 49-point strip stays reserved even while the tab bar is hidden. For example, a
        // 375x667 frame gives stacks of 375x618.
        for (QpNavigationController* nav : m_stacks) nav->setGeometry(0, 0, width(), height() - 49);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!m_tabBarVisible) return;
        const QRect bar(0, height() - 49, width(), 49);
        p.fillRect(bar, QColor(250, 250, 250));
        p.fillRect(bar.left(), bar.top(), bar.width(), 1, QColor(226, 226, 226));
        const QStringList names{QStringLiteral("首页"), QStringLiteral("分类"), QStringLiteral("购物车"),
                                QStringLiteral("我的")};
        for (int i = 0; i < names.size(); ++i) {
            p.setPen(i == m_selected ? QColor(228, 57, 48) : QColor(149, 149, 149));
            // Each name gets a quarter of the width. On a 375-wide frame, tab 2 starts at x=187.
            p.drawText(QRect(i * width() / 4, bar.top(), width() / 4, 49), Qt::AlignCenter, names.at(i));
        }
    }

private:
    void select(int index) {
        QpNavigationController* before = m_stacks.value(m_selected);
        QpNavigationController* after = m_stacks.value(index);
        // Re-selecting the shown tab, or switching before the frame has appeared, sends no
        // transitions at all.
        const bool onScreen = appearance() == Appearance::Appeared && before != after;
        if (onScreen && before) before->beginAppearanceTransition(false, false);
        if (onScreen && after) after->beginAppearanceTransition(true, false);
        m_selected = index;
        // Visibility flips between begin and end, so each stack is told before and after it is
        // shown or hidden.
        for (int i = 0; i < m_stacks.size(); ++i) m_stacks.at(i)->setVisible(i == index);
        if (onScreen && before) before->endAppearanceTransition();
        if (onScreen && after) after->endAppearanceTransition();
    }
    QList<QpNavigationController*> m_stacks;
    int m_selected = 0;
    bool m_tabBarVisible = true;
    QList<int> m_taps;
};

// A screen that runs `onAppear` in viewWillAppear and shows a line of text on a light background.
class TestScreen : public QpBaseViewController {
public:
    explicit TestScreen(const QString& text = QString(), std::function<void(TestScreen*)> onAppear = {})
        : m_text(text), m_onAppear(std::move(onAppear)) {}
    void viewDidLoad() override {
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(m_text, this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(245, 245, 245));
        setPalette(p);
    }
    // Runs on every appearance, not only the first.
    void viewWillAppear(bool) override {
        if (m_onAppear) m_onAppear(this);
    }
    QString m_text;
    std::function<void(TestScreen*)> m_onAppear;
};
