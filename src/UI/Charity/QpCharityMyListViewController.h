#pragma once
#include "QpBaseViewController.h"
#include "QpModelCharityMine.h"
#include "QpModelRef.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QpImageView;
class QpLabel;
class QpTableView;

// "我的捐赠": the user's total donation in the header (with the partner badge once there is one) and a
// row per project given to; a row opens the project. Fetched on every appearance; back leads to the
// project list below, or one screen back where there is none.
class QpCharityMyListViewController : public QpBaseViewController,
                                      public QpTableViewDataSource,
                                      public QpTableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 180;
    static constexpr int kSectionGap = 11;

    explicit QpCharityMyListViewController(QWidget* parent = nullptr);

    const QpModelRef<QpModelCharityMine>& datas() const { return m_datas; }
    QpImageView* ibHeader() const { return m_avatar; }
    QpLabel* ibMyName() const { return m_name; }
    QpLabel* ibMyCharity() const { return m_charity; }
    QpImageView* ibPartner() const { return m_partner; }
    QpTableView* ibTableView() const { return m_table; }

    void netRequest();
    void handleData();
    void doBack();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    void showEmpty();

    QpModelRef<QpModelCharityMine> m_datas;
    QpImageView* m_avatar = nullptr;
    QpLabel* m_name = nullptr;
    QpLabel* m_charity = nullptr;
    QpImageView* m_partner = nullptr;
    QpTableView* m_table = nullptr;
};
