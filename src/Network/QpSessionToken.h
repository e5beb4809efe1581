#pragma once
#include <QString>

// The session tokens in one place. The registered user's token and the guest's live in the keychain
// item (QpUtility); every API client sends the token in force: the user's when it is stored and not
// empty, otherwise the guest's, otherwise "". Each setter stores its token (nothing removes it) and
// hands the token in force to every live client at once, so the two never drift apart. Code that
// changes a session token goes through here, not through QpUtility's storage setters.
class QpSessionToken {
public:
    static void setLoginToken(const QString& token);
    static void setLoginTokenGuest(const QString& token);
    // Removes both tokens.
    static void clear();
    // The token a request carries now.
    static QString current();
};
