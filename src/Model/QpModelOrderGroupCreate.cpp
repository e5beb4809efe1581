/*
 * Maps the order creation answer, which nests the order group one level deeper than the other
 * order answers. Each field of QpModelOrderGroupBase is read from "body.orderInfo." followed by
 * its name; for example, order comes from "body.orderInfo.order".
 */
#include "QpModelOrderGroupCreate.h"

const QpModelClass& QpModelOrderGroupCreate::staticModelClass() {
    // Only seventeen of the base's nineteen fields are listed. deliverType and isCashOnDelivery
    // are absent, so neither is set from a creation answer, unlike in QpModelOrderGroup, which
    // reads isCashOnDelivery from the top level. A field path added to QpModelOrderGroup needs its
    // own entry here, with the "body.orderInfo." prefix, before a creation answer can fill it.
    static const QpModelClass cls = QpModelClass::declare<QpModelOrderGroupCreate>(
        "QpModelOrderGroupCreate", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelOrderGroupBase::order>("order", "body.orderInfo.order"),
            qpProperty<&QpModelOrderGroupBase::merchant>("merchant", "body.orderInfo.merchant"),
            qpProperty<&QpModelOrderGroupBase::orderStore>("orderStore", "body.orderInfo.orderStore"),
            qpProperty<&QpModelOrderGroupBase::agreement>("agreement", "body.orderInfo.agreement"),
            qpProperty<&QpModelOrderGroupBase::orderDiscount>("orderDiscount", "body.orderInfo.orderDiscount"),
            qpProperty<&QpModelOrderGroupBase::discountBean>("discountBean", "body.orderInfo.discountBean"),
            qpProperty<&QpModelOrderGroupBase::orderPost>("orderPost", "body.orderInfo.orderPost"),
            qpProperty<&QpModelOrderGroupBase::pickUp>("pickUp", "body.orderInfo.pickUp"),
            qpProperty<&QpModelOrderGroupBase::pickUpSel>("pickUpSel", "body.orderInfo.pickUpSel"),
            qpProperty<&QpModelOrderGroupBase::orderIntegral>("orderIntegral", "body.orderInfo.orderIntegral"),
            qpProperty<&QpModelOrderGroupBase::receipt>("receipt", "body.orderInfo.receipt"),
            qpProperty<&QpModelOrderGroupBase::address>("address", "body.orderInfo.address"),
            qpProperty<&QpModelOrderGroupBase::payInfo>("payInfo", "body.orderInfo.payInfo"),
            qpProperty<&QpModelOrderGroupBase::rechargeInfo>("rechargeInfo", "body.orderInfo.rechargeInfo"),
            qpProperty<&QpModelOrderGroupBase::orderProducts>("orderProducts", "body.orderInfo.orderProducts"),
            qpProperty<&QpModelOrderGroupBase::orderOperatesArray>("orderOperatesArray",
                                                                   "body.orderInfo.orderOperatesArray"),
            qpProperty<&QpModelOrderGroupBase::paymentArray>("paymentArray", "body.orderInfo.paymentArray"),
        });
    return cls;
}
