/*
 * Declares one cart group and sums or sets its lines. Reads use range-for over cartList, which
 * yields const lines. Selection changes go through line(), which returns the stored object itself,
 * so setSelected writes into the lines the list holds.
 */
#include "QpModelCartMerchant.h"

const QpModelClass& QpModelCartMerchant::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCartMerchant>(
        "QpModelCartMerchant", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelCartMerchant::cartList>("cartList"),
            qpProperty<&QpModelCartMerchant::merchantId>("merchantId"),
            qpProperty<&QpModelCartMerchant::merchantName>("merchantName"),
            qpProperty<&QpModelCartMerchant::invalidGroup>("invalidGroup"),
        });
    return cls;
}

// Selection is state of the shared line objects, not a change of the answer: it is set on the object
// itself, so the invalid group and the list's invalid lines (the same objects) agree.
QpModelCartItem* QpModelCartMerchant::line(qsizetype row) const {
    // Rows that isNull reports, past the end among them, give nullptr, and setSelected skips them.
    if (cartList.isNull(row)) return nullptr;
    return static_cast<QpModelCartItem*>(cartList.entries().at(row).get());
}

bool QpModelCartMerchant::selected() const {
    for (const QpModelCartItem& item : cartList)
        if (!item.selected) return false;
    return true;
}

void QpModelCartMerchant::setSelected(bool selected) const {
    for (qsizetype i = 0; i < cartList.size(); ++i)
        if (QpModelCartItem* item = line(i)) item->selected = selected;
}

quint64 QpModelCartMerchant::getCartItemCount() const {
    quint64 count = 0;
    // Counts pieces, not lines: lines of 2 and 3 pieces give 5, while getCartCounts gives 2.
    for (const QpModelCartItem& item : cartList) count += item.cart->amount;
    return count;
}

QpMoney QpModelCartMerchant::getCartItemMoney() const {
    QpMoney sum;
    for (const QpModelCartItem& item : cartList) sum += item.cartItemMoney();
    return sum;
}

quint64 QpModelCartMerchant::getCartSelectedCounts() const {
    quint64 count = 0;
    for (const QpModelCartItem& item : cartList)
        if (item.selected) count += item.cart->amount;
    return count;
}

QpMoney QpModelCartMerchant::getCartSelectedMoney() const {
    QpMoney sum;
    for (const QpModelCartItem& item : cartList)
        if (item.selected) sum += item.cartItemMoney();
    return sum;
}
