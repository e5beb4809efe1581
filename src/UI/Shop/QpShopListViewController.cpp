/*
 * Shows a paged list of stores in one of several modes held in m_type: all stores, stores by
 * merchant, a search result, and a mode 1 that also sends the keyword. The Stores pager calls
 * requestBody for every page, and requestBody reads the current filter fields. Because of that, a
 * drop-down pick, the filter page's answer or a search only needs a reload. The all-stores and
 * search modes also get the drop-down bar and a location row with a relocate button. The
 * navigation bar opens a map of the loaded stores or the search screen, and a tapped store opens
 * its detail page.
 */
#include "QpShopListViewController.h"
#include "QpApiStore.h"
#include "QpSession.h"
#include "QpButton.h"
#include "QpCollectionView.h"
#include "QpDropListView.h"
#include "QpDropListViewOption.h"
#include "QpFlowLayout.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpMapService.h"
#include "QpModelMerchantTypeItem.h"
#include "QpModelRegion.h"
#include "QpModelStoreItem.h"
#include "QpModelStoreList.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpPersistence.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpShopListCollectionViewCell.h"
#include "QpTransformView.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"
#include "QpViewTag.h"
#include <numbers>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpShopListViewController, QpStoryboards::Shop);

namespace {
const QString kRotation = u"rotationAnimation"_s;
constexpr uint kAllStores = 0;
constexpr uint kByMerchant = 2;
constexpr uint kSearchResult = 3;
// The side of the relocate icon, centred in a square button as high as the row.
constexpr int kRelocateSize = 16;
// One full turn of the relocate icon takes this long.
constexpr qint64 kTurnMs = 900;
// Indexes of the drop bar's buttons, in the order buildDropList lists its entries.
enum DropButton : quint64 { kCategory = 0, kDistrict = 1, kSort = 2, kFilter = 3 };

// A chosen filter value as an integer, or the default while nothing was chosen.
qint64 valueOr(const QVariant& value, qint64 fallback) {
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // An invalid, null or non-numeric value gives the fallback. For example, QVariant(7) gives 7,
    // QVariant("abc") gives the fallback, and a null int QVariant gives the fallback rather than
    // 0.
    return value.isValid() && !value.isNull() && ok ? number : fallback;
}
}  // namespace

QpShopListViewController::QpShopListViewController() { setObjectName(QpScreens::ShopList.nameString()); }

QString QpShopListViewController::requestPath() const {
    return m_type == kByMerchant ? QpApiStore::kGetStoresByMerchant.path() : QpApiStore::kGetStoresByType.path();
}

// Built again for each page, and the location is read fresh each call, so later pages follow the
// latest fix. In all-stores mode with nothing chosen, it sends regionId 0, merchantTypeId 0,
// orderBy 1, merchantId 0 and offlinePayType -1.
QJsonObject QpShopListViewController::requestBody(qint64 startIdx) const {
    const QpLocationCoordinate location = QpMapService::instance()->location();
    const bool byMerchant = m_type == kByMerchant;
    // Only modes 1, 2 and 3 send the keyword; all-stores mode sends an empty one.
    const bool keyworded = m_type == 1 || m_type == kByMerchant || m_type == kSearchResult;
    QpPageQuery query;
    query.startIdx = startIdx;
    query.pageSize = Stores::kDefaultPageSize;
    QJsonObject body = query.parameters({
        {u"keyword"_s, keyworded ? m_keyword : QString()},
        {u"regionId"_s, byMerchant ? 0 : valueOr(m_regionId, 0)},
        {u"merchantTypeId"_s, byMerchant ? 0 : valueOr(m_merchantTypeId, 0)},
        {u"orderBy"_s, byMerchant ? 1 : valueOr(m_orderBy, 1)},
        {u"longitude"_s, location.longitude},
        {u"latitude"_s, location.latitude},
        {u"distance"_s, 0},
    });
    // By-merchant mode leaves out the merchant and pay-type filters, and it has already fixed
    // region, type and order above.
    if (!byMerchant) {
        body.insert(u"merchantId"_s, valueOr(m_merchantId, 0));
        body.insert(u"offlinePayType"_s, valueOr(m_offlinePayType, -1));
    }
    return body;
}

void QpShopListViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    // Fixed at load, so an all-stores page that searchFor later switches to search mode keeps the
    // bars it was built with.
    m_filters = m_type == kAllStores || m_type == kSearchResult;
    auto* layout = new QpFlowLayout;
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    layout->setSectionInset({0, 0, 0, 0});
    // Each item is as wide as the screen, not as the view.
    layout->setItemSize(QSizeF(QpScreen::width(), QpShopListCollectionViewCell::kHeight));
    m_collection = new QpCollectionView(layout, this);
    m_collection->setObjectName(u"qpShopCollection"_s);
    QpPalette::fillBackground(m_collection, QpPalette::kPageGrey);
    m_collection->registerCell(QpShopListCollectionViewCell::kIdentifier, [] { return new QpShopListCollectionViewCell; });
    m_collection->setDataSource(this);
    m_collection->setDelegate(this);
    if (m_filters) {
        buildDropList();
        buildLocationRow();
    }
    // The endpoint lambda reads m_type on every request, and the body lambda passes the page's
    // start index to requestBody.
    m_list = new Stores(this, m_collection);
    m_list->bind<QpModelStoreList>(
        [this]() -> const auto& {
            return m_type == kByMerchant ? QpApiStore::kGetStoresByMerchant : QpApiStore::kGetStoresByType;
        },
        [this](const QpPageQuery& query) { return requestBody(query.startIdx); });
    m_list->header()->lastUpdatedTimeLabel()->hide();
    // Lays out the bars and the collection before the first load.
    resizeEvent(nullptr);
    m_list->reload();
}

void QpShopListViewController::buildDropList() {
    QStringList categoryNames;
    QVariantList categoryIds;
    const auto& categories = QpSession::instance()->merchantCategoryList();
    for (qsizetype i = 0; i < categories.size(); ++i) {
        // Null categories are skipped, and names and ids are appended together, so index i of both
        // lists is the same category. Unlike districts, the categories get no leading "all" entry.
        if (categories.isNull(i)) continue;
        categoryNames << categories.at(i).name.toString();
        categoryIds << categories.at(i).merchantTypeId.toLongLong();
    }
    // The business districts of the selected city (an unknown city has none).
    QStringList districtNames{u"全部商区"_s};
    QVariantList districtIds{0};
    // A city id that is not numeric gives 0.
    const qint64 cityId = QpUtility::getCityId().trimmed().toLongLong();
    for (const auto& district : QpPersistence::instance()->districts(cityId)) {
        districtNames << district->regionName.toString();
        districtIds << district->regionId.toLongLong();
    }
    // In each entry, keys are the visible names and vals are the values later returned for the
    // chosen item; the two sort values, 1 and 2, go to orderBy. The fourth entry has an image and
    // no list.
    const QVariantList entries{
        QVariantMap{{"title", u"分类"_s}, {"type", 0}, {"keys", categoryNames}, {"vals", categoryIds}},
        QVariantMap{{"title", u"商区"_s}, {"type", 0}, {"keys", districtNames}, {"vals", districtIds}},
        QVariantMap{{"title", u"排序"_s}, {"type", 0}, {"keys", QStringList{u"默认排序"_s, u"距离排序"_s}},
                    {"vals", QVariantList{1, 2}}},
        QVariantMap{{"title", u"筛选"_s}, {"type", 1}, {"image", u"ic_filter_gray"_s}},
    };
    m_dropList = new QpDropListView(this);
    m_dropList->setObjectName(u"qpShopDropList"_s);
    QPointer<QpShopListViewController> self(this);
    // The three list buttons store their chosen value and reload. The filter button only opens the
    // filter page, and its answer reloads through filteredOnlyQuickPay.
    m_dropList->initDropList({{u"list"_s, entries}}, this, [self](quint64 button, const QString&) {
        if (!self) return;
        switch (button) {
        case kCategory: self->m_merchantTypeId = self->m_dropList->getSelectedListValWithButtonIndex(button); break;
        case kDistrict: self->m_regionId = self->m_dropList->getSelectedListValWithButtonIndex(button); break;
        case kSort: self->m_orderBy = self->m_dropList->getSelectedListValWithButtonIndex(button); break;
        case kFilter: self->openFilter(); return;
        default: return;
        }
        self->m_list->reload();
    });
}

void QpShopListViewController::buildLocationRow() {
    m_locationRow = new QWidget(this);
    m_locationRow->setObjectName(u"qpShopLocationRow"_s);
    QpPalette::fillBackground(m_locationRow, QpPalette::kBarGrey);
    // Starts with the service's current address, which is replaced when the one-shot fix returns.
    m_locationName = new QpLabel(QpMapService::instance()->address(), m_locationRow);
    m_locationName->setObjectName(u"qpShopLocationName"_s);
    m_locationName->setFontSize(QpPalette::kFontSmall);
    m_locationName->setTextColor(QpPalette::kTextGrey);
    auto* button = new QpButton(m_locationRow);
    button->setObjectName(u"qpShopRelocate"_s);
    // The icon is a separate view inside the button so that it can spin on its own. It lets mouse
    // events through, so taps reach the button.
    m_relocate = new QpTransformView(button);
    m_relocate->setImage(QpImages::named(u"ic_relocate_gray"_s));
    m_relocate->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(button, &QpButton::clicked, this, [this] { actionLoaction(); });
    // The first fix of the row, without a spinning button.
    QPointer<QpLabel> label(m_locationName);
    QpMapService::instance()->startOnceLocationWithBlock([label](const QString&, const QString&, const QpLocationCoordinate&) {
        if (label) label->setText(QpMapService::instance()->address());
    });
}

// Spins the icon a full turn (2π) every 900 ms, repeating, and starts a fresh fix. The spin stops
// only in the callback, which removes every animation on the icon.
void QpShopListViewController::actionLoaction() {
    if (!m_relocate) return;
    QpBasicAnimation turn;
    turn.keyPath = u"transform.rotation.z"_s;
    turn.toValue = 2 * std::numbers::pi;
    turn.durationMs = kTurnMs;
    turn.repeatCount = QpBasicAnimation::kForever;
    m_relocate->addAnimation(turn, kRotation);
    QPointer<QpShopListViewController> self(this);
    QpMapService::instance()->startOnceLocationWithBlock([self](const QString&, const QString&, const QpLocationCoordinate&) {
        if (!self || !self->m_relocate) return;
        self->m_locationName->setText(QpMapService::instance()->address());
        for (const QString& key : self->m_relocate->animationKeys()) self->m_relocate->removeAnimation(key);
    });
}

void QpShopListViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    QPointer<QpShopListViewController> self(this);
    // The title shows the keyword, or nothing while the keyword is null.
    setNavigationTitle(QpNaviTitle(m_keyword.isNull() ? u""_s : m_keyword), QpNaviTitleStyle::Search,
                       QpNaviBackItem(0), {QpNaviItemCode::Back}, {QpNaviItemCode::More, QpNaviItemCode::Map},
                       [self](unsigned event, int) {
                           if (!self) return false;
                           if (event == QpNaviEvent::Map) {
                               self->openMap();
                               return true;
                           }
                           if (event == QpNaviEvent::TitleSearch) {
                               self->openSearch();
                               return true;
                           }
                           return false;
                       });
}

// Stacks the views from the top: the drop bar, then the location row, then the collection in the
// remaining height. With both bars, the collection starts at kFilterHeight + kLocationHeight.
void QpShopListViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    if (!m_collection) return;
    int top = 0;
    if (m_dropList) {
        m_dropList->setGeometry(0, top, width(), kFilterHeight);
        top += kFilterHeight;
    }
    if (m_locationRow) {
        m_locationRow->setGeometry(0, top, width(), kLocationHeight);
        const int button = kLocationHeight;
        m_locationName->setGeometry(QpPalette::kHudMargin, 0, width() - QpPalette::kHudMargin - button, kLocationHeight);
        if (auto* relocate = m_locationRow->findChild<QpButton*>(u"qpShopRelocate"_s)) {
            relocate->setGeometry(width() - button, 0, button, button);
            // Centres the icon in the square button: with a row height of 44, for example, the
            // offset is (44 - 16) / 2 = 14.
            m_relocate->setGeometry((button - kRelocateSize) / 2, (button - kRelocateSize) / 2, kRelocateSize, kRelocateSize);
        }
        top += kLocationHeight;
    }
    m_collection->setGeometry(0, top, width(), height() - top);
    // Raised above its siblings, so the drop bar draws over the location row and the collection.
    if (m_dropList) m_dropList->raise();
}

void QpShopListViewController::loadingData() {
    // Before viewDidLoad there is no pager, and this does nothing.
    if (m_list) m_list->loadingData();
}

void QpShopListViewController::searchFor(const QString& keyword) {
    m_keyword = keyword;
    // Only all-stores mode changes, and it becomes a search so that the keyword is sent.
    if (m_type == kAllStores) m_type = kSearchResult;   // the other modes already search by keyword
    loadingData();
}

void QpShopListViewController::filteredOnlyQuickPay(bool onlyQuickPay, const QVariant& merchant) {
    // Quick-pay-only maps to offline pay type 2 and anything else to -1, and a null merchant
    // becomes 0. openFilter later turns both back into the filter page's starting state.
    m_offlinePayType = onlyQuickPay ? 2 : -1;
    m_merchantId = valueOr(merchant, 0);
    m_list->reload();
}

void QpShopListViewController::openFilter() {
    QpPushScreen(navigationController(), QpScreens::ShopFilter,
                 {{u"receiver"_s, QVariant::fromValue(QpShopFilterReceiver(this))},
                  {u"filterMerchant"_s, m_merchantId},
                  {u"filterOnlyQuickPay"_s, valueOr(m_offlinePayType, -1) == 2}});
}

void QpShopListViewController::openMap() {
    QVariantList pairs;
    // One [latitude, longitude] pair per loaded row, in list order; stores on pages not yet loaded
    // are left out.
    for (const auto& store : m_list->rows())
        pairs << QVariant(QVariantList{store->store->latitude.toDouble(), store->store->longitude.toDouble()});
    // With no loaded stores, the page shows a toast and pushes nothing.
    if (pairs.isEmpty()) {
        toast(kNoStoresToast);
        return;
    }
    QpPushScreen(navigationController(), QpScreens::ShopMapList, {{u"list"_s, pairs}});
}

void QpShopListViewController::openSearch() {
    QpPushScreen(navigationController(), QpScreens::Search,
                 {{u"resultList"_s, QVariant::fromValue(QpSearchResultListRef(this))}, {u"searchCategray"_s, 2}});
}

// Shows no items until the pager exists.
int QpShopListViewController::numberOfItemsInSection(QpCollectionView*, int) { return m_list ? int(m_list->count()) : 0; }

QpCollectionViewCell* QpShopListViewController::cellForItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) {
    // The cast relies on the one registered identifier creating this cell class. The tag holds the
    // row index.
    auto* cell = static_cast<QpShopListCollectionViewCell*>(collectionView->dequeueReusableCell(QpShopListCollectionViewCell::kIdentifier, indexPath));
    QpViewTag::setTag(cell, indexPath.row);
    // A row past the pager's count is returned as dequeued, without new content.
    if (indexPath.row < m_list->count()) cell->configCell(*m_list->at(indexPath.row)->store);
    return cell;
}

void QpShopListViewController::didSelectItemAtIndexPath(QpCollectionView*, const QpIndexPath& indexPath) {
    if (indexPath.row >= m_list->count()) return;
    // The store id goes to the detail page's storeId property as an integer.
    QpPushScreen(navigationController(), QpScreens::ShopDetail, {{u"storeId"_s, m_list->at(indexPath.row)->store->storeId.toLongLong()}});
}
