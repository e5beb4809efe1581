/*
 * Shows the user's addresses and marks the caller's with a tick. Row heights come from
 * QpAddressCell::fittedHeight. A tap sends the address to the receiver and then pops the screen.
 */
#include "QpAddressChooseViewController.h"
#include "QpAddressCell.h"
#include "QpLog.h"
#include "QpNavigationController.h"
#include "QpScreen.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpAddressChooseViewController, QpStoryboards::Address);

namespace {
// Same identifier as QpAddressCell's default, so dequeued cells are address cells.
const QString kCell = u"addressCell"_s;
}  // namespace

QpAddressChooseViewController::QpAddressChooseViewController() {
    setObjectName(QpScreens::AddressChoose.nameString());
}

// An address without an id never matches, so an unsaved caller address ticks no row.
bool QpAddressChooseViewController::isChosen(const QpModelDeliveryAddress& address) const {
    return m_deliverAddress && m_deliverAddress->addressId.has() && address.addressId.has() &&
           m_deliverAddress->addressId.toLongLong() == address.addressId.toLongLong();
}

QpTableViewCell* QpAddressChooseViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpAddressCell*>(tableView->dequeueReusableCell(kCell, indexPath));
    if (!cell) cell = new QpAddressCell;
    const QpModelRef<QpModelDeliveryAddress> address = m_addresses.value(indexPath.row);
    cell->setAddress(*address);
    cell->setChecked(isChosen(*address));
    return cell;
}

qreal QpAddressChooseViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    // The chosen row's address wraps beside its tick: measured at the width the cell leaves it.
    const QpModelRef<QpModelDeliveryAddress> address = m_addresses.value(indexPath.row);
    // The chosen row's label loses checkRoom to the tick, so it is measured narrower and may wrap
    // to more lines.
    const int tick = isChosen(*address) ? QpAddressCell::checkRoom() : 0;
    return QpAddressCell::fittedHeight(QpAddressCell::addressText(*address), QpScreen::width(), 40 + tick, 0);
}

void QpAddressChooseViewController::didSelectRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    // Out-of-range taps are ignored before the list is indexed.
    if (indexPath.row < 0 || indexPath.row >= m_addresses.size()) return;
    if (AddressChooseDelegate* receiver = m_receiver.get()) receiver->chooseAddress(m_addresses.at(indexPath.row));
    else QpLog::error(u"address chooser closed without a receiver for its choice"_s);
    // The screen pops even when no receiver was set.
    if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
}
