#include "QpDropListViewButtonTypeList.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"

QpDropListViewButtonTypeList::QpDropListViewButtonTypeList(QWidget* parent)
    : QpDropListViewButtonTypeBase(0, parent) {
    setSelected(false);
}

void QpDropListViewButtonTypeList::setSelected(bool selected) {
    QpDropListViewButtonTypeBase::setSelected(selected);
    ibTitle()->setTextColor(selected ? kRed : kDark);
    ibImage()->setImage(QpImages::named(selected ? QStringLiteral("ic_forward-vector_up_sy")
                                                 : QStringLiteral("ic_forward-vector_d_sg")));
}
