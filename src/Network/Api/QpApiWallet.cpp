/*
 * Defines the wallet paths: the wallet itself, points history and transfer, recharges, and the
 * company-card and merchant-voucher reads.
 */
#include "QpApiWallet.h"

namespace QpApiWallet {

const QpAnswerPath<QpModelMyWallet> kGetWallet("app/interface/wallet/getWallet.do");
// The points history path lies under integral, not wallet, and answers with a welfare record list.
const QpAnswerPath<QpModelWelfareRecordList> kGetIntegralRecordList("app/interface/integral/getIntegralRecordList.do");
// The transfer check answers like the transfer but passes no QpPathMoves::Money; only the transfer
// and the two recharges do here.
const QpAnswerPath<QpModelCommonPkg> kToIntegralTransferVerify("app/interface/integral/toIntegralTransferVerify.do");
const QpAnswerPath<QpModelCommonPkg> kToIntegralTransfer("app/interface/integral/toIntegralTransfer.do", QpPathMoves::Money);
const QpAnswerPath<QpModelRechargeOptionList> kGetRechargeOptions("app/interface/recharge/getRechargeOptions.do");
const QpAnswerPath<QpModelCommonPkg> kRecharge("app/interface/recharge/recharge.do", QpPathMoves::Money);
const QpAnswerPath<QpModelCommonPkg> kRechargeForPhone("app/interface/recharge/rechargeForPhone.do", QpPathMoves::Money);

// These four reads each answer with their own model and pass no QpPathMoves::Money.
const QpAnswerPath<QpModelCompanyVoucherStat> kGetCompanyVoucherStat("app/interface/wallet/getCompanyVoucherStat.do");
const QpAnswerPath<QpModelCompanyVoucherList> kGetCompanyVoucherList("app/interface/wallet/getCompanyVoucherList.do");
const QpAnswerPath<QpModelMerchantVoucherList> kGetMerchantVoucherList("app/interface/wallet/getMerchantVoucherList.do");
const QpAnswerPath<QpModelWalletChange> kGetWalletItemChangeList("app/interface/wallet/getWalletItemChangeList.do");

}  // namespace QpApiWallet
