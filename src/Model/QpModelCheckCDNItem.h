// One server of the address list: "app", "file" or "cdn", its host and its plain and secure ports.
#pragma once

#include "QpModelBase.h"

class QpModelCheckCDNItem : public QpModelDerived<QpModelCheckCDNItem, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText name;
    QpText address;
    qint64 port = 0;
    qint64 sslPort = 0;
};
