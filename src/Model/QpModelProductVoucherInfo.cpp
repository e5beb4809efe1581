/*
 * Declares the table of the product-voucher answer. Nine of its eleven rows carry "body." key
 * paths: error, product, used, amount, address, pickUpSel, images, productImageUrl and message.
 */
#include "QpModelProductVoucherInfo.h"

const QpModelClass& QpModelProductVoucherInfo::staticModelClass() {
    // pickUp and deliverType are qpUnlisted rows, so they have no key path and are left out of the
    // key-path table. pickUp still has the nested pick-up model kind and deliverType the int kind.
    // pickUpSel, of the same class as pickUp, is the row filled from body.pickUpSel.
    static const QpModelClass cls = QpModelClass::declare<QpModelProductVoucherInfo>(
        "QpModelProductVoucherInfo", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelProductVoucherInfo::error>("error", "body.error"),
            qpProperty<&QpModelProductVoucherInfo::product>("product", "body.product"),
            qpProperty<&QpModelProductVoucherInfo::used>("used", "body.used"),
            qpProperty<&QpModelProductVoucherInfo::amount>("amount", "body.amount"),
            qpProperty<&QpModelProductVoucherInfo::address>("address", "body.address"),
            qpUnlisted<&QpModelProductVoucherInfo::pickUp>("pickUp"),
            qpProperty<&QpModelProductVoucherInfo::pickUpSel>("pickUpSel", "body.pickUpSel"),
            qpUnlisted<&QpModelProductVoucherInfo::deliverType>("deliverType"),
            qpProperty<&QpModelProductVoucherInfo::images>("images", "body.images"),
            qpProperty<&QpModelProductVoucherInfo::productImageUrl>("productImageUrl", "body.productImageUrl"),
            qpProperty<&QpModelProductVoucherInfo::message>("message", "body.message"),
        });
    return cls;
}
