#pragma once
#include "QpModelProductDetail.h"
#include "QpModelProductList.h"
#include "QpTypedRequest.h"

// Product lists and one product.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiProduct {

extern const QpAnswerPath<QpModelProductList> kGetProducts;
extern const QpAnswerPath<QpModelProductDetail> kGetProductById;

}  // namespace QpApiProduct
