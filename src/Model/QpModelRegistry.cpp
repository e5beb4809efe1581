#include "QpModelRegistry.h"

#include "ErrorResponse.h"
#include "QpModelBase.h"
#include "QpModelBaseHead.h"
#include "QpModelCommonPkg.h"
#include "QpModelPkgBase.h"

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
};

struct Catalog {
    QList<const QpModelClass*> classes;
    QHash<QString, const QpModelClass*> byName;

    Catalog() {
        for (ClassOf classOf : kCatalog) {
            const QpModelClass* cls = &classOf();
            classes.append(cls);
            byName.insert(cls->name(), cls);
        }
    }
};

const Catalog& catalog() {
    static const Catalog instance;
    return instance;
}

}  // namespace

const QpModelClass* QpModelRegistry::classNamed(QStringView name) {
    return catalog().byName.value(name.toString(), nullptr);
}

const QList<const QpModelClass*>& QpModelRegistry::allClasses() {
    return catalog().classes;
}
