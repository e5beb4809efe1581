/*
 * Runs the home tab: a red top bar with city, search and message entries over a table.
 * Pull-to-refresh calls requestScrollADList, whose reply fills three lists. m_scrollList feeds the
 * carousel set as the table header, m_funcItems feeds the horizontal menu in section 0, and
 * m_adList gives one advert row per block in section 1. Taps from the carousel, the menu and the
 * advert cells all go through open, which acts on the route by its kind. The page also checks the
 * located city against the open cities, shows the introduction once, and listens for "message" and
 * "logined" notifications while it has appeared.
 */
#include "MainPageViewController.h"
#include "AdView.h"
#include "QpSession.h"
#include "QpSessionUi.h"
#include "QpAlertView.h"
#include "QpApiSystem.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpCollectionViewCell.h"
#include "QpFuncTableViewCell.h"
#include "QpHomeRoutes.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpIndexedCollectionView.h"
#include "QpLabel.h"
#include "QpLog.h"
#include "QpMapService.h"
#include "QpModelCity.h"
#include "QpModelHomeMainPageInfo.h"
#include "QpModelSummaryReport.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpOutsidePage.h"
#include "QpPalette.h"
#include "QpListRefresh.h"
#include "QpRefreshNormalHeader.h"
#include "QpRootFrame.h"
#include "QpScreen.h"
#include "QpScreenEdgePanGestureRecognizer.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"
#include "QpTypedRequest.h"
#include "QpUserDefaults.h"
#include "QpUtility.h"
#include "QpWindow.h"

using namespace Qt::StringLiterals;

QP_REGISTER_NAVIGATION(mainPageNv, QpStoryboards::MainPage, MainPageViewController);

namespace {
const QString kPlaceholder = u"ic_default_mid_image"_s;
const QString kMenuIconPlaceholder = u"index_mr"_s;
// A pull-to-refresh starts 100 ms after it is requested, and requestScrollADList waits another 500
// ms before posting.
constexpr qint64 kRefreshDelayMs = 100;
constexpr qint64 kPostDelayMs = 500;
constexpr int kMenuIconSize = 43;
constexpr int kMenuIconTop = 5;
constexpr int kSearchHeight = 30;
constexpr int kCityWidth = 76;

// Copies the list without null slots. For example, [a, null, b] gives [a, b], so later code can
// index the result without null checks.
template <class T>
QList<QpModelRef<T>> refs(const QpModelList<T>& list) {
    QList<QpModelRef<T>> out;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!list.isNull(i)) out << list.value(i);
    return out;
}

// Blank text takes the fallback; any other text is returned unchanged.
QString textOr(const QString& text, const QString& fallback) { return QpIsBlank(text) ? fallback : text; }

// A city identifier as text: a number by its integer digits ("20", never "20.0").
QString cityIdText(const QpValue& id) {
    if (id.isNumber()) return QString::number(id.toLongLong());
    return id.toString();
}
}  // namespace

MainPageViewController::MainPageViewController() { setObjectName(u"MainPageViewController"_s); }

MainPageViewController::~MainPageViewController() {
    // Removes the notification observers that observeNotifications registered.
    QpNotificationCenter::defaultCenter().removeObserver(m_pushContentObserver);
    QpNotificationCenter::defaultCenter().removeObserver(m_pushLoginObserver);
}

void MainPageViewController::buildTopBar() {
    m_topBar = new QWidget(this);
    m_topBar->setObjectName(u"qpHomeTopBar"_s);
    QpPalette::fillBackground(m_topBar, QpPalette::kBrandRed);

    m_cityButton = new QpButton(m_topBar);
    m_cityButton->setObjectName(u"qpHomeCity"_s);
    m_cityLabel = new QpLabel(m_cityButton);
    m_cityLabel->setTextColor(QpPalette::kTextOnAccent);
    m_cityLabel->setFontSize(QpPalette::kFontBody);
    // The label and arrow let clicks through, so the whole city area works as the button.
    m_cityLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* arrow = new QpImageView(QpImages::named(u"ic_home_city_arrow"_s), m_cityButton);
    arrow->setObjectName(u"qpHomeCityArrow"_s);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_cityButton, &QpButton::clicked, this, [this] { chooseCityClick(); });

    m_searchButton = new QpButton(m_topBar);
    m_searchButton->setObjectName(u"qpHomeSearch"_s);
    QpPalette::fillBackground(m_searchButton, QpPalette::kWhite);
    auto* glass = new QpImageView(QpImages::named(u"ic_search_gray"_s), m_searchButton);
    glass->setObjectName(u"qpHomeSearchGlass"_s);
    glass->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_searchLabel = new QpLabel(m_searchButton);
    m_searchLabel->setTextColor(QpPalette::kTextPlaceholder);
    m_searchLabel->setFontSize(QpPalette::kFontBody);
    m_searchLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_searchButton, &QpButton::clicked, this, [this] {
        searchClick();
        // The search entry leads to the home search screen.
        QpPushScreen(navigationController(), QpScreens::HomeSearch);
    });

    m_messageButton = new QpButton(m_topBar);
    m_messageButton->setObjectName(u"qpHomeMessage"_s);
    m_messageButton->setImage(QpImages::named(u"ic_home_message"_s));
    connect(m_messageButton, &QpButton::clicked, this, [this] { messageClick(); });
    m_badge = new QpLabel(m_topBar);
    m_badge->setObjectName(u"qpHomeBadge"_s);
    QpPalette::fillBackground(m_badge, QpPalette::kMarkYellow);
    m_badge->setFixedSize(QpPalette::kMargin, QpPalette::kMargin);
    // The badge stays hidden until summaryReport finds new messages or a "message" notification
    // arrives.
    m_badge->hide();
}

void MainPageViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // The children exist only after viewDidLoad has called buildTopBar.
    if (!m_topBar) return;
    const int w = width();
    const int bar = QpPalette::kBarHeight;
    m_topBar->setGeometry(0, 0, w, bar);
    m_cityButton->setGeometry(0, 0, kCityWidth, bar);
    m_cityLabel->setGeometry(QpPalette::kMarginWide / 2, 0, kCityWidth - QpPalette::kMarginWide, bar);
    // The arrow is found by its object name and drawn 12×12, centred vertically near the city
    // area's right edge.
    if (auto* arrow = m_cityButton->findChild<QpImageView*>(u"qpHomeCityArrow"_s))
        arrow->setGeometry(kCityWidth - QpPalette::kMarginWide / 2 - QpPalette::kGapSmall, (bar - 12) / 2, 12, 12);
    m_messageButton->setGeometry(w - bar, 0, bar, bar);
    m_badge->move(w - bar / 2 + QpPalette::kMargin, QpPalette::kHudMargin);
    m_searchButton->setGeometry(kCityWidth, (bar - kSearchHeight) / 2, w - kCityWidth - bar, kSearchHeight);
    if (auto* glass = m_searchButton->findChild<QpImageView*>(u"qpHomeSearchGlass"_s))
        glass->setGeometry(QpPalette::kMargin, (kSearchHeight - 16) / 2, 16, 16);
    // The search text starts after the glass at kMargin plus 16, with a gap of kMargin, and is 40
    // narrower than the search button.
    m_searchLabel->setGeometry(QpPalette::kMargin * 2 + 16, 0, m_searchButton->width() - 40, kSearchHeight);
    // The table fills everything below the bar.
    m_table->setGeometry(0, bar, w, height() - bar);
}

void MainPageViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    buildTopBar();
    m_table = new QpTableView(QpTableView::Style::Plain, this);
    m_table->setObjectName(u"qpHomeTable"_s);
    m_table->setSeparatorStyle(QpTableView::SeparatorStyle::None);
    m_table->setAllowsSelection(false);
    // One cell builder is registered per advert template identifier, so cellForRowAtIndexPath can
    // dequeue any identifier that identifierForTemplate returns.
    m_table->registerCell(QpFuncTableViewCell::kIdentifier, [] { return new QpFuncTableViewCell; });
    for (const QString& identifier : QpADTypeViewTableViewCell::identifiers())
        m_table->registerCell(identifier, [identifier] { return new QpADTypeViewTableViewCell(identifier); });
    m_table->setDataSource(this);
    m_table->setDelegate(this);

    // 1.-3. The city, the shared bar hidden (the page draws its own), the search placeholder.
    m_cityLabel->setText(QpUtility::getCityName());
    setNavigationTitle(nullptr);
    m_searchLabel->setText(QpUtility::NSlocalizedStingKey(u"输入商品/门店/商户"_s));
    // 4. Pull to refresh.
    m_header = QpListRefresh::attach(m_table, this, [this] { requestScrollADList(); });
    // With m_scrollList still empty, this first header shows a single placeholder slide.
    createTableHeaderView();
    // 6. The back swipe asks this page first.
    if (QpNavigationController* nav = navigationController())
        if (auto* gesture = nav->interactivePopGestureRecognizer()) gesture->setDelegate(this);
    // 7. The first login of the process.
    QpSession::instance()->login(false, false, false);
    // 8. The first refresh.
    QpDispatch::after(kRefreshDelayMs, this, [this] { m_header->beginRefreshing(); });
    // 9. The located city.
    checkAvailableCity();
    // 10. The introduction, on the first start only.
    if (!QpUserDefaults::standard().boolForKey(kIntroduceKey)) showIntroduce();
    // Lays out the widgets just built for the current size; the event argument is nullptr.
    resizeEvent(nullptr);
}

void MainPageViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    setNavigationTitle(nullptr);
    // The tab bar is shown here and hidden in viewWillDisappear, so screens pushed over the home
    // page go without it.
    if (QpRootFrame* frame = QpRootFrame::windowRoot()) frame->showTabBar();
    summaryReport();
    // The observers are re-registered on each appearance; observeNotifications removes the old
    // ones first, so none is added twice.
    observeNotifications();
    if (QpNavigationController* nav = navigationController())
        if (auto* gesture = nav->interactivePopGestureRecognizer()) gesture->setEnabled(true);
}

void MainPageViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    if (QpRootFrame* frame = QpRootFrame::windowRoot()) frame->hideTabBar();
}

bool MainPageViewController::gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer*) {
    QpNavigationController* nav = navigationController();
    // The back swipe starts only when the stack holds more than one controller. With the home page
    // alone (size 1), it never begins.
    return nav && nav->viewControllers().size() != 1;
}

void MainPageViewController::summaryReport() {
    QpSession* session = QpSession::instance();
    const bool guest = session->mineIsGuest();
    // Only a successful reply changes the badge: it shows when newMessageCount is above 0 and
    // hides at 0. Two of the flags depend on whether the user is a guest.
    session->getSumaryReport(true, guarded([this](bool success) {
        if (!success) return;
        const auto& report = QpSession::instance()->mineSumaryReport();
        m_badge->setVisible(report->messageSummary->newMessageCount > 0);
    }), !guest, false, true, !guest);
}

void MainPageViewController::observeNotifications() {
    auto& center = QpNotificationCenter::defaultCenter();
    center.removeObserver(m_pushContentObserver);
    center.removeObserver(m_pushLoginObserver);
    // The observers hold a QPointer, so a notification arriving after destruction does nothing.
    QPointer<MainPageViewController> self(this);
    m_pushContentObserver = center.addObserverForName(u"message"_s, [self](const QpNotification&) {
        if (self) self->m_badge->show();
    });
    m_pushLoginObserver = center.addObserverForName(u"logined"_s, [self](const QpNotification&) {
        if (!self) return;
        self->m_header->beginRefreshing();
        QpSession::instance()->requestSysCache();
    });
}

void MainPageViewController::requestScrollADList() {
    QpDispatch::after(kPostDelayMs, this, [this] {
        QpNetworking::instance()->POST(QpApiSystem::kGetMainPageInfo, QJsonObject(),
            guarded([this](const QpModelRef<QpModelHomeMainPageInfo>& info, const QpError& error, const QpResponse& response) {
                // The refresh indicator stops before the error check, so it also stops when the
                // request fails.
                m_header->endRefreshing();
                if (error || response.handled()) return;
                // m_scrollList is set before createTableHeaderView, which reads it to build the
                // slides. The menu and advert lists then change together before a single reload.
                m_scrollList = refs(info->topAdList);
                createTableHeaderView();
                m_adList = refs(info->middleAdList);
                m_funcItems = refs(info->menuItems);
                m_table->reloadData();
            }));
    });
}

// Each call builds a fresh header one third of the screen width high and replaces the old header
// with it. For example, a width of 375 gives 375×125.
void MainPageViewController::createTableHeaderView() {
    const int w = QpScreen::width();
    auto* container = new QWidget;
    container->setObjectName(u"qpHomeCarouselBox"_s);
    container->resize(w, w / 3);
    QStringList urls;
    // A blank image URL becomes the placeholder, and an empty list still yields one placeholder
    // slide.
    for (const auto& advert : m_scrollList) urls << textOr(advert->image.toString(), kPlaceholder);
    if (urls.isEmpty()) urls << kPlaceholder;
    AdView* carousel = AdView::adScrollViewWithFrame(QRect(0, 0, w, w / 3), urls, kPlaceholder, 2, container);
    carousel->setObjectName(u"qpHomeCarousel"_s);
    QPointer<MainPageViewController> self(this);
    carousel->setCallBack([self](int index, const QString&) {
        // The tap is checked against m_scrollList as it is at tap time, which may have been
        // replaced since the carousel was built.
        if (!self || index < 0 || index >= self->m_scrollList.size()) return;
        self->scrollAdvClick(self->m_scrollList[index].edit());
    });
    m_scroller = carousel;
    m_table->setTableHeaderView(container);
}

// Zero or fewer items give no height; 1 to 7 items give one 80-high row; 8 or more give 160. For
// example, 5 items give 80 and 10 give 160.
qreal MainPageViewController::menuRowHeight(int count) {
    if (count <= 0) return 0;
    return count < 8 ? 80 : 160;
}

int MainPageViewController::numberOfRowsInSection(QpTableView*, int section) {
    // Section 0 always reports one menu row, which has height 0 when there are no items. Any other
    // section reports one row per advert block.
    return section == 0 ? 1 : int(m_adList.size());
}

qreal MainPageViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    if (indexPath.section == 0) return menuRowHeight(int(m_funcItems.size()));
    const auto& block = m_adList.value(indexPath.row);
    // The height comes from the block's template code, whether it is a header, and the screen
    // width.
    return QpADTypeViewTableViewCell::heightFor(block->templateCode.toInt(), block->isHeader, QpScreen::width());
}

QpTableViewCell* MainPageViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    if (indexPath.section == 0) {
        auto* cell = static_cast<QpFuncTableViewCell*>(tableView->dequeueReusableCell(QpFuncTableViewCell::kIdentifier, indexPath));
        cell->configCell(int(m_funcItems.size()));
        cell->setCollectionViewDataSourceDelegate(this, this, indexPath);
        // Restores the menu's horizontal offset that scrollViewDidScroll saved under the row's
        // number (0 when none is saved), so a reused cell keeps the user's scroll position.
        const qreal offset = m_offsets.value(QString::number(indexPath.row), 0);
        cell->collectionView()->setContentOffset(QPointF(offset, cell->collectionView()->contentOffset().y()));
        return cell;
    }
    const auto block = m_adList.value(indexPath.row);
    // The template code picks the identifier, and each identifier was registered in viewDidLoad.
    const QString identifier = QpADTypeViewTableViewCell::identifierForTemplate(block->templateCode.toInt());
    auto* cell = static_cast<QpADTypeViewTableViewCell*>(tableView->dequeueReusableCell(identifier, indexPath));
    cell->setDelegate(this);
    cell->configCellWithAdv(block);
    return cell;
}

int MainPageViewController::numberOfItemsInSection(QpCollectionView*, int) { return int(m_funcItems.size()); }

QpCollectionViewCell* MainPageViewController::cellForItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) {
    QpCollectionViewCell* cell = collectionView->dequeueReusableCell(QpFuncTableViewCell::kItemIdentifier, indexPath);
    // A reused cell still holds the previous item's icon and label. They are scheduled for
    // deletion before new ones are added.
    for (QWidget* child : cell->contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->deleteLater();
    const auto& item = m_funcItems.value(indexPath.item());
    // The cell is placed after it is returned: its own size is not the item's yet.
    const int w = int(QpFuncTableViewCell::itemWidth(int(m_funcItems.size()), QpScreen::width()));
    auto* icon = new QpImageView(cell->contentView());
    icon->setObjectName(u"qpHomeMenuIcon"_s);
    // The icon is centred in the item width. For example, with w = 75 the icon's x is (75 − 43) /
    // 2 = 16.
    icon->setGeometry((w - kMenuIconSize) / 2, kMenuIconTop, kMenuIconSize, kMenuIconSize);
    cacheImageWithURL(icon, textOr(item->icon.toString(), kMenuIconPlaceholder), QpImages::named(kMenuIconPlaceholder));
    auto* name = new QpLabel(item->name.toString(), cell->contentView());
    name->setObjectName(u"qpHomeMenuName"_s);
    name->setTextColor(QpPalette::kTextGrey);
    name->setFontSize(QpPalette::kFontBody);
    name->setTextAlignment(Qt::AlignCenter);
    // The label starts at 5 + 43 + 5 = 53 and takes the item height minus 53 minus a bottom gap of
    // 5.
    const int top = kMenuIconTop + kMenuIconSize + kMenuIconTop;
    name->setGeometry(0, top, w, int(QpFuncTableViewCell::kItemHeight) - top - kMenuIconTop);
    // Children added to a parent that is already visible stay hidden until shown.
    icon->show();
    name->show();
    return cell;
}

void MainPageViewController::didSelectItemAtIndexPath(QpCollectionView*, const QpIndexPath& indexPath) {
    QpLog::warn(u"home menu entry %1"_s.arg(indexPath.item()));
    const auto& item = m_funcItems.value(indexPath.item());
    // value() returns an empty reference for an index out of range, so such a tap does nothing.
    if (!item) return;
    open(QpHomeRoutes::forMenu(*item));
}

void MainPageViewController::scrollViewDidScroll(QpScrollView* scrollView) {
    // Only the menu's indexed collection view saves an offset; scrolls of the table itself are
    // ignored.
    if (auto* menu = qobject_cast<QpIndexedCollectionView*>(scrollView))
        m_offsets.insert(QString::number(menu->indexPath().row), menu->contentOffset().x());
}

void MainPageViewController::advertTapped(QpADTypeViewTableViewCell* cell, int index) {
    const auto row = m_table->indexPathForCell(cell);
    // Acts only on a cell in section 1 whose row still exists in m_adList.
    if (!row || row->section != 1 || row->row >= m_adList.size()) return;
    QpModelHomeAdItem* advert = m_adList[row->row].edit().advertList.edit(index);
    if (advert) scrollAdvClick(*advert);
}

void MainPageViewController::scrollAdvClick(QpModelHomeAdItem& advert) { open(QpHomeRoutes::forAdvert(advert)); }

// Nothing does nothing and Upgrade shows a toast. Web pushes an outside page with the address
// parsed leniently. Screen pushes on this page's stack, or on the root frame's stack when the
// route asks for Frame and a frame exists.
void MainPageViewController::open(const QpHomeRoute& route) {
    switch (route.kind) {
    case QpHomeRoute::Kind::Nothing:
        return;
    case QpHomeRoute::Kind::Upgrade:
        toast(kUpgradeToast);
        return;
    case QpHomeRoute::Kind::Web: {
        QpPushOutsidePage(navigationController(), QUrl(route.address, QUrl::TolerantMode));
        return;
    }
    case QpHomeRoute::Kind::Screen: {
        QpNavigationController* nav = navigationController();
        if (route.stack == QpHomeRoute::Stack::Frame)
            if (QpRootFrame* frame = QpRootFrame::current()) nav = frame->getNavigationController();
        QpPushScreen(nav, route.screen, route.inputs);
        return;
    }
    }
}

void MainPageViewController::chooseCityClick() {
    // Passes the city name now shown and a receiver built from this page.
    QpPushScreen(navigationController(), QpScreens::CitySelect,
                 {{u"cityStr"_s, m_cityLabel->text()},
                  {u"receiver"_s, QVariant::fromValue(QpCityChooseReceiver(this))}});
}

void MainPageViewController::chooseCity(const QpModelCityItem& city) {
    // Only the label changes before a refresh 100 ms later; unlike the located-city alert, this
    // path does not call QpUtility::setCity or QpNetworking::setCity.
    m_cityLabel->setText(city.regionName.toString());
    QpDispatch::after(kRefreshDelayMs, this, [this] { m_header->beginRefreshing(); });
}

void MainPageViewController::messageClick() {
    QpPushScreen(navigationController(), QpScreens::MessageMain);
}

// Has no body; the search button's handler pushes HomeSearch after calling it.
void MainPageViewController::searchClick() {}

// Fetches the open cities, then asks for one location. A switch is offered only when the located
// name equals an open city's name and differs from the one shown; the first such city ends the
// search.
void MainPageViewController::checkAvailableCity() {
    QpNetworking::instance()->POST(QpApiSystem::kGetCitys, QJsonObject(),
        guarded([this](const QpModelRef<QpModelCity>& answer, const QpError& error, const QpResponse& response) {
            if (error || response.handled()) return;
            const QList<QpModelRef<QpModelCityItem>> cities = refs(answer->openCitys);
            QPointer<MainPageViewController> self(this);
            QpMapService::instance()->startOnceLocationWithBlock([self, cities](const QString&, const QString& located, const QpLocationCoordinate&) {
                if (!self || QpIsBlank(located)) return;
                for (const auto& city : cities) {
                    if (city->regionName.toString() != located || self->m_cityLabel->text() == located) continue;
                    const QString message = u"系统定位到您当前所在城市是%1,是否切换到%1"_s.arg(located);
                    QpAlertView::alert(u"提示"_s, message, u"取消"_s, {u"确认"_s})
                        ->show([self, city](int index) {
                            // Only button index 1 switches the city; cancel and any other index
                            // leave it unchanged.
                            if (!self || index != 1) return;
                            // A blank id or name falls back to a fixed default.
                            const QString id = textOr(cityIdText(city->regionId), u"2"_s);
                            const QString name = textOr(city->regionName.toString(), u"上海市"_s);
                            // Stores the city and sets it on the networking layer before
                            // relabelling; no refresh is started here.
                            QpUtility::setCity(id, name);
                            QpNetworking::instance()->setCity(id);
                            self->m_cityLabel->setText(name);
                        });
                    return;
                }
            });
        }));
}

void MainPageViewController::showIntroduce() {
    m_introduce = QpMakeScreen(QpScreens::MainPageIntroduce);
    if (!m_introduce) return;
    // The flag is saved before a window is looked for, so the introduction is not offered again
    // even if no window is found.
    QpUserDefaults::standard().setObject(true, kIntroduceKey);
    QpUserDefaults::standard().synchronize();
    QWidget* window = QpWindow::keyWindow();
    QpSessionUi* ui = QpSession::instance()->ui();
    // Without a key window, the session UI's window is used.
    if (!window && ui) window = ui->window();
    if (!window) return;
    m_introduce->setParent(window);
    m_introduce->setGeometry(window->rect());
    m_introduce->view();
    m_introduce->show();
    // Raised over the window's other children so it covers the whole window.
    m_introduce->raise();
}
