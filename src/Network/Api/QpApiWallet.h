#pragma once
#include "QpModelMyWallet.h"
#include "QpTypedRequest.h"

// The wallet.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiWallet {

extern const QpAnswerPath<QpModelMyWallet> kGetWallet;

}  // namespace QpApiWallet
