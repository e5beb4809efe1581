/*
 * Builds the store filter's form and hands its result back. Each appearance sets the cancel and
 * confirm bar, lays the form out from the current fields and fetches the merchants that have
 * stores. tableLayout is the one place the form is rebuilt: the merchant answer, reset and the
 * chooser's selectedSection each change a field and then call it. Selecting the merchant row
 * groups the merchants by first letter and pushes a chooser, whose pick returns through
 * selectedSection. confirm reads both values back from the table cells, not from the fields, and
 * passes them to the receiver.
 */
#include "QpShopFilterViewController.h"
#include "QpApiMerchant.h"
#include "QpFormTable.h"
#include "QpLetterGroups.h"
#include "QpLog.h"
#include "QpModelMerchantListByRecharge.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSelectedViewController.h"
#include "QpShopFilterViewControllerDelegate.h"
#include "QpTableLayout.h"
#include "QpTableLayoutCell.h"
#include "QpTableView.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpShopFilterViewController, QpStoryboards::Shop);

namespace {
constexpr int kStoreSide = 2;   // the call's store side (the product filter asks for side 1)
constexpr int kFooterHeight = 53;
}  // namespace

QpShopFilterViewController::QpShopFilterViewController() { setObjectName(QpScreens::ShopFilter.nameString()); }

QString QpShopFilterViewController::quickPayTitle() { return QpUtility::NSlocalizedStingKey(u"闪付商家"_s); }

void QpShopFilterViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_table = QpFormTable::make(this, this);
    m_table->setObjectName(u"qpShopFilterTable"_s);
}

void QpShopFilterViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // A guarded pointer, so a bar event that arrives after the page is gone does nothing.
    QPointer<QpShopFilterViewController> self(this);
    setNavigationTitle(u"筛选"_s, QpNaviTitleStyle::Text, QpNaviBackItem(), {QpNaviItemCode::Cancel},
                       {QpNaviItemCode::Confirm}, [self](unsigned event, int) {
                           if (self && event == QpNaviEvent::Confirm) self->confirm();
                           return false;   // the page pops after confirm and cancel alike
                       });
    // Lays the form out from the fields before any merchants arrive, so the merchant row reads
    // 全部商户 until the answer can supply a matching name.
    tableLayout();
    requestMerchants();
}

void QpShopFilterViewController::requestMerchants() {
    loadingShow();
    const QJsonObject body{{u"type"_s, kStoreSide}, {u"startIdx"_s, 0}, {u"pageSize"_s, 0}};
    QpNetworking::instance()->POST(QpApiMerchant::kGetMerchantsByProductOrStore, body,
        guarded([this](const QpModelRef<QpModelMerchantListByRecharge>& answer, const QpError& error, const QpResponse& response) {
            loadingHide();
            // On an error, or a response already handled, the old list and form stay as they are.
            if (error || response.handled()) return;
            // The list is replaced rather than appended, and null entries are skipped, so a second
            // appearance does not duplicate merchants.
            m_merchants.clear();
            for (qsizetype i = 0; i < answer->list.size(); ++i)
                if (!answer->list.isNull(i)) m_merchants << answer->list.value(i);
            tableLayout();
        }));
}

void QpShopFilterViewController::tableLayout() {
    // An unset merchant becomes 0, the all-merchants id, so the row's vId always carries a number;
    // after reset the cleared value turns into 0 here.
    if (!m_filterMerchant.isValid()) m_filterMerchant = 0;
    QString merchantText = kAllMerchants;
    for (const auto& merchant : m_merchants) {
        // Id 0 never matches a merchant and the first match wins; with a filter of 15 and a
        // merchant 15 named "X", the row shows "X".
        if (merchant->merchantId.toLongLong() == m_filterMerchant.toLongLong() && m_filterMerchant.toLongLong() != 0) {
            merchantText = merchant->name.toString();
            break;
        }
    }
    using QpFormTable::row;
    const QpFormValue quickPay = row(7, QpFormValue::dictionary({{"title", quickPayTitle()}, {"vBool", m_filterOnlyQuickPay}}));
    // The row's vId carries the merchant id, which confirm reads back from the cell.
    const QpFormValue merchant = row(0, QpFormValue::dictionary({{"title", kMerchantTitle}, {"detail", merchantText}, {"indicator", true},
                                                                 {"vId", QpFormValue::fromVariant(m_filterMerchant)}}));
    QpFormTable::show(m_table, this,
                      {QpFormTable::section({quickPay}),
                       QpFormTable::section({merchant}, QpFormTable::confirmFooter(u"重置"_s, u"ic_btm_gray"_s, kFooterHeight,
                                                                                   QpPalette::kTextDark))});
}

void QpShopFilterViewController::footer(QpTableView*, QpTableLayoutCell* footer, int type, const QString&, int) {
    // The footer's button runs reset.
    QpFormTable::onConfirm(footer, type, this, [this] { reset(); });
}

// After a reset, confirm would send false and merchant 0, because tableLayout turns the cleared id
// into 0.
void QpShopFilterViewController::reset() {
    m_filterOnlyQuickPay = false;
    m_filterMerchant = QVariant();
    tableLayout();
}

void QpShopFilterViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // The switch as the user left it survives the next layout.
    m_filterOnlyQuickPay = QpTableLayout::getCellValueWithTitle(m_table, quickPayTitle()).toBool();
    // The title text is compared, so only the merchant row opens the chooser.
    if (QpTableLayout::getCellTitleWithIndex(tableView, indexPath) == kMerchantTitle) openMerchantChooser();
}

// Section 0 is one untitled 全部商户 entry with value 0, and each letter group becomes a titled
// section of ids. For example, merchants with ids 3 and 8 under "A" give titles ["", "A"] and
// values [[0], [3, 8]].
void QpShopFilterViewController::openMerchantChooser() {
    QStringList letters;
    QList<QList<QpModelRef<QpMerchantModle>>> groups;
    QpGroupByLetter(m_merchants, [](const QpModelRef<QpMerchantModle>& merchant) { return merchant->firstLetter.toString(); },
                    &letters, &groups);
    QStringList titles{QString()};
    QList<QStringList> names{{kAllMerchants}};
    QVariantList values{QVariant(QVariantList{0})};
    for (qsizetype i = 0; i < letters.size(); ++i) {
        QStringList groupNames;
        QVariantList groupIds;
        for (const auto& merchant : groups.at(i)) {
            groupNames << merchant->name.toString();
            groupIds << merchant->merchantId.toLongLong();
        }
        titles << letters.at(i);
        names << groupNames;
        values << QVariant(groupIds);
    }
    QpPushScreenAs<QpSelectedViewController>(navigationController(), QpScreens::Selected,
                                             [&](QpSelectedViewController& chooser) {
        chooser.setDelegate(this);
        chooser.setTitles(titles);
        chooser.setDatas(names);
        chooser.setValues(values);
        chooser.setICurId(m_filterMerchant);
    });
}

// The chosen id replaces the merchant and the form is redrawn; the switch keeps its state because
// didSelectRowAtIndexPath stored it before the chooser opened.
void QpShopFilterViewController::selectedSection(int, int, const QString&, const QVariant& value) {
    m_filterMerchant = value;
    tableLayout();
}

void QpShopFilterViewController::confirm() {
    // The cells are read rather than the fields, so a switch the user just toggled counts even if
    // no later select stored it.
    const bool only = QpTableLayout::getCellValueWithTitle(m_table, quickPayTitle()).toBool();
    const QVariant merchant = QpTableLayout::getCellValueWithTitle(m_table, kMerchantTitle).toVariant();
    // With no receiver, only an error is logged; the page still pops, because the bar callback
    // returns false.
    if (QpShopFilterViewControllerDelegate* receiver = m_receiver.get()) receiver->filteredOnlyQuickPay(only, merchant);
    else QpLog::error(u"store filter confirmed without a receiver for its choice"_s);
}
