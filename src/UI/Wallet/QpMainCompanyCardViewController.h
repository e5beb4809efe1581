#pragma once
#include "QpBaseViewController.h"

class QpTabView;

// The company cards ("企业卡券"): two paged tabs, the usable cards and the others, titled with their
// counts; the bar's menu opens the card changes (明细) and the rules (说明).
class QpMainCompanyCardViewController : public QpBaseViewController {
    Q_OBJECT
public:
    QpMainCompanyCardViewController();

    QpTabView* ibTabView() const { return m_tabView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // Fills the tab view with both lists; null counts give plain titles.
    void showTabs(const QString& usableTitle, const QString& unableTitle);

    QpTabView* m_tabView = nullptr;
};
