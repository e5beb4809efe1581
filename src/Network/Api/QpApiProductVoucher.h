#pragma once
#include "QpModelCommonPkg.h"
#include "QpModelProductVoucherInfo.h"
#include "QpTypedRequest.h"

// Product vouchers: what a scanned voucher gives, and claiming it.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiProductVoucher {
extern const QpAnswerPath<QpModelProductVoucherInfo> kGetProductVoucher;
extern const QpAnswerPath<QpModelCommonPkg> kUseProductVoucher;
}  // namespace QpApiProductVoucher
