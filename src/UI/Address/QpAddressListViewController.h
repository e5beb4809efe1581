#pragma once
#include "QpBaseViewController.h"
#include "QpModelDeliveryAddress.h"
#include "QpModelRef.h"
#include "QpModelUserAddress.h"
#include "QpResponse.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QpButton;

class QpTableView;

// What the address list and the address chooser share: the user's addresses loaded on every
// appearance (indicator, half a second, the list call), the empty and failure overlays with retry,
// the table and the add button that opens the address form.
class QpAddressListViewController : public QpBaseViewController,
                                    public QpTableViewDataSource,
                                    public QpTableViewDelegate {
    Q_OBJECT
public:
    using AddressList = QList<QpModelRef<QpModelDeliveryAddress>>;
    static constexpr qint64 kRequestDelayMs = 500;

    AddressList addressArray() const { return m_addresses; }
    QpTableView* addressTable() const { return m_table; }
    QpButton* addButton() const { return m_add; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getAddressInfo();
    void addClick();

protected:
    QpAddressListViewController();
    virtual QString screenTitle() const = 0;
    // An answer of the list, a delete or (for the rows only) a default change.
    void applyAnswer(const QpModelRef<QpModelUserAddress>& answer, const QpError& error, const QpResponse& response);
    void setAddresses(const QpModelRef<QpModelUserAddress>& answer);
    // Pushes the address form with its inputs.
    void openForm(bool isEdit, const QpModelRef<QpModelDeliveryAddress>& address, bool firbidenDefault);
    void resizeEvent(QResizeEvent* event) override;

    AddressList m_addresses;
    QpTableView* m_table = nullptr;
    QpButton* m_add = nullptr;
};
