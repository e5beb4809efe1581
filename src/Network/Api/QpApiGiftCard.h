#pragma once
#include "QpModelGiftCardInfo.h"
#include "QpModelUseGiftCard.h"
#include "QpTypedRequest.h"

// Gift cards: what a scanned card is worth and whether it can be claimed, and the claim.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiGiftCard {

extern const QpAnswerPath<QpModelGiftCardInfo> kGetGiftCard;
extern const QpAnswerPath<QpModelUseGiftCard> kUseGiftCard;

}  // namespace QpApiGiftCard
