/*
 * Defines the store paths; both store lists share one answer model.
 */
#include "QpApiStore.h"

namespace QpApiStore {

const QpAnswerPath<QpModelStoreList> kGetStoresByType("app/interface/store/getStoresByType.do");
const QpAnswerPath<QpModelStoreList> kGetStoresByMerchant("app/interface/store/getStoresByMerchant.do");
const QpAnswerPath<QpModelStoreDetail> kGetStoreInfo("app/interface/store/getStoreInfo.do");
// Its path lies under memberCard, not store, though it is defined with the store paths.
const QpAnswerPath<QpModelMerchantDiscount> kGetCardsByStoreId("app/interface/memberCard/getCardsByStoreId.do");

}  // namespace QpApiStore
