#pragma once
#include "QpBaseViewController.h"
#include "QpFormValue.h"
#include "QpTableLayoutDelegate.h"
#include <functional>

class QpTableView;
class QpVerifyCodeRequester;
enum class QpVerifyCodeKind;

// What the sign-up, activation and password-reset screens share: one grouped form table filling the
// grey page, the bar's title, rows read by their titles, the footer's button wired to the screen's
// action once across relayouts, and a touch beside the fields ending the editing.
class QpLoginFormViewController : public QpBaseViewController, public QpTableLayoutDelegate {
    Q_OBJECT
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    QpTableView* ibTableView() const { return m_tableView; }
    // The screen's code button, when it has one.
    QpVerifyCodeRequester* codeRequester() const { return m_code; }

protected:
    // `title` is the bar's title (a key of the string tables); a null one leaves the bar without title.
    explicit QpLoginFormViewController(const QString& objectName, const QString& title, QWidget* parent);

    // Called by viewDidLoad once the table is there: the screen makes its code requester and its form.
    virtual void buildForm() = 0;
    // Lays out the form's sections (each {"cell": rows, "header"/"footer": …}).
    void setSections(const QList<QpFormValue>& sections);
    // The value of the row with that title (a key of the string tables).
    QpFormValue rowValue(const QString& title) const;
    // The code button's requester for `kind`, asking the number from `number`.
    QpVerifyCodeRequester* makeCodeRequester(QpVerifyCodeKind kind, std::function<QString()> number);
    // Wires the confirm button of a submit footer (type 11) to `action`; a relayout does not wire it twice.
    void connectSubmit(QpTableLayoutCell* footer, int type, std::function<void()> action);
    // The field being edited gives up the keyboard.
    void endEditing();

    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_title;
    QpTableView* m_tableView = nullptr;
    QpVerifyCodeRequester* m_code = nullptr;
};
