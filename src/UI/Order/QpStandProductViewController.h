/*
 * Declares the standard product order detail controller, which also serves as its own product
 * table data source and delegate and as the delegate of the edge back swipe. Constants fix the
 * bar, header and footer heights, the three folded rows and the two button titles that
 * processOwnAction handles itself. Public accessors expose the built widgets and a few values,
 * such as the code box offset and the keyboard height. Private members hold the widgets made by
 * buildContent and buildBar, the list's fold state, the bar and keyboard offsets and the two
 * keyboard observer tokens.
 */
#pragma once
#include "QpGestureRecognizerDelegate.h"
#include "QpNotificationCenter.h"
#include "QpOrderDetailBaseViewController.h"
#include "QpTableViewDataSource.h"
#include "QpTableViewDelegate.h"

class QLineEdit;
class QpPage;
class QpButton;
class QpImageView;
class QpLabel;
class QpTableView;
class QpNavigationController;

// "订单详情" of a standard product order: the status with the countdown of an unpaid order, the order
// information, the pick-up place, time and code or the delivery address, the tracking line, the
// products (three shown, the rest folded), telephone, invoice, messages and amounts, and the action bar:
// pay, cancel, confirm receipt, delete, or the merchant code of a quick pick-up.
class QpStandProductViewController : public QpOrderDetailBaseViewController,
                                     public QpTableViewDataSource,
                                     public QpTableViewDelegate,
                                     public QpGestureRecognizerDelegate {
    Q_OBJECT
public:
    // setBottom moves the bar out of view by the negative of this height.
    static constexpr int kBarHeight = 49;
    static constexpr qreal kHeaderHeight = 42;
    static constexpr qreal kFooterHeight = 30;
    // Rows shown while the list is folded; with more products the footer toggle appears.
    static constexpr int kFoldedRows = 3;
    // Bar button titles that processOwnAction matches: pay opens the pay screen, and receive asks
    // before confirming.
    static inline const QString kPayTitle = QStringLiteral("立即支付");
    static inline const QString kReceiveTitle = QStringLiteral("确认收货");

    explicit QpStandProductViewController(QWidget* parent = nullptr);
    ~QpStandProductViewController() override;

    // The parts the tests and the status display read.
    QpPage* ibScrollView() const { return m_page; }
    QWidget* footerView() const { return m_footer; }
    QWidget* buttonView() const { return m_buttonView; }
    QpButton* firstButton() const { return m_first; }
    QpButton* secondButton() const { return m_second; }
    QWidget* pickUpinPutView() const { return m_inputView; }
    QLineEdit* pickUpCode() const { return m_codeField; }
    QpLabel* statusLabel() const { return m_status; }
    QpLabel* informationLabel() const { return m_information; }
    QpLabel* priceLineLabel() const { return m_priceLine; }
    QWidget* pickUpview() const { return m_pickUpView; }
    QWidget* addressView() const { return m_addressView; }
    QWidget* pickUpCodeView() const { return m_codeBox; }
    // 0, or -60 while updateView hides the code box.
    int pickUpCodeTop() const { return m_codeTop; }
    QpLabel* pickUpCodeLabel() const { return m_codeLabel; }
    QpLabel* pickUpTimeLabel() const { return m_pickUpTime; }
    QWidget* pickUpTimeItem() const { return m_pickedUpItem; }
    QList<QpLabel*> placeLabels() const { return m_placeLabels; }
    QList<QpLabel*> addressLabels() const { return m_addressLabels; }
    QWidget* deliverCodeView() const { return m_trackingView; }
    QpLabel* trackingLabel() const { return m_tracking; }
    QpTableView* productTableView() const { return m_products; }
    qreal productListHeight() const;
    bool isExpand() const { return m_isExpand; }
    QString footerText() const;
    QpButton* phoneButton() const { return m_phone; }
    QWidget* phoneView() const { return m_phoneView; }
    QWidget* receiptView() const { return m_receiptView; }
    QList<QpLabel*> receiptLabels() const { return m_receiptLabels; }
    QpLabel* buyerMessageLabel() const { return m_buyerMessage; }
    QpLabel* salerMessageLabel() const { return m_salerMessage; }
    // The value label for price tag 1001, 1002, 1003, 1005 or 1010, or nullptr for any other tag.
    QpLabel* amountLabel(int tag) const;
    QWidget* couponPayView() const { return m_couponPayView; }
    // The keyboard height last reported, or 0 once it hides.
    int toBottomHeight() const { return m_toBottom; }

    // Pops the tab to its root only when a voucher screen is on the stack.
    void backActionProcess();
    void handleExpandTap();
    void merchantTap();
    void pickUpClick();
    void confirmReceive();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfRowsInSection(QpTableView* tableView, int section) override;
    QpTableViewCell* cellForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    qreal heightForHeaderInSection(QpTableView* tableView, int section) override;
    qreal heightForFooterInSection(QpTableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(QpTableView* tableView, int section) override;
    QWidget* viewForFooterInSection(QpTableView* tableView, int section) override;
    void didSelectRowAtIndexPath(QpTableView* tableView, const QpIndexPath& indexPath) override;
    bool gestureRecognizerShouldBegin(QpScreenEdgePanGestureRecognizer* recognizer) override;

protected:
    void processStatusView() override;
    bool processOwnAction(const QString& title) override;
    QpLabel* countdownLabel() const override { return m_countdownLabel; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildContent();
    void buildBar();
    void initView();
    void updateView();
    void showStatus();
    void showPickUp(bool fillsCode);
    void showAddress();
    void showRest();
    void setListHeight(qreal height);
    void setBottom(int bottom);
    void observeKeyboard(bool observe);
    void pay();

    QpPage* m_page = nullptr;
    QWidget* m_content = nullptr;
    QpLabel* m_status = nullptr;
    QpLabel* m_countdownLabel = nullptr;
    QpLabel* m_information = nullptr;
    QWidget* m_addressOrPickUp = nullptr;
    QWidget* m_addressView = nullptr;
    QList<QpLabel*> m_addressLabels;
    QWidget* m_pickUpView = nullptr;
    QWidget* m_codeBox = nullptr;
    QpLabel* m_codeLabel = nullptr;
    // 0 or kHiddenCodeTop, set only for pick-up orders.
    int m_codeTop = 0;
    QList<QpLabel*> m_placeLabels;
    QpLabel* m_pickUpTime = nullptr;
    QWidget* m_pickedUpItem = nullptr;
    QWidget* m_trackingView = nullptr;
    QpLabel* m_tracking = nullptr;
    QpTableView* m_products = nullptr;
    QWidget* m_phoneView = nullptr;
    QpButton* m_phone = nullptr;
    QWidget* m_receiptView = nullptr;
    QList<QpLabel*> m_receiptLabels;
    QpLabel* m_buyerMessage = nullptr;
    QpLabel* m_salerMessage = nullptr;
    // Price value labels by tag, filled by showRest.
    QHash<int, QpLabel*> m_amounts;
    QpLabel* m_priceLine = nullptr;
    // The row of tag 1005, hidden when no product voucher was paid.
    QWidget* m_couponPayView = nullptr;
    QWidget* m_footer = nullptr;
    QWidget* m_buttonView = nullptr;
    QpButton* m_first = nullptr;
    QpButton* m_second = nullptr;
    QWidget* m_inputView = nullptr;
    QLineEdit* m_codeField = nullptr;
    QpLabel* m_footerLabel = nullptr;
    QpImageView* m_footerArrow = nullptr;
    // Whether every product is listed; only handleExpandTap toggles it.
    bool m_isExpand = false;
    // The keyboard's end-frame height, used as the bar's bottom margin while the bar is in view.
    int m_toBottom = 0;
    // The last value given to setBottom: 0 or -kBarHeight.
    int m_barBottom = 0;
    // Observer tokens; 0 means no observer is registered.
    QpNotificationCenter::Token m_keyboardShow = 0;
    QpNotificationCenter::Token m_keyboardHide = 0;
};
