/*
 * Runs the charity home screen: a table of projects whose header holds a banner carousel of
 * featured projects, a title with the project count and a "我的捐赠" button. viewDidLoad builds the
 * table and header, then attaches a pull-to-refresh header whose refresh runs netRequest; each
 * appearance calls beginRefreshing on it. A successful answer replaces m_datas, and handleData
 * rebuilds the banner, retitles and reloads the table. An error or an already-handled response
 * leaves the shown data untouched. Banner taps and row taps both go through openProject, which
 * pushes the detail screen with the project's id.
 */
#include "QpCharityListViewController.h"
#include "AdView.h"
#include "QpApiCharity.h"
#include "QpButton.h"
#include "QpCharityListTableViewCell.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpListTable.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpListRefresh.h"
#include "QpRefreshNormalHeader.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"
#include "QpUtility.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCharityListViewController, QpStoryboards::Charity);

namespace {
const QString kDefaultBanner = u"gydefaule"_s;
const QString kPicturePlaceholder = u"default640"_s;
constexpr unsigned kDotsCentred = 2;
constexpr int kDonationsWidth = 80;
}  // namespace

QpCharityListViewController::QpCharityListViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::CharityList.nameString());
}

void QpCharityListViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    // The lambda sets the fixed row height and registers the cell factory under the cell's
    // identifier, which cellForRowAtIndexPath later dequeues by.
    m_table = QpListTable::fill(this, u"ibTableView"_s, this, this, [](QpTableView* table) {
        table->setRowHeight(QpCharityListTableViewCell::kHeight);
        table->registerCell(QpCharityListTableViewCell::kIdentifier, [] { return new QpCharityListTableViewCell; });
    });
    // Must follow the table's creation. buildHeader installs its widget as the table header and
    // ends in handleData, which reloads m_table.
    buildHeader();

    // Attached last. m_header is a QPointer, so viewWillAppear's null check also covers a refresh
    // header that was never made or has been destroyed.
    m_header = QpListRefresh::attach(m_table, this, [this] { netRequest(); });
}

void QpCharityListViewController::buildHeader() {
    const int w = QpScreen::width();
    m_headerView = new QWidget;
    m_headerView->setObjectName(u"header"_s);
    QpPalette::fillBackground(m_headerView, QpPalette::kWhite);
    // Half the screen width for the 2:1 banner plus kTitleHeight (53) for the title row. On a
    // 375-wide screen that is 187 + 53 = 240.
    m_headerView->setFixedHeight(w / 2 + kTitleHeight);
    auto* column = new QVBoxLayout(m_headerView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bannerBox = new QWidget(m_headerView);
    m_bannerBox->setObjectName(u"qpCharityBanner"_s);
    m_bannerBox->setFixedHeight(w / 2);
    column->addWidget(m_bannerBox);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(QpPalette::kHudMargin, 0, QpPalette::kHudMargin, 0);
    m_title = QpLabel::styled(m_headerView, u"qpCharityTitle"_s, QpPalette::kFontCaption, QpPalette::kTextDark, true);
    m_myDonations = new QpButton(u"我的捐赠"_s, m_headerView);
    m_myDonations->setObjectName(u"qpMyDonations"_s);
    m_myDonations->setFontSize(QpPalette::kFontBody);
    m_myDonations->setTitleColor(QpPalette::kBrandRed);
    m_myDonations->setFixedSize(kDonationsWidth, QpPalette::kButtonRowHeight - QpPalette::kMargin);
    connect(m_myDonations, &QpButton::clicked, this, [this] { QpPushScreen(navigationController(), QpScreens::CharityMyList); });
    row->addWidget(m_title, 1);
    row->addWidget(m_myDonations);
    column->addLayout(row, 1);
    m_table->setTableHeaderView(m_headerView);
    // Runs with m_datas still empty, so the banner shows the default picture alone and the title
    // reads "公益项目 (0)" until the first answer.
    handleData();
}

void QpCharityListViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(QpNaviTitle(u"公益"_s));
    if (m_header) m_header->beginRefreshing();
}

void QpCharityListViewController::netRequest() {
    // Both paging fields are 0, and no later page is ever requested; each answer replaces the
    // whole model.
    QpNetworking::instance()->POST(
        QpApiCharity::kGetPublicWelfareHome, {{u"startIdx"_s, 0}, {u"pageSize"_s, 0}},
        guarded([this](const QpModelRef<QpModelCharityHome>& answer, const QpError& error, const QpResponse& response) {
            // The refresh ends before any outcome is checked, so the spinner stops on errors too.
            if (m_header) m_header->endRefreshing();
            if (error || response.handled()) return;   // what was shown stays
            m_datas = answer;
            handleData();
        }));
}

void QpCharityListViewController::handleData() {
    showBanner();
    // A missing model counts as zero projects.
    const qint64 count = m_datas ? m_datas->count : 0;
    setAttributedStrings(m_title, {u"公益项目"_s, u" (%1)"_s.arg(count)}, {std::nullopt, QpPalette::kTextGrey},
                         {std::nullopt, QpPalette::font(QpPalette::kFontBody)}, {});
    m_table->reloadData();
}

void QpCharityListViewController::showBanner() {
    // The pictures of the advertisements that have one, in their order; the default picture alone
    // when none has.
    m_bannerImages.clear();
    m_bannerProjects.clear();
    // Only advertisements with a non-blank logo enter, and each one appends to both lists
    // together. Index i of m_bannerImages and m_bannerProjects therefore always refer to the same
    // advertisement, which the tap callback relies on.
    if (m_datas) {
        for (const auto& ad : m_datas->advList) {
            const QString logo = ad.logo.toString();
            if (QpIsBlank(logo)) continue;
            m_bannerImages.append(logo);
            m_bannerProjects.append(ad.publicWelfareId.toLongLong());
        }
    }
    // The banner is made anew for each answer; the one before goes with its carousel timer.
    delete m_banner.data();
    const int w = QpScreen::width();
    // Pictures load over "default640"; without any the default picture stands alone.
    const QString shownPlaceholder = m_bannerImages.isEmpty() ? kDefaultBanner : kPicturePlaceholder;
    m_banner = AdView::adScrollViewWithFrame(QRect(0, 0, w, w / 2), m_bannerImages, shownPlaceholder, kDotsCentred,
                                             m_bannerBox);
    m_banner->setObjectName(u"qpCharityAdView"_s);
    // Before the box has been laid out its rect is empty, so the banner falls back to the
    // full-width 2:1 frame it was created with.
    m_banner->setGeometry(m_bannerBox->rect().isEmpty() ? QRect(0, 0, w, w / 2) : m_bannerBox->rect());
    m_banner->show();
    // The callback captures a QPointer rather than this, so a tap after the controller is gone
    // does nothing.
    QPointer<QpCharityListViewController> self(this);
    m_banner->setCallBack([self](int index, const QString&) {
        if (!self || index < 0 || index >= self->m_bannerProjects.size()) return;   // the default picture opens nothing
        self->openProject(self->m_bannerProjects.at(index));
    });
}

void QpCharityListViewController::openProject(qint64 publicWelfareId) {
    QpPushScreen(navigationController(), QpScreens::CharityDetail, {{u"publicWelfareId"_s, publicWelfareId}});
}

// One row per entry of m_datas->list; with no model the table is empty.
int QpCharityListViewController::numberOfRowsInSection(QpTableView*, int) {
    return m_datas ? int(m_datas->list.size()) : 0;
}

QpTableViewCell* QpCharityListViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpCharityListTableViewCell*>(
        tableView->dequeueReusableCell(QpCharityListTableViewCell::kIdentifier, indexPath));
    // The bounds check leaves a dequeued cell as it is for a row outside the list instead of
    // reading past it.
    if (m_datas && indexPath.row >= 0 && indexPath.row < m_datas->list.size())
        cell->configCell(m_datas->list.at(indexPath.row));
    return cell;
}

qreal QpCharityListViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) {
    return QpCharityListTableViewCell::kHeight;
}

void QpCharityListViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // The highlight is cleared before the bounds check, so it also goes for a row that opens
    // nothing.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (!m_datas || indexPath.row < 0 || indexPath.row >= m_datas->list.size()) return;
    openProject(m_datas->list.at(indexPath.row).publicWelfareId.toLongLong());
}
