/*
 * Defines the payment paths and their answer models.
 */
#include "QpApiPay.h"

namespace QpApiPay {

const QpAnswerPath<QpModelPayPaymentTypes> kGetPaymentTypes("app/interface/payment/getPaymentTypes.do");
// quickPass, qrcodePay and rechargeForMerchantVoucher share the QpParamQuickPay answer; these
// three and getPayParameter are the ones here that pass QpPathMoves::Money.
const QpAnswerPath<QpParamQuickPay> kQuickPass("app/interface/integral/quickPass.do", QpPathMoves::Money);
const QpAnswerPath<QpModelQRDetail> kQrcodeDetail("app/interface/qrcode/qrcodeDetail.do");
const QpAnswerPath<QpParamQuickPay> kQrcodePay("app/interface/qrcode/qrcodePay.do", QpPathMoves::Money);
// The sync callback answers with the bare package base and passes no QpPathMoves::Money.
const QpAnswerPath<QpModelPkgBase> kPaymentOnlineSyncCallback("app/interface/payment/paymentOnlineSyncCallback.do");
const QpAnswerPath<QpAlipayParameter> kGetPayParameter("app/interface/payment/getPayParameter.do", QpPathMoves::Money);
const QpAnswerPath<QpParamQuickPay> kRechargeForMerchantVoucher("app/interface/recharge/rechargeForMerchantVoucher.do", QpPathMoves::Money);

}  // namespace QpApiPay
