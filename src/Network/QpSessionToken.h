#pragma once
#include <QString>

// The session tokens in one place. The registered user's token and the guest's live in the keychain
// item (QpUtility); every API client sends the token in force: the user's when it is stored and not
// empty, otherwise the guest's, otherwise "". Each setter stores its token (nothing removes it) and
// hands the token in force to every live client at once, so the two never drift apart. Code that
// changes a session token goes through here, not through QpUtility's storage setters. A token that
// could not be stored is in force for this run all the same; the setters return whether it was stored.
class QpSessionToken {
public:
    static bool setLoginToken(const QString& token);
    static bool setLoginTokenGuest(const QString& token);
    // Removes both tokens.
    static bool clear();
    // The token a request carries now.
    static QString current();
};
