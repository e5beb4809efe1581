#pragma once
#include "QpBaseViewController.h"
#include "QpTableLayoutDelegate.h"

class QpTableView;

// Settings ("设置"): personal information and account security (after the login check), the image
// cache with its size, the update check with the version, about and feedback, and the sign-out button,
// which only a signed-in user can press.
class QpMineSettingViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
public:
    explicit QpMineSettingViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void tableLayout();
    void clearCache();
    void signOut();

    QpTableView* ibTableView() const { return m_tableView; }

    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;

private:
    QpTableView* m_tableView = nullptr;
};
