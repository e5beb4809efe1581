/*
 * Declares the cart list answer and works out the cart screen's selection state, counts, sums and
 * identifier texts from its groups. Section lookups go through getCartMerchantByIndex, which also
 * hands out the invalid group, built on first need. Counts, sums and the payment and delivery
 * checks walk merchantCartList alone. The all-selected test and the selected-id texts walk every
 * section.
 */
#include "QpModelCartList.h"

const QpModelClass& QpModelCartList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCartList>(
        "QpModelCartList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCartList::merchantCartList>("merchantCartList", "body.merchantCartList"),
            qpProperty<&QpModelCartList::timeOutCartList>("timeOutCartList", "body.timeOutCartList"),
        });
    return cls;
}

const QpModelCartMerchant& QpModelCartList::getCartMerchantByIndex(qsizetype section) const {
    if (section >= 0 && section < merchantCartList.size()) return merchantCartList.at(section);
    // The group is built on the first out-of-range call and cached in the mutable member, so later
    // calls, negative sections included, return the same group.
    if (!m_invalidCartMerchant) {
        QpModelCartMerchant invalid;
        invalid.invalidGroup = true;
        invalid.cartList = timeOutCartList;   // the same line objects
        m_invalidCartMerchant = QpModelRef<QpModelCartMerchant>(invalid);
    }
    return *m_invalidCartMerchant;
}

QpModelCartItem* QpModelCartList::getCartItemByIndexPath(qsizetype section, qsizetype row) const {
    return getCartMerchantByIndex(section).line(row);
}

bool QpModelCartList::isAllSelected() const {
    // An empty merchant list reads as not all selected, even when invalid lines exist.
    if (merchantCartList.isEmpty()) return false;
    // The loop runs up to getCartMerchantCount, so the invalid group must be selected too; with no
    // invalid lines that group counts as selected. Example: two fully selected merchant groups
    // plus one unselected invalid line give false.
    for (qsizetype s = 0; s < getCartMerchantCount(); ++s)
        if (!getCartMerchantByIndex(s).selected()) return false;
    return true;
}

void QpModelCartList::setIsAllSelected(bool selected) const {
    // Also reaches the invalid group, so selecting all marks the invalid lines as well.
    for (qsizetype s = 0; s < getCartMerchantCount(); ++s) getCartMerchantByIndex(s).setSelected(selected);
}

quint64 QpModelCartList::getCartSelectedCounts() const {
    quint64 count = 0;
    for (const QpModelCartMerchant& group : merchantCartList) count += group.getCartSelectedCounts();
    return count;
}

QpMoney QpModelCartList::getCartSelectedMonney() const {
    QpMoney sum;
    for (const QpModelCartMerchant& group : merchantCartList) sum += group.getCartSelectedMoney();
    return sum;
}

QpNumber QpModelCartList::getSelectedMerchantId() const {
    QpNumber merchant;
    for (const QpModelCartMerchant& group : merchantCartList)
        for (const QpModelCartItem& line : group.cartList)
            if (line.selected) {
                merchant = group.merchantId;
                // This break leaves only the inner loop. The outer loop goes on, so a later group
                // with a selected line overwrites merchant.
                break;
            }
    return merchant;
}

bool QpModelCartList::everySelected(bool (*test)(const QpModelCartItem&)) const {
    // Walks the merchant groups alone, so a selected invalid line does not block a payment or
    // delivery way.
    for (const QpModelCartMerchant& group : merchantCartList)
        for (const QpModelCartItem& line : group.cartList)
            if (line.selected && !test(line)) return false;
    return true;
}

bool QpModelCartList::getSelectedCanPost() const {
    // The lambda captures nothing, so it converts to the function pointer that everySelected
    // takes.
    return everySelected([](const QpModelCartItem& line) { return line.canPost(); });
}

bool QpModelCartList::getSelectedCanPickup() const {
    return everySelected([](const QpModelCartItem& line) { return line.canPickUp(); });
}

bool QpModelCartList::getSelectedCanThirdPay() const {
    return everySelected([](const QpModelCartItem& line) { return line.product->isThirdPayment; });
}

bool QpModelCartList::getSelectedCanBanlancePay() const {
    return everySelected([](const QpModelCartItem& line) { return line.product->isBalancePayment; });
}

bool QpModelCartList::getSelectedCanCashOnDelivery() const {
    return everySelected([](const QpModelCartItem& line) { return line.product->cashOnDelivery; });
}

QString QpModelCartList::identifierText(const QStringList& ids) { return ids.join(QLatin1Char(',')); }

QString QpModelCartList::getSelectedCartIds() const {
    QStringList ids;
    // Sections come from getCartMerchantByIndex, so the ids of selected invalid lines follow those
    // of the merchant groups.
    for (qsizetype s = 0; s < getCartMerchantCount(); ++s)
        for (const QpModelCartItem& line : getCartMerchantByIndex(s).cartList)
            if (line.selected) ids << line.cart->cartId.toString();
    return identifierText(ids);
}

QString QpModelCartList::getSelectedProductIds() const {
    QStringList ids;
    for (qsizetype s = 0; s < getCartMerchantCount(); ++s)
        for (const QpModelCartItem& line : getCartMerchantByIndex(s).cartList)
            if (line.selected) ids << line.product->productId.toString();
    return identifierText(ids);
}

QString QpModelCartList::getInvalidCartIds() const {
    QStringList ids;
    for (const QpModelCartItem& line : timeOutCartList) ids << line.cart->cartId.toString();
    return identifierText(ids);
}
