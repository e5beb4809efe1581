#pragma once
#include "QpBaseViewController.h"
#include "QpMessageStore.h"
#include "QpNotificationCenter.h"
#include "QpRefreshNormalHeader.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include "QpTableViewSweepActionDelegate.h"

#include <QPointer>

class QpButton;
class QpTableView;

// "消息": the messages of the signed-in user from the local message store, pulled anew on every
// appearance and on every "message" notice while shown. A tap marks a message read and opens the
// merchant or store it is about, starts the update check, or folds the body open; a swipe deletes
// one message, the bar button all of them (deletions are soft: the store keeps the rows).
class QpMessageMainViewController : public QpBaseViewController,
                                    public QpTableViewDataSource,
                                    public QpTableViewDelegate,
                                    public QpTableViewSweepActionDelegate {
    Q_OBJECT
public:
    static inline const QString kDeleteTitle = QStringLiteral("删除");

    explicit QpMessageMainViewController(QWidget* parent = nullptr);
    ~QpMessageMainViewController() override;

    const QpMessageStore::QpPushMessages& datas() const { return m_datas; }
    QpTableView* ibTableView() const { return m_table; }
    QpButton* ibEdit() const { return m_edit; }
    QpRefreshNormalHeader* header() const { return m_header; }

    // Asks the store for the list: the stored one at once, the pulled one after the server answered.
    void netRequest();
    void actionCleanAll();
    void deleteMessageAtRow(int row);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void tableView(QpTableView* tableView, QpTableViewCell* cell, int swipeActionIndex, const QString& title) override;

private:
    void load(const QpMessageStore::QpPushMessages& messages);
    void removeObserver();

    QpMessageStore::QpPushMessages m_datas;
    QpTableView* m_table = nullptr;
    QpButton* m_edit = nullptr;
    QPointer<QpRefreshNormalHeader> m_header;
    QpNotificationCenter::Token m_observer = 0;
};
