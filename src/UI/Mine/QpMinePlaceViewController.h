#pragma once
#include "QpBaseViewController.h"
#include "QpModelMyWallet.h"
#include "QpModelRef.h"
#include "QpTableLayoutDelegate.h"

class QpButton;
class QpTableView;
class QpTableViewCell;

// The profile tab's root: a header with the avatar, the user's panel (guest, member or employee),
// the message button and three favourite counters; an order row with two badges; a menu of the
// wallet, addresses, identity switch, account merge, security and help. Rebuilt from the session on
// every appearance and after every answer of the user information, wallet and summary requests.
class QpMinePlaceViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
public:
    explicit QpMinePlaceViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

    QpTableView* ibTableView() const { return m_tableView; }
    const QpModelRef<QpModelMyWallet>& datasWelFear() const { return m_datasWelFear; }

    void netRequest();
    void tableLayout();
    void dataHandleHeader(QpTableViewCell* cell);
    void dataHandleOrder(QpTableViewCell* cell);

    void actionSignin();
    void actionUserInfo();
    void actionMessage();
    void actionSetting();
    void actionFavorite(int tag);
    void actionOrder(int tag);

    // The form engine's calls.
    void layoutedCellReuse(QpTableView* tableView, QpTableViewCell* cell, const QString& reuse, const QString& title,
                           const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    void switchIdentity(const QString& title);
    void chooseIdentity(const QVariant& value);

    QpTableView* m_tableView = nullptr;
    int m_layoutWidth = -1;   // the width the rows were last laid out for
    QpModelRef<QpModelMyWallet> m_datasWelFear;
};
