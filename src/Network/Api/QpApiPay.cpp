#include "QpApiPay.h"

namespace QpApiPay {

const QpAnswerPath<QpModelPayPaymentTypes> kGetPaymentTypes("app/interface/payment/getPaymentTypes.do");
const QpAnswerPath<QpParamQuickPay> kQuickPass("app/interface/integral/quickPass.do");
const QpAnswerPath<QpModelQRDetail> kQrcodeDetail("app/interface/qrcode/qrcodeDetail.do");
const QpAnswerPath<QpParamQuickPay> kQrcodePay("app/interface/qrcode/qrcodePay.do");
const QpAnswerPath<QpModelPkgBase> kPaymentOnlineSyncCallback("app/interface/payment/paymentOnlineSyncCallback.do");

}  // namespace QpApiPay
