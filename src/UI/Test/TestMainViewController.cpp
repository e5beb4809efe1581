/*
 * Fills the screen with a tab view of four pages. Each page names a storyboard scene, and the tab
 * view creates those screens through reload. A second later the first page is selected.
 */
#include "TestMainViewController.h"
#include "QpClock.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTabView.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(TestMainViewController, QpStoryboards::Test);

void TestMainViewController::viewDidLoad() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tab = new QpTabView(this);
    layout->addWidget(m_tab);
    // Each tab item carries its title and the storyboard and scene names of the screen to create.
    const auto page = [](const QString& title, const QpScreenId& screen) {
        return QpTabViewItem(title, screen.storyboardString(), screen.nameString());
    };
    m_tab->setContents({
        page(u"TestNet"_s, QpScreens::TestNet),
        page(u"page2"_s, QpScreens::TestPage2),
        page(u"page3"_s, QpScreens::TestPage2),
        page(u"page4"_s, QpScreens::TestPage1),
    });
    m_tab->reload(this);
    // The delayed selection goes through a guarded pointer, so a tab view destroyed in the
    // meantime is not touched.
    QPointer<QpTabView> tab = m_tab;
    QpDispatch::after(1000, this, [tab]() {
        if (tab) tab->setIndex(0);
    });
}

void TestMainViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"Test"_s);
}
