#pragma once
#include "QpModelCartList.h"
#include "QpModelPkgBase.h"
#include "QpTypedRequest.h"

// The cart: its lines, amounts, deletion and adding a product.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiCart {

extern const QpAnswerPath<QpModelCartList> kGetCartList;
extern const QpAnswerPath<QpModelPkgBase> kModifyCartAmount;
extern const QpAnswerPath<QpModelPkgBase> kDelCarts;
extern const QpAnswerPath<QpModelPkgBase> kAddToCart;

}  // namespace QpApiCart
