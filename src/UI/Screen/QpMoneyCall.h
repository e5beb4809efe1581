#pragma once
#include "QpBaseViewController.h"
#include "QpCallSuccess.h"
#include "QpNetworking.h"
#include "QpSubmission.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QpMoney;

// Where the user sees how a money call ended: the orders, the top-up orders, or the points history.
enum class QpOutcomeRecord { Orders, TopUpOrders, PointsHistory };

// "支付结果未知，请到订单中查看" and its kin: the call went out and no answer came back.
QString QpUnknownOutcomeText(QpOutcomeRecord record);
// Tells the user that a money call may or may not have gone through: an alert whose button opens the
// record on `screen`'s stack (the root frame's selected stack once the screen has gone).
void QpShowUnknownOutcome(QpBaseViewController* screen, QpOutcomeRecord record);
// Refuses a payable amount of 0 or less with a toast; true when refused.
bool QpRefusesPayable(const QpMoney& payable);
// Refuses, with a toast, an amount beyond what an amount field takes (one set by code, not typed);
// true when refused.
bool QpRefusesTypedAmount(const QpMoney& amount);

// The payment one screen sends, from its first request to its end, through the screen's one-request
// form (QpSubmission): one request is out at a time, under the loading indicator. Once
// the server has taken the payment, or its request went out and no answer came (the outcome is unknown),
// the screen never sends it again: a new try is refused and the user told why. An unknown outcome is
// told at once with the alert of QpShowUnknownOutcome, also when the screen has gone meanwhile; the
// common status hook leaves such calls to it (their paths are declared as moving money).
class QpMoneyCall {
public:
    // Made with its screen, as a member: `QpMoneyCall m_payment{this, QpOutcomeRecord::Orders};`.
    QpMoneyCall(QpBaseViewController* screen, QpOutcomeRecord record)
        : m_screen(screen), m_submission(screen), m_state(std::make_shared<State>(record)) {}

    bool isOut() const { return m_submission.isPending(); }
    // Taken or of unknown outcome: not sent again.
    bool isEnded() const { return m_state->taken || m_state->unknown; }
    bool outcomeUnknown() const { return m_state->unknown; }
    // Why the payment is not sent again; empty while it may be.
    QString endReason() const;
    // Whether a new send is refused now: while one is out (silently) or once the payment ended (with a
    // toast saying why).
    bool refuses() const;

    // A new payment from the same screen (one taken or of unknown outcome before does not stop it);
    // nothing changes while a request is out.
    void restart() {
        if (!isOut()) m_state = std::make_shared<State>(m_state->record);
    }

    // Sends one request of the payment (nothing while one is out). `then` gets the answer and the
    // outcome while the screen lives; the state is updated first, and an unknown outcome has been told.
    template <class T>
    void post(const QpAnswerPath<T>& path, const QJsonObject& parameters,
              std::function<void(const QpModelRef<T>& answer, QpMoneyOutcome outcome)> then) {
        m_submission.POST(path, parameters,
                          [guard = m_screen, state = m_state, then = std::move(then)](
                              const QpModelRef<T>& answer, const QpError& error, const QpResponse& response) {
                              const QpMoneyOutcome outcome = QpMoneyCallOutcome(response, error);
                              answered(*state, guard, outcome);
                              if (guard && then) then(answer, outcome);
                          });
    }

private:
    struct State {
        explicit State(QpOutcomeRecord r) : record(r) {}
        QpOutcomeRecord record;
        bool taken = false;
        bool unknown = false;
    };
    static void answered(State& state, QpBaseViewController* screen, QpMoneyOutcome outcome);
    QPointer<QpBaseViewController> m_screen;
    QpSubmission m_submission;
    std::shared_ptr<State> m_state;
};
