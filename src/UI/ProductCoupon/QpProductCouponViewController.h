/*
 * Declares the claim screen for a product voucher. It holds the voucher's info and the scanned
 * code's detail as two Qt properties, and receives a chosen delivery address and pick-up place
 * through the two delegate interfaces it implements, and a date through chooseDate. m_isDeliver
 * records the selected mode. checkInputParams reports whether the inputs allow a claim, and
 * confirmToGet is the claim action. Read-only accessors expose most of the widgets.
 */
#pragma once
#include "QpAddressChooseDelegate.h"
#include "QpBaseViewController.h"
#include "QpModelProductVoucherInfo.h"
#include "QpModelQRDetail.h"
#include "QpModelRef.h"
#include "QpPickUpChooseDelegate.h"

#include <QPointer>

// Only pointers to these widget types are stored, so they are declared here rather than included.
class QpButton;
#include "QpDatePickerView.h"
class QpImageView;
class QpLabel;
class QpPage;
class QpTextField;

// "详情": claims a product voucher, delivered by post to an address or picked up at a place on a day
// of the voucher's window, with a message of up to 80 characters.
class QpProductCouponViewController : public QpBaseViewController, public AddressChooseDelegate, public pickUpChooseDelegate {
    Q_OBJECT
    Q_PROPERTY(QpModelRef<QpModelProductVoucherInfo> productVoucherInfo READ productVoucherInfo WRITE setProductVoucherInfo)
    Q_PROPERTY(QpModelRef<QpModelQRDetail> qrDetail READ qrDetail WRITE setQrDetail)
public:
    explicit QpProductCouponViewController(QWidget* parent = nullptr);
    ~QpProductCouponViewController() override;

    const QpModelRef<QpModelProductVoucherInfo>& productVoucherInfo() const { return m_info; }
    // These setters only store the reference. No label is refreshed here, so a model set after the
    // widgets are filled does not show until something reads m_info or m_qrDetail again.
    void setProductVoucherInfo(const QpModelRef<QpModelProductVoucherInfo>& info) { m_info = info; }
    const QpModelRef<QpModelQRDetail>& qrDetail() const { return m_qrDetail; }
    void setQrDetail(const QpModelRef<QpModelQRDetail>& detail) { m_qrDetail = detail; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // These are called through the address and pick-up delegate interfaces this class implements,
    // with the address or place the user chose. chooseDate is a plain member that takes the date
    // as text.
    void chooseAddress(const QpModelRef<QpModelDeliveryAddress>& address) override;
    void upDatePickUpPlace(const QpModelRef<QpModelPickUpItem>& place) override;
    void chooseDate(const QString& date);

    // These are the tap handlers of the rows exposed as addressView, pickUpViewAddress and
    // pickUpViewTime.
    void handleAddressTap();
    void handlePickUpViewAddressTap();
    void handlePickUpViewTimeTap();
    // The mode buttons: post (first) and pick-up (second) when the product allows both.
    void selectDeliver(bool post);
    bool checkInputParams();
    void confirmToGet();

    bool isDeliver() const { return m_isDeliver; }
    // Each accessor returns the stored pointer as it is, so it is null until the widget has been
    // built and assigned.
    QpLabel* couponIdLable() const { return m_couponId; }
    QpLabel* productName() const { return m_productName; }
    QpLabel* productIntroduction() const { return m_productIntroduction; }
    QpLabel* productPrice() const { return m_productPrice; }
    QpLabel* productAmount() const { return m_productAmount; }
    QpButton* firstBtn() const { return m_firstBtn; }
    QpButton* secondBtn() const { return m_secondBtn; }
    QWidget* addressView() const { return m_addressView; }
    QpLabel* addressHint() const { return m_addressHint; }
    QpLabel* addressName() const { return m_addressName; }
    QpLabel* addressPhone() const { return m_addressPhone; }
    QpLabel* addressText() const { return m_addressText; }
    QWidget* pickUpView() const { return m_pickUpView; }
    QWidget* pickUpViewAddress() const { return m_placeView; }
    QpLabel* placeHint() const { return m_placeHint; }
    QpLabel* placeName() const { return m_placeName; }
    QpLabel* placeAddress() const { return m_placeAddress; }
    QWidget* pickUpViewTime() const { return m_timeView; }
    QpLabel* timeText() const { return m_timeText; }
    QpTextField* messageTextField() const { return m_message; }
    QpButton* confirmBtn() const { return m_confirmBtn; }
    QpDatePickerView* datePickerView() const { return m_datePicker; }

private:
    void initDeliverView();
    void showAddress(const QpModelDeliveryAddress* address);
    void prepareDatePicker();
    QJsonObject post() const;

    QpModelRef<QpModelProductVoucherInfo> m_info;
    QpModelRef<QpModelQRDetail> m_qrDetail;
    bool m_isDeliver = false;
    bool m_loadingUntilShown = false;

    QpPage* m_page = nullptr;
    QpLabel* m_couponId = nullptr;
    QpImageView* m_productImage = nullptr;
    QpLabel* m_productName = nullptr;
    QpLabel* m_productIntroduction = nullptr;
    QpLabel* m_productPrice = nullptr;
    QpLabel* m_productAmount = nullptr;
    QWidget* m_modeRow = nullptr;
    QpButton* m_firstBtn = nullptr;
    QpButton* m_secondBtn = nullptr;
    QWidget* m_addressView = nullptr;
    QpLabel* m_addressHint = nullptr;
    QpLabel* m_addressName = nullptr;
    QpLabel* m_addressPhone = nullptr;
    QpLabel* m_addressText = nullptr;
    QWidget* m_pickUpView = nullptr;
    QWidget* m_placeView = nullptr;
    QpLabel* m_placeHint = nullptr;
    QpLabel* m_placeName = nullptr;
    QpLabel* m_placePhone = nullptr;
    QpLabel* m_placeOpenTime = nullptr;
    QpLabel* m_placeAddress = nullptr;
    QWidget* m_timeView = nullptr;
    QpLabel* m_timeText = nullptr;
    QpTextField* m_message = nullptr;
    QpButton* m_confirmBtn = nullptr;
    // Unlike the raw widget pointers, this reads null once the picker widget has been destroyed,
    // because it is held in a QPointer.
    QPointer<QpDatePickerView> m_datePicker;
};
