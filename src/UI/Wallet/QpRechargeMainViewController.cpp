/*
 * Builds the recharge hub: a grey page filled edge to edge by a tab view whose two tabs hold the
 * member-card and mobile top-up screens, each located by its storyboard and screen name, plus a
 * "充值订单" button that opens the order list. viewDidLoad creates the widgets once, and
 * viewWillAppear sets the navigation bar on every appearance, passing that button to it as an
 * item.
 */
#include "QpRechargeMainViewController.h"

#include "QpButton.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTabView.h"
#include "QpTabViewItem.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpRechargeMainViewController, QpStoryboards::Recharge);

QpRechargeMainViewController::QpRechargeMainViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::RechargeMain.nameString());
}

void QpRechargeMainViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabView = new QpTabView(this);
    m_tabView->setObjectName(u"ibTabView"_s);
    layout->addWidget(m_tabView);
    m_tabView->setFixSelector(true);
    const auto page = [](const QString& title, const QpScreenId& screen) {
        return QpTabViewItem(title, screen.storyboardString(), screen.nameString());
    };
    m_tabView->setContents({page(u"会员卡充值"_s, QpScreens::RechargeMember), page(u"话费充值"_s, QpScreens::RechargeMobile)});
    m_tabView->reload(this);

    // The button gets no parent here; it only appears once viewWillAppear hands it to the
    // navigation bar.
    m_list = new QpButton(u"充值订单"_s);
    m_list->setObjectName(u"listButton"_s);
    m_list->setFontSize(QpPalette::kFontCaption);
    m_list->setTitleColor(QpPalette::kTextDark);
    m_list->setFixedSize(QpPalette::kBarHeight * 2, QpPalette::kBarHeight);
    connect(m_list, &QpButton::clicked, this, [this] { actionList(); });
}

void QpRechargeMainViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // This runs on every appearance and uses the button made in viewDidLoad, so viewDidLoad must
    // have run first.
    setNavigationTitle(QpNaviTitle(u"转充"_s), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems{QpNaviItemCode::Back},
                       QpNaviItems{QpNaviItem(m_list)});
}

void QpRechargeMainViewController::actionList() {
    QpPushScreen(navigationController(), QpScreens::OrderList, {{u"onlyCZ"_s, true}});
}
