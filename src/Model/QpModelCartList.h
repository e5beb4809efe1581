// The answer of the cart list: the valid lines grouped by merchant and the lines no longer valid, with
// the cart's logic. Sections are the merchant groups followed by the group of invalid lines (always
// there, made once, whose lines are the very objects of timeOutCartList). Counts are pieces, sums are
// cents; invalid lines never count, yet their selection reaches the identifier texts.
#pragma once

#include "QpModelCartMerchant.h"
#include "QpModelList.h"
#include "QpModelPkgBase.h"

class QpModelCartList : public QpModelDerived<QpModelCartList, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpModelCartMerchant> merchantCartList;
    QpModelList<QpModelCartItem> timeOutCartList;

    // Sections: the merchant groups plus the invalid group.
    qsizetype getCartMerchantCount() const { return merchantCartList.size() + 1; }
    // The merchant group of that section; the invalid group for the last section and beyond.
    const QpModelCartMerchant& getCartMerchantByIndex(qsizetype section) const;
    // The line of that section and row, for reading and for its selection; nullptr past the end.
    QpModelCartItem* getCartItemByIndexPath(qsizetype section, qsizetype row) const;

    bool isAllSelected() const;
    void setIsAllSelected(bool selected) const;
    quint64 getCartSelectedCounts() const;
    QpMoney getCartSelectedMonney() const;
    // The merchant of the last group with a selected line; absent when none has one.
    QpNumber getSelectedMerchantId() const;
    bool getSelectedCanPost() const;
    bool getSelectedCanPickup() const;
    bool getSelectedCanThirdPay() const;
    bool getSelectedCanBanlancePay() const;
    bool getSelectedCanCashOnDelivery() const;
    // "11,12,13": the cart ids of the selected lines of every section, the invalid group included.
    QString getSelectedCartIds() const;
    QString getSelectedProductIds() const;
    // The cart ids of every invalid line, selected or not.
    QString getInvalidCartIds() const;

    // Identifiers as one text: each one's decimal text, joined by commas ("" for none).
    static QString identifierText(const QStringList& ids);

private:
    // Whether `test` holds for every selected line of the merchant groups (YES when none is selected).
    bool everySelected(bool (*test)(const QpModelCartItem&)) const;
    mutable QpModelRef<QpModelCartMerchant> m_invalidCartMerchant;   // made on first use, not mapped
};
