/*
 * Keeps a status and derives everything else from it: selected, title colour and arrow image.
 * Status 0 shows the off look; 1 and 2 show the two directions.
 */
#include "QpDropListViewButtonTypeTriStatueButton.h"
#include "QpImageCache.h"
#include "QpLabel.h"

using namespace Qt::StringLiterals;

QpDropListViewButtonTypeTriStatueButton::QpDropListViewButtonTypeTriStatueButton(QWidget* parent)
    : QpDropListViewButtonTypeBase(3, parent) {
    setStatus(0);
}

void QpDropListViewButtonTypeTriStatueButton::setStatus(quint64 status) {
    m_status = status;
    // Any nonzero status counts as selected, so deselecting through the base path must go back
    // through setStatus.
    QpDropListViewButtonTypeBase::setSelected(status != 0);
    ibTitle()->setTextColor(status == 0 ? kDark : kRed);
    // A nonzero status other than 1 or 2, for example 5, gets a red title but the neutral arrows
    // image.
    const QString image = status == 1   ? u"ic_updown_arrow_up"_s
                          : status == 2 ? u"ic_updown_arrow_d"_s
                                        : u"ic_updown_arrow_n"_s;
    setImagePath(ibImage(), image, QString());
}

// setSelected(true) changes nothing here.
void QpDropListViewButtonTypeTriStatueButton::setSelected(bool selected) {
    // Only switching off has a meaning here: a direction is chosen by taps.
    if (!selected) setStatus(0);
}
