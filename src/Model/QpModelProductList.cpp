/*
 * Declares the table of one page of products: hasMore is a boolean taken from body.hasMore, and
 * list is a list of product entries taken from body.list.
 */
#include "QpModelProductList.h"

const QpModelClass& QpModelProductList::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelProductList>(
        "QpModelProductList", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelProductList::hasMore>("hasMore", "body.hasMore"),
            qpProperty<&QpModelProductList::list>("list", "body.list"),
        });
    return cls;
}
