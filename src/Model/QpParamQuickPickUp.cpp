/*
 * Gives the quick pick-up answer its own two-entry table, pointing the inherited ctime and tips
 * members at handleTime and tips under body.quickPickUpResultBean.
 */
#include "QpParamQuickPickUp.h"

const QpModelClass& QpParamQuickPickUp::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpParamQuickPickUp>(
        "QpParamQuickPickUp", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpParamQuickPay::ctime>("ctime", "body.quickPickUpResultBean.handleTime"),
            qpProperty<&QpParamQuickPay::tips>("tips", "body.quickPickUpResultBean.tips"),
        });
    return cls;
}
