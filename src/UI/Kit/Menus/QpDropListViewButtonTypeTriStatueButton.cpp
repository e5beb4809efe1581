#include "QpDropListViewButtonTypeTriStatueButton.h"
#include "QpImageCache.h"
#include "QpLabel.h"

QpDropListViewButtonTypeTriStatueButton::QpDropListViewButtonTypeTriStatueButton(QWidget* parent)
    : QpDropListViewButtonTypeBase(3, parent) {
    setStatus(0);
}

void QpDropListViewButtonTypeTriStatueButton::setStatus(quint64 status) {
    m_status = status;
    QpDropListViewButtonTypeBase::setSelected(status != 0);
    ibTitle()->setTextColor(status == 0 ? kDark : kRed);
    const QString image = status == 1   ? QStringLiteral("ic_updown_arrow_up")
                          : status == 2 ? QStringLiteral("ic_updown_arrow_d")
                                        : QStringLiteral("ic_updown_arrow_n");
    setImagePath(ibImage(), image, QString());
}

void QpDropListViewButtonTypeTriStatueButton::setSelected(bool selected) {
    // Only switching off has a meaning here: a direction is chosen by taps.
    if (!selected) setStatus(0);
}
