#include "QpApiWallet.h"

namespace QpApiWallet {

const QpAnswerPath<QpModelMyWallet> kGetWallet("app/interface/wallet/getWallet.do");

}  // namespace QpApiWallet
