/*
 * Runs the merchant list screen. viewDidLoad builds a plain table, makes this controller its data
 * source and delegate, and binds a paged Merchants list to the merchants-by-city call. That list
 * holds the loaded rows, and the table reads them through numberOfRowsInSection and
 * cellForRowAtIndexPath. Each page body comes from requestBody, which reads the keyword, the
 * category and the location at request time. The first request is sent at the end of viewDidLoad,
 * and tapping a row pushes the merchant detail screen.
 */
#include "QpMerchantListViewController.h"
#include "QpApiMerchant.h"
#include "QpLabel.h"
#include "QpMapService.h"
#include "QpMerchantCell.h"
#include "QpMerchantList.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include <cmath>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpMerchantListViewController, QpStoryboards::Merchant);

namespace {

// The integer value of a number, or of a number written as text; 0 for anything else.
qint64 integerOf(const QVariant& value) {
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok ? number : 0;
    }
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? qint64(number) : 0;
}
}  // namespace

QpMerchantListViewController::QpMerchantListViewController() { setObjectName(QpScreens::MerchantList.nameString()); }

QJsonObject QpMerchantListViewController::requestBody(qint64 startIdx) const {
    // Any value below 1 is sent as 0; for example "-3" and "abc" both become 0.
    const qint64 typeId = integerOf(m_merchantTypeId);
    // The position is read again for each page, so later pages use wherever the device is at that
    // moment.
    const QpLocationCoordinate location = QpMapService::instance()->location();
    QpPageQuery query;
    query.startIdx = startIdx;
    query.pageSize = Merchants::kDefaultPageSize;
    return query.parameters({
        {u"merchantTypeId"_s, typeId >= 1 ? typeId : 0},
        {u"regionId"_s, 0},
        {u"longitude"_s, location.longitude},
        {u"latitude"_s, location.latitude},
        {u"keyword"_s, QpIsBlank(m_keyWord) ? QString() : m_keyWord},
    });
}

void QpMerchantListViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_table = new QpTableView(QpTableView::Style::Plain, this);
    m_table->setObjectName(u"qpMerchantTable"_s);
    m_table->registerCell(QpMerchantCell::kIdentifier, [] { return new QpMerchantCell; });
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_list = new Merchants(this, m_table);
    // Only startIdx is taken from the page query, and the body is rebuilt on every page request.
    m_list->bind(QpApiMerchant::kGetMerchantsByCity, [this](const QpPageQuery& query) { return requestBody(query.startIdx); });
    m_list->header()->lastUpdatedTimeLabel()->hide();
    // Sizes the table to the controller right away, without waiting for a real resize.
    resizeEvent(nullptr);
    loadingData();
}

void QpMerchantListViewController::loadingData() { m_list->loadingData(); }

void QpMerchantListViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(u"商户"_s, QpNaviTitleStyle::Text, QpNaviBackItem(), {QpNaviItemCode::Back},
                       {QpNaviItemCode::More}, [](unsigned, int) { return false; });
}

void QpMerchantListViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has created the table.
    if (m_table) m_table->setGeometry(rect());
}

// There are no rows until viewDidLoad has created the list.
int QpMerchantListViewController::numberOfRowsInSection(QpTableView*, int) { return m_list ? int(m_list->count()) : 0; }

qreal QpMerchantListViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) { return QpMerchantCell::kHeight; }

QpTableViewCell* QpMerchantListViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpMerchantCell*>(tableView->dequeueReusableCell(QpMerchantCell::kIdentifier, indexPath));
    // A row past the loaded count gets back the dequeued cell without configuring it. A row with
    // no merchant is filled from a blank model.
    if (indexPath.row < m_list->count()) {
        const auto& item = m_list->at(indexPath.row);
        if (item->merchant) cell->configCell(*item->merchant);
        else cell->configCell(QpMerchantModle());
    }
    return cell;
}

void QpMerchantListViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // The row is deselected first, so it does not stay highlighted even when the tap is ignored.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= m_list->count()) return;
    const auto& item = m_list->at(indexPath.row);
    QpPushScreen(navigationController(), QpScreens::MerchantDetail, {{u"merchantId"_s, item->merchant->merchantId.toLongLong()}});
}
