#pragma once
#include "QpAddressChooseDelegate.h"
#include "QpAddressListViewController.h"
#include <QVariant>

// The address chooser ("选择送货地址"): the user's addresses with a check mark on the one the caller
// holds (same integer addressId); a tap tells the receiver (`receiver`, a typed QpAddressChooseReceiver)
// and pops. The add button opens the empty form; the list reloads when the chooser shows again.
class QpAddressChooseViewController : public QpAddressListViewController {
    Q_OBJECT
    Q_PROPERTY(QpAddressChooseReceiver receiver READ receiver WRITE setReceiver)
    // A QpModelRef<QpModelDeliveryAddress>, or nothing.
    Q_PROPERTY(QVariant deliverAddress READ deliverAddressValue WRITE setDeliverAddressValue)
public:
    QpAddressChooseViewController();

    QpAddressChooseReceiver receiver() const { return m_receiver; }
    void setReceiver(const QpAddressChooseReceiver& receiver) { m_receiver = receiver; }
    QpModelRef<QpModelDeliveryAddress> deliverAddress() const { return m_deliverAddress; }
    void setDeliverAddress(const QpModelRef<QpModelDeliveryAddress>& address) { m_deliverAddress = address; }
    QVariant deliverAddressValue() const { return QVariant::fromValue(m_deliverAddress); }
    void setDeliverAddressValue(const QVariant& value) {
        m_deliverAddress = value.value<QpModelRef<QpModelDeliveryAddress>>();
    }

    // Whether the row's address is the caller's (both ids the same whole number).
    bool isChosen(const QpModelDeliveryAddress& address) const;

    int numberOfRowsInSection(QpTableView*, int) override { return int(m_addresses.size()); }
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView*, int) override { return 1; }
    qreal heightForFooterInSection(QpTableView*, int) override { return 0.01; }
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;

protected:
    QString screenTitle() const override { return QStringLiteral("选择送货地址"); }

private:
    QpAddressChooseReceiver m_receiver;
    QpModelRef<QpModelDeliveryAddress> m_deliverAddress;
};
