/*
 * Builds the table of an order discount: six properties are read from keys of their own names, and
 * descr is read from "description".
 */
#include "QpModelOrderDiscount.h"

const QpModelClass& QpModelOrderDiscount::staticModelClass() {
    // The kind is Own, so only these seven keys are mapped; as for the other item models, the head
    // inherited from QpModelPkgBase is left empty.
    static const QpModelClass cls = QpModelClass::declare<QpModelOrderDiscount>(
        "QpModelOrderDiscount", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelOrderDiscount::discountType>("discountType"),
            qpProperty<&QpModelOrderDiscount::cardNo>("cardNo"),
            qpProperty<&QpModelOrderDiscount::memberCardId>("memberCardId"),
            qpProperty<&QpModelOrderDiscount::memberCardName>("memberCardName"),
            qpProperty<&QpModelOrderDiscount::memberId>("memberId"),
            qpProperty<&QpModelOrderDiscount::discount>("discount"),
            qpProperty<&QpModelOrderDiscount::descr>("descr", "description"),
        });
    return cls;
}
