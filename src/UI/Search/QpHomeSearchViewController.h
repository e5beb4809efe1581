#pragma once
#include <QPointer>
#include <memory>
#include "QpBaseViewController.h"
#include "QpSearchHistory.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QLineEdit;
class QpButton;
class QpSearchHistoryTable;
class QpTableView;

// The home search: a field (32 characters at most) with a category button whose menu switches
// between 商品, 商户 and 门店, and the history of the chosen category. A search opens the list of the
// category and moves the entry to the front of the history.
class QpHomeSearchViewController : public QpBaseViewController, public QpTableViewDataSource, public QpTableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 32;
    static constexpr int kMenuRowHeight = 42;
    static constexpr qint64 kShowMs = 400;
    static constexpr qint64 kHideDelayMs = 50;
    static constexpr qint64 kHideMs = 300;

    explicit QpHomeSearchViewController(QWidget* parent = nullptr);
    ~QpHomeSearchViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int categaryIndex() const { return m_categaryIndex; }
    QLineEdit* searchText() const { return m_searchText; }
    QpButton* categaryButton() const { return m_categaryButton; }
    QpTableView* categrayTable() const { return m_categrayTable; }
    QWidget* bgView() const { return m_bgView; }
    QpTableView* historyTable() const { return m_historyTable; }
    QpSearchHistory::Entries shownHistory() const;

    void actionSearchOK();
    void actionClearHistory();
    void doSearch(const QpModelRef<QpModelHomeSearchItem>& entry);
    void toggleMenu();
    void showMenu();
    void hideMenu();

    // The category menu.
    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) override { return kMenuRowHeight; }
    qreal heightForHeaderInSection(QpTableView*, int) override { return 1; }
    qreal heightForFooterInSection(QpTableView*, int) override { return 1; }
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadHistory();
    QpModelRef<QpModelHomeSearchItem> entryOf(const QString& text) const;

    int m_categaryIndex = 0;
    QpSearchHistory m_history{QpSearchHistory::Kind::Home};
    QPointer<QWidget> m_navigationView;   // the bar's title view while this screen shows
    QpButton* m_categaryButton = nullptr;
    QLineEdit* m_searchText = nullptr;
    QpButton* m_cancelBtn = nullptr;
    QpTableView* m_historyTable = nullptr;
    QpSearchHistoryTable* m_table = nullptr;
    QWidget* m_bgView = nullptr;
    QpTableView* m_categrayTable = nullptr;
};
