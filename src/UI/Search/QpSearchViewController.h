#pragma once
#include <QPointer>
#include <memory>
#include "QpBaseViewController.h"
#include "QpSearchHistory.h"

class QLineEdit;
class QpButton;
class QpSearchHistoryTable;
class QpTableView;

// The search page of one category (`searchCategray`: 0 products, 1 merchants, 2 stores), opened from a
// list screen (`delegate`) or the category browser. A search goes back into a list of its kind on the
// stack when there is one (the lowest), else opens a new one; a merchant search always opens a new
// merchant list. Its own field and history replace the navigation bar.
class QpSearchViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(QObject* delegate READ delegate WRITE setDelegate)
    Q_PROPERTY(int searchCategray READ searchCategray WRITE setSearchCategray)
public:
    explicit QpSearchViewController(QWidget* parent = nullptr);

    QObject* delegate() const { return m_delegate; }
    void setDelegate(QObject* delegate) { m_delegate = delegate; }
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

    QPointer<QObject> m_delegate;
    int m_searchCategray = 0;
    std::unique_ptr<QpSearchHistory> m_history;
    QWidget* m_navigationView = nullptr;
    QLineEdit* m_searchText = nullptr;
    QpButton* m_cancelButton = nullptr;
    QpTableView* m_historyTable = nullptr;
    QpSearchHistoryTable* m_table = nullptr;
};
