#pragma once
#include "QpModelCompanyVoucherList.h"
#include "QpModelCompanyVoucherStat.h"
#include "QpModelMerchantVoucherList.h"
#include "QpModelMyWallet.h"
#include "QpModelWalletChange.h"
#include "QpTypedRequest.h"

// The wallet.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiWallet {

extern const QpAnswerPath<QpModelMyWallet> kGetWallet;

// Company cards: the counts of both kinds, and a page of one kind (`type` 1 usable, 0 the others).
extern const QpAnswerPath<QpModelCompanyVoucherStat> kGetCompanyVoucherStat;
extern const QpAnswerPath<QpModelCompanyVoucherList> kGetCompanyVoucherList;
// A page of the user's merchant vouchers, one entry per merchant.
extern const QpAnswerPath<QpModelMerchantVoucherList> kGetMerchantVoucherList;
// A page of the changes of company cards (`paymentType` 5) or merchant vouchers (6, of `merchantId`).
extern const QpAnswerPath<QpModelWalletChange> kGetWalletItemChangeList;

}  // namespace QpApiWallet
