#pragma once
#include "QpModelProductCategoryItem.h"
#include "QpModelRef.h"

// What the screens a product list opens as helpers tell it back: the category browser, used as a
// chooser, hands over the chosen category (null: all categories) before it pops; the search page
// reloads the list after it changed the list's keyWords. The helpers find this interface on the
// object they were given as their delegate, which they do not own.
class QpProductListDelegate {
public:
    virtual ~QpProductListDelegate() = default;
    virtual void setProductCategory(const QpModelRef<QpModelProductCategoryItem>& category) = 0;
    virtual void loadingData() = 0;
};
