#pragma once
#include "QpOrderDetailBaseViewController.h"
#include <QHash>

class QHBoxLayout;
class QpPage;
class QVBoxLayout;
class QpButton;
class QpLabel;

// The page the top-up details share (a member-card or phone recharge, a merchant-voucher purchase), on the
// shared road of the order details. Its containers carry their parts by tag:
//   statusView     1001 status text, 1002 countdown label
//   orderInfoView  1001 trade lines
//   phoneView      1001 the call button (the row collapses without a number)
//   cardInfoView   1001 card name or order title, 1002 card or phone number, 1003 counterpart account,
//                  1004 holder or name; rechargePrice below them
//   desView        1002 the notice
//   payInfoView    1001 amount, 1002 paid with welfare points, 1003 paid and invoiceable, 1010 paid with
//                  merchant vouchers
//   footerView     the action buttons a screen adds (1001 delete, 1002 cancel, 1003 pay again)
// The page and the action bar stay hidden until the first successful load; each load wires the buttons
// again, one action each.
class QpTopUpDetailBaseViewController : public QpOrderDetailBaseViewController {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 49;
    static constexpr int kBarOutOfView = -kBarHeight;   // footerTobottom of a bar moved out of view

    explicit QpTopUpDetailBaseViewController(QWidget* parent = nullptr);

    QpPage* ibScrollView() const { return m_page; }
    QWidget* statusView() const { return m_statusView; }
    QWidget* orderInfoView() const { return m_orderInfoView; }
    QWidget* phoneView() const { return m_phoneView; }
    QWidget* cardInfoView() const { return m_cardInfoView; }
    QpLabel* rechargePrice() const { return m_rechargePrice; }
    QWidget* desView() const { return m_desView; }
    QWidget* payInfoView() const { return m_payInfoView; }
    QWidget* footerView() const { return m_footer; }
    QpButton* footerButton(int tag) const { return m_buttons.value(tag); }
    // 0 keeps the action bar in view, kBarOutOfView moves it out.
    int footerTobottom() const { return m_footerTobottom; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    // The bar title of the screen.
    virtual QString screenTitle() const = 0;
    // What a footer button does; the base deletes with 1001 (through the "删除订单" title).
    virtual void footerAction(int tag);
    QpLabel* countdownLabel() const override { return m_countdown; }

    // Adds a footer button with its tag, title and look (QpOrderDetailBaseViewController::setButtonStyle).
    QpButton* addFooterButton(int tag, const QString& title, int style);
    // Wires the call button (dial the merchant's number) and every footer button; replaces earlier wiring.
    void initButtonAction();
    // Shows the page and the action bar (where its position keeps it in view).
    void revealPage();
    void setFooterTobottom(int bottom);
    void setStatusText(const QString& text);
    // The trade lines, "交  易  号：<order id>" first, with line spacing 8.
    void setTradeLines(const QStringList& lines);
    QString tradeNumber() const;
    // The notice; the box collapses while it is blank.
    void setNotice(const QString& text);
    QpLabel* cardPart(int tag) const { return m_cardParts.value(tag); }
    // The label tagged 1001 in the card box; hidden while empty.
    void setCardName(const QString& text);
    // The label tagged 1002 in the card box: on the line of label 1001 (a phone) or on a line of its own (a card).
    void setCardNumberBesideName(bool beside);
    // rechargePrice from the order's totalAmount.
    void showRechargePrice();
    // The call button titled with the merchant's number, or the row collapsed under orderInfoView.
    void showPhone();
    // Parts 1001 to 1003 of the pay box, and 1010 when the screen has that row.
    void showPayBox();
    // Adds the row of merchant-voucher payments (1010) to the pay box.
    void addMerchantVoucherRow();

private:
    void buildPage(QVBoxLayout* page);
    void placeFooter();

    QpPage* m_page = nullptr;
    QWidget* m_statusView = nullptr;
    QpLabel* m_status = nullptr;
    QpLabel* m_countdown = nullptr;
    QWidget* m_orderInfoView = nullptr;
    QpLabel* m_tradeLines = nullptr;
    QWidget* m_phoneView = nullptr;
    QpButton* m_phone = nullptr;
    QWidget* m_cardInfoView = nullptr;
    QHBoxLayout* m_cardFirstLine = nullptr;
    QHBoxLayout* m_cardSecondLine = nullptr;
    QHash<int, QpLabel*> m_cardParts;
    QpLabel* m_rechargePrice = nullptr;
    QWidget* m_desView = nullptr;
    QpLabel* m_notice = nullptr;
    QWidget* m_payInfoView = nullptr;
    QHash<int, QpLabel*> m_payParts;
    QWidget* m_footer = nullptr;
    QHBoxLayout* m_footerButtons = nullptr;
    QHash<int, QpButton*> m_buttons;
    int m_footerTobottom = 0;
    bool m_footerShown = false;
};
