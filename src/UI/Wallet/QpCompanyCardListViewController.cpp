/*
 * Shows one type of company card as a paged table of card rows. viewDidLoad builds the table and
 * registers the cell kind for that type. It then binds a paged list to the voucher-list call with
 * the type as a request parameter and starts the first load. The data-source and delegate methods
 * all read that list, and a tapped row pushes the detail screen with the card as its voucherItem
 * input. The invalid list differs only in cardType returning 0, which picks the other cell
 * identifier, empty-state text and request type.
 */
#include "QpCompanyCardListViewController.h"
#include "QpApiWallet.h"
#include "QpCompanyCardCell.h"
#include "QpListTable.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpCompanyCardListViewController, QpStoryboards::CompanyCard);
QP_REGISTER_SCREEN(QpCompanyCardInvalidListViewController, QpStoryboards::CompanyCard);

QpCompanyCardListViewController::QpCompanyCardListViewController() {
    setObjectName(QpScreens::CompanyCardList.nameString());
}

QpCompanyCardInvalidListViewController::QpCompanyCardInvalidListViewController() {
    setObjectName(QpScreens::CompanyCardInvalidList.nameString());
}

void QpCompanyCardListViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    // Worked out once and captured by value, so the cell factory keeps the choice without reaching
    // back into this object.
    const bool usable = cardType() == 1;
    m_table = QpListTable::fill(this, u"tableView"_s, this, this, [usable](QpTableView* table) {
        // The cards stand apart on the grey ground; a row line would show in the gap beside each card.
        table->setSeparatorStyle(QpTableView::SeparatorStyle::None);
        table->registerCell(usable ? QpCompanyCardCell::kIdentifier : QpCompanyCardCell::kInvalidIdentifier,
                            [usable] { return new QpCompanyCardCell(usable); });
    });

    // Made after the table because it drives that table. Until this line m_list is null, which is
    // why the row count guards it.
    m_list = new Cards(this, m_table);
    const int type = cardType();
    m_list->bind(QpApiWallet::kGetCompanyVoucherList,
                 [type](const QpPageQuery& query) { return query.parameters({{u"type"_s, type}}); });
    // The empty state's text follows the same usable/other split as the cells.
    m_list->setEmptyPlaceholder({1, u"ic_tt_nb"_s, usable ? u"暂无可用的企业卡券"_s : u"暂无不可用的企业卡券"_s, QString(), {}});
    m_list->loadingData();
}

// Gives 0 rows while the list does not exist yet, so the table can be asked for rows during its
// own setup.
int QpCompanyCardListViewController::numberOfRowsInSection(QpTableView*, int) { return m_list ? int(m_list->count()) : 0; }

qreal QpCompanyCardListViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) {
    return QpCompanyCardCell::kHeight;
}

QpTableViewCell* QpCompanyCardListViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    const bool usable = cardType() == 1;
    auto* cell = static_cast<QpCompanyCardCell*>(tableView->dequeueReusableCell(
        usable ? QpCompanyCardCell::kIdentifier : QpCompanyCardCell::kInvalidIdentifier, indexPath));
    // A row past the loaded count gets its cell back unconfigured instead of reading outside the
    // list.
    if (indexPath.row < m_list->count()) cell->configCell(*m_list->at(indexPath.row));
    return cell;
}

void QpCompanyCardListViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Deselection comes first, so the highlight clears even for a row outside the list, which then
    // opens nothing.
    if (indexPath.row < 0 || indexPath.row >= m_list->count()) return;
    QpPushScreen(QpSelectedTabStack(this), QpScreens::CompanyCardDetail,
                 {{u"voucherItem"_s, QVariant::fromValue(m_list->at(indexPath.row))}});
}
