/*
 * Lists the points records in a table under a header with time, points and kind columns. The table
 * is made once in viewDidLoad with a factory for the row cell. Each appearance posts one request
 * for the first records, shows or clears the empty-state view, stores the list and reloads. The
 * data source reads rows from m_datas, and a tapped row pushes the detail page with that record as
 * its recordDetail property.
 */
#include "QpWalletWelfareListViewController.h"

#include "QpApiWallet.h"
#include "QpLabel.h"
#include "QpListTable.h"
#include "QpNetworking.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpWalletPages.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpWalletWelfareListViewController, QpStoryboards::Wallet);

namespace {

const QString kCellReuse = u"cell"_s;
constexpr int kRowHeight = 50;
constexpr int kHeaderHeight = 36;

// Time on the left, the signed amount in the middle, the kind on the right.
QHBoxLayout* threeColumns(QWidget* parent, QpLabel* labels[3]) {
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(QpPalette::kMarginWide - 5, 0, QpPalette::kMarginWide - 5, 0);
    row->setSpacing(QpPalette::kMargin);
    const Qt::Alignment align[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const int stretch[3] = {5, 3, 3};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setAlignment(align[i] | Qt::AlignVCenter);
        row->addWidget(labels[i], stretch[i]);
    }
    return row;
}

class RecordCell : public QpTableViewCell {
public:
    RecordCell() : QpTableViewCell(Style::Default, kCellReuse) {
        // The labels pass taps through, so a tap anywhere on the row selects it.
        ibTime = QpPage::label(contentView(), QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::PassesTaps, u"ibTime"_s);
        ibAmount = QpPage::label(contentView(), QpPalette::kFontBody, QpPalette::kBrandRed, QpPage::PassesTaps, u"ibAmount"_s);
        ibType = QpPage::label(contentView(), QpPalette::kFontBody, QpPalette::kTextDark, QpPage::PassesTaps, u"ibType"_s);
        QpLabel* labels[3] = {ibTime, ibAmount, ibType};
        threeColumns(contentView(), labels);
        setAccessoryType(Accessory::DisclosureIndicator);
    }
    QpLabel* ibTime = nullptr;
    QpLabel* ibAmount = nullptr;
    QpLabel* ibType = nullptr;
};

}  // namespace

QpWalletWelfareListViewController::QpWalletWelfareListViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::WalletWelfareList.nameString());
}

void QpWalletWelfareListViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_tableView = QpListTable::fill(this, u"ibTableview"_s, this, this, [](QpTableView* table) {
        // Every dequeued cell comes from this factory, which is what lets cellForRowAtIndexPath
        // cast it to RecordCell.
        table->registerCell(kCellReuse, [] { return new RecordCell; });
    });
}

void QpWalletWelfareListViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    QpWalletPages::setBackAndHomeBar(this, u"积分历史"_s);
    netRecords();
}

void QpWalletWelfareListViewController::netRecords() {
    loadingShow();
    // Sent on each appearance, so coming back from a record loads the list again from the start.
    QpNetworking::instance()->POST(QpApiWallet::kGetIntegralRecordList, QJsonObject{{u"startIdx"_s, 0}, {u"pageSize"_s, kPageSize}},
        guarded([this](const QpModelRef<QpModelWelfareRecordList>& records, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            // An empty list shows the empty-state view over the table; a non-empty one removes it
            // in case an earlier load showed it.
            if (records->list.isEmpty())
                addListTypeView(m_tableView, 1, u"ic_tt_nb"_s, u"暂无积分历史记录"_s, QString(), {});
            else
                clearListTypeView(m_tableView);
            m_datas = records;
            m_tableView->reloadData();
        }));
}

int QpWalletWelfareListViewController::numberOfRowsInSection(QpTableView*, int) { return int(m_datas->list.size()); }

QpTableViewCell* QpWalletWelfareListViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<RecordCell*>(tableView->dequeueReusableCell(kCellReuse, indexPath));
    // Rows map one to one onto the list, in the order the server sent.
    const QpModelWelfareRecordItem& record = m_datas->list.at(indexPath.row);
    cell->ibTime->setText(record.igcgTime.toString());
    cell->ibAmount->setText(QpWalletPages::recordAmount(record));
    cell->ibType->setText(record.igcgTypeStr.toString());
    return cell;
}

qreal QpWalletWelfareListViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) { return kRowHeight; }
qreal QpWalletWelfareListViewController::heightForHeaderInSection(QpTableView*, int) { return kHeaderHeight; }
// No space is left below the section.
qreal QpWalletWelfareListViewController::heightForFooterInSection(QpTableView*, int) { return 0; }

QWidget* QpWalletWelfareListViewController::viewForHeaderInSection(QpTableView*, int) {
    // Built anew at each call, with its captions laid out in the same columns as the rows.
    auto* header = new QWidget;
    header->setObjectName(u"header"_s);
    QpPalette::fillBackground(header, QpPalette::kBarGrey);
    QpLabel* labels[3];
    const QString captions[3] = {u"时间"_s, u"积分"_s, u"类型"_s};
    for (int i = 0; i < 3; ++i) {
        labels[i] = QpPage::label(header, QpPalette::kFontSmall, QpPalette::kTextGrey, QpPage::Plain);
        labels[i]->setText(captions[i]);
    }
    threeColumns(header, labels);
    return header;
}

void QpWalletWelfareListViewController::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    const QpModelRef<QpModelWelfareRecordItem> record = m_datas->list.value(indexPath.row);
    // A row that yields no record opens nothing.
    if (!record) return;
    QpPushScreen(navigationController(), QpScreens::WalletWelfareDetail, {{u"recordDetail"_s, QVariant::fromValue(record)}});
}
