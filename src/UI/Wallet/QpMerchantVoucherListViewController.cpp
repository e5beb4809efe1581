/*
 * Shows the merchant vouchers in a table backed by a paged list that is bound to the
 * merchant-voucher request and reloaded quietly at each appearance. Row heights come from a hidden
 * prototype cell, configured with the row's item and measured at the screen width. Visible cells
 * are dequeued, given this controller as their delegate and their index path, then configured.
 * Every handler that turns an index path into an item first checks it against the list's count.
 * The three navigations differ in the stack they push onto and in how they pass the merchant id.
 */
#include "QpMerchantVoucherListViewController.h"
#include "QpApiWallet.h"
#include "QpListTable.h"
#include "QpPalette.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMerchantVoucherListViewController, QpStoryboards::MerchantVoucher);

QpMerchantVoucherListViewController::QpMerchantVoucherListViewController() {
    setObjectName(QpScreens::MerchantVoucherList.nameString());
}

// For example, " 42 " gives 42, while "" or "abc" gives 0 because toLongLong fails.
qint64 QpMerchantVoucherListViewController::merchantNumber(const QString& merchantId) {
    bool ok = false;
    const qint64 number = merchantId.trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

void QpMerchantVoucherListViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    // This controller is both the table's data source and its delegate; the registered factory
    // makes the cells that dequeueReusableCell returns.
    m_table = QpListTable::fill(this, u"tableView"_s, this, this, [](QpTableView* table) {
        table->registerCell(QpMerchantVoucherCell::kIdentifier, [] { return new QpMerchantVoucherCell; });
    });
    // Kept for measuring the rows; never shown.
    m_prototypeCell = new QpMerchantVoucherCell;
    // Parented to the controller so it is deleted with it, and hidden so that, as a child widget,
    // it is never drawn.
    m_prototypeCell->setParent(this);
    m_prototypeCell->hide();

    m_list = new Vouchers(this, m_table);
    // The request carries only the page query's own parameters, with no filter.
    m_list->bind(QpApiWallet::kGetMerchantVoucherList, [](const QpPageQuery& query) { return query.parameters(); });
    m_list->setEmptyPlaceholder({1, u"ic_tt_nb"_s, u"暂无商户卡券"_s, QString(), {}});
}

void QpMerchantVoucherListViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNaviMoreItems({QpNaviMoreCode::Detail, QpNaviMoreCode::Explain});
    setNavigationTitle(u"商户卡券"_s, QpNaviTitleStyle::Text, QpNaviBackItem(), {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                       [self = QPointer<QpMerchantVoucherListViewController>(this)](unsigned event, int index) {
                           if (!self || event != QpNaviEvent::MoreItem) return false;
                           if (index == QpNaviMoreCode::Detail) {
                               QpPushScreen(QpSelectedTabStack(self), QpScreens::MerchantVoucherHistory,
                                            {{u"merchantId"_s, u"0"_s}});
                               return true;
                           }
                           if (index == QpNaviMoreCode::Explain) {
                               QpPushScreen(QpSelectedTabStack(self), QpScreens::CompanyCardRule);
                               return true;
                           }
                           return false;
                       });
    // From the first entry on, at every appearance (back from the history, a recharge or a merchant).
    m_list->reloadQuietly();
}

// Zero rows until viewDidLoad has made the list.
int QpMerchantVoucherListViewController::numberOfRowsInSection(QpTableView*, int) { return m_list ? int(m_list->count()) : 0; }

qreal QpMerchantVoucherListViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_list->count()) return 0;
    // The prototype is reconfigured for every height query, so it holds the texts of the last row
    // asked about.
    m_prototypeCell->configCell(*m_list->at(indexPath.row));
    return m_prototypeCell->fittingHeight(QpScreen::width()) + 1;
}

QpTableViewCell* QpMerchantVoucherListViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // The unchecked cast relies on this identifier being registered only for
    // QpMerchantVoucherCell, as viewDidLoad does.
    auto* cell = static_cast<QpMerchantVoucherCell*>(tableView->dequeueReusableCell(QpMerchantVoucherCell::kIdentifier, indexPath));
    cell->setDelegate(this);
    cell->setRowIndexPath(indexPath);
    if (indexPath.row < m_list->count()) cell->configCell(*m_list->at(indexPath.row));
    return cell;
}

void QpMerchantVoucherListViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= m_list->count()) return;
    // The merchant page gets the id as a number through merchantNumber, and is pushed on this
    // controller's own navigation controller; the two buttons push on the selected tab's stack
    // instead.
    QpPushScreen(navigationController(), QpScreens::MerchantDetail,
                 {{u"merchantId"_s, merchantNumber(m_list->at(indexPath.row)->merchantId.toString())}});
}

void QpMerchantVoucherListViewController::detailClick(const QpIndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_list->count()) return;
    QpPushScreen(QpSelectedTabStack(this), QpScreens::MerchantVoucherHistory,
                 {{u"merchantId"_s, m_list->at(indexPath.row)->merchantId.toString()}});
}

void QpMerchantVoucherListViewController::rechargeClick(const QpIndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= m_list->count()) return;
    QpPushScreen(QpSelectedTabStack(this), QpScreens::MerchantVoucherRecharge,
                 {{u"voucherItem"_s, QVariant::fromValue(m_list->at(indexPath.row))}});
}
