/*
 * Shows the session's product categories as a left table of first-level entries and a right
 * collection with one section per entry after the first, whose items are that entry's children.
 * Left row r matches right section r - 1, because row 0 ("全部分类") has no section. A left tap sets
 * m_rightScrolling and scrolls the right pane in code. Hand scrolling on the right moves
 * m_leftSelectedIndex to the topmost visible section. Every choice goes through choose, which
 * either hands it to the receiver and pops or pushes the product list.
 */
#include "QpCategaryViewController.h"
#include "QpSession.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpCollectionView.h"
#include "QpCollectionViewCell.h"
#include "QpCollectionViewFlowLayout.h"
#include "QpImageCache.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpProductCategoryDelegate.h"
#include "QpScreen.h"
#include "QpScreenLookup.h"
#include "QpScreens.h"
#include "QpUtility.h"
#include "QpScreenRegistry.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpUserDefaults.h"
#include <QResizeEvent>
#include <QUrl>

using namespace Qt::StringLiterals;

QP_REGISTER_NAVIGATION(categrayNav, QpStoryboards::Category, QpCategaryViewController);
QP_REGISTER_SCREEN(QpCategaryViewController, QpStoryboards::Category);

namespace {
// Reuse identifiers used both to register the cell and header factories and to dequeue from them.
const QString kLeftCell = u"QpCategaryTableViewCell"_s;
const QString kRightCell = u"QpCategaryCollectionViewCell"_s;
const QString kHeader = u"HeaderView"_s;
// User-defaults key holding the last sync time in seconds; checkCacheAge reads it as a number, so
// a missing key counts as 0.
const QString kSyncTimeKey = u"sysCacheSyncTime"_s;
constexpr int kSearchHeight = 44;
constexpr int kSearchBox = 30;
constexpr int kBackWidth = 44;
constexpr int kMarkerWidth = 3;
constexpr int kIconSide = 50;
// Grey shared by the left pane's background and every unselected row, so those rows blend into the
// pane.
const QColor& kLeftGround = QpPalette::kBarGrey;

// A first-level row: the selection marker on the left edge and the name.
class CategaryTableCell : public QpTableViewCell {
public:
    CategaryTableCell() : QpTableViewCell(Style::Default, kLeftCell) {
        // Selection is drawn by fill from m_leftSelectedIndex, not by the table's own highlight.
        setSelectionStyle(SelectionStyle::None);
        m_bgView = new QWidget(contentView());
        m_bgView->setObjectName(u"bgView"_s);
        m_selectedImg = new QWidget(contentView());
        m_selectedImg->setObjectName(u"selectedImg"_s);
        m_title = new QpLabel(contentView());
        m_title->setObjectName(u"categaryTitleLable"_s);
        m_title->setFontSize(QpPalette::kFontBody);
        m_title->setTextColor(QpPalette::kTextDark);
        m_title->setTextAlignment(Qt::AlignCenter);
    }
    // A selected row gets a white background, a red marker strip and red text, while the others
    // show the pane's grey.
    void fill(const QString& name, bool selected) {
        m_title->setText(name);
        m_title->setTextColor(selected ? QpPalette::kBrandRed : QpPalette::kTextDark);
        QpPalette::fillBackground(m_bgView, selected ? QpPalette::kWhite : kLeftGround);
        QpPalette::fillBackground(m_selectedImg, selected ? QpPalette::kBrandRed : kLeftGround);
        m_selected = selected;
    }
    bool shownSelected() const { return m_selected; }

protected:
    // A 3-wide marker strip runs down the left edge and the title fills the rest, so an 80-wide
    // row leaves 77 for the name.
    void resizeEvent(QResizeEvent* event) override {
        QpTableViewCell::resizeEvent(event);
        const QRect area = contentView()->rect();
        m_bgView->setGeometry(area);
        m_selectedImg->setGeometry(0, 0, kMarkerWidth, area.height());
        m_title->setGeometry(kMarkerWidth, 0, area.width() - kMarkerWidth, area.height());
    }

private:
    QWidget* m_bgView = nullptr;
    QWidget* m_selectedImg = nullptr;
    QpLabel* m_title = nullptr;
    bool m_selected = false;
};

// A child category: its picture over its name.
class CategaryCollectionCell : public QpCollectionViewCell {
public:
    CategaryCollectionCell() {
        setReuseIdentifier(kRightCell);
        m_image = new QpImageView(contentView());
        m_image->setObjectName(u"categaryImage"_s);
        m_title = new QpLabel(contentView());
        m_title->setObjectName(u"categaryTitleLable"_s);
        m_title->setFontSize(QpPalette::kFontSmall);
        m_title->setTextColor(QpPalette::kTextDark);
        m_title->setTextAlignment(Qt::AlignCenter);
    }
    void fill(const QpModelProductCategoryItem& item) {
        // The address gets percent escapes for UTF-8 before it loads.
        const QString address = QString::fromUtf8(QUrl(item.iconUrl.toString(), QUrl::TolerantMode).toEncoded());
        const QImage placeholder = QpImages::named(u"ic_default_mid_image"_s);
        // Setting the placeholder at once means a reused cell does not keep showing the previous
        // category's picture while the new one loads.
        m_image->setImage(placeholder);
        cacheImageWithURL(m_image, address, placeholder);
        m_title->setText(item.name.toString());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QpCollectionViewCell::resizeEvent(event);
        const int w = contentView()->width();
        // With a 70-wide item the 50-point icon starts at x = 10, and the 20-high title sits below
        // it after a small gap.
        m_image->setGeometry((w - kIconSide) / 2, QpPalette::kMargin, kIconSide, kIconSide);
        m_title->setGeometry(0, QpPalette::kMargin + kIconSide + QpPalette::kGapSmall, w, 20);
    }

private:
    QpImageView* m_image = nullptr;
    QpLabel* m_title = nullptr;
};

// A section header: the first-level name and the button that chooses it whole.
class CategaryHeaderView : public QWidget {
public:
    CategaryHeaderView() {
        m_title = new QpLabel(this);
        m_title->setObjectName(u"categaryTitle"_s);
        m_title->setFontSize(QpPalette::kFontBody, true);
        m_title->setTextColor(QpPalette::kTextDark);
        m_allBtn = new QpButton(this);
        m_allBtn->setObjectName(u"allBtn"_s);
        m_allBtn->setTitle(u"全部"_s);
        m_allBtn->setFontSize(QpPalette::kFontSmall);
        m_allBtn->setTitleColor(QpPalette::kTextGrey);
    }
    QpLabel* title() const { return m_title; }
    QpButton* allBtn() const { return m_allBtn; }

protected:
    void resizeEvent(QResizeEvent*) override {
        // The name takes the left half of the header, and the 60-wide button sits against the
        // right margin.
        m_title->setGeometry(QpPalette::kMargin, 0, width() / 2, height());
        m_allBtn->setGeometry(width() - 60 - QpPalette::kMargin, 0, 60, height());
    }

private:
    QpLabel* m_title = nullptr;
    QpButton* m_allBtn = nullptr;
};
}  // namespace

QpCategaryViewController::QpCategaryViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::Category.nameString());
}

// Only builds and wires the widgets; all geometry is set later by layoutViews.
void QpCategaryViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kWhite);

    m_backBtn = new QpButton(this);
    m_backBtn->setObjectName(u"backBtn"_s);
    m_backBtn->setImage(QpImages::named(u"ic_back-vector_l"_s));
    connect(m_backBtn, &QpButton::clicked, this, [this] {
        if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
    });
    // The search entry: a box that opens the search page.
    m_searchView = new QpButton(this);
    m_searchView->setObjectName(u"searchView"_s);
    QpPalette::fillBackground(m_searchView, QpPalette::kPageGrey);
    auto* glass = new QpImageView(QpImages::named(u"ic_search_gray"_s), m_searchView);
    glass->setObjectName(u"searchGlass"_s);
    // The glass and hint let clicks pass through, so a tap anywhere in the box reaches the button.
    glass->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* hint = new QpLabel(u"输入关键字搜索"_s, m_searchView);
    hint->setObjectName(u"searchHint"_s);
    hint->setFontSize(QpPalette::kFontBody);
    hint->setTextColor(QpPalette::kTextPlaceholder);
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The cast is needed because m_searchView is declared as a plain QWidget.
    connect(static_cast<QpButton*>(m_searchView), &QpButton::clicked, this, [this] { handleSearchTap(); });

    m_table = new QpTableView(QpTableView::Style::Plain, this);
    m_table->setObjectName(u"categaryTable"_s);
    m_table->setSeparatorStyle(QpTableView::SeparatorStyle::None);
    QpPalette::fillBackground(m_table, kLeftGround);
    m_table->registerCell(kLeftCell, [] { return new CategaryTableCell; });
    m_table->setDataSource(this);
    // The cast picks the table delegate base, since this class is also a collection delegate.
    m_table->setDelegate(static_cast<QpTableViewDelegate*>(this));

    m_categaryView = new QWidget(this);
    m_categaryView->setObjectName(u"categaryView"_s);
    // Items are 70×90. The header width starts at the screen width and is narrowed to the right
    // pane in layoutViews.
    m_layout = new QpCollectionViewFlowLayout;
    m_layout->setItemSize(QSizeF(70, 90));
    m_layout->setHeaderReferenceSize(QSizeF(QpScreen::bounds().width(), kHeaderHeight));
    m_layout->setScrollDirection(QpFlowLayout::ScrollDirection::Vertical);
    m_layout->setMinimumLineSpacing(4);
    m_layout->setSectionInset(QpEdgeInsets(5, 5, 5, 5));
    m_layout->setMinimumInteritemSpacing(0);
    m_collection = new QpCollectionView(m_layout, m_categaryView);
    m_collection->setObjectName(u"categaryCollection"_s);
    m_collection->setAlwaysBounceVertical(true);
    m_collection->registerCell(kRightCell, [] { return new CategaryCollectionCell; });
    m_collection->registerSupplementaryView(QpCollectionView::Kind::Header, kHeader, [] { return new CategaryHeaderView; });
    m_collection->setDataSource(this);
    m_collection->setDelegate(static_cast<QpCollectionViewDelegate*>(this));
    // Row 0 is the "all categories" entry.
    m_leftSelectedIndex = 0;
}

void QpCategaryViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    layoutViews();
}

void QpCategaryViewController::layoutViews() {
    // resizeEvent can arrive before viewDidLoad has built the widgets.
    if (!m_table) return;
    const int w = width();
    // The own back button collapses as tab root.
    const int back = m_hideTabBar ? kBackWidth : 0;
    m_backBtn->setGeometry(0, 0, back, kSearchHeight);
    m_backBtn->setVisible(back > 0);
    const int searchX = back + QpPalette::kMargin;
    // The search box is 30 high and centred in the 44-high bar. Example: width 375 in chooser mode
    // puts it at x = 44 + margin, filling the width up to the right margin.
    m_searchView->setGeometry(searchX, (kSearchHeight - kSearchBox) / 2, w - searchX - QpPalette::kMargin, kSearchBox);
    if (auto* glass = m_searchView->findChild<QpImageView*>(u"searchGlass"_s)) glass->setGeometry(QpPalette::kMargin, 7, 16, 16);
    if (auto* hint = m_searchView->findChild<QpLabel*>(u"searchHint"_s))
        hint->setGeometry(QpPalette::kMargin * 2 + 16, 0, m_searchView->width() - 40, kSearchBox);
    // The left pane takes a quarter of the width but never less than 80, so 375 gives 93 and 300
    // gives 80.
    const int left = qMax(80, w / 4);
    m_table->setGeometry(0, kSearchHeight, left, height() - kSearchHeight);
    m_categaryView->setGeometry(left, kSearchHeight, w - left, height() - kSearchHeight);
    m_collection->setGeometry(m_categaryView->rect());
    // Headers span the right pane, not the screen.
    m_layout->setHeaderReferenceSize(QSizeF(m_categaryView->width(), kHeaderHeight));
}

void QpCategaryViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // The list is rebuilt from the session on every appearance, skipping null entries. Left rows
    // therefore map one to one to m_categories, and right section s to m_categories[s + 1].
    m_categories.clear();
    const auto& list = QpSession::instance()->productCategoryList();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!list.isNull(i)) m_categories.append(list.value(i));
    // The screen draws its own search bar in place of the navigation bar. The tab bar shows only
    // when the screen is the tab root.
    setNaviHidden(true);
    if (m_hideTabBar) {
        hideTabBar(true);
        setNavigationTitle(u"选择分类"_s);
    } else {
        hideTabBar(false);
    }
    m_table->reloadData();
    // Layout runs before the collection reload, so the header width is already the right pane's
    // width.
    layoutViews();
    m_collection->reloadData();
}

void QpCategaryViewController::viewDidAppear(bool animated) {
    QpBaseViewController::viewDidAppear(animated);
    // More than one category is needed for at least one right section; otherwise the right pane is
    // hidden.
    if (m_categories.size() > 1) {
        m_categaryView->show();
        // Gives the layout the extra height that lets the last section's header scroll up to the
        // top, then reloads so the layout takes it.
        m_layout->setLastrectheight(float(frameForAddContent()));
        m_collection->reloadData();
    } else {
        m_categaryView->hide();
    }
    checkCacheAge();
}

void QpCategaryViewController::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    // Restores the navigation bar for the screen shown next.
    setNaviHidden(false);
}

// The categories are reloaded (0.5 s later, by the application delegate) once they are more than an
// hour old; the age is counted in whole seconds.
void QpCategaryViewController::checkCacheAge() {
    const qint64 now = QpClock::nowMs() / 1000;
    const qint64 synced = QpUserDefaults::standard().objectForKey(kSyncTimeKey).toLongLong();
    // Example: synced at 1000 s and now 4601 s gives 3601 > 3600, so a reload is requested.
    if (now - synced > kCacheMaxAgeSeconds) QpSession::instance()->requestSysCache();
}

void QpCategaryViewController::handleSearchTap() {
    QpPushScreen(QpSelectedTabStack(this), QpScreens::Search);
}

// --- Choosing ---

void QpCategaryViewController::choose(const QpModelRef<QpModelProductCategoryItem>& category) {
    // In chooser mode the category goes to the receiver and the screen pops. Otherwise the product
    // list is pushed with the category; an empty ref stands for "all".
    if (m_hideTabBar) {
        // A chooser is always opened for a receiver; without one the choice would be lost unseen.
        if (QpProductCategoryDelegate* receiver = m_receiver.get()) receiver->setProductCategory(category);
        else QpLog::error(u"category chooser closed without a receiver for its choice"_s);
        if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
        return;
    }
    QpPushScreen(QpSelectedTabStack(this), QpScreens::ProductList,
                 {{u"productCategory"_s, QVariant::fromValue(category)}});
}

void QpCategaryViewController::tapAllButton(int section) {
    // Right section s stands for category s + 1. With 4 categories, sections 0–2 pass and section
    // 3 is rejected because 3 + 1 >= 4.
    if (section < 0 || section + 1 >= m_categories.size()) return;
    choose(m_categories.at(section + 1));
}

// --- Left table ---

int QpCategaryViewController::numberOfRowsInSection(QpTableView*, int) { return int(m_categories.size()); }

qreal QpCategaryViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) { return kLeftRowHeight; }

QpTableViewCell* QpCategaryViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<CategaryTableCell*>(tableView->dequeueReusableCell(kLeftCell, indexPath));
    // Only the row at m_leftSelectedIndex is drawn selected.
    cell->fill(m_categories.value(indexPath.row)->name.toString(), indexPath.row == m_leftSelectedIndex);
    return cell;
}

void QpCategaryViewController::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    m_leftSelectedIndex = indexPath.row;
    m_table->reloadData();
    // Row 0 has no right section, so it chooses "all" straight away.
    if (indexPath.row == 0) {
        choose({});
        return;
    }
    // Marks the coming scroll as done in code, so scrollViewDidScroll leaves the left selection
    // alone until a drag or the animation's end clears the flag.
    m_rightScrolling = true;
    scrollToTopOfSection(indexPath.row, true);
}

// The header of right section row - 1 lies 30 points above its first item; a section without
// items takes its header's own frame.
QRectF QpCategaryViewController::frameForHeaderForSection(int section) const {
    if (m_collection->numberOfItemsInSection(section) > 0) {
        const QRectF first = m_collection->frameForItemAtIndexPath({section, 0});
        return QRectF(first.x(), first.y() - kHeaderHeight, first.width(), kHeaderHeight);
    }
    return m_layout->frameForHeaderInSection(section);
}

void QpCategaryViewController::scrollToTopOfSection(int row, bool animated) {
    // Left row 1 maps to section 0; row 0 and rows past the last section do nothing.
    const int section = row - 1;
    if (section < 0 || section >= m_collection->numberOfSections()) return;
    const QRectF header = frameForHeaderForSection(section);
    // Subtracting the top inset puts the header at the visible top edge.
    const qreal top = header.y() - m_collection->contentInset().top;
    QpLog::debug(u"category section %1: header at %2, offset %3"_s.arg(section).arg(header.y()).arg(top));
    m_collection->setContentOffset(QPointF(0, top), animated);
}

// With n categories, the room that lets the last section's header reach the top: the header's top
// plus the pane's height when the last section is shorter than the pane, else 0 (the layout's own).
qreal QpCategaryViewController::frameForAddContent() const {
    // The last section is count - 2: 4 categories give sections 0–2, so the last is 2, and with
    // fewer than 2 categories there is none.
    const int last = int(m_categories.size()) - 2;
    if (last < 0) return 0;
    const QRectF header = frameForHeaderForSection(last);
    const int items = m_collection->numberOfItemsInSection(last);
    // Uses the bottom of the last item, or the header's own bottom when the section is empty.
    const qreal bottom = items > 0 ? m_collection->frameForItemAtIndexPath({last, items - 1}).bottom() : header.bottom();
    const qreal height = m_collection->height();
    // Example: header at 800, bottom at 1000 and a pane 500 high. The section spans 200 <= 500, so
    // the result is 800 + 500 = 1300.
    return bottom - header.y() <= height ? header.y() + height : 0;
}

// --- Right collection ---

int QpCategaryViewController::numberOfSectionsInCollectionView(QpCollectionView*) {
    // One section per category after "all", and never negative when the list is empty.
    return int(qMax<qsizetype>(0, m_categories.size() - 1));
}

int QpCategaryViewController::numberOfItemsInSection(QpCollectionView*, int section) {
    return int(m_categories.value(section + 1)->list.size());
}

QpCollectionViewCell* QpCategaryViewController::cellForItemAtIndexPath(QpCollectionView* collectionView,
                                                                        const QpIndexPath& indexPath) {
    auto* cell = static_cast<CategaryCollectionCell*>(collectionView->dequeueReusableCell(kRightCell, indexPath));
    cell->fill(m_categories.value(indexPath.section + 1)->list.at(indexPath.row));
    return cell;
}

QWidget* QpCategaryViewController::viewForSupplementaryElement(QpCollectionView* collectionView, SupplementaryKind kind,
                                                               const QpIndexPath& indexPath) {
    // Only headers are supplied; other kinds get none.
    if (kind != SupplementaryKind::Header) return nullptr;
    auto* header = static_cast<CategaryHeaderView*>(
        collectionView->dequeueReusableSupplementaryView(QpCollectionView::Kind::Header, kHeader, indexPath));
    const int section = indexPath.section;
    header->title()->setText(m_categories.value(section + 1)->name.toString());
    // Bound again at every dequeue to this section's category.
    header->allBtn()->disconnect(this);
    connect(header->allBtn(), &QpButton::clicked, this, [this, section] { tapAllButton(section); });
    return header;
}

void QpCategaryViewController::didSelectItemAtIndexPath(QpCollectionView*, const QpIndexPath& indexPath) {
    // The section's category is at section + 1, and the item is one of its children.
    const auto parent = m_categories.value(indexPath.section + 1);
    choose(parent->list.value(indexPath.row));
}

int QpCategaryViewController::countSection() const {
    const QList<QpIndexPath> visible = m_collection->indexPathsForVisibleItems();
    // With nothing visible the first section is assumed, which is left row 1.
    if (visible.isEmpty()) return 1;
    int smallest = visible.first().section;
    for (const QpIndexPath& path : visible) smallest = qMin(smallest, path.section);
    // The topmost visible section plus one is its left row. For example, visible sections {2, 3}
    // give row 3.
    return smallest + 1;
}

void QpCategaryViewController::scrollViewDidScroll(QpScrollView* scrollView) {
    // Scrolls that choose triggers are ignored, so they do not fight the user's left-pane choice.
    if (scrollView != m_collection || m_rightScrolling) return;
    m_leftSelectedIndex = countSection();
    // Keeps the newly selected left row in view, then reloads so the highlight moves to it.
    m_table->scrollToRowAtIndexPath({0, m_leftSelectedIndex}, QpTableView::ScrollPosition::Bottom, true);
    m_table->reloadData();
}

void QpCategaryViewController::scrollViewWillBeginDragging(QpScrollView* scrollView) {
    // A hand drag hands control of the left selection back to the right pane.
    if (scrollView == m_collection) m_rightScrolling = false;
}

void QpCategaryViewController::scrollViewDidEndScrollingAnimation(QpScrollView* scrollView) {
    if (scrollView == m_collection) m_rightScrolling = false;
}
