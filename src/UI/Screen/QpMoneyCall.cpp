/*
 * Maps each outcome record to the words and the screen that tell the user where a money call's
 * outcome shows. The unknown-outcome text, the alert and the reason a payment has ended are all
 * built from that one mapping. The completion of QpMoneyCall::post calls answered, which marks the
 * shared state as taken or unknown. endReason and refuses then read that state to stop a second
 * send with a toast.
 */
#include "QpMoneyCall.h"
#include "QpAlertView.h"
#include "QpMoney.h"
#include "QpNavigationController.h"
#include "QpScreenLookup.h"
#include "QpScreens.h"
#include "QpTextField.h"

using namespace Qt::StringLiterals;

namespace {

struct Record {
    QString what;    // what was sent
    QString where;   // where its outcome shows
    QpScreenId screen;
    QVariantMap inputs;
};

// Orders falls through to the return after the switch, which also covers any value outside the
// three listed.
Record recordOf(QpOutcomeRecord record) {
    switch (record) {
    case QpOutcomeRecord::TopUpOrders:
        return {u"充值"_s, u"充值订单"_s, QpScreens::OrderList, {{u"onlyCZ"_s, true}}};
    case QpOutcomeRecord::PointsHistory:
        return {u"转送"_s, u"积分历史"_s, QpScreens::WalletWelfareList, {}};
    case QpOutcomeRecord::Orders:
        break;
    }
    return {u"支付"_s, u"订单"_s, QpScreens::OrderList, {}};
}

}  // namespace

QString QpUnknownOutcomeText(QpOutcomeRecord record) {
    const Record r = recordOf(record);
    return u"%1结果未知，请到%2中查看"_s.arg(r.what, r.where);
}

void QpShowUnknownOutcome(QpBaseViewController* screen, QpOutcomeRecord record) {
    const Record r = recordOf(record);
    QpAlertView::alert(u"提示"_s, QpUnknownOutcomeText(record), u"取消"_s, {u"查看%1"_s.arg(r.where)})
        ->show([guard = QPointer<QpBaseViewController>(screen), r](int index) {
            if (index != 1) return;
            // The screen's own stack while it stands, else the selected tab's.
            QpNavigationController* own = guard ? guard->navigationController() : nullptr;
            QpPushScreen(own ? own : QpSelectedTabStack(nullptr), r.screen, r.inputs);
        });
}

bool QpRefusesPayable(const QpMoney& payable) {
    // A zero or negative amount is refused, including a default QpMoney() itself.
    if (payable > QpMoney()) return false;
    QpBaseViewController::toast(u"支付金额有误，无法完成支付"_s);
    return true;
}

bool QpRefusesTypedAmount(const QpMoney& amount) {
    if (!amount.exceedsTyped()) return false;
    QpBaseViewController::toast(QpTextField::amountTooLarge());
    return true;
}

QString QpMoneyCall::endReason() const {
    // Unknown is checked before taken, so its text wins when both flags are set.
    if (m_state->unknown) return QpUnknownOutcomeText(m_state->record);
    if (!m_state->taken) return {};
    const Record r = recordOf(m_state->record);
    return u"该笔%1已提交，请到%2中查看"_s.arg(r.what, r.where);
}

bool QpMoneyCall::refuses() const {
    // A send already out refuses with no toast; its own answer will decide the state.
    if (isOut()) return true;
    const QString reason = endReason();
    if (reason.isEmpty()) return false;
    QpBaseViewController::toast(reason);
    return true;
}

void QpMoneyCall::answered(State& state, QpBaseViewController* screen, QpMoneyOutcome outcome) {
    if (outcome == QpMoneyOutcome::Succeeded) state.taken = true;
    // Failed leaves both flags false, so the payment may be sent again.
    if (outcome != QpMoneyOutcome::Unknown) return;
    state.unknown = true;
    QpShowUnknownOutcome(screen, state.record);
}
