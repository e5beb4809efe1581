/*
 * The home search screen: a bar title view holding a category button, a search field and a cancel
 * button, with the history table filling the screen below it. Above the table sit a dimmed ground
 * and a three-row category menu. viewDidLoad creates and wires every widget, and resizeEvent lays
 * them out only after that. The chosen category index decides three things: which QpSearchHistory
 * list the table shows, which list a new search joins, and which list screen QpSearchRoutes opens.
 * A search from the field or from a tapped history row ends in doSearch, which pushes that list
 * and moves the entry to the front of the history.
 */
#include "QpHomeSearchViewController.h"
#include "QpTextField.h"
#include "QpTouch.h"
#include "QpAnimation.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSearchHistoryTable.h"
#include "QpScreenLookup.h"
#include "QpSearchRoutes.h"
#include "QpTableView.h"
#include "QpTableViewCell.h"
#include "QpTextFieldMaxLength.h"
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

// Ties this screen to the MainPage storyboard through the screen registry, next to the
// QpScreens::HomeSearch name set in the constructor.
QP_REGISTER_SCREEN(QpHomeSearchViewController, QpStoryboards::MainPage);

namespace {
// The same identifier is used to register the menu cell factory, to construct MenuCell and to
// dequeue it, so all three must stay equal.
const QString kMenuCell = u"QpCategrayTableViewCellIdentifier"_s;
constexpr int kCategoryWidth = 60;   // the category's name and its drop-down arrow
constexpr int kArrowSide = 10;
constexpr int kCancelWidth = 44;
constexpr int kFieldHeight = 30;
// The menu is this wide; its height is three rows of kMenuRowHeight plus 2 for the 1-high header
// and footer.
constexpr int kMenuWidth = 120;
constexpr int kIconSide = 18;
// The alpha the dim ground reaches when the menu is fully open; paintEvent divides by it, so this
// value paints kDim at full opacity.
constexpr qreal kDimAlpha = 0.5;

// Indexed by category index 0 to 2, in the same order as QpSearchHistory::categoryName; fill
// indexes these without a bounds check, so the index must stay in that range.
const char* const kNormalIcons[] = {"ic_sp_gray", "ic_sh_gray", "ic_md_gray"};
const char* const kSelectedIcons[] = {"ic_sp_yellow", "ic_sh_yellow", "ic_md_yellow"};

// The dimmed ground behind the open menu; its alpha animates, a tap closes the menu.
class DimView : public QWidget {
public:
    // `tapped` may be empty; mouseReleaseEvent checks it before calling.
    explicit DimView(QWidget* parent, std::function<void()> tapped) : QWidget(parent), m_tapped(std::move(tapped)) {}
    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha) {
        m_alpha = alpha;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Maps the animated alpha onto opacity: 0.25 paints at 0.5 and 0.5 paints at 1, with the
        // result bounded to 0 to 1.
        painter.setOpacity(qBound<qreal>(0, m_alpha / kDimAlpha, 1));
        painter.fillRect(rect(), QpPalette::kDim);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only a release that QpTouch counts as a tap closes the menu.
        if (m_tapped && QpTouch::isTap(event)) m_tapped();
    }

private:
    // Starts at 0, so the first showMenu fades in from fully clear.
    qreal m_alpha = 0;
    std::function<void()> m_tapped;
};

// The bar's title view: the category button, the field and the cancel button, laid out at the width
// the bar gives it.
class NavigationView : public QWidget {
public:
    // viewDidLoad sets these after creating the children; resizeEvent returns until `category` is
    // set and expects `field` and `cancel` to be set as well.
    QpButton* category = nullptr;
    QWidget* arrow = nullptr;
    QLineEdit* field = nullptr;
    QpButton* cancel = nullptr;

protected:
    // Category on the left, cancel on the right, field between them. With a width of 375, the
    // field starts at 60 and is 375 - 60 - 44 = 271 wide, and cancel starts at 331.
    void resizeEvent(QResizeEvent*) override {
        if (!category) return;
        const int h = height();
        category->setGeometry(0, 0, kCategoryWidth, h);
        // The arrow is a child of the category button, so these coordinates are inside the button,
        // at its right end less a small gap.
        if (arrow) arrow->setGeometry(kCategoryWidth - kArrowSide - QpPalette::kGapSmall, (h - kArrowSide) / 2, kArrowSide, kArrowSide);
        field->setGeometry(kCategoryWidth, (h - kFieldHeight) / 2, width() - kCategoryWidth - kCancelWidth, kFieldHeight);
        cancel->setGeometry(width() - kCancelWidth, 0, kCancelWidth, h);
    }
};

// A menu row: the category's icon, its name and the check mark of the current one.
class MenuCell : public QpTableViewCell {
public:
    MenuCell() : QpTableViewCell(Style::Default, kMenuCell) {
        m_titleImage = new QpImageView(contentView());
        m_titleImage->setObjectName(u"titleImage"_s);
        m_titleLable = new QpLabel(contentView());
        m_titleLable->setObjectName(u"titleLable"_s);
        m_titleLable->setFontSize(QpPalette::kFontBody);
        m_checkImage = new QpImageView(QpImages::named(u"ic_selected_y"_s), contentView());
        m_checkImage->setObjectName(u"checkImage"_s);
    }
    void fill(int index, bool current) {
        // The current category gets the yellow icon, red text and the check mark; the others get
        // the gray icon and dark text.
        m_titleImage->setImage(QpImages::named(QString::fromLatin1(current ? kSelectedIcons[index] : kNormalIcons[index])));
        m_titleLable->setText(QpSearchHistory::categoryName(index));
        m_titleLable->setTextColor(current ? QpPalette::kBrandRed : QpPalette::kTextDark);
        m_checkImage->setVisible(current);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QpTableViewCell::resizeEvent(event);
        const int h = contentView()->height();
        const int w = contentView()->width();
        m_titleImage->setGeometry(QpPalette::kMargin, (h - kIconSide) / 2, kIconSide, kIconSide);
        // The label ends 60 short of the right edge, which leaves room for the 14-wide check mark
        // and its margin.
        m_titleLable->setGeometry(QpPalette::kMargin * 2 + kIconSide, 0, w - 60, h);
        m_checkImage->setGeometry(w - QpPalette::kMargin - 14, (h - 14) / 2, 14, 14);
    }

private:
    QpImageView* m_titleImage = nullptr;
    QpLabel* m_titleLable = nullptr;
    QpImageView* m_checkImage = nullptr;
};
}  // namespace

QpHomeSearchViewController::QpHomeSearchViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::HomeSearch.nameString());
}

// m_navigationView is a QPointer, so if the title view was already destroyed it reads null and the
// delete does nothing.
QpHomeSearchViewController::~QpHomeSearchViewController() {
    // The title view is the bar's while this screen shows; it goes with the screen.
    delete m_navigationView;
}

// Builds the title view, then the history table, then the dim ground and menu. reloadHistory comes
// last because it needs m_table.
void QpHomeSearchViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);

    // The title view has no parent; viewWillAppear hands it to the bar, and the destructor deletes
    // it.
    auto* navigationView = new NavigationView;
    m_navigationView = navigationView;
    m_navigationView->setObjectName(u"navigationView"_s);
    m_categaryButton = new QpButton(m_navigationView);
    m_categaryButton->setObjectName(u"categaryButton"_s);
    m_categaryButton->setFontSize(QpPalette::kFontBody);
    m_categaryButton->setTitleColor(QpPalette::kTextDark);
    // Starts on category 0 to match the default m_categaryIndex.
    m_categaryButton->setTitle(QpSearchHistory::categoryName(0));
    m_categaryButton->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_categaryButton, &QpButton::clicked, this, [this] { toggleMenu(); });
    // The arrow that says the category opens a menu.
    auto* arrow = new QpImageView(QpImages::named(u"ic_forward-vector_d_sg"_s), m_categaryButton);
    arrow->setObjectName(u"categaryArrow"_s);
    // Lets presses on the arrow pass through to the category button underneath.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    navigationView->arrow = arrow;
    auto* searchText = new QpTextField(u"输入关键字搜索"_s, m_navigationView);
    searchText->setSearchLook();
    m_searchText = searchText;
    m_searchText->setObjectName(u"searchText"_s);
    // Caps the field at kMaxLength (32) characters.
    setMaxLength(m_searchText, kMaxLength);
    connect(m_searchText, &QLineEdit::returnPressed, this, [this] { actionSearchOK(); });
    m_cancelBtn = new QpButton(m_navigationView);
    m_cancelBtn->setObjectName(u"cancelBtn"_s);
    m_cancelBtn->setTitle(u"取消"_s);
    m_cancelBtn->setFontSize(QpPalette::kFontBody);
    m_cancelBtn->setTitleColor(QpPalette::kTextDark);
    // Cancel pops this screen with animation; it does nothing while the screen has no navigation
    // controller.
    connect(m_cancelBtn, &QpButton::clicked, this, [this] {
        if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
    });
    // Setting `category` last among the needed fields is what lets NavigationView::resizeEvent
    // start laying out.
    navigationView->category = m_categaryButton;
    navigationView->field = m_searchText;
    navigationView->cancel = m_cancelBtn;

    m_historyTable = new QpTableView(QpTableView::Style::Plain, this);
    m_historyTable->setObjectName(u"historyTable"_s);
    // Dragging the history dismisses the keyboard.
    m_historyTable->setKeyboardDismissMode(QpScrollView::KeyboardDismissMode::OnDrag);
    // The footer factory makes a new clear button each time the table asks for a footer; every one
    // of them calls actionClearHistory.
    m_table = new QpSearchHistoryTable(m_historyTable, [this]() -> QWidget* {
        auto* clear = new QpButton;
        clear->setObjectName(u"clearHistory"_s);
        clear->setTitle(u"清空搜索历史"_s);
        clear->setFontSize(QpPalette::kFontBody);
        clear->setTitleColor(QpPalette::kTextGrey);
        clear->setBackgroundColor(QpPalette::kWhite);
        connect(clear, &QpButton::clicked, this, [this] { actionClearHistory(); });
        return clear;
    });
    // Tapping a history row runs that entry's search again.
    m_table->onSelect = [this](const QpModelRef<QpModelHomeSearchItem>& entry) { doSearch(entry); };

    m_bgView = new DimView(this, [this] { hideMenu(); });
    m_bgView->setObjectName(u"bgView"_s);
    m_bgView->hide();
    // Created after the dim ground; showMenu also raises it above the ground.
    m_categrayTable = new QpTableView(QpTableView::Style::Plain, this);
    m_categrayTable->setObjectName(u"categrayTable"_s);
    m_categrayTable->registerCell(kMenuCell, [] { return new MenuCell; });
    // This controller answers the menu's rows, cells, heights and selection.
    m_categrayTable->setDataSource(this);
    m_categrayTable->setDelegate(this);
    // All three rows fit in the menu's fixed height, so it does not scroll.
    m_categrayTable->setScrollEnabled(false);
    m_categrayTable->hide();
    // Fills the history table with category 0's entries.
    reloadHistory();
}

void QpHomeSearchViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    hideTabBar(true);
    // The title view is installed again each time the screen appears.
    setNavigationTitle(QpNaviTitle(m_navigationView), QpNaviTitleStyle::View, 0);
}

void QpHomeSearchViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // A resize can come before viewDidLoad; until the widgets exist there is nothing to lay out.
    if (!m_historyTable) return;
    m_historyTable->setGeometry(rect());
    m_bgView->setGeometry(rect());
    // The menu sits at the top left with height 3 × 42 + 2 = 128.
    m_categrayTable->setGeometry(0, 0, kMenuWidth, 3 * kMenuRowHeight + 2);
}

// The entries the history table holds, as last set by reloadHistory.
QpSearchHistory::Entries QpHomeSearchViewController::shownHistory() const { return m_table->entries(); }

// searchHistory may read the user's file first; setEntries then reloads the table.
void QpHomeSearchViewController::reloadHistory() { m_table->setEntries(m_history.searchHistory(m_categaryIndex)); }

QpModelRef<QpModelHomeSearchItem> QpHomeSearchViewController::entryOf(const QString& text) const {
    QpModelHomeSearchItem entry;
    entry.searchName = QpText(text);
    // The entry carries the current category's name, so the same text searched in two categories
    // gives two history entries.
    entry.searchCategary = QpText(QpSearchHistory::categoryName(m_categaryIndex));
    return QpModelRef<QpModelHomeSearchItem>(entry);
}

void QpHomeSearchViewController::actionSearchOK() {
    const QString text = m_searchText->text();
    if (text.isEmpty()) {   // a text of spaces is a search
        toast(u"请输入搜索内容"_s);
        return;
    }
    const auto entry = entryOf(text);
    // doSearch adds the entry again; the second add finds the equal entry and moves it to the
    // front, so the list holds it only once.
    m_history.addSearchHistoryItem(*entry, m_categaryIndex);
    reloadHistory();
    // The field is cleared before the list is pushed.
    m_searchText->clear();
    doSearch(entry);
}

void QpHomeSearchViewController::actionClearHistory() {
    // Clears only the current category's entries.
    m_history.clearSearchHistory(m_categaryIndex);
    reloadHistory();
}

// Opens the list of the chosen category (whatever the entry's own category) and moves the entry to
// the front of the history.
void QpHomeSearchViewController::doSearch(const QpModelRef<QpModelHomeSearchItem>& entry) {
    // Pushes on the root frame's navigation stack when there is one, otherwise on this screen's.
    // For example, category 1 with text "x" opens MerchantList with keyWord set to "x".
    QpPushScreen(QpSearchRoutes::stack(navigationController()), QpSearchRoutes::list(m_categaryIndex),
                 QpSearchRoutes::inputs(m_categaryIndex, entry->searchName.toString()));
    m_history.addSearchHistoryItem(*entry, m_categaryIndex);
    reloadHistory();
}

// --- The category menu ---

void QpHomeSearchViewController::toggleMenu() {
    // Whether the menu table is hidden is the menu's only open or closed state.
    if (m_categrayTable->isHidden()) showMenu();
    else hideMenu();
}

void QpHomeSearchViewController::showMenu() {
    auto* dim = static_cast<DimView*>(m_bgView);
    m_categrayTable->show();
    m_bgView->show();
    // Raising the ground and then the menu puts the ground above the history table and the menu
    // above the ground.
    m_bgView->raise();
    m_categrayTable->raise();
    const qreal from = dim->alpha();
    // The fade starts from the current alpha, so reopening during a hide carries on from there.
    // For example, from 0.2 at p = 0.5 the alpha is 0.35, reaching 0.5 after 400 ms.
    QpAnimation::animate(kShowMs, dim, [dim, from](qreal p) { dim->setAlpha(from + (kDimAlpha - from) * p); });
}

void QpHomeSearchViewController::hideMenu() {
    auto* dim = static_cast<DimView*>(m_bgView);
    QPointer<QpHomeSearchViewController> self(this);
    // The fade waits kHideDelayMs (50 ms), then runs for kHideMs (300 ms). `self` guards both
    // steps against the screen being destroyed in the meantime.
    QpDispatch::after(kHideDelayMs, this, [self, dim] {
        if (!self) return;
        // The alpha is read when the fade starts, not when hideMenu is called.
        const qreal from = dim->alpha();
        QpAnimation::animate(
            kHideMs, dim, [dim, from](qreal p) { dim->setAlpha(from * (1 - p)); },
            [self, dim](bool) {
                if (!self) return;
                // The ground and menu are hidden only once the fade completes, so toggleMenu
                // treats the menu as open until then.
                dim->hide();
                self->m_categrayTable->hide();
            });
    });
}

// One row per category, the same three that categoryName and the icon arrays cover.
int QpHomeSearchViewController::numberOfRowsInSection(QpTableView*, int) { return 3; }

QpTableViewCell* QpHomeSearchViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    // The cast relies on kMenuCell being registered with the MenuCell factory in viewDidLoad.
    auto* cell = static_cast<MenuCell*>(tableView->dequeueReusableCell(kMenuCell, indexPath));
    const bool current = indexPath.row == m_categaryIndex;
    cell->fill(indexPath.row, current);
    // Filling the current row also brings the button title in line with the current category.
    if (current) m_categaryButton->setTitle(QpSearchHistory::categoryName(indexPath.row));
    return cell;
}

void QpHomeSearchViewController::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    m_categaryIndex = indexPath.row;
    m_categaryButton->setTitle(QpSearchHistory::categoryName(m_categaryIndex));
    // Reloads so the check mark and colours move to the new row.
    m_categrayTable->reloadData();
    reloadHistory();
    // The menu is open when a row is chosen, so this closes it.
    toggleMenu();
}
