// The answer of the home page: the top banner's advertisements, the blocks below the menu and the
// entries of the function menu, each in the server's order.
#pragma once

#include "QpModelHomeAdItem.h"
#include "QpModelHomeFuncItem.h"
#include "QpModelHomeMiddleAdItem.h"
#include "QpModelPkgBase.h"

class QpModelHomeMainPageInfo : public QpModelDerived<QpModelHomeMainPageInfo, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelList<QpModelHomeAdItem> topAdList;
    QpModelList<QpModelHomeMiddleAdItem> middleAdList;
    QpModelList<QpModelHomeFuncItem> menuItems;
};
