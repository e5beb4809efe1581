/*
 * Gathers every model class into one catalog, built on first use, so that a class can be found by
 * its name or all of them listed. The catalog calls each staticModelClass function of kCatalog,
 * then those from qpModelCatalogPlaces and qpModelCatalogOrders, and keeps both an ordered list
 * and a name index. classNamed and allClasses only read it.
 */
#include "QpModelRegistry.h"

#include "ErrorResponse.h"
#include "QpModeCheckUpdateVersionInfo.h"
#include "QpModelActivateUser.h"
#include "QpModelBase.h"
#include "QpModelBaseHead.h"
#include "QpModelCartInfo.h"
#include "QpModelCartItem.h"
#include "QpModelCartList.h"
#include "QpModelCartMerchant.h"
#include "QpModelCatalogs.h"
#include "QpModelCheckCDN.h"
#include "QpModelCheckCDNItem.h"
#include "QpModelCheckUpdate.h"
#include "QpModelCommonPkg.h"
#include "QpModelEmployee.h"
#include "QpModelGetUserInfo.h"
#include "QpmodelIdentity.h"
#include "QpModelIdentityList.h"
#include "QpModelMerchantTypeItem.h"
#include "QpModelPkgBase.h"
#include "QpModelProductCategoryItem.h"
#include "QpModelSignin.h"
#include "QpModelSignup.h"
#include "QpModelSummaryReport.h"
#include "QpModelSummaryReportMessage.h"
#include "QpModelSummaryReportOrder.h"
#include "QpModelSummaryReportPrivates.h"
#include "QpModelSummaryReportShoppingCart.h"
#include "QpModelSystemCache.h"
#include "QpModelUser.h"

#include <QHash>

namespace {

using ClassOf = const QpModelClass& (*)();

// Every model class, one line each. Listing a class here also keeps it linked into every program.
const ClassOf kCatalog[] = {
    &QpModelObject::staticModelClass,
    &QpModelBase::staticModelClass,
    &QpModelBaseHead::staticModelClass,
    &QpModelPkgBase::staticModelClass,
    &QpModelCommonPkg::staticModelClass,
    &ErrorResponse::staticModelClass,
    &QpModelSignin::staticModelClass,
    &QpModelSignup::staticModelClass,
    &QpModelActivateUser::staticModelClass,
    &QpModelGetUserInfo::staticModelClass,
    &QpModelIdentityList::staticModelClass,
    &QpModelUser::staticModelClass,
    &QpModelEmployee::staticModelClass,
    &QpmodelIdentity::staticModelClass,
    &QpModelCheckCDN::staticModelClass,
    &QpModelCheckCDNItem::staticModelClass,
    &QpModelCheckUpdate::staticModelClass,
    &QpModeCheckUpdateVersionInfo::staticModelClass,
    &QpModelSystemCache::staticModelClass,
    &QpModelMerchantTypeItem::staticModelClass,
    &QpModelProductCategoryItem::staticModelClass,
    &QpModelSummaryReport::staticModelClass,
    &QpModelSummaryReportPrivates::staticModelClass,
    &QpModelSummaryReportShoppingCart::staticModelClass,
    &QpModelSummaryReportMessage::staticModelClass,
    &QpModelSummaryReportOrder::staticModelClass,
    &QpModelCartInfo::staticModelClass,
    &QpModelCartItem::staticModelClass,
    &QpModelCartList::staticModelClass,
    &QpModelCartMerchant::staticModelClass,
};

// Holds each class twice: in add order in classes, and by its name() in byName.
struct Catalog {
    QList<const QpModelClass*> classes;
    QHash<QString, const QpModelClass*> byName;

    // The order of the three loops sets the order in which allClasses returns the classes.
    Catalog() {
        for (ClassOf classOf : kCatalog)
            add(classOf());
        for (ClassOf classOf : qpModelCatalogPlaces())
            add(classOf());
        for (ClassOf classOf : qpModelCatalogOrders())
            add(classOf());
    }

    void add(const QpModelClass& cls) {
        classes.append(&cls);
        // QHash::insert replaces an existing key, so if two classes share a name, classNamed gives
        // the one added last while classes keeps both.
        byName.insert(cls.name(), &cls);
    }
};

// Function-local static: the catalog is built once, on the first lookup, and C++ makes that first
// initialization thread-safe.
const Catalog& catalog() {
    static const Catalog instance;
    return instance;
}

}  // namespace

// Copies the view into a QString for the hash lookup; an unknown name gives nullptr.
const QpModelClass* QpModelRegistry::classNamed(QStringView name) {
    return catalog().byName.value(name.toString(), nullptr);
}

const QList<const QpModelClass*>& QpModelRegistry::allClasses() {
    return catalog().classes;
}
