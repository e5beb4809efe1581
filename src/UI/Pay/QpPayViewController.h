#pragma once
#include "QpAlertNoticeView.h"
#include "QpPayMethodList.h"
#include "QpPayScreenBase.h"
#include "QpModelList.h"
#include "QpModelMyWallet.h"
#include "QpModelPayTypeItem.h"
#include "QpModelQRDetail.h"
#include "QpModelRef.h"
#include "QpMoney.h"
#include "QpNotificationCenter.h"
#include "QpParamQuickPay.h"

#include <QPointer>
#include <QVariant>

class QLineEdit;
class QpButton;
class QpImageView;
class QpLabel;
class QpNavigationController;
class QpPage;
class QpPayMethordTableViewCell;
class QVBoxLayout;

// "公益捐赠" / "支付详情": pays a donation (service 0), a store quick pass (2) or a scanned pay code (3),
// wholly from the wallet balance (payOpt 1) or wholly through the payment provider (payOpt 0). It
// loads the wallet and the provider's methods, checks the payment, sends it and leaves for the result
// page, the thank-you page or the order list.
class QpPayViewController : public QpPayScreenBase {
    Q_OBJECT
    Q_PROPERTY(int serviceFor READ serviceFor WRITE setServiceFor)
    Q_PROPERTY(QpMoney price READ priceValue WRITE setPriceValue)   // the donation amount
    Q_PROPERTY(QString merchatName READ merchatName WRITE setMerchatName)
    Q_PROPERTY(QVariant publicWelfareId READ publicWelfareId WRITE setPublicWelfareId)
    Q_PROPERTY(QpModelRef<QpParamQuickPay> quickPassParam READ quickPassParam WRITE setQuickPassParam)
    Q_PROPERTY(int payOpt READ payOpt WRITE setPayOpt)
    Q_PROPERTY(QpModelRef<QpModelQRDetail> qrDetail READ qrDetail WRITE setQrDetail)
public:
    explicit QpPayViewController(QWidget* parent = nullptr);
    ~QpPayViewController() override;

    enum Service { Donation = 0, QuickPass = 2, CodePayment = 3 };

    int serviceFor() const { return m_serviceFor; }
    void setServiceFor(int service) { m_serviceFor = service; }
    QpMoney priceValue() const { return m_priceValue; }
    void setPriceValue(QpMoney price) { m_priceValue = price; }
    QString merchatName() const { return m_merchatName; }
    void setMerchatName(const QString& name) { m_merchatName = name; }
    QVariant publicWelfareId() const { return m_publicWelfareId; }
    void setPublicWelfareId(const QVariant& id) { m_publicWelfareId = id; }
    const QpModelRef<QpParamQuickPay>& quickPassParam() const { return m_quickPassParam; }
    void setQuickPassParam(const QpModelRef<QpParamQuickPay>& param) { m_quickPassParam = param; }
    int payOpt() const { return m_payOpt; }
    void setPayOpt(int mode) { m_payOpt = mode; }
    const QpModelRef<QpModelQRDetail>& qrDetail() const { return m_qrDetail; }
    void setQrDetail(const QpModelRef<QpModelQRDetail>& detail) { m_qrDetail = detail; }

    // The amount to pay after discount, in cents.
    QpMoney price() const { return m_price; }
    // The price factor of a pay code: its discount's factor, 1 when the code has none.
    static double codeFactor(const QpModelQRDetail& detail);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void processPayCheck();
    void selectMethod(qsizetype index);

    const QpModelList<QpModelPayTypeItem>& payArray() const { return m_methodTable->payArray(); }
    qint64 selectMethordIndex() const { return m_methodTable->selectMethordIndex(); }
    QpLabel* originPriceLable() const { return m_originPrice; }
    QWidget* availablePriceView() const { return m_availablePriceView; }
    QpLabel* accountPrice() const { return m_accountPrice; }
    QWidget* priceView() const { return m_priceView; }
    QLineEdit* priceInputTextField() const { return m_priceField; }
    QWidget* payMethordTable() const { return m_methodTable; }
    QList<QpPayMethordTableViewCell*> methodCells() const { return m_methodTable->cells(); }
    QWidget* quickPassPayView() const { return m_quickPassView; }
    QLineEdit* storeVerifyCode() const { return m_verifyCode; }
    QpButton* quickPassPayBtn() const { return m_quickPassButton; }
    int toBottomHeight() const { return m_toBottomHeight; }

private:
    void getAvailableWelfare();
    void initBaseTypeView();
    void payOptionProcess();
    void availableWelfareLayout();
    void getPayMethordList();
    void setPayButtonsEnabled(bool enabled);
    QpMoney walletCents() const;

    void payCarity();
    void quickPassPay();
    void QRPay();
    void afterQuickAnswer(const QpModelRef<QpParamQuickPay>& answer, bool succeeded);
    void showResult(bool paid) override;
    void observe(bool on) override;
    // The balance cannot pay the whole amount.
    QString payDisabledReason() const override;

    int m_serviceFor = 0;
    QpMoney m_priceValue;
    QString m_merchatName;
    QVariant m_publicWelfareId;
    QpModelRef<QpParamQuickPay> m_quickPassParam;
    int m_payOpt = 0;
    QpModelRef<QpModelQRDetail> m_qrDetail;

    QpMoney m_price;
    int m_toBottomHeight = 0;
    bool m_balanceShort = false;   // in balance mode, the wallet holds less than the amount

    QWidget* m_availablePriceView = nullptr;
    QpLabel* m_accountPrice = nullptr;
    QWidget* m_priceView = nullptr;
    QLineEdit* m_priceField = nullptr;
    QWidget* m_quickPassView = nullptr;
    QLineEdit* m_verifyCode = nullptr;
    QpButton* m_quickPassButton = nullptr;
    QWidget* m_bottomSpace = nullptr;
    QpNotificationCenter::Token m_keyboardShowToken{}, m_keyboardHideToken{};
    bool m_observingKeyboard = false;
};
