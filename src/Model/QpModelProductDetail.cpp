/*
 * Declares the class table of the product-detail answer. All six rows carry a "body." key path, so
 * the product, discount, share link, display flag, pictures and pick-up places are all read from
 * inside the answer's body object.
 */
#include "QpModelProductDetail.h"

const QpModelClass& QpModelProductDetail::staticModelClass() {
    // product and discount are nested models, images and pickup are lists of their item classes,
    // and display is a boolean; each row's kind comes from the member's type.
    static const QpModelClass cls = QpModelClass::declare<QpModelProductDetail>(
        "QpModelProductDetail", QpModelKeyPaths::Extended,
        {
            qpProperty<&QpModelProductDetail::product>("product", "body.product"),
            qpProperty<&QpModelProductDetail::discount>("discount", "body.discount"),
            qpProperty<&QpModelProductDetail::shareLink>("shareLink", "body.shareLink"),
            qpProperty<&QpModelProductDetail::display>("display", "body.display"),
            qpProperty<&QpModelProductDetail::images>("images", "body.images"),
            qpProperty<&QpModelProductDetail::pickup>("pickup", "body.pickup"),
        });
    return cls;
}
