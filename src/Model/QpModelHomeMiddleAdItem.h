// A block of the home page below the menu: its layout code, advertisements, header and title, and
// the button that leads to more (its parameter held decoded from Base64).
#pragma once

#include "QpModelHomeAdItem.h"
#include "QpModelPkgBase.h"

class QpModelHomeMiddleAdItem : public QpModelDerived<QpModelHomeMiddleAdItem, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpNumber templateCode;
    QpModelList<QpModelHomeAdItem> advertList;
    bool hasMoreButton = false;
    bool isHeader = false;
    QpText title;
    QpText moreButtonParamB64;
    QpText moreButtonText;
};
