/*
 * Builds the table of one operations-log entry: the operation and operator types as numbers, and
 * the operator's name and operation time as texts, each read from the key of its own name.
 */
#include "QpModelOrderOperateItem.h"

const QpModelClass& QpModelOrderOperateItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelOrderOperateItem>(
        "QpModelOrderOperateItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelOrderOperateItem::operateType>("operateType"),
            qpProperty<&QpModelOrderOperateItem::operatorType>("operatorType"),
            qpProperty<&QpModelOrderOperateItem::operatorName>("operatorName"),
            qpProperty<&QpModelOrderOperateItem::operateTime>("operateTime"),
        });
    return cls;
}
