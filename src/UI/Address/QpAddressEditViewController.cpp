/*
 * Lists the user's addresses, one per section, in edit cells, and acts as their delegate. Delete
 * and set-default build request bodies from the row's address. Each shows the loading state, then
 * posts after kRequestDelayMs. Edit opens the form for that address.
 */
#include "QpAddressEditViewController.h"
#include "QpApiAddress.h"
#include "QpClock.h"
#include "QpNetworking.h"
#include "QpScreen.h"
#include "QpScreenRegistry.h"
#include "QpScreens.h"
#include "QpTableView.h"
#include "QpTypedRequest.h"

using namespace Qt::StringLiterals;

QP_REGISTER_SCREEN(QpAddressEditViewController, QpStoryboards::Address);

namespace {
// Same identifier QpAddressEditCell passes to its base, so dequeued cells are edit cells.
const QString kCell = u"QpAddressEditCell"_s;

// A value of the address for a request body; absent values are left out.
void put(QJsonObject& body, const char* key, const QpValue& value) {
    if (value.has()) body.insert(QLatin1String(key), value.json());
}
}  // namespace

QpAddressEditViewController::QpAddressEditViewController() { setObjectName(QpScreens::AddressEdit.nameString()); }

// Indexed by section, since each address is its own section.
QpModelRef<QpModelDeliveryAddress> QpAddressEditViewController::addressAt(const QpIndexPath& indexPath) const {
    return m_addresses.value(indexPath.section);
}

QpTableViewCell* QpAddressEditViewController::cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) {
    auto* cell = static_cast<QpAddressEditCell*>(tableView->dequeueReusableCell(kCell, indexPath));
    if (!cell) cell = new QpAddressEditCell;
    cell->setAddress(*addressAt(indexPath), indexPath, this);
    return cell;
}

// Inset 40 matches the label width the cell leaves, and the button bar is added as the fixed part.
qreal QpAddressEditViewController::heightForRowAtIndexPath(QpTableView*, const QpIndexPath& indexPath) {
    return QpAddressCell::fittedHeight(QpAddressCell::addressText(*addressAt(indexPath)), QpScreen::width(), 40,
                                       QpAddressEditCell::kButtonBar);
}

void QpAddressEditViewController::deleteClick(const QpIndexPath& indexPath) {
    const QpModelRef<QpModelDeliveryAddress> address = addressAt(indexPath);
    if (!address) return;
    QJsonObject body;
    // Only the id goes to the delete request; an address without an id sends an empty body.
    put(body, "addressId", address->addressId);
    loadingShow();
    QpDispatch::after(kRequestDelayMs, this, [this, body] {
        QpNetworking::instance()->POST(QpApiAddress::kDelUserAddress, body,
            guarded([this](const QpModelRef<QpModelUserAddress>& answer, const QpError& error, const QpResponse& response) {
                applyAnswer(answer, error, response);
            }));
    });
}

void QpAddressEditViewController::editClick(const QpIndexPath& indexPath) {
    const QpModelRef<QpModelDeliveryAddress> address = addressAt(indexPath);
    if (!address) return;
    // The third argument is true only when this is the user's sole address.
    openForm(true, address, m_addresses.size() == 1);
}

void QpAddressEditViewController::defaultClick(const QpIndexPath& indexPath) {
    // Bounds are checked here because the row is reached by reference below.
    if (indexPath.section < 0 || indexPath.section >= m_addresses.size()) return;
    QpModelRef<QpModelDeliveryAddress>& address = m_addresses[indexPath.section];
    const bool wasDefault = address->isDefault;
    // For example, tapping a non-default row marks it at once. If the request fails, the handler
    // below restores wasDefault.
    address.edit().isDefault = true;   // shown at once; undone when the change fails
    m_table->reloadData();
    QJsonObject body;
    put(body, "address", address->address);
    put(body, "fullName", address->fullName);
    put(body, "phoneNo", address->phoneNo);
    put(body, "regionId", address->regionId);
    put(body, "addressId", address->addressId);
    put(body, "postcode", address->postcode);
    put(body, "tagName", address->tagName);
    body.insert(u"isDefault"_s, true);
    // The id is copied by value because the reference into m_addresses may not stay valid while
    // the request is delayed and sent.
    const QpValue addressId = address->addressId;
    loadingShow();
    QpDispatch::after(kRequestDelayMs, this, [this, body, addressId, wasDefault] {
        QpNetworking::instance()->POST(QpApiAddress::kUpdateUserAddress, body,
            guarded([this, addressId, wasDefault](const QpModelRef<QpModelUserAddress>& answer, const QpError& error,
                                                  const QpResponse& response) {
                loadingHide();
                // Success replaces the whole list with the server's answer. An error, or a
                // response marked handled, keeps the local list and undoes the change.
                if (!error && !response.handled()) {
                    setAddresses(answer);
                } else {
                    // The mark goes back on the row of that address, wherever it is now.
                    for (auto& row : m_addresses)
                        if (row->addressId == addressId) row.edit().isDefault = wasDefault;
                }
                // Reloads in both branches so the table shows either the new list or the restored
                // mark.
                m_table->reloadData();
            }));
    });
}
