#pragma once
#include "QpModelPickUp.h"
#include "QpParamQuickPickUp.h"
#include "QpTypedRequest.h"

// Pick-up places and the quick pick-up with a merchant code.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiPickUp {

extern const QpAnswerPath<QpModelPickUp> kGetPickUPList;
extern const QpAnswerPath<QpParamQuickPickUp> kQuickPickup;

}  // namespace QpApiPickUp
