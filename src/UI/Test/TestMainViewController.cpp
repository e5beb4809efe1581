#include "TestMainViewController.h"
#include "QpClock.h"
#include "QpScreenRegistry.h"
#include "QpTabView.h"
#include <QVBoxLayout>

QP_REGISTER_SCREEN(TestMainViewController, "Test");

void TestMainViewController::viewDidLoad() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tab = new QpTabView(this);
    layout->addWidget(m_tab);
    const QString storyboard = QStringLiteral("Test");
    m_tab->setContents({
        QpTabViewItem(QStringLiteral("TestNet"), storyboard, QStringLiteral("TestNet")),
        QpTabViewItem(QStringLiteral("page2"), storyboard, QStringLiteral("Test2")),
        QpTabViewItem(QStringLiteral("page3"), storyboard, QStringLiteral("Test2")),
        QpTabViewItem(QStringLiteral("page4"), storyboard, QStringLiteral("Test1")),
    });
    m_tab->reload(this);
    QPointer<QpTabView> tab = m_tab;
    QpDispatch::after(1000, this, [tab]() {
        if (tab) tab->setIndex(0);
    });
}

void TestMainViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QStringLiteral("Test"));
}
