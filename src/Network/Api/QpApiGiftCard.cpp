/*
 * Defines the gift-card lookup and its claim, each with its own answer model.
 */
#include "QpApiGiftCard.h"

namespace QpApiGiftCard {

const QpAnswerPath<QpModelGiftCardInfo> kGetGiftCard("app/interface/giftCard/getGiftCard.do");
const QpAnswerPath<QpModelUseGiftCard> kUseGiftCard("app/interface/giftCard/useGiftCard.do");

}  // namespace QpApiGiftCard
