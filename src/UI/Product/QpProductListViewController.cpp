/*
 * Shows products as a one-column collection view fed by a paged list, which builds each page's
 * request body from this controller's keyword, category, merchant, pick-up, price and sort state.
 * Inputs set before loading are read in viewDidLoad. Afterwards the drop-down bar, the filter page
 * through filteredProduct, the search page through searchFor and the category browser through
 * setProductCategory each change that state and call loadingData to reload from the first page.
 * Counts and cells come from the paged list's rows, and scrolling toggles the up-to-top button.
 */
#include "QpProductListViewController.h"
#include "QpApiProduct.h"
#include "QpSession.h"
#include "QpButton.h"
#include "QpCollectionView.h"
#include "QpDropListView.h"
#include "QpDropListViewButtonTypeBase.h"
#include "QpDropListViewOption.h"
#include "QpFlowLayout.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpModelProductList.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpPalette.h"
#include "QpProductFilterViewController.h"
#include "QpProductListCollectionViewCell.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpProductListViewController, QpStoryboards::Product);

namespace {
const QString kAllCategories = u"全部分类"_s;
const QString kSales = u"销量"_s;
const QString kPrice = u"价格"_s;
const QString kFilter = u"筛选"_s;
constexpr int kUpToTopSize = 40;
constexpr int kStatusAndBar = 64;   // scrolled past one screen minus this, the up-to-top button shows

// State goes under "vals" only when it is valid, and the image only when it is non-empty.
QVariantMap entry(int type, const QString& title, const QVariant& state = {}, const QString& image = {}) {
    QVariantMap e{{u"type"_s, type}, {u"title"_s, title}};
    if (state.isValid()) e.insert(u"vals"_s, state);
    if (!image.isEmpty()) e.insert(u"image"_s, image);
    return e;
}

// A null category shows as "全部分类".
QString categoryName(const QpProductCategoryRef& category) {
    return category ? category->name.toString() : kAllCategories;
}
}  // namespace

QpProductListViewController::QpProductListViewController() {
    setObjectName(QpScreens::ProductList.nameString());
}

QVariant QpProductListViewController::merchantId() const {
    // An unset merchant reads back as an invalid QVariant.
    return m_merchantId ? QVariant(*m_merchantId) : QVariant();
}

void QpProductListViewController::setMerchantId(const QVariant& merchantId) {
    // Any other variant goes through toLongLong, so a non-numeric string stores 0.
    if (merchantId.isValid() && !merchantId.isNull()) m_merchantId = merchantId.toLongLong();
    else m_merchantId.reset();
}

bool QpProductListViewController::hasKeyWords() const { return !QpIsBlank(m_keyWords); }

void QpProductListViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    // The filter choices start cleared on every load of the view.
    m_filterCanPickUp = false;
    m_startMoney = m_endMoney = 0;
    // With no category given, the first category of the session list is used, if there is one.
    if (!m_productCategory) {
        const auto& categories = QpSession::instance()->productCategoryList();
        if (!categories.isEmpty()) m_productCategory = categories.value(0);
    }
    // A keyword search or a list across all merchants sorts by sales descending; a single
    // merchant's list without a keyword sorts by order_number ascending.
    if (hasKeyWords() || !m_merchantId) {
        m_orderBy = u"saleCount"_s;
        m_desc = u"desc"_s;
    } else {
        m_orderBy = u"order_number"_s;
        m_desc = u"asc"_s;
    }

    m_gridArea = new QWidget(this);
    m_gridArea->setObjectName(u"qpProductGridArea"_s);
    auto* layout = new QpFlowLayout;
    layout->setScrollDirection(QpFlowLayout::ScrollDirection::Vertical);
    // Items are the full screen width with no insets or spacing, which gives one column.
    layout->setItemSize(QSizeF(QpScreen::width(), kRowHeight));
    layout->setSectionInset({});
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    m_collectionView = new QpCollectionView(layout, m_gridArea);
    m_collectionView->setObjectName(u"collectionView"_s);
    m_collectionView->registerCell(QpProductListCollectionViewCell::kReuseIdentifier,
                                   [] { return new QpProductListCollectionViewCell; });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);

    m_dropList = new QpDropListView(this);
    m_dropList->setObjectName(u"ibDropList"_s);
    // dropListTapped recognises the category button by its index 0 and every other button by its
    // title. The sales button's state is true only when no merchant is set.
    const QVariantList entries{entry(1, categoryName(m_productCategory), {}, u"ic_forward-vector_d_sg"_s),
                               entry(2, kSales, !m_merchantId), entry(3, kPrice),
                               entry(1, kFilter, {}, u"ic_filter_gray"_s)};
    m_dropList->initDropList({{u"list"_s, entries}}, this,
                             [this](quint64 index, const QString& title) { dropListTapped(index, title); });

    m_upToTop = new QpButton(this);
    m_upToTop->setObjectName(u"upToTopButton"_s);
    m_upToTop->setImage(QpImages::named(u"ic_up_top"_s));
    connect(m_upToTop, &QpButton::clicked, this, [this] { upToTop(); });
    m_upToTop->hide();

    // The paged list builds each body at request time, so any state changed before loadingData
    // applies to the next fetch.
    m_rows = new Rows(this, m_collectionView);
    m_rows->bind(QpApiProduct::kGetProducts, [this](const QpPageQuery& query) { return requestBody(query.startIdx); });
    // The placeholder covers the grid area, and the empty state uses its own image.
    m_rows->setPlaceholderView(m_gridArea);
    QpListPlaceholder empty = m_rows->emptyPlaceholder();
    empty.image = u"ic_tt_nb"_s;
    m_rows->setEmptyPlaceholder(empty);
    loadingData();
}

void QpProductListViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    const QpNaviTitle title = hasKeyWords() ? QpNaviTitle(m_keyWords) : QpNaviTitle();
    setNavigationTitle(title, QpNaviTitleStyle::Search, 0, {QpNaviItemCode::Back}, {QpNaviItemCode::More},
                       [this](unsigned event, int) {
                           // Only the title's search tap is consumed here; every other bar event
                           // gets the default handling.
                           if (event != QpNaviEvent::TitleSearch) return false;
                           searchClick();
                           return true;
                       });
}

void QpProductListViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // Before viewDidLoad has built the children there is nothing to place.
    if (!m_dropList) return;
    const int barHeight = QpPalette::kButtonRowHeight;
    m_dropList->setGeometry(0, 0, width(), barHeight);
    m_gridArea->setGeometry(0, barHeight, width(), qMax(0, height() - barHeight));
    m_collectionView->setGeometry(m_gridArea->rect());
    m_upToTop->setGeometry(width() - kUpToTopSize - QpPalette::kMarginWide / 2,
                           height() - kUpToTopSize - QpPalette::kMarginWide, kUpToTopSize, kUpToTopSize);
    // Raising keeps the button above the grid, which is laid out after it.
    m_upToTop->raise();
}

QJsonObject QpProductListViewController::requestBody(qint64 startIdx) const {
    QJsonObject body = QpPageQuery{startIdx, QpPagedListBase::kDefaultPageSize}.parameters();
    body.insert(u"keyword"_s, hasKeyWords() ? m_keyWords : QString());
    // The category is sent only with a present, non-negative id; otherwise an empty string goes
    // out, for example for an id of -1.
    const bool realCategory = m_productCategory && m_productCategory->productCategoryId.has() &&
                              m_productCategory->productCategoryId.toLongLong() >= 0;
    body.insert(u"productCategoryIds"_s,
                realCategory ? m_productCategory->productCategoryId.json() : QJsonValue(QString()));
    // With no merchant, 0 is sent.
    body.insert(u"merchantId"_s, m_merchantId.value_or(0));
    body.insert(u"orderBy"_s, QpIsBlank(m_orderBy) ? QString() : m_orderBy);
    body.insert(u"desc"_s, QpIsBlank(m_desc) ? QString() : m_desc);
    body.insert(u"pickUp"_s, m_filterCanPickUp ? 1 : 0);
    body.insert(u"startMoney"_s, m_startMoney);
    body.insert(u"endMoney"_s, m_endMoney);
    return body;
}

void QpProductListViewController::loadingData() {
    if (m_rows) m_rows->loadingData();
}

void QpProductListViewController::searchFor(const QString& keyword) {
    m_keyWords = keyword;
    // listIn becomes 1 for a search made from this page.
    m_listIn = 1;
    loadingData();
}

void QpProductListViewController::setProductCategory(const QpProductCategoryRef& category) {
    m_productCategory = category;
    if (!m_dropList) return;   // before the view loads only the stored category counts
    if (auto* first = m_dropList->button(0)) first->ibTitle()->setText(categoryName(category));
    loadingData();
}

void QpProductListViewController::filteredProduct(bool canPickUp, const QVariant& merchant, double startMoney,
                                                  double endMoney) {
    m_filterCanPickUp = canPickUp;
    // The filter's "all merchants" value arrives as 0, or becomes 0 if invalid, and is stored as 0
    // rather than unset; requestBody sends 0 in both cases.
    m_merchantId = merchant.toLongLong();
    m_startMoney = startMoney;
    m_endMoney = endMoney;
    loadingData();
}

void QpProductListViewController::dropListTapped(quint64 index, const QString& title) {
    // The category button is matched by index; the other buttons are matched by title.
    if (index == 0) {
        openCategories();
    } else if (title == kSales) {
        m_orderBy = u"saleCount"_s;
        m_desc = u"desc"_s;
        loadingData();
    } else if (title == kPrice) {
        const quint64 state = m_dropList->getSelectedTriButtonStatusWithButtonIndex(index);
        // State 1 sorts by price ascending and state 2 descending; any other state keeps the
        // previous order but still reloads.
        if (state == 1 || state == 2) {
            m_orderBy = u"price"_s;
            m_desc = state == 1 ? u"asc"_s : u"desc"_s;
        }
        loadingData();
    } else if (title == kFilter) {
        openFilter();
    }
}

void QpProductListViewController::openCategories() {
    // The chosen category comes back to this page through setProductCategory.
    QpPushScreen(navigationController(), QpScreens::Category,
                 {{u"hideTabBar"_s, true}, {u"categoryReceiver"_s, QVariant::fromValue(QpProductCategoryReceiver(this))}});
}

void QpProductListViewController::openFilter() {
    QpPushScreenAs<QpProductFilterViewController>(navigationController(), QpScreens::ProductFilter,
                                                  [this](QpProductFilterViewController& filter) {
        filter.setDelegate(this);
        filter.setFilterCanPickUp(m_filterCanPickUp);
        // An unset merchant is passed to the filter as 0.
        filter.setFilterMerchant(m_merchantId.value_or(0));
        filter.setStartMoney(m_startMoney);
        filter.setEndMoney(m_endMoney);
    });
}

void QpProductListViewController::searchClick() {
    // The search page sends results back here; its category 0 matches searchCategory().
    QpPushScreen(navigationController(), QpScreens::Search,
                 {{u"resultList"_s, QVariant::fromValue(QpSearchResultListRef(this))}, {u"searchCategray"_s, 0}});
}

void QpProductListViewController::upToTop() {
    // Scrolls only when there is at least one row.
    if (m_rows && !m_rows->isEmpty())
        m_collectionView->scrollToItemAtIndexPath({0, 0}, QpCollectionView::ScrollPosition::Top, true);
}

int QpProductListViewController::numberOfItemsInSection(QpCollectionView*, int) {
    return m_rows ? int(m_rows->count()) : 0;
}

QpCollectionViewCell* QpProductListViewController::cellForItemAtIndexPath(QpCollectionView* collectionView,
                                                                          const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpProductListCollectionViewCell*>(
        collectionView->dequeueReusableCell(QpProductListCollectionViewCell::kReuseIdentifier, indexPath));
    // A row outside the list's range leaves the dequeued cell unfilled.
    if (m_rows && indexPath.row >= 0 && indexPath.row < m_rows->count()) cell->config(*m_rows->at(indexPath.row));
    return cell;
}

void QpProductListViewController::didSelectItemAtIndexPath(QpCollectionView*, const QpIndexPath& indexPath) {
    if (!m_rows || indexPath.row < 0 || indexPath.row >= m_rows->count()) return;
    const auto& product = m_rows->at(indexPath.row)->product;
    // The product page receives the product's id and type as variants of their JSON values.
    QpPushScreen(navigationController(), QpScreens::ProductDetail,
                 {{u"productId"_s, product->productId.json().toVariant()},
                  {u"productType"_s, product->productType.json().toVariant()}});
}

void QpProductListViewController::scrollViewDidScroll(QpScrollView* scrollView) {
    // The button shows once the grid has scrolled further than the screen height minus 64.
    if (m_upToTop) m_upToTop->setVisible(scrollView->contentOffset().y() > QpScreen::height() - kStatusAndBar);
}
