// The cart lines of one merchant, or (invalidGroup) the lines that are no longer valid. A group is
// selected when every line is (a group without lines is); its counts are pieces and its sums cents.
#pragma once

#include "QpModelBase.h"
#include "QpModelCartItem.h"
#include "QpModelList.h"

class QpModelCartMerchant : public QpModelDerived<QpModelCartMerchant, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpModelCartItem> cartList;
    QpNumber merchantId;
    QpText merchantName;
    bool invalidGroup = false;

    // The line at `row` for changing its selection in place (the list's own object); nullptr past the end.
    QpModelCartItem* line(qsizetype row) const;

    bool selected() const;
    void setSelected(bool selected) const;
    qsizetype getCartCounts() const { return cartList.size(); }
    quint64 getCartItemCount() const;
    QpMoney getCartItemMoney() const;
    quint64 getCartSelectedCounts() const;
    QpMoney getCartSelectedMoney() const;
};
