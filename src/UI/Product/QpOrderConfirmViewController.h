#pragma once
#include "QpAddressChooseDelegate.h"
#include "QpBaseViewController.h"
#include "QpPage.h"
#include "QpModelOrderGroup.h"
#include "QpModelOrderGroupCreate.h"
#include "QpModelRef.h"
#include "QpOrderCreateBody.h"
#include "QpMoney.h"
#include "QpDatePickerView.h"
#include "QpPickUpChooseDelegate.h"
#include "QpSubmission.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"
#include <QJsonObject>
#include <QPointer>
#include <QVariant>

class QLineEdit;
class QpButton;
class QpLabel;
class QpScrollView;
class QSpacerItem;
class QVBoxLayout;
class QpSwitch;
class QpTableView;

// "确认订单": the user confirms an online order of standard products that the server prepared from
// the cart or the product page. It shows the product lines and the amounts, offers express delivery to
// an address (with its postage) or pick-up at a place on a date, online payment or cash on delivery,
// an invoice and a message to the merchant; confirming checks the input, creates the order and opens
// its payment, or the submitted page of an order paid on delivery. The panels' texts are labels found
// by their tags (labelWithTag).
class QpOrderConfirmViewController : public QpBaseViewController,
                                     public QpTableViewDataSource,
                                     public QpTableViewDelegate,
                                     public AddressChooseDelegate,
                                     public pickUpChooseDelegate {
    Q_OBJECT
    // A QpModelRef<QpModelOrderGroup>: the prepared order, its `order.receipt` set by the opener.
    Q_PROPERTY(QVariant orderGroup READ orderGroupValue WRITE setOrderGroupValue)
public:
    static constexpr qreal kProductRowHeight = 110;
    static constexpr int kReceiptContainerTag = 2001;

    QpOrderConfirmViewController();

    const QpModelRef<QpModelOrderGroup>& orderGroup() const { return m_orderGroup; }
    void setOrderGroup(const QpModelRef<QpModelOrderGroup>& group) { m_orderGroup = group; }
    QVariant orderGroupValue() const { return QVariant::fromValue(m_orderGroup); }
    void setOrderGroupValue(const QVariant& value) { m_orderGroup = value.value<QpModelRef<QpModelOrderGroup>>(); }

    // Screen state.
    bool isDeliver() const { return m_isDeliver; }
    bool isOnlinePay() const { return m_isOnlinePay; }
    QpMoney amountPrice() const { return m_amountPrice; }
    bool isOpenReceipt() const { return m_isOpenReceipt; }
    bool isPersonReceipt() const { return m_isPersonReceipt; }
    int receiptContentTag() const { return m_receiptContentTag; }

    // Views.
    QpScrollView* bgScrollView() const { return m_scroll; }
    QpTableView* productTableView() const { return m_products; }
    QWidget* addressAndPickUpView() const { return m_deliveryView; }
    QpButton* firstBtn() const { return m_firstBtn; }
    QpButton* secondBtn() const { return m_secondBtn; }
    QWidget* addressView() const { return m_addressView; }
    QWidget* pickUpView() const { return m_pickUpView; }
    QWidget* pickUpViewAddress() const { return m_pickUpPlaceView; }
    QWidget* pickUpviewTime() const { return m_pickUpTimeView; }
    QWidget* payMethoredView() const { return m_payView; }
    QWidget* priceView() const { return m_priceView; }
    QWidget* buttomView() const { return m_bottomView; }
    QpButton* confirmBtn() const { return m_confirmBtn; }
    QWidget* receiptView() const { return m_receiptView; }
    QWidget* receiptContentView() const { return m_receiptContentView; }
    QpSwitch* receiptSwitch() const { return m_receiptSwitch; }
    QpButton* personalBtn() const { return m_personalBtn; }
    QpButton* companyBtn() const { return m_companyBtn; }
    QLineEdit* receiptTitleTextView() const { return m_receiptTitle; }
    QLineEdit* salerMessage() const { return m_message; }
    QpDatePickerView* datePickerView() const { return m_datePicker; }
    // The label or button with that tag inside one of the panels above.
    static QpLabel* labelWithTag(QWidget* panel, int tag);
    // The address line of the delivery panel: region, street and postcode, apart.
    static QString addressLine(const QpModelDeliveryAddress& address);
    static QpButton* buttonWithTag(QWidget* panel, int tag);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Taps and choices.
    void chooseAddress(const QpModelRef<QpModelDeliveryAddress>& address) override;
    void upDatePickUpPlace(const QpModelRef<QpModelPickUpItem>& place) override;
    void handleAddressTap();
    void handlePickUpViewAddressTap();
    void handlePickUpViewTimeTap();
    void switchValueChanged();
    void confirmClick();

    void initPrice();
    void refreshPrice();
    void requestPostMoneyWithRegionId(const QpValue& regionId);
    // Runs the checks (the first failure toasts) and writes the invoice and the message into the order.
    bool checkInputParams();
    // The body of the order creation.
    QJsonObject getOrderCreteParams() const;
    // What the user chose and typed, as the order creation reads it.
    QpOrderCreateBody::Choice choice() const;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView*, const QpIndexPath&) override { return kProductRowHeight; }
    qreal heightForHeaderInSection(QpTableView*, int) override { return 0.01; }
    qreal heightForFooterInSection(QpTableView*, int) override { return 0.01; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildDelivery(QVBoxLayout* column);
    void buildReceipt(QVBoxLayout* column);
    void buildPayment(QVBoxLayout* column);
    void buildMessageAndPrice(QVBoxLayout* column);
    void buildBottom();
    void initDeliveryView();
    void initPayMethodView();
    void initReceiptView();
    void addReceiptItemIndex(int index, const QString& name);
    void actionDeliveryWay(QpButton* tapped);
    void actionPayWay(bool online);
    void showPostage(bool shown);
    void prepareDatePicker();
    void chooseDate(const QString& date);
    bool acceptMessageEdit(const QString& next);
    void showOrderCreated(const QpModelRef<QpModelOrderGroupCreate>& created);
    QpMoney goodsAmount() const;

    QpModelRef<QpModelOrderGroup> m_orderGroup;
    QpModelRef<QpModelOrderGroupCreate> m_created;   // the order this confirmation made, once made
    QpSubmission m_creation{this};   // one creation at a time
    bool m_isDeliver = false;
    bool m_isOnlinePay = false;
    QpMoney m_amountPrice;
    bool m_isOpenReceipt = false;
    bool m_isPersonReceipt = true;
    int m_receiptContentTag = 0;
    bool m_receiptCollapsed = false;

    QpPage* m_scroll = nullptr;
    QpTableView* m_products = nullptr;
    QWidget* m_deliveryView = nullptr;
    QWidget* m_wayRow = nullptr;
    QpButton* m_firstBtn = nullptr;
    QpButton* m_secondBtn = nullptr;
    QWidget* m_addressView = nullptr;
    QWidget* m_pickUpView = nullptr;
    QWidget* m_pickUpPlaceView = nullptr;
    QWidget* m_pickUpTimeView = nullptr;
    QSpacerItem* m_receiptGap = nullptr;   // the gap above the invoice block, closed with it
    QWidget* m_receiptView = nullptr;
    QWidget* m_receiptTitleView = nullptr;
    QpSwitch* m_receiptSwitch = nullptr;
    QWidget* m_receiptContentView = nullptr;
    QpButton* m_personalBtn = nullptr;
    QpButton* m_companyBtn = nullptr;
    QLineEdit* m_receiptTitle = nullptr;
    QWidget* m_receiptItems = nullptr;
    QWidget* m_payView = nullptr;
    QWidget* m_messageView = nullptr;
    QLineEdit* m_message = nullptr;
    QWidget* m_priceView = nullptr;
    QWidget* m_bottomView = nullptr;
    QpButton* m_confirmBtn = nullptr;
    QPointer<QpDatePickerView> m_datePicker;
};
