#pragma once
#include "QpBaseViewController.h"
#include "QpCollectionViewDataSource.h"
#include "QpCollectionViewDelegate.h"
#include "QpModelRef.h"
#include "QpModelStore.h"
#include "QpPagedList.h"
#include "QpSearchResultList.h"
#include "QpShopFilterViewControllerDelegate.h"
#include <QJsonObject>
#include <QVariant>

class QpButton;
class QpCollectionView;
class QpDropListView;
class QpLabel;
class QpTransformView;

// The stores of the selected city, ten at a time. Its mode (`type`) decides the rest: 0 all stores
// with the filter bar (分类, 商区, 排序, 筛选) and the location row; 1 the stores of a keyword, no bar;
// 2 the stores by merchant, no bar; 3 a search result with the bar. A store opens its page; the map
// item shows the listed stores on the map; the title opens the search page for stores.
class QpShopListViewController : public QpBaseViewController,
                                 public QpCollectionViewDataSource,
                                 public QpCollectionViewDelegate,
                                 public QpShopFilterViewControllerDelegate,
                                 public QpSearchResultList {
    Q_OBJECT
    Q_PROPERTY(uint type READ type WRITE setType)
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword)
public:
    using Stores = QpPagedList<QpModelRef<QpModelStore>>;
    static inline const QString kNoStoresToast = QStringLiteral("还没有商铺哦，请刷新或切换分类再试");
    static constexpr int kFilterHeight = 40;
    static constexpr int kLocationHeight = 30;

    QpShopListViewController();

    uint type() const { return m_type; }
    void setType(uint type) { m_type = type; }
    QString keyword() const { return m_keyword; }
    void setKeyword(const QString& keyword) { m_keyword = keyword; }
    QVariant merchantTypeId() const { return m_merchantTypeId; }
    QVariant regionId() const { return m_regionId; }
    QVariant orderBy() const { return m_orderBy; }
    QVariant merchantId() const { return m_merchantId; }
    QVariant offlinePayType() const { return m_offlinePayType; }

    // The path and body of the page at `startIdx`, by mode.
    QString requestPath() const;
    QJsonObject requestBody(qint64 startIdx) const;

    QpCollectionView* ibCollectionView() const { return m_collection; }
    QpDropListView* ibDropList() const { return m_dropList; }
    QWidget* ibLoctionView() const { return m_locationRow; }
    QpLabel* ibLocName() const { return m_locationName; }
    QpTransformView* relocateButton() const { return m_relocate; }
    Stores* datas() const { return m_list; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void loadingData() override;
    // A store search from the title comes back here: the list shows the stores of the keyword.
    int searchCategory() const override { return 2; }
    void searchFor(const QString& keyword) override;
    void filteredOnlyQuickPay(bool onlyQuickPay, const QVariant& merchant) override;
    void actionLoaction();

    int numberOfItemsInSection(QpCollectionView* collectionView, int section) override;
    QpCollectionViewCell* cellForItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool hasFilters() const { return m_filters; }
    void buildDropList();
    void buildLocationRow();
    void openFilter();
    void openMap();
    void openSearch();

    uint m_type = 0;
    QString m_keyword;
    QVariant m_merchantTypeId;
    QVariant m_regionId;
    QVariant m_orderBy;
    QVariant m_merchantId;
    QVariant m_offlinePayType;
    bool m_filters = false;   // the bar and the location row, built when the view loads
    QpCollectionView* m_collection = nullptr;
    QpDropListView* m_dropList = nullptr;
    QWidget* m_locationRow = nullptr;
    QpLabel* m_locationName = nullptr;
    QpTransformView* m_relocate = nullptr;
    Stores* m_list = nullptr;
};
