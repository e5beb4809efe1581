/*
 * Declares the nineteen fields of an order group once, all with qpUnlisted, so this class by
 * itself maps no key path. The subclasses QpModelOrderGroup and QpModelOrderGroupCreate each list
 * the fields again with the paths of their own answer.
 */
#include "QpModelOrderGroupBase.h"

const QpModelClass& QpModelOrderGroupBase::staticModelClass() {
    // Uses QpModelKeyPaths::Inherited, the same kind that QpModelPkgBase uses for its unlisted
    // head. Because deliverType and isCashOnDelivery are unlisted here, a subclass that omits
    // them, as QpModelOrderGroupCreate does for both, never reads them from an answer.
    static const QpModelClass cls = QpModelClass::declare<QpModelOrderGroupBase>(
        "QpModelOrderGroupBase", QpModelKeyPaths::Inherited,
        {
            qpUnlisted<&QpModelOrderGroupBase::order>("order"),
            qpUnlisted<&QpModelOrderGroupBase::merchant>("merchant"),
            qpUnlisted<&QpModelOrderGroupBase::orderStore>("orderStore"),
            qpUnlisted<&QpModelOrderGroupBase::agreement>("agreement"),
            qpUnlisted<&QpModelOrderGroupBase::orderDiscount>("orderDiscount"),
            qpUnlisted<&QpModelOrderGroupBase::discountBean>("discountBean"),
            qpUnlisted<&QpModelOrderGroupBase::orderPost>("orderPost"),
            qpUnlisted<&QpModelOrderGroupBase::pickUp>("pickUp"),
            qpUnlisted<&QpModelOrderGroupBase::pickUpSel>("pickUpSel"),
            qpUnlisted<&QpModelOrderGroupBase::orderIntegral>("orderIntegral"),
            qpUnlisted<&QpModelOrderGroupBase::receipt>("receipt"),
            qpUnlisted<&QpModelOrderGroupBase::address>("address"),
            qpUnlisted<&QpModelOrderGroupBase::payInfo>("payInfo"),
            qpUnlisted<&QpModelOrderGroupBase::rechargeInfo>("rechargeInfo"),
            qpUnlisted<&QpModelOrderGroupBase::orderProducts>("orderProducts"),
            qpUnlisted<&QpModelOrderGroupBase::orderOperatesArray>("orderOperatesArray"),
            qpUnlisted<&QpModelOrderGroupBase::paymentArray>("paymentArray"),
            qpUnlisted<&QpModelOrderGroupBase::deliverType>("deliverType"),
            qpUnlisted<&QpModelOrderGroupBase::isCashOnDelivery>("isCashOnDelivery"),
        });
    return cls;
}
