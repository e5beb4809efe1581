#pragma once
#include "QpMerchantModle.h"
#include "QpRechargeBaseViewController.h"
#include "QpSelectedViewControllerDelegate.h"

#include <memory>

class QpZbarService;

// "会员卡充值": points spent on a member card held at a merchant. The user chooses the merchant (the
// first recent one is preselected), an option, the card type, the card number (typed or scanned)
// and the holder, confirms the amounts and the recharge opens the order's detail.
class QpRechargeMemberViewController : public QpRechargeBaseViewController, public QpSelectedViewControllerDelegate {
    Q_OBJECT
public:
    explicit QpRechargeMemberViewController(QWidget* parent = nullptr);
    ~QpRechargeMemberViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The merchant at indexMerchant among the recent ones followed by the others; absent for none.
    QpModelRef<QpMerchantModle> getMerchantSelected() const;
    qint64 indexCardType() const { return m_indexCardType; }
    // The uniqueId of the last tap.
    QString lastUniqueId() const { return m_uuid; }

    void netGetMerchantListNeedRefresh(bool reset);
    // Opens the merchant chooser ("最近", then A to Z, then "#").
    void openMerchantChooser();
    void startScan();

    // The merchant chooser's pick: a merchant id.
    void selectedSection(int section, int index, const QString& title, const QVariant& value) override;

    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void changeCell(QpTableView* tableView, QpTableLayoutCell* cell, int type, const QString& title,
                    const QpFormValue& datas, const QString& value) override;
    void chooseValue(QpTableView* tableView, QpTableLayoutCell* cell, const QpFormChoice& choice) override;
    void layoutedCell(QpTableView* tableView, QpTableLayoutCell* cell, int type, const QString& title,
                      const QpIndexPath& indexPath) override;

protected:
    int rechargeType() const override { return 1; }
    void initTableView() override;
    void optionTapped(const QpModelRechargeOption& option) override;
    void orderNotice() override { netGetMerchantListNeedRefresh(false); }

private:
    void handleMerchantList(const QpModelRef<QpMerchantModle>& chosenBefore,
                            const QpModelRef<QpModelMerchantListByRecharge>& merchants, bool reset);
    // Options cleared, then the wallet and (for a merchant with an id) the options asked for.
    void requestForMerchant();
    const QpModelMerchantCardListByRecharge* chosenCard() const;

    qint64 m_indexCardType = -1;
    QString m_uuid;
    std::unique_ptr<QpZbarService> m_zbar;
};
