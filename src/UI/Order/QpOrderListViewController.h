#pragma once
#include "QpBaseViewController.h"
#include "QpGestureRecognizerDelegate.h"
#include "QpModelRef.h"
#include "QpNotificationCenter.h"
#include "QpOrderModle.h"
#include "QpPagedList.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include "QpTableViewSweepActionDelegate.h"

class QpDropListView;
class QpTableView;
class QpNavigationController;

// "我的订单": the signed-in user's orders of every type in one paged list, filtered by status, time and
// merchant category. Completed orders can be swiped away while "已完成" is chosen; a tap opens the
// detail screen of the order's type. Going back returns to where the user started buying or paying.
class QpOrderListViewController : public QpBaseViewController,
                                  public QpTableViewDataSource,
                                  public QpTableViewDelegate,
                                  public QpTableViewSweepActionDelegate,
                                  public QpGestureRecognizerDelegate {
    Q_OBJECT
    Q_PROPERTY(qint64 orderStatus READ orderStatus WRITE setOrderStatus)
    Q_PROPERTY(bool onlyCZ READ onlyCZ WRITE setOnlyCZ)
public:
    using Orders = QpPagedList<QpModelRef<QpOrderModle>>;
    static inline const QString kDeleteTitle = QStringLiteral("删除");

    explicit QpOrderListViewController(QWidget* parent = nullptr);
    ~QpOrderListViewController() override;

    qint64 orderStatus() const { return m_orderStatus; }
    void setOrderStatus(qint64 status) { m_orderStatus = status; }
    bool onlyCZ() const { return m_onlyCZ; }
    void setOnlyCZ(bool only) { m_onlyCZ = only; }
    qint64 days() const { return m_days; }
    qint64 completed() const { return m_completed; }
    qint64 merchantTypeId() const { return m_merchantTypeId; }
    bool canEdit() const { return m_canEdit; }
    QStringList categrayArray() const { return m_categories; }

    QpDropListView* ibDropList() const { return m_dropList; }
    QpTableView* orderListTable() const { return m_table; }
    Orders* orders() const { return m_orders; }

    // The request body of the next page that starts at startIdx.
    QJsonObject requestBody(qint64 startIdx) const;
    // The first page again, 0.1 s later, through the header.
    void loadingData();
    // Where the back item and the edge swipe lead (see the table in the source).
    void backActionProcess();
    // The name of a status in the status button's table ("全部状态" for a status outside it) and its position.
    static QString statusName(qint64 status);
    static int statusIndex(qint64 status);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void tableView(QpTableView* tableView, QpTableViewCell* cell, int swipeActionIndex, const QString& title) override;
    bool gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer* recognizer) override;

    // Deletes the order of that row (the swipe action's tap).
    void deleteOrderAtRow(int row);

private:
    void buildDropList();
    void filterChanged(const QString& title);
    void openOrder(const QpModelRef<QpOrderModle>& order);
    void openProductList();

    qint64 m_orderStatus = 0;
    bool m_onlyCZ = false;
    qint64 m_days = 0;
    qint64 m_completed = 0;
    qint64 m_merchantTypeId = -1;
    bool m_canEdit = false;
    QStringList m_categories;
    QpDropListView* m_dropList = nullptr;
    QpTableView* m_table = nullptr;
    Orders* m_orders = nullptr;
    QpNotificationCenter::Token m_orderObserver = 0;
};
