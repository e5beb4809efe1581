#pragma once
#include "QpBaseViewController.h"
#include "QpModelRef.h"
#include "QpModelSummaryReport.h"
#include "QpTabViewItem.h"

class QpTabView;

// "收藏": the user's favourite products, stores and merchants on three tabs, each titled with its
// count from the summary report. The opener chooses the first tab (`selected`) and whether the tab
// bar hides while the screen is shown.
class FavoriteViewController : public QpBaseViewController {
    Q_OBJECT
    Q_PROPERTY(bool hideTabBar READ hideTabBarInput WRITE setHideTabBarInput)
    Q_PROPERTY(uint selected READ selected WRITE setSelected)
public:
    static constexpr int kSelectDelayMs = 100;

    explicit FavoriteViewController(QWidget* parent = nullptr);

    bool hideTabBarInput() const { return m_hideTabBar; }
    void setHideTabBarInput(bool hide) { m_hideTabBar = hide; }
    uint selected() const { return m_selected; }
    void setSelected(uint selected) { m_selected = selected; }

    QpTabView* ibTab() const { return m_tab; }
    const QList<QpTabViewItem>& dataItemContent() const { return m_items; }
    const QpModelRef<QpModelSummaryReport>& dataSummaryReport() const { return m_report; }
    // The space kept for the tab bar under the tabs (0 or the tab bar's height).
    int icBottomHeight() const { return m_bottomHeight; }

    // The cached report at once, the refreshed one when the server answers.
    void netRequestSummary();
    void handleRequestSummary();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    bool m_hideTabBar = false;
    uint m_selected = 0;
    QpTabView* m_tab = nullptr;
    QList<QpTabViewItem> m_items;
    QpModelRef<QpModelSummaryReport> m_report;
    int m_bottomHeight = 0;
};
