/*
 * Builds the company-card screen as a full-bleed tab view that is filled only after one stat
 * request answers, so the two list pages are made on both the success and the failure path.
 * showTabs turns the two titles into tab items, each naming its list screen by storyboard and
 * name, and reloads the tab view against this controller. viewWillAppear sets the title bar at
 * every appearance, and its menu handler pushes the history or the rules onto the selected tab's
 * stack.
 */
#include "QpMainCompanyCardViewController.h"
#include "QpApiWallet.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTabView.h"
#include "QpTypedRequest.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Ties this class to the CompanyCard storyboard in the screen registry.
QP_REGISTER_SCREEN(QpMainCompanyCardViewController, QpStoryboards::CompanyCard);

QpMainCompanyCardViewController::QpMainCompanyCardViewController() {
    // Named after its screen id, as showTabs names the list pages.
    setObjectName(QpScreens::MainCompanyCard.nameString());
}

void QpMainCompanyCardViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabView = new QpTabView(this);
    m_tabView->setObjectName(u"ibTabView"_s);
    layout->addWidget(m_tabView);

    // The counts once; the lists are made when they have answered, with or without them.
    loadingShow();
    QpNetworking::instance()->POST(QpApiWallet::kGetCompanyVoucherStat, QJsonObject(),
        guarded([this](const QpModelRef<QpModelCompanyVoucherStat>& stat, const QpError& error, const QpResponse& response) {
            loadingHide();
            // A failed request, or one the networking layer already handled, still builds both
            // tabs, only without counts; returning before showTabs would leave the page empty.
            if (error || response.handled()) {
                showTabs(u"可用"_s, u"不可用"_s);
                return;
            }
            // For example, usableCount 3 and unableCount 0 give the titles "可用(3)" and "不可用(0)".
            showTabs(u"可用(%1)"_s.arg(stat->usableCount.toInt()), u"不可用(%1)"_s.arg(stat->unableCount.toInt()));
        }));
}

void QpMainCompanyCardViewController::showTabs(const QString& usableTitle, const QString& unableTitle) {
    const auto page = [](const QString& title, const QpScreenId& screen) {
        return QpTabViewItem(title, screen.storyboardString(), screen.nameString());
    };
    m_tabView->setFixSelector(true);
    // Order matters: the first tab is the usable list and the second the invalid one.
    m_tabView->setContents({page(usableTitle, QpScreens::CompanyCardList), page(unableTitle, QpScreens::CompanyCardInvalidList)});
    m_tabView->reload(this);
}

void QpMainCompanyCardViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNaviMoreItems({QpNaviMoreCode::Detail, QpNaviMoreCode::Explain});
    setNavigationTitle(u"企业卡券"_s, QpNaviTitleStyle::Text, QpNaviBackItem(), {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                       [self = QPointer<QpMainCompanyCardViewController>(this)](unsigned event, int index) {
                           // The QPointer makes a menu event that arrives after the page is gone
                           // do nothing, and false leaves any other event unhandled.
                           if (!self || event != QpNaviEvent::MoreItem) return false;
                           if (index == QpNaviMoreCode::Detail) {
                               QpPushScreen(QpSelectedTabStack(self), QpScreens::CompanyCardHistory);
                               return true;
                           }
                           if (index == QpNaviMoreCode::Explain) {
                               // The rules page gets helpType 1, while the merchant voucher list
                               // opens the same screen with no parameters.
                               QpPushScreen(QpSelectedTabStack(self), QpScreens::CompanyCardRule, {{u"helpType"_s, 1}});
                               return true;
                           }
                           return false;
                       });
}
