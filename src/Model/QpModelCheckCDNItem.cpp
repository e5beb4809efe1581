/*
 * Maps one server entry by keys of its own names; port and sslPort are qint64 members, so a port
 * the entry lacks reads as 0 rather than absent.
 */
#include "QpModelCheckCDNItem.h"

const QpModelClass& QpModelCheckCDNItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCheckCDNItem>(
        "QpModelCheckCDNItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelCheckCDNItem::name>("name"),
            qpProperty<&QpModelCheckCDNItem::address>("address"),
            qpProperty<&QpModelCheckCDNItem::port>("port"),
            qpProperty<&QpModelCheckCDNItem::sslPort>("sslPort"),
        });
    return cls;
}
