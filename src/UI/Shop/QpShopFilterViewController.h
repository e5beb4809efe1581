#pragma once
#include "QpBaseViewController.h"
#include "QpMerchantModle.h"
#include "QpModelRef.h"
#include "QpSelectedViewControllerDelegate.h"
#include "QpShopFilterViewControllerDelegate.h"
#include "QpTableLayoutDelegate.h"
#include <QVariant>

class QpTableView;

// The store list's filter page "筛选": a switch for quick-pay stores only and the merchant, chosen
// from the merchants with stores in an alphabetical list. Confirm hands both to the receiver
// (`receiver`, a typed QpShopFilterReceiver) and pops; cancel pops; "重置" clears the form only.
class QpShopFilterViewController : public QpBaseViewController,
                                   public QpTableLayoutDelegate,
                                   public QpSelectedViewControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(QpShopFilterReceiver receiver READ receiver WRITE setReceiver)
    Q_PROPERTY(QVariant filterMerchant READ filterMerchant WRITE setFilterMerchant)
    Q_PROPERTY(bool filterOnlyQuickPay READ filterOnlyQuickPay WRITE setFilterOnlyQuickPay)
public:
    static inline const QString kMerchantTitle = QStringLiteral("商户");
    static inline const QString kAllMerchants = QStringLiteral("全部商户");

    QpShopFilterViewController();

    // Not owned; it empties itself when the receiver goes.
    QpShopFilterReceiver receiver() const { return m_receiver; }
    void setReceiver(const QpShopFilterReceiver& receiver) { m_receiver = receiver; }
    QVariant filterMerchant() const { return m_filterMerchant; }
    void setFilterMerchant(const QVariant& merchantId) { m_filterMerchant = merchantId; }
    bool filterOnlyQuickPay() const { return m_filterOnlyQuickPay; }
    void setFilterOnlyQuickPay(bool only) { m_filterOnlyQuickPay = only; }

    // The title of the switch row: the text of "闪付商家".
    static QString quickPayTitle();
    QpTableView* tableView() const { return m_table; }
    const QList<QpModelRef<QpMerchantModle>>& datasMerchants() const { return m_merchants; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void tableLayout();

    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void selectedSection(int section, int index, const QString& title, const QVariant& value) override;

private:
    void requestMerchants();
    void openMerchantChooser();
    void reset();
    void confirm();

    QpShopFilterReceiver m_receiver;
    QVariant m_filterMerchant;
    bool m_filterOnlyQuickPay = false;
    QList<QpModelRef<QpMerchantModle>> m_merchants;
    QpTableView* m_table = nullptr;
};
