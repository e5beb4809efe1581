#include "QpCallSuccess.h"
#include "QpResponse.h"

bool QpMoneyCallSucceeded(const QpResponse& response, const QpError& error) {
    return !error && response.result && !response.handled() && response.status() == 200;
}
