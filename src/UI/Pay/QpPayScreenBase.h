#pragma once
#include "QpAlertDelegate.h"
#include "QpBaseViewController.h"
#include "QpCallSuccess.h"
#include "QpModelMyWallet.h"
#include "QpMoneyCall.h"
#include "QpModelRef.h"
#include "QpMoney.h"
#include "QpNetworking.h"
#include "QpNotificationCenter.h"
#include "QpTypedRequest.h"

#include <QJsonObject>
#include <QPointer>
#include <functional>

class QBoxLayout;
class QVBoxLayout;
class QpAlertNoticeView;
class QpButton;
class QpImageView;
class QpLabel;
class QpModelPayPaymentTypes;
class QpNavigationController;
class QpPage;
class QpPayMethodList;

// What the payment screens that hand a remainder to the payment provider share: the page with the
// amount over its picture, the pay button, the wallet and payment-type loads, the notice that waits
// over the window for the provider, the "payResultShow" observer and the back swipe switched off while
// the screen is shown, the hand-off 0.2 s after the server's answer, the way back to where buying
// started, and the payment itself (QpMoneyCall): one request out at a time, and once the server has
// taken it or its outcome is unknown, the pay buttons stay off and a tap says why.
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
    bool isPaying() const { return m_payment.isOut(); }
    // Whether the payment ended here (taken, or of unknown outcome): it is not sent again.
    bool isPaymentEnded() const { return m_payment.isEnded(); }

    QpLabel* merchantName() const { return m_payee; }
    QpLabel* totalPrice() const { return m_totalPrice; }
    QpImageView* priceBackImag() const { return m_priceBack; }
    QpButton* payButton() const { return m_payButton; }

protected:
    // Lays the page and its first section, the amount over its picture: payee, amount and, with
    // `struckPrice`, the amount before the discount (hidden until shown). Returns the column the screen
    // goes on filling; called from viewDidLoad.
    QVBoxLayout* buildPage(bool struckPrice);
    // The payment-type list, added to `column`.
    void addMethodList(QVBoxLayout* column);
    // Loads the notice; called from viewDidLoad.
    void loadNotice();
    // The header: "对方账户：" with the payee, the amount and the picture behind them.
    void showAmount(const QString& payee, const QpMoney& price, const QString& picture);
    // The accent button "确认支付" in a row at the wide margins of `column`, `bottom` points under it,
    // saying why when it is tapped while disabled (payDisabledReason()).
    QpButton* addPayButton(QWidget* parent, QBoxLayout* column, const QString& name, int bottom);
    // The navigation bar: a text title and the back arrow, which runs backActionProcess().
    void showTitle(const QString& title);
    // Why the pay button is disabled, as the screen tells the user on a tap; empty while it has nothing
    // to say (still loading). An ended payment says so first.
    virtual QString payDisabledReason() const { return {}; }
    // Enables a pay button made by addPayButton, never once the payment has ended.
    void setPayEnabled(QpButton* button, bool enabled);
    // The pay check's first step: refuses (and says why) while a payment is out, once it has ended, and
    // for a payable amount of 0 or less.
    bool refusesPayment(const QpMoney& payable) const;

    // Posts getWallet.do with `body`, the loading indicator shown meanwhile; a usable answer becomes
    // wallet(), a failed one keeps the wallet held before. `then` runs whatever the answer, told whether
    // it was usable.
    void loadWallet(const QJsonObject& body, std::function<void(bool usable)> then);
    const QpModelRef<QpModelMyWallet>& wallet() const { return m_personalWelfare; }
    // Posts getPaymentTypes.do; `then` runs with the answer only when it is usable, `failed` otherwise.
    void loadPaymentTypes(std::function<void(const QpModelRef<QpModelPayPaymentTypes>&)> then,
                          std::function<void()> failed = {});

    // Sends a request of the payment: one at a time (isPaying() until it is answered), the loading
    // indicator shown meanwhile; `then` runs with the path's answer and whether the call succeeded
    // (QpMoneyCallSucceeded). A payment taken or of unknown outcome switches the pay buttons off for good;
    // an unknown outcome has been told with the notice that leads to the orders.
    template <class Path>
    void sendPayment(const Path& path, const QJsonObject& body,
                     std::function<void(const QpModelRef<typename Path::Answer>&, bool succeeded)> then) {
        using Answer = typename Path::Answer;
        m_payment.post<Answer>(path, body, [this, then = std::move(then)](const QpModelRef<Answer>& answer, QpMoneyOutcome outcome) {
            if (m_payment.isEnded()) switchPayButtonsOff();
            then(answer, outcome == QpMoneyOutcome::Succeeded);
        });
    }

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

    QPointer<QpAlertNoticeView> m_alert;
    QpPage* m_page = nullptr;
    QpImageView* m_priceBack = nullptr;
    QpLabel* m_payee = nullptr;
    QpLabel* m_totalPrice = nullptr;
    QpLabel* m_originPrice = nullptr;
    QpPayMethodList* m_methodTable = nullptr;
    QpButton* m_payButton = nullptr;

private:
    void switchPayButtonsOff();

    QpMoneyCall m_payment{this, QpOutcomeRecord::Orders};
    QList<QPointer<QpButton>> m_payButtons;
    QpModelRef<QpModelMyWallet> m_personalWelfare;
    QpNotificationCenter::Token m_payResultToken{};
    bool m_observing = false;
};
