/*
 * Defines the product list and single-product paths; the list model also answers the favorite
 * products read.
 */
#include "QpApiProduct.h"

namespace QpApiProduct {

const QpAnswerPath<QpModelProductList> kGetProducts("app/interface/product/getProducts.do");
const QpAnswerPath<QpModelProductDetail> kGetProductById("app/interface/product/getProductById.do");

}  // namespace QpApiProduct
