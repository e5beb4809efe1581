/*
 * Keeps one account's favourite merchants, stores and products as three arrays seeded from the
 * favourite-list fixtures. A path's kind is picked by its ending through the kFavorites table,
 * which also says where catalogue entries for adding come from and which request keys carry the
 * ids. Adding copies the whole catalogue entry into the list, and the merchant, store and product
 * info paths only set a favourite flag on the fixture answer from these lists.
 */
#include "QpSandboxFavourites.h"

#include "QpSandboxJson.h"
#include "QpSandboxPaths.h"
#include "QpSandboxUserData.h"

using namespace Qt::StringLiterals;
using namespace QpSandboxJson;

namespace {

// The three favourite kinds: their reading path, the catalogue answer their entries are taken from,
// the identifier inside an entry, and the request keys of adding and removing.
struct FavoriteKind {
    const char* name;             // "Merchant", "Store", "Product"
    const char* catalogue;        // path of the catalogue answer
    const char* catalogueList;    // key path of its list
    const char* idPath;           // identifier inside an entry
    const char* addKey;
    const char* removeKey;
};
// listOf picks the array by the first letter of name, M for merchants, S for stores and any other
// for products, so the names must keep those first letters.
const FavoriteKind kFavorites[] = {
    {"Merchant", "merchant/getMerchantsByCity.do", "body.merchants.list", "merchantBean.merchantId", "merchantId", "merchantIds"},
    {"Store", "store/getStoresByType.do", "body.stores.list", "store.storeId", "storeId", "storeIds"},
    {"Product", "product/getProducts.do", "body.list", "product.productId", "productIds", "productIds"},
};

// Matches by ending, so favorite/addFavoriteStore.do selects Store; a path that matches none falls
// back to the first entry, Merchant.
const FavoriteKind& favoriteKind(const QString& path) {
    for (const FavoriteKind& kind : kFavorites)
        if (path.endsWith(QString::fromLatin1(kind.name) + u".do"_s))
            return kind;
    return kFavorites[0];
}

}  // namespace

void QpSandboxFavourites::addPaths(QpSandboxPaths& paths) {
    for (const FavoriteKind& kind : kFavorites) {
        const QString name = QLatin1String(kind.name);
        paths.add(u"favorite/getFavorite"_s + name + u".do"_s, &QpSandboxUserData::favourites, &QpSandboxFavourites::list);
        paths.add(u"favorite/addFavorite"_s + name + u".do"_s, &QpSandboxUserData::favourites, &QpSandboxFavourites::add);
        paths.add(u"favorite/removeFavorite"_s + name + u".do"_s, &QpSandboxUserData::favourites, &QpSandboxFavourites::remove);
    }
    paths.add(u"store/getStoreInfo.do"_s, &QpSandboxUserData::favourites, &QpSandboxFavourites::storeInfo);
    paths.add(u"merchant/getMerchantInfo.do"_s, &QpSandboxUserData::favourites, &QpSandboxFavourites::merchantInfo);
    paths.add(u"product/getProductById.do"_s, &QpSandboxUserData::favourites, &QpSandboxFavourites::productInfo);
}

void QpSandboxFavourites::seed(const QpSandboxFixtures& fixtures) {
    m_merchants = fixtures.value(u"favorite/getFavoriteMerchant.do"_s, u"body.list"_s).toArray();
    m_stores = fixtures.value(u"favorite/getFavoriteStore.do"_s, u"body.list"_s).toArray();
    m_products = fixtures.value(u"favorite/getFavoriteProduct.do"_s, u"body.list"_s).toArray();
}

// Returns a reference, so add and remove change the remembered array itself.
QJsonArray& QpSandboxFavourites::listOf(const QString& path) {
    const char kind = favoriteKind(path).name[0];
    return kind == 'M' ? m_merchants : kind == 'S' ? m_stores : m_products;
}

void QpSandboxFavourites::list(QpSandboxCall& call) { call.answer(u"body.list"_s, listOf(call.path)); }

void QpSandboxFavourites::add(QpSandboxCall& call) {
    const FavoriteKind& kind = favoriteKind(call.path);
    QJsonArray& list = listOf(call.path);
    const QString idPath = QLatin1String(kind.idPath);
    const QJsonArray catalogue = call.fixtures.value(QLatin1String(kind.catalogue), QLatin1String(kind.catalogueList)).toArray();
    bool added = false;
    // An id found in the catalogue counts as added even when it is already a favourite, so a
    // repeated add still answers true without a duplicate entry.
    for (const QString& id : ids(call.body.value(QLatin1String(kind.addKey)))) {
        const int entry = indexOf(catalogue, idPath, id);
        // New favourites go to the front of the list.
        if (entry >= 0 && indexOf(list, idPath, id) < 0)
            list.prepend(catalogue.at(entry));
        added = added || entry >= 0;
    }
    // Result and message go into the fixture's own body, keeping its other keys.
    QJsonObject body = call.envelope.value(u"body"_s).toObject();
    body.insert(u"result"_s, added);
    if (!added)
        body.insert(u"message"_s, u"收藏失败，该内容已下架"_s);
    call.envelope.insert(u"body"_s, body);
}

// Ids not in the list are skipped, and the answer is result true in every case.
void QpSandboxFavourites::remove(QpSandboxCall& call) {
    const FavoriteKind& kind = favoriteKind(call.path);
    QJsonArray& list = listOf(call.path);
    for (const QString& id : ids(call.body.value(QLatin1String(kind.removeKey)))) {
        const int entry = indexOf(list, QLatin1String(kind.idPath), id);
        if (entry >= 0)
            list.removeAt(entry);
    }
    call.answer(u"body.result"_s, true);
}

// The id comes from the fixture answer already read for this call, not from the request body.
void QpSandboxFavourites::storeInfo(QpSandboxCall& call) {
    const QString id = text(valueAt(call.envelope, u"body.store.storeId"_s));
    call.answer(u"body.favorited"_s, indexOf(m_stores, u"store.storeId"_s, id) >= 0);
}

void QpSandboxFavourites::merchantInfo(QpSandboxCall& call) {
    const QString id = text(valueAt(call.envelope, u"body.merchant.merchantId"_s));
    call.answer(u"body.favorited"_s, indexOf(m_merchants, u"merchantBean.merchantId"_s, id) >= 0);
}

void QpSandboxFavourites::productInfo(QpSandboxCall& call) {
    const QString id = text(valueAt(call.envelope, u"body.product.productId"_s));
    // Products carry isFav as 1 or 0, whereas stores and merchants carry favorited as a boolean.
    call.answer(u"body.product.isFav"_s, indexOf(m_products, u"product.productId"_s, id) >= 0 ? 1 : 0);
}
