#pragma once
#include "QpBaseViewController.h"
#include "QpTableLayoutDelegate.h"

#include <QPointer>

class QpTableView;
class QpTextField;

// Account security ("账户安全"): the login password change, the gesture lock switch and the pattern
// change. Rows follow the session each time the screen shows; the password checks are local, against
// the stored password, and only the change itself goes to the server.
class QpMineSecureViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
public:
    explicit QpMineSecureViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Builds the rows from the session and the stored pattern.
    void dataHandle();
    void switchAction(bool on);
    void changePassword();
    void changeGesture();

    QpTableView* ibTableView() const { return m_tableView; }
    // The dialog shown now (its fields are QpTextFields), or null.
    QWidget* dialog() const { return m_dialog; }

    void layoutedCell(QpTableView* tableView, QpTableLayoutCell* cell, int type, const QString& title,
                      const QpIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    QWidget* passwordDialog(const QStringList& placeholders, const QList<int>& heights, bool framed);
    void showDialog(QWidget* content, const QString& title);
    void toastLater(const QString& text);
    QString fieldText(QWidget* content, int index) const;

    QpTableView* m_tableView = nullptr;
    QPointer<QWidget> m_dialog;
};
