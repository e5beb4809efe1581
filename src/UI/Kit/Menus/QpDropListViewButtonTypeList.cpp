/*
 * Follows the selected state with both title colour and arrow image; the bar selects it while its
 * option list is open.
 */
#include "QpDropListViewButtonTypeList.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"

using namespace Qt::StringLiterals;

QpDropListViewButtonTypeList::QpDropListViewButtonTypeList(QWidget* parent)
    : QpDropListViewButtonTypeBase(0, parent) {
    // Starts with the closed look, so the arrow is shown before the first selection.
    setSelected(false);
}

void QpDropListViewButtonTypeList::setSelected(bool selected) {
    QpDropListViewButtonTypeBase::setSelected(selected);
    ibTitle()->setTextColor(selected ? kRed : kDark);
    // The image is looked up by name on every change; both names stay fixed.
    ibImage()->setImage(QpImages::named(selected ? u"ic_forward-vector_up_sy"_s
                                                 : u"ic_forward-vector_d_sg"_s));
}
