/*
 * Defines the merchant paths; the product-or-store and recharge lookups share one answer model.
 */
#include "QpApiMerchant.h"

namespace QpApiMerchant {

const QpAnswerPath<QpMerchantList> kGetMerchantsByCity("app/interface/merchant/getMerchantsByCity.do");
const QpAnswerPath<QpModelMerchantListByRecharge> kGetMerchantsByProductOrStore("app/interface/merchant/getMerchantsByProductOrStore.do");
const QpAnswerPath<QpModelMerchantListByRecharge> kGetMerchantsByRecharge("app/interface/merchant/getMerchantsByRecharge.do");
const QpAnswerPath<QpModelMerchantDetail> kGetMerchantInfo("app/interface/merchant/getMerchantInfo.do");
// The category read answers with the generic QpModelCommonPkg rather than with a merchant model.
const QpAnswerPath<QpModelCommonPkg> kGetTypeByParentId("app/interface/merchant/getTypeByParentId.do");

}  // namespace QpApiMerchant
