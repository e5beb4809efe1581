/*
 * Provides what every order detail screen shares at run time. A load shows the indicator, waits
 * kLoadDelayMs, posts the order id and, only on success, stores the group, stops any countdown and
 * calls the subclass's processStatusView(). Buttons reach the cancel and delete requests through
 * processBtnAction() by their titles; a cancellation reloads the order, a deletion leaves the
 * screen. While shown, an "order" notice reloads, its observer token kept so stopObserving() can
 * remove it. One timer counts the payment time down and reloads once at zero.
 */
#include "QpOrderDetailBaseViewController.h"
#include "QpAlertView.h"
#include "QpApiOrder.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpControlBlockEvent.h"
#include "QpViewLayer.h"
#include "QpLabel.h"
#include "QpLabelMutableString.h"
#include "QpNavigationController.h"
#include "QpNetworking.h"
#include "QpMoney.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpScreenLookup.h"
#include "QpScreenRegistry.h"
#include "QpTypedRequest.h"
#include "QpUtility.h"

using namespace Qt::StringLiterals;

namespace {
const QString kCountdownTail = u"后未支付订单自动取消"_s;
constexpr qint64 kTickMs = 1000;
const QColor kOutlinedTitle = QpPalette::kDropBoxGrey;   // 95, 95, 96
constexpr int kInvoiceableCaptionLength = 9;   // "实付款（可开票）："
constexpr int kCaptionLength = 5;              // "买家留言：", "发票抬头：" ...
}  // namespace

// has() alone decides: any present value is formatted, whatever its amount, and only an absent one
// gives `missing`.
QString QpOrderDetailBaseViewController::amountOrDefault(const QpAmount& value, const QString& missing) {
    return value.has() ? value.money().toString() : missing;
}

QString QpOrderDetailBaseViewController::amountOrDash(const QpAmount& value) {
    const QpMoney amount = value.money();
    // Presence is not checked here; only an amount above a default-constructed QpMoney is
    // formatted, anything else shows "-".
    return amount > QpMoney() ? amount.toString() : u"-"_s;
}

void QpOrderDetailBaseViewController::setInvoiceableLine(QLabel* label, const QString& amount, qreal amountPoints) {
    // The first kInvoiceableCaptionLength characters, exactly the caption, take the dark colour
    // and body font; everything after, the amount, takes the accent at `amountPoints`.
    setLableString(label, u"实付款（可开票）："_s + amount, QpPalette::kTextDark, kInvoiceableCaptionLength,
                   QpPalette::font(QpPalette::kFontBody), QpPalette::kAccent, QpPalette::font(amountPoints));
}

void QpOrderDetailBaseViewController::setCaptioned(QLabel* label, const QString& text) {
    QpPage::setCaptioned(label, text, kCaptionLength);
}

QpOrderDetailBaseViewController::QpOrderDetailBaseViewController(QWidget* parent) : QpBaseViewController(parent) {
    m_countdown = new QpTimer(this);
    connect(m_countdown, &QpTimer::timeout, this, [this] { tick(); });
}

// Removes the observer added by viewWillAppear(), so the notification centre keeps none for a
// screen that is gone.
QpOrderDetailBaseViewController::~QpOrderDetailBaseViewController() { stopObserving(); }

void QpOrderDetailBaseViewController::setOrderItemValue(const QVariant& value) {
    if (value.canConvert<QpModelRef<QpOrderModle>>()) m_orderItem = value.value<QpModelRef<QpOrderModle>>();
}


void QpOrderDetailBaseViewController::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // Screens answering false skip both the observer and the reload on appearing.
    if (!reloadsWhileShown()) return;
    stopObserving();   // one observer at most
    // The observer holds only a guarded pointer, so a notice that arrives after the screen is
    // destroyed does nothing.
    QPointer<QpOrderDetailBaseViewController> self(this);
    const auto token = QpNotificationCenter::defaultCenter().addObserverForName(u"order"_s, [self](const QpNotification&) {
        if (self) self->getOrderInfo(Place::Kept);
    });
    setPushContentObserver(QVariant::fromValue(token));
    getOrderInfo(Place::Kept);
}

void QpOrderDetailBaseViewController::viewDidDisappear(bool animated) {
    QpBaseViewController::viewDidDisappear(animated);
    stopObserving();
    m_countdown->stop();
}

void QpOrderDetailBaseViewController::stopObserving() {
    const QVariant observer = pushContentObserver();
    if (!observer.isValid()) return;
    QpNotificationCenter::defaultCenter().removeObserver(observer.value<QpNotificationCenter::Token>());
    setPushContentObserver(QVariant());
}

void QpOrderDetailBaseViewController::getOrderInfo(Place place) {
    loadingShow();
    QpDispatch::after(kLoadDelayMs, this, [this, place] {
        QpNetworking::instance()->POST(
            QpApiOrder::kGetOrderDetailById, {{u"orderId"_s, m_orderItem->orderId.toLongLong()}},
            guarded([this, place](const QpModelRef<QpModelOrderGroup>& group, const QpError& error, const QpResponse& response) {
                loadingHide();
                if (error || response.handled()) return;   // the order held before stays
                m_orderGroup = group;
                // m_loaded never returns to false, so after one success later failed loads still
                // leave the actions working on the group held.
                m_loaded = true;
                // A countdown of the order held before ends here: the screen starts it again when the
                // loaded order still awaits payment, so a paid or cancelled order never shows one.
                m_countdown->stop();
                processStatusView();
                if (place == Place::Top) {
                    // Only a child of this type and object name is reset; without one the page
                    // keeps its offset.
                    if (auto* page = findChild<QpScrollView*>(u"ibScrollView"_s)) page->setContentOffset(QPointF(0, 0));
                }
            }));
    });
}

void QpOrderDetailBaseViewController::processBtnAction(QpButton* button) {
    if (!button || !m_loaded) return;
    const QString title = button->currentTitle();
    // Titles are compared exactly; any other title goes to processOwnAction(), whose result is
    // ignored here.
    if (title == kCancelTitle) askToCancel();
    else if (title == kDeleteTitle) askToDelete();
    else processOwnAction(title);
}

void QpOrderDetailBaseViewController::askToCancel() {
    const auto& order = m_orderGroup->order;
    // Only this one combination of the two status values asks the user first; every other state
    // sends the cancellation at once.
    if (order->orderStatus.toLongLong() == 1 && order->bargainStatus.toLongLong() == 3) {
        QPointer<QpOrderDetailBaseViewController> self(this);
        QpAlertView::alert(u"确定取消订单"_s, u"您已支付定金，现在取消将血本无归，您确定？"_s, u"取消"_s, {u"确定"_s})
            ->show([self](int index) {
                if (self && index == 1) self->cancelOrder();
            });
        return;
    }
    cancelOrder();
}

void QpOrderDetailBaseViewController::cancelOrder() {
    if (!m_loaded) return;
    const auto& store = m_orderGroup->orderStore;
    // Without a store in the group the request still goes out, with storeId 0.
    const qint64 storeId = store ? store->storeId.toLongLong() : 0;
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiOrder::kInvalidOrder, {{u"orderId"_s, m_orderGroup->order->orderId.toLongLong()}, {u"storeId"_s, storeId}},
        guarded([this](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) return;
            toast(u"订单取消成功"_s);
            // m_timeBreak is never cleared, so from now on every tick() hides the countdown label.
            m_timeBreak = true;
            getOrderInfo();
        }));
}

void QpOrderDetailBaseViewController::askToDelete() {
    QPointer<QpOrderDetailBaseViewController> self(this);
    QpAlertView::alert(QString(), u"确认删除该条订单？"_s, u"取消"_s, {u"确定"_s})->show([self](int index) {
        if (self && index == 1) self->deleteOrder();
    });
}

void QpOrderDetailBaseViewController::deleteOrder() {
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiOrder::kDeleteOrder, {{u"orderIds"_s, QString::number(m_orderGroup->order->orderId.toLongLong())}},
        guarded([this](const QpModelRef<QpModelPkgBase>&, const QpError& error, const QpResponse& response) {
            loadingHide();
            if (error || response.handled()) {
                toast(u"删除失败"_s);
                return;
            }
            toast(u"删除成功"_s);
            if (QpNavigationController* nav = navigationController()) nav->popViewController(true);
        }));
}

void QpOrderDetailBaseViewController::updateleftTime() {
    if (QpLabel* label = countdownLabel()) label->hide();
    // Whole seconds: payRemainingTime 3 shows 03, 02, 01 on three ticks, and the fourth tick, at
    // 0, stops the timer and reloads.
    m_counter = m_orderGroup->order->payRemainingTime.toInt();
    m_countdown->start(kTickMs, true);
    tick();   // the first tick at once
}

QString QpOrderDetailBaseViewController::countdownText(int seconds) {
    // Minutes appear from 60 s on and seconds are always padded to two digits: 125 gives "2分05秒…",
    // 59 gives "59秒…".
    if (seconds >= 60)
        return QString::asprintf("%d分%.2d秒", seconds / 60, seconds % 60) + kCountdownTail;
    return QString::asprintf("%.2d秒", seconds) + kCountdownTail;
}

void QpOrderDetailBaseViewController::tick() {
    // Zero or below ends the countdown; m_hasUpdate is never reset, so only the first run-out in
    // the screen's life reloads.
    if (m_counter <= 0) {
        m_countdown->stop();
        if (!m_hasUpdate) {
            m_hasUpdate = true;
            getOrderInfo();
        }
        return;
    }
    if (QpLabel* label = countdownLabel()) {
        label->setVisible(!m_timeBreak);
        const QFont font = QpPalette::font(QpPalette::kFontBody);
        const QString text = countdownText(m_counter);
        // The accent covers just the time part, the text length minus the fixed tail: 5 characters
        // for "2分05秒".
        setLableString(label, text, QpPalette::kAccent, int(text.size() - kCountdownTail.size()), font,
                       QpPalette::kTextGrey, font);
    }
    --m_counter;
}

void QpOrderDetailBaseViewController::setButtonStyle(QpButton* button, int style) {
    if (!button) return;
    // Only style 0 is filled; every other value, not just 1, gives the outlined look.
    const bool filled = style == 0;
    button->setBackgroundColor(filled ? QpPalette::kAccent : QpPalette::kWhite);
    const QColor title = filled ? QpPalette::kTextOnAccent : kOutlinedTitle;
    button->setTitleColor(title, QpButton::Normal);
    button->setTitleColor(title, QpButton::Highlighted);
    QpViewLayer* layer = QpViewLayer::of(button);
    layer->setBorderWidth(filled ? 0 : 1);
    layer->setBorderColor(QpPalette::kBorderGrey);
}

void QpOrderDetailBaseViewController::setDialButton(QpButton* button, const QString& number) {
    if (!button) return;
    const QString title = u"联系电话：%1"_s.arg(number);
    button->setTitle(title, QpButton::Normal);
    button->setTitle(title, QpButton::Highlighted);
    handleEvent(button, QpControlEvent::TouchUpInside, [number](QWidget*) { QpUtility::dial(number); });
}

void QpOrderDetailBaseViewController::openScreen(const QpScreenId& screen, const QVariantMap& inputs, bool onSelectedTab) {
    // QpSelectedTabStack(this) is used only when `onSelectedTab` is set; otherwise the push goes
    // to this screen's own navigation controller.
    QpPushScreen(onSelectedTab ? QpSelectedTabStack(this) : navigationController(), screen, inputs);
}
