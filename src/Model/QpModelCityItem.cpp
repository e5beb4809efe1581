/*
 * Maps a city entry by its six own-name keys. Its table is Own, so it does not start from the
 * envelope table: every property, inherited ones from QpModelPkgBase included, is read under its
 * own name.
 */
#include "QpModelCityItem.h"

const QpModelClass& QpModelCityItem::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCityItem>(
        "QpModelCityItem", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelCityItem::regionName>("regionName"),
            qpProperty<&QpModelCityItem::fullName>("fullName"),
            qpProperty<&QpModelCityItem::regionId>("regionId"),
            qpProperty<&QpModelCityItem::regionCode>("regionCode"),
            qpProperty<&QpModelCityItem::regionSymbol>("regionSymbol"),
            qpProperty<&QpModelCityItem::firstLetter>("firstLetter"),
        });
    return cls;
}
