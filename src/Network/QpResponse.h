#pragma once
#include "ErrorResponse.h"
#include "QpModelPkgBase.h"
#include <QString>

// The outcome of one failed call: the transfer failed, the server answered with an HTTP error,
// or its answer could not be read (no head, or not mappable onto the path's answer model).
struct QpError {
    enum class Kind { None, Transport, Http, Mapping };
    Kind kind = Kind::None;
    int httpStatus = 0;
    QString message;   // for the log; screens show their own texts
    // Some of the request had left the device when the call failed, so the server may have acted on it.
    bool requestSent = false;

    explicit operator bool() const { return kind != Kind::None; }
    static QpError none() { return {}; }
    // The call failed without a readable answer after its request went out (the deadline passed, the
    // connection broke, a gateway had no answer from the server, the answer could not be read): the
    // server may or may not have acted on it. A call that moves money reports this as an unknown
    // outcome, never as a plain failure; a refused connection sent nothing and is a plain failure.
    bool outcomeUnknown() const {
        if (!requestSent) return false;
        return kind == Kind::Transport || kind == Kind::Mapping ||
               (kind == Kind::Http && (httpStatus == 502 || httpStatus == 504));
    }
};

// One answer of the application server, mapped onto the answer model of its path.
struct QpResponse {
    QString path;
    int httpStatus = 0;
    QpModelRef<QpModelPkgBase> result;          // the answer model; absent on errors
    QpModelRef<ErrorResponse> errorResult;      // the body of an HTTP error, when it had one

    template <class T>
    QpModelRef<T> resultAs() const { return result.as<T>(); }
    // The head's status, or -1 without an answer.
    int status() const { return result ? result->head->status.toInt() : -1; }
    // The common status hook has dealt with this answer (told the user, signed in again, ...).
    bool handled() const { return result && result->head->commonErrorHasHandled; }
    void markHandled() {
        if (result) result.edit().head.edit().commonErrorHasHandled = true;
    }
};
