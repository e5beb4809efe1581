/*
 * Declares the store-detail answer's class once with Extended key paths. All six properties are
 * read from under "body": the nested store, its count, the two flags, the limit text and the share
 * link.
 */
#include "QpModelStoreDetail.h"

const QpModelClass& QpModelStoreDetail::staticModelClass() {
    static const QpModelClass cls = QpModelClass::declare<QpModelStoreDetail>(
        "QpModelStoreDetail", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelStoreDetail::store>("store", "body.store"),
            qpProperty<&QpModelStoreDetail::storeCount>("storeCount", "body.storeCount"),
            qpProperty<&QpModelStoreDetail::display>("display", "body.display"),
            qpProperty<&QpModelStoreDetail::quickpasslimit>("quickpasslimit", "body.quickpasslimit"),
            qpProperty<&QpModelStoreDetail::shareLink>("shareLink", "body.shareLink"),
            qpProperty<&QpModelStoreDetail::favorited>("favorited", "body.favorited"),
        });
    return cls;
}
