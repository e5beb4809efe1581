#pragma once
#include "QpModelCommonPkg.h"
#include "QpModelMyWallet.h"
#include "QpModelRechargeOptionList.h"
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

}  // namespace QpApiWallet
