#pragma once
#include "QpModelCommonPkg.h"
#include "QpModelCompanyVoucherList.h"
#include "QpModelCompanyVoucherStat.h"
#include "QpModelMerchantVoucherList.h"
#include "QpModelMyWallet.h"
#include "QpModelRechargeOptionList.h"
#include "QpModelWalletChange.h"
#include "QpModelWelfareRecordList.h"
#include "QpTypedRequest.h"

// The wallet: balances, points history and transfer, recharges spent from the points.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiWallet {

extern const QpAnswerPath<QpModelMyWallet> kGetWallet;
extern const QpAnswerPath<QpModelWelfareRecordList> kGetIntegralRecordList;
extern const QpAnswerPath<QpModelCommonPkg> kToIntegralTransferVerify;
extern const QpAnswerPath<QpModelCommonPkg> kToIntegralTransfer;
extern const QpAnswerPath<QpModelRechargeOptionList> kGetRechargeOptions;
extern const QpAnswerPath<QpModelCommonPkg> kRecharge;
extern const QpAnswerPath<QpModelCommonPkg> kRechargeForPhone;

// Company cards: the counts of both kinds, and a page of one kind (`type` 1 usable, 0 the others).
extern const QpAnswerPath<QpModelCompanyVoucherStat> kGetCompanyVoucherStat;
extern const QpAnswerPath<QpModelCompanyVoucherList> kGetCompanyVoucherList;
// A page of the user's merchant vouchers, one entry per merchant.
extern const QpAnswerPath<QpModelMerchantVoucherList> kGetMerchantVoucherList;
// A page of the changes of company cards (`paymentType` 5) or merchant vouchers (6, of `merchantId`).
extern const QpAnswerPath<QpModelWalletChange> kGetWalletItemChangeList;

}  // namespace QpApiWallet
