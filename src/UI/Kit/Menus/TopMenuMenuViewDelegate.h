#pragma once
#include "TopIndexPath.h"

class TopSortView;

// What the sort bar tells its owner: a category row chosen, an ordering chosen (0 sales, 1 and 2
// the two price directions), the filter button tapped.
class TopMenuMenuViewDelegate {
public:
    virtual ~TopMenuMenuViewDelegate() = default;
    virtual void TopMenuView(TopSortView* view, const TopIndexPath& indexPath) = 0;
    virtual void TopMenuSelectedPriority(int priority) = 0;
    virtual void TopMenuFlilterClick() = 0;
};
