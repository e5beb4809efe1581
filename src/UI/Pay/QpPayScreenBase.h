#pragma once
#include "QpAlertDelegate.h"
#include "QpBaseViewController.h"
#include "QpNotificationCenter.h"

#include <QPointer>

class QpAlertNoticeView;
class QpNavigationController;

// What the payment screens that hand a remainder to the payment provider share: the notice that waits
// over the window for the provider, the "payResultShow" observer and the back swipe switched off while
// the screen is shown, the hand-off 0.2 s after the server's answer, the way back to where buying
// started, and the guard that lets one payment request out at a time.
class QpPayScreenBase : public QpBaseViewController, public QpAlertDelegate {
    Q_OBJECT
public:
    explicit QpPayScreenBase(QWidget* parent = nullptr);
    ~QpPayScreenBase() override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The back item: to the cart when it is on the stack, else to the product page, else one screen back.
    void backActionProcess();
    // The notice's button: the order list on this screen's stack.
    void didClickBtnIndex(int index) override;

    QpAlertNoticeView* alert() const { return m_alert; }
    // Whether a payment request is unanswered (a tap then sends nothing).
    bool isPaying() const { return m_paying; }

protected:
    // Loads the notice; called from viewDidLoad.
    void loadNotice();
    // The provider's answer has come back as "payResultShow" while the screen is shown.
    virtual void showResult(bool paid) = 0;
    // Starts and stops the screen's observers (the base watches "payResultShow").
    virtual void observe(bool on);
    // The order string to the payment provider, 0.2 s from now (dropped when the screen goes).
    void handOffLater(const QString& orderString);
    // The same at once.
    static void handOff(const QString& orderString);
    // Posts "payResultShow" with YES: the balances paid everything.
    static void postPaid();
    // The order list, pushed on the root frame's selected stack (or this screen's without one).
    void pushOrderListOnFrame();
    void pushOrderListHere();

    bool m_paying = false;
    QPointer<QpAlertNoticeView> m_alert;

private:
    QpNotificationCenter::Token m_payResultToken{};
    bool m_observing = false;
};
