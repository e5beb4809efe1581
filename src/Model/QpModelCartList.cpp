#include "QpModelCartList.h"

const QpModelClass& QpModelCartList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCartList>(
        "QpModelCartList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCartList::merchantCartList>("merchantCartList", "body.merchantCartList"),
            qpProperty<&QpModelCartList::timeOutCartList>("timeOutCartList", "body.timeOutCartList"),
        });
    return cls;
}
