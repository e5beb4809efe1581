// The answer of the charity home: the number of projects, the banner and the projects.
#pragma once

#include "QpModelCharityAdItem.h"
#include "QpModelCharityListItem.h"
#include "QpModelPkgBase.h"

class QpModelCharityHome : public QpModelDerived<QpModelCharityHome, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    qint64 count = 0;
    QpModelList<QpModelCharityAdItem> advList;
    QpModelList<QpModelCharityListItem> list;
};
