/*
 * Builds the model class of a region row once, binding each member to its name and to the column
 * it is read from; regionCtime and regionUtime read the columns ctime and utime.
 */
#include "QpModelRegion.h"

const QpModelClass& QpModelRegion::staticModelClass() {
    // A function-local static: the class is declared on the first call, and every later call
    // returns the same object.
    static const QpModelClass cls = QpModelClass::declare<QpModelRegion>(
        "QpModelRegion", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModelRegion::regionId>("regionId", "_id"),
            qpProperty<&QpModelRegion::parentId>("parentId", "parent_id"),
            qpProperty<&QpModelRegion::regionName>("regionName", "region_name"),
            qpProperty<&QpModelRegion::regionLevle>("regionLevle", "region_level"),
            qpProperty<&QpModelRegion::regionCode>("regionCode", "region_code"),
            qpProperty<&QpModelRegion::regionSymbol>("regionSymbol", "region_symbol"),
            qpProperty<&QpModelRegion::regionShortName>("regionShortName", "region_shortname"),
            qpProperty<&QpModelRegion::orderNo>("orderNo", "order_no"),
            qpProperty<&QpModelRegion::regionCtime>("regionCtime", "ctime"),
            qpProperty<&QpModelRegion::regionUtime>("regionUtime", "utime"),
        });
    return cls;
}
