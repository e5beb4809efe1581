#pragma once
#include "QpBaseViewController.h"
#include "QpModelMerchantListByRecharge.h"
#include "QpModelRef.h"
#include "QpProductFilterDelegate.h"
#include "QpSelectedViewControllerDelegate.h"
#include "QpTableLayoutDelegate.h"
#include "QpWeakDelegate.h"
#include <QPointer>
#include <QVariant>

#include <QLineEdit>
class QpTableView;

// The "筛选" page of the product list: pick-up only, one merchant of those that sell products (chosen
// from a list grouped by first letter) and a price range. "确定" hands the choices to the delegate and
// pops; "重置" clears them on the page only; "取消" and back tell nothing.
class QpProductFilterViewController : public QpBaseViewController,
                                      public QpTableLayoutDelegate,
                                      public QpSelectedViewControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(bool filterCanPickUp READ filterCanPickUp WRITE setFilterCanPickUp)
    Q_PROPERTY(QVariant filterMerchant READ filterMerchant WRITE setFilterMerchant)
    Q_PROPERTY(double startMoney READ startMoney WRITE setStartMoney)
    Q_PROPERTY(double endMoney READ endMoney WRITE setEndMoney)
public:
    static const QString kPriceScale;   // the reuse identifier of the price-range row
    static constexpr int kStartTag = 1001;
    static constexpr int kEndTag = 1002;

    QpProductFilterViewController();

    QpProductFilterDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QpProductFilterDelegate* delegate) { m_delegate.set(delegate); }
    bool filterCanPickUp() const { return m_filterCanPickUp; }
    void setFilterCanPickUp(bool on) { m_filterCanPickUp = on; }
    // A merchant identifier, or an invalid QVariant for none (all merchants).
    QVariant filterMerchant() const { return m_filterMerchant; }
    void setFilterMerchant(const QVariant& merchant) { m_filterMerchant = merchant; }
    double startMoney() const { return m_startMoney; }
    void setStartMoney(double value) { m_startMoney = value; }
    double endMoney() const { return m_endMoney; }
    void setEndMoney(double value) { m_endMoney = value; }
    QpModelRef<QpModelMerchantListByRecharge> datasMerchants() const { return m_datasMerchants; }

    QpTableView* ibTableView() const { return m_tableView; }
    QLineEdit* startMoneyTextField() const { return m_startField; }
    QLineEdit* endMoneyTextField() const { return m_endField; }

    // The merchant choice's sections: "" with "全部商户" (0) first, then the merchants by first letter.
    static void merchantSections(const QpModelList<QpMerchantModle>& merchants, QStringList* titles,
                                 QList<QStringList>* names, QVariantList* values);
    // A bound as the price fields show it: two decimals, empty for 0.
    static QString boundText(double bound);

    void tableLayout();
    void netRequestMerchantList();
    void reset();
    // The "确定" of the bar: tells the delegate; the bar then pops the page.
    void confirm();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void layoutedCellReuse(QpTableView* tableView, QpTableViewCell* cell, const QString& reuse, const QString& title,
                           const QpIndexPath& indexPath) override;
    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void selectedSection(int section, int index, const QString& title, const QVariant& value) override;

private:
    QString merchantName() const;
    void saveForm();
    void openMerchantChoice();

    QpWeakDelegate<QpProductFilterDelegate> m_delegate;
    bool m_filterCanPickUp = false;
    QVariant m_filterMerchant;
    double m_startMoney = 0;
    double m_endMoney = 0;
    QpModelRef<QpModelMerchantListByRecharge> m_datasMerchants;
    QpTableView* m_tableView = nullptr;
    QPointer<QLineEdit> m_startField;
    QPointer<QLineEdit> m_endField;
};
