/*
 * Judges a money call's answer: success needs no error, a result, no status-hook handling and
 * status 200.
 */
#include "QpCallSuccess.h"
#include "QpResponse.h"

bool QpMoneyCallSucceeded(const QpResponse& response, const QpError& error) {
    return !error && response.result && !response.handled() && response.status() == 200;
}

QpMoneyOutcome QpMoneyCallOutcome(const QpResponse& response, const QpError& error) {
    // Checked first, so an unknown outcome never becomes Failed.
    if (error.outcomeUnknown()) return QpMoneyOutcome::Unknown;
    return QpMoneyCallSucceeded(response, error) ? QpMoneyOutcome::Succeeded : QpMoneyOutcome::Failed;
}
