#pragma once
#include "QpAddressEditCell.h"
#include "QpAddressListViewController.h"

// The management list of the user's delivery addresses ("送货地址"): one section per address, each
// with delete (after a confirmation), make default and edit; the add button opens the empty form.
class QpAddressEditViewController : public QpAddressListViewController, public QpAddressEditCellDelegate {
    Q_OBJECT
public:
    QpAddressEditViewController();

    void deleteClick(const QpIndexPath& indexPath) override;
    void editClick(const QpIndexPath& indexPath) override;
    void defaultClick(const QpIndexPath& indexPath) override;

    int numberOfSectionsInTableView(QpTableView*) override { return int(m_addresses.size()); }
    int numberOfRowsInSection(QpTableView*, int) override { return 1; }
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView*, int section) override { return section == 0 ? 1 : 11; }
    qreal heightForFooterInSection(QpTableView*, int) override { return 0.01; }

protected:
    QString screenTitle() const override { return QStringLiteral("送货地址"); }

private:
    QpModelRef<QpModelDeliveryAddress> addressAt(const QpIndexPath& indexPath) const;
};
