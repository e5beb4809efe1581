// Everything the sandbox remembers for one account, or for one guest session, one part per domain.
#pragma once

#include "QpSandboxAddresses.h"
#include "QpSandboxCart.h"
#include "QpSandboxFavourites.h"
#include "QpSandboxGiftCards.h"
#include "QpSandboxOrders.h"
#include "QpSandboxPayments.h"
#include "QpSandboxProfile.h"

#include <QString>

struct QpSandboxUserData {
    QString variant;      // fixture variant of the account's own data ("member"); empty for the first account and guests
    int accountId = -1;   // the account table's entry; -1 for a guest session
    QpSandboxProfile profile;
    QpSandboxFavourites favourites;
    QpSandboxCart cart;
    QpSandboxAddresses addresses;
    QpSandboxOrders orders;
    QpSandboxPayments payments;
    QpSandboxGiftCards giftCards;
};
