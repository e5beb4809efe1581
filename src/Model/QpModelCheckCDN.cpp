/*
 * Maps the address-list check answer: updateFlag, verNo and cdnList are each read from under
 * "body", and each element of cdnList is mapped as a QpModelCheckCDNItem.
 */
#include "QpModelCheckCDN.h"

const QpModelClass& QpModelCheckCDN::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCheckCDN>(
        "QpModelCheckCDN", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCheckCDN::updateFlag>("updateFlag", "body.updateFlag"),
            qpProperty<&QpModelCheckCDN::verNo>("verNo", "body.verNo"),
            qpProperty<&QpModelCheckCDN::cdnList>("cdnList", "body.cdnList"),
        });
    return cls;
}
