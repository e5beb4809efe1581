#include "QpPayScreenBase.h"
#include "QpAlertNoticeView.h"
#include "QpClock.h"
#include "QpNavigationController.h"
#include "QpPaymentHandOff.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"
#include "QpScreens.h"

namespace {
constexpr qint64 kHandOffDelayMs = 200;
}

QpPayScreenBase::QpPayScreenBase(QWidget* parent) : QpBaseViewController(parent) {}

QpPayScreenBase::~QpPayScreenBase() {
    // The observer of a derived screen is gone by now: only the base's own is left to end.
    if (m_observing) QpNotificationCenter::defaultCenter().removeObserver(m_payResultToken);
    if (m_alert) m_alert->deleteLater();
}

void QpPayScreenBase::loadNotice() {
    m_alert = QpAlertNoticeView::viewFromNIB(this);
    m_alert->setDelegate(this);
}

void QpPayScreenBase::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    observe(true);
    setBackSwipe(QpBackSwipe::Off);
}

void QpPayScreenBase::viewWillDisappear(bool animated) {
    QpBaseViewController::viewWillDisappear(animated);
    observe(false);
    setBackSwipe(QpBackSwipe::Standard);
}

void QpPayScreenBase::observe(bool on) {
    QpNotificationCenter& center = QpNotificationCenter::defaultCenter();
    if (on == m_observing) return;
    m_observing = on;
    if (!on) {
        center.removeObserver(m_payResultToken);
        return;
    }
    QPointer<QpPayScreenBase> self(this);
    m_payResultToken = center.addObserverForName(QpPaymentHandOff::kPayResultShow, [self](const QpNotification& note) {
        if (self) self->showResult(note.object.toBool());
    });
}

void QpPayScreenBase::handOffLater(const QString& orderString) {
    QpDispatch::after(kHandOffDelayMs, this, [orderString] { handOff(orderString); });
}

void QpPayScreenBase::handOff(const QString& orderString) { QpPaymentHandOff::instance().pay(orderString); }

void QpPayScreenBase::postPaid() {
    QpNotificationCenter::defaultCenter().postNotificationName(QpPaymentHandOff::kPayResultShow, QVariant(true));
}

void QpPayScreenBase::pushOrderListOnFrame() {
    QpNavigationController* stack = QpRootFrame::current() ? QpRootFrame::current()->getNavigationController() : navigationController();
    QpPushScreen(stack, QpScreens::OrderList);
}

void QpPayScreenBase::pushOrderListHere() { QpPushScreen(navigationController(), QpScreens::OrderList); }

void QpPayScreenBase::didClickBtnIndex(int) { pushOrderListHere(); }

void QpPayScreenBase::backActionProcess() {
    QpNavigationController* nav = navigationController();
    if (!nav) return;
    for (const QpScreenId& screen : {QpScreens::Cart, QpScreens::ProductDetail})
        if (QpPopToScreen(nav, screen)) return;
    nav->popViewController(true);
}
