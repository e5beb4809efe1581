/*
 * Declares the cart line and derives its prices from them. One helper picks where the price comes
 * from, and the double, cents and line-total forms all start from that choice.
 */
#include "QpModelCartItem.h"

const QpModelClass& QpModelCartItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCartItem>(
        "QpModelCartItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelCartItem::cart>("cart"),
            qpProperty<&QpModelCartItem::desc>("desc", "description"),
            qpProperty<&QpModelCartItem::discount>("discount"),
            qpProperty<&QpModelCartItem::isvalid>("isvalid"),
            qpProperty<&QpModelCartItem::product>("product"),
            qpProperty<&QpModelCartItem::productDetail>("productDetail"),
            qpProperty<&QpModelCartItem::selected>("selected"),
        });
    return cls;
}

namespace {
// Takes the discount's memberPrice whenever the line holds a discount, else the product's
// salePrice, so product must be set on any line without a discount.
const QpAmount& priceAmount(const QpModelCartItem& line) {
    return line.discount ? line.discount->memberPrice : line.product->salePrice;
}
}  // namespace

// Narrowing to float first keeps single precision: a price of 19.9 comes back as
// 19.899999618530273.
double QpModelCartItem::getCartItemPrice() const { return double(float(priceAmount(*this).toDouble())); }

QpMoney QpModelCartItem::cartItemPrice() const { return priceAmount(*this).money(); }

// Multiplies in whole cents, so no fraction enters the total: 1250 cents at 3 pieces gives 3750
// cents.
QpMoney QpModelCartItem::cartItemMoney() const { return QpMoney::fromCents(cartItemPrice().cents() * qint64(cart->amount)); }

// Any positive canPost counts as yes; zero or a negative value counts as no.
bool QpModelCartItem::canPost() const { return productDetail->canPost.toLongLong() > 0; }

bool QpModelCartItem::canPickUp() const { return productDetail->canPickUp.toLongLong() > 0; }
