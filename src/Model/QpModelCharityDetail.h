// The answer of a charity project's detail: the project, its preset donation amounts and share link.
#pragma once

#include "QpModelCharityDetailItem.h"
#include "QpModelCharityDetailOptionItem.h"
#include "QpModelPkgBase.h"

class QpModelCharityDetail : public QpModelDerived<QpModelCharityDetail, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    QpModelRef<QpModelCharityDetailItem> publicWelfare;
    QpModelList<QpModelCharityDetailOptionItem> optionList;
    QpText shareUrl;
};
