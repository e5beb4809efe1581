/*
 * Registers the seven recharge-order fields, each under the JSON key of its own name, in a table
 * built once on the first staticModelClass call. rechargeType and rechargeOptionId are numbers;
 * the member values and the prompt are text.
 */
#include "QpRechargeInfo.h"

const QpModelClass& QpRechargeInfo::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpRechargeInfo>(
        "QpRechargeInfo", QpModelKeyPaths::Own,
        {
            qpProperty<&QpRechargeInfo::rechargeType>("rechargeType"),
            qpProperty<&QpRechargeInfo::rechargeOptionId>("rechargeOptionId"),
            qpProperty<&QpRechargeInfo::memberNo>("memberNo"),
            qpProperty<&QpRechargeInfo::memberCardName>("memberCardName"),
            qpProperty<&QpRechargeInfo::memberName>("memberName"),
            qpProperty<&QpRechargeInfo::memberPhoneNo>("memberPhoneNo"),
            qpProperty<&QpRechargeInfo::prompt>("prompt"),
        });
    return cls;
}
