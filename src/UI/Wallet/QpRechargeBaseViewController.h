#pragma once
#include "QpBaseViewController.h"
#include "QpFormValue.h"
#include "QpLabel.h"
#include "QpModelMerchantListByRecharge.h"
#include "QpModelMyWallet.h"
#include "QpMoneyCall.h"
#include "QpModelRechargeOptionList.h"
#include "QpRechargeOptionGrid.h"
#include "QpModelRef.h"
#include "QpTableLayoutDelegate.h"

#include <QJsonObject>
#include <QPointer>
#include <QSet>

class QpTableView;
template <class T> class QpAnswerPath;
class QpModelCommonPkg;

// What the member-card and the mobile top-up pages share: the form table whose last footer is the
// balance line over the option grid, the merchant list, option and wallet requests, the availability
// of an option, the confirmation dialog and the recharge call that ends on the order's detail.
// Each appearance keeps the table clear of the keyboard and listens for order notices.
class QpRechargeBaseViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
public:
    static const QString kFooterReuse;          // the footer of the balance line and the grid
    static constexpr int kBalanceLineHeight = 50;
    static constexpr int kMerchantRowHeight = 54;

    explicit QpRechargeBaseViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    const QpModelRef<QpModelMerchantListByRecharge>& datasMerchantList() const { return m_merchants; }
    qint64 indexMerchant() const { return m_indexMerchant; }
    const QpModelRef<QpModelRechargeOptionList>& datasOptionList() const { return m_options; }
    const QpModelRef<QpModelMyWallet>& datasWelFear() const { return m_wallet; }
    QpTableView* ibTableView() const { return m_tableView; }
    // The grid and the balance line of the footer on screen (null while it is not shown).
    QpRechargeOptionGrid* optionGrid() const { return m_grid; }
    QpLabel* balanceLabel() const { return m_balance; }
    // The confirmation dialog while it is shown.
    QWidget* confirmDialog() const { return m_dialog; }

    // The wallet loaded, its total at least the charge, and the charge within the list's limit.
    virtual bool isOptionAvailable(const QpModelRechargeOption& option) const;
    // The wallet total with two decimals, "0" without a wallet or a total.
    QString balanceText() const;
    // As a tap on the option tile at that position.
    void tapOption(int index);

    void footerReuse(QpTableView* tableView, QWidget* footer, const QString& reuse, const QString& title,
                     int section) override;

protected:
    virtual int rechargeType() const = 0;
    // The form from the state as it stands.
    virtual void initTableView() = 0;
    // An available option was tapped.
    virtual void optionTapped(const QpModelRechargeOption& option) = 0;
    // An order notice while the page is shown.
    virtual void orderNotice() = 0;

    // The merchants that sell this recharge; `handle` gets a usable answer.
    void netGetMerchantList(std::function<void(const QpModelRef<QpModelMerchantListByRecharge>&)> handle);
    void netGetOptionList(const QJsonValue& merchantId);
    void netWalfear(const QJsonValue& merchantId);
    void setMerchants(const QpModelRef<QpModelMerchantListByRecharge>& merchants) { m_merchants = merchants; }
    void setIndexMerchant(qint64 index) { m_indexMerchant = index; }
    void clearOptions() { m_options = {}; }
    void clearWallet() { m_wallet = {}; }

    // The footer's height: the balance line alone without options, else the grid's rows as well.
    int footerHeight(bool withOptions) const;
    // A merchant row and the notice row under it.
    static QpFormValue merchantSection(const QString& title, const QString& image, bool indicator, const QString& prompt);
    // Shows the form: the merchant section, then `rows` over the balance and option footer (its
    // height by footerHeight(withOptions)).
    void showForm(const QpFormValue& merchant, const QList<QpFormValue>& rows, bool withOptions);

    // The dialog "确认支付": one line per caption and value, captions grey, the value at `accent` red,
    // the others dark. "确定" runs `confirmed`.
    void showConfirm(const QList<std::pair<QString, QString>>& lines, int accent, std::function<void()> confirmed);
    // Sends a recharge with its unique head and opens the detail of the order it made (of `orderType`);
    // then `done` runs. Only an answer of status 200 with an order id counts; one recharge at a time. A
    // recharge that went out without an answer has an unknown outcome: the notice leads to the top-up
    // orders, and the same recharge (path and body) is not sent again from this page.
    void sendRecharge(const QpAnswerPath<QpModelCommonPkg>& path, const QString& uniqueId, const QJsonObject& body,
                      int orderType, std::function<void()> done);
    bool isRecharging() const { return m_recharge.isOut(); }
    // Refuses, with a toast, a recharge whose same request had an unknown outcome on this page.
    bool refusesRecharge(const QpAnswerPath<QpModelCommonPkg>& path, const QJsonObject& body) const;

private:
    QpModelRef<QpModelMerchantListByRecharge> m_merchants;
    qint64 m_indexMerchant = -1;
    QpModelRef<QpModelRechargeOptionList> m_options;
    QpModelRef<QpModelMyWallet> m_wallet;
    QpTableView* m_tableView = nullptr;
    QPointer<QpRechargeOptionGrid> m_grid;
    QPointer<QpLabel> m_balance;
    QPointer<QWidget> m_dialog;
    QpMoneyCall m_recharge{this, QpOutcomeRecord::TopUpOrders};   // the last recharge sent
    QSet<QByteArray> m_unknownRecharges;                     // path and body of each of unknown outcome
};
