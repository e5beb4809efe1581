// The answer of the version check.
#pragma once

#include "QpModeCheckUpdateVersionInfo.h"
#include "QpModelPkgBase.h"

class QpModelCheckUpdate : public QpModelDerived<QpModelCheckUpdate, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool isForce = false;
    bool hasNewVersion = false;
    // A nested model mapped from "body.versionInfo"; when absent, reading through it gives the
    // class's empty instance with every value unset.
    QpModelRef<QpModeCheckUpdateVersionInfo> versionInfo;
};
