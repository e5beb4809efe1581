/*
 * Keeps one account's cart as the JSON body its list call returns, seeded from the cart-list
 * fixture and changed in place by the add, amount and delete calls. Valid lines sit in the
 * cartList of per-merchant groups under merchantCartList, and invalid ones in timeOutCartList.
 * Qt's JSON accessors hand out copies, so each change edits copies of the nested objects and
 * writes them back level by level. Orders use hasLine and removeLines to check and take out
 * ordered lines.
 */
#include "QpSandboxCart.h"

#include "QpSandboxJson.h"
#include "QpSandboxPaths.h"
#include "QpSandboxUserData.h"

using namespace Qt::StringLiterals;
using namespace QpSandboxJson;

// Registers the four cart paths, each with the cart member of the user data and the handler to run
// on it.
void QpSandboxCart::addPaths(QpSandboxPaths& paths) {
    paths.add(u"userInfo/getCartList.do"_s, &QpSandboxUserData::cart, &QpSandboxCart::list);
    paths.add(u"userInfo/addToCart.do"_s, &QpSandboxUserData::cart, &QpSandboxCart::add);
    paths.add(u"userInfo/modifyCartAmount.do"_s, &QpSandboxUserData::cart, &QpSandboxCart::changeAmount);
    paths.add(u"userInfo/delCarts.do"_s, &QpSandboxUserData::cart, &QpSandboxCart::remove);
}

// With no fixture the value is undefined and toObject yields an empty cart.
void QpSandboxCart::seed(const QpSandboxFixtures& fixtures) {
    m_cart = fixtures.value(u"userInfo/getCartList.do"_s, u"body"_s).toObject();
}

// Counts valid lines across every merchant group plus the invalid lines; groups of 2 and 3 lines
// with 1 invalid line give 6.
int QpSandboxCart::lineCount() const {
    qsizetype count = m_cart.value(u"timeOutCartList"_s).toArray().size();
    for (const QJsonValue& group : m_cart.value(u"merchantCartList"_s).toArray())
        count += group.toObject().value(u"cartList"_s).toArray().size();
    return int(count);
}

// Ids are compared as text, so a numeric cart.cartId in the cart matches the same id posted as a
// string.
bool QpSandboxCart::hasLine(const QString& cartId) const {
    for (const QJsonValue& group : m_cart.value(u"merchantCartList"_s).toArray())
        for (const QJsonValue& line : group.toObject().value(u"cartList"_s).toArray())
            if (text(valueAt(line, u"cart.cartId"_s)) == cartId)
                return true;
    for (const QJsonValue& line : m_cart.value(u"timeOutCartList"_s).toArray())
        if (text(valueAt(line, u"cart.cartId"_s)) == cartId)
            return true;
    return false;
}

// Rebuilds both lists without the given ids; a merchant group left with no lines is dropped, and
// ids not in the cart change nothing.
void QpSandboxCart::removeLines(const QStringList& cartIds) {
    QJsonArray groups;
    for (const QJsonValue& group : m_cart.value(u"merchantCartList"_s).toArray()) {
        QJsonObject merchant = group.toObject();
        QJsonArray kept;
        for (const QJsonValue& line : merchant.value(u"cartList"_s).toArray())
            if (!cartIds.contains(text(valueAt(line, u"cart.cartId"_s))))
                kept.append(line);
        merchant.insert(u"cartList"_s, kept);
        if (!kept.isEmpty())
            groups.append(merchant);
    }
    QJsonArray timedOut;
    for (const QJsonValue& line : m_cart.value(u"timeOutCartList"_s).toArray())
        if (!cartIds.contains(text(valueAt(line, u"cart.cartId"_s))))
            timedOut.append(line);
    m_cart.insert(u"merchantCartList"_s, groups);
    m_cart.insert(u"timeOutCartList"_s, timedOut);
}

// Replaces the fixture's body with the remembered cart.
void QpSandboxCart::list(QpSandboxCall& call) { call.envelope.insert(u"body"_s, m_cart); }

void QpSandboxCart::add(QpSandboxCall& call) {
    const QString productId = text(call.body.value(u"productId"_s));
    // The amount may come as a number or as text and is truncated, so 2.7 becomes 2 and 0.5
    // becomes 0, which is refused.
    const int amount = int(number(call.body.value(u"amount"_s)).toDouble());
    if (amount < 1)
        return call.refuse(u"购买数量不正确"_s);
    // The product must exist in the product catalogue fixture, matched on product.productId as
    // text.
    const QJsonArray catalogue = call.fixtures.value(u"product/getProducts.do"_s, u"body.list"_s).toArray();
    const int entry = indexOf(catalogue, u"product.productId"_s, productId);
    if (entry < 0)
        return call.refuse(u"商品不存在或已下架"_s);
    const QJsonObject item = catalogue.at(entry).toObject();
    const QJsonObject product = item.value(u"product"_s).toObject();
    const QString merchantId = text(product.value(u"merchantId"_s));

    QJsonArray groups = m_cart.value(u"merchantCartList"_s).toArray();
    // A new group takes the merchant's id and name from the product and starts with no lines; from
    // then on it is edited like an existing group at the last index.
    int group = indexOf(groups, u"merchantId"_s, merchantId);
    if (group < 0) {
        groups.append(QJsonObject{{u"merchantId"_s, product.value(u"merchantId"_s)},
                                  {u"merchantName"_s, product.value(u"merchantName"_s)},
                                  {u"cartList"_s, QJsonArray()}});
        group = int(groups.size()) - 1;
    }
    QJsonObject merchant = groups.at(group).toObject();
    QJsonArray lines = merchant.value(u"cartList"_s).toArray();
    // Lines are matched by product within that merchant's group only; an existing line's amount of
    // 2 plus a new 3 gives 5.
    const int line = indexOf(lines, u"cart.productId"_s, productId);
    if (line >= 0) {
        QJsonObject existing = lines.at(line).toObject();
        QJsonObject cart = existing.value(u"cart"_s).toObject();
        cart.insert(u"amount"_s, cart.value(u"amount"_s).toInt() + amount);
        existing.insert(u"cart"_s, cart);
        lines.replace(line, existing);
    } else {
        const QJsonObject discount = item.value(u"discount"_s).toObject();
        // A new line is priced at the discount's memberPrice when the catalogue entry has one,
        // otherwise at the product's realPrice.
        const QJsonValue price = discount.contains(u"memberPrice"_s) ? discount.value(u"memberPrice"_s)
                                                                     : product.value(u"realPrice"_s);
        lines.append(QJsonObject{
            {u"cart"_s, QJsonObject{{u"amount"_s, amount},
                                     {u"cartId"_s, call.newId().toDouble()},
                                     {u"userId"_s, double(call.data.profile.userId())},
                                     {u"productId"_s, product.value(u"productId"_s)},
                                     {u"discountPrice"_s, price},
                                     {u"integralGivingRule"_s, product.value(u"givingRule"_s)},
                                     {u"integralGivingRuleDetail"_s, product.value(u"givingRuleDetail"_s)}}},
            {u"description"_s, QString()},
            {u"isvalid"_s, true},
            {u"product"_s, product},
            {u"productDetail"_s, product},
            {u"discount"_s, discount}});
    }
    // Each copy must be written back, inner to outer; a skipped step leaves m_cart unchanged.
    merchant.insert(u"cartList"_s, lines);
    groups.replace(group, merchant);
    m_cart.insert(u"merchantCartList"_s, groups);
}

void QpSandboxCart::changeAmount(QpSandboxCall& call) {
    const QString cartId = text(call.body.value(u"cartId"_s));
    const int amount = int(number(call.body.value(u"amount"_s)).toDouble());
    if (amount < 1)
        return call.refuse(u"购买数量不正确"_s);
    QJsonArray groups = m_cart.value(u"merchantCartList"_s).toArray();
    for (qsizetype g = 0; g < groups.size(); ++g) {
        QJsonObject merchant = groups.at(g).toObject();
        QJsonArray lines = merchant.value(u"cartList"_s).toArray();
        // Only lines in merchant groups can change, and the amount is replaced, not added; an id
        // found only among the invalid lines ends in the refusal below.
        const int line = indexOf(lines, u"cart.cartId"_s, cartId);
        if (line < 0)
            continue;
        QJsonObject changed = lines.at(line).toObject();
        QJsonObject cart = changed.value(u"cart"_s).toObject();
        cart.insert(u"amount"_s, amount);
        changed.insert(u"cart"_s, cart);
        lines.replace(line, changed);
        merchant.insert(u"cartList"_s, lines);
        groups.replace(g, merchant);
        m_cart.insert(u"merchantCartList"_s, groups);
        return;
    }
    call.refuse(u"购物车中没有该商品"_s);
}

// cartIds may be an array, a number or comma-separated text; unknown ids are ignored and the
// answer stays the fixture's.
void QpSandboxCart::remove(QpSandboxCall& call) { removeLines(ids(call.body.value(u"cartIds"_s))); }
