#pragma once
#include "AdView.h"
#include "QpBaseViewController.h"
#include "QpModelCharityHome.h"
#include "QpModelRef.h"
#include "QpRefreshNormalHeader.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

#include <QPointer>

class QpButton;
class QpLabel;
class QpTableView;

// "公益": the banner of featured charity projects over the list of all projects, fetched again on
// every appearance (no paging; a failed fetch keeps what was shown). A banner picture or a row opens
// the project; "我的捐赠" in the header opens the user's donations.
class QpCharityListViewController : public QpBaseViewController,
                                    public QpTableViewDataSource,
                                    public QpTableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 53;

    explicit QpCharityListViewController(QWidget* parent = nullptr);

    const QpModelRef<QpModelCharityHome>& datas() const { return m_datas; }
    QpTableView* ibTableView() const { return m_table; }
    QpRefreshNormalHeader* header() const { return m_header; }
    AdView* banner() const { return m_banner; }
    QpLabel* titleLabel() const { return m_title; }
    QpButton* myDonationsButton() const { return m_myDonations; }
    // The banner's pictures and the project each opens (none for the default picture).
    const QStringList& bannerImages() const { return m_bannerImages; }
    const QList<qint64>& bannerProjects() const { return m_bannerProjects; }

    void netRequest();
    void handleData();
    void openProject(qint64 publicWelfareId);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    void buildHeader();
    void showBanner();

    QpModelRef<QpModelCharityHome> m_datas;
    QpTableView* m_table = nullptr;
    QPointer<QpRefreshNormalHeader> m_header;
    QWidget* m_headerView = nullptr;
    QWidget* m_bannerBox = nullptr;
    QPointer<AdView> m_banner;
    QpLabel* m_title = nullptr;
    QpButton* m_myDonations = nullptr;
    QStringList m_bannerImages;
    QList<qint64> m_bannerProjects;
};
