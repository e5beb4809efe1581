#pragma once
#include "QpBaseViewController.h"
#include "QpFormValue.h"
#include "QpSubmission.h"
#include "QpTableLayoutDelegate.h"

class QpTableView;

// Feedback ("意见反馈"): a title of up to 32 characters and a comment of up to 256, sent as typed, one
// feedback per submission.
class QpMineFeedbackViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
public:
    explicit QpMineFeedbackViewController(QWidget* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void actionSend();

    QpTableView* ibScrollView() const { return m_tableView; }
    // What the two fields hold, as typed.
    QString titleText() const;
    QString commentText() const;

    void footer(QpTableView* tableView, QpTableLayoutCell* footer, int type, const QString& title, int section) override;

private:
    QpTableView* m_tableView = nullptr;
    QpFormValue m_titleData, m_commentData;   // shared with the form: the cells write what is typed into them
    QpSubmission m_submission{this};
};
