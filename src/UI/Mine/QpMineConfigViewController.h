#pragma once
#include "QpBaseViewController.h"
#include "QpTableLayoutDelegate.h"

#include <QPointer>

class QpButton;
class QpTableView;
class QpVerifyCodeRequester;

// The profile field editor: one field of the signed-in user per `configType`: 0 confirms the current
// mobile number with a code, 1 sets the new number with a code sent to it, 2 the e-mail, 3 the gender
// (a tap saves), 4 the identity document, 5 the full name. Types 2 to 5 save through the profile update.
class QpMineConfigViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
    Q_PROPERTY(int configType READ configType WRITE setConfigType)
public:
    enum ConfigType { OldPhone = 0, NewPhone = 1, Email = 2, Gender = 3, Document = 4, FullName = 5 };
    static const QString kAgreementReuse;

    explicit QpMineConfigViewController(QWidget* parent = nullptr);

    int configType() const { return m_configType; }
    void setConfigType(int type) { m_configType = type; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QString getTitle() const;
    void tableLayout();
    void submitModify();
    // The code button of the phone steps (null in the other types).
    QpVerifyCodeRequester* codeRequester() const { return m_code; }

    QpTableView* ibTableView() const { return m_tableView; }

    void layoutedCell(QpTableView* tableView, QpTableLayoutCell* cell, int type, const QString& title,
                      const QpIndexPath& indexPath) override;
    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;
    void layoutedCellReuse(QpTableView* tableView, QpTableViewCell* cell, const QString& reuse, const QString& title,
                           const QpIndexPath& indexPath) override;
    void chooseValue(QpTableView* tableView, QpTableLayoutCell* cell, const QpFormChoice& choice) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

private:
    QString value(const QString& title) const;
    void verifyOldPhone();
    void changePhone();
    void updateProfile();

    int m_configType = -1;
    QpTableView* m_tableView = nullptr;
    QpVerifyCodeRequester* m_code = nullptr;
};
