#pragma once

struct QpError;
struct QpResponse;

// Whether a call that moves money or value (a payment, recharge, transfer, donation, claim, order
// creation, pick-up) succeeded: no error, not dealt with by the common status hook, and the
// answer's head status is 200. Every other answer is a failure, so a screen never shows a success
// page for a status the server did not mean as success.
bool QpMoneyCallSucceeded(const QpResponse& response, const QpError& error);

// How a call that moves money ended: taken by the server (QpMoneyCallSucceeded), failed (the server
// said no, or nothing reached it), or unknown: its request went out and no readable answer came back,
// so the server may or may not have acted on it. An unknown outcome is never shown as a failure that
// can simply be tried again.
enum class QpMoneyOutcome { Succeeded, Failed, Unknown };
QpMoneyOutcome QpMoneyCallOutcome(const QpResponse& response, const QpError& error);
