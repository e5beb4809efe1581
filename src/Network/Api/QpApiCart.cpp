/*
 * Defines the cart paths; only the list read has its own answer model, and the three changes
 * answer with the bare package base.
 */
#include "QpApiCart.h"

namespace QpApiCart {

const QpAnswerPath<QpModelCartList> kGetCartList("app/interface/userInfo/getCartList.do");
const QpAnswerPath<QpModelPkgBase> kModifyCartAmount("app/interface/userInfo/modifyCartAmount.do");
const QpAnswerPath<QpModelPkgBase> kDelCarts("app/interface/userInfo/delCarts.do");
const QpAnswerPath<QpModelPkgBase> kAddToCart("app/interface/userInfo/addToCart.do");

}  // namespace QpApiCart
