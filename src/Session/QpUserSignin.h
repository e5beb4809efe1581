#pragma once
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>

#include "QpModelRef.h"
#include "QpModelSignin.h"

// The registered user's sign-in, shared by the password sign-in screen and the identity switches.
namespace QpUserSignin {

// The nine-key sign-in body: the device keys, the user name and the password's digest, all texts.
QJsonObject body(const QString& userName, const QString& passwordDigest);

// Whether an answer holds a whole session: a non-empty token and a user record.
bool isWholeSession(const QpModelRef<QpModelSignin>& signin);

// Stores the values of a sign-in, sign-up or activation in order: the plain password (keychain item
// only), the user name, the user id and the session token (also handed to the clients); a null id or
// token is left as it is. When the disk takes none or part of it, the values hold for this run and the
// user is told (kNotRememberedMessage); returns whether all were stored.
extern const QString kNotRememberedMessage;
bool remember(const QString& userName, const QString& password, const QString& userId, const QString& token);

// Stores a whole session (remember), then the session's user and employee records. Returns false and
// stores nothing for an answer that is not a whole session.
bool store(const QpModelRef<QpModelSignin>& signin, const QString& userName, const QString& password);

// The identity re-sign-in: the sign-in body from the stored user name and the digest of the stored
// password with `employeeId` as a number, posted after the server-address check whatever its result;
// a whole-session answer is stored. `done` gets true once the session is stored, false on any failure;
// it is not called when no user name or password is stored (then nothing is sent and false is returned).
// `context` going away before the sign-in is sent sends nothing; once it is sent, a whole-session
// answer is stored whether or not `context` is still there, and only `done` is dropped.
bool resignin(QObject* context, qint64 employeeId, std::function<void(bool)> done);

}  // namespace QpUserSignin
