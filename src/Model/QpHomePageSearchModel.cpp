/*
 * Builds QpHomePageSearchModel's model class once, on first call, mapping items to the key of that
 * name.
 */
#include "QpHomePageSearchModel.h"

const QpModelClass& QpHomePageSearchModel::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpHomePageSearchModel>(
        "QpHomePageSearchModel", QpModelKeyPaths::Own,
        {
            qpProperty<&QpHomePageSearchModel::items>("items"),
        });
    return cls;
}
