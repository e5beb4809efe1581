#pragma once
#include "QpBaseViewController.h"
#include "QpModelBase.h"
#include "QpModelRef.h"
#include "QpPagedList.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include "QpTableViewSweepActionDelegate.h"

#include <QPointer>

class FavoriteViewController;
class QpTableView;

// One tab of the favourites: the products (type 0), stores (1) or merchants (2) the user marked, in
// pages of ten with pull-to-refresh and load-more. A tap opens the item unless it is disabled; a
// swipe removes it. Each load also refreshes the counts in the tab titles.
class QpFavoriteViewController : public QpBaseViewController,
                                 public QpTableViewDataSource,
                                 public QpTableViewDelegate,
                                 public QpTableViewSweepActionDelegate {
    Q_OBJECT
    Q_PROPERTY(uint type READ type WRITE setType)
public:
    enum Type : uint { Product = 0, Store = 1, Merchant = 2 };
    using Items = QpPagedList<QpModelRef<QpModelBase>>;
    static inline const QString kDeleteTitle = QStringLiteral("删除");

    explicit QpFavoriteViewController(QWidget* parent = nullptr);

    uint type() const { return m_type; }
    void setType(uint type) { m_type = type; }
    FavoriteViewController* favoriteVC() const { return m_favoriteVC; }
    void setFavoriteVC(FavoriteViewController* tabPage) { m_favoriteVC = tabPage; }

    QpTableView* ibTableView() const { return m_table; }
    Items* datas() const { return m_items; }

    // The body of the page that starts at startIdx.
    QJsonObject requestBody(qint64 startIdx) const;
    // Removes the item of that row (the swipe action's tap).
    void removeItemAtRow(int row);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void tableView(QpTableView* tableView, QpTableViewCell* cell, int swipeActionIndex, const QString& title) override;

private:
    void openEmptyTarget();

    uint m_type = Product;
    QPointer<FavoriteViewController> m_favoriteVC;
    QpTableView* m_table = nullptr;
    Items* m_items = nullptr;
};
