/*
 * Maps the version check answer: the isForce and hasNewVersion flags and the nested versionInfo
 * model, all read from under "body" on top of the envelope table.
 */
#include "QpModelCheckUpdate.h"

const QpModelClass& QpModelCheckUpdate::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelCheckUpdate>(
        "QpModelCheckUpdate", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelCheckUpdate::isForce>("isForce", "body.isForce"),
            qpProperty<&QpModelCheckUpdate::hasNewVersion>("hasNewVersion", "body.hasNewVersion"),
            qpProperty<&QpModelCheckUpdate::versionInfo>("versionInfo", "body.versionInfo"),
        });
    return cls;
}
