#pragma once
#include <QMetaType>
#include "QpHandBack.h"
#include "QpModelProductCategoryItem.h"
#include "QpModelRef.h"

// The receiver of the category browser's choice (the product list in its chooser mode): an absent
// category means every category. The browser pops itself right after the call. The browser is given
// its receiver as a QpProductCategoryReceiver (`categoryReceiver`).
class QpProductCategoryDelegate {
public:
    virtual ~QpProductCategoryDelegate() = default;
    virtual void setProductCategory(const QpModelRef<QpModelProductCategoryItem>& category) = 0;
};

using QpProductCategoryReceiver = QpHandBack<QpProductCategoryDelegate>;
Q_DECLARE_METATYPE(QpProductCategoryReceiver)
