#pragma once
#include <QPointer>
#include <memory>
#include "QpBaseViewController.h"
#include "QpSearchHistory.h"
#include "QpSearchResultList.h"

class QLineEdit;
class QpButton;
class QpSearchHistoryTable;
class QpTableView;

// The search page of one category (`searchCategray`: 0 products, 1 merchants, 2 stores), opened from a
// list screen (`resultList`, the list's title) or the category browser. A search of the kind of the
// list it was opened from goes back into that list (which takes the keyword and reloads), else opens a
// new list; a merchant search always opens a new merchant list. Its own field and history replace the
// navigation bar.
class QpSearchViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QpSearchResultListRef resultList READ resultList WRITE setResultList)
    Q_PROPERTY(int searchCategray READ searchCategray WRITE setSearchCategray)
public:
    explicit QpSearchViewController(QWidget* parent = nullptr);

    QpSearchResultListRef resultList() const { return m_resultList; }
    void setResultList(const QpSearchResultListRef& list) { m_resultList = list; }
    int searchCategray() const { return m_searchCategray; }
    void setSearchCategray(int category) { m_searchCategray = category; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QLineEdit* searchText() const { return m_searchText; }
    QpTableView* historyTable() const { return m_historyTable; }
    QpSearchHistory::Entries shownHistory() const;

    void actionSearchOk();
    void doSearch(const QpModelRef<QpModelHomeSearchItem>& entry);
    void clearSearchHistory();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadHistory();

    QpSearchResultListRef m_resultList;
    int m_searchCategray = 0;
    std::unique_ptr<QpSearchHistory> m_history;
    QWidget* m_navigationView = nullptr;
    QLineEdit* m_searchText = nullptr;
    QpButton* m_cancelButton = nullptr;
    QpTableView* m_historyTable = nullptr;
    QpSearchHistoryTable* m_table = nullptr;
};
