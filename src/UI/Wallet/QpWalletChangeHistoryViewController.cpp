/*
 * Lists wallet changes through a paged list bound to the wallet change list API. Subclasses supply
 * the title, the empty message, the request filters and the detail screen. viewDidLoad creates the
 * table, registers the change cell and binds the list so each page request merges the subclass's
 * filters into the paging parameters. It then starts the first load. The table's data source
 * answers from the list, and a row tap pushes the detail screen with the tapped item as its "item"
 * property.
 */
#include "QpWalletChangeHistoryViewController.h"
#include "QpApiWallet.h"
#include "QpListTable.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"
#include "QpWalletChangeCell.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Each concrete list is registered with its own storyboard; the abstract base is not registered.
QP_REGISTER_SCREEN(QpoCompanyCardHistoryViewController, QpStoryboards::CompanyCard);
QP_REGISTER_SCREEN(QpMerchantVoucherHistoryViewController, QpStoryboards::MerchantVoucher);

namespace {
// The paymentType values sent to the server for company cards and for merchant vouchers.
constexpr int kCompanyCards = 5;
constexpr int kMerchantVouchers = 6;
}  // namespace

void QpWalletChangeHistoryViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_table = QpListTable::fill(this, u"tableView"_s, this, this, [](QpTableView* table) {
        table->registerCell(QpWalletChangeCell::kIdentifier, [] { return new QpWalletChangeCell; });
    });

    m_list = new Changes(this, m_table);
    m_list->bind(QpApiWallet::kGetWalletItemChangeList,
                 [this](const QpPageQuery& query) { return query.parameters(filters()); });
    m_list->setEmptyPlaceholder({1, u"ic_tt_nb"_s, emptyMessage(), QString(), {}});
    m_list->setEmptyPlaceholderView(this);
    // The first load starts while the view loads, so merchantId must be set before then to reach
    // the first page.
    m_list->loadingData();
}

void QpWalletChangeHistoryViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(title(), QpNaviTitleStyle::Text, QpNaviBackItem(), {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                       [](unsigned, int) { return false; });
}

// Before viewDidLoad creates the list, the table reports no rows.
int QpWalletChangeHistoryViewController::numberOfRowsInSection(QpTableView*, int) { return m_list ? int(m_list->count()) : 0; }

qreal QpWalletChangeHistoryViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) {
    return QpWalletChangeCell::kHeight;
}

QpTableViewCell* QpWalletChangeHistoryViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpWalletChangeCell*>(tableView->dequeueReusableCell(QpWalletChangeCell::kIdentifier, indexPath));
    // For a row beyond the list, the dequeued cell is returned without being filled and keeps
    // whatever it showed before.
    if (indexPath.row < m_list->count()) cell->configCell(*m_list->at(indexPath.row));
    return cell;
}

void QpWalletChangeHistoryViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The row is deselected first, so the highlight clears even when the row is out of range and
    // nothing opens.
    if (indexPath.row < 0 || indexPath.row >= m_list->count()) return;
    // The key "item" matches the item property of the detail pages, which receive the same model
    // reference the list holds.
    QpPushScreen(QpSelectedTabStack(this), detailScreen(), {{u"item"_s, QVariant::fromValue(m_list->at(indexPath.row))}});
}

QpoCompanyCardHistoryViewController::QpoCompanyCardHistoryViewController() {
    setObjectName(QpScreens::CompanyCardHistory.nameString());
}

QString QpoCompanyCardHistoryViewController::title() const { return u"企业券历史"_s; }
QString QpoCompanyCardHistoryViewController::emptyMessage() const { return u"暂无企业券历史记录"_s; }
QJsonObject QpoCompanyCardHistoryViewController::filters() const { return {{u"paymentType"_s, kCompanyCards}}; }

QpMerchantVoucherHistoryViewController::QpMerchantVoucherHistoryViewController() {
    setObjectName(QpScreens::MerchantVoucherHistory.nameString());
}

QString QpMerchantVoucherHistoryViewController::title() const { return u"商户券历史"_s; }
QString QpMerchantVoucherHistoryViewController::emptyMessage() const { return u"暂无商户券历史记录"_s; }
QJsonObject QpMerchantVoucherHistoryViewController::filters() const {
    // merchantId is sent as the stored string, which is empty if it was never set.
    return {{u"paymentType"_s, kMerchantVouchers}, {u"merchantId"_s, m_merchantId}};
}
