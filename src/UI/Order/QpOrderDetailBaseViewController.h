#pragma once
#include "QpBaseViewController.h"
#include "QpModelOrderGroup.h"
#include "QpModelRef.h"
#include "QpNotificationCenter.h"
#include "QpOrderModle.h"
#include "QpPalette.h"

class QLabel;
class QpButton;
class QpLabel;
class QpTimer;

// What every order detail screen shares: the order it was opened for (`orderItem`, of which only the
// order id is read) and the order group of the last successful load (`orderGroup`); loading and the
// reloads (each appearance, an "order" notice while shown, a cancellation, the payment countdown running
// out once); the action buttons recognised by their titles with the cancellation and deletion of the
// order; the two button looks; the payment countdown; the telephone button.
//
// A failed load keeps the order already held; until a first successful load the actions do nothing.
// The countdown is one timer per screen, started by updateleftTime() and stopped by each successful
// load and when the screen disappears or goes.
class QpOrderDetailBaseViewController : public QpBaseViewController {
    Q_OBJECT
    // The order to show: a QpModelRef<QpOrderModle> (the list's row, or an order carrying only its id).
    Q_PROPERTY(QVariant orderItem READ orderItemValue WRITE setOrderItemValue)
public:
    static constexpr qint64 kLoadDelayMs = 500;   // between the loading indicator and the request
    static inline const QString kCancelTitle = QStringLiteral("取消订单");
    static inline const QString kDeleteTitle = QStringLiteral("删除订单");

    explicit QpOrderDetailBaseViewController(QWidget* parent = nullptr);
    ~QpOrderDetailBaseViewController() override;

    const QpModelRef<QpOrderModle>& orderItem() const { return m_orderItem; }
    void setOrderItem(const QpModelRef<QpOrderModle>& order) { m_orderItem = order; }
    QVariant orderItemValue() const { return QVariant::fromValue(m_orderItem); }
    void setOrderItemValue(const QVariant& value);
    const QpModelRef<QpModelOrderGroup>& orderGroup() const { return m_orderGroup; }
    void setOrderGroup(const QpModelRef<QpModelOrderGroup>& group) { m_orderGroup = group; }
    // Whether an order has been loaded successfully (the actions act only then).
    bool hasOrder() const { return m_loaded; }
    bool hasUpdate() const { return m_hasUpdate; }
    bool timeBreak() const { return m_timeBreak; }
    QpTimer* countdownTimer() const { return m_countdown; }
    int countdownCounter() const { return m_counter; }

    // Where the page stands after a load: at its top, where the state shows (after an action changed the
    // order), or where the user left it (a reload on appearing or on an "order" notice).
    enum class Place { Top, Kept };
    // Loads the order: the indicator, 0.5 s later the request; processStatusView() after a success.
    void getOrderInfo(Place place = Place::Top);
    // Runs the action whose title the button shows; a title nothing knows does nothing.
    void processBtnAction(QpButton* button);
    void cancelOrder();
    // Starts the payment countdown from the held order's payRemainingTime (label: countdownLabel()).
    void updateleftTime();
    // Style 0 filled (the accent, white title), 1 outlined (white, grey border, dark grey title).
    static void setButtonStyle(QpButton* button, int style);
    // The telephone button: "联系电话：<number>", a tap dials the number.
    static void setDialButton(QpButton* button, const QString& number);
    // The countdown text for a number of seconds left ("2分05秒后未支付订单自动取消", "05秒后…").
    static QString countdownText(int seconds);
    // The amount with two decimals, or `missing` when the value is absent.
    static QString amountOrDefault(const QpAmount& value, const QString& missing);
    // The amount with two decimals when it is above 0, else "-".
    static QString amountOrDash(const QpAmount& value);
    // "实付款（可开票）：<amount>": the caption in the body colour at 14 points, the amount in the accent at
    // `amountPoints` (12 unless said otherwise).
    static void setInvoiceableLine(QLabel* label, const QString& amount, qreal amountPoints = QpPalette::kFontSmall);
    // A text whose five-character caption ("买家留言：", "发票抬头：" ...) is grey and the rest in the body
    // colour, both at 14 points.
    static void setCaptioned(QLabel* label, const QString& text);
    // Opens a screen of another folder by name with its inputs and pushes it, animated: on the stack of
    // the root frame's selected tab when `onSelectedTab` (this screen's own stack without a root frame),
    // else on this screen's own stack. Nothing happens without a stack or a registered screen.
    void openScreen(const QpScreenId& screen, const QVariantMap& inputs, bool onSelectedTab);

protected:
    // Shows everything from orderGroup(); run after each successful load.
    virtual void processStatusView() {}
    // The title actions particular to a screen; true when the title was one of them.
    virtual bool processOwnAction(const QString& title) { Q_UNUSED(title); return false; }
    // The label the countdown writes (tag 1002 of the status view); none by default.
    virtual QpLabel* countdownLabel() const { return nullptr; }
    // Whether the screen reloads on appearing and on "order" while shown (the generic screen does not).
    virtual bool reloadsWhileShown() const { return true; }

    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void askToCancel();
    void askToDelete();
    void deleteOrder();
    void tick();
    void stopObserving();

    QpModelRef<QpOrderModle> m_orderItem;
    QpModelRef<QpModelOrderGroup> m_orderGroup;
    bool m_loaded = false;
    bool m_hasUpdate = false;
    bool m_timeBreak = false;
    int m_counter = 0;
    QpTimer* m_countdown = nullptr;
};
