// One cart line: the cart entry, the product as listed and its order settings, the member discount
// and the line's selection, which the cart screen sets on the very object the cart list holds.
#pragma once

#include "QpModelBase.h"
#include "QpModelCartInfo.h"
#include "QpModelDiscount.h"
#include "QpModelProduct.h"
#include "QpMoney.h"

class QpModelCartItem : public QpModelDerived<QpModelCartItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelCartInfo> cart;
    QpText desc;                               // "description": the remark under the line
    QpModelRef<QpModelDiscount> discount;
    bool isvalid = false;
    QpModelRef<QpModelProduct> product;        // the product as listed: name, picture, prices, payment ways
    QpModelRef<QpModelProduct> productDetail;  // its order settings: delivery ways, counts, bargain
    bool selected = false;

    // The unit price as the server's single-precision number widened to double: the discount's
    // memberPrice whenever the line has a discount (0 when that carries none), else the product's
    // salePrice. The settle request sends this value.
    double getCartItemPrice() const;
    // The same price in cents, for amounts shown and summed.
    QpMoney cartItemPrice() const;
    // The line's pieces times its price.
    QpMoney cartItemMoney() const;
    bool canPost() const;
    bool canPickUp() const;
};
