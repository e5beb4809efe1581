#pragma once
#include "QpProductCategoryDelegate.h"
#include "QpSearchResultList.h"

// What the helper screens of the product list hand back to it: the category browser's choice
// (QpProductCategoryDelegate) and a search of products (QpSearchResultList). One interface per
// hand-back; this only names the pair the product list implements.
class QpProductListDelegate : public QpProductCategoryDelegate, public QpSearchResultList {};
