#include "QpApiWallet.h"

namespace QpApiWallet {

const QpAnswerPath<QpModelMyWallet> kGetWallet("app/interface/wallet/getWallet.do");

const QpAnswerPath<QpModelCompanyVoucherStat> kGetCompanyVoucherStat("app/interface/wallet/getCompanyVoucherStat.do");
const QpAnswerPath<QpModelCompanyVoucherList> kGetCompanyVoucherList("app/interface/wallet/getCompanyVoucherList.do");
const QpAnswerPath<QpModelMerchantVoucherList> kGetMerchantVoucherList("app/interface/wallet/getMerchantVoucherList.do");
const QpAnswerPath<QpModelWalletChange> kGetWalletItemChangeList("app/interface/wallet/getWalletItemChangeList.do");

}  // namespace QpApiWallet
