#pragma once
#include <QString>
#include "TopIndexPath.h"

class TopSortView;

// Where the sort bar gets the rows of its category list: the count for (column, -1) and the
// title of each (column, row).
class TopMenuViewDataSource {
public:
    virtual ~TopMenuViewDataSource() = default;
    virtual qint64 TopMenuViewNumberWithIndexPath(TopSortView* view, const TopIndexPath& indexPath) = 0;
    virtual QString TopMenuViewTitleWithIndexPath(TopSortView* view, const TopIndexPath& indexPath) = 0;
};
