/*
 * Sets the image to fill the view, with a 1-point white border and clipping. Each resize rounds
 * the corners to half the shorter side, e.g. 20 for a 40 × 60 view.
 */
#include "QpAvatarView.h"
#include "QpPalette.h"
#include "QpViewLayer.h"

QpAvatarView::QpAvatarView(QWidget* parent) : QpImageView(parent) {
    setContentMode(ContentMode::AspectFill);
    QpViewLayer* layer = QpViewLayer::of(this);
    layer->setBorderColor(QpPalette::kWhite);
    layer->setBorderWidth(1);
    layer->setMasksToBounds(true);
}

void QpAvatarView::resizeEvent(QResizeEvent* event) {
    QpImageView::resizeEvent(event);
    QpViewLayer::of(this)->setCornerRadius(qMin(width(), height()) / 2.0);
}
