// The search history of one user, newest first; archived to a file, never sent by the server.
#pragma once

#include "QpModelHomeSearchItem.h"
#include "QpModelPkgBase.h"

class QpHomePageSearchModel : public QpModelDerived<QpHomePageSearchModel, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpModelHomeSearchItem> items;
};
