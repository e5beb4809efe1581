#pragma once
#include "QpAlipayParameter.h"
#include "QpModelPayPaymentTypes.h"
#include "QpModelPkgBase.h"
#include "QpModelQRDetail.h"
#include "QpParamQuickPay.h"
#include "QpTypedRequest.h"

// Payments: the ways to pay, store and pay-code payments, and the provider's result report.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiPay {

extern const QpAnswerPath<QpModelPayPaymentTypes> kGetPaymentTypes;
extern const QpAnswerPath<QpParamQuickPay> kQuickPass;
extern const QpAnswerPath<QpModelQRDetail> kQrcodeDetail;
extern const QpAnswerPath<QpParamQuickPay> kQrcodePay;
extern const QpAnswerPath<QpModelPkgBase> kPaymentOnlineSyncCallback;
extern const QpAnswerPath<QpAlipayParameter> kGetPayParameter;
extern const QpAnswerPath<QpParamQuickPay> kRechargeForMerchantVoucher;

}  // namespace QpApiPay
