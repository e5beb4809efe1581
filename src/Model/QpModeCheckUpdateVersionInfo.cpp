/*
 * Builds the version info's class description once, on the first call. Its own table lists the
 * four text properties, and each is read from the key of its own name because no path is given.
 */
#include "QpModeCheckUpdateVersionInfo.h"

const QpModelClass& QpModeCheckUpdateVersionInfo::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModeCheckUpdateVersionInfo>(
        "QpModeCheckUpdateVersionInfo", QpModelKeyPaths::Own,
        {
            qpProperty<&QpModeCheckUpdateVersionInfo::versionNo>("versionNo"),
            qpProperty<&QpModeCheckUpdateVersionInfo::downloadUrl>("downloadUrl"),
            qpProperty<&QpModeCheckUpdateVersionInfo::appVersionDescription>("appVersionDescription"),
            qpProperty<&QpModeCheckUpdateVersionInfo::size>("size"),
        });
    return cls;
}
