/*
 * Maps the order group answer. Every field of QpModelOrderGroupBase gets its path here, nearly all
 * of them under "body.", while the base itself declares them unlisted. The member pointers name
 * the base class, so the same fields are shared with QpModelOrderGroupCreate, which maps them
 * under "body.orderInfo." instead.
 */
#include "QpModelOrderGroup.h"

const QpModelClass& QpModelOrderGroup::staticModelClass() {
    // deliverType has no entry, so reading an answer never sets it and it keeps whatever the
    // confirmation screen puts in. isCashOnDelivery is taken from the top-level key
    // "isCashOnDelivery", not from "body.isCashOnDelivery"; because the server sends nothing
    // there, it stays false.
    static const QpModelClass cls = QpModelClass::declare<QpModelOrderGroup>(
        "QpModelOrderGroup", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelOrderGroupBase::order>("order", "body.order"),
            qpProperty<&QpModelOrderGroupBase::merchant>("merchant", "body.merchant"),
            qpProperty<&QpModelOrderGroupBase::orderStore>("orderStore", "body.orderStore"),
            qpProperty<&QpModelOrderGroupBase::agreement>("agreement", "body.agreement"),
            qpProperty<&QpModelOrderGroupBase::orderDiscount>("orderDiscount", "body.orderDiscount"),
            qpProperty<&QpModelOrderGroupBase::discountBean>("discountBean", "body.discountBean"),
            qpProperty<&QpModelOrderGroupBase::orderPost>("orderPost", "body.orderPost"),
            qpProperty<&QpModelOrderGroupBase::pickUp>("pickUp", "body.pickUp"),
            qpProperty<&QpModelOrderGroupBase::pickUpSel>("pickUpSel", "body.pickUpSel"),
            qpProperty<&QpModelOrderGroupBase::orderIntegral>("orderIntegral", "body.orderIntegral"),
            qpProperty<&QpModelOrderGroupBase::receipt>("receipt", "body.receipt"),
            qpProperty<&QpModelOrderGroupBase::address>("address", "body.address"),
            qpProperty<&QpModelOrderGroupBase::payInfo>("payInfo", "body.payInfo"),
            qpProperty<&QpModelOrderGroupBase::rechargeInfo>("rechargeInfo", "body.rechargeInfo"),
            qpProperty<&QpModelOrderGroupBase::orderProducts>("orderProducts", "body.orderProducts"),
            qpProperty<&QpModelOrderGroupBase::orderOperatesArray>("orderOperatesArray", "body.orderOperatesArray"),
            qpProperty<&QpModelOrderGroupBase::paymentArray>("paymentArray", "body.paymentArray"),
            qpProperty<&QpModelOrderGroupBase::isCashOnDelivery>("isCashOnDelivery"),
        });
    return cls;
}
