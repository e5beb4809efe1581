/*
 * Gives payment screens their shared parts: a header with payee and price over a picture, the
 * payment-type list, pay buttons that explain why when tapped while disabled, and the wallet and
 * payment-type requests. While a screen is shown it listens for the provider's result notification
 * and passes it to showResult; it stops listening when the screen disappears or is destroyed.
 * handOff and handOffLater pass an order string to QpPaymentHandOff, and going back pops to the
 * cart or product detail when either is on the stack.
 */
#include "QpPayScreenBase.h"
#include "QpAlertNoticeView.h"
#include "QpApiPay.h"
#include "QpApiWallet.h"
#include "QpButton.h"
#include "QpClock.h"
#include "QpDisabledTap.h"
#include "QpImageView.h"
#include "QpImages.h"
#include "QpLabel.h"
#include "QpModelPayPaymentTypes.h"
#include "QpNavigationController.h"
#include "QpPage.h"
#include "QpPalette.h"
#include "QpPayMethodList.h"
#include "QpPaymentHandOff.h"
#include "QpRootFrame.h"
#include "QpScreenLookup.h"
#include "QpScreens.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kHandOffDelayMs = 200;
constexpr int kHeaderHeight = 150;
}

QpPayScreenBase::QpPayScreenBase(QWidget* parent) : QpBaseViewController(parent) {}

QpPayScreenBase::~QpPayScreenBase() {
    // The observer of a derived screen is gone by now: only the base's own is left to end.
    if (m_observing) QpNotificationCenter::defaultCenter().removeObserver(m_payResultToken);
    // deleteLater lets events already queued for the alert finish before it is destroyed.
    if (m_alert) m_alert->deleteLater();
}

// Must run before addMethodList and showAmount, which use the page and header labels it creates.
QVBoxLayout* QpPayScreenBase::buildPage(bool struckPrice) {
    m_page = new QpPage(this);
    QWidget* page = m_page->columnWidget();
    QVBoxLayout* column = m_page->column();
    column->setContentsMargins(0, 0, 0, 0);

    m_priceBack = new QpImageView(page);
    m_priceBack->setObjectName(u"priceBackImag"_s);
    m_priceBack->setContentMode(QpImageView::ContentMode::ScaleToFill);
    m_priceBack->setFixedHeight(kHeaderHeight);
    auto* header = new QVBoxLayout(m_priceBack);
    header->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide, QpPalette::kMarginWide);
    m_payee = QpLabel::styled(m_priceBack, u"merchantName"_s, QpPalette::kFontBody, QpPalette::kTextOnAccent);
    m_payee->setTextAlignment(Qt::AlignCenter);
    m_payee->setNumberOfLines(0);
    m_totalPrice = QpLabel::styled(m_priceBack, u"totalPrice"_s, QpPalette::kFontHeadline, QpPalette::kTextOnAccent, true);
    m_totalPrice->setTextAlignment(Qt::AlignCenter);
    header->addWidget(m_payee);
    header->addWidget(m_totalPrice);
    // The struck price label exists only when asked for and starts hidden, so m_originPrice can
    // stay null.
    if (struckPrice) {
        m_originPrice = QpLabel::styled(m_priceBack, u"originPriceLable"_s, QpPalette::kFontBody, QpPalette::kTextOnAccent);
        m_originPrice->setTextAlignment(Qt::AlignCenter);
        m_originPrice->hide();
        header->addWidget(m_originPrice);
    }
    column->addWidget(m_priceBack);
    return column;
}

void QpPayScreenBase::addMethodList(QVBoxLayout* column) {
    m_methodTable = new QpPayMethodList(m_page->columnWidget());
    column->addWidget(m_methodTable);
}

void QpPayScreenBase::showAmount(const QString& payee, const QpMoney& price, const QString& picture) {
    m_payee->setText(u"对方账户：%1"_s.arg(payee));
    m_totalPrice->setText(price.toString());
    m_priceBack->setImage(QpImages::named(picture));
}

QpButton* QpPayScreenBase::addPayButton(QWidget* parent, QBoxLayout* column, const QString& name, int bottom) {
    QpButton* button = QpPage::accentButton(parent, u"确认支付"_s, name, QpPalette::kFontCaption);
    button->setFixedHeight(QpPalette::kButtonRowHeight);
    button->setTitleColor(QpPalette::kTextLight, QpButton::Disabled);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(QpPalette::kMarginWide, QpPalette::kMargin, QpPalette::kMarginWide, bottom);
    row->addWidget(button);
    column->addLayout(row);
    // A tap on a disabled button shows the ended payment's reason first, otherwise the screen's
    // own reason; an empty reason shows nothing.
    QpDisabledTap::watch(button, this, [this] {
        const QString reason = m_payment.isEnded() ? m_payment.endReason() : payDisabledReason();
        if (!reason.isEmpty()) toast(reason);
    });
    // Held as QPointer, so switchPayButtonsOff skips any button already deleted.
    m_payButtons << button;
    return button;
}

void QpPayScreenBase::setPayEnabled(QpButton* button, bool enabled) {
    // Once the payment has ended, the button stays off whatever the caller asks.
    if (button) button->setEnabled(enabled && !m_payment.isEnded());
}

void QpPayScreenBase::switchPayButtonsOff() {
    for (const QPointer<QpButton>& button : m_payButtons)
        if (button) button->setEnabled(false);
}

bool QpPayScreenBase::refusesPayment(const QpMoney& payable) const {
    return m_payment.refuses() || QpRefusesPayable(payable);
}

void QpPayScreenBase::showTitle(const QString& title) {
    // The guard makes a back event that arrives after the screen is gone do nothing; the handler
    // returns true for every event.
    QPointer<QpPayScreenBase> self(this);
    setNavigationTitle(QpNaviTitle(title), QpNaviTitleStyle::Text, QpNaviBackItem(0), {QpNaviItemCode::Back},
                       QpNaviItems::empty(), [self](unsigned event, int) {
                           if (self && event == QpNaviEvent::Back) self->backActionProcess();
                           return true;
                       });
}

void QpPayScreenBase::loadWallet(const QJsonObject& body, std::function<void(bool usable)> then) {
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiWallet::kGetWallet, body,
        guarded([this, then = std::move(then)](const QpModelRef<QpModelMyWallet>& wallet, const QpError& error,
                                               const QpResponse& response) {
            loadingHide();
            // An error or a response the networking layer already handled counts as unusable; the
            // wallet is stored only when usable, but then runs in both cases.
            const bool usable = !error && !response.handled();
            if (usable) m_personalWelfare = wallet;
            then(usable);
        }));
}

void QpPayScreenBase::loadPaymentTypes(std::function<void(const QpModelRef<QpModelPayPaymentTypes>&)> then,
                                       std::function<void()> failed) {
    loadingShow();
    QpNetworking::instance()->POST(
        QpApiPay::kGetPaymentTypes, QJsonObject(),
        guarded([this, then = std::move(then), failed = std::move(failed)](
                    const QpModelRef<QpModelPayPaymentTypes>& types, const QpError& error, const QpResponse& response) {
            loadingHide();
            // On failure then is skipped and failed runs only if one was given.
            if (error || response.handled()) {
                if (failed) failed();
                return;
            }
            then(types);
        }));
}

void QpPayScreenBase::loadNotice() {
    m_alert = QpAlertNoticeView::viewFromNIB(this);
    m_alert->setDelegate(this);
}

void QpPayScreenBase::viewWillAppear(bool animated) {
    QpBaseViewController::viewWillAppear(animated);
    // Swipe back is off while the screen shows and goes back to standard when it leaves.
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
    // A second appear without a disappear returns here, so no second observer is added.
    if (on == m_observing) return;
    m_observing = on;
    if (!on) {
        center.removeObserver(m_payResultToken);
        return;
    }
    QPointer<QpPayScreenBase> self(this);
    m_payResultToken = center.addObserverForName(QpPaymentHandOff::kPayResultShow, [self](const QpNotification& note) {
        // The notification's object is read as whether the payment went through.
        if (self) self->showResult(note.object.toBool());
    });
}

void QpPayScreenBase::handOffLater(const QString& orderString) {
    QpDispatch::after(kHandOffDelayMs, this, [orderString] { handOff(orderString); });
}

void QpPayScreenBase::handOff(const QString& orderString) { QpPaymentHandOff::instance().pay(orderString); }

void QpPayScreenBase::postPaid() {
    // Every screen observing at that moment, this one included while shown, runs showResult(true).
    QpNotificationCenter::defaultCenter().postNotificationName(QpPaymentHandOff::kPayResultShow, QVariant(true));
}

void QpPayScreenBase::pushOrderListOnFrame() {
    // The root frame's navigation stack is used when a root frame exists; otherwise this screen's
    // own.
    QpNavigationController* stack = QpRootFrame::current() ? QpRootFrame::current()->getNavigationController() : navigationController();
    QpPushScreen(stack, QpScreens::OrderList);
}

void QpPayScreenBase::pushOrderListHere() { QpPushScreen(navigationController(), QpScreens::OrderList); }

// Any button of the notice leads to the order list on this screen's stack.
void QpPayScreenBase::didClickBtnIndex(int) { pushOrderListHere(); }

void QpPayScreenBase::backActionProcess() {
    QpNavigationController* nav = navigationController();
    if (!nav) return;
    // The cart is tried before the product detail, and the first one found is popped to; when
    // neither is on the stack, only this screen is popped.
    for (const QpScreenId& screen : {QpScreens::Cart, QpScreens::ProductDetail})
        if (QpPopToScreen(nav, screen)) return;
    nav->popViewController(true);
}
