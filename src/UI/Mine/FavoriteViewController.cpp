/*
 * Shows three favourite tabs, products, stores and merchants, each page a FavoriteList screen told
 * its tab index and this controller. The tabs start titled with a count of 0; every appearance
 * asks the session for the summary report, and handleRequestSummary rewrites the titles from its
 * counts, first from the report returned at once and again when the server answers. The tab named
 * by `selected` is chosen shortly after the tabs are built.
 */
#include "FavoriteViewController.h"
#include "QpClock.h"
#include "QpFavoriteViewController.h"
#include "QpModelSummaryReportPrivates.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSession.h"
#include "QpTabView.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(FavoriteViewController, QpStoryboards::Favorite);

namespace {
constexpr int kTabs = 3;
// Each %1 takes that tab's count, in the order products, stores, merchants.
const char16_t* const kTitles[kTabs] = {u"商品(%1)", u"门店(%1)", u"商户(%1)"};
}  // namespace

FavoriteViewController::FavoriteViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::Favorite.nameString());
}

void FavoriteViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tab = new QpTabView(this);
    m_tab->setObjectName(u"ibTab"_s);
    layout->addWidget(m_tab);
    for (int i = 0; i < kTabs; ++i)
        m_items.append(QpTabViewItem(QString::fromUtf16(kTitles[i]).arg(0), QpScreens::FavoriteList.storyboardString(),
                                     QpScreens::FavoriteList.nameString()));
    m_tab->setFixSelector(true);
    m_tab->setContents(m_items);
    QPointer<FavoriteViewController> self(this);
    // Each page is configured as the tab view creates it; a page of another class is left alone.
    m_tab->reload(this, [self](int index, QpViewController* controller) {
        auto* page = qobject_cast<QpFavoriteViewController*>(controller);
        if (!page) return;
        page->setType(uint(index));
        page->setFavoriteVC(self);
    });
    // Only 0 to 2 name a tab; a larger value leaves the tab view's own choice. The choice is
    // applied after kSelectDelayMs, and not at all if the screen or tab view is gone by then.
    if (m_selected <= 2) {
        const int index = int(m_selected);
        QpDispatch::after(kSelectDelayMs, this, [self, index] {
            if (self && self->m_tab) self->m_tab->setIndex(index);
        });
    }
}

void FavoriteViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"收藏"_s));
    netRequestSummary();
    hideTabBar(m_hideTabBar);
    // The layout's bottom margin keeps the tabs clear of a visible tab bar, and is 0 when it
    // hides.
    m_bottomHeight = m_hideTabBar ? 0 : QpPalette::kTabBarHeight;
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->setContentsMargins(0, 0, 0, m_bottomHeight);
}

void FavoriteViewController::netRequestSummary() {
    QPointer<FavoriteViewController> self(this);
    m_report = QpSession::instance()->getSumaryReport(
        true,
        [self](bool success) {
            if (!self || !success) return;
            self->m_report = QpSession::instance()->mineSumaryReport();
            self->handleRequestSummary();
        },
        true, false, false, false);
    // Runs at once on the report getSumaryReport returned, then again from the callback with the
    // refreshed one.
    handleRequestSummary();
}

void FavoriteViewController::handleRequestSummary() {
    const QpModelSummaryReportPrivates& privates = *m_report->privatesSummary;
    const qint64 counts[kTabs] = {privates.favoriteProductCount, privates.favoriteStoreCount,
                                  privates.favoriteMerchantCount};
    // For counts 3, 0 and 12 the titles become 商品(3), 门店(0) and 商户(12).
    for (int i = 0; i < kTabs && i < m_items.size(); ++i) m_items[i].pageTitile = QString::fromUtf16(kTitles[i]).arg(counts[i]);
    if (!m_tab) return;
    QList<QpTabViewItem> contents = m_tab->contents();
    // The tab view shows the titles of its own copy of the items, so the new titles are copied
    // into it and reloaded; both loops stop at the shorter list.
    for (int i = 0; i < contents.size() && i < m_items.size(); ++i) contents[i].pageTitile = m_items.at(i).pageTitile;
    m_tab->setContents(contents);
    m_tab->reloadTitle();
}
