// The answer of the address-list check: when updateFlag is set, the new list and its version.
#pragma once

#include "QpModelCheckCDNItem.h"
#include "QpModelPkgBase.h"

class QpModelCheckCDN : public QpModelDerived<QpModelCheckCDN, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool updateFlag = false;
    qint64 verNo = 0;
    QpModelList<QpModelCheckCDNItem> cdnList;
};
