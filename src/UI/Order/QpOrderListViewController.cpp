/*
 * Runs the order list screen: a row of drop-down filters above a paged table of orders. Filter
 * choices update the status, days, completion and category fields, which requestBody turns into
 * the query for each page, and each choice is followed by a reload 100 ms later. Each time the
 * screen appears it reloads the first page and sets the navigation bar and its own back-swipe
 * rule; while it is visible, an "order" notification reloads the list quietly. A tap opens the
 * detail screen for the order's type, and the delete swipe posts a deletion, then removes the row
 * by id.
 */
#include "QpOrderListViewController.h"
#include "QpApiOrder.h"
#include "QpSession.h"
#include "QpClock.h"
#include "QpDropListView.h"
#include "QpDropListViewButtonTypeBase.h"
#include "QpDropListViewOption.h"
#include "QpLabel.h"
#include "QpModelOrderList.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpOrderListViewCell.h"
#include "QpPalette.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"
#include "QpTableViewCellSweepAction.h"
#include "QpTypedRequest.h"
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpOrderListViewController, QpStoryboards::Order);

namespace {
const QString kTitle = u"我的订单"_s;
const QString kAllStatus = u"全部状态"_s;
const QString kAllTime = u"全部时间"_s;
const QString kAllCategories = u"全部分类"_s;
const QString kCompleted = u"已完成"_s;
// Delay in milliseconds between a filter choice and the reload it triggers.
constexpr qint64 kFilterDelayMs = 100;

// The status button's table: position -> status, and its name.
struct StatusEntry {
    qint64 status;
    const char16_t* name;
};
// The position in this table is the index in the status drop-down, and status 3 has no entry;
// statusName and statusIndex both search it by status.
constexpr StatusEntry kStatusNames[] = {{0, u"全部状态"}, {1, u"待确认"}, {2, u"待付款"}, {4, u"已付款"},
                                        {5, u"待发货"}, {6, u"待收货"}, {7, u"充值中"}, {8, u"已完成"}};

// Where going back leads: the first of these screens found on the stack (its lowest instance) decides.
struct BackRule {
    QpScreenId screen;
    bool toRoot;   // pop to the root of the stack instead of to that screen
};
// Rules are tried in array order, so a product, shop, merchant or cart screen takes priority over
// the pay and result screens, which pop to the root instead.
constexpr BackRule kBackRules[] = {
    {QpScreens::ProductDetail, false}, {QpScreens::ShopDetail, false},
    {QpScreens::MerchantDetail, false}, {QpScreens::Cart, false},
    {QpScreens::Pay, true},            {QpScreens::NewPay, true},
    {QpScreens::ProductCoupon, true},  {QpScreens::ShopQuickOpResult, true},
};

// The detail screen of each order type (none for type 3 and unknown types).
std::optional<QpScreenId> detailScreen(qint64 orderType) {
    // Types that QpOrderModle maps to no screen fall through to an empty optional, and openOrder
    // then does nothing.
    switch (QpOrderModle::detailScreen(orderType)) {
    case QpOrderModle::DetailScreen::Standard: return QpScreens::StandProductDetail;
    case QpOrderModle::DetailScreen::Offline: return QpScreens::OfflineProductDetail;
    case QpOrderModle::DetailScreen::NonStandard: return QpScreens::NoStandardOrderDetail;
    case QpOrderModle::DetailScreen::Recharge: return QpScreens::RechargeOrderDetail;
    case QpOrderModle::DetailScreen::MerchantVoucher: return QpScreens::MerchantVoucherDetail;
    case QpOrderModle::DetailScreen::None: break;
    }
    return {};
}
}  // namespace

QpOrderListViewController::QpOrderListViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::OrderList.nameString());
}

QpOrderListViewController::~QpOrderListViewController() {
    // viewDidDisappear normally removes the observer; this also covers destruction while it is
    // still registered.
    QpNotificationCenter::defaultCenter().removeObserver(m_orderObserver);
    // The screens pushed above the list follow the stack's own back swipe, not the list's rule.
    setBackSwipe(QpBackSwipe::Standard);
}

QString QpOrderListViewController::statusName(qint64 status) {
    for (const StatusEntry& entry : kStatusNames)
        if (entry.status == status) return QString::fromUtf16(entry.name);
    // An unknown status gets the name of the first entry, which matches the fallback to position 0
    // in statusIndex.
    return kAllStatus;
}

int QpOrderListViewController::statusIndex(qint64 status) {
    for (int i = 0; i < int(std::size(kStatusNames)); ++i)
        if (kStatusNames[i].status == status) return i;
    return 0;
}

void QpOrderListViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    // Category names are copied once at load. filterChanged later indexes the session list itself
    // by the chosen position, so both rely on the same order.
    for (const auto& category : QpSession::instance()->merchantCategoryList())
        m_categories << category.name.toString();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_dropList = new QpDropListView(this);
    m_dropList->setObjectName(u"ibDropList"_s);
    m_dropList->setFixedHeight(QpPalette::kButtonRowHeight);
    layout->addWidget(m_dropList);
    m_table = new QpTableView(QpTableView::Style::Plain, this);
    m_table->setObjectName(u"orderListTable"_s);
    m_table->setRowHeight(QpOrderListViewCell::kHeight);
    m_table->setSeparatorInset({0, 0, 0, 0});
    m_table->registerCell(QpOrderListViewCell::kIdentifier, [] { return new QpOrderListViewCell; });
    layout->addWidget(m_table, 1);

    m_orders = new Orders(this, m_table);
    // Each page request asks requestBody for its body with that page's start index, so the filter
    // fields are read when the page is requested, not when it is bound.
    m_orders->bind(QpApiOrder::kGetMyOrders, [this](const QpPageQuery& query) { return requestBody(query.startIdx); });
    QPointer<QpOrderListViewController> self(this);
    // The placeholder's action opens the product list; the QPointer turns null if the screen is
    // destroyed first, so a late tap does nothing.
    m_orders->setEmptyPlaceholder({1, u"ic_unorder_gray"_s, u"您还没有相关订单"_s, u"随便逛逛吧"_s, [self] {
                                       if (self) self->openProductList();
                                   }});
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    buildDropList();
}

void QpOrderListViewController::buildDropList() {
    QVariantList statusKeys, statusVals;
    for (const StatusEntry& entry : kStatusNames) statusKeys << QString::fromUtf16(entry.name);
    // The values run parallel to the names above. The last name, 已完成, carries 0; filterChanged
    // marks completion through m_completed instead.
    for (qint64 value : {0, 1, 2, 4, 5, 6, 7, 0}) statusVals << value;
    const QVariantMap status{{u"type"_s, 0}, {u"title"_s, kAllStatus}, {u"keys"_s, statusKeys},
                             {u"vals"_s, statusVals}, {u"index"_s, statusIndex(m_orderStatus)}};
    const QVariantMap time{{u"type"_s, 0}, {u"title"_s, kAllTime},
                           {u"keys"_s, QVariantList{kAllTime, u"今天"_s, u"最近一周"_s, u"最近一月"_s}},
                           {u"vals"_s, QVariantList{0, 1, 7, 30}}, {u"index"_s, 0}};
    // The category button has names but no values; filterChanged maps its chosen position back to
    // the session's category list.
    const QVariantMap category{{u"type"_s, 0}, {u"title"_s, kAllCategories},
                               {u"keys"_s, QVariant(m_categories)}, {u"index"_s, 0}};
    // filterChanged tells the three buttons apart by comparing the reported title with their
    // default titles.
    m_dropList->initDropList({{u"list"_s, QVariantList{status, time, category}}}, this,
                             [this](quint64, const QString& title) { filterChanged(title); });
}

void QpOrderListViewController::filterChanged(const QString& title) {
    if (title == kAllStatus) {
        // Choosing 已完成 sends status 0 with complete = 2 and turns on the delete swipe. Any other
        // choice sends its own status with complete = 0 and turns the swipe off.
        m_orderStatus = m_dropList->getSelectedListValWithButtonIndex(0).toLongLong();
        const bool completed = m_dropList->getSelectedListKeyWithButtonIndex(0) == kCompleted;
        m_completed = completed ? 2 : 0;
        m_canEdit = completed;
        m_table->reloadData();   // rows take or lose their swipe action at once
    } else if (title == kAllTime) {
        m_days = m_dropList->getSelectedListValWithButtonIndex(1).toLongLong();
    } else if (title == kAllCategories) {
        const auto& list = QpSession::instance()->merchantCategoryList();
        const qint64 index = m_dropList->getSelectedListIndexWithButtonIndex(2);
        // An out-of-range position leaves the category filter as it was; the entry named 全部分类
        // resets it to -1.
        if (index >= 0 && index < list.size()) {
            const auto& entry = list.at(index);
            m_merchantTypeId = entry.name.toString() == kAllCategories ? -1 : entry.merchantTypeId.toLongLong();
        }
    }
    // The reload is scheduled after every choice, including one that leaves the fields unchanged.
    QpDispatch::after(kFilterDelayMs, this, [this] { m_orders->reload(); });
}

QJsonObject QpOrderListViewController::requestBody(qint64 startIdx) const {
    // merchantTypeId -1 goes out as an empty string. onlyCZ narrows the order types to 5 and 6.
    // Before m_orders exists, the default page size is used.
    return {{u"orderStatus"_s, m_orderStatus},
            {u"days"_s, m_days},
            {u"complete"_s, m_completed},
            {u"startIdx"_s, startIdx},
            {u"pageSize"_s, m_orders ? m_orders->pageSize() : QpPagedListBase::kDefaultPageSize},
            {u"merchantTypeId"_s, m_merchantTypeId == -1 ? QString() : QString::number(m_merchantTypeId)},
            {u"orderTypes"_s, m_onlyCZ ? u"5,6"_s : u"1,2,3,4,5,6,7"_s}};
}

void QpOrderListViewController::loadingData() {
    if (m_orders) m_orders->loadingData();
}

void QpOrderListViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    QPointer<QpOrderListViewController> self(this);
    setNavigationTitle(QpNaviTitle(kTitle), QpNaviTitleStyle::Text, QpNaviBackItem(0), QpNaviItems{QpNaviItemCode::Back},
                       QpNaviItems{QpNaviItemCode::More}, [self](unsigned event, int) {
                           if (event != QpNaviEvent::Back || !self) return false;
                           self->backActionProcess();
                           return true;
                       });
    // The first page is requested every time the screen appears, not only on the first load.
    loadingData();
    // This screen is passed along with the rule, so its gestureRecognizerShouldBegin can run the
    // back rules.
    setBackSwipe(QpBackSwipe::OwnRule, this);
    if (auto* button = m_dropList->button(0))
        button->ibTitle()->setText(m_completed == 2 ? kCompleted : statusName(m_orderStatus));
}

void QpOrderListViewController::viewDidAppear(bool animated) {
    QpBaseViewController::viewDidAppear(animated);
    auto& center = QpNotificationCenter::defaultCenter();
    // Any earlier token is removed first, so repeated appearances never register two observers.
    center.removeObserver(m_orderObserver);
    QPointer<QpOrderListViewController> self(this);
    m_orderObserver = center.addObserverForName(u"order"_s, [self](const QpNotification&) {
        if (self && self->m_orders) self->m_orders->reloadQuietly();
    });
}

void QpOrderListViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    // The screens pushed above the list follow the stack's own back swipe, not the list's rule.
    setBackSwipe(QpBackSwipe::Standard);
}

void QpOrderListViewController::viewDidDisappear(bool animated) {
    QpBaseViewController::viewDidDisappear(animated);
    QpNotificationCenter::defaultCenter().removeObserver(m_orderObserver);
    // Zeroing the token records that no observer is registered any more.
    m_orderObserver = 0;
}

bool QpOrderListViewController::gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer*) {
    backActionProcess();
    return false;   // the back rule has moved the stack; the swipe itself does nothing more
}

void QpOrderListViewController::backActionProcess() {
    QpNavigationController* nav = navigationController();
    if (!nav) return;
    for (const BackRule& rule : kBackRules) {
        QpViewController* screen = QpFindScreen(nav, rule.screen);
        // A rule that matches this very screen is skipped, and the next rule is tried.
        if (!screen || screen == this) continue;
        if (rule.toRoot) nav->popToRootViewController(true);
        else nav->popToViewController(screen, true);
        return;
    }
    // When no rule matches, going back is a plain one-step pop.
    nav->popViewController(true);
}

int QpOrderListViewController::numberOfRowsInSection(QpTableView*, int) { return m_orders ? int(m_orders->count()) : 0; }

QpTableViewCell* QpOrderListViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpOrderListViewCell*>(tableView->dequeueReusableCell(QpOrderListViewCell::kIdentifier, indexPath));
    // For a row past the loaded orders, the reused cell comes back unfilled and without its swipe
    // actions set.
    if (indexPath.row < 0 || indexPath.row >= m_orders->count()) return cell;
    cell->setOrder(m_orders->at(indexPath.row));
    // Swipe actions are reset on every reuse, so a recycled cell loses the delete action as soon
    // as completed filtering is off.
    setSweepTableview(cell, tableView, {}, m_canEdit ? QStringList{kDeleteTitle} : QStringList());
    return cell;
}

qreal QpOrderListViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) {
    return QpOrderListViewCell::kHeight;
}

void QpOrderListViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Taps outside the loaded rows are ignored after the row is deselected.
    if (indexPath.row >= 0 && indexPath.row < m_orders->count()) openOrder(m_orders->at(indexPath.row));
}

void QpOrderListViewController::openOrder(const QpModelRef<QpOrderModle>& order) {
    const std::optional<QpScreenId> screen = detailScreen(order->orderType.toLongLong());
    if (!screen) return;
    // The order model goes to the detail screen under the key orderItem.
    QpPushScreen(navigationController(), *screen, {{u"orderItem"_s, QVariant::fromValue(order)}});
}

void QpOrderListViewController::openProductList() {
    // The product list is pushed onto the stack of the selected tab, not onto this screen's
    // navigation controller.
    QpPushScreen(QpSelectedTabStack(this), QpScreens::ProductList);
}

void QpOrderListViewController::tableView(QpTableView* tableView, QpTableViewCell* cell, int, const QString& title) {
    // The tap is ignored unless editing is still on when it arrives.
    if (title != kDeleteTitle || !m_canEdit) return;
    // A cell that has no index path in the table is ignored.
    if (const auto indexPath = tableView->indexPathForCell(cell)) deleteOrderAtRow(indexPath->row);
}

void QpOrderListViewController::deleteOrderAtRow(int row) {
    if (!m_orders || row < 0 || row >= m_orders->count()) return;
    // The id is sent as a decimal string under orderIds.
    const qint64 orderId = m_orders->at(row)->orderId.toLongLong();
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiOrder::kDeleteOrder, {{u"orderIds"_s, QString::number(orderId)}},
        guarded([this, orderId](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            loadingHide();
            // A transport error and a response the networking layer has already handled both count
            // as failure; the list is left untouched.
            if (error || response.handled()) {
                toast(u"删除失败"_s);
                return;
            }
            // The rows may have moved while the call was on its way: the order is found again by its id.
            const auto& rows = m_orders->rows();
            for (qsizetype i = 0; i < rows.size(); ++i) {
                if (rows.at(i)->orderId.toLongLong() != orderId) continue;
                m_orders->removeRow(i);
                break;
            }
            // If the order is no longer among the rows, nothing is removed, but success is still
            // reported.
            toast(u"删除成功"_s);
        }));
}
