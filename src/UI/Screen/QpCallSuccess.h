#pragma once

struct QpError;
struct QpResponse;

// Whether a call that moves money or value (a payment, recharge, transfer, donation, claim, order
// creation, pick-up) succeeded: no error, not dealt with by the common status hook, and the
// answer's head status is 200. Every other answer is a failure, so a screen never shows a success
// page for a status the server did not mean as success.
bool QpMoneyCallSucceeded(const QpResponse& response, const QpError& error);
