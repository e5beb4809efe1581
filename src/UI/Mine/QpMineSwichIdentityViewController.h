#pragma once
#include "QpBaseViewController.h"
#include "QpModelIdentityList.h"
#include "QpModelRef.h"
#include "QpTableLayoutDelegate.h"

class QpTableView;

// "切换身份": the signed-in user's identities, one radio row each with the current one marked. A tap
// signs in again under the tapped identity and returns to the home tab.
class QpMineSwichIdentityViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
public:
    explicit QpMineSwichIdentityViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // A select row opens the single-choice screen.
    void chooseValue(QpTableView* tableView, QpTableLayoutCell* cell, const QpFormChoice& choice) override;

    QpTableView* ibTableView() const { return m_tableView; }
    const QpModelRef<QpModelIdentityList>& datas() const { return m_datas; }

    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    void requestList();
    void tableLayout();
    void switchIdentity();

    QpTableView* m_tableView = nullptr;
    QpModelRef<QpModelIdentityList> m_datas;
};
