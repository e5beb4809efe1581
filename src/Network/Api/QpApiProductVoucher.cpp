/*
 * Defines the product-voucher lookup, answering with its own info model, and the claim, answering
 * with the generic QpModelCommonPkg.
 */
#include "QpApiProductVoucher.h"

namespace QpApiProductVoucher {

const QpAnswerPath<QpModelProductVoucherInfo> kGetProductVoucher("app/interface/productVoucher/getProductVoucher.do");
const QpAnswerPath<QpModelCommonPkg> kUseProductVoucher("app/interface/productVoucher/useProductVoucher.do");

}  // namespace QpApiProductVoucher
