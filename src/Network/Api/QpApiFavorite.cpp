/*
 * Defines the favorite paths: an add and a remove for each of products, stores and merchants, and
 * one list read for each kind.
 */
#include "QpApiFavorite.h"

namespace QpApiFavorite {

// Adding a product answers with QpModelPkgBase, while the other five adds and removes answer with
// QpModelCommonPkg.
const QpAnswerPath<QpModelPkgBase> kAddFavoriteProduct("app/interface/favorite/addFavoriteProduct.do");
const QpAnswerPath<QpModelCommonPkg> kRemoveFavoriteProduct("app/interface/favorite/removeFavoriteProduct.do");
const QpAnswerPath<QpModelCommonPkg> kAddFavoriteStore("app/interface/favorite/addFavoriteStore.do");
const QpAnswerPath<QpModelCommonPkg> kRemoveFavoriteStore("app/interface/favorite/removeFavoriteStore.do");
const QpAnswerPath<QpModelCommonPkg> kAddFavoriteMerchant("app/interface/favorite/addFavoriteMerchant.do");
const QpAnswerPath<QpModelCommonPkg> kRemoveFavoriteMerchant("app/interface/favorite/removeFavoriteMerchant.do");
// The favorite products come back in the same list model that the product list read uses
// (QpModelProductList).
const QpAnswerPath<QpModelProductList> kGetFavoriteProduct("app/interface/favorite/getFavoriteProduct.do");
const QpAnswerPath<QpModelFavoriteStoreList> kGetFavoriteStore("app/interface/favorite/getFavoriteStore.do");
const QpAnswerPath<QpModelFavoriteMerchantList> kGetFavoriteMerchant("app/interface/favorite/getFavoriteMerchant.do");

}  // namespace QpApiFavorite
