#pragma once
#include "QpModelCommonPkg.h"
#include "QpModelFavoriteMerchantList.h"
#include "QpModelFavoriteStoreList.h"
#include "QpModelProductList.h"
#include "QpModelPkgBase.h"
#include "QpTypedRequest.h"

// Marking and unmarking products, stores and merchants, and the lists of what is marked.
// Each server path is declared here once, with the answer class its callers read.
namespace QpApiFavorite {

extern const QpAnswerPath<QpModelPkgBase> kAddFavoriteProduct;
extern const QpAnswerPath<QpModelCommonPkg> kRemoveFavoriteProduct;
extern const QpAnswerPath<QpModelCommonPkg> kAddFavoriteStore;
extern const QpAnswerPath<QpModelCommonPkg> kRemoveFavoriteStore;
extern const QpAnswerPath<QpModelCommonPkg> kAddFavoriteMerchant;
extern const QpAnswerPath<QpModelCommonPkg> kRemoveFavoriteMerchant;
extern const QpAnswerPath<QpModelProductList> kGetFavoriteProduct;
extern const QpAnswerPath<QpModelFavoriteStoreList> kGetFavoriteStore;
extern const QpAnswerPath<QpModelFavoriteMerchantList> kGetFavoriteMerchant;

}  // namespace QpApiFavorite
