/*
 * Builds the search page: a bar with the keyword field and a cancel button, over a table of
 * earlier searches of the page's category whose footer holds a clear button. viewDidLoad creates
 * the history store and the widgets, so the category has to be set before the view loads.
 * resizeEvent places the widgets only once they exist. Return in the field stores the text in the
 * history, reloads the table and hands the entry to doSearch, as a tap on a history row does.
 * doSearch either sends the text back into the list the page was opened from or pushes a new list
 * screen.
 */
#include "QpSearchViewController.h"
#include "QpTextField.h"
#include "QpButton.h"
#include "QpNavigationController.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpSearchHistoryTable.h"
#include "QpSearchRoutes.h"
#include "QpTableView.h"
#include "QpViewLayer.h"
#include <QLineEdit>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpSearchViewController, QpStoryboards::Search);

namespace {
// The cancel button takes the last 50 of the bar's width, and the field fills the rest after the
// left margin, 30 high and centred in the bar.
constexpr int kCancelWidth = 50;
constexpr int kFieldHeight = 30;
constexpr int kClearInsetX = 30;
constexpr int kClearInsetY = 5;
constexpr qreal kClearRadius = 10;

// The footer of the history: transparent, holding the white "清空搜索历史" button with a grey border,
// inset 5 from top and bottom and 30 from the sides.
class ClearFooter : public QWidget {
public:
    ClearFooter() {
        setObjectName(u"historyFooter"_s);
        m_button = new QpButton(this);
        m_button->setObjectName(u"clearHistory"_s);
        m_button->setTitle(u"清空搜索历史"_s);
        m_button->setFontSize(QpPalette::kFontBody);
        m_button->setTitleColor(QpPalette::kTextDark);
        m_button->setTitleColor(QpPalette::kTextDark, QpButton::Highlighted);
        m_button->setBackgroundColor(QpPalette::kWhite);
        QpViewLayer* layer = QpViewLayer::of(m_button);
        layer->setCornerRadius(kClearRadius);
        layer->setMasksToBounds(true);
        layer->setBorderWidth(1);
        layer->setBorderColor(QpPalette::kTextGrey);
    }
    QpButton* button() const { return m_button; }

protected:
    // Keeps the button inset whenever the table resizes the footer; for example, a 375 by 50
    // footer puts the button at (30, 5), 315 wide and 40 high.
    void resizeEvent(QResizeEvent*) override {
        m_button->setGeometry(kClearInsetX, kClearInsetY, width() - 2 * kClearInsetX, height() - 2 * kClearInsetY);
    }

private:
    QpButton* m_button = nullptr;
};

// Maps a stored category name back to its index by comparing it with the names of indexes 0 to 2.
// A name matching none gives -1, and doSearch then does nothing.
int categoryOfName(const QString& name) {
    for (int i = 0; i < 3; ++i)
        if (QpSearchHistory::categoryName(i) == name) return i;
    return -1;
}
}  // namespace

QpSearchViewController::QpSearchViewController(QWidget* parent) : QpBaseViewController(parent) {
    setObjectName(QpScreens::Search.nameString());
}

void QpSearchViewController::viewDidLoad() {
    QpBaseViewController::viewDidLoad();
    QpPalette::fillBackground(this, QpPalette::kPageGrey);
    // The store is made with the category current at load; the later history calls pass
    // m_searchCategray each time.
    m_history = std::make_unique<QpSearchHistory>(QpSearchHistory::Kind::Page, m_searchCategray);

    m_navigationView = new QWidget(this);
    m_navigationView->setObjectName(u"navigationView"_s);
    QpPalette::fillBackground(m_navigationView, QpPalette::kBarGrey);
    QpPalette::addHairlines(m_navigationView, false, true);
    auto* searchText = new QpTextField(u"输入关键字搜索"_s, m_navigationView);
    searchText->setSearchLook();
    m_searchText = searchText;
    m_searchText->setObjectName(u"searchText"_s);
    // Pressing return in the field starts a search with its text.
    connect(m_searchText, &QLineEdit::returnPressed, this, [this] { actionSearchOk(); });
    m_cancelButton = new QpButton(m_navigationView);
    m_cancelButton->setObjectName(u"cancelButton"_s);
    m_cancelButton->setTitle(u"取消"_s);
    m_cancelButton->setFontSize(QpPalette::kFontBody);
    m_cancelButton->setTitleColor(QpPalette::kTextDark);
    // Pops this page, animated, when it sits on a navigation stack, and does nothing otherwise.
    connect(m_cancelButton, &QpButton::clicked, this, [this] {
        if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
    });

    m_historyTable = new QpTableView(QpTableView::Style::Plain, this);
    m_historyTable->setObjectName(u"historyTable"_s);
    // Dragging the history dismisses the keyboard.
    m_historyTable->setKeyboardDismissMode(QpScrollView::KeyboardDismissMode::OnDrag);
    // The clear control: a white rounded button with a grey border, inset in a transparent footer.
    m_table = new QpSearchHistoryTable(m_historyTable, [this]() -> QWidget* {
        // The history table calls this factory when it needs its footer, and each footer's button
        // clears the history of this category.
        auto* footer = new ClearFooter;
        connect(footer->button(), &QpButton::clicked, this, [this] { clearSearchHistory(); });
        return footer;
    });
    // A tapped history row runs that stored search again.
    m_table->onSelect = [this](const QpModelRef<QpModelHomeSearchItem>& entry) { doSearch(entry); };
    reloadHistory();
}

void QpSearchViewController::resizeEvent(QResizeEvent* event) {
    QpBaseViewController::resizeEvent(event);
    // Resizes can arrive before viewDidLoad has built the widgets, and until then there is nothing
    // to place.
    if (!m_navigationView) return;
    const int w = width();
    const int bar = QpPalette::kBarHeight;
    m_navigationView->setGeometry(0, 0, w, bar);
    // For example, with width 375, a bar of 44 and a margin of 10, the field sits at (10, 7), 315
    // wide, and the cancel button covers x 325 to 375.
    m_searchText->setGeometry(QpPalette::kMargin, (bar - kFieldHeight) / 2, w - QpPalette::kMargin - kCancelWidth, kFieldHeight);
    m_cancelButton->setGeometry(w - kCancelWidth, 0, kCancelWidth, bar);
    m_historyTable->setGeometry(0, bar, w, height() - bar);
}

void QpSearchViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // The page's own bar stands in for the navigation bar, so that bar is hidden every time the
    // page appears.
    setNaviHidden(true);
}

// Before the view has loaded there is no table, and this returns an empty list.
QpSearchHistory::Entries QpSearchViewController::shownHistory() const { return m_table ? m_table->entries() : QpSearchHistory::Entries(); }

// Needs viewDidLoad to have run, because m_history and m_table are made there.
void QpSearchViewController::reloadHistory() { m_table->setEntries(m_history->searchHistory(m_searchCategray)); }

void QpSearchViewController::actionSearchOk() {
    const QString text = m_searchText->text();
    if (text.isEmpty()) {   // a text of spaces is a search
        toast(u"请输入搜索内容"_s);
        return;
    }
    // The entry carries the category's name, which categoryOfName later turns back into the index.
    QpModelHomeSearchItem entry;
    entry.searchName = QpText(text);
    entry.searchCategary = QpText(QpSearchHistory::categoryName(m_searchCategray));
    // The entry is stored and the table reloaded before the search runs, so the history already
    // shows it and the field is emptied for the next search.
    m_history->addSearchHistoryItem(entry, m_searchCategray);
    reloadHistory();
    m_searchText->clear();
    doSearch(QpModelRef<QpModelHomeSearchItem>(entry));
}

// By the entry's category: a search of the kind of the list the page was opened from goes back into
// that list (which takes the keyword and reloads), any other into a new list; merchants always into a
// new list.
void QpSearchViewController::doSearch(const QpModelRef<QpModelHomeSearchItem>& entry) {
    // An entry whose category name matches none of the three ends here without any navigation.
    const int category = categoryOfName(entry->searchCategary.toString());
    if (category < 0) return;
    const QString text = entry->searchName.toString();
    QpNavigationController* nav = navigationController();
    QpSearchResultList* list = m_resultList.get();
    // m_resultList empties itself when its screen is destroyed; the cast gives the screen that is
    // searched for on the stack.
    auto* listScreen = qobject_cast<QpViewController*>(m_resultList.object());
    // Goes back only when the search is not for merchants, a stack exists, the list is alive, the
    // list searches this category and its screen is still on this stack. For example, a stores
    // list (2) opening the page and a stores search goes back into it.
    if (category != 1 && nav && list && listScreen && list->searchCategory() == category &&
        nav->viewControllers().contains(listScreen)) {
        // The list gets the keyword before the pop, so it is already reloading when it shows
        // again; the pop also removes this page.
        list->searchFor(text);
        nav->popToViewController(listScreen, true);
        return;
    }
    // Otherwise a new list of the category is pushed on the stack that QpSearchRoutes::stack
    // picks, and this page stays beneath it.
    QpPushScreen(QpSearchRoutes::stack(nav), QpSearchRoutes::list(category), QpSearchRoutes::inputs(category, text));
}

void QpSearchViewController::clearSearchHistory() {
    // Clears only the history of this page's category.
    m_history->clearSearchHistory(m_searchCategray);
    reloadHistory();
}
