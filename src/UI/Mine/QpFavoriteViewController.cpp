/*
 * Shows one favourites list, chosen by m_type and backed by a paged list bound to that type's
 * fetch path. The type is read in viewDidLoad, so it must be set before then. viewDidLoad builds
 * the table, binds the list with a body builder and sets the empty placeholder; viewWillAppear
 * reloads on every appearance. The data-source and delegate methods branch on m_type for the cell,
 * the height, the tap target and the removal path. A swipe's delete title leads to
 * removeItemAtRow, which posts the removal and reloads on success. m_favoriteVC, when set, is the
 * enclosing tabbed page, used for the title counts and as fallback navigation.
 */
#include "QpFavoriteViewController.h"
#include "FavoriteViewController.h"
#include "QpApiFavorite.h"
#include "QpFavoriteMerchantCell.h"
#include "QpFavoriteProductCell.h"
#include "QpFavoriteShopCell.h"
#include "QpListTable.h"
#include "QpMapService.h"
#include "QpMerchantModleItem.h"
#include "QpModelProductItem.h"
#include "QpModelStore.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpRefreshFooter.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"
#include "QpTableViewCellSweepAction.h"

#include <QJsonObject>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpFavoriteViewController, QpStoryboards::Favorite);

namespace {
// Store (1) and Merchant (2) have their own paths; any other value, Product (0) included, removes
// a product.
const QpAnswerPath<QpModelCommonPkg>& removalPath(uint type) {
    switch (type) {
    case QpFavoriteViewController::Store: return QpApiFavorite::kRemoveFavoriteStore;
    case QpFavoriteViewController::Merchant: return QpApiFavorite::kRemoveFavoriteMerchant;
    default: return QpApiFavorite::kRemoveFavoriteProduct;
    }
}
}  // namespace

QpFavoriteViewController::QpFavoriteViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::FavoriteList.nameString());
}

void QpFavoriteViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    m_table = QpListTable::fill(this, u"ibTableView"_s, this, this, [](QpTableView* table) {
        // All three cell kinds are registered whatever the type; only the one for m_type is
        // dequeued.
        table->registerCell(QpFavoriteProductCell::kIdentifier, [] { return new QpFavoriteProductCell; });
        table->registerCell(QpFavoriteShopCell::kIdentifier, [] { return new QpFavoriteShopCell; });
        table->registerCell(QpFavoriteMerchantCell::kIdentifier, [] { return new QpFavoriteMerchantCell; });
        table->setTableFooterView(new QWidget);
    });

    m_items = new Items(this, m_table);
    // The footer starts with no title, in its no-more-data state.
    m_items->footer()->setTitle(QString(), QpRefreshState::NoMoreData);
    const auto body = [this](const QpPageQuery& query) {
        // Every page load also refreshes the counts of the tab titles.
        if (m_favoriteVC) m_favoriteVC->netRequestSummary();
        return requestBody(query.startIdx);
    };
    // The placeholder's action can run after this screen is gone; the QPointer is null then and
    // the tap does nothing.
    QPointer<QpFavoriteViewController> self(this);
    // The fetch path is chosen once here; changing the type afterwards does not rebind the list.
    if (m_type == Store) {
        m_items->bind(QpApiFavorite::kGetFavoriteStore, body);
    } else if (m_type == Merchant) {
        m_items->bind(QpApiFavorite::kGetFavoriteMerchant, body);
    } else {
        m_items->bind(QpApiFavorite::kGetFavoriteProduct, body);
    }
    m_items->setEmptyPlaceholder({1, u"ic_star_wsj"_s, u"暂无收藏"_s, u"随便逛逛"_s, [self] {
                                      if (self) self->openEmptyTarget();
                                  }});
}

void QpFavoriteViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // m_items is null until viewDidLoad has run.
    if (m_items) m_items->reload();
}

QJsonObject QpFavoriteViewController::requestBody(qint64 startIdx) const {
    // Falls back to the default page size while the list does not exist yet.
    QJsonObject body{{u"pageSize"_s, m_items ? m_items->pageSize() : QpPagedListBase::kDefaultPageSize},
                     {u"startIdx"_s, startIdx}};
    // Only store pages carry the device's current location.
    if (m_type == Store) {
        const QpLocationCoordinate location = QpMapService::instance()->location();
        body.insert(u"longitude"_s, location.longitude);
        body.insert(u"latitude"_s, location.latitude);
    }
    return body;
}

int QpFavoriteViewController::numberOfRowsInSection(QpTableView*, int) { return m_items ? int(m_items->count()) : 0; }

QpTableViewCell* QpFavoriteViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    const bool valid = m_items && indexPath.row >= 0 && indexPath.row < m_items->count();
    const QpModelRef<QpModelBase> item = valid ? m_items->at(indexPath.row) : QpModelRef<QpModelBase>();
    QpTableViewCell* cell = nullptr;
    if (m_type == Store) {
        // The cast relies on the factory registered for this identifier; the other branches work
        // the same way.
        auto* shop = static_cast<QpFavoriteShopCell*>(tableView->dequeueReusableCell(QpFavoriteShopCell::kIdentifier, indexPath));
        shop->configCell(*item.as<QpModelStore>()->store);
        cell = shop;
    } else if (m_type == Merchant) {
        auto* merchant =
            static_cast<QpFavoriteMerchantCell*>(tableView->dequeueReusableCell(QpFavoriteMerchantCell::kIdentifier, indexPath));
        merchant->configCell(*item.as<QpMerchantModleItem>()->merchant);
        cell = merchant;
    } else {
        auto* product =
            static_cast<QpFavoriteProductCell*>(tableView->dequeueReusableCell(QpFavoriteProductCell::kIdentifier, indexPath));
        product->configCell(*item.as<QpModelProductItem>());
        cell = product;
    }
    // Every cell gets one trailing swipe action titled kDeleteTitle, which tableView() matches by
    // its title.
    setSweepTableview(cell, tableView, {}, {kDeleteTitle});
    return cell;
}

qreal QpFavoriteViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) {
    // Product 110, Store 80, and any other type takes the merchant height, 80.
    return m_type == Product ? QpFavoriteProductCell::kHeight
                             : m_type == Store ? QpFavoriteShopCell::kHeight : QpFavoriteMerchantCell::kHeight;
}

void QpFavoriteViewController::didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The row is deselected even when it is out of range.
    if (!m_items || indexPath.row < 0 || indexPath.row >= m_items->count()) return;
    const QpModelRef<QpModelBase> item = m_items->at(indexPath.row);
    QpNavigationController* nav = navigationController();
    // When embedded in the tabbed page this screen may have no navigation controller of its own,
    // so the page's is used.
    if (!nav && m_favoriteVC) nav = m_favoriteVC->navigationController();
    if (m_type == Store) {
        const QpModelStoreItem& store = *item.as<QpModelStore>()->store;
        // Disabled items ignore taps; the same holds in each branch.
        if (store.disabled) return;
        QpPushScreen(nav, QpScreens::ShopDetail, {{u"storeId"_s, store.storeId.toLongLong()}});
    } else if (m_type == Merchant) {
        const QpMerchantModle& merchant = *item.as<QpMerchantModleItem>()->merchant;
        if (merchant.disabled) return;
        QpPushScreen(nav, QpScreens::MerchantDetail, {{u"merchantId"_s, merchant.merchantId.toLongLong()}});
    } else {
        const QpModelProduct& product = *item.as<QpModelProductItem>()->product;
        if (product.disabled) return;
        QpPushScreen(nav, QpScreens::ProductDetail, {{u"productId"_s, product.productId.toLongLong()}});
    }
}

void QpFavoriteViewController::tableView(QpTableView* tableView, QpTableViewCell* cell, int, const QString& title) {
    if (title != kDeleteTitle) return;
    // A cell the table no longer maps to a row is ignored.
    if (const auto indexPath = tableView->indexPathForCell(cell)) removeItemAtRow(indexPath->row);
}

void QpFavoriteViewController::removeItemAtRow(int row) {
    if (!m_items || row < 0 || row >= m_items->count()) return;
    const QpModelRef<QpModelBase> item = m_items->at(row);
    // One identifier under a plural key: a product's as decimal text, a store's or merchant's as a number.
    QJsonObject body;
    if (m_type == Store) body.insert(u"storeIds"_s, item.as<QpModelStore>()->store->storeId.toLongLong());
    else if (m_type == Merchant) body.insert(u"merchantIds"_s, item.as<QpMerchantModleItem>()->merchant->merchantId.toLongLong());
    else body.insert(u"productIds"_s, QString::number(item.as<QpModelProductItem>()->product->productId.toLongLong()));
    // The callback hides the loading first, on every path.
    loadingShow();
    QpNetworking::instance()->POST(
        removalPath(m_type), body,
        guarded([this](const QpModelRef<QpModelCommonPkg>& answer, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            const QJsonObject result = answer->body.toObject();
            const QString message = result.value(u"message"_s).toString();
            if (!message.isEmpty()) toast(message);
            // The server's message is shown whenever present, even on failure; the list reloads
            // only when result is true.
            if (result.value(u"result"_s).toVariant().toBool() && m_items) m_items->reload();
        }));
}

void QpFavoriteViewController::openEmptyTarget() {
    // The target is pushed onto the selected tab's stack, not onto this screen's; the store list
    // gets type 0.
    QpNavigationController* stack = QpSelectedTabStack(this);
    if (m_type == Store) QpPushScreen(stack, QpScreens::ShopList, {{u"type"_s, 0}});
    else if (m_type == Merchant) QpPushScreen(stack, QpScreens::MerchantList);
    else QpPushScreen(stack, QpScreens::ProductList);
}
