/*
 * Maps the charity home answer: Extended starts the key-path table from the envelope table
 * inherited from the base, then adds four entries that reach into "body", for example list from
 * "body.list".
 */
#include "QpModelCharityHome.h"

const QpModelClass& QpModelCharityHome::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCharityHome>(
        "QpModelCharityHome", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCharityHome::hasMore>("hasMore", "body.hasMore"),
            qpProperty<&QpModelCharityHome::count>("count", "body.count"),
            qpProperty<&QpModelCharityHome::advList>("advList", "body.advList"),
            qpProperty<&QpModelCharityHome::list>("list", "body.list"),
        });
    return cls;
}
