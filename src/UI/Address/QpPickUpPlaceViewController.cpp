/*
 * Shows a merchant's pick-up places for the districts of the current city, reusing the region menu
 * with only the district column active. viewDidLoad fills the columns from the stored city id and
 * builds the menu inside m_bgView. The menu's opening selection reaches
 * menuDidSelectRowAtIndexPath, which calls loadPlaces to post the query after kRequestDelayMs and
 * refill m_places. The table reads m_places, and each cell reports its call button through
 * phoneClick. In choose mode, a row tap hands the place to the receiver and pops.
 */
#include "QpPickUpPlaceViewController.h"
#include "QpApiPickUp.h"
#include "QpClock.h"
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpPersistence.h"
#include "QpScreen.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include <QJsonValue>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpPickUpPlaceViewController, QpStoryboards::Address);

namespace {
const QString kCell = u"pickUpaddressCell"_s;
}  // namespace

QpPickUpPlaceViewController::QpPickUpPlaceViewController() { setObjectName(QpScreens::PickUpPlace.nameString()); }

void QpPickUpPlaceViewController::viewDidLoad() {
    QpRegionMenuViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    m_bgView = new QWidget(this);
    m_bgView->setObjectName(u"bgView"_s);
    m_table = new QpTableView(QpTableView::Style::Plain, this);
    m_table->setObjectName(u"tableView"_s);
    m_table->registerCell(kCell, [] { return new QpPickAddressCell; });
    m_table->setDataSource(this);
    m_table->setDelegate(this);

    // The selected city alone, its province alone, and its districts led by "全部区域". A city the
    // database lacks (or whose province is missing) leaves those columns empty; "全部区域" stays.
    m_cityId = QpUtility::getCityId();
    const QpModelRef<QpModelRegion> city = regionWithId(regionNumber(m_cityId));
    const QpModelRef<QpModelRegion> province = city ? regionWithId(regionNumber(city->parentId)) : QpModelRef<QpModelRegion>();
    if (city && province) {
        m_columns[0] << province;
        m_columns[1] << city;
        m_columns[2] = QpPersistence::instance()->districts(city->regionId.toLongLong());
    }
    // The all-districts row carries the id kAllDistricts, so loadPlaces sends it as a regionId
    // just like a real district.
    m_columns[2].prepend(namedRegion(u"全部区域"_s, kAllDistricts));
    m_rows[0] = m_rows[1] = m_rows[2] = 0;
    // m_bgView holds the menu band at the top; resizeEvent places the table below it.
    m_bgView->setGeometry(0, 0, width(), QpDropDownMenu::kHeight);
    createMenu(m_bgView);   // shows the titles, which chooses "全部区域" and loads its places
}

void QpPickUpPlaceViewController::viewWillAppear(bool animated) {
    QpRegionMenuViewController::viewWillAppear(animated);
    setNavigationTitle(m_canChoose ? u"选择自提点"_s : u"查看自提点"_s);
}

void QpPickUpPlaceViewController::resizeEvent(QResizeEvent* event) {
    // The host band is resized before the base class sizes the menu to its parent's width, so the
    // menu follows the new width in the same pass.
    if (m_bgView) m_bgView->setGeometry(0, 0, width(), QpDropDownMenu::kHeight);
    QpRegionMenuViewController::resizeEvent(event);
    if (m_table) m_table->setGeometry(0, QpDropDownMenu::kHeight, width(), height() - QpDropDownMenu::kHeight);
}

void QpPickUpPlaceViewController::menuDidSelectRowAtIndexPath(QpDropDownMenu*, int column, int row) {
    // Only the district column loads places; the province and city columns each hold one fixed
    // entry at most.
    if (column != 2 || row < 0 || row >= m_columns[2].size()) return;
    m_rows[2] = row;
    loadPlaces(m_columns[2].at(row));
}

void QpPickUpPlaceViewController::loadPlaces(const QpModelRef<QpModelRegion>& district) {
    // A null merchantId becomes a JSON null and is then removed, so the request omits the key
    // instead of sending null.
    QJsonObject body{{u"merchantId"_s, QJsonValue::fromVariant(m_merchantId)}};
    if (district->regionId.has()) body.insert(u"regionId"_s, district->regionId.json());
    if (body.value(u"merchantId"_s).isNull()) body.remove(u"merchantId"_s);
    loadingShow();
    // The body is captured by value because the request runs after the delay, when this call has
    // already returned.
    QpDispatch::after(kRequestDelayMs, this, [this, body] {
        QpNetworking::instance()->POST(QpApiPickUp::kGetPickUPList, body,
            guarded([this](const QpModelRef<QpModelPickUp>& answer, const QpError& error, const QpResponse& response) {
                loadingHide();
                if (error || response.handled()) return;   // the earlier places stay
                // Nulls in the reply's list are dropped, so table rows index m_places directly.
                m_places.clear();
                for (qsizetype i = 0; i < answer->list.size(); ++i)
                    if (!answer->list.isNull(i)) m_places << answer->list.value(i);
                m_table->reloadData();
            }));
    });
}

QpTableViewCell* QpPickUpPlaceViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpPickAddressCell*>(tableView->dequeueReusableCell(kCell, indexPath));
    cell->setPlace(*m_places.value(indexPath.row), indexPath, this);
    return cell;
}

qreal QpPickUpPlaceViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    // Heights use the screen width, the same width addressHeight wraps against.
    return QpPickAddressCell::fittedHeight(m_places.value(indexPath.row)->address.toString(), QpScreen::width());
}

void QpPickUpPlaceViewController::phoneClick(const QpIndexPath& indexPath) {
    // An index path outside the current places is ignored.
    if (indexPath.row < 0 || indexPath.row >= m_places.size()) return;
    QpUtility::dial(m_places.at(indexPath.row)->phoneNums.toString());
}

void QpPickUpPlaceViewController::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    if (!m_canChoose || indexPath.row < 0 || indexPath.row >= m_places.size()) return;
    // This only happens in choose mode. The screen pops even when no receiver was set, and that
    // case is logged.
    if (pickUpChooseDelegate* receiver = m_receiver.get()) receiver->upDatePickUpPlace(m_places.at(indexPath.row));
    else QpLog::error(u"pick-up place chooser closed without a receiver for its choice"_s);
    if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
}
