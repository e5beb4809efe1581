#pragma once
#include "QpBaseViewController.h"
#include "QpModelOrderGroup.h"
#include "QpModelOrderGroupCreate.h"
#include "QpModelRef.h"
#include "QpTableLayoutDelegate.h"

#include <QJsonObject>

class QpTableView;

// The buyer form of a non-standard product ("补充申购信息"): the personal data an application needs
// (full name, gender, kind and number of the identity document, e-mail, a comment). Submitting saves
// the data to the user's profile, then creates the order from the application answer it was given;
// an order with a deposit goes on to the deposit payment, one without to the result page.
class QpProductApplyInfoViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
    Q_PROPERTY(QpModelRef<QpModelOrderGroup> orderGroup READ orderGroup WRITE setOrderGroup)
    Q_PROPERTY(QString comments READ comments WRITE setComments)
public:
    // The reuse identifier of the comment row and the tag of its text field.
    static const QString kCommentsReuse;
    static constexpr int kCommentFieldTag = 11;

    explicit QpProductApplyInfoViewController(QWidget* parent = nullptr);

    const QpModelRef<QpModelOrderGroup>& orderGroup() const { return m_orderGroup; }
    void setOrderGroup(const QpModelRef<QpModelOrderGroup>& group) { m_orderGroup = group; }
    QString comments() const { return m_comments; }
    void setComments(const QString& comments) { m_comments = comments; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // A select row opens the single-choice screen.
    void chooseValue(QpTableView* tableView, QpTableLayoutCell* cell, const QpFormChoice& choice) override;

    // Builds the form from the signed-in account.
    void tableLayout();
    // Checks the form, saves the profile, then creates the order. Ignored while those calls run.
    void submitModify();
    void createOrder();
    // The body of the order creation, from the account as it stands and the application answer.
    QJsonObject getOrderCreteParams() const;

    QpTableView* ibTableView() const { return m_tableView; }
    bool isSubmitting() const { return m_submitting; }

    // The form engine's calls.
    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;
    void layoutedCellReuse(QpTableView* tableView, QpTableViewCell* cell, const QString& reuse, const QString& title,
                           const QpIndexPath& indexPath) override;

private:
    void openResult(const QpModelRef<QpModelOrderGroupCreate>& order);

    QpModelRef<QpModelOrderGroup> m_orderGroup;
    QString m_comments;
    QpTableView* m_tableView = nullptr;
    bool m_submitting = false;
};
