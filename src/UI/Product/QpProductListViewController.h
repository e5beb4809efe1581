#pragma once
#include "QpBaseViewController.h"
#include "QpCollectionViewDataSource.h"
#include "QpCollectionViewDelegate.h"
#include "QpModelProductCategoryItem.h"
#include "QpModelProductItem.h"
#include "QpModelRef.h"
#include "QpPagedList.h"
#include "QpProductFilterDelegate.h"
#include "QpProductListDelegate.h"
#include <QJsonObject>
#include <optional>

class QpButton;
class QpCollectionView;
class QpDropListView;

using QpProductCategoryRef = QpModelRef<QpModelProductCategoryItem>;

// The products of the online shop as a one-column grid paged in tens, narrowed by a search keyword,
// a category, a merchant, pick-up and a price range, and sorted by sales or price. The filter bar
// opens the category browser (as a chooser), switches the sort and opens the product filter; the
// search box opens the search page; a row opens the product page.
class QpProductListViewController : public QpBaseViewController,
                                    public QpCollectionViewDataSource,
                                    public QpCollectionViewDelegate,
                                    public QpProductListDelegate,
                                    public QpProductFilterDelegate {
    Q_OBJECT
    Q_PROPERTY(QString keyWords READ keyWords WRITE setKeyWords)
    Q_PROPERTY(int listIn READ listIn WRITE setListIn)
    Q_PROPERTY(QVariant merchantId READ merchantId WRITE setMerchantId)
    Q_PROPERTY(QpProductCategoryRef productCategory READ productCategory WRITE setProductCategory)
public:
    using Rows = QpPagedList<QpModelRef<QpModelProductItem>>;
    static constexpr int kRowHeight = 110;

    QpProductListViewController();

    // --- Inputs (all optional) ---
    QString keyWords() const { return m_keyWords; }
    void setKeyWords(const QString& keyWords) { m_keyWords = keyWords; }
    int listIn() const { return m_listIn; }
    void setListIn(int listIn) { m_listIn = listIn; }
    // A number, or an invalid QVariant for all merchants.
    QVariant merchantId() const;
    void setMerchantId(const QVariant& merchantId);
    QpProductCategoryRef productCategory() const { return m_productCategory; }
    // Stores the category; once the view is loaded the first filter button shows its name and the list
    // reloads 0.1 s later.
    void setProductCategory(const QpProductCategoryRef& category) override;

    // --- State ---
    QString orderBy() const { return m_orderBy; }
    QString desc() const { return m_desc; }
    bool filterCanPickUp() const { return m_filterCanPickUp; }
    double startMoney() const { return m_startMoney; }
    double endMoney() const { return m_endMoney; }
    // The body of the list request for a page starting at `startIdx`.
    QJsonObject requestBody(qint64 startIdx) const;

    QpDropListView* ibDropList() const { return m_dropList; }
    QpCollectionView* collectionView() const { return m_collectionView; }
    QWidget* gridArea() const { return m_gridArea; }
    QpButton* upToTopButton() const { return m_upToTop; }
    Rows* products() const { return m_rows; }

    // Reloads from the first page 0.1 s later.
    void loadingData() override;
    // A product search from the title comes back here: the keyword becomes the list's search.
    int searchCategory() const override { return 0; }
    void searchFor(const QString& keyword) override;
    void filteredProduct(bool canPickUp, const QVariant& merchant, double startMoney, double endMoney) override;
    void searchClick();
    void upToTop();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfItemsInSection(QpCollectionView* collectionView, int section) override;
    QpCollectionViewCell* cellForItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(QpCollectionView* collectionView, const QpIndexPath& indexPath) override;
    void scrollViewDidScroll(QpScrollView* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool hasKeyWords() const;
    void dropListTapped(quint64 index, const QString& title);
    void openCategories();
    void openFilter();

    QString m_keyWords;
    int m_listIn = 0;
    std::optional<qint64> m_merchantId;
    QpProductCategoryRef m_productCategory;
    QString m_orderBy;
    QString m_desc;
    bool m_filterCanPickUp = false;
    double m_startMoney = 0;
    double m_endMoney = 0;

    QpDropListView* m_dropList = nullptr;
    QWidget* m_gridArea = nullptr;
    QpCollectionView* m_collectionView = nullptr;
    QpButton* m_upToTop = nullptr;
    Rows* m_rows = nullptr;
};
