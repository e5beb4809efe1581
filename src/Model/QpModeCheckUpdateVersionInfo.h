// The new version of the version check: number, manifest address, description and size.
#pragma once

#include "QpModelBase.h"

class QpModeCheckUpdateVersionInfo : public QpModelDerived<QpModeCheckUpdateVersionInfo, QpModelBase> {
public:
    static const QpModelClass& staticModelClass();

    QpText versionNo;
    QpText downloadUrl;
    QpText appVersionDescription;
    QpText size;
};
