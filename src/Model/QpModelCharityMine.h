// The answer of the user's own donations: the user's name, the sum of all donations and the projects
// given to.
#pragma once

#include "QpAmount.h"

#include "QpModelCharityListItem.h"
#include "QpModelPkgBase.h"

class QpModelCharityMine : public QpModelDerived<QpModelCharityMine, QpModelPkgBase> {
public:
    static const QpModelClass& staticModelClass();

    bool hasMore = false;
    QpText userFullName;
    QpAmount donationAmount;
    QpModelList<QpModelCharityListItem> list;
};
