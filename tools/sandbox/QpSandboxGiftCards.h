// The gift cards one account has claimed: a claimed card answers as used from then on, and a second
// claim of it is refused.
#pragma once

#include <QHash>
#include <QString>

class QpSandboxCall;
class QpSandboxPaths;

class QpSandboxGiftCards {
public:
    static void addPaths(QpSandboxPaths& paths);

    // The card by `giftCardId`; once claimed, its `used` part (the claim's message, time and value)
    // in place of the card. An error of the card's own stays first.
    void card(QpSandboxCall& call);
    // Claims the card by `giftCardId`: refused for a card with an error, one used before, or one
    // this account has claimed.
    void claim(QpSandboxCall& call);

private:
    QHash<QString, QString> m_claimed;   // giftCardId -> time of the claim
};
