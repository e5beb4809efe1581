#pragma once
#include "QpModelMerchantDiscount.h"
#include "QpModelStoreDetail.h"
#include "QpModelStoreList.h"
#include "QpTypedRequest.h"

// Stores and the member cards that apply in one.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiStore {

extern const QpAnswerPath<QpModelStoreList> kGetStoresByType;
extern const QpAnswerPath<QpModelStoreList> kGetStoresByMerchant;
extern const QpAnswerPath<QpModelStoreDetail> kGetStoreInfo;
extern const QpAnswerPath<QpModelMerchantDiscount> kGetCardsByStoreId;

}  // namespace QpApiStore
