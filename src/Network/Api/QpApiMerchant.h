#pragma once
#include "QpMerchantList.h"
#include "QpModelCommonPkg.h"
#include "QpModelMerchantDetail.h"
#include "QpModelMerchantListByRecharge.h"
#include "QpTypedRequest.h"

// Merchants: by city, by product or store, one merchant, and its categories.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiMerchant {

extern const QpAnswerPath<QpMerchantList> kGetMerchantsByCity;
extern const QpAnswerPath<QpModelMerchantListByRecharge> kGetMerchantsByProductOrStore;
extern const QpAnswerPath<QpModelMerchantListByRecharge> kGetMerchantsByRecharge;
extern const QpAnswerPath<QpModelMerchantDetail> kGetMerchantInfo;
extern const QpAnswerPath<QpModelCommonPkg> kGetTypeByParentId;

}  // namespace QpApiMerchant
